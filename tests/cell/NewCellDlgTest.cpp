// The new-cell dialog run for real: its start and Reset values, the enabling that follows
// the mapping, the free-size question of OK, and File New of a cell document asking it.
#include <gtest/gtest.h>

#include "CellTestSupport.h"
#include "app/DialogDriver.h"
#include "cell/NewCellDlg.h"
#include "framework/FileLinkCtrl.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/OpenLinkDocuments.h"
#include "tests/character/ChrDlgTestSupport.h"

#include <vector>

using namespace chrdlg;

namespace {

// Every test here queues its step with m_driver.Then before the modal call, because DoModal and
// OnNewDocument do not return until the dialog closes. The step gets the dialog's window, works
// the controls, copies what they show into locals of the test and ends the dialog with IDOK or
// IDCANCEL. The expectations run afterwards on those locals and on the dialog's or document's
// members. m_boxes counts the message boxes raised on the way and supplies their answers.
class NewCellDlgTest : public testing::Test
{
protected:
    MessageBoxRecorder m_boxes;
    DialogDriver m_driver;
};

// The open documents the link lists: one character file.
class OneCharacterOpen : public OpenLinkDocuments
{
public:
    OneCharacterOpen() : OpenLinkDocuments(CFileLinkCtrl::kindCharacter, {CString("C:\\chr\\free.zcg")}) {}
};

// What the dialog shows: mapping, boundary radio, range entry, and which are enabled.
struct Shown {
    bool oneDimensional = false;
    int boundary = -1;
    int range = -1;
    bool boundaryEnabled = false;
    bool rangeEnabled = false;
};

// Reads the controls rather than the dialog's members, so a step can see the state before OK. A
// boundary or range of -1 means that no radio is checked or no entry is selected.
Shown Read(HWND d)
{
    Shown shown;
    shown.oneDimensional = Checked(d, IDC_NEW_CELL_1D) && !Checked(d, IDC_NEW_CELL_2D);
    const int radios[4] = {IDC_NEW_CELL_32K, IDC_NEW_CELL_64K, IDC_NEW_CELL_128K, IDC_NEW_CELL_256K};
    // The code is the radio's place in the array: 0 for 32K up to 3 for 256K, the same numbers
    // m_boundary holds.
    for (int code = 0; code < 4; ++code)
        if (Checked(d, radios[code]))
            shown.boundary = code;
    shown.range = static_cast<int>(SendDlgItemMessageA(d, IDC_NEW_CELL_RANGE, CB_GETCURSEL, 0, 0));
    // Samples the first and last radio of the group; one disabled end is enough to make this
    // false.
    shown.boundaryEnabled = Enabled(d, IDC_NEW_CELL_32K) && Enabled(d, IDC_NEW_CELL_256K);
    shown.rangeEnabled = Enabled(d, IDC_NEW_CELL_RANGE);
    return shown;
}

// A cell document as File New sees it once the main frame exists.
class AskingObjDoc : public TestObjDoc
{
public:
    bool IsMainFrameCreated() const override { return true; }
    // File New: the frame and its view come first.
    bool IsMadeForImport() const override { return false; }
};

}  // namespace

TEST_F(NewCellDlgTest, StartsIn2DModeWithTheOneDimensionalFieldsDisabled)
{
    CZertaNewCellDlg dialog;
    Shown start, after;
    std::string cellUnits, fileUnits;
    m_driver.Then([&](HWND d) {
        start = Read(d);
        char text[64] = {};
        SendDlgItemMessageA(d, IDC_NEW_CELL_RANGE, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
        cellUnits = text;
        SendDlgItemMessageA(d, IDC_NEW_CELL_RANGE, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
        fileUnits = text;
        // Only the mapping changes between the two readings, so the newly enabled fields must
        // follow from it.
        ChooseRadio(d, IDC_NEW_CELL_1D, IDC_NEW_CELL_2D, IDC_NEW_CELL_1D);
        after = Read(d);
        Post(d, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_FALSE(start.oneDimensional);
    // The disabled fields still hold a selection: 32K and the first range entry.
    EXPECT_EQ(0, start.boundary);
    EXPECT_EQ(0, start.range);
    EXPECT_FALSE(start.boundaryEnabled);
    EXPECT_FALSE(start.rangeEnabled);
    EXPECT_TRUE(after.oneDimensional);
    EXPECT_TRUE(after.boundaryEnabled);
    EXPECT_TRUE(after.rangeEnabled);
    EXPECT_FALSE(cellUnits.empty());
    EXPECT_FALSE(fileUnits.empty());
    EXPECT_NE(cellUnits, fileUnits);
}

TEST_F(NewCellDlgTest, ChoicesComeBackAfterOk)
{
    struct Case {
        int mapping;  // radio to choose
        int boundaryRadio;
        int range;
        BOOL wantOneDimensional;
        int wantBoundary;
    };
    const Case cases[] = {
        {IDC_NEW_CELL_1D, IDC_NEW_CELL_256K, 1, TRUE, 3},
        {IDC_NEW_CELL_1D, IDC_NEW_CELL_64K, 0, TRUE, 1},
        {IDC_NEW_CELL_2D, IDC_NEW_CELL_32K, 0, FALSE, 0},
    };
    for (const Case& c : cases) {
        CZertaNewCellDlg dialog;
        m_driver.Then([&](HWND d) {
            // 1D comes first because the boundary and range are disabled in 2D mode. The wanted
            // mapping is chosen last, so the third row goes to 1D and back to 2D before OK.
            ChooseRadio(d, IDC_NEW_CELL_1D, IDC_NEW_CELL_2D, IDC_NEW_CELL_1D);
            ChooseRadio(d, IDC_NEW_CELL_32K, IDC_NEW_CELL_256K, c.boundaryRadio);
            SendDlgItemMessageA(d, IDC_NEW_CELL_RANGE, CB_SETCURSEL, c.range, 0);
            ChooseRadio(d, IDC_NEW_CELL_1D, IDC_NEW_CELL_2D, c.mapping);
            Post(d, IDOK);
        });
        // The row's index in the table, printed with a failure to tell which case broke.
        const int line = static_cast<int>(&c - cases);
        EXPECT_EQ(IDOK, dialog.DoModal()) << line;
        EXPECT_EQ(c.wantOneDimensional, dialog.m_oneDimensional) << line;
        EXPECT_EQ(c.wantBoundary, dialog.m_boundary) << line;
        EXPECT_EQ(c.range, dialog.m_compressRange) << line;
        // No character document is open in this test, so OK leaves the link path empty.
        EXPECT_TRUE(dialog.m_characterPath.IsEmpty()) << line;
    }
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(NewCellDlgTest, ResetGivesOneDimensionalThirtyTwoKAndFileUnits)
{
    // Must exist before the dialog runs, so that the link list has the file to offer.
    OneCharacterOpen open;
    CZertaNewCellDlg dialog;
    // The start differs from the Reset result in each value: 2D, boundary 2, range 0 and link
    // entry 1 must become 1D, 0, 1 and entry 0.
    dialog.m_boundary = 2;
    dialog.m_characterPath = "C:\\chr\\free.zcg";
    Shown shown;
    int linkBefore = -1, linkAfter = -1;
    m_driver.Then([&](HWND d) {
        linkBefore = static_cast<int>(SendDlgItemMessageA(d, IDC_NEW_CELL_LINK, CB_GETCURSEL, 0, 0));
        Press(d, IDC_NEW_CELL_RESET);
        shown = Read(d);
        linkAfter = static_cast<int>(SendDlgItemMessageA(d, IDC_NEW_CELL_LINK, CB_GETCURSEL, 0, 0));
        Post(d, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    // Entry 0 of the link list stands for no character and entry 1 is the one open file, which the
    // preset path selects.
    EXPECT_EQ(1, linkBefore);
    EXPECT_EQ(0, linkAfter);
    EXPECT_TRUE(shown.oneDimensional);
    EXPECT_EQ(0, shown.boundary);
    EXPECT_EQ(1, shown.range);
    EXPECT_TRUE(shown.boundaryEnabled);
    // The values put into the controls by Reset also arrive in the members through OK.
    EXPECT_TRUE(dialog.m_oneDimensional);
    EXPECT_EQ(0, dialog.m_boundary);
    EXPECT_EQ(1, dialog.m_compressRange);
    EXPECT_TRUE(dialog.m_characterPath.IsEmpty());
}

TEST_F(NewCellDlgTest, AFreeSizedCharacterIn2DModeAsksForOneDimensionalMode)
{
    OneCharacterOpen open;
    struct Case {
        BOOL oneDimensional;
        bool freeSized;
        const char* link;
        std::vector<int> answers;
        int wantResult;
        size_t boxes;
        BOOL wantOneDimensional;
    };
    const Case cases[] = {
        {FALSE, true, "C:\\chr\\free.zcg", {IDNO}, IDCANCEL, 1, FALSE},  // No: the dialog stays open
        {FALSE, true, "C:\\chr\\free.zcg", {IDYES}, IDOK, 1, TRUE},      // Yes: 1D with 32K
        {TRUE, true, "C:\\chr\\free.zcg", {}, IDOK, 0, TRUE},            // 1D asks nothing
        {FALSE, false, "C:\\chr\\free.zcg", {}, IDOK, 0, FALSE},         // a standard size neither
        {FALSE, true, "", {}, IDOK, 0, FALSE},                           // nor no link
    };
    for (const Case& c : cases) {
        // The recorder belongs to the fixture and outlives a row; clearing it makes the count
        // below that of this row alone.
        m_boxes.Clear();
        CZertaNewCellDlg dialog;
        dialog.m_oneDimensional = c.oneDimensional;
        // 256K is preset so that a switch to 1D shows: answering Yes puts the boundary back to 0,
        // while the rows without a question keep 3.
        dialog.m_boundary = 3;
        dialog.m_characterPath = c.link;
        CString asked;
        // Stands in for looking at the character file: the row decides whether it is free-sized,
        // and the path asked about is kept for the check at the end.
        dialog.m_isFreeSizedCharacter = [&](const CString& path) {
            asked = path;
            return c.freeSized;
        };
        for (int answer : c.answers)
            m_boxes.Answer(answer);
        m_driver.Then([&](HWND d) {
            Press(d, IDOK);
            // A dialog still visible after OK has refused it, as in the No row. It must then be
            // cancelled here, or DoModal would never return.
            if (IsWindowVisible(d))
                Post(d, IDCANCEL);
        });
        const int line = static_cast<int>(&c - cases);
        EXPECT_EQ(c.wantResult, dialog.DoModal()) << line;
        // Asserted so that Last() below is not reached when the expected box did not come.
        ASSERT_EQ(c.boxes, m_boxes.Count()) << line;
        if (c.boxes) {
            EXPECT_EQ(UINT(IDS_NEW_CELL_FREE_SIZE_2D), m_boxes.Last().stringId) << line;
        }
        if (c.wantResult == IDOK) {
            EXPECT_EQ(c.wantOneDimensional, dialog.m_oneDimensional) << line;
            EXPECT_EQ(c.boxes ? 0 : 3, dialog.m_boundary) << line;
            EXPECT_STREQ(c.link, dialog.m_characterPath) << line;
        }
        // The path is checked just for 2D with a link, where the question of size matters.
        if (*c.link && !c.oneDimensional) {
            EXPECT_STREQ(c.link, asked) << line;
        }
    }
}

TEST_F(NewCellDlgTest, FileNewAsksAndCancelMakesNothing)
{
    {
        // Cancelling makes OnNewDocument fail and leaves the document without a cell.
        AskingObjDoc doc;
        m_driver.Then([](HWND d) { Post(d, IDCANCEL); });
        EXPECT_FALSE(doc.OnNewDocument());
        EXPECT_EQ(0, doc.GetCellCount());
    }
    AskingObjDoc doc;
    doc.m_newOption[0] = 0;  // remembered: 2D, 32K, file units
    doc.m_newOption[1] = 0;
    doc.m_newOption[2] = 1;
    Shown shown;
    m_driver.Then([&](HWND d) {
        // Read before anything is changed, so this holds the remembered options and not the new
        // choices.
        shown = Read(d);
        ChooseRadio(d, IDC_NEW_CELL_1D, IDC_NEW_CELL_2D, IDC_NEW_CELL_1D);
        ChooseRadio(d, IDC_NEW_CELL_32K, IDC_NEW_CELL_256K, IDC_NEW_CELL_128K);
        SendDlgItemMessageA(d, IDC_NEW_CELL_RANGE, CB_SETCURSEL, 0, 0);
        Post(d, IDOK);
    });
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(shown.oneDimensional);  // the remembered choice is shown
    EXPECT_EQ(1, shown.range);
    EXPECT_EQ(1, doc.GetCellCount());
    // The document stores the mapping the other way round from the option: 1D is 0 here and 1 in
    // m_newOption[0].
    EXPECT_EQ(0, doc.Is2DMapping());
    EXPECT_EQ(2, doc.GetBoundaryCode());
    EXPECT_EQ(0, doc.GetCompress());
    EXPECT_EQ(1, doc.m_newOption[0]);  // and the choice is remembered
    EXPECT_EQ(2, doc.m_newOption[1]);
    EXPECT_EQ(0, doc.m_newOption[2]);
    // Applying the chosen options to a new document does not count as an edit.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(0, m_driver.Unexpected());
}
