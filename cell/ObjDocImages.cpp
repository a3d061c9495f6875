// CObjDoc: the cell images rebuilt at idle, and the cells following a reorder of the
// palettes of their character file.
#include "ObjDoc.h"

#include "character/ChrDoc.h"

#include <windows.h>

namespace {
// The longest time one idle refresh spends on images.
const DWORD kRefreshSliceMs = 200;
// The longest time a step of the history spends making again the pictures it dropped; the
// rest are made at idle.
const DWORD kStepImagesMs = 8;
}  // namespace

void CObjDoc::MarkCellImageDirty(int index)
{
    CObjSet* cell = GetCell(index);
    if (!cell)
        return;
    cell->OnModified();
    if (m_cellImageMarks.size() < MaxCells)
        m_cellImageMarks.resize(MaxCells, 0);
    m_cellImageMarks[static_cast<size_t>(index)] = 1;
    m_cellImagesPending = 1;
}

int CObjDoc::RefreshDirtyCellImages()
{
    if (!m_cellImagesPending)
        return 0;
    const DWORD start = GetTickCount();
    int rebuilt = 0;
    for (int i = 0; i < m_itemCount; ++i) {
        if (GetTickCount() - start >= kRefreshSliceMs)
            break;
        CObjSet* cell = m_cells[static_cast<size_t>(i)].get();
        // Only the cells someone marked are wanted: a list marks the rows it shows.
        if (!cell || static_cast<size_t>(i) >= m_cellImageMarks.size() ||
            !m_cellImageMarks[static_cast<size_t>(i)])
            continue;
        m_cellImageMarks[static_cast<size_t>(i)] = 0;
        // A picture another view has built meanwhile (the canvas draws its cell at once) is
        // ready as well: the list that asked for it still waits to draw it.
        if (cell->GetCachedImage() || cell->BuildCachedImage(15, false, false))
            ++rebuilt;
    }
    if (rebuilt == 0) {
        // Nothing could be (or had to be) rebuilt: the images wait for the next change.
        m_cellImagesPending = 0;
        return 0;
    }
    NotifyViews(HintCellImagesRebuilt, nullptr);
    return 1;
}

void CObjDoc::RebuildCellImages(const std::vector<int>& indices)
{
    const DWORD start = GetTickCount();
    bool inTime = true;
    for (int index : indices) {
        CObjSet* cell = GetCell(index);
        if (cell == nullptr || cell->GetCachedImage() != nullptr)
            continue;
        if (!inTime || !cell->BuildCachedImage(15, false, false))
            MarkCellImageDirty(index);
        inTime = inTime && GetTickCount() - start < kStepImagesMs;
    }
}

void CObjDoc::RemapCellPalettes(const int order[16])
{
    if (!order)
        return;
    // The cells take a table of the new palette by the old one, after a count of 16.
    int table[17];
    table[0] = 16;
    for (int p = 0; p < 16; ++p)
        table[1 + p] = p;
    for (int n = 0; n < 16; ++n)
        if (order[n] >= 0 && order[n] < 16)
            table[1 + order[n]] = n;
    for (int i = 0; i < m_itemCount; ++i)
        if (CObjSet* cell = m_cells[static_cast<size_t>(i)].get())
            if (cell->RemapPalettes(table))
                cell->OnModified();
    PushUndoState(0, 0);
    NotifyViews(HintStateReplaced, nullptr);
}

void CObjDoc::ReorderPalettes(const std::vector<int>& table)
{
    if (table.size() == 16)
        RemapCellPalettes(table.data());
}

CString CObjDoc::GetLinkedPalettePath() const
{
    // The lookup of the linked document caches it, which is no change of the document.
    CChrDoc* chr = const_cast<CObjDoc*>(this)->GetLinkedCharacterDocument();
    return chr ? chr->GetLinkedPalettePath() : CString();
}

int CObjDoc::RefreshCellsUsingCharacters(const int* characters, int count)
{
    if (!GetLinkedCharacterDocument())
        return 0;
    bool affected = false;
    for (int i = 0; i < m_itemCount; ++i) {
        CObjSet* cell = m_cells[static_cast<size_t>(i)].get();
        if (!cell || (characters && !cell->UsesCharacters(characters, count)))
            continue;
        cell->OnModified();
        affected = true;
    }
    if (!affected)
        return 0;
    m_charactersChanged = 1;
    // The characters travel in the cell file only when its character block is written.
    if (WritesCharacterBlock())
        SetModifiedAndNotify(TRUE, FALSE);
    NotifyViews(HintContentsChanged, nullptr);
    return 1;
}
