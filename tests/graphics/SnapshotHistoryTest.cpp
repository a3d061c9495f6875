// The undo history of whole snapshots the cell, screen and multi-cell documents share: the
// base step, runs of continuous pushes, the cut of newer steps, the depth and the mark of
// the snapshot that matches the file.
#include <gtest/gtest.h>

#include "graphics/SnapshotHistory.h"

namespace {

using History = CSnapshotHistory<int>;

// Pushes value as the document's state.
History::PushResult Push(History& history, int value, bool continuous = false, int depth = 100,
                         bool modified = false)
{
    return history.Push(continuous, modified, depth, [value](int& snapshot) { snapshot = value; });
}

}  // namespace

TEST(SnapshotHistory, TheBaseIsCleanUnlessModifiedAndARunOverwritesItsStepUntilClosed)
{
    History history;
    EXPECT_EQ(History::PushBase, Push(history, 1));
    EXPECT_TRUE(history.IsAtClean());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(History::PushNewStep, Push(history, 2, true));
    EXPECT_EQ(History::PushOverwritten, Push(history, 3, true));
    EXPECT_EQ(2, history.GetCount());
    EXPECT_EQ(History::PushNewStep, Push(history, 4, false));  // a step that is not continuous ends the run
    EXPECT_EQ(History::PushNewStep, Push(history, 5, true));
    ASSERT_NE(nullptr, history.Step(-1));
    EXPECT_EQ(History::PushNewStep, Push(history, 6, true));  // stepping ended the run
    EXPECT_EQ(4, history.GetCount());
    EXPECT_EQ(nullptr, history.Step(1));
    EXPECT_EQ(4, *history.Step(-1));
    EXPECT_EQ(3, *history.Step(-1));
    EXPECT_EQ(1, *history.Step(-1));
    EXPECT_TRUE(history.IsAtClean());

    History modified;
    EXPECT_EQ(History::PushBase, Push(modified, 1, false, 100, true));
    EXPECT_FALSE(modified.IsAtClean());
}

TEST(SnapshotHistory, TheCleanMarkGoesWithACutAnOverwriteOrTheDepth)
{
    struct Case {
        const char* what;
        void (*after)(History&);  // runs after: base 1 (clean), 2, 3, marked clean at 3
        bool clean;               // the mark is still held by a snapshot
    };
    const Case cases[] = {
        {"a step back and a new push cut the marked step",
         [](History& h) {
             h.Step(-1);
             Push(h, 4);
         },
         false},
        {"a continuous push after a mark that kept the run overwrites the marked step",
         [](History& h) { Push(h, 4, true); }, false},
        {"the depth drops the oldest steps, the marked one kept",
         [](History& h) {
             Push(h, 4, false, 1);
             h.Step(-1);
         },
         true},
        {"the depth drops the marked step",
         [](History& h) {
             Push(h, 4, false, 1);
             Push(h, 5, false, 1);
             h.Step(-1);
         },
         false},
    };
    for (const Case& c : cases) {
        History history;
        Push(history, 1);
        Push(history, 2, true);
        Push(history, 3, true);
        history.MarkCleanInRun();
        ASSERT_TRUE(history.IsAtClean()) << c.what;
        c.after(history);
        bool found = false;
        while (history.Step(-1) != nullptr) {
        }
        do
            found = found || history.IsAtClean();
        while (history.Step(1) != nullptr);
        EXPECT_EQ(c.clean, found) << c.what;
    }

    // MarkClean closes the run: the next continuous push is a step of its own.
    History history;
    Push(history, 1);
    Push(history, 2, true);
    history.MarkClean();
    EXPECT_EQ(History::PushNewStep, Push(history, 3, true));
    EXPECT_EQ(2, *history.Step(-1));
    EXPECT_TRUE(history.IsAtClean());
    history.Clear();
    EXPECT_EQ(0, history.GetCount());
    EXPECT_EQ(-1, history.GetPosition());
    EXPECT_FALSE(history.IsAtClean());
}

// A step that changed only the selection holds what the step before it holds: the file matches
// it as much as that one, before and after a save, through undo and redo; the next real change
// does not match.
TEST(SnapshotHistory, ASelectionStepMatchesTheFileAsTheStepBeforeIt)
{
    auto select = [](History& h, int value) {
        return h.Push(
            false, false, 100, [value](int& snapshot) { snapshot = value; }, true);
    };
    History history;
    Push(history, 1);
    EXPECT_EQ(History::PushNewStep, select(history, 10));
    EXPECT_TRUE(history.IsAtClean());
    EXPECT_EQ(History::PushNewStep, select(history, 11));
    EXPECT_TRUE(history.IsAtClean());
    ASSERT_NE(nullptr, history.Step(-1));
    EXPECT_TRUE(history.IsAtClean());
    Push(history, 2);
    EXPECT_FALSE(history.IsAtClean());
    select(history, 12);
    EXPECT_FALSE(history.IsAtClean());
    // Saved at the selection step: the change under it matches too, the base does not.
    history.MarkClean();
    EXPECT_TRUE(history.IsAtClean());
    EXPECT_EQ(2, *history.Step(-1));
    EXPECT_TRUE(history.IsAtClean());
    EXPECT_EQ(10, *history.Step(-1));
    EXPECT_FALSE(history.IsAtClean());
    // A continuous edit after a selection is a change.
    History run;
    Push(run, 1);
    select(run, 2);
    EXPECT_EQ(History::PushNewStep, Push(run, 3, true));
    EXPECT_FALSE(run.IsAtClean());
    EXPECT_EQ(History::PushOverwritten, Push(run, 4, true));
    EXPECT_FALSE(run.IsAtClean());
    EXPECT_EQ(2, *run.Step(-1));
    EXPECT_TRUE(run.IsAtClean());
}
