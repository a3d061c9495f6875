// The modal property sheet: pages load their members when first shown and save them when
// left or on OK, a bad value keeps the user on the page, Cancel saves nothing more, pages
// never shown are left alone, and the sheet opens on the chosen page and tells the last one.
#include <gtest/gtest.h>

#include "app/DialogDriver.h"
#include "platform/DataExchange.h"
#include "platform/PropertySheet.h"
#include "support/MessageBoxRecorder.h"
#include "tests/platform/DocViewTestIds.h"

namespace {

// Runs a modal sheet of two pages and checks what the pages hold afterwards. DoModal returns only
// when the sheet closes, so the tests first queue steps on a DialogDriver, which run in order
// while the sheet is up, set control texts and post page switches or button clicks. Each page
// carries a number limited to 0 to 10 and a check box. Message boxes go to a recorder, so a
// refused value leaves an entry to be counted.
class CValuesPage : public CPropertyPage
{
public:
    CValuesPage() : CPropertyPage(IDD_TEST_VALUES) {}

    int m_number = 5;
    int m_check = 1;
    int m_activations = 0;

    // Serves both directions, loading the controls and saving them. The range check must directly
    // follow the transfer of its number, since it judges the member just read and reports the
    // control last exchanged. "11" passes the transfer and fails the range; "x1" already fails the
    // transfer.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_TEST_NUMBER, m_number);
        DDV_MinMaxInt(pDX, m_number, 0, 10);
        DDX_Check(pDX, IDC_TEST_CHECK, m_check);
    }
    BOOL OnSetActive() override
    {
        // Stays 0 for a page that is never shown.
        ++m_activations;
        return CPropertyPage::OnSetActive();
    }
};

// The controls belong to the page's own dialog, not to the sheet, so item calls need this handle.
HWND CurrentPage(HWND sheet) { return (HWND)SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0); }

void PressSheetButton(HWND sheet, int id)
{
    // Posted rather than sent, so the driver's step returns before the sheet acts on the click.
    PostMessageA(sheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(sheet, id));
}

class PropertySheetTest : public testing::Test
{
protected:
    PropertySheetTest()
    {
        // The order gives the indexes, 0 and 1. The pages are declared before the sheet and so are
        // destroyed after it.
        m_sheet.AddPage(&m_first);
        m_sheet.AddPage(&m_second);
    }
    MessageBoxRecorder m_boxes;
    DialogDriver m_driver;
    CValuesPage m_first;
    CValuesPage m_second;
    CPropertySheet m_sheet{0};
};

TEST_F(PropertySheetTest, OKSavesTheShownPageAndLeavesAnUnshownPageAlone)
{
    std::string shownNumber;
    m_driver.Then([&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        shownNumber = DialogDriver::ItemText(page, IDC_TEST_NUMBER);
        SetDlgItemTextA(page, IDC_TEST_NUMBER, "007");
        CheckDlgButton(page, IDC_TEST_CHECK, BST_UNCHECKED);
        PressSheetButton(sheet, IDOK);
    });
    // Differs from the initial 5, so a sheet that touched the unshown page's member would be found
    // out.
    m_second.m_number = 9;
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    EXPECT_EQ(shownNumber, "5");
    EXPECT_EQ(m_first.m_number, 7);  // leading zeros read as decimal
    EXPECT_EQ(m_first.m_check, 0);
    EXPECT_EQ(m_second.m_number, 9);
    EXPECT_EQ(m_second.m_activations, 0);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_EQ(m_sheet.GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_first.GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(m_driver.Unexpected(), 0);
}

TEST_F(PropertySheetTest, ABadValueKeepsTheUserOnThePageUntilItIsCorrected)
{
    HWND focus = nullptr, failing = nullptr;
    int pageAfterSwitch = -1, pageAfterOK = -1;
    size_t boxesAfterSwitch = 0;
    m_driver.Then([&](HWND sheet) {
        SetDlgItemTextA(CurrentPage(sheet), IDC_TEST_NUMBER, "11");
        // The wanted page's index goes in the first parameter. With 11 in the number the switch
        // must be refused.
        PostMessageA(sheet, PSM_SETCURSEL, 1, 0);
    });
    m_driver.Then([&](HWND sheet) {
        pageAfterSwitch = m_sheet.GetActiveIndex();
        boxesAfterSwitch = m_boxes.Count();
        // Taken while the sheet is up, because the controls are gone once DoModal returns.
        focus = GetFocus();
        failing = GetDlgItem(CurrentPage(sheet), IDC_TEST_NUMBER);
        SetDlgItemTextA(CurrentPage(sheet), IDC_TEST_NUMBER, "x1");
        PressSheetButton(sheet, IDOK);
    });
    m_driver.Then([&](HWND sheet) {
        pageAfterOK = m_sheet.GetActiveIndex();
        SetDlgItemTextA(CurrentPage(sheet), IDC_TEST_NUMBER, "10");
        PostMessageA(sheet, PSM_SETCURSEL, 1, 0);
    });
    m_driver.Then([&](HWND sheet) { PressSheetButton(sheet, IDOK); });
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    EXPECT_EQ(pageAfterSwitch, 0);
    EXPECT_EQ(boxesAfterSwitch, 1u);
    EXPECT_EQ(focus, failing);
    EXPECT_EQ(pageAfterOK, 0);
    ASSERT_EQ(m_boxes.Count(), 2u);
    EXPECT_STREQ(m_boxes.Requests()[0].text, "Please enter an integer between 0 and 10.");
    EXPECT_STREQ(m_boxes.Requests()[1].text, "Please enter an integer.");
    EXPECT_EQ(m_first.m_number, 10);
    // One activation only: the refused switch did not show the second page.
    EXPECT_EQ(m_second.m_activations, 1);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
}

TEST_F(PropertySheetTest, CancelSavesNothingMoreAndIsTold)
{
    // The page left before Cancel has saved its members; the visible one saves nothing, even
    // with a bad value in it.
    m_driver.Then([&](HWND sheet) {
        SetDlgItemTextA(CurrentPage(sheet), IDC_TEST_NUMBER, "3");
        PostMessageA(sheet, PSM_SETCURSEL, 0, 0);
    });
    m_driver.Then([&](HWND sheet) {
        SetDlgItemTextA(CurrentPage(sheet), IDC_TEST_NUMBER, "not a number");
        PressSheetButton(sheet, IDCANCEL);
    });
    // Runs before the queued steps, so the first of them finds the second page open.
    m_sheet.SetActivePage(1);
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
    // Cancel neither reads nor checks the visible page, so the 5 stays and no box appears.
    EXPECT_EQ(m_first.m_number, 5);
    EXPECT_EQ(m_second.m_number, 3);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(PropertySheetTest, OpensOnTheChosenPageAndTellsTheLastOne)
{
    // Stays -1 if the step never runs.
    int shownFirst = -1;
    m_driver.Then([&](HWND sheet) {
        shownFirst = m_sheet.GetActiveIndex();
        SetDlgItemTextA(CurrentPage(sheet), IDC_TEST_NUMBER, "2");
        PostMessageA(sheet, PSM_SETCURSEL, 0, 0);
    });
    m_driver.Then([&](HWND sheet) { PressSheetButton(sheet, IDOK); });
    m_sheet.SetActivePage(1);
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    EXPECT_EQ(shownFirst, 1);
    EXPECT_EQ(m_second.m_number, 2);  // saved when it was left
    EXPECT_EQ(m_first.m_activations, 1);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
}

TEST_F(PropertySheetTest, ASheetWithoutPagesIsNotShown)
{
    CPropertySheet empty(0);
    // Returns -1 at once, so no driver step is needed to close it. Index 0 is refused too, as
    // there is no page to choose.
    EXPECT_EQ(empty.DoModal(), -1);
    EXPECT_FALSE(empty.SetActivePage(0));
}

}  // namespace
