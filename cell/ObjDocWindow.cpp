// CObjDoc: what the cell window asks of its document: drawing a cell, walking the cells and
// opening a window of the document.
#include "ObjDoc.h"

#include "ObjChildFrm.h"

#include "platform/DocTemplate.h"
#include "platform/Frame.h"
#include "platform/View.h"

void CObjDoc::DrawCell(int index, HDC dc, RECT dst, RECT src, bool transparent, bool useTransforms)
{
    CObjSet* cell = GetCell(index);
    if (cell == nullptr || dc == nullptr)
        return;
    cell->DrawCachedImage(dc, dst, src, 15, transparent, useTransforms);
}

int CObjDoc::FirstCellWithoutWindow() { return 0; }

int CObjDoc::NextCell(int index, BOOL /*wrap*/)
{
    const int count = GetCellCount();
    return index + 1 < count ? index + 1 : 0;
}

int CObjDoc::PreviousCell(int index, BOOL /*wrap*/)
{
    const int count = GetCellCount();
    if (count <= 0)
        return 0;
    return index - 1 >= 0 ? index - 1 : count - 1;
}

void CObjDoc::OpenItemWindow()
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = GetNextView(pos);
        auto* frame = view != nullptr ? DYNAMIC_DOWNCAST(CObjChildFrm, view->GetParentFrame()) : nullptr;
        if (frame == nullptr)
            continue;
        frame->MDIActivate();
        if (frame->IsIconic())
            frame->MDIRestore();
        return;
    }
    CDocTemplate* docTemplate = GetDocTemplate();
    if (docTemplate == nullptr)
        return;
    if (CFrameWnd* frame = docTemplate->CreateNewFrame(this, nullptr))
        docTemplate->InitialUpdateFrame(frame, this, TRUE);
}
