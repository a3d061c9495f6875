// Dialog bars (template, layout and data exchange) and rebars (bands with texts and
// styles, layout at the frame's top).
#include <gtest/gtest.h>

#include "BarTestFrame.h"
#include "platform/Controls.h"
#include "platform/DataExchange.h"
#include "platform/DialogBar.h"
#include "platform/ReBar.h"
#include "platform/ToolBar.h"

using namespace bartest;

namespace {

// Ties the two controls of the dialog bar template to members. The same DoDataExchange serves both
// directions: it fills the controls when the bar is created and the members on UpdateData(TRUE).
class CValuesBar : public CDialogBar
{
public:
    CString text = "start";
    int check = 1;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_BT_EDIT, text);
        DDX_Check(pDX, IDC_BT_CHECK, check);
    }
};

}  // namespace

TEST(DialogBar, TemplateBarLoadsAndSavesItsValuesAndTakesItsHeight)
{
    // The frame is made with new and never deleted here: a CFrameWnd deletes itself once its
    // window is destroyed, so each test ends with DestroyWindow.
    CBarFrame* frame = new CBarFrame;
    ASSERT_TRUE(frame->CreateTestFrame());
    CValuesBar bar;
    ASSERT_TRUE(bar.Create(frame, IDD_BT_DIALOGBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_DIALOGBAR));
    EXPECT_EQ(&bar, frame->GetControlBar(AFX_IDW_DIALOGBAR));
    // Created: the controls show the members.
    CString shown;
    bar.GetDlgItemText(IDC_BT_EDIT, shown);
    EXPECT_EQ(std::string("start"), shown.GetString());
    EXPECT_EQ((UINT)BST_CHECKED, bar.IsDlgButtonChecked(IDC_BT_CHECK));

    // Changes only the controls; the members keep "start" and 1 until UpdateData(TRUE) copies the
    // values over.
    bar.SetDlgItemText(IDC_BT_EDIT, "typed");
    bar.CheckDlgButton(IDC_BT_CHECK, BST_UNCHECKED);
    ASSERT_TRUE(bar.UpdateData(TRUE));
    EXPECT_EQ(std::string("typed"), bar.text.GetString());
    EXPECT_EQ(0, bar.check);

    frame->RecalcLayout();
    CRect rect = ChildRect(&bar);
    EXPECT_EQ(0, rect.top);
    EXPECT_EQ(frame->ClientArea().right, rect.right);
    // The template's height and the border line under the bar (CBRS_TOP).
    EXPECT_EQ(bar.m_sizeDefault.cy + 2, rect.Height());
    // The client window begins exactly where the bar ends, with neither gap nor overlap.
    EXPECT_EQ(rect.bottom, ChildRect(&frame->client).top);
    frame->DestroyWindow();
}

TEST(DialogBar, AMissingTemplateFails)
{
    CBarFrame* frame = new CBarFrame;
    ASSERT_TRUE(frame->CreateTestFrame());
    CDialogBar bar;
    // 4298 is not among the ids in BarTestIds.h. A failed Create must leave neither a window nor
    // an entry in the frame's bar list.
    EXPECT_FALSE(bar.Create(frame, 4298, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_DIALOGBAR));
    EXPECT_EQ(nullptr, bar.GetSafeHwnd());
    EXPECT_EQ(nullptr, frame->GetControlBar(AFX_IDW_DIALOGBAR));
    frame->DestroyWindow();
}

TEST(ReBar, BandsKeepTheirWindowsTextsAndStylesAndTheRebarTakesTheTop)
{
    CBarFrame* frame = new CBarFrame;
    ASSERT_TRUE(frame->CreateTestFrame());
    CReBar rebar;
    ASSERT_TRUE(rebar.Create(frame));
    EXPECT_EQ(AFX_IDW_REBAR, rebar.GetDlgCtrlID());
    CToolBar tools;
    // The tool bar and the edit box start as children of the frame; AddBar moves them into the
    // rebar, which the GetParent check below confirms.
    ASSERT_TRUE(tools.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
    ASSERT_TRUE(tools.LoadToolBar(IDR_BT_TOOLBAR));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 80, 20), frame, 4240));

    ASSERT_TRUE(rebar.AddBar(&tools, nullptr, nullptr, RBBS_NOGRIPPER));
    ASSERT_TRUE(rebar.AddBar(&edit, "Calc:"));
    CReBarCtrl& ctrl = rebar.GetReBarCtrl();
    ASSERT_EQ(2u, ctrl.GetBandCount());
    struct Case {
        UINT band;
        HWND child;
        const char* text;
        BOOL noGripper;
    };
    const Case cases[] = {
        {0, tools.m_hWnd, "", TRUE},
        {1, edit.m_hWnd, "Calc:", FALSE},
    };
    for (const Case& c : cases) {
        // The buffer starts empty, so a band without a text reads back as "".
        char text[40] = "";
        REBARBANDINFOA info = {};
        info.cbSize = sizeof info;
        // The mask chooses which fields GetBandInfo fills in; cch tells it how much room the text
        // buffer has.
        info.fMask = RBBIM_CHILD | RBBIM_TEXT | RBBIM_STYLE;
        info.lpText = text;
        info.cch = sizeof text;
        ASSERT_TRUE(ctrl.GetBandInfo(c.band, &info));
        EXPECT_EQ(c.child, info.hwndChild);
        EXPECT_EQ(std::string(c.text), std::string(text));
        // The comparison with 0 turns the style bit into 0 or 1, so that it can be compared with
        // TRUE and FALSE.
        EXPECT_EQ(c.noGripper, (info.fStyle & RBBS_NOGRIPPER) != 0);
        EXPECT_EQ(rebar.m_hWnd, ::GetParent(c.child));  // the band holds the window
    }
    ctrl.MaximizeBand(1);
    EXPECT_EQ(2u, ctrl.GetBandCount());

    frame->RecalcLayout();
    CRect rect = ChildRect(&rebar);
    EXPECT_EQ(0, rect.top);
    EXPECT_EQ(0, rect.left);
    EXPECT_EQ(frame->ClientArea().right, rect.right);
    EXPECT_EQ((int)ctrl.GetBarHeight() + 2, rect.Height());  // and the border line under it
    EXPECT_GT(rect.Height(), 15);
    EXPECT_EQ(rect.bottom, ChildRect(&frame->client).top);

    // The bar inside the rebar is still updated at idle time through the frame's route.
    frame->firstEnabled = FALSE;
    // OnUpdateFirst answers with firstEnabled. The tool bar is now a grandchild of the frame, so
    // the update has to reach deeper than the frame's direct children.
    IdleUpdate(frame);
    EXPECT_EQ(FALSE, tools.GetToolBarCtrl().IsButtonEnabled(ID_BT_FIRST));
    frame->DestroyWindow();
}

TEST(ReBar, BandsWrappedAtANarrowWidthLieInOneRowAgainWhenThereIsRoom)
{
    CBarFrame* frame = new CBarFrame;
    ASSERT_TRUE(frame->CreateTestFrame());
    CReBar rebar;
    ASSERT_TRUE(rebar.Create(frame));
    rebar.SetRejoinOnResize(true);
    // Three bands of 60 pixels without grippers.
    CEdit edits[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(edits[i].Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 60, 20), frame, 4250 + i));
        ASSERT_TRUE(rebar.AddBar(&edits[i], nullptr, nullptr, RBBS_NOGRIPPER));
    }
    CReBarCtrl& ctrl = rebar.GetReBarCtrl();
    const CRect wide = frame->ClientArea();
    // A precondition of the test: three bands of 60 pixels need 180 plus their edges, so more than
    // 390 leaves ample room for a single row.
    ASSERT_GT(wide.Width(), 3 * 130);
    // Takes a client width, while MoveWindow wants the outer one, so the difference between the
    // two is added: with 16 pixels of border, 70 asks for 86. The second RecalcLayout picks up
    // what the messages dispatched by Pump have changed.
    const auto resize = [&](int width) {
        CRect outer;
        frame->GetWindowRect(&outer);
        frame->MoveWindow(outer.left, outer.top, width + outer.Width() - frame->ClientArea().Width(),
                          outer.Height());
        frame->RecalcLayout();
        Pump();
        frame->RecalcLayout();
    };
    // Brings the bands through one full layout at the starting width before any wrapping is tried.
    resize(wide.Width());
    EXPECT_EQ(1u, ctrl.GetRowCount());
    // Narrow: the bands wrap; wide again: they rejoin, however often it happens.
    for (int round = 0; round < 2; ++round) {
        resize(70);
        // Two bands would need at least 120 pixels, so each gets a row of its own.
        EXPECT_EQ(3u, ctrl.GetRowCount()) << round;
        resize(wide.Width());
        EXPECT_EQ(1u, ctrl.GetRowCount()) << round;
        for (int i = 0; i < 3; ++i) {
            CRect band = ChildRect(&edits[i]);
            // Checks the real window positions besides the row count: the windows are 20 pixels
            // high, so one in a second row would start below 10.
            EXPECT_LE(band.right, wide.Width()) << i;
            EXPECT_LT(band.top, 10) << i;
        }
    }
    // A row break the band was given stays.
    REBARBANDINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_STYLE;
    ASSERT_TRUE(ctrl.GetBandInfo(2, &info));
    // Adds the break to the style just read, so the band's other style bits stay as they were.
    info.fStyle |= RBBS_BREAK;
    ASSERT_TRUE(ctrl.SetBandInfo(2, &info));
    resize(70);
    resize(wide.Width());
    // The first two bands share a row again, but the third keeps its own break: two rows, not one.
    EXPECT_EQ(2u, ctrl.GetRowCount());
    frame->DestroyWindow();
}

TEST(ReBar, TheRoomOfARejoinedRowGoesToItsLastBand)
{
    CBarFrame* frame = new CBarFrame;
    ASSERT_TRUE(frame->CreateTestFrame());
    CReBar rebar;
    ASSERT_TRUE(rebar.Create(frame));
    rebar.SetRejoinOnResize(true);
    // A wide band and two narrow ones, without grippers, the last one given the rest of the row.
    const int widths[3] = {150, 40, 40};
    CEdit edits[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(
            edits[i].Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, widths[i], 20), frame, 4260 + i));
        ASSERT_TRUE(rebar.AddBar(&edits[i], nullptr, nullptr, RBBS_NOGRIPPER));
    }
    CReBarCtrl& ctrl = rebar.GetReBarCtrl();
    // Gives the last band the spare width of the row; the checks below expect it to have that room
    // again after each wrap and rejoin.
    ctrl.MaximizeBand(2);
    const CRect wide = frame->ClientArea();
    // The windows need 150 + 40 + 40 = 230 pixels, so more than 400 leaves at least 170 to hand
    // out, less the band edges.
    ASSERT_GT(wide.Width(), 400);
    const auto resize = [&](int width) {
        CRect outer;
        frame->GetWindowRect(&outer);
        frame->MoveWindow(outer.left, outer.top, width + outer.Width() - frame->ClientArea().Width(),
                          outer.Height());
        frame->RecalcLayout();
        Pump();
        frame->RecalcLayout();
    };
    resize(wide.Width());
    // 170 is too little for the first two bands together (150 + 40 = 190), and 70 is less than
    // even the first band's window.
    for (int narrow : {170, 70}) {
        resize(narrow);
        EXPECT_GT(ctrl.GetRowCount(), 1u) << narrow;
        resize(wide.Width());
        EXPECT_EQ(1u, ctrl.GetRowCount()) << narrow;
        // The first two bands are as wide as their windows and a band's edge.
        for (int i = 0; i < 2; ++i) {
            CRect band;
            ASSERT_TRUE(ctrl.GetRect(i, &band));
            // The limits are 180 and 70 pixels. A band that had kept the row's spare width after
            // rejoining would exceed them.
            EXPECT_LT(band.Width(), widths[i] + 30) << narrow << " band " << i;
        }
    }
    frame->DestroyWindow();
}
