// The animation list's decisions apart from any window.
#include "AnimeListOps.h"

#include "CellDocBase.h"
#include "res/AnimeWindowIds.h"

namespace AnimeListOps {

// Holds three independent decisions of the animation list, which keep no state and reach the list
// only through the callbacks passed in.
unsigned LabelErrorString(int error)
{
    switch (error) {
    case CCellDocBase::NameEmpty: return IDS_LABEL_EMPTY;
    case CCellDocBase::NameNoLeadingLetter: return IDS_LABEL_LEADING_LETTER;
    case CCellDocBase::NameTaken: return IDS_LABEL_TAKEN;
    default: return IDS_LABEL_CHARACTERS;
    }
}

// The row at current is tested too, so a search for the next one starts beside it. A step of 0
// would not end on a shown row.
int FindUnshown(int current, int count, int step, const std::function<bool(int)>& isShown)
{
    for (int i = current; i >= 0 && i < count; i += step)
        if (!isShown(i))
            return i;
    return step > 0 ? count : -1;
}

// For rows 1 and 3 dropped at 5, move(1, 5) shifts row 3 to 2 and c to 4; move(2, 5) follows and 3
// is returned. A row taken from above the target pulls the block's start up by one.
int Reorder(std::vector<int> selected, int position, const std::function<void(int, int)>& move)
{
    int c = position;
    const size_t n = selected.size();
    for (size_t i = 0; i < n; ++i) {
        const int from = selected[i];
        const int to = c + static_cast<int>(i);
        move(from, to);
        for (size_t j = i + 1; j < n; ++j) {
            int& later = selected[j];
            if (from < later && later < to)
                --later;
            else if (to < later && later < from)
                ++later;
        }
        if (from < to && c > 0)
            --c;
    }
    return c;
}

}  // namespace AnimeListOps
