// CreateMultiCellDocTemplate and the forwarding of cell-file remap notices.
#include "MultiCellDocTemplate.h"

#include "MultiCellDoc.h"

#include "app/TessarinDocTemplate.h"
#include "framework/PalView.h"
#include "palette/PaletteChildFrame.h"
#include "res/resource.h"

CDocTemplate* CreateMultiCellDocTemplate()
{
    return new CTessarinDocTemplate(IDR_MULTICELL_DOC, RUNTIME_CLASS(CMultiCellDoc),
                                    RUNTIME_CLASS(CPaletteChildFrame), RUNTIME_CLASS(CPalView));
}

void ForwardCellRemapNotice(CDocTemplate* multiCellTemplate, const CString& cellPath,
                            const std::vector<DWORD>& entries)
{
    if (!multiCellTemplate)
        return;
    std::vector<CMultiCellDoc*> docs;
    POSITION pos = multiCellTemplate->GetFirstDocPosition();
    while (pos)
        if (auto* doc = dynamic_cast<CMultiCellDoc*>(multiCellTemplate->GetNextDoc(pos)))
            docs.push_back(doc);
    for (CMultiCellDoc* doc : docs)
        doc->FollowCellFileRemap(cellPath, entries);
}
