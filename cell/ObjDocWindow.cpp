// CObjDoc: what the cell window asks of its document: drawing a cell, walking the cells and
// opening a window of the document.
#include "ObjDoc.h"

#include "DocumentWindowOpening.h"
#include "ObjChildFrm.h"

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

void CObjDoc::OpenItemWindow() { ShowDocumentWindow(*this, RUNTIME_CLASS(CObjChildFrm)); }
