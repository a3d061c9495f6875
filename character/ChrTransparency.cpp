// The transparency table read from the flags of the main colour palette window's grid.
#include "ChrTransparency.h"

namespace {
ChrColorFlagsReader g_reader = nullptr;
}  // namespace

ChrColorFlagsReader SetChrColorFlagsReader(ChrColorFlagsReader reader)
{
    ChrColorFlagsReader previous = g_reader;
    g_reader = reader;
    return previous;
}

std::vector<int> MakeChrTransparencyTable()
{
    bool flagged[256] = {};
    if (g_reader == nullptr || !g_reader(flagged))
        return {};
    std::vector<int> table(257, 1);
    table[0] = 256;
    bool any = false;
    for (int i = 0; i < 256; ++i) {
        if (flagged[i]) {
            table[1 + i] = 0;
            any = true;
        }
    }
    // Nothing flagged: the empty table writes every colour without a lookup per dot.
    return any ? table : std::vector<int>{};
}
