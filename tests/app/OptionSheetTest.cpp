// The Option sheet driven through its real pages: every option survives a round trip, a
// changed value reaches the stored option after OK and never after Cancel, bad or
// out-of-range text is refused with the range message and keeps the stored option, the
// enabling rules of the Cell, Grid and Save pages, Grid Reset, and the colour buttons.
#include <gtest/gtest.h>

#include "app/DialogDriver.h"
#include "app/OptionPropertySheet.h"
#include "docbase/Settings.h"
#include "app/TessarinApp.h"
#include "platform/CommonDialogs.h"
#include "platform/Resources.h"
#include "res/OptionsIds.h"
#include "support/MessageBoxRecorder.h"

#include <cstring>
#include <memory>

namespace {

using Page = COptionPropertySheet::PageIndex;

// Drives a real modal property sheet from queued steps and then compares what came back. A test
// first fills the settings and queues its steps in the driver, because DoModal does not return
// until a step presses OK or Cancel; the steps run in order while the sheet is open and write what
// they read into locals captured by reference. In the fixture, Run loads the settings into a fresh
// sheet and stores them back after OK, so the same settings object is both input and result. The
// later tests do without the fixture: they send the application's option command, put one page
// into a plain sheet, or load and store by hand. Message boxes go to a recorder, so a refusal is
// counted and does not block.
HWND CurrentPage(HWND sheet) { return (HWND)SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0); }

// Clicks a button of the sheet frame, such as OK or Cancel, not a control of the page. The message
// has the shape of a real button notification, with the id and BN_CLICKED in wParam and the
// button's handle in lParam.
void PressSheetButton(HWND sheet, int id)
{
    // Posted, not sent: the calling step returns before the sheet handles the click, so the sheet
    // is not closed underneath a step that is still running.
    PostMessageA(sheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(sheet, id));
}

// Compares every option of two settings that the Option sheet reads or writes, and the rest.
void ExpectSameOptions(const CSettings& a, const CSettings& b)
{
    // The arrays are compared whole, so an option without a control on any page must come through
    // unchanged too. A failure names the array but not the element.
    EXPECT_EQ(0, memcmp(a.m_defaultWindow, b.m_defaultWindow, sizeof(a.m_defaultWindow)));
    EXPECT_EQ(0, memcmp(a.m_gridOption, b.m_gridOption, sizeof(a.m_gridOption)));
    EXPECT_EQ(0, memcmp(a.m_gridOptionExt, b.m_gridOptionExt, sizeof(a.m_gridOptionExt)));
    EXPECT_EQ(0, memcmp(a.m_animationOption, b.m_animationOption, sizeof(a.m_animationOption)));
    EXPECT_EQ(0, memcmp(a.m_objOption, b.m_objOption, sizeof(a.m_objOption)));
    EXPECT_EQ(0, memcmp(a.m_rButtonOption, b.m_rButtonOption, sizeof(a.m_rButtonOption)));
    EXPECT_EQ(0, memcmp(a.m_backupOption, b.m_backupOption, sizeof(a.m_backupOption)));
    EXPECT_EQ(0, memcmp(a.m_shortCutOption, b.m_shortCutOption, sizeof(a.m_shortCutOption)));
    EXPECT_EQ(0, memcmp(a.m_multiCellGrid, b.m_multiCellGrid, sizeof(a.m_multiCellGrid)));
    // The folder is a string object, so it is compared by its text; comparing its bytes would
    // compare the object's internals.
    EXPECT_STREQ(a.m_backupPosition, b.m_backupPosition);
    EXPECT_EQ(a.m_readOnlyOverWrite, b.m_readOnlyOverWrite);
    EXPECT_EQ(a.m_undoOption, b.m_undoOption);
    EXPECT_EQ(a.m_messageOption, b.m_messageOption);
    EXPECT_EQ(a.m_projectNoAutoCreateSubDir, b.m_projectNoAutoCreateSubDir);
    EXPECT_EQ(a.m_projectNoAskCreateSubDir, b.m_projectNoAskCreateSubDir);
}

// Options that differ from the defaults wherever the sheet has a field.
void SetUnusualOptions(CSettings& s)
{
    s.m_projectNoAutoCreateSubDir = 1;
    s.m_projectNoAskCreateSubDir = 1;
    s.m_messageOption = 1;
    // Automatic and fixed drop size are two stored flags for one choice, so exactly one of them is
    // set here, as the radio buttons would leave them.
    s.m_objOption[CSettings::ObjDropSizeAuto] = 0;
    s.m_objOption[CSettings::ObjDropSizeFixed] = 1;
    // Sizes are stored in characters of 8 pixels, so 4 by 2 is the list entry "32x16". The pair
    // has to be one the combo box offers, or the page could not show it and give it back.
    s.m_objOption[CSettings::ObjFixedWidth] = 4;
    s.m_objOption[CSettings::ObjFixedHeight] = 2;
    s.m_objOption[CSettings::ObjDropAsSelection] = 1;
    s.m_objOption[CSettings::ObjColor0Background] = 1;
    s.m_objOption[CSettings::ObjHexBmpNumbers] = 1;
    s.m_objOption[CSettings::ObjPasteInFront] = 0;
    s.m_objOption[CSettings::ObjPlayInactiveAnime] = 0;
    s.m_objOption[CSettings::ObjKeepFrame0Anime] = 1;
    s.m_animationOption[CSettings::AnimThumbnailSize] = 100;
    s.m_animationOption[CSettings::AnimAutoZoom] = 0;
    s.m_animationOption[CSettings::AnimFixedZoom] = 7;
    s.m_defaultWindow[CSettings::DwActivateOnDrop] = 0;
    s.m_defaultWindow[CSettings::DwKeepSizeWhenZooming] = 0;
    s.m_gridOption[CSettings::GridChrGridColor] = 0x123456;
    s.m_gridOption[CSettings::GridChrDotGridMag] = 3;
    // Several values sit right on a limit: 1024 for the screen frame width, -511 for the cell
    // frame position, 500 for undo and 16 for the backup count. The round trip thus also shows
    // that the limits themselves are accepted.
    s.m_gridOption[CSettings::GridScrFrameX] = 1024;
    s.m_gridOption[CSettings::GridScrFrameWidth] = 1024;
    s.m_gridOption[CSettings::GridCenterLineOn] = 0;
    s.m_gridOptionExt[CSettings::GridExtCellFrameX] = -511;
    s.m_gridOptionExt[CSettings::GridExtCellGuideOn] = 1;
    s.m_gridOptionExt[CSettings::GridExtCellGridWidth] = 32;
    s.m_gridOptionExt[CSettings::GridExtCellDotGridMag] = 15;
    s.m_gridOptionExt[CSettings::GridExtScrMaterialGridColor] = 0x654321;
    // The multi-cell grid holds a copy of the cell grid options, and the sheet writes that copy
    // too. This call must follow the cell grid assignments above, otherwise the copy would keep
    // old values and the comparison after OK would differ.
    s.CopyCellGridToMultiCell();
    s.m_rButtonOption[CSettings::RButtonEyedropper] = 0;
    s.m_rButtonOption[CSettings::RButtonZoomOut] = 1;
    s.m_shortCutOption[CSettings::ShortCutZoomKeys] = 0;
    s.m_shortCutOption[CSettings::ShortCutPaletteDblClick] = 0;
    s.m_undoOption = 500;
    s.m_backupOption[CSettings::BackupOn] = 1;
    s.m_backupOption[CSettings::BackupToFolder] = 1;
    s.m_backupOption[CSettings::BackupCount] = 16;
    s.m_backupPosition = "C:\\backups";
    s.m_readOnlyOverWrite = 1;
}

// Steps have to be queued before Run is called, and the last one must close the sheet. The driver
// and the settings live as long as the test, so a test that loops reuses both and resets the
// settings itself.
class OptionSheetTest : public testing::Test
{
protected:
    // Runs the sheet over m_settings on firstPage; after OK the pages go back into m_settings.
    INT_PTR Run(int firstPage = 0)
    {
        // A new sheet for each run, so no page carries a value over from an earlier run; what
        // persists between runs is m_settings alone.
        COptionPropertySheet sheet(IDS_OPTION_CAPTION, nullptr, (UINT)firstPage);
        sheet.LoadFrom(m_settings);
        const INT_PTR result = sheet.DoModal();
        m_activeAtEnd = sheet.GetActiveIndex();
        // After Cancel the edited values die with the local sheet. What the Cancel tests can still
        // detect is a page or LoadFrom writing into the settings directly.
        if (result == IDOK)
            sheet.StoreTo(m_settings);
        return result;
    }
    // Queues a step that shows page.
    void ShowPage(int page)
    {
        // The page number is captured by value because the step runs later, when this parameter no
        // longer exists. The message is sent, so the switch, including the check of the page being
        // left, is finished before the next step starts.
        m_driver.Then([page](HWND sheet) { SendMessageA(sheet, PSM_SETCURSEL, (WPARAM)page, 0); });
    }
    // Queues a step on the current page.
    void OnPage(std::function<void(HWND page)> step)
    {
        // The page window is looked up when the step runs, not when it is queued: at queuing time
        // there is no sheet yet, and earlier steps may change the page.
        m_driver.Then([step](HWND sheet) { step(CurrentPage(sheet)); });
    }
    void Press(int id)
    {
        m_driver.Then([id](HWND sheet) { PressSheetButton(sheet, id); });
    }

    MessageBoxRecorder m_boxes;
    DialogDriver m_driver;
    CSettings m_settings;
    // Stays -1 until a Run has finished, which is no valid page index.
    int m_activeAtEnd = -1;
};

// Goes through the sheet twice, with the defaults and with the unusual options. Visiting all pages
// matters because a page that is shown fills its controls and reads them back, which is where a
// value could be lost or rounded.
TEST_F(OptionSheetTest, EveryOptionSurvivesVisitingEveryPageAndOK)
{
    for (bool unusual : {false, true}) {
        m_settings.SetDefaults();
        if (unusual)
            SetUnusualOptions(m_settings);
        // The copy is taken after the options are set and before Run, which overwrites m_settings.
        CSettings before = m_settings;
        for (int page = 0; page < COptionPropertySheet::PageCount; ++page)
            ShowPage(page);
        Press(IDOK);
        EXPECT_EQ(Run(), IDOK);
        EXPECT_EQ(m_activeAtEnd, (int)Page::PageSave);
        // A confirmed sheet always sets the colour-0 background and the current size layout.
        before.m_objOption[CSettings::ObjColor0Background] = 1;
        before.m_gridOption[CSettings::GridFrameSizeFormat] = 2;
        ExpectSameOptions(m_settings, before);
        EXPECT_EQ(m_boxes.Count(), 0u);
        EXPECT_EQ(m_driver.Remaining(), 0u);
    }
    EXPECT_EQ(m_driver.Unexpected(), 0);
}

TEST_F(OptionSheetTest, ThePagesShowTheStoredOptions)
{
    SetUnusualOptions(m_settings);
    std::string thumbnail, undo, backupCount, folder, frameX;
    // None of these start values is a possible answer of the controls read below, so a step that
    // did not run makes the checks fail.
    int fixedRadio = -1, fixedIndex = -1, comboEnabled = -1, dragRadio = -1, zoomKeysMode = -1,
        makeFolders = -1;
    ShowPage(Page::PageCell);
    OnPage([&](HWND page) {
        thumbnail = DialogDriver::ItemText(page, IDC_OPT_THUMBNAIL_SIZE);
        fixedRadio = IsDlgButtonChecked(page, IDC_OPT_OBJ_SIZE_FIXED);
        fixedIndex = (int)SendDlgItemMessageA(page, IDC_OPT_OBJ_FIXED_SIZE, CB_GETCURSEL, 0, 0);
        comboEnabled = IsWindowEnabled(GetDlgItem(page, IDC_OPT_OBJ_FIXED_SIZE));
        dragRadio = IsDlgButtonChecked(page, IDC_OPT_DRAG_SELECTION);
    });
    ShowPage(Page::PageProject);
    OnPage([&](HWND page) { makeFolders = IsDlgButtonChecked(page, IDC_OPT_MAKE_MATERIAL_FOLDERS); });
    ShowPage(Page::PageShortcuts);
    OnPage([&](HWND page) { zoomKeysMode = IsDlgButtonChecked(page, IDC_OPT_ZOOM_KEYS_MODE); });
    ShowPage(Page::PageUndo);
    OnPage([&](HWND page) { undo = DialogDriver::ItemText(page, IDC_OPT_UNDO_MAX); });
    ShowPage(Page::PageSave);
    OnPage([&](HWND page) {
        backupCount = DialogDriver::ItemText(page, IDC_OPT_BACKUP_COUNT);
        folder = DialogDriver::ItemText(page, IDC_OPT_BACKUP_FOLDER);
    });
    ShowPage(Page::PageGrid);
    OnPage([&](HWND page) { frameX = DialogDriver::ItemText(page, IDC_GRID_CELL_FRAME_X); });
    Press(IDCANCEL);
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(thumbnail, "100");
    EXPECT_EQ(fixedRadio, BST_CHECKED);
    EXPECT_EQ(fixedIndex, 6);  // 4 x 2 characters: "32x16"
    EXPECT_EQ(comboEnabled, TRUE);
    EXPECT_EQ(dragRadio, BST_CHECKED);
    // The stored flag means "do not create", the button means "create", so a stored 1 shows as
    // unchecked. The zoom keys below are inverted in the same way: a stored 0 shows as checked.
    EXPECT_EQ(makeFolders, BST_UNCHECKED);
    EXPECT_EQ(zoomKeysMode, BST_CHECKED);
    EXPECT_EQ(undo, "500");
    EXPECT_EQ(backupCount, "16");
    EXPECT_EQ(folder, "C:\\backups");
    EXPECT_EQ(frameX, "-511");
}

TEST_F(OptionSheetTest, AnUndoPageNeverShownKeepsTheStoredDefault)
{
    EXPECT_EQ(m_settings.m_undoOption, 99);
    // The page object starts with the same number as the settings. If the two defaults drifted
    // apart, a page that had not been loaded would bring a different limit into the settings.
    EXPECT_EQ(CUndoPage().m_maxUndo, 99);
    std::string shown;
    ShowPage(Page::PageUndo);
    OnPage([&](HWND page) { shown = DialogDriver::ItemText(page, IDC_OPT_UNDO_MAX); });
    Press(IDOK);
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(shown, "99");
    EXPECT_EQ(m_settings.m_undoOption, 99);
}

// One typed text and where it should arrive. The option is given as a function, not as a pointer,
// so a table row does not depend on a settings object and can be asked before and after a run.
struct TypedCase {
    int page;
    int control;
    const char* text;
    int* (*item)(CSettings&);  // the stored option
    int expected;
};

int* UndoOption(CSettings& s) { return &s.m_undoOption; }
int* BackupCount(CSettings& s) { return &s.m_backupOption[CSettings::BackupCount]; }
int* Thumbnail(CSettings& s) { return &s.m_animationOption[CSettings::AnimThumbnailSize]; }
// The grid options are split over two arrays with their own index constants: screen values here
// come from m_gridOption, cell values and the character guide from m_gridOptionExt. An index used
// on the wrong array would compile and read an unrelated option.
int* CellFrameX(CSettings& s) { return &s.m_gridOptionExt[CSettings::GridExtCellFrameX]; }
int* ScrFrameWidth(CSettings& s) { return &s.m_gridOption[CSettings::GridScrFrameWidth]; }
int* ChrGuideHeight(CSettings& s) { return &s.m_gridOptionExt[CSettings::GridExtChrGuideHeight]; }
int* ScrGuideWidth(CSettings& s) { return &s.m_gridOption[CSettings::GridScrGuideWidth]; }

TEST_F(OptionSheetTest, ATypedNumberReachesItsOptionOnOK)
{
    // The rows with leading zeros show that numbers are read as decimal: "016" gives 16, not the
    // octal 14, and "08" is 8, although it is no octal number at all. Others sit on a limit, such
    // as 1, -511, 512 and 1024.
    const TypedCase cases[] = {
        {Page::PageUndo, IDC_OPT_UNDO_MAX, "250", &UndoOption, 250},
        {Page::PageUndo, IDC_OPT_UNDO_MAX, "1", &UndoOption, 1},
        {Page::PageSave, IDC_OPT_BACKUP_COUNT, "016", &BackupCount, 16},
        {Page::PageCell, IDC_OPT_THUMBNAIL_SIZE, "0100", &Thumbnail, 100},
        {Page::PageCell, IDC_OPT_THUMBNAIL_SIZE, "16", &Thumbnail, 16},
        {Page::PageGrid, IDC_GRID_CELL_FRAME_X, "-511", &CellFrameX, -511},
        {Page::PageGrid, IDC_GRID_CELL_FRAME_X, "512", &CellFrameX, 512},
        {Page::PageGrid, IDC_GRID_SCR_FRAME_W, "1024", &ScrFrameWidth, 1024},
        {Page::PageGrid, IDC_GRID_CHR_GUIDE_Y, "08", &ChrGuideHeight, 8},
        {Page::PageGrid, IDC_GRID_SCR_GUIDE_X, "32", &ScrGuideWidth, 32},
    };
    for (const TypedCase& c : cases) {
        m_settings.SetDefaults();
        // The backup count field is disabled while backups are off, so they are switched on for
        // the whole table; the other rows are not affected.
        m_settings.m_backupOption[CSettings::BackupOn] = 1;
        ShowPage(c.page);
        OnPage([&c](HWND page) { SetDlgItemTextA(page, c.control, c.text); });
        Press(IDOK);
        EXPECT_EQ(Run(), IDOK) << c.text;
        EXPECT_EQ(*c.item(m_settings), c.expected) << c.text;
        // OK is pressed while the edited page is still showing, so the number has to be taken from
        // the active page without a page change first.
        EXPECT_EQ(m_activeAtEnd, c.page) << c.text;
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(m_driver.Unexpected(), 0);
}

TEST_F(OptionSheetTest, BadTextIsRefusedWithItsMessageAndKeepsTheStoredOption)
{
    // Numbers one step outside a range, such as 15 and 129 for 16 to 128, get the message with the
    // limits. Text that is no whole decimal number, including empty text, "0x10" and "1.5", gets
    // the general one.
    const struct {
        int page;
        int control;
        const char* text;
        const char* message;
        int* (*item)(CSettings&);
    } cases[] = {
        {Page::PageSave, IDC_OPT_BACKUP_COUNT, "17", "Please enter an integer between 1 and 16.",
         &BackupCount},
        {Page::PageSave, IDC_OPT_BACKUP_COUNT, "0", "Please enter an integer between 1 and 16.",
         &BackupCount},
        {Page::PageUndo, IDC_OPT_UNDO_MAX, "501", "Please enter an integer between 1 and 500.", &UndoOption},
        {Page::PageUndo, IDC_OPT_UNDO_MAX, "abc", "Please enter an integer.", &UndoOption},
        {Page::PageUndo, IDC_OPT_UNDO_MAX, "", "Please enter an integer.", &UndoOption},
        {Page::PageUndo, IDC_OPT_UNDO_MAX, "0x10", "Please enter an integer.", &UndoOption},
        {Page::PageCell, IDC_OPT_THUMBNAIL_SIZE, "15", "Please enter an integer between 16 and 128.",
         &Thumbnail},
        {Page::PageCell, IDC_OPT_THUMBNAIL_SIZE, "129", "Please enter an integer between 16 and 128.",
         &Thumbnail},
        {Page::PageGrid, IDC_GRID_CELL_FRAME_X, "-512", "Please enter an integer between -511 and 512.",
         &CellFrameX},
        {Page::PageGrid, IDC_GRID_SCR_FRAME_W, "1025", "Please enter an integer between 1 and 1024.",
         &ScrFrameWidth},
        {Page::PageGrid, IDC_GRID_CHR_GUIDE_Y, "33", "Please enter an integer between 1 and 32.",
         &ChrGuideHeight},
        {Page::PageGrid, IDC_GRID_SCR_GUIDE_X, "1.5", "Please enter an integer.", &ScrGuideWidth},
    };
    for (const auto& c : cases) {
        m_boxes.Clear();
        m_settings.SetDefaults();
        m_settings.m_backupOption[CSettings::BackupOn] = 1;
        const int stored = *c.item(m_settings);
        HWND focus = nullptr, failing = nullptr;
        int pageAfterOK = -1, pageAfterLeaving = -1;
        ShowPage(c.page);
        OnPage([&](HWND page) { SetDlgItemTextA(page, c.control, c.text); });
        Press(IDOK);
        // This step can run because the refused OK left the sheet open. It reads page and focus
        // before trying to leave, since the second refusal would also set the focus.
        m_driver.Then([&](HWND sheet) {
            pageAfterOK = (int)SendMessageA(sheet, PSM_HWNDTOINDEX, (WPARAM)CurrentPage(sheet), 0);
            focus = GetFocus();
            failing = GetDlgItem(CurrentPage(sheet), c.control);
            SendMessageA(sheet, PSM_SETCURSEL, c.page == 0 ? 1 : 0, 0);  // leaving is refused too
        });
        // Cancel closes the sheet although the bad text is still in the field; without it the
        // modal run would not end.
        m_driver.Then([&](HWND sheet) {
            pageAfterLeaving = (int)SendMessageA(sheet, PSM_HWNDTOINDEX, (WPARAM)CurrentPage(sheet), 0);
            PressSheetButton(sheet, IDCANCEL);
        });
        EXPECT_EQ(Run(), IDCANCEL) << c.text;
        EXPECT_EQ(pageAfterOK, c.page) << c.text;
        EXPECT_EQ(pageAfterLeaving, c.page) << c.text;
        EXPECT_EQ(focus, failing) << c.text;
        // One box comes from OK and one from the attempt to change the page. This is an assertion
        // that stops the test, because the next line reads the first recorded box.
        ASSERT_EQ(m_boxes.Count(), 2u) << c.text;
        EXPECT_STREQ(m_boxes.Requests()[0].text, c.message) << c.text;
        EXPECT_EQ(*c.item(m_settings), stored) << c.text;
    }
    EXPECT_EQ(m_driver.Unexpected(), 0);
}

TEST_F(OptionSheetTest, CancelChangesNothing)
{
    SetUnusualOptions(m_settings);
    const CSettings before = m_settings;
    ShowPage(Page::PageRightClick);
    OnPage([](HWND page) { SendDlgItemMessageA(page, IDC_OPT_RCLICK_ZOOM_OUT, BM_CLICK, 0, 0); });
    ShowPage(Page::PageUndo);
    // The number differs from the stored 500 but is valid, so the page can be left without a
    // refusal and the changed value is already in the page when Cancel is pressed.
    OnPage([](HWND page) { SetDlgItemTextA(page, IDC_OPT_UNDO_MAX, "7"); });
    ShowPage(Page::PageProject);
    OnPage([](HWND page) { SendDlgItemMessageA(page, IDC_OPT_DONT_ASK_MATERIAL_FOLDERS, BM_CLICK, 0, 0); });
    Press(IDCANCEL);
    EXPECT_EQ(Run(), IDCANCEL);
    ExpectSameOptions(m_settings, before);
}

TEST_F(OptionSheetTest, ClickedChoicesReachTheirOptions)
{
    ShowPage(Page::PageCell);
    OnPage([](HWND page) {
        // Choosing the fixed size comes first, as a user would have to do it: the size list
        // belongs to that choice.
        SendDlgItemMessageA(page, IDC_OPT_OBJ_SIZE_FIXED, BM_CLICK, 0, 0);
        // Setting the selection by message sends no change notification to the page, so the size
        // has to be read from the list when the page is taken over. Entry 11 is "32x64", stored as
        // 4 by 8 characters.
        SendDlgItemMessageA(page, IDC_OPT_OBJ_FIXED_SIZE, CB_SETCURSEL, 11, 0);
        SendDlgItemMessageA(page, IDC_OPT_DRAG_SELECTION, BM_CLICK, 0, 0);
    });
    ShowPage(Page::PageWindow);
    OnPage([](HWND page) { SendDlgItemMessageA(page, IDC_OPT_RESIZE_WHEN_ZOOMING, BM_CLICK, 0, 0); });
    ShowPage(Page::PageShortcuts);
    OnPage([](HWND page) { SendDlgItemMessageA(page, IDC_OPT_ZOOM_KEYS_MODE, BM_CLICK, 0, 0); });
    ShowPage(Page::PageProject);
    OnPage([](HWND page) { SendDlgItemMessageA(page, IDC_OPT_NO_MATERIAL_FOLDERS, BM_CLICK, 0, 0); });
    ShowPage(Page::PageAnimation);
    OnPage([](HWND page) { SendDlgItemMessageA(page, IDC_OPT_PLAY_INACTIVE, BM_CLICK, 0, 0); });
    Press(IDOK);
    EXPECT_EQ(Run(), IDOK);
    const int* obj = m_settings.m_objOption;
    EXPECT_EQ(obj[CSettings::ObjDropSizeFixed], 1);
    EXPECT_EQ(obj[CSettings::ObjDropSizeAuto], 0);
    EXPECT_EQ(obj[CSettings::ObjFixedWidth], 4);  // "32x64"
    EXPECT_EQ(obj[CSettings::ObjFixedHeight], 8);
    EXPECT_EQ(obj[CSettings::ObjDropAsSelection], 1);
    EXPECT_EQ(obj[CSettings::ObjPlayInactiveAnime], 0);
    // The clicked button is the opposite of the stored flag: choosing to resize when zooming
    // clears "keep size".
    EXPECT_EQ(m_settings.m_defaultWindow[CSettings::DwKeepSizeWhenZooming], 0);
    EXPECT_EQ(m_settings.m_shortCutOption[CSettings::ShortCutZoomKeys], 0);
    EXPECT_EQ(m_settings.m_projectNoAutoCreateSubDir, 1);
    EXPECT_EQ(m_activeAtEnd, (int)Page::PageAnimation);
}

// An index at or beyond the page count does not fail but opens the first page; the last start
// value tries this.
TEST_F(OptionSheetTest, TheSheetOpensOnTheGivenPage)
{
    for (int first : {0, 4, 8, 9}) {
        int shown = -1;
        m_driver.Then([&](HWND sheet) {
            shown = (int)SendMessageA(sheet, PSM_HWNDTOINDEX, (WPARAM)CurrentPage(sheet), 0);
            PressSheetButton(sheet, IDOK);
        });
        EXPECT_EQ(Run(first), IDOK);
        EXPECT_EQ(shown, first < COptionPropertySheet::PageCount ? first : 0) << first;
    }
}

TEST_F(OptionSheetTest, WithoutABackupEveryBackupControlIsDisabled)
{
    m_settings.m_backupOption[CSettings::BackupOn] = 1;
    m_settings.m_backupOption[CSettings::BackupToFolder] = 0;
    // The order of this list is the order of the expected vectors below; the last two entries are
    // the folder field and its browse button.
    const int controls[] = {IDC_OPT_BACKUP_COUNT_LABEL, IDC_OPT_BACKUP_COUNT,  IDC_OPT_BACKUP_SPIN,
                            IDC_OPT_BACKUP_TO_FOLDER,   IDC_OPT_BACKUP_FOLDER, IDC_OPT_BACKUP_BROWSE};
    std::vector<BOOL> withBackup, withFolder, without;
    auto read = [&controls](HWND page, std::vector<BOOL>& out) {
        for (int id : controls)
            out.push_back(IsWindowEnabled(GetDlgItem(page, id)));
    };
    ShowPage(Page::PageSave);
    // All three readings fit into one step because a sent click returns after the page has handled
    // it, so the enabled states are already up to date.
    OnPage([&](HWND page) {
        read(page, withBackup);
        SendDlgItemMessageA(page, IDC_OPT_BACKUP_TO_FOLDER, BM_CLICK, 0, 0);
        read(page, withFolder);
        SendDlgItemMessageA(page, IDC_OPT_BACKUP_ON, BM_CLICK, 0, 0);
        read(page, without);
    });
    Press(IDOK);
    EXPECT_EQ(Run(), IDOK);
    // With backups on but no separate folder, just the folder field and the browse button are
    // disabled.
    EXPECT_EQ(withBackup, (std::vector<BOOL>{TRUE, TRUE, TRUE, TRUE, FALSE, FALSE}));
    EXPECT_EQ(withFolder, (std::vector<BOOL>{TRUE, TRUE, TRUE, TRUE, TRUE, TRUE}));
    EXPECT_EQ(without, (std::vector<BOOL>{FALSE, FALSE, FALSE, FALSE, FALSE, FALSE}));
    EXPECT_EQ(m_settings.m_backupOption[CSettings::BackupOn], 0);
    // Switching backups off disables the folder check box but does not clear it, so the choice is
    // still there when backups are switched on again.
    EXPECT_EQ(m_settings.m_backupOption[CSettings::BackupToFolder], 1);
}

TEST_F(OptionSheetTest, GridResetFollowedByOKStoresTheResetDefaults)
{
    SetUnusualOptions(m_settings);
    // Both frames are switched off so that their fields start disabled; the unusual options
    // already switch the centre line off. Reset must then enable the fields as well as change the
    // values.
    m_settings.m_gridOption[CSettings::GridScrFrameOn] = 0;
    m_settings.m_gridOptionExt[CSettings::GridExtCellFrameOn] = 0;
    std::vector<BOOL> frameEditsBefore, frameEditsAfter;
    BOOL alwaysBefore = -1, alwaysAfter = -1;
    std::string magAfter;
    ShowPage(Page::PageGrid);
    OnPage([&](HWND page) {
        // A sample of one edit field and one spin button for each of the two frames, read again
        // after the reset in the same order.
        for (int id : {IDC_GRID_SCR_FRAME_W, IDC_GRID_SCR_FRAME_Y_SPIN, IDC_GRID_CELL_FRAME_X,
                       IDC_GRID_CELL_FRAME_H_SPIN})
            frameEditsBefore.push_back(IsWindowEnabled(GetDlgItem(page, id)));
        alwaysBefore = IsWindowEnabled(GetDlgItem(page, IDC_GRID_CENTER_ALWAYS));
        SendDlgItemMessageA(page, IDC_GRID_RESET, BM_CLICK, 0, 0);
        for (int id : {IDC_GRID_SCR_FRAME_W, IDC_GRID_SCR_FRAME_Y_SPIN, IDC_GRID_CELL_FRAME_X,
                       IDC_GRID_CELL_FRAME_H_SPIN})
            frameEditsAfter.push_back(IsWindowEnabled(GetDlgItem(page, id)));
        alwaysAfter = IsWindowEnabled(GetDlgItem(page, IDC_GRID_CENTER_ALWAYS));
        magAfter = DialogDriver::ItemText(page, IDC_GRID_CELL_DOT_MAG);
    });
    Press(IDOK);
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(frameEditsBefore, (std::vector<BOOL>{FALSE, FALSE, FALSE, FALSE}));
    EXPECT_EQ(frameEditsAfter, (std::vector<BOOL>{TRUE, TRUE, TRUE, TRUE}));
    EXPECT_FALSE(alwaysBefore);
    EXPECT_TRUE(alwaysAfter);
    EXPECT_EQ(magAfter, "8");
    // OK also writes 2 as the frame size format, so the whole-array comparison holds only as long
    // as the default format is 2 as well.
    const CSettings defaults;
    EXPECT_EQ(0, memcmp(m_settings.m_gridOption, defaults.m_gridOption, sizeof(defaults.m_gridOption)));
    EXPECT_EQ(0,
              memcmp(m_settings.m_gridOptionExt, defaults.m_gridOptionExt, sizeof(defaults.m_gridOptionExt)));
    EXPECT_EQ(0,
              memcmp(m_settings.m_multiCellGrid, defaults.m_multiCellGrid, sizeof(defaults.m_multiCellGrid)));
}

TEST_F(OptionSheetTest, AColourButtonOpensTheColourDialogWithItsColourAndShowsTheChoice)
{
    COLORREF offered = 0;
    int dialogs = 0;
    // Answers in place of the modal colour dialog: the first call confirms RGB(10, 20, 30), the
    // second cancels. The cancelled call still sets a colour, so a page that ignored the result
    // would be caught storing RGB(1, 2, 3).
    ColorDialogHook previous = SetColorDialogHook([&](CColorDialog& dialog) {
        ++dialogs;
        offered = dialog.m_cc.rgbResult;
        dialog.SetResultColor(dialogs == 1 ? RGB(10, 20, 30) : RGB(1, 2, 3));
        return dialogs == 1 ? (INT_PTR)IDOK : (INT_PTR)IDCANCEL;
    });
    COLORREF shownFill = 0;
    ShowPage(Page::PageGrid);
    OnPage([&](HWND page) {
        SendDlgItemMessageA(page, IDC_GRID_CELL_GUIDE_COLOR, BM_CLICK, 0, 0);
        SendDlgItemMessageA(page, IDC_GRID_CHR_GRID_COLOR, BM_CLICK, 0, 0);  // cancelled
        // Finds the C++ object already attached to the button's handle, because the fill colour is
        // kept there. If it is no colour button the result is 0, which fails the check below.
        auto* button = dynamic_cast<CColorButton*>(
            CWnd::FromHandlePermanent(GetDlgItem(page, IDC_GRID_CELL_GUIDE_COLOR)));
        shownFill = button != nullptr ? button->GetFillColor() : 0;
    });
    Press(IDOK);
    EXPECT_EQ(Run(), IDOK);
    // The hook refers to locals of this test, so it has to be replaced before they go out of
    // scope.
    SetColorDialogHook(previous);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(offered, RGB(0, 255, 0));  // the second dialog: the character grid's colour
    EXPECT_EQ(shownFill, RGB(10, 20, 30));
    EXPECT_EQ(m_settings.m_gridOptionExt[CSettings::GridExtCellGuideColor], (int)RGB(10, 20, 30));
    // The copy for multiple cells begins at CellGridFirst, so an index of the extended array is
    // shifted down by that amount to find the same option.
    EXPECT_EQ(m_settings.m_multiCellGrid[CSettings::GridExtCellGuideColor - CSettings::CellGridFirst],
              (int)RGB(10, 20, 30));
    EXPECT_EQ(m_settings.m_gridOption[CSettings::GridChrGridColor], 0x00FF00);
}

TEST_F(OptionSheetTest, TheSheetAndItsPagesSpeakJapanese)
{
    // Set before the sheet is created, since its texts are loaded while it is being built.
    SetResourceLanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    std::string caption, tab;
    m_driver.Then([&](HWND sheet) {
        // The window's own text, not a WM_GETTEXT answer through the layer's ANSI procedure.
        wchar_t text[64] = {};
        InternalGetWindowText(sheet, text, 64);
        // Judged at once and kept as a plain word, because the same buffer receives the tab text
        // next and a failure message stays readable in any code page.
        caption = text == std::wstring(L"オプション") ? "ja" : "other";
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(PropSheet_GetTabControl(sheet), TCM_GETITEMW, 7, (LPARAM)&item);
        tab = text == std::wstring(L"元に戻す") ? "ja" : "other";
        PressSheetButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(Run(), IDCANCEL);
    // The language outlasts this sheet, and other tests compare English messages, so it is put
    // back before the results are checked.
    SetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    EXPECT_EQ(caption, "ja");
    EXPECT_EQ(tab, "ja");
}

}  // namespace

namespace {

// Three openings in a row: the first closes with OK on the Cell page, the second moves to the Save
// page but is cancelled, and the third shows which of the two was remembered.
TEST(OptionCommandTest, TheOptionCommandOpensOnThePageLastClosedWithOK)
{
    MessageBoxRecorder boxes;
    DialogDriver driver;
    auto app = std::make_unique<CTessarinApp>();
    int shown[3] = {-1, -1, -1};
    auto shownPage = [](HWND sheet) {
        return (int)SendMessageA(sheet, PSM_HWNDTOINDEX, (WPARAM)CurrentPage(sheet), 0);
    };
    driver.Then([&](HWND sheet) {
        shown[0] = shownPage(sheet);
        SendMessageA(sheet, PSM_SETCURSEL, Page::PageUndo, 0);
        // This number is taken over when the next line leaves the page, while the thumbnail size
        // is taken over by OK. Both routes have to reach the application's settings.
        SetDlgItemTextA(CurrentPage(sheet), IDC_OPT_UNDO_MAX, "123");
        SendMessageA(sheet, PSM_SETCURSEL, Page::PageCell, 0);
        SetDlgItemTextA(CurrentPage(sheet), IDC_OPT_THUMBNAIL_SIZE, "48");
        PressSheetButton(sheet, IDOK);
    });
    // The command is given straight to the application object, without a main frame. It returns
    // after the sheet has closed, so the results can be checked right away.
    EXPECT_TRUE(app->OnCmdMsg(ID_OPTIONS, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(app->m_undoOption, 123);
    EXPECT_EQ(app->m_animationOption[CSettings::AnimThumbnailSize], 48);
    EXPECT_EQ(app->m_lastOptionPage, (int)Page::PageCell);

    driver.Then([&](HWND sheet) {
        shown[1] = shownPage(sheet);
        SendMessageA(sheet, PSM_SETCURSEL, Page::PageSave, 0);
        PressSheetButton(sheet, IDCANCEL);
    });
    EXPECT_TRUE(app->OnCmdMsg(ID_OPTIONS, CN_COMMAND, nullptr, nullptr));
    driver.Then([&](HWND sheet) {
        shown[2] = shownPage(sheet);
        PressSheetButton(sheet, IDCANCEL);
    });
    EXPECT_TRUE(app->OnCmdMsg(ID_OPTIONS, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[1], (int)Page::PageCell);
    EXPECT_EQ(shown[2], (int)Page::PageCell);
    EXPECT_EQ(app->m_lastOptionPage, (int)Page::PageCell);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(driver.Unexpected(), 0);
}

// Values outside 16 to 128 are pulled to the nearer limit, not refused as in the dialog: 500
// becomes 128 and 8 becomes 16. Setting 16 again leaves it at 16.
TEST(OptionCommandTest, TheThumbnailSizeIsClampedAndOnlyAChangeCounts)
{
    auto app = std::make_unique<CTessarinApp>();
    app->SetThumbnailSize(500, FALSE);
    EXPECT_EQ(app->m_animationOption[CSettings::AnimThumbnailSize], 128);
    app->SetThumbnailSize(8, TRUE);
    EXPECT_EQ(app->m_animationOption[CSettings::AnimThumbnailSize], 16);
    app->SetThumbnailSize(16, TRUE);
    EXPECT_EQ(app->m_animationOption[CSettings::AnimThumbnailSize], 16);
}

}  // namespace

namespace {

// A Save page whose folder browser answers from the test.
class CAnsweringBackupPage : public CBackupPage
{
public:
    CString m_offered;
    BOOL BrowseForFolder(CString& folder) override
    {
        // The incoming folder is saved before it is overwritten, since the same parameter carries
        // the start folder in and the choice out.
        m_offered = folder;
        folder = "D:\\chosen";
        return TRUE;
    }
};

TEST(OptionSavePageTest, BrowseStartsAtTheTypedFolderAndPutsTheChoiceInTheEdit)
{
    MessageBoxRecorder boxes;
    DialogDriver driver;
    // The sheet gets a pointer to this page, so the page is declared before the sheet and is
    // destroyed after it.
    CAnsweringBackupPage page;
    // Both switches are on so that the folder field and the browse button are enabled when the
    // sheet opens.
    page.m_backupOn = 1;
    page.m_backupToFolder = 1;
    page.m_backupFolder = "C:\\old";
    CPropertySheet sheet(IDS_OPTION_CAPTION);
    sheet.AddPage(&page);
    driver.Then([](HWND sheetWindow) {
        HWND current = CurrentPage(sheetWindow);
        // Differs from the loaded "C:\\old", so the folder offered to the browser shows whether
        // the field was read at the click or the older page value was used.
        SetDlgItemTextA(current, IDC_OPT_BACKUP_FOLDER, "C:\\typed");
        SendDlgItemMessageA(current, IDC_OPT_BACKUP_BROWSE, BM_CLICK, 0, 0);
        PressSheetButton(sheetWindow, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_STREQ(page.m_offered, "C:\\typed");
    EXPECT_STREQ(page.m_backupFolder, "D:\\chosen");
}

}  // namespace

namespace {

TEST(OptionCellPageTest, AHiddenZoomValueOutsideItsRangePassesThroughUnchecked)
{
    MessageBoxRecorder boxes;
    DialogDriver driver;
    CSettings settings;
    settings.m_animationOption[CSettings::AnimAutoZoom] = 0;
    // Far from an ordinary zoom value, but the field is hidden, so the user could neither see nor
    // correct it. A range check here would block OK on a field that cannot be reached.
    settings.m_animationOption[CSettings::AnimFixedZoom] = 99;
    COptionPropertySheet sheet(IDS_OPTION_CAPTION, nullptr, COptionPropertySheet::PageCell);
    sheet.LoadFrom(settings);
    // Starts as TRUE so that the check for a hidden field fails if the step did not run.
    BOOL zoomVisible = TRUE;
    driver.Then([&](HWND sheetWindow) {
        zoomVisible = IsWindowVisible(GetDlgItem(CurrentPage(sheetWindow), IDC_OPT_ZOOM_VALUE));
        PressSheetButton(sheetWindow, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    sheet.StoreTo(settings);
    EXPECT_FALSE(zoomVisible);
    EXPECT_EQ(settings.m_animationOption[CSettings::AnimFixedZoom], 99);
    EXPECT_EQ(settings.m_animationOption[CSettings::AnimAutoZoom], 0);
    EXPECT_EQ(boxes.Count(), 0u);
}

}  // namespace
