// FillLinkRow: the link row of the properties pane.
#include "app/LinkRow.h"

#include "app/AssocDoc.h"
#include "app/TessarinApp.h"
#include "framework/PropInfo.h"

// Refills the row's choices from the open documents and shows the linked file by its document's
// name, else by a path.
void FillLinkRow(CPropInfo& row, const CString& linkedPath, const std::vector<CAssocDoc*>& openDocuments)
{
    row.m_value = linkedPath;
    row.m_display.Empty();
    row.m_choices.RemoveAll();
    for (CAssocDoc* doc : openDocuments) {
        row.m_choices.Add(doc->GetDisplayName());
        // Case is ignored; of several matches the last one's name stays.
        if (doc->GetPathName().CompareNoCase(linkedPath) == 0)
            row.m_display = doc->GetDisplayName();
    }
    // Without an application object the path is shown unchanged.
    if (row.m_display.IsEmpty() && !linkedPath.IsEmpty()) {
        CTessarinApp* app = GetTessarinApp();
        row.m_display = app ? app->GetProject().GetDisplayPath(linkedPath, FALSE) : linkedPath;
    }
    row.m_tip = linkedPath;
}
