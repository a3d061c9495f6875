// The grid control's property page: loading from the control, the enabled states that
// follow the selection mode, and applying back (only the page's eleven style bits survive).
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include "controls/gridora/GridoraCtrl.h"
#include "controls/gridora/GridoraPropPage.h"
#include "TestContainer.h"
#include "controls/gridora/GridoraResource.h"
#include "support/MessagePump.h"

namespace {

// Hosts the page without a property frame: a plain popup window is the parent, and the tests talk
// to the page through IPropertyPage and to its dialog through window messages. A test sets up the
// control first and then calls Open, because the page shows the values the control has at that
// point.
class GridoraPropPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        control = new CGridoraCtrl;
        host = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 20, 20, 420, 300, nullptr, nullptr,
                               nullptr, nullptr);
        IUnknown* object = CGridoraPropPage::CreateObject();
        object->QueryInterface(IID_IPropertyPage, reinterpret_cast<void**>(&page));
        // The query above gave the page pointer its own reference, so the one from creation is
        // dropped here.
        object->Release();
    }
    void TearDown() override
    {
        // The order matters: the page gives up its dialog before the host window that contains it
        // is destroyed, and OLE closes last.
        page->Deactivate();
        page->Release();
        control->Release();
        DestroyWindow(host);
        PumpMessages();
        OleUninitialize();
    }
    // Follows the order a property frame uses: objects first, then activation, then showing. It
    // returns void because the ASSERT macros need that.
    void Open()
    {
        IUnknown* objects[] = {static_cast<IDispatch*>(control)};
        ASSERT_EQ(S_OK, page->SetObjects(1, objects));
        RECT rect = {0, 0, 400, 280};
        ASSERT_EQ(S_OK, page->Activate(host, &rect, TRUE));
        page->Show(SW_SHOWNORMAL);
        // The host has no other children, so its first child is the page's dialog.
        dialog = GetWindow(host, GW_CHILD);
        ASSERT_NE(nullptr, dialog);
    }
    bool Checked(int id) const { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
    // BM_CLICK acts like a user's click and notifies the dialog, so the page's own handling of the
    // button runs as well.
    void Click(int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

    CGridoraCtrl* control = nullptr;
    IPropertyPage* page = nullptr;
    HWND host = nullptr;
    HWND dialog = nullptr;
};

TEST_F(GridoraPropPage, LoadsTheControlAndAppliesOnlyItsElevenStyleBits)
{
    // Five of these bits have a box on the page: 0x4, 0x8, 0x10, 0x20 and 0x400. The rest, 0x3800,
    // has none.
    control->SetStyle(0x3C3C);
    control->SetSelectMode(1);
    control->SetEnableInsertMode(TRUE);
    control->SetEnableLineDraw(TRUE);
    control->SetKeepSelection(2);
    Open();
    struct Box {
        int id;
        bool checked;
    };
    // 0x3C3C: right and bottom markers, left and top numbers, drop limit (and bits the page lacks).
    const Box boxes[] = {
        {IDC_PPG_MARKER_LEFT, false},  {IDC_PPG_MARKER_TOP, false},    {IDC_PPG_MARKER_RIGHT, true},
        {IDC_PPG_MARKER_BOTTOM, true}, {IDC_PPG_NUMBER_LEFT, true},    {IDC_PPG_NUMBER_TOP, true},
        {IDC_PPG_NUMBER_RIGHT, false}, {IDC_PPG_NUMBER_BOTTOM, false}, {IDC_PPG_READ_ONLY, false},
        {IDC_PPG_LINE_LIMIT, false},   {IDC_PPG_DROP_LIMIT, true},     {IDC_PPG_LINE_FRAME, true},
        {IDC_PPG_SHADOW, true},        {IDC_PPG_INSERT_MODE, true},    {IDC_PPG_SELECT_ROW, true},
        {IDC_PPG_SELECT_RECT, false},  {IDC_PPG_KEEP_TARGET, true},    {IDC_PPG_KEEP_RESET, false}};
    for (const Box& b : boxes)
        EXPECT_EQ(b.checked, Checked(b.id)) << b.id;
    EXPECT_TRUE(Enabled(IDC_PPG_INSERT_MODE));
    EXPECT_TRUE(Enabled(IDC_PPG_LINE_LIMIT));
    // Filling the boxes from the control must not count as a change by the user.
    EXPECT_EQ(S_FALSE, page->IsPageDirty());

    ASSERT_EQ(S_OK, page->Apply());
    // The page builds the style from its boxes alone: 0x4 + 0x8 + 0x10 + 0x20 + 0x400 = 0x43C, so
    // the 0x3800 is gone.
    EXPECT_EQ(0x43C, control->GetStyle());
    EXPECT_EQ(1, control->GetSelectMode());
    EXPECT_EQ(2, control->GetKeepSelection());
    EXPECT_TRUE(control->GetEnableLineDraw());
}

TEST_F(GridoraPropPage, ClicksFollowTheSelectionModeAndApplyBack)
{
    control->SetStyle(0);
    control->SetSelectMode(1);
    control->SetEnableInsertMode(FALSE);
    Open();
    EXPECT_TRUE(Enabled(IDC_PPG_INSERT_MODE));
    EXPECT_FALSE(Enabled(IDC_PPG_LINE_LIMIT));  // insert mode is off
    Click(IDC_PPG_INSERT_MODE);
    EXPECT_TRUE(Enabled(IDC_PPG_LINE_LIMIT));
    // Column selection disables both boxes but leaves the insert box checked, which is why insert
    // mode is still applied as TRUE below.
    Click(IDC_PPG_SELECT_COLUMN);
    EXPECT_FALSE(Enabled(IDC_PPG_INSERT_MODE));
    EXPECT_FALSE(Enabled(IDC_PPG_LINE_LIMIT));
    Click(IDC_PPG_MARKER_LEFT);
    Click(IDC_PPG_NUMBER_BOTTOM);
    Click(IDC_PPG_KEEP_SOURCE);
    Click(IDC_PPG_SHADOW);  // on by default: now off
    EXPECT_EQ(S_OK, page->IsPageDirty());

    ASSERT_EQ(S_OK, page->Apply());
    EXPECT_EQ(S_FALSE, page->IsPageDirty());
    // The left marker is 0x001 and the bottom numbers are 0x080; the disabled line limit box adds
    // nothing.
    EXPECT_EQ(0x081, control->GetStyle());
    EXPECT_EQ(2, control->GetSelectMode());
    EXPECT_TRUE(control->GetEnableInsertMode());
    EXPECT_FALSE(control->GetEnableShadowPalette());
    EXPECT_EQ(1, control->GetKeepSelection());
}

TEST_F(GridoraPropPage, PageInfoGivesTheDialogSize)
{
    PROPPAGEINFO info = {};
    ASSERT_EQ(S_OK, page->GetPageInfo(&info));
    // Only lower bounds, because a dialog's size in pixels depends on the font.
    EXPECT_GT(info.size.cx, 200);
    EXPECT_GT(info.size.cy, 100);
    CoTaskMemFree(info.pszTitle);
}

}  // namespace

namespace {

// The property frame the Properties verb opens, as the timer below found it.
struct FrameVisit {
    HWND host = nullptr;
    HWND frame = nullptr;
    bool pageShown = false;
    int ticks = 0;
};
// The timer procedure has no parameter for user data, so it shares its findings with the test
// through this global.
FrameVisit g_visit;

BOOL CALLBACK FindFrame(HWND wnd, LPARAM)
{
    char cls[64] = {};
    GetClassNameA(wnd, cls, sizeof cls);
    // #32770 is the window class of dialogs. The container's host is passed over, and the first
    // match ends the enumeration.
    if (wnd != g_visit.host && IsWindowVisible(wnd) && lstrcmpA(cls, "#32770") == 0) {
        g_visit.frame = wnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindPage(HWND wnd, LPARAM)
{
    // One control that belongs to the page is enough to prove it is there; EnumChildWindows also
    // visits nested children, so the page may sit at any depth in the frame.
    if (GetDlgCtrlID(wnd) == IDC_PPG_DROP_LIMIT)
        g_visit.pageShown = true;
    return TRUE;
}

// Runs inside the frame's modal loop: notes the page and presses OK (or gives up when no
// frame shows).
void CALLBACK PressOk(HWND, UINT, UINT_PTR id, DWORD)
{
    ++g_visit.ticks;
    EnumThreadWindows(GetCurrentThreadId(), FindFrame, 0);
    if (!g_visit.frame) {
        // At 100 ms a tick this gives up at the 51st, after about five seconds.
        if (g_visit.ticks > 50)
            KillTimer(nullptr, id);
        return;
    }
    KillTimer(nullptr, id);
    EnumChildWindows(g_visit.frame, FindPage, 0);
    // Posted rather than sent, so the frame handles OK in its own loop after this procedure has
    // returned.
    PostMessageA(g_visit.frame, WM_COMMAND, IDOK, 0);
}

TEST(GridoraPropertiesVerb, OpensThePropertyFrameWithThePage)
{
    OleInitialize(nullptr);
    CGridoraCtrl* control = new CGridoraCtrl;
    {
        // The inner block makes the container go away before the control's last reference and OLE
        // do.
        CTestContainer container(200, 200);
        ASSERT_EQ(S_OK, container.Attach(static_cast<IDispatch*>(control)));
        // Resets what an earlier run in the same process may have left; the host must be known
        // before the timer can tick.
        g_visit = FrameVisit();
        g_visit.host = container.Host();
        // The timer has to be running before the verb, since DoVerb returns only once the frame is
        // closed and the timer is what closes it.
        UINT_PTR timer = SetTimer(nullptr, 0, 100, PressOk);
        RECT rect = container.Position();
        EXPECT_EQ(S_OK, container.OleObject()->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, 0,
                                                      container.Host(), &rect));
        // Covers a verb that returned without a frame; after a normal visit the timer is already
        // gone.
        KillTimer(nullptr, timer);
        EXPECT_NE(nullptr, g_visit.frame);
        EXPECT_TRUE(g_visit.pageShown);
    }
    control->Release();
    OleUninitialize();
}

}  // namespace
