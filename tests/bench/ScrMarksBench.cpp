// Times the clearing of a screen's preview change marks after a resend, on screens of
// 128 x 128 to 512 x 512 cells: the marks cleared one cell at a time, each clear followed by
// a search for the first marked cell from the start (the walk the resend made), against
// ClearMarks in one pass, in the same run. Two patterns: every cell marked (as after an undo)
// and one edited row at the bottom. Not a test: run it by hand and read the figures it prints.
#include "character/ScrDoc.h"

#include "tests/bench/BenchTiming.h"

#include <cstdio>
#include <memory>

namespace {
// A screen of a given size without linked characters that asks nothing.
class BenchScrDoc : public CScrDoc
{
public:
    explicit BenchScrDoc(int size) : m_size(size) {}

protected:
    BOOL AskNewScreen(CScrNewChoice& choice) override
    {
        choice.freeSize = true;
        choice.freeWidth = choice.freeHeight = m_size;
        choice.affine = 0;
        return TRUE;
    }

private:
    int m_size;
};

enum class Pattern { everyCell, lastRow };

void Mark(CScrDoc& screen, Pattern pattern)
{
    const int size = screen.GetWidth();
    for (int y = pattern == Pattern::everyCell ? 0 : size - 1; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            CScrCell cell;
            cell.character = static_cast<WORD>((x + y) & 0xFF);
            screen.SetCell(x, y, cell);
        }
}

// The marks cleared one cell at a time, each clear searching again from the first cell.
int ClearOneAtATime(CScrDoc& screen, BYTE mask)
{
    int cleared = 0;
    for (int cell = screen.FirstMarkedCell(mask); cell >= 0; cell = screen.ClearMarkAndNext(mask, cell))
        ++cleared;
    return cleared;
}
}  // namespace

int main()
{
    const BYTE mask = 0x80;
    for (const int size : {128, 256, 512}) {
        auto screen = std::make_unique<BenchScrDoc>(size);
        if (!screen->OnNewDocument()) {
            std::printf("no screen of %d x %d\n", size, size);
            return 1;
        }
        for (const Pattern pattern : {Pattern::everyCell, Pattern::lastRow}) {
            const char* name = pattern == Pattern::everyCell ? "every cell" : "the last row";
            int oldCount = 0, newCount = 0;
            Mark(*screen, pattern);
            // The old walk is slow enough on the larger screens that one run tells it.
            const double old = Best(1, [&] { oldCount = ClearOneAtATime(*screen, mask); });
            double best = 1e9;
            for (int run = 0; run < 5; ++run) {
                Mark(*screen, pattern);
                best = std::min(best, Best(1, [&] { newCount = screen->ClearMarks(mask); }));
            }
            std::printf("%d x %d, %s marked (%d cells): one at a time %.6f s, in one pass %.6f s (%.0fx)%s\n",
                        size, size, name, newCount, old, best, best > 0 ? old / best : 0.0,
                        oldCount == newCount ? "" : "  COUNTS DIFFER");
        }
    }
    return 0;
}
