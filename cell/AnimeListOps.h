// The animation list's decisions apart from any window: the message of a refused label,
// the search for the next animation no window shows, and the moves of a drag that reorders
// animations inside the list.
#pragma once

#include <functional>
#include <vector>

namespace AnimeListOps {

// The string shown for a refused label (the reasons of CCellDocBase::ValidateAnimationName):
// empty 252, no leading letter 253, taken 251, any other reason 333.
unsigned LabelErrorString(int error);

// From current, steps by step (+1 or -1) over the animations whose shown flag is set (the
// current one's included) and answers the first whose flag is clear; when none is found,
// count going forwards, -1 going backwards.
int FindUnshown(int current, int count, int step, const std::function<bool(int)>& isShown);

// Reorders the selected rows (in selection order) to the insertion row: move(from, to) moves
// one animation before position to; the later selected rows follow each move. Returns the
// row where the moved block begins.
int Reorder(std::vector<int> selected, int position, const std::function<void(int, int)>& move);

}  // namespace AnimeListOps
