// FillLinkRow: the link row of the properties pane.
#include "docbase/LinkRow.h"

#include "docbase/AssocDoc.h"
#include "docbase/EditorContext.h"
#include "docbase/Project.h"
#include "framework/PropInfo.h"

void FillLinkRow(CPropInfo& row, const CString& linkedPath, const std::vector<CAssocDoc*>& openDocuments)
{
    row.m_value = linkedPath;
    row.m_display.Empty();
    // The row may be filled again, so old choices go before the open documents are added.
    row.m_choices.RemoveAll();
    for (CAssocDoc* doc : openDocuments) {
        row.m_choices.Add(doc->GetDisplayName());
        // When several open documents share the path, the name of the last one in the list stays.
        if (doc->GetPathName().CompareNoCase(linkedPath) == 0)
            row.m_display = doc->GetDisplayName();
    }
    // Reached with a link when no open document gave a name, so the link stays readable while its
    // file is closed.
    if (row.m_display.IsEmpty() && !linkedPath.IsEmpty()) {
        const CProject* project = EditorProject();
        row.m_display = project != nullptr ? project->GetDisplayPath(linkedPath, FALSE) : linkedPath;
    }
    row.m_tip = linkedPath;
}
