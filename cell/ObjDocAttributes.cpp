// CObjDoc: the OBJ attributes of a cell, set and asked for by the cell's panes.
#include "ObjDoc.h"

namespace {
// Runs the change on the cell at index, then marks its image for the idle refresh.
template <class Change>
void ChangeCell(CObjDoc& doc, int index, Change change)
{
    // An index without a cell is skipped quietly: the change does not run and no image is marked.
    if (CObjSet* cell = doc.GetCell(index)) {
        // The change runs first and the mark follows whatever it did, so a call that altered no
        // OBJ still has the image refreshed.
        change(*cell);
        doc.MarkCellImageDirty(index);
    }
}
}  // namespace

void CObjDoc::FlipObjs(int index, int axis, bool duplicate, bool all)
{
    ChangeCell(*this, index, [&](CObjSet& cell) { cell.FlipInBox(axis, duplicate, all); });
}

void CObjDoc::FlipObjsAboutOrigin(int index, int axis, bool duplicate, bool all)
{
    ChangeCell(*this, index, [&](CObjSet& cell) { cell.FlipAboutOrigin(axis, duplicate, all); });
}

void CObjDoc::SetObjMosaic(int index, bool on, bool all)
{
    ChangeCell(*this, index, [&](CObjSet& cell) { cell.SetMosaic(on, all); });
}

void CObjDoc::SetObjMode(int index, int mode, bool all)
{
    ChangeCell(*this, index, [&](CObjSet& cell) { cell.SetObjMode(mode, all); });
}

void CObjDoc::SetObjDoubleSize(int index, bool on, bool all)
{
    ChangeCell(*this, index, [&](CObjSet& cell) { cell.SetDoubleSize(on, all); });
}

void CObjDoc::SetObjAffine(int index, bool on, bool all)
{
    ChangeCell(*this, index, [&](CObjSet& cell) { cell.SetAffine(on, all); });
}

// Unlike the other setters this one hands back what the cell answers. The change runs inside
// ChangeCell, so the answer comes out through a variable captured by reference.
int CObjDoc::SetObjSize(int index, int kind, int value)
{
    // Stays 0 when there is no cell at index, because the lambda is then never called.
    int result = 0;
    ChangeCell(*this, index, [&](CObjSet& cell) { result = cell.SetSelectedSize(kind, value); });
    return result;
}

void CObjDoc::SetObjPalette(int index, int palette, bool all)
{
    ChangeCell(*this, index, [&](CObjSet& cell) { cell.SetPalette(palette, all); });
}

void CObjDoc::SetObjPriority(int index, int priority, bool all)
{
    ChangeCell(*this, index, [&](CObjSet& cell) { cell.SetPriority(priority, all); });
}

// The questions from here on read the cell directly instead of through ChangeCell, so asking does
// not mark the image for a refresh. A missing cell answers false.
bool CObjDoc::AnyObjMosaic(int index, int flag, bool all)
{
    CObjSet* cell = GetCell(index);
    return cell && cell->AnyMosaic(flag, all);
}

bool CObjDoc::AnyObjMode(int index, int mode, bool all)
{
    CObjSet* cell = GetCell(index);
    return cell && cell->AnyObjMode(mode, all);
}

bool CObjDoc::AnyObjDoubleSize(int index, int flag, bool all)
{
    CObjSet* cell = GetCell(index);
    return cell && cell->AnyDoubleSize(flag, all);
}

bool CObjDoc::AnyObjAffine(int index, int flag, bool all)
{
    CObjSet* cell = GetCell(index);
    return cell && cell->AnyAffine(flag, all);
}

bool CObjDoc::AnyObjPalette(int index, int palette, bool all)
{
    CObjSet* cell = GetCell(index);
    return cell && cell->AnyPalette(palette, all);
}

bool CObjDoc::AnyObjPriority(int index, int priority, bool all)
{
    CObjSet* cell = GetCell(index);
    return cell && cell->AnyPriority(priority, all);
}
