// Commands of a screen window: Jump to Reference, where the window of the linked character
// file selects the character of the first floating cell, else of the cell under the
// pointer, else the clear code's; and Resize Edit Area through its size dialog.
#include "ScrViewFixture.h"

#include "app/DialogDriver.h"
#include "character/ChrDoc.h"
#include "character/ChrResizeDlg.h"
#include "character/ChrView.h"
#include "res/resource.h"
#include "tests/character/ChrDlgTestSupport.h"

#include <string>

namespace {

using ScrViewCommandsTest = ScrViewEditTest;

TEST_F(ScrViewCommandsTest, TheCharacterWindowSelectsTheCharacterTheCellShows)
{
    m_chr->m_bAutoDelete = FALSE;  // the fixture owns it; closing its window must not delete it
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CChrView);
    context.m_pCurrentDoc = m_chr.get();
    auto* frame = new CMDIMeasureFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Characters", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              CRect(720, 10, 990, 400), m_main, &context));
    frame->InitialUpdateFrame(m_chr.get(), TRUE);
    PumpMessages();
    ASSERT_TRUE(m_doc->HasLinkedCharacter());

    // Cell (x, y) shows character (x + y) % 16; the clear code is character 0.
    struct Case {
        const char* what;
        bool select;   // a selection lifted from cells (2, 2) to (3, 3)
        bool outside;  // the pointer away from the screen window
        int expected;
    } cases[] = {
        {"the cell under the pointer", false, false, 8},
        {"the pointer outside the window", false, true, 0},
        {"the first floating cell", true, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.select) {
            DragCells(2, 2, 3, 3);
            ASSERT_TRUE(m_doc->HasSelection());
        }
        CPoint pointer = CellPixel(5, 3);
        m_view->ClientToScreen(&pointer);
        if (c.outside)
            pointer = CPoint(1, 1);
        ::SetCursorPos(pointer.x, pointer.y);
        m_view->SendMessage(WM_COMMAND, ID_JUMP_TO_REFERENCE, 0);
        ASSERT_TRUE(m_chr->HasFloatingSelection());
        const RECT r = m_chr->GetSelectionRect();
        const int x = c.expected % 32 * 8, y = c.expected / 32 * 8;
        EXPECT_EQ(r.left, x);
        EXPECT_EQ(r.top, y);
        EXPECT_EQ(r.right, x + 7);
        EXPECT_EQ(r.bottom, y + 7);
    }
    frame->DestroyWindow();
    PumpMessages();
}

TEST_F(ScrViewCommandsTest, ResizeEditAreaRefusesMoreThanAScreenHoldsAndKeepsTheTopLeftCells)
{
    DialogDriver driver;
    std::string shown;
    driver.Then([&](HWND d) {
        shown = chrdlg::Text(d, IDC_CHR_RESIZE_WIDTH) + "x" + chrdlg::Text(d, IDC_CHR_RESIZE_HEIGHT);
        chrdlg::Type(d, IDC_CHR_RESIZE_WIDTH, "1025");
        chrdlg::Type(d, IDC_CHR_RESIZE_HEIGHT, "12");
        chrdlg::Post(d, IDOK);
    });
    driver.Then([&](HWND d) {
        chrdlg::Type(d, IDC_CHR_RESIZE_WIDTH, "20");
        chrdlg::Post(d, IDOK);
    });
    m_view->SendMessage(WM_COMMAND, ID_SCR_RESIZE_EDIT_AREA, 0);
    EXPECT_EQ(0, driver.Unexpected());
    EXPECT_EQ(0u, driver.Remaining());
    EXPECT_EQ("40x30", shown);
    EXPECT_EQ(1u, m_boxes.Count());  // the range message for 1025; the dialog stayed open
    EXPECT_EQ(m_doc->GetWidth(), 20);
    EXPECT_EQ(m_doc->GetHeight(), 12);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(CharAt(m_doc, 19, 11), (19 + 11) % 16);
    EXPECT_EQ(CharAt(m_doc, 3, 4), 7);

    // Cancel changes nothing.
    driver.Press(IDCANCEL);
    m_view->SendMessage(WM_COMMAND, ID_SCR_RESIZE_EDIT_AREA, 0);
    EXPECT_EQ(0, driver.Unexpected());
    EXPECT_EQ(m_doc->GetWidth(), 20);
    EXPECT_EQ(m_doc->GetHeight(), 12);
}

// What an update handler did: -1 where it did not call.
struct ViewUpdateRecorder : CCmdUI {
    int enabled = -1, checked = -1;
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int check) override { checked = check; }
};

TEST_F(ScrViewCommandsTest, TheViewMenuZoomsAndSwitchesTheGridOfTheScreen)
{
    auto state = [this](UINT id) {
        ViewUpdateRecorder recorder;
        recorder.m_nID = id;
        EXPECT_TRUE(m_view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &recorder, nullptr)) << id;
        return recorder;
    };
    struct Case {
        UINT command;
        int magnification;  // checked afterwards among x1 .. x16
    } cases[] = {
        {ID_VIEW_ZOOM1 + 3, 4}, {ID_VIEW_ZOOM_IN, 5}, {ID_VIEW_ZOOM_OUT, 4},
        {ID_VIEW_ZOOM16, 16},   {ID_VIEW_ZOOM1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        m_view->SendMessage(WM_COMMAND, c.command, 0);
        for (int m = 1; m <= 16; ++m)
            EXPECT_EQ(m == c.magnification ? 1 : 0, state(ID_VIEW_ZOOM1 + m - 1).checked) << m;
        EXPECT_EQ(c.magnification < 16 ? 1 : 0, state(ID_VIEW_ZOOM_IN).enabled);
        EXPECT_EQ(c.magnification > 1 ? 1 : 0, state(ID_VIEW_ZOOM_OUT).enabled);
    }

    // The grid command and the F key switch the same grid.
    EXPECT_EQ(1, state(ID_VIEW_GRID).checked);
    m_view->SendMessage(WM_COMMAND, ID_VIEW_GRID, 0);
    EXPECT_EQ(0, state(ID_VIEW_GRID).checked);
    Key('F');
    EXPECT_EQ(1, state(ID_VIEW_GRID).checked);
}

}  // namespace
