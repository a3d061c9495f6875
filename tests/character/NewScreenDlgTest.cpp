// The new-screen dialog run for real: the size rules as the user picks, the clear character
// text, the enabling of the free size, the questions of OK, Reset, and File New of a screen
// document asking it.
#include <gtest/gtest.h>

#include "app/DialogDriver.h"
#include "character/NewScreenDlg.h"
#include "character/ScrDoc.h"
#include "framework/FileLinkCtrl.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/OpenLinkDocuments.h"
#include "tests/character/ChrDlgTestSupport.h"

#include <string>

using namespace chrdlg;

namespace {

// Each test sets the dialog's members, queues a step for the open window and runs DoModal, then
// compares what the step saw and what the members hold. Sizes, affine and grid are list indexes in
// the dialog, so the tests pick entries and translate them: 0 to 3 stand for sides of 128, 256,
// 512 and 1024 dots. Questions raised by OK take their answers from the recorder, which must be
// given them before OK is pressed. A step that may meet a refusal cancels the dialog itself, since
// DoModal would otherwise not return. The clear character's text rule is also checked directly,
// without a window.
class NewScreenDlgTest : public testing::Test
{
protected:
    MessageBoxRecorder m_boxes;
    DialogDriver m_driver;
};

// Chooses entry index of the list id as the user does (selection, then its notification).
void Pick(HWND dialog, int id, int index)
{
    HWND combo = GetDlgItem(dialog, id);
    SendMessageA(combo, CB_SETCURSEL, index, 0);
    // CB_SETCURSEL does not make the list notify its parent, so the notification is sent by hand;
    // without it the dialog would not learn of the choice and no size rule would run.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Gives -1 (CB_ERR) when no entry is selected, the same value the callers start from, so neither
// case can match an expected index.
int Picked(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

// The open documents the link lists: one character file.
class OneCharacterOpen : public OpenLinkDocuments
{
public:
    // The path is the one the linked character test puts in m_characterPath, so that link names an
    // open document.
    OneCharacterOpen() : OpenLinkDocuments(CFileLinkCtrl::kindCharacter, {CString("C:\\chr\\a.zcg")}) {}
};

// A screen document as File New sees it once the main frame exists.
class AskingScrDoc : public CScrDoc
{
public:
    using CScrDoc::AskNewScreen;
    bool IsMainFrameCreated() const override { return true; }
};

}  // namespace

TEST_F(NewScreenDlgTest, SizeRulesKeepTheStandardSizesLegal)
{
    // The underscore keeps this type from hiding the Pick function that the step below calls.
    struct Pick_ {
        int id;
        int index;
    };
    struct Case {
        int width, height, affine;  // start
        Pick_ pick;
        int wantWidth, wantHeight, wantAffine;
    };
    // Two rules explain the rows: a text screen has sides of 256 or 512 only, and an affine one is
    // square. So {1, 2, 0} with width 0 picked leaves the text sizes, turns affine on and pulls
    // the height from 2 to 0. Turning affine off brings each side back into range: 3 becomes 2, 0
    // becomes 1.
    const Case cases[] = {
        {1, 1, 0, {IDC_NEW_SCR_WIDTH, 3}, 3, 3, 1},   // 1024 on a text screen: affine and square
        {1, 2, 0, {IDC_NEW_SCR_WIDTH, 0}, 0, 0, 1},   // 128 likewise
        {1, 2, 0, {IDC_NEW_SCR_WIDTH, 2}, 2, 2, 0},   // 512 stays a text screen
        {1, 1, 1, {IDC_NEW_SCR_WIDTH, 2}, 2, 2, 1},   // affine keeps square
        {1, 1, 0, {IDC_NEW_SCR_HEIGHT, 3}, 3, 3, 1},  // the same with the height
        {2, 1, 1, {IDC_NEW_SCR_HEIGHT, 1}, 1, 1, 1},
        {3, 3, 1, {IDC_NEW_SCR_AFFINE, 0}, 2, 2, 0},  // affine off: 1024 becomes 512
        {0, 0, 1, {IDC_NEW_SCR_AFFINE, 0}, 1, 1, 0},  // and 128 becomes 256
        {2, 1, 0, {IDC_NEW_SCR_AFFINE, 1}, 2, 2, 1},  // affine on: the height takes the width
    };
    for (const Case& c : cases) {
        CVeskNewScreenDlg dialog;
        dialog.m_widthIndex = c.width;
        dialog.m_heightIndex = c.height;
        dialog.m_affine = c.affine;
        int w = -1, h = -1, a = -1;
        m_driver.Then([&](HWND d) {
            Pick(d, c.pick.id, c.pick.index);
            // The lists are read before OK is posted, which shows that the correction happens at
            // the pick and not only on closing.
            w = Picked(d, IDC_NEW_SCR_WIDTH);
            h = Picked(d, IDC_NEW_SCR_HEIGHT);
            a = Picked(d, IDC_NEW_SCR_AFFINE);
            Post(d, IDOK);
        });
        EXPECT_EQ(IDOK, dialog.DoModal());
        // The row number for failure messages; it works because c is a reference into the array,
        // not a copy.
        const int line = static_cast<int>(&c - cases);
        EXPECT_EQ(c.wantWidth, w) << line;
        EXPECT_EQ(c.wantHeight, h) << line;
        EXPECT_EQ(c.wantAffine, a) << line;
        EXPECT_EQ(c.wantWidth, dialog.m_widthIndex) << line;
        EXPECT_EQ(c.wantAffine, dialog.m_affine) << line;
    }
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(NewScreenDlgTest, ThousandTwentyFourThenAffineOffGivesFiveTwelveSquare)
{
    CVeskNewScreenDlg dialog;
    dialog.m_widthIndex = 1;
    dialog.m_heightIndex = 1;
    m_driver.Then([&](HWND d) {
        // From 256 x 256 text, this pick makes the screen 1024 square and affine. Switching affine
        // off then lowers both sides to index 2, not back to the 256 it started with.
        Pick(d, IDC_NEW_SCR_WIDTH, 3);
        Pick(d, IDC_NEW_SCR_AFFINE, 0);
        Post(d, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(512, CVeskNewScreenDlg::SideOfIndex(dialog.m_widthIndex));
    EXPECT_EQ(512, CVeskNewScreenDlg::SideOfIndex(dialog.m_heightIndex));
    EXPECT_EQ(0, dialog.m_affine);
}

TEST(NewScreenClearCharacter, TypedTextIsReadAsHexadecimal)
{
    // Accepted text is trimmed, put in lower case and padded to three digits. One bad character
    // voids the whole text: "12g" gives 0x000, not 0x012. Too large a number such as "fffff" also
    // falls back to 0x000 instead of being cut.
    const std::pair<const char*, const char*> cases[] = {
        {"1f", "0x01f"},  {"0x1F", "0x01f"}, {"0X3ff", "0x3ff"}, {"", "0x000"},      {"zz", "0x000"},
        {"12g", "0x000"}, {"0x", "0x000"},   {"-1", "0x000"},    {"fffff", "0x000"}, {" 7 ", "0x007"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.second, CVeskNewScreenDlg::NormalizeClearCharacter(c.first)) << c.first;
}

TEST_F(NewScreenDlgTest, ClearCharacterIsRewrittenWhenTheFieldIsLeft)
{
    CVeskNewScreenDlg dialog;
    std::string shown;
    m_driver.Then([&](HWND d) {
        HWND edit = GetDlgItem(d, IDC_NEW_SCR_CLEAR_CHARACTER);
        SetWindowTextA(edit, "1f");
        // Setting the text moves no focus, so the message that leaving the field would cause is
        // sent directly.
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_NEW_SCR_CLEAR_CHARACTER, EN_KILLFOCUS),
                     reinterpret_cast<LPARAM>(edit));
        shown = Text(d, IDC_NEW_SCR_CLEAR_CHARACTER);
        Post(d, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ("0x01f", shown);
}

TEST_F(NewScreenDlgTest, FreeSizeQuestionsAndRangeChecks)
{
    struct Case {
        const char* width;
        const char* height;
        int affine;
        std::vector<int> answers;  // answers to the questions, in order
        int wantResult;            // IDOK, or IDCANCEL when the dialog stays open
        size_t boxes;
        int wantAffine;
    };
    // 256 x 257 is 65792 characters, above the 65536 that pass unasked. A 16 x 16 affine screen
    // asks too, and Yes accepts it with affine turned off. 65537 x 1 is also above 65536, yet only
    // one box comes: the range message ends that OK before any question.
    const Case cases[] = {
        {"256", "256", 0, {}, IDOK, 0, 0},      {"256", "257", 0, {IDNO}, IDCANCEL, 1, 0},
        {"256", "257", 0, {IDYES}, IDOK, 1, 0}, {"16", "16", 1, {IDNO}, IDCANCEL, 1, 1},
        {"16", "16", 1, {IDYES}, IDOK, 1, 0},   {"0", "16", 0, {}, IDCANCEL, 1, 0},  // range message
        {"65537", "1", 0, {}, IDCANCEL, 1, 0},                                       // range message
        {"010", "010", 0, {}, IDOK, 0, 0},                                           // read as decimal 10
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        CVeskNewScreenDlg dialog;
        dialog.m_freeSize = TRUE;
        dialog.m_affine = c.affine;
        dialog.m_widthIndex = dialog.m_heightIndex = 1;
        // Queued before DoModal, as the questions come up while the step is still inside its press
        // of OK.
        for (int answer : c.answers)
            m_boxes.Answer(answer);
        m_driver.Then([&](HWND d) {
            Type(d, IDC_NEW_SCR_FREE_WIDTH, c.width);
            Type(d, IDC_NEW_SCR_FREE_HEIGHT, c.height);
            Press(d, IDOK);
            // A dialog still visible after OK has refused it. Cancel then ends DoModal, so
            // IDCANCEL in the table means that OK was not accepted.
            if (IsWindowVisible(d))
                Post(d, IDCANCEL);
        });
        const int line = static_cast<int>(&c - cases);
        EXPECT_EQ(c.wantResult, dialog.DoModal()) << line;
        EXPECT_EQ(c.boxes, m_boxes.Count()) << line;
        if (c.wantResult == IDOK) {
            // atoi reads "010" as decimal 10, the value the dialog must store as well.
            EXPECT_EQ(atoi(c.width) == 10 ? 10 : atoi(c.width), dialog.m_freeWidth) << line;
            EXPECT_EQ(c.wantAffine, dialog.m_affine) << line;
        }
    }
}

TEST_F(NewScreenDlgTest, AffineScreenLinkedToSixteenPaletteCharacterAsks)
{
    OneCharacterOpen open;
    for (int answer : {IDNO, IDYES}) {
        m_boxes.Clear();
        CVeskNewScreenDlg dialog;
        dialog.m_affine = 1;
        dialog.m_characterPath = "C:\\chr\\a.zcg";
        CString asked;
        // Takes the place of looking into the character file: it reports sixteen palettes for
        // whatever path it gets and keeps the path, so the test can see which one was asked about.
        dialog.m_isSixteenPaletteCharacter = [&](const CString& path) {
            asked = path;
            return true;
        };
        m_boxes.Answer(answer);
        m_driver.Then([&](HWND d) {
            Press(d, IDOK);
            if (IsWindowVisible(d))
                Post(d, IDCANCEL);
        });
        const int result = dialog.DoModal();
        ASSERT_EQ(1u, m_boxes.Count());
        // The string id tells this question apart from the size questions, which are also raised
        // by OK.
        EXPECT_EQ(UINT(IDS_NEW_SCR_16X16_AFFINE), m_boxes.Last().stringId);
        EXPECT_STREQ("C:\\chr\\a.zcg", asked);
        if (answer == IDNO) {
            EXPECT_EQ(IDCANCEL, result);
        } else {
            EXPECT_EQ(IDOK, result);
            // Yes lets the dialog close but drops the link to the character; No leaves it open for
            // the step to cancel.
            EXPECT_TRUE(dialog.m_characterPath.IsEmpty());
        }
    }
}

TEST_F(NewScreenDlgTest, ResetRestoresTheDefaults)
{
    CVeskNewScreenDlg dialog;
    dialog.m_widthIndex = 3;
    dialog.m_heightIndex = 3;
    dialog.m_affine = 1;
    dialog.m_freeSize = TRUE;
    dialog.m_freeWidth = 5;
    dialog.m_freeHeight = 6;
    dialog.m_gridView = 1;
    dialog.m_gridXIndex = 7;
    dialog.m_clearCharacter = "0x123";
    bool sizeListsEnabled = false;
    m_driver.Then([&](HWND d) {
        Press(d, IDC_NEW_SCR_RESET);
        // Reset must also swap the enabling at once: the dialog opened with the free size on, and
        // now the lists are enabled and the free width is not.
        sizeListsEnabled = Enabled(d, IDC_NEW_SCR_WIDTH) && !Enabled(d, IDC_NEW_SCR_FREE_WIDTH);
        Post(d, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(sizeListsEnabled);
    EXPECT_EQ(2, dialog.m_widthIndex);
    EXPECT_EQ(2, dialog.m_heightIndex);
    EXPECT_EQ(0, dialog.m_affine);
    EXPECT_FALSE(dialog.m_freeSize);
    EXPECT_EQ(32, dialog.m_freeWidth);
    EXPECT_EQ(32, dialog.m_freeHeight);
    EXPECT_EQ(0, dialog.m_gridView);
    EXPECT_EQ(1, dialog.m_gridXIndex);
    EXPECT_EQ(1, dialog.m_gridYIndex);
    EXPECT_STREQ("0x000", dialog.m_clearCharacter);
}

TEST_F(NewScreenDlgTest, FileNewAsksTheDialogAndCancelCreatesNothing)
{
    AskingScrDoc doc;
    // A character is 8 dots wide, so 64 characters are 512 dots and open at list index 2; a grid
    // of 2 opens at index 1, as the grid lists start at 1.
    CScrNewChoice choice;  // 64 x 64 characters (512 dots), grid 2 x 2
    int shownWidth = -1, shownGridX = -1;
    m_driver.Then([&](HWND d) {
        shownWidth = Picked(d, IDC_NEW_SCR_WIDTH);
        shownGridX = Picked(d, IDC_NEW_SCR_GRID_X);
        // Index 3 is 1024 dots, or 128 characters. The height and affine are not picked, so their
        // expected values come from the size rule alone.
        Pick(d, IDC_NEW_SCR_WIDTH, 3);
        // Index 15 stands for a grid height of 16.
        Pick(d, IDC_NEW_SCR_GRID_Y, 15);
        Pick(d, IDC_NEW_SCR_GRID_VIEW, 1);
        Post(d, IDOK);
    });
    EXPECT_TRUE(doc.AskNewScreen(choice));
    EXPECT_EQ(2, shownWidth);
    EXPECT_EQ(1, shownGridX);
    EXPECT_EQ(128, choice.width);
    EXPECT_EQ(128, choice.height);
    EXPECT_EQ(1, choice.affine);
    EXPECT_EQ(16, choice.gridHeight);
    EXPECT_TRUE(choice.gridOn);

    // The same choice, now holding the affine 128 x 128 screen, opens the dialog again; Cancel
    // must make the document answer false.
    m_driver.Press(IDCANCEL);
    EXPECT_FALSE(doc.AskNewScreen(choice));
    EXPECT_EQ(0, m_driver.Unexpected());
}
