// The main frame's stored layouts: the built-in defaults, the restore at creation (Shift
// start, damaged values, a minimised placement), the store at close and the views' own
// layouts, driven with real frames through a scratch registry key.
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/TessarinApp.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockPropertyList.h"
#include "framework/DockWindowInfo.h"
#include "framework/DockingLayout.h"
#include "framework/ControlBarEx.h"
#include "framework/ProfileLayoutView.h"
#include "framework/TabView.h"
#include "platform/DockState.h"
#include "platform/MemFile.h"
#include "platform/Profile.h"
#include "platform/WinApp.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "tests/app/MainFrameFixture.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The length is passed along, so a zero byte inside the text does not cut the copy short.
std::string Str(const CString& text) { return std::string(text.GetString(), (size_t)text.GetLength()); }

// A docking layout text split into its header and its list.
struct ParsedLayout {
    std::string header;
    CDockPropertyList list;
};

// The first line becomes the header and the list reads on from where that line ended, so the two
// reads cannot change places. The result is false for an empty text and for one that makes the
// archive or the list throw.
bool ParseLayout(const std::vector<BYTE>& text, ParsedLayout& parsed)
{
    // The memory file wants a buffer it may write to, and text is const.
    std::vector<BYTE> copy(text);
    try {
        CMemFile file(copy.data(), (UINT)copy.size());
        CArchive ar(&file, CArchive::load);
        CString header;
        if (!ar.ReadString(header))
            return false;
        parsed.header = Str(header);
        parsed.list.Serialize(ar);
    } catch (CException* e) {
        // These exceptions are thrown as pointers, and whoever catches one has to release it with
        // Delete.
        e->Delete();
        return false;
    }
    return true;
}

// What one frame context looks like from outside: its stored keys and its live windows.
struct ContextShot {
    // The stored keys show what would be written and the fields below what is on the screen.
    // Comparing both catches a restore that reads the values but does not apply them to the
    // windows.
    CDockFrameLayout stored;
    bool visible = false;
    UINT dockBarId = 0;     // the dock bar (AFX_IDW_DOCKBAR_*) that holds its bar, 0 without
    CRect barRect;          // the bar's window (screen), empty without a bar
    CRect floatingFrame;    // the mini frame around a floating bar, empty without one
    int selectedPage = -2;  // the tab view's selection (-2 without a tab view)
};

std::map<int, ContextShot> Shoot(CMainFrame* frame)
{
    std::map<int, ContextShot> shots;
    for (int i = 0; i < frame->GetFrameContextCount(); ++i) {
        CDockFrameWndContext* context = frame->GetFrameContextAt(i);
        // A context whose pages have moved into another one as tabs stays in the list without
        // pages, so it is left out here.
        if (context == nullptr || context->GetPageCount() == 0)
            continue;
        // The shots are filed by frame id and not by index, so two frames can be compared even if
        // they list their contexts in different orders.
        ContextShot& shot = shots[context->GetFrameId()];
        context->SaveLayout(shot.stored);
        shot.visible = context->IsVisible() != FALSE;
        // Without a bar, the dock bar id stays 0 and the rectangle stays empty, and the comparison
        // then expects the same of the other frame.
        if (CControlBarEx* bar = context->GetControlBar()) {
            bar->GetWindowRect(&shot.barRect);
            if (CWnd* parent = bar->GetParent())
                shot.dockBarId = (UINT)parent->GetDlgCtrlID();
        }
        if (CWnd* mini = context->GetFloatingFrame())
            mini->GetWindowRect(&shot.floatingFrame);
        if (context->GetTabView() != nullptr)
            shot.selectedPage = context->GetTabView()->GetCurSel();
    }
    return shots;
}

void ExpectSameShots(const std::map<int, ContextShot>& before, const std::map<int, ContextShot>& after)
{
    // Equal counts, together with finding each id of before in after, mean that both hold the same
    // set of ids.
    ASSERT_EQ(before.size(), after.size());
    for (const auto& entry : before) {
        SCOPED_TRACE(entry.first);
        auto found = after.find(entry.first);
        ASSERT_NE(after.end(), found);
        const ContextShot& a = entry.second;
        const ContextShot& b = found->second;
        EXPECT_EQ(a.stored.nDockingState, b.stored.nDockingState);
        EXPECT_EQ(a.stored.bVisible, b.stored.bVisible);
        EXPECT_EQ(a.visible, b.visible);
        EXPECT_EQ(a.stored.pageIds, b.stored.pageIds);
        EXPECT_EQ(a.stored.nActivePage, b.stored.nActivePage);
        EXPECT_EQ(a.selectedPage, b.selectedPage);
        EXPECT_EQ(a.stored.sizeHorz, b.stored.sizeHorz);
        EXPECT_EQ(a.stored.sizeVert, b.stored.sizeVert);
        EXPECT_EQ(a.stored.rectFloat, b.stored.rectFloat);
        // The placement is compared byte for byte, so its flags and its minimised and maximised
        // positions count as well as the rectangle.
        EXPECT_EQ(0, memcmp(&a.stored.placement, &b.stored.placement, sizeof a.stored.placement));
        EXPECT_EQ(a.dockBarId, b.dockBarId);
        EXPECT_EQ(a.barRect, b.barRect);
        EXPECT_EQ(a.floatingFrame, b.floatingFrame);
    }
}

// A view layout that records its calls and answers as told.
class CFakeLayoutView : public CProfileLayoutView
{
public:
    // The views of one frame write into the same list, so it shows the order of calls across views
    // and not just within one of them.
    CFakeLayoutView(std::vector<std::string>& calls, int id) : m_calls(calls), m_id(id) {}
    BOOL LoadLayoutFromProfile(LPCSTR section, LPCSTR entry) override
    {
        // A call reads, for example, "load 32802 Settings/ColorPaletteLayout"; the tests compare
        // these texts as a whole.
        m_calls.push_back("load " + std::to_string(m_id) + " " + section + "/" + entry);
        return m_answer;
    }
    BOOL SaveLayoutToProfile(LPCSTR section, LPCSTR entry) override
    {
        m_calls.push_back("save " + std::to_string(m_id) + " " + section + "/" + entry);
        return m_answer;
    }
    BOOL m_answer = TRUE;

private:
    std::vector<std::string>& m_calls;
    int m_id;
};

// A main frame whose colour palette and preview setup views keep layouts of their own.
class CLayoutViewsFrame : public CMainFrame
{
public:
    // The fakes hold a reference to this list. It is declared before views, so it is destroyed
    // after them.
    std::vector<std::string> calls;
    std::map<int, std::unique_ptr<CFakeLayoutView>> views;
    CLayoutViewsFrame()
    {
        // The fakes are made in the constructor because loading the frame already asks for the
        // view layouts; made later, they would miss that first round of calls.
        for (const ViewLayoutEntry& layout : kViewLayouts)
            views[layout.dockingWindowId] = std::make_unique<CFakeLayoutView>(calls, layout.dockingWindowId);
    }
    using CMainFrame::GetLayoutView;

protected:
    CProfileLayoutView* GetLayoutView(int dockingWindowId) const override
    {
        // A window without an entry gets nullptr, and the lookup adds no entry to the map, which
        // it could not do in a const method anyway.
        auto found = views.find(dockingWindowId);
        return found != views.end() ? found->second.get() : nullptr;
    }
};

class MainFrameLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The application comes first, since Profile() reaches the store through it.
        m_app = std::make_unique<CTessarinApp>();
        char name[64];
        wsprintfA(name, "Layouts-%lu", ::GetCurrentProcessId());
        Profile().SetRegistryKey("TessarinTest", name);
        // Values left by an earlier run under the same process id would turn the first start that
        // many tests rely on into an ordinary one.
        Profile().DeleteTree();
    }
    void TearDown() override
    {
        // The frames go before the scratch values and the application, because they still use
        // both.
        CloseAll();
        // The tree of this process goes first. RegDeleteKeyA then removes the key above it, which
        // Windows refuses while another test process still has a subkey there.
        Profile().DeleteTree();
        ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\TessarinTest");
        m_app.reset();
        DrainMessages();
    }
    CProfileStore& Profile() { return m_app->GetProfileStore(); }

    // Makes the frame the program's main frame and shows it.
    template <class Frame = CMainFrame>
    Frame* Open()
    {
        Frame* frame = OpenMainFrame<Frame>(*m_app);
        // Frames are remembered here so that CloseAll can remove them when a failed check ends a
        // test early.
        if (frame != nullptr)
            m_frames.push_back(frame);
        return frame;
    }
    // Closes it as the user does: the layouts are stored, the window goes.
    void Close(CMainFrame* frame)
    {
        // WM_CLOSE runs the frame's close handling, which stores the layouts. CloseAll destroys
        // the window directly and skips that message.
        frame->SendMessage(WM_CLOSE, 0, 0);
        DrainMessages();
        // The pointer must leave the list once the window is gone, or CloseAll would go on to use
        // a frame that may no longer exist.
        m_frames.erase(std::remove(m_frames.begin(), m_frames.end(), frame), m_frames.end());
        m_app->m_pMainWnd = nullptr;
    }
    void CloseAll()
    {
        for (CMainFrame* frame : m_frames)
            DestroyMainFrame(*m_app, frame);
        m_frames.clear();
        DrainMessages();
    }
    // Opens a frame, shows the tool windows shown, turns mdiChild's frame context into an MDI
    // child and closes the frame, so that this layout is the stored one.
    void StoreLayoutWith(std::initializer_list<int> shown, int mdiChild)
    {
        // A failed ASSERT leaves just this function, so the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        CMainFrame* frame = Open();
        ASSERT_NE(nullptr, frame);
        for (int id : shown)
            ASSERT_TRUE(frame->ShowDockingWindow(id));
        frame->FindDockingWindow(mdiChild)->GetFrameContext()->ChangeState(
            CDockFrameWndContext::stateMDIChild);
        PumpMessages();
        Close(frame);
    }
    std::vector<BYTE> StoredBytes(const char* entry)
    {
        // The store allocates the bytes and the caller frees them with delete[]. With no such
        // value data stays null, which delete[] accepts, and the result is empty.
        BYTE* data = nullptr;
        UINT size = 0;
        std::vector<BYTE> bytes;
        if (Profile().GetProfileBinary("Settings", entry, &data, &size))
            bytes.assign(data, data + size);
        delete[] data;
        return bytes;
    }
    void Store(const char* entry, const std::vector<BYTE>& bytes)
    {
        ASSERT_TRUE(Profile().WriteProfileBinary("Settings", entry, bytes.data(), (UINT)bytes.size()));
    }
    // Every tool window is hidden in the frame context and the state of the default layout.
    void ExpectDefaultToolWindows(CMainFrame* frame)
    {
        std::vector<CDockFrameLayout> defaults;
        CMainFrame::GetDefaultFrameLayouts(defaults);
        // The count has to match because the loop below looks up the default ids alone and would
        // not notice an extra context.
        ASSERT_EQ(7, frame->GetFrameContextCount());
        for (const CDockFrameLayout& expected : defaults) {
            SCOPED_TRACE(expected.nFrameId);
            CDockFrameWndContext* context = frame->FindFrameContext(expected.nFrameId);
            ASSERT_NE(nullptr, context);
            // A single page rules out tool windows that are still gathered as tabs in one context.
            ASSERT_EQ(1, context->GetPageCount());
            EXPECT_EQ(expected.pageIds[0], context->GetPageId(0));
            EXPECT_EQ(expected.nDockingState, context->GetDockingState());
            EXPECT_FALSE(context->IsVisible());
            EXPECT_FALSE(frame->IsDockingWindowVisible(expected.pageIds[0]));
            EXPECT_EQ(expected.rectFloat, context->GetFloatRect());
            EXPECT_EQ(expected.sizeVert, context->GetVertSize());
        }
    }

    // The tests read the number of message boxes from here, so an unexpected one makes a check
    // fail.
    MessageBoxRecorder m_boxes;
    std::unique_ptr<CTessarinApp> m_app;
    std::vector<CMainFrame*> m_frames;
};

}  // namespace

TEST_F(MainFrameLayoutTest, DefaultDockingLayoutHoldsTheSevenHiddenToolWindowsOfTheTable)
{
    CMainFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    std::vector<BYTE> text;
    ASSERT_TRUE(frame->BuildDefaultDockingLayout(text));
    ParsedLayout parsed;
    ASSERT_TRUE(ParseLayout(text, parsed));
    EXPECT_EQ("Tessarin Docking layout format version 0.01", parsed.header);
    CDockPropertyList& list = parsed.list;
    // The list holds 10 entries for each of the 7 frames, 7 FrameID entries, DockingFrameCount and
    // Internal: 70 + 7 + 2 = 79.
    EXPECT_EQ(79, list.GetCount());
    EXPECT_EQ(7, list.GetInt("Docking", "DockingFrameCount", -1));

    struct FrameRow {
        int frameId;
        int window;
        const char* state;
        const char* vertSize;
        const char* floatSize;
        // The last four numbers are a rectangle of 726 by 458, for example 770 - 44 and 502 - 44.
        // From the second row on it moves 22 right and down per row, so the last one starts at 44
        // + 5 * 22 = 154.
        const char* mdiSize;
    } rows[] = {
        {3000, 32803, "0", "215,355", "416,245,616,545", "44,0,1,-1,-1,-1,-1,44,44,770,502"},
        {3001, 32804, "0", "215,285", "200,100,400,400", "44,0,1,-1,-1,-1,-1,44,44,770,502"},
        {3002, 32805, "2", "150,150", "805,537,980,610", "44,0,1,-1,-1,-1,-1,66,66,792,524"},
        {3003, 32801, "2", "150,150", "467,178,655,478", "44,0,1,-1,-1,-1,-1,88,88,814,546"},
        {3004, 32802, "2", "150,150", "672,143,980,513", "44,0,1,-1,-1,-1,-1,110,110,836,568"},
        {3005, 32806, "2", "150,150", "345,178,653,548", "44,0,1,-1,-1,-1,-1,132,132,858,590"},
        {3006, 33068, "2", "150,150", "584,92,980,119", "44,0,1,-1,-1,-1,-1,154,154,880,612"},
    };
    for (int i = 0; i < 7; ++i) {
        const FrameRow& row = rows[i];
        SCOPED_TRACE(row.frameId);
        EXPECT_EQ(row.frameId, list.GetInt("Docking", ("FrameID." + std::to_string(i)).c_str(), -1));
        // The keys of a single frame begin with FramID, while the list of frames uses FrameID.
        // Both spellings are part of the stored format and have to stay as they are.
        auto key = [&](const char* name) { return "FramID." + std::to_string(row.frameId) + "." + name; };
        auto value = [&](const char* name) {
            // A default that no real value equals tells a missing key from one that is empty or
            // "0".
            return Str(list.GetString("DFWC", key(name).c_str(), "<missing>"));
        };
        EXPECT_EQ("0", value("Version"));
        EXPECT_EQ(row.state, value("DockingState"));
        EXPECT_EQ("0", value("Visible"));
        EXPECT_EQ("150,150", value("HorzSize"));
        EXPECT_EQ(row.vertSize, value("VertSize"));
        EXPECT_EQ(row.floatSize, value("FloatSize"));
        EXPECT_EQ(row.mdiSize, value("MDISize"));
        EXPECT_EQ("1", value("DockingWindowCount"));
        // Windows are numbered from 1 here, although the FrameID entries above start at 0.
        EXPECT_EQ(std::to_string(row.window), value("DockingWindowID.1"));
        EXPECT_EQ("0", value("ActivePage"));
    }

    // The dock state: the three tool bars in one row at the top, the rotation angle bar
    // floating alone and hidden at (300, 100).
    std::vector<BYTE> internal;
    ASSERT_TRUE(list.GetBinary("Docking", "Internal", internal));
    CDockState state;
    ASSERT_TRUE(state.LoadFromBytes(internal.data(), internal.size()));
    const CControlBarInfo* top = nullptr;
    const CControlBarInfo* floating = nullptr;
    const CControlBarInfo* rotate = nullptr;
    for (INT_PTR i = 0; i < state.GetCount(); ++i) {
        const CControlBarInfo* info = state.GetAt(i);
        // The entries are picked by their flags and ids, so the check does not depend on the order
        // in which the state lists them.
        if (info->m_bDockBar && info->m_nBarID == AFX_IDW_DOCKBAR_TOP)
            top = info;
        if (info->m_bDockBar && info->m_bFloating)
            floating = info;
        if (!info->m_bDockBar && info->m_nBarID == ID_VIEW_ROTATE_BAR)
            rotate = info;
    }
    ASSERT_NE(nullptr, top);
    std::vector<UINT> row(top->m_arrBarID.GetData(), top->m_arrBarID.GetData() + top->m_arrBarID.GetSize());
    // In the dock state a 0 ends a row, so three ids between two zeros mean that the bars share
    // one row.
    EXPECT_EQ((std::vector<UINT>{0, AFX_IDW_TOOLBAR, ID_VIEW_DRAW_TOOLBAR, ID_VIEW_ZOOM_TOOLBAR, 0}), row);
    ASSERT_NE(nullptr, floating);
    EXPECT_EQ(CPoint(300, 100), floating->m_pointPos);
    EXPECT_FALSE(floating->m_bVisible);
    // A bar that floats alone has a dock bar with three entries: a 0, its own id at index 1 and
    // another 0.
    ASSERT_EQ(3, floating->m_arrBarID.GetSize());
    EXPECT_EQ((UINT)ID_VIEW_ROTATE_BAR, floating->m_arrBarID[1]);
    ASSERT_NE(nullptr, rotate);
    EXPECT_FALSE(rotate->m_bVisible);
    EXPECT_TRUE(rotate->m_bFloating);
}

TEST_F(MainFrameLayoutTest, DefaultsGoIntoTheProgramsSettingsKeyAsTextsWithoutAClosingZero)
{
    const char kSettings[] = "Software\\MORVANTA\\Tessarin\\Settings";
    CMainFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    // The program's own key, as the application names it; the scratch key comes back and the
    // values written here go again, whatever the checks find.
    struct KeySwitch {
        CProfileStore& profile;
        const char* settings;
        CString company, app;
        // The names in use are copied before the body switches the key, because the destructor
        // needs them to switch back.
        KeySwitch(CProfileStore& p, const char* s)
            : profile(p), settings(s), company(p.GetCompanyKey()), app(p.GetAppName())
        {
            profile.SetRegistryKey("MORVANTA", "Tessarin");
        }
        // The destructor also runs when a failed ASSERT leaves the test early. It opens the key by
        // its path and removes the five values by name, then gives the store its scratch key back.
        ~KeySwitch()
        {
            HKEY key = nullptr;
            if (::RegOpenKeyExA(HKEY_CURRENT_USER, settings, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
                for (const char* name : {"MainLayout", "ColorPaletteLayout", "ColorPaletteLayout2",
                                         "PreviewLayout", "DockingLayout"})
                    ::RegDeleteValueA(key, name);
                ::RegCloseKey(key);
            }
            profile.SetRegistryKey(company, app);
        }
    } programKey(Profile(), kSettings);
    ASSERT_TRUE(frame->WriteDefaultLayout());

    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, kSettings, 0, KEY_READ, &key));
    // The first query gets the size and type, the second the bytes. A missing value leaves the
    // result empty, so it cannot pass for one of the expected texts.
    auto read = [&](const char* name, DWORD& type) {
        DWORD size = 0;
        std::string bytes;
        if (::RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
            bytes.resize(size);
            ::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&bytes[0]), &size);
        }
        return bytes;
    };
    struct ValueCase {
        const char* name;
        DWORD type;
        // The string is 28 characters long, and the count of 29 takes in its closing zero, as the
        // registry keeps it for REG_SZ. The binary texts are built without a count and so without
        // that zero.
        std::string bytes;
    } cases[] = {
        {"MainLayout", REG_SZ, std::string("0:1:-1:-1:-1:-1:-1:0:992:736", 29)},  // a string keeps its zero
        {"ColorPaletteLayout", REG_BINARY,
         "#PROPLIST.VER 100/LINE 1\nColorPaletteLayout.ColorPaletteViewFlag\t=\t0,0,0,0,0,0\n"},
        {"ColorPaletteLayout2", REG_BINARY,
         "#PROPLIST.VER 100/LINE 1\nColorPaletteLayout2.ColorPaletteViewFlag2\t=\t0,0,0,0,0,0\n"},
        {"PreviewLayout", REG_BINARY, "#PROPLIST.VER 100/LINE 1\nPreviewLayout.PreviewFlag\t=\t1\n"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        DWORD type = 0;
        EXPECT_EQ(c.bytes, read(c.name, type));
        EXPECT_EQ(c.type, type);
    }
    // The docking layout is too long to write out here, so it is compared with the text the frame
    // builds itself; the test above checks what that text holds.
    std::vector<BYTE> expected;
    ASSERT_TRUE(frame->BuildDefaultDockingLayout(expected));
    DWORD type = 0;
    EXPECT_EQ(std::string(expected.begin(), expected.end()), read("DockingLayout", type));
    EXPECT_EQ((DWORD)REG_BINARY, type);
    ::RegCloseKey(key);
}

// The three tool bars go one after the other along the top, the Draw bar right of the
// Standard bar and the Zoom bar right of the Draw bar; where the frame is too narrow for the
// Zoom bar there (the default width is), it starts a line of its own below, so that every
// button of every bar can be seen.
TEST_F(MainFrameLayoutTest, AFirstStartWritesTheDefaultsAndOpensWithEveryToolBarWhole)
{
    // SetUp has emptied the scratch key, so this creation finds nothing stored and has to write
    // the defaults itself.
    CMainFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    std::vector<BYTE> expected;
    ASSERT_TRUE(frame->BuildDefaultDockingLayout(expected));
    EXPECT_EQ(expected, StoredBytes("DockingLayout"));
    EXPECT_EQ("0:1:-1:-1:-1:-1:-1:0:992:736", Str(Profile().GetProfileString("Settings", "MainLayout")));
    ExpectDefaultToolWindows(frame);
    CWnd* top = frame->GetDlgItem(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(nullptr, top);
    CRect room;
    // The room is turned into screen coordinates because GetWindowRect gives the bars in those.
    top->GetClientRect(&room);
    top->ClientToScreen(&room);
    CControlBar* bars[] = {(CControlBar*)&frame->GetStandardBar(), (CControlBar*)&frame->GetDrawBar(),
                           (CControlBar*)&frame->GetZoomBar()};
    CRect rects[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(bars[i]->IsWindowVisible());
        EXPECT_EQ((int)AFX_IDW_DOCKBAR_TOP, ::GetDlgCtrlID(::GetParent(bars[i]->m_hWnd)));
        bars[i]->GetWindowRect(&rects[i]);
        EXPECT_LE(rects[i].right, room.right) << i;
        EXPECT_GE(rects[i].left, room.left) << i;
    }
    EXPECT_EQ(rects[0].top, rects[1].top);
    // One pixel of overlap between neighbouring bars is allowed, here and in the comparisons
    // below.
    EXPECT_GE(rects[1].left, rects[0].right - 1);
    // This works out from the real widths whether the Zoom bar would fit behind the Draw bar. It
    // would not, so the bar has to start below the others at the left end of the room.
    const bool zoomFits = rects[1].right + rects[2].Width() <= room.right;
    EXPECT_FALSE(zoomFits);  // the default width is too narrow for all three
    EXPECT_GE(rects[2].top, rects[1].bottom - 1);
    EXPECT_EQ(rects[2].left, room.left);
    // In a frame wide enough the Zoom bar stays right of the Draw bar.
    frame->SetWindowPos(nullptr, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), 736, SWP_NOZORDER | SWP_NOMOVE);
    // Changing the size alone is not relied on: the layout is worked out again and the queue
    // emptied before the bars are measured.
    frame->RecalcLayout();
    PumpMessages();
    CRect draw, zoom;
    frame->GetDrawBar().GetWindowRect(&draw);
    frame->GetZoomBar().GetWindowRect(&zoom);
    EXPECT_EQ(draw.top, zoom.top);
    EXPECT_GE(zoom.left, draw.right - 1);
    // The rotation angle bar (once the frame has one) floats alone, hidden, at (300, 100).
    if (CControlBar* rotate = frame->GetControlBar(ID_VIEW_ROTATE_BAR)) {
        EXPECT_FALSE(rotate->IsWindowVisible());
        ASSERT_TRUE(rotate->IsFloating());
        // A floating bar sits in a dock bar of its own, and the parent of that is the small frame
        // whose corner is checked.
        CWnd* dockBar = rotate->GetParent();
        ASSERT_NE(nullptr, dockBar);
        ASSERT_NE(nullptr, dockBar->GetParent());
        CRect mini;
        dockBar->GetParent()->GetWindowRect(&mini);
        EXPECT_EQ(CPoint(300, 100), mini.TopLeft());
    }
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(MainFrameLayoutTest, AShiftStartResetsTheToolWindowsToTheSevenHiddenDefaults)
{
    ASSERT_NO_FATAL_FAILURE(
        StoreLayoutWith({ID_VIEW_PROPERTIES, ID_VIEW_BRUSH, ID_VIEW_COLOR_PALETTE1}, ID_VIEW_BRUSH));
    // Without a stored layout the next frame would show the defaults and the Shift start below
    // would prove nothing.
    ASSERT_FALSE(StoredBytes("DockingLayout").empty());

    // Without Shift the next frame shows what was stored...
    CMainFrame* second = Open();
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(second->IsDockingWindowVisible(ID_VIEW_PROPERTIES));
    EXPECT_EQ(CDockFrameWndContext::stateMDIChild,
              second->FindDockingWindow(ID_VIEW_BRUSH)->GetFrameContext()->GetDockingState());
    // This close stores the changed layout once more, so the third frame finds values that differ
    // from the defaults and has something to reset.
    Close(second);

    // ...with Shift held at start every stored value is the default again.
    m_app->m_shiftAtStart = TRUE;
    CMainFrame* third = Open();
    ASSERT_NE(nullptr, third);
    ExpectDefaultToolWindows(third);
    std::vector<BYTE> expected;
    ASSERT_TRUE(third->BuildDefaultDockingLayout(expected));
    EXPECT_EQ(expected, StoredBytes("DockingLayout"));
    EXPECT_EQ("0:1:-1:-1:-1:-1:-1:0:992:736", Str(Profile().GetProfileString("Settings", "MainLayout")));
}

TEST_F(MainFrameLayoutTest, FloatingDockedAndTabbedToolWindowsSurviveCloseAndANewFrameExactly)
{
    CMainFrame* first = Open();
    ASSERT_NE(nullptr, first);
    // The length field has to be filled in before the structure is handed to Windows.
    WINDOWPLACEMENT placement = {sizeof placement};
    ASSERT_TRUE(first->GetWindowPlacement(&placement));
    // The window is set to its normal state with a rectangle of 800 by 600 at (30, 20), so the
    // close has a place to store that differs from the default.
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = CRect(30, 20, 830, 620);
    first->SetWindowPlacement(&placement);

    // Properties docked at the left edge.
    ASSERT_TRUE(first->ShowDockingWindow(ID_VIEW_PROPERTIES));
    CDockFrameWndContext* properties = first->FindDockingWindow(ID_VIEW_PROPERTIES)->GetFrameContext();
    ASSERT_EQ(CDockFrameWndContext::stateDocking, properties->GetDockingState());
    first->DockControlBar(properties->GetControlBar(), AFX_IDW_DOCKBAR_LEFT);
    // Project with Brush and Bit Change as tab pages, Brush selected, docked at the right.
    ASSERT_TRUE(first->ShowDockingWindow(ID_VIEW_PROJECT));
    CDockFrameWndContext* project = first->FindDockingWindow(ID_VIEW_PROJECT)->GetFrameContext();
    // The index -1 adds the page at the end: Project stays page 0, Brush becomes page 1 and Bit
    // Change page 2. The selection of page 1 below therefore means Brush.
    project->InsertPage(-1, first->FindDockingWindow(ID_VIEW_BRUSH));
    project->InsertPage(-1, first->FindDockingWindow(ID_VIEW_BIT_CHANGE));
    ASSERT_EQ(3, project->GetPageCount());
    project->GetTabView()->SetActivePage(1);
    first->DockControlBar(project->GetControlBar(), AFX_IDW_DOCKBAR_RIGHT);
    // The first colour palette floating where the user moved it, the second one hidden.
    ASSERT_TRUE(first->ShowDockingWindow(ID_VIEW_COLOR_PALETTE1));
    CDockFrameWndContext* palette = first->FindDockingWindow(ID_VIEW_COLOR_PALETTE1)->GetFrameContext();
    ASSERT_NE(nullptr, palette->GetFloatingFrame());
    // This call moves the floating frame and keeps its size, so the position is what has to
    // survive.
    palette->GetFloatingFrame()->SetWindowPos(nullptr, 420, 260, 0, 0,
                                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Preview Setup as a document window.
    ASSERT_TRUE(first->ShowDockingWindow(ID_VIEW_PREVIEW_SETUP));
    ASSERT_TRUE(first->FindDockingWindow(ID_VIEW_PREVIEW_SETUP)
                    ->GetFrameContext()
                    ->ChangeState(CDockFrameWndContext::stateMDIChild));
    // The Draw bar hidden; the rotation angle bar (once the frame has one) shown elsewhere.
    first->ShowControlBar(&first->GetDrawBar(), FALSE, FALSE);
    CRect rotateBefore;
    // The rotation angle bar is looked up each time, and its checks are skipped when the frame has
    // none.
    if (CControlBar* rotate = first->GetControlBar(ID_VIEW_ROTATE_BAR)) {
        first->ShowControlBar(rotate, TRUE, FALSE);
        first->FloatControlBar(rotate, CPoint(520, 330));
        rotate->GetWindowRect(&rotateBefore);
    }
    first->RecalcLayout();
    PumpMessages();
    // This comes before Shoot, whose stored sizes are compared with those of the new frame.
    first->StoreDockedBarSizes();

    const std::map<int, ContextShot> before = Shoot(first);
    ASSERT_EQ(5u, before.size());  // Brush's and Bit Change's own frame contexts are empty
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_LEFT, before.at(properties->GetFrameId()).dockBarId);
    EXPECT_EQ(1, before.at(project->GetFrameId()).selectedPage);
    WINDOWPLACEMENT mainBefore = {sizeof mainBefore};
    first->GetWindowPlacement(&mainBefore);
    CRect standardBefore, zoomBefore;
    first->GetStandardBar().GetWindowRect(&standardBefore);
    first->GetZoomBar().GetWindowRect(&zoomBefore);
    Close(first);

    CMainFrame* second = Open();
    ASSERT_NE(nullptr, second);
    PumpMessages();
    ExpectSameShots(before, Shoot(second));
    WINDOWPLACEMENT mainAfter = {sizeof mainAfter};
    second->GetWindowPlacement(&mainAfter);
    // Both rectangles become CRect because a plain RECT has no comparison of its own.
    EXPECT_EQ(CRect(mainBefore.rcNormalPosition), CRect(mainAfter.rcNormalPosition));
    EXPECT_EQ(mainBefore.showCmd, mainAfter.showCmd);
    EXPECT_FALSE(second->GetDrawBar().IsWindowVisible());
    CRect standardAfter, zoomAfter;
    second->GetStandardBar().GetWindowRect(&standardAfter);
    second->GetZoomBar().GetWindowRect(&zoomAfter);
    // These are screen positions, so they agree only if the main window and the bars both came
    // back to their places.
    EXPECT_EQ(standardBefore, standardAfter);
    EXPECT_EQ(zoomBefore, zoomAfter);
    if (CControlBar* rotate = second->GetControlBar(ID_VIEW_ROTATE_BAR)) {
        EXPECT_TRUE(rotate->IsWindowVisible());
        EXPECT_TRUE(rotate->IsFloating());
        CRect rotateAfter;
        rotate->GetWindowRect(&rotateAfter);
        EXPECT_EQ(rotateBefore, rotateAfter);
    }
    // Project and Bit Change count as visible although Brush is the selected tab: the state
    // belongs to the shared frame context and not to the page on top.
    for (int id : {ID_VIEW_PROPERTIES, ID_VIEW_PROJECT, ID_VIEW_BRUSH, ID_VIEW_BIT_CHANGE,
                   ID_VIEW_COLOR_PALETTE1, ID_VIEW_PREVIEW_SETUP})
        EXPECT_TRUE(second->IsDockingWindowVisible(id)) << id;
    EXPECT_FALSE(second->IsDockingWindowVisible(ID_VIEW_COLOR_PALETTE2));
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(MainFrameLayoutTest, AStoredLayoutThatCannotBeReadGivesWayToTheDefaults)
{
    // A stored layout with visible windows in other places, to be damaged in several ways.
    ASSERT_NO_FATAL_FAILURE(StoreLayoutWith({ID_VIEW_PROPERTIES, ID_VIEW_PROJECT, ID_VIEW_COLOR_PALETTE2},
                                            ID_VIEW_COLOR_PALETTE2));
    const std::vector<BYTE> good = StoredBytes("DockingLayout");
    const std::string goodText(good.begin(), good.end());
    // The text that one of the cases replaces has to be there; a changed format is reported here
    // instead of as a puzzling failure later.
    ASSERT_NE(std::string::npos, goodText.find("DFWC\\FramID.3005.Version\t=\t0"));

    // The first match is replaced. Without a match the good text comes back unchanged, the frame
    // opens with the stored windows, and the check against the defaults fails.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = goodText;
        size_t at = text.find(from);
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return std::vector<BYTE>(text.begin(), text.end());
    };
    struct DamageCase {
        const char* what;
        std::vector<BYTE> bytes;
        // A null pointer leaves the stored placement as it is. The last case pairs an intact
        // docking layout with a bad placement, which shows that one unreadable value resets the
        // other as well.
        const char* mainLayout;
        // The message belongs to a header that does not match. Damage behind a correct header
        // falls back to the defaults without a word.
        bool versionMessage;
    } cases[] = {
        {"bytes that are no text", {0xFF, 0x00, 0x13, 0x88, 0x01, 0x7F, 0xFE}, nullptr, true},
        {"another header", replaced("version 0.01", "version 0.02"), nullptr, true},
        {"a frame of another version", replaced("FramID.3005.Version\t=\t0", "FramID.3005.Version\t=\t3"),
         nullptr, false},
        {"a list cut short", std::vector<BYTE>(good.begin(), good.begin() + good.size() / 2), nullptr, false},
        {"a dock state that is no dock state",
         replaced("Docking\\Internal\t=\t", "Docking\\Internal\t=\t00000002,41,42\n#"), nullptr, false},
        {"a placement that is no placement", good, "1:2:3", false},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has replaced the stored values with defaults, so the damaged bytes have
        // to be written anew for each round.
        Store("DockingLayout", c.bytes);
        if (c.mainLayout != nullptr) {
            ASSERT_TRUE(Profile().WriteProfileString("Settings", "MainLayout", c.mainLayout));
        }
        m_boxes.Clear();
        CMainFrame* frame = Open();
        ASSERT_NE(nullptr, frame);
        ExpectDefaultToolWindows(frame);
        std::vector<BYTE> expected;
        ASSERT_TRUE(frame->BuildDefaultDockingLayout(expected));
        // The defaults are not just used but also written back, so the next start no longer meets
        // the damaged bytes.
        EXPECT_EQ(expected, StoredBytes("DockingLayout"));
        EXPECT_EQ("0:1:-1:-1:-1:-1:-1:0:992:736", Str(Profile().GetProfileString("Settings", "MainLayout")));
        EXPECT_EQ(c.versionMessage ? 1u : 0u, m_boxes.Count());
        // The count is tested again because EXPECT_EQ does not stop the test and Last() needs a
        // recorded box.
        if (c.versionMessage && m_boxes.Count() == 1) {
            EXPECT_EQ((UINT)IDS_DOCKING_LAYOUT_VERSION, m_boxes.Last().stringId);
        }
        CloseAll();
    }
}

TEST_F(MainFrameLayoutTest, AStoredMinimisedPlacementReopensAsANormalWindowInItsPlace)
{
    CMainFrame* first = Open();
    ASSERT_NE(nullptr, first);
    // Closing a first frame leaves a docking layout that can be read, so the placement is the one
    // value that differs in the rounds below.
    Close(first);
    // The second field is the show command; 2, 6 and 7 are the minimising ones SW_SHOWMINIMIZED,
    // SW_MINIMIZE and SW_SHOWMINNOACTIVE.
    for (const char* stored : {"0:2:-1:-1:-1:-1:40:30:640:470", "0:6:-1:-1:-1:-1:40:30:640:470",
                               "0:7:-1:-1:-1:-1:40:30:640:470"}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(Profile().WriteProfileString("Settings", "MainLayout", stored));
        CMainFrame* frame = Open();
        ASSERT_NE(nullptr, frame);
        EXPECT_FALSE(frame->IsIconic());
        WINDOWPLACEMENT placement = {sizeof placement};
        frame->GetWindowPlacement(&placement);
        // The last four fields are left, top, right and bottom, so 40:30:640:470 has to return
        // unchanged although the show command does not.
        EXPECT_EQ(CRect(40, 30, 640, 470), CRect(placement.rcNormalPosition));
        EXPECT_NE((UINT)SW_SHOWMINIMIZED, placement.showCmd);
        CloseAll();
    }
}

TEST_F(MainFrameLayoutTest, ViewLayoutsFollowTheDockingLayoutInOrderAndAFailingStepStopsTheLaterOnes)
{
    CLayoutViewsFrame* frame = Open<CLayoutViewsFrame>();
    ASSERT_NE(nullptr, frame);
    // The creation loaded them once, in order.
    EXPECT_EQ((std::vector<std::string>{"load 32802 Settings/ColorPaletteLayout",
                                        "load 32806 Settings/ColorPaletteLayout2",
                                        "load 33068 Settings/PreviewLayout"}),
              frame->calls);

    struct StepCase {
        // The views are asked in the order 32802, 32806, 33068. If 32806 fails, two have been
        // asked and the third is left out; if 33068 fails, three have been asked and the result is
        // still FALSE.
        int failing;   // the view that answers FALSE, 0 for none
        size_t calls;  // how many views were asked
    } cases[] = {{0, 3}, {32802, 1}, {32806, 2}, {33068, 3}};
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.failing);
        for (auto& view : frame->views)
            view.second->m_answer = view.first != c.failing;
        frame->calls.clear();
        EXPECT_EQ(c.failing == 0, frame->SaveLayoutToProfile("Settings", "DockingLayout", nullptr) != FALSE);
        // The count is asserted because the next line reads the first call.
        ASSERT_EQ(c.calls, frame->calls.size());
        EXPECT_EQ("save 32802 Settings/ColorPaletteLayout", frame->calls[0]);
        // The list is emptied between saving and loading, so the two directions are counted apart.
        frame->calls.clear();
        EXPECT_EQ(c.failing == 0,
                  frame->LoadLayoutFromProfile("Settings", "DockingLayout", nullptr) != FALSE);
        ASSERT_EQ(c.calls, frame->calls.size());
        EXPECT_EQ("load 32802 Settings/ColorPaletteLayout", frame->calls[0]);
    }

    // A docking layout that cannot be loaded asks no view.
    for (auto& view : frame->views)
        view.second->m_answer = TRUE;
    // This single line is taken as a header that does not match, so the load stops with the
    // version message before it reaches the view layouts.
    Store("DockingLayout", {'x', '\n'});
    frame->calls.clear();
    m_boxes.Clear();
    EXPECT_FALSE(frame->LoadLayoutFromProfile("Settings", "DockingLayout", nullptr));
    EXPECT_TRUE(frame->calls.empty());
    EXPECT_EQ(1u, m_boxes.Count());  // another header

    // The text form: a floating frame left off the screen comes back whatever the result.
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store);
        // The second palette has to be shown so that it has a floating frame, both in the saved
        // text and for the moves below.
        ASSERT_TRUE(frame->ShowDockingWindow(ID_VIEW_COLOR_PALETTE2));
        frame->calls.clear();
        ASSERT_TRUE(frame->SaveLayout(ar, nullptr));
        EXPECT_EQ(3u, frame->calls.size());
        // Closing the archive flushes what it still buffers; the length read below would otherwise
        // miss the end of the text.
        ar.Close();
    }
    const UINT length = (UINT)file.GetLength();
    // Detach hands the buffer over to the caller, to be released with free. The length is read
    // before that, while the file still has its contents.
    std::unique_ptr<BYTE, decltype(&free)> text(file.Detach(), &free);
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        // The first palette's view is the first one asked, so its failure leaves one call where a
        // full load makes three.
        frame->views[ID_VIEW_COLOR_PALETTE1]->m_answer = fails ? FALSE : TRUE;
        CWnd* mini = frame->FindDockingWindow(ID_VIEW_COLOR_PALETTE2)->GetFrameContext()->GetFloatingFrame();
        ASSERT_NE(nullptr, mini);
        mini->SetWindowPos(nullptr, -3000, -3000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        frame->calls.clear();
        // A new file over the same bytes starts each round at the beginning of the text, and the
        // buffer stays with text.
        CMemFile input(text.get(), length);
        CArchive ar(&input, CArchive::load);
        EXPECT_EQ(!fails, frame->LoadLayout(ar, nullptr) != FALSE);
        EXPECT_EQ(fails ? 1u : 3u, frame->calls.size());
        // The floating frame is fetched again, since loading may have replaced the window that was
        // moved away.
        mini = frame->FindDockingWindow(ID_VIEW_COLOR_PALETTE2)->GetFrameContext()->GetFloatingFrame();
        ASSERT_NE(nullptr, mini);
        CRect rect;
        mini->GetWindowRect(&rect);
        // The frame was moved to (-3000, -3000). A right and a bottom edge above 0 show that it
        // has come back at least in part.
        EXPECT_GT(rect.right, 0);
        EXPECT_GT(rect.bottom, 0);
    }
}

TEST_F(MainFrameLayoutTest, AtAFirstStartTheToolWindowsOpenInTheirDefaultPlacesNotOnTopOfEachOther)
{
    CMainFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    // The windows are shown from the frame's own table, so a tool window added there is covered as
    // well.
    for (const CMainFrame::ToolWindowEntry& entry : CMainFrame::kToolWindows)
        ASSERT_TRUE(frame->ShowDockingWindow(entry.dockingWindowId)) << entry.dockingWindowId;
    PumpMessages();
    std::vector<CDockFrameLayout> defaults;
    CMainFrame::GetDefaultFrameLayouts(defaults);
    const std::map<int, ContextShot> shots = Shoot(frame);
    std::vector<CPoint> corners;
    for (const CDockFrameLayout& expected : defaults) {
        SCOPED_TRACE(expected.nFrameId);
        auto found = shots.find(expected.nFrameId);
        ASSERT_NE(shots.end(), found);
        const ContextShot& shot = found->second;
        EXPECT_TRUE(shot.visible);
        EXPECT_EQ(expected.nDockingState, shot.stored.nDockingState);
        // A context without a floating bar has no place of its own to compare, so just its state
        // and visibility are checked.
        if (shot.dockBarId != AFX_IDW_DOCKBAR_FLOAT)
            continue;  // docked at a side of the frame
        // A floating one stands at the place the layout gives it.
        ASSERT_FALSE(shot.floatingFrame.IsRectEmpty());
        // Up to 16 pixels sideways and 32 downwards are accepted between the stored rectangle and
        // the real frame.
        EXPECT_LE(std::abs(shot.floatingFrame.left - expected.rectFloat.left), 16) << shot.floatingFrame.left;
        EXPECT_LE(std::abs(shot.floatingFrame.top - expected.rectFloat.top), 32) << shot.floatingFrame.top;
        for (const CPoint& other : corners)
            EXPECT_NE(other, shot.floatingFrame.TopLeft());
        // The corner is added after the comparison, so a window is not compared with itself.
        corners.push_back(shot.floatingFrame.TopLeft());
    }
    // Of the seven default frames two have the docking state 0 and five the state 2, which leaves
    // five floating ones. The check also makes sure that the loop did not skip them.
    EXPECT_GE(corners.size(), 5u);
}
