// The character optimisation dialog run for real: its default choices, the region choice
// without a floating selection, "Use Flip" following "Delete Duplicated Characters", and
// the choices read after "Execute".
#include <gtest/gtest.h>

#include "app/DialogDriver.h"
#include "character/ChrCompDialog.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "tests/character/ChrDlgTestSupport.h"

#include <vector>

using namespace chrdlg;

namespace {

// Runs the dialog modally while queued callbacks act on its live window, then compares what the
// boxes showed with what the getters return. A callback is queued with Then before DoModal, stores
// its findings in locals captured by reference, and posts a closing command so that DoModal can
// return. The order of this array is shared by Ticks, the expected lists and the getter list in
// the tests, so a change here must be made in those places too.
const int kBoxes[] = {IDC_CHR_COMP_DELETE_DUPLICATES, IDC_CHR_COMP_USE_FLIP, IDC_CHR_COMP_DELETE_UNUSED,
                      IDC_CHR_COMP_REGION_ONLY, IDC_CHR_COMP_COMPRESS};

// Reads the controls themselves, so it has to be called from a callback while the dialog is open.
// The result has one entry per box, in kBoxes order.
std::vector<bool> Ticks(HWND dialog)
{
    std::vector<bool> ticks;
    for (int id : kBoxes)
        ticks.push_back(Checked(dialog, id));
    return ticks;
}

class ChrCompDlgTest : public testing::Test
{
protected:
    MessageBoxRecorder m_boxes;
    DialogDriver m_driver;
};

}  // namespace

TEST_F(ChrCompDlgTest, DefaultChoicesAreShownAndExecuteKeepsThem)
{
    CChrCompDialog dialog;
    std::vector<bool> ticks;
    // These start at the opposite of the expected values, so a callback that never ran would fail
    // the checks.
    bool regionEnabled = false, flipEnabled = false;
    m_driver.Then([&](HWND d) {
        ticks = Ticks(d);
        regionEnabled = Enabled(d, IDC_CHR_COMP_REGION_ONLY);
        flipEnabled = Enabled(d, IDC_CHR_COMP_USE_FLIP);
        Post(d, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    // In kBoxes order: duplicates, flip and compress are ticked, unused and region are not.
    EXPECT_EQ((std::vector<bool>{true, true, false, false, true}), ticks);
    EXPECT_TRUE(regionEnabled);
    EXPECT_TRUE(flipEnabled);
    EXPECT_TRUE(dialog.GetDeleteDuplicates());
    EXPECT_TRUE(dialog.GetUseFlip());
    EXPECT_FALSE(dialog.GetDeleteUnused());
    EXPECT_FALSE(dialog.GetRegionOnly());
    EXPECT_TRUE(dialog.GetCompress());
}

TEST_F(ChrCompDlgTest, EachTickedBoxIsReadAfterExecute)
{
    for (size_t box = 0; box < sizeof(kBoxes) / sizeof(kBoxes[0]); ++box) {
        CChrCompDialog dialog;
        // Makes the region box usable, so its round can toggle it like the others.
        dialog.SetRegionAvailable(true);
        std::vector<bool> expected;
        m_driver.Then([&](HWND d) {
            Toggle(d, kBoxes[box]);
            // The expectation is taken after the toggle. In round 0 clearing duplicates gives
            // {false, true, false, false, true}: flip keeps its tick although it is disabled.
            expected = Ticks(d);
            Post(d, IDOK);
        });
        EXPECT_EQ(IDOK, dialog.DoModal());
        const std::vector<bool> read = {dialog.GetDeleteDuplicates(), dialog.GetUseFlip(),
                                        dialog.GetDeleteUnused(), dialog.GetRegionOnly(),
                                        dialog.GetCompress()};
        EXPECT_EQ(expected, read) << box;
    }
}

TEST_F(ChrCompDlgTest, WithoutAFloatingSelectionTheRegionChoiceIsClearedAndDisabled)
{
    CChrCompDialog dialog;
    // Set directly before opening, so the dialog has a stored choice to clear when no region is
    // available.
    dialog.m_regionOnly = 1;
    dialog.SetRegionAvailable(false);
    bool ticked = true, enabled = true;
    m_driver.Then([&](HWND d) {
        ticked = Checked(d, IDC_CHR_COMP_REGION_ONLY);
        enabled = Enabled(d, IDC_CHR_COMP_REGION_ONLY);
        Post(d, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_FALSE(ticked);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(dialog.GetRegionOnly());
}

TEST_F(ChrCompDlgTest, UseFlipFollowsDeleteDuplicatesAndKeepsItsTick)
{
    CChrCompDialog dialog;
    bool flipEnabledOff = true, flipTickedOff = false, flipEnabledOn = false;
    // Duplicates goes off, on and off again, so the dialog closes with it off. Flip's enabled
    // state is sampled after the first two toggles, its tick after the first.
    m_driver.Then([&](HWND d) {
        Toggle(d, IDC_CHR_COMP_DELETE_DUPLICATES);
        flipEnabledOff = Enabled(d, IDC_CHR_COMP_USE_FLIP);
        flipTickedOff = Checked(d, IDC_CHR_COMP_USE_FLIP);
        Toggle(d, IDC_CHR_COMP_DELETE_DUPLICATES);
        flipEnabledOn = Enabled(d, IDC_CHR_COMP_USE_FLIP);
        Toggle(d, IDC_CHR_COMP_DELETE_DUPLICATES);
        Post(d, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_FALSE(flipEnabledOff);
    EXPECT_TRUE(flipTickedOff);
    EXPECT_TRUE(flipEnabledOn);
    EXPECT_FALSE(dialog.GetDeleteDuplicates());
    // The disabled flip box still reports its tick, so a caller has to look at the duplicates
    // choice as well.
    EXPECT_TRUE(dialog.GetUseFlip());

    // Opened with duplicates not deleted, the flip choice starts disabled.
    CChrCompDialog again;
    // The enabled state has to be right from the moment the dialog opens, not just after a click
    // on the duplicates box.
    again.m_deleteDuplicates = 0;
    bool startEnabled = true;
    m_driver.Then([&](HWND d) {
        startEnabled = Enabled(d, IDC_CHR_COMP_USE_FLIP);
        Post(d, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, again.DoModal());
    EXPECT_FALSE(startEnabled);
}
