// CScrDoc: the renumbering of the characters a screen uses after its character file was
// optimised or resized.
#include "ScrDoc.h"

#include <algorithm>

void CScrDoc::ApplyRenumber(const std::vector<RenumberEntry>& list)
{
    // A cell holds a 16-bit number: the first entry for each number, at most 65536 read.
    std::vector<int> entryOf(65536, -1);
    const size_t count = std::min<size_t>(list.size(), 65536);
    for (size_t i = 0; i < count && list[i].oldIndex != -1; ++i) {
        const int old = list[i].oldIndex;
        if (old >= 0 && old < 65536 && list[i].newIndex >= 0 && entryOf[static_cast<size_t>(old)] < 0)
            entryOf[static_cast<size_t>(old)] = static_cast<int>(i);
    }
    auto renumber = [&](CScrCell& cell) {
        const int entry = entryOf[cell.character];
        if (entry < 0)
            return;
        const RenumberEntry& e = list[static_cast<size_t>(entry)];
        cell.character = static_cast<WORD>(e.newIndex);
        if (e.flip & 1)
            cell.hFlip ^= 1;
        if (e.flip & 2)
            cell.vFlip ^= 1;
        cell.marks = m_markBits;
    };
    for (CScrCell& cell : m_cells)
        renumber(cell);
    renumber(m_clearCode);
    m_markSummary = m_markBits;
    RefreshBlockImages(false);
    UpdateAllViews(nullptr, HintSelectionEnded);
    PushUndo(false);
}
