// The BMP import questions run for real: the options shown from the fields, the enabling of
// the palette count and the new-palette choices, the count list, and the indexed-BMP mode.
#include <gtest/gtest.h>

#include "character/BmpImportDlg.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "app/DialogDriver.h"
#include "tests/character/ChrDlgTestSupport.h"

#include <initializer_list>
#include <string>
#include <vector>

using namespace chrdlg;

namespace {

// Runs the two BMP import dialogs modally and answers them from a script. A test sets fields on
// the dialog object, queues a callback with m_driver.Then and only then calls DoModal, which
// blocks until the callback posts IDOK or IDCANCEL. The callback reads and changes the controls
// and saves what it sees in locals. The expectations come after the dialog has closed, when those
// locals can be compared together with the fields the dialog holds.
class BmpImportDlgTest : public testing::Test
{
protected:
    MessageBoxRecorder m_boxes;
    DialogDriver m_driver;
};

struct Enabling {
    bool count, transparent, layouts, twoPass;
};

Enabling EnablingOf(HWND d)
{
    // The member layouts is true only when all three layout radios are enabled, so false means
    // that at least one is disabled, not necessarily all.
    return {Enabled(d, IDC_BMP_IMPORT_PALETTE_COUNT), Enabled(d, IDC_BMP_IMPORT_TRANSPARENT),
            Enabled(d, IDC_BMP_IMPORT_LAYOUT_16X16) && Enabled(d, IDC_BMP_IMPORT_LAYOUT_256X1) &&
                Enabled(d, IDC_BMP_IMPORT_LAYOUT_256X16),
            Enabled(d, IDC_BMP_IMPORT_TWO_PASS)};
}

// Checks radio alone among the radios of its group (listed: the group's ids are not a range
// of numbers without other controls in between) and tells the dialog.
void Choose(HWND d, std::initializer_list<int> group, int radio)
{
    // CheckDlgButton changes the state without a click notification, so the whole group is already
    // consistent when Press tells the dialog.
    for (int id : group)
        ::CheckDlgButton(d, id, id == radio ? BST_CHECKED : BST_UNCHECKED);
    Press(d, radio);
}

const std::initializer_list<int> kSources = {IDC_BMP_IMPORT_FIXED_PALETTE, IDC_BMP_IMPORT_NEW_PALETTE};
const std::initializer_list<int> kLayouts = {IDC_BMP_IMPORT_LAYOUT_16X16, IDC_BMP_IMPORT_LAYOUT_256X1,
                                             IDC_BMP_IMPORT_LAYOUT_256X16};

std::string SelectedCount(HWND d)
{
    HWND list = ::GetDlgItem(d, IDC_BMP_IMPORT_PALETTE_COUNT);
    const LRESULT index = ::SendMessageA(list, CB_GETCURSEL, 0, 0);
    char text[16] = "";
    // CB_GETCURSEL returns CB_ERR (-1) when nothing is selected; the text then stays empty instead
    // of being asked for at a bad index.
    if (index >= 0)
        ::SendMessageA(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

}  // namespace

TEST_F(BmpImportDlgTest, TheStoredChoicesAreShownAndReadBackAfterOk)
{
    CBmpImportDlg dialog;
    dialog.m_paletteSource = 1;
    dialog.m_layout = 2;
    dialog.m_is256Colors = 1;
    dialog.m_paletteCount = 15;  // 16 palettes: the last item
    dialog.m_patternDither = 1;
    dialog.m_twoPass = 1;
    // These start at values the expectations reject, so a callback that never ran would fail the
    // test.
    bool newChecked = false, extendedChecked = false;
    std::string count;
    int items = 0;
    m_driver.Then([&](HWND d) {
        newChecked = Checked(d, IDC_BMP_IMPORT_NEW_PALETTE) && !Checked(d, IDC_BMP_IMPORT_FIXED_PALETTE);
        extendedChecked =
            Checked(d, IDC_BMP_IMPORT_LAYOUT_256X16) && !Checked(d, IDC_BMP_IMPORT_LAYOUT_16X16);
        count = SelectedCount(d);
        items = static_cast<int>(::SendDlgItemMessageA(d, IDC_BMP_IMPORT_PALETTE_COUNT, CB_GETCOUNT, 0, 0));
        // Only error diffusion and the layout are changed. The source, the count, pattern dither
        // and two-pass are left alone, so their values after OK show that untouched choices
        // survive the round trip.
        Toggle(d, IDC_BMP_IMPORT_ERROR_DIFFUSION);
        Choose(d, kLayouts, IDC_BMP_IMPORT_LAYOUT_16X16);
        Post(d, IDOK);
    });
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(newChecked);
    EXPECT_TRUE(extendedChecked);
    EXPECT_EQ("16", count);
    EXPECT_EQ(16, items);
    EXPECT_EQ(1, dialog.m_paletteSource);
    EXPECT_EQ(0, dialog.m_layout);
    // No control is clicked for this field: it goes in as 1 and comes back 0 along with the move
    // from the 256X16 layout to 16X16.
    EXPECT_EQ(0, dialog.m_is256Colors);
    EXPECT_EQ(15, dialog.m_paletteCount);
    EXPECT_EQ(1, dialog.m_errorDiffusion);
    EXPECT_EQ(1, dialog.m_patternDither);
    EXPECT_EQ(1, dialog.m_twoPass);
    EXPECT_EQ(0, dialog.m_transparent);
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(BmpImportDlgTest, ThePaletteCountAndTheNewPaletteChoicesFollowTheRadios)
{
    struct Step {
        bool layout;  // a layout radio, else a palette-source radio
        int radio;
        Enabling expected;
    };
    // The steps run in one dialog and build on each other. After 256X1 has turned the count off,
    // 256X16 has to turn it on again, and the last step starts from 256X1 with the count off once
    // more.
    const Step steps[] = {
        // A new single 256-colour palette has no count to choose.
        {false, IDC_BMP_IMPORT_NEW_PALETTE, {true, true, true, true}},
        {true, IDC_BMP_IMPORT_LAYOUT_256X1, {false, true, true, true}},
        {true, IDC_BMP_IMPORT_LAYOUT_256X16, {true, true, true, true}},
        {true, IDC_BMP_IMPORT_LAYOUT_256X1, {false, true, true, true}},
        // A fixed palette: the count again, nothing of the new palette.
        {false, IDC_BMP_IMPORT_FIXED_PALETTE, {true, false, false, false}},
    };
    CBmpImportDlg dialog;
    Enabling initial = {};
    std::vector<Enabling> seen;
    m_driver.Then([&](HWND d) {
        initial = EnablingOf(d);
        for (const Step& step : steps) {
            Choose(d, step.layout ? kLayouts : kSources, step.radio);
            seen.push_back(EnablingOf(d));
        }
        Post(d, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_TRUE(initial.count);
    EXPECT_FALSE(initial.transparent || initial.layouts || initial.twoPass);
    // The sizes must agree first, because the loop below pairs both lists by index.
    ASSERT_EQ(sizeof steps / sizeof steps[0], seen.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(steps[i].expected.count, seen[i].count) << i;
        EXPECT_EQ(steps[i].expected.transparent, seen[i].transparent) << i;
        EXPECT_EQ(steps[i].expected.layouts, seen[i].layouts) << i;
        EXPECT_EQ(steps[i].expected.twoPass, seen[i].twoPass) << i;
    }
    EXPECT_EQ(0, dialog.m_paletteSource);
    EXPECT_EQ(1, dialog.m_layout);
    EXPECT_EQ(1, dialog.m_is256Colors);
}

TEST_F(BmpImportDlgTest, TheIndexedQuestionShowsTheCallersModeAndReturnsTheChosenOne)
{
    CIndexBMPImportDlg dialog;
    // Mode 1 is the keep radio and mode 0 the modify radio: the dialog opens with 1, the script
    // picks modify, and OK brings back 0.
    dialog.m_mode = 1;
    bool keepChecked = false;
    m_driver.Then([&](HWND d) {
        keepChecked = Checked(d, IDC_INDEX_BMP_KEEP) && !Checked(d, IDC_INDEX_BMP_MODIFY);
        ChooseRadio(d, IDC_INDEX_BMP_MODIFY, IDC_INDEX_BMP_KEEP, IDC_INDEX_BMP_MODIFY);
        Post(d, IDOK);
    });
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(keepChecked);
    EXPECT_EQ(0, dialog.m_mode);

    // A new object starts at mode 0, so a caller that wants keep preselected has to set m_mode
    // before DoModal.
    CIndexBMPImportDlg fresh;
    EXPECT_EQ(0, fresh.m_mode);
}
