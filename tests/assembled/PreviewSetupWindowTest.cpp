// The preview setup window as a user meets it in the assembled program: a setup file opened
// through File > Open shows in the window with its four tabs, the fold button folds and
// unfolds it and the fold comes back at the next start, the unfolded window keeps the size
// the user gives it across a start, Preview and F5 run the setup on the
// stand-in target, the pre-run checks put every problem in one box, Previous and Next switch
// between open setups without touching their marks, and the setup view hears of the other
// documents (facts of open files, animation label renames, the viewer's bank usage).
#include "support/PreviewSetupProgram.h"
#include "support/LoadedString.h"
#include "support/SystemInput.h"
#include "support/ViewerStandins.h"
#include "support/WindowShot.h"

#include "CellTestFiles.h"

#include "cell/CellAnimeListBase.h"
#include "cell/ObjAnimeChildFrm.h"
#include "cell/ObjDoc.h"

#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "framework/PopupMenus.h"
#include "platform/Controls.h"
#include "preview/AbbreviableComboBox.h"
#include "preview/PreviewDetailPage.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewDockFrame.h"
#include "preview/PreviewDocuments.h"
#include "preview/PreviewBasisCells.h"
#include "preview/PreviewBasisLists.h"
#include "preview/PreviewDetailBasisPage.h"
#include "res/PreviewBasisPageIds.h"
#include "res/PreviewSetupIds.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace {

class PreviewSetupWindow : public PreviewSetupProgram
{
protected:
    void BeforeStart() override
    {
        // What an earlier run of the program left in its settings.
        HKEY key = nullptr;
        if (m_stored.empty() || ::RegCreateKeyExA(HKEY_CURRENT_USER, kSettings, 0, nullptr, 0, KEY_WRITE,
                                                  nullptr, &key, nullptr) != ERROR_SUCCESS)
            return;
        for (const auto& value : m_stored)
            ::RegSetValueExA(key, value.first.c_str(), 0, value.second.first, value.second.second.data(),
                             (DWORD)value.second.second.size());
        ::RegCloseKey(key);
    }

    // Ends the program as the user does (its layouts stored) and starts it again on the
    // settings it left.
    void Restart()
    {
        ASSERT_TRUE(Frame().StoreLayouts());
        m_stored.clear();
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, kSettings, 0, KEY_READ, &key));
        for (DWORD i = 0;; ++i) {
            char name[256] = {};
            DWORD nameSize = sizeof name, type = 0, size = 0;
            if (::RegEnumValueA(key, i, name, &nameSize, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
                break;
            std::vector<BYTE> data(size);
            nameSize = sizeof name;
            ::RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data.data(), &size);
            m_stored[name] = {type, data};
        }
        ::RegCloseKey(key);
        TearDown();
        SetUp();
    }

    // A setup file with a comment, written by the program itself and closed again.
    std::string WriteSetup(const std::string& name, const char* comment = "made by the tests")
    {
        const std::string path = m_folder.Path(name);
        auto* doc = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
        EXPECT_NE(nullptr, doc);
        if (doc == nullptr)
            return path;
        doc->GetDetail().m_comment = comment;
        EXPECT_TRUE(doc->OnSaveDocument(path.c_str()));
        doc->OnCloseDocument();
        Settle();
        return path;
    }

    static CPreviewDockFrame* SetupFrame()
    {
        CPreviewDetailView* view = SetupView();
        return view != nullptr ? view->GetDockFrame() : nullptr;
    }
    // The command of a tool bar button as the bar sends it when clicked.
    static void PressBarButton(int bar, UINT id)
    {
        CPreviewDockFrame* frame = SetupFrame();
        ASSERT_NE(nullptr, frame);
        CToolBar& toolBar = frame->GetToolBar(bar);
        ASSERT_GE(toolBar.CommandToIndex(id), 0);
        ::SendMessageA(frame->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       (LPARAM)toolBar.GetSafeHwnd());
        Settle();
    }
    // The height of the window the setup view sits in on screen.
    static int HostHeight()
    {
        CPreviewDockFrame* frame = SetupFrame();
        CWnd* host = frame != nullptr ? frame->GetParent() : nullptr;
        RECT rect = {};
        if (host != nullptr)
            host->GetWindowRect(&rect);
        return rect.bottom - rect.top;
    }

    // The floating window the setup window stands in, on screen.
    static CRect FloatingWindowRect()
    {
        CDockWindowInfo* window = Frame().FindDockingWindow(ID_VIEW_PREVIEW_SETUP);
        CDockFrameWndContext* context = window != nullptr ? window->GetFrameContext() : nullptr;
        CWnd* floating = context != nullptr ? context->GetFloatingFrame() : nullptr;
        CRect rect(0, 0, 0, 0);
        if (floating != nullptr)
            floating->GetWindowRect(&rect);
        return rect;
    }

    // A drag of the window's edge as the hand does it: the system's sizing takes all of it at once.
    static void DragEdge(POINT from, POINT to)
    {
        system_input::MoveMouseTo(from);
        Settle(60);
        system_input::Button(false, true);
        system_input::MoveMouseTo(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        system_input::MoveMouseTo(to);
        system_input::Button(false, false);
        Settle(300);
    }

    // What the start left when it returned: the setup window's view made, the main window
    // shown with nothing left to paint, the setup window shown.
    void AfterInitInstance() override
    {
        m_viewMadeByStart = SetupView() != nullptr;
        RECT unpainted = {};
        m_mainPaintedByStart =
            Frame().IsWindowVisible() && !::GetUpdateRect(Frame().GetSafeHwnd(), &unpainted, FALSE);
        m_setupShownByStart = Frame().IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP);
    }

    std::map<std::string, std::pair<DWORD, std::vector<BYTE>>> m_stored;
    bool m_viewMadeByStart = false;
    bool m_mainPaintedByStart = false;
    bool m_setupShownByStart = false;
    static constexpr const char* kSettings = "Software\\MORVANTA\\Tessarin\\Settings";
};

TEST_F(PreviewSetupWindow, ASetupOpenedThroughTheMenuShowsInTheWindowWithItsFourTabs)
{
    const std::string path = WriteSetup("first.zpv");
    CPreviewDoc* doc = dynamic_cast<CPreviewDoc*>(OpenThroughMenu(path));
    ASSERT_NE(nullptr, doc);
    Settle();
    EXPECT_TRUE(Frame().IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP));
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(doc, view->GetCurrentDocument());
    EXPECT_STREQ("made by the tests", doc->GetDetail().m_comment.GetString());
    EXPECT_EQ(doc->GetDisplayName(), ComboText());

    CTabCtrl& tabs = view->GetTabCtrl();
    ASSERT_EQ(4, tabs.GetItemCount());
    const char* titles[4][2] = {{"Basic Settings", "基本設定"},
                                {"VRAM Setting", "VRAM設定"},
                                {"Special Effect", "特殊効果"},
                                {"Window", "ウィンドウ"}};
    for (int i = 0; i < 4; ++i) {
        char text[64] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ASSERT_TRUE(tabs.GetItem(i, &item));
        EXPECT_STREQ(Text(titles[i][0], titles[i][1]), text) << i;
        CPreviewDetailPage* page = view->GetPage(i);
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(view->GetSafeHwnd(), ::GetParent(page->GetSafeHwnd()));
        EXPECT_EQ(i == 0, ::IsWindowVisible(page->GetSafeHwnd()) != FALSE) << i;
    }

    // Unfolded, a click on the third tab shows its page alone.
    UnfoldSetupWindow();
    ASSERT_FALSE(view->IsFolded());
    RECT tab = {};
    tabs.GetItemRect(2, &tab);
    Click(tabs.GetSafeHwnd(), POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    EXPECT_EQ(2, tabs.GetCurSel());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i == 2, ::IsWindowVisible(view->GetPage(i)->GetSafeHwnd()) != FALSE) << i;

    // Closing the only setup leaves the window without a document.
    EXPECT_TRUE(ChooseMenu({"File|ファイル", "Close|閉じる"}));
    EXPECT_EQ(nullptr, view->GetCurrentDocument());
    EXPECT_STREQ(" ", ComboText().GetString());
}

TEST_F(PreviewSetupWindow, TheFoldButtonFoldsAndUnfoldsAndTheFoldReturnsAtTheNextStart)
{
    ASSERT_NE(nullptr, OpenThroughMenu(WriteSetup("fold.zpv")));
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    // A new machine starts with the window folded.
    EXPECT_TRUE(view->IsFolded());
    const int folded = HostHeight();

    ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
    EXPECT_FALSE(view->IsFolded());
    const int full = HostHeight();
    EXPECT_GT(full, folded + 200);
    ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
    EXPECT_TRUE(view->IsFolded());
    EXPECT_EQ(folded, HostHeight());
    ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
    EXPECT_FALSE(view->IsFolded());

    Restart();
    EXPECT_TRUE(ChooseMenu({"View|表示", "Preview Setup|プレビュー設定"}));
    Settle();
    ASSERT_NE(nullptr, SetupView());
    EXPECT_FALSE(SetupView()->IsFolded());
    // The same full layout; the bars may lie a few pixels differently at the new start.
    EXPECT_NEAR(full, HostHeight(), 8);
}

TEST_F(PreviewSetupWindow,
       FirstShownFromTheViewMenuItIsFoldedAndUnfoldedItKeepsTheSizeTheUserGaveItAcrossAStart)
{
    ASSERT_TRUE(ChooseMenu({"View|表示", "Preview Setup|プレビュー設定"}));
    Settle();
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(view->IsFolded());

    // Unfolded by its fold button, the whole of the first page lies inside the window.
    ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
    Settle();
    ASSERT_FALSE(view->IsFolded());
    const CRect window = FloatingWindowRect();
    CRect page;
    view->GetPage(0)->GetWindowRect(&page);
    CRect inside;
    EXPECT_TRUE(inside.IntersectRect(page, window) && inside == page)
        << "page " << page.left << "," << page.top << "-" << page.right << "," << page.bottom << " in window "
        << window.left << "," << window.top << "-" << window.right << "," << window.bottom;

    // The user makes it taller by its top edge and wider by its left edge (it opens against
    // the screen's right edge, near its bottom).
    const int middleX = (window.left + window.right) / 2, middleY = (window.top + window.bottom) / 2;
    DragEdge(POINT{middleX, window.top + 1}, POINT{middleX, window.top - 50});
    DragEdge(POINT{window.left + 1, middleY}, POINT{window.left - 150, middleY});
    const CRect sized = FloatingWindowRect();
    ASSERT_GT(sized.Width(), window.Width() + 100) << window.Width();
    ASSERT_GT(sized.Height(), window.Height() + 30) << window.Height();

    // Closed from the menu, the program ended and started again: the menu shows it as the
    // user left it.
    ASSERT_TRUE(ChooseMenu({"View|表示", "Preview Setup|プレビュー設定"}));
    ASSERT_FALSE(Frame().IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP));
    Restart();
    ASSERT_TRUE(ChooseMenu({"View|表示", "Preview Setup|プレビュー設定"}));
    Settle();
    ASSERT_TRUE(Frame().IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP));
    ASSERT_NE(nullptr, SetupView());
    EXPECT_FALSE(SetupView()->IsFolded());
    EXPECT_EQ(sized.Size(), FloatingWindowRect().Size());
}

// Folded and unfolded again, the window comes back at the size the user gave it, smaller or
// larger than the form, not at the form's full size.
TEST_F(PreviewSetupWindow, FoldedAndUnfoldedItKeepsTheSizeTheUserGaveIt)
{
    ASSERT_TRUE(ChooseMenu({"View|表示", "Preview Setup|プレビュー設定"}));
    Settle();
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
    Settle();
    ASSERT_FALSE(view->IsFolded());
    const CRect full = FloatingWindowRect();
    const struct {
        const char* name;
        int dx, dy;  // the left edge and the top edge dragged by these
    } sizes[] = {{"smaller", 120, 200}, {"larger", -150, -50}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        const CRect window = FloatingWindowRect();
        const int middleX = (window.left + window.right) / 2, middleY = (window.top + window.bottom) / 2;
        DragEdge(POINT{middleX, window.top + 1}, POINT{middleX, window.top + 1 + size.dy});
        DragEdge(POINT{window.left + 1, middleY}, POINT{window.left + 1 + size.dx, middleY});
        const CRect sized = FloatingWindowRect();
        ASSERT_NEAR(window.Width() - size.dx, sized.Width(), 4);
        ASSERT_NEAR(window.Height() - size.dy, sized.Height(), 4);
        ASSERT_NE(full.Size(), sized.Size());

        ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
        ASSERT_TRUE(view->IsFolded());
        EXPECT_LT(FloatingWindowRect().Height(), sized.Height() - 100);
        ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
        ASSERT_FALSE(view->IsFolded());
        EXPECT_EQ(sized.Size(), FloatingWindowRect().Size());
    }
}

// Left folded when the program ends, the window unfolds after the next start: at the form's
// full size when the user never gave it one, else at the size the user gave it before
// folding it. Each unfolded start keeps it, and a fold after the start still folds it.
TEST_F(PreviewSetupWindow, LeftFoldedAtTheEndItUnfoldsAfterTheNextStart)
{
    ASSERT_TRUE(ChooseMenu({"View|表示", "Preview Setup|プレビュー設定"}));
    Settle();
    ASSERT_NE(nullptr, SetupView());
    ASSERT_TRUE(SetupView()->IsFolded());
    const CRect folded = FloatingWindowRect();

    // Never unfolded: the form's full size.
    Restart();
    ASSERT_NE(nullptr, SetupView());
    ASSERT_TRUE(Frame().IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP));
    ASSERT_TRUE(SetupView()->IsFolded());
    EXPECT_EQ(folded.Size(), FloatingWindowRect().Size());
    ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
    ASSERT_FALSE(SetupView()->IsFolded());
    const CRect full = FloatingWindowRect();
    EXPECT_GT(full.Height(), folded.Height() + 200);
    CRect page;
    SetupView()->GetPage(0)->GetWindowRect(&page);
    CRect inside;
    EXPECT_TRUE(inside.IntersectRect(page, full) && inside == page);

    // Given a size of the user's and folded again.
    DragEdge(POINT{(full.left + full.right) / 2, full.top + 1},
             POINT{(full.left + full.right) / 2, full.top + 81});
    DragEdge(POINT{full.left + 1, (full.top + full.bottom) / 2},
             POINT{full.left - 99, (full.top + full.bottom) / 2});
    const CRect sized = FloatingWindowRect();
    ASSERT_NEAR(full.Height() - 80, sized.Height(), 4);
    ASSERT_NEAR(full.Width() + 100, sized.Width(), 4);
    ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
    ASSERT_TRUE(SetupView()->IsFolded());
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        Restart();
        ASSERT_NE(nullptr, SetupView());
        ASSERT_TRUE(SetupView()->IsFolded());
        EXPECT_LT(FloatingWindowRect().Height(), sized.Height() - 100);
        ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
        ASSERT_FALSE(SetupView()->IsFolded());
        EXPECT_EQ(sized.Size(), FloatingWindowRect().Size());
        ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
        ASSERT_TRUE(SetupView()->IsFolded());
    }

    // Left unfolded, it comes back unfolded at that size, and folds.
    ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
    Restart();
    ASSERT_NE(nullptr, SetupView());
    ASSERT_FALSE(SetupView()->IsFolded());
    EXPECT_EQ(sized.Size(), FloatingWindowRect().Size());
    ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
    ASSERT_TRUE(SetupView()->IsFolded());
    EXPECT_LT(FloatingWindowRect().Height(), sized.Height() - 100);
}

// Left open at the end, the setup window comes back at the next start, but its pages are
// built only once the main window has been drawn: the start shows the program at once.
TEST_F(PreviewSetupWindow, LeftOpenItIsBuiltOnceTheMainWindowIsDrawn)
{
    ASSERT_NE(nullptr, OpenThroughMenu(WriteSetup("open.zpv")));
    ASSERT_NE(nullptr, SetupView());
    ASSERT_TRUE(Frame().IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP));
    UnfoldSetupWindow();
    const CRect unfolded = FloatingWindowRect();

    Restart();
    EXPECT_TRUE(m_setupShownByStart);
    EXPECT_TRUE(m_mainPaintedByStart);
    EXPECT_FALSE(m_viewMadeByStart);
    // Then it is built, as the user left it.
    ASSERT_NE(nullptr, SetupView());
    EXPECT_TRUE(Frame().IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP));
    EXPECT_FALSE(SetupView()->IsFolded());
    EXPECT_EQ(unfolded.Size(), FloatingWindowRect().Size());
    EXPECT_TRUE(::IsWindowVisible(SetupView()->GetPage(0)->GetSafeHwnd()));

    // Hidden at the end, it is built when the user shows it.
    ASSERT_TRUE(ChooseMenu({"View|表示", "Preview Setup|プレビュー設定"}));
    ASSERT_FALSE(Frame().IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP));
    Restart();
    EXPECT_FALSE(m_setupShownByStart);
    EXPECT_EQ(nullptr, SetupView());
    ASSERT_TRUE(ChooseMenu({"View|表示", "Preview Setup|プレビュー設定"}));
    Settle();
    ASSERT_NE(nullptr, SetupView());
    EXPECT_TRUE(::IsWindowVisible(SetupView()->GetPage(0)->GetSafeHwnd()));
}

TEST_F(PreviewSetupWindow, ThePreviewAndFoldButtonsStayInsideTheWindowWhenItIsNarrowedAndWidened)
{
    ASSERT_NE(nullptr, OpenThroughMenu(WriteSetup("narrow.zpv")));
    CPreviewDockFrame* frame = SetupFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(SetupView()->IsFolded());
    const CRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    // Every button of the Preview and fold bars lies inside the window, and the window on
    // the screen.
    const auto expectButtonsInside = [&](const char* when) {
        const CRect window = FloatingWindowRect();
        ASSERT_FALSE(window.IsRectEmpty()) << when;
        CRect inside;
        EXPECT_TRUE(inside.IntersectRect(window, screen) && inside == window) << when;
        for (int bar : {1, 2}) {
            CToolBar& toolBar = frame->GetToolBar(bar);
            CRect button;
            toolBar.GetItemRect(0, &button);
            toolBar.ClientToScreen(&button);
            EXPECT_TRUE(inside.IntersectRect(button, window) && inside == button)
                << when << ": bar " << bar << " at " << button.left << "," << button.top << " in "
                << window.left << "," << window.top << "-" << window.right << "," << window.bottom;
        }
    };
    expectButtonsInside("shown");
    CReBarCtrl& bands = frame->GetReBar().GetReBarCtrl();
    EXPECT_EQ(1u, bands.GetRowCount());

    // The left edge dragged far to the right: the bars wrap and the window grows with them.
    const CRect wide = FloatingWindowRect();
    const int middle = (wide.top + wide.bottom) / 2;
    DragEdge(POINT{wide.left + 1, middle}, POINT{wide.left + 500, middle});
    ASSERT_LT(FloatingWindowRect().Width(), wide.Width() - 400);
    EXPECT_GT(bands.GetRowCount(), 1u);
    expectButtonsInside("narrowed");

    // Back to the old width: the bars lie in one row again and the window is as tall as before.
    DragEdge(POINT{FloatingWindowRect().left + 1, middle}, POINT{wide.left, middle});
    EXPECT_NEAR(wide.Width(), FloatingWindowRect().Width(), 2);
    EXPECT_EQ(1u, bands.GetRowCount());
    EXPECT_EQ(wide.Height(), FloatingWindowRect().Height());
    expectButtonsInside("widened");

    // Unfolded and folded again, the buttons stay where they can be clicked.
    ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
    expectButtonsInside("unfolded");
    ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
    expectButtonsInside("folded");
}

TEST_F(PreviewSetupWindow, AFoldRecordThatCannotBeReadLeavesTheWindowUnfolded)
{
    ASSERT_TRUE(ChooseMenu({"View|表示", "Preview Setup|プレビュー設定"}));
    Settle();
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    struct Case {
        std::string bytes;
        BOOL loaded;
        bool folded;
    };
    const std::string folded = "#PROPLIST.VER 100/LINE 1\nPreviewLayout.PreviewFlag\t=\t1\n";
    const Case cases[] = {
        {folded, TRUE, true},
        {"#PROPLIST.VER 100/LINE 1\nPreviewLayout.PreviewFlag\t=\tyes\n", TRUE, false},
        {"not a property list at all", TRUE, false},
        {folded.substr(0, 20), TRUE, false},
        {std::string(100000, '#'), TRUE, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(App().WriteProfileBinary("Settings", "PreviewLayout",
                                             reinterpret_cast<BYTE*>(const_cast<char*>(c.bytes.data())),
                                             (UINT)c.bytes.size()));
        EXPECT_EQ(c.loaded, view->LoadLayoutFromProfile("Settings", "PreviewLayout"))
            << c.bytes.substr(0, 40);
        EXPECT_EQ(c.folded, view->IsFolded() != FALSE) << c.bytes.substr(0, 40);
    }
    // No record at all is no layout of the view.
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kSettings, "PreviewLayout");
    EXPECT_FALSE(view->LoadLayoutFromProfile("Settings", "PreviewLayout"));
    // What the view writes reads back.
    EXPECT_TRUE(view->SaveLayoutToProfile("Settings", "PreviewLayout"));
    BYTE* data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(App().GetProfileBinary("Settings", "PreviewLayout", &data, &size));
    BOOL readFolded = TRUE;
    EXPECT_TRUE(CPreviewDetailView::ParseLayoutRecord(data, size, readFolded));
    EXPECT_FALSE(readFolded);
    delete[] data;
}

// A setup naming a screen file that is not open.
std::string WriteProblemSetup(const std::string& path, const std::string& missingScreen)
{
    auto* doc = dynamic_cast<CPreviewDoc*>(GetTessarinApp()->m_pPreviewTemplate->OpenDocumentFile(nullptr));
    EXPECT_NE(nullptr, doc);
    CPreviewScreenGroup& group = doc->GetDetail().m_group;
    group.GetScreen(0)->m_screenFile.m_fileName = missingScreen.c_str();
    EXPECT_TRUE(doc->OnSaveDocument(path.c_str()));
    doc->OnCloseDocument();
    return path;
}

// Shows four layers of doc, the first three affine, as the Basis page would.
void ShowThreeAffineLayers(CPreviewDoc& doc)
{
    CPreviewScreenGroup& group = doc.GetDetail().m_group;
    group.ModifyState(CPreviewScreenGroup::StateEnabled, CPreviewScreenGroup::StateEnabled);
    while (group.GetScreenCount() < 4)
        group.AddScreen();
    for (int i = 0; i < 4; ++i)
        group.GetScreen(i)->SetState(CPreviewScreenItem::StateShown |
                                     (i < 3 ? CPreviewScreenItem::StateKindAffine : 0));
    group.UpdateBgAssignment();
}

// The text of a missing-file line between its BG number and the file's name.
CString MissingScreenLine()
{
    const CString format = Loaded(IDS_PREVIEW_MISSING_SCREEN);
    const int after = format.Find("%d") + 2;
    return format.Mid(after, format.Find("%s") - after);
}

TEST_F(PreviewSetupWindow, PreviewWithMissingFilesAndThreeAffineLayersAsksOnceAndShowsOneBox)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    const std::string missing = m_folder.Path("gone.zsc");
    auto* doc = dynamic_cast<CPreviewDoc*>(
        OpenThroughMenu(WriteProblemSetup(m_folder.Path("problems.zpv"), missing)));
    ASSERT_NE(nullptr, doc);
    ShowThreeAffineLayers(*doc);
    Settle();
    m_boxes.Clear();

    // No: the run goes on with the file missing, and stops at the affine layers.
    m_boxes.Answer(IDNO);
    Key(VK_F5);
    ASSERT_EQ(2u, m_boxes.Count()) << m_boxes.Last().text.GetString();
    const CString question = m_boxes.Requests()[0].text;
    EXPECT_NE(-1, question.Find(MissingScreenLine()));
    // The line names the file that is not open.
    EXPECT_NE(-1, question.Find("gone.zsc")) << question.GetString();
    EXPECT_NE(0u, m_boxes.Requests()[0].type & MB_YESNO);
    EXPECT_EQ(Loaded(IDS_PREVIEW_THREE_AFFINE_BGS), m_boxes.Requests()[1].text);

    // Yes: the file cannot be opened, so the last box names it before the affine warning.
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    Key(VK_F5);
    ASSERT_GE(m_boxes.Count(), 2u);
    const CString last = m_boxes.Last().text;
    const int missingAt = last.Find(MissingScreenLine());
    const int affineAt = last.Find(Loaded(IDS_PREVIEW_THREE_AFFINE_BGS));
    EXPECT_NE(-1, missingAt);
    EXPECT_GT(affineAt, missingAt);
    // Nothing went to the target but the connection.
    for (const TargetLogRecord& record : package.TargetLog())
        EXPECT_FALSE(record.Get("dir") == "in" && record.Get("type") == "261") << record.Get("type");
}

// The Preview button looks as it acts: greyed while there is no setup to send, in colour
// once a setup is open and a click sends it.
TEST_F(PreviewSetupWindow, ThePreviewButtonIsDrawnInColourWhenItCanBePressed)
{
    // The coloured dots of the button's picture on the screen.
    const auto colouredDots = [] {
        CToolBar& bar = SetupFrame()->GetToolBar(1);
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        RECT button = {};
        bar.GetItemRect(bar.CommandToIndex(IDC_PREVIEW_RUN), &button);
        HDC dc = ::GetDC(bar.GetSafeHwnd());
        int coloured = 0;
        for (int y = button.top; y < button.bottom; ++y)
            for (int x = button.left; x < button.right; ++x) {
                const COLORREF c = ::GetPixel(dc, x, y);
                const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                coloured += std::max({r, g, b}) - std::min({r, g, b}) > 80;
            }
        ::ReleaseDC(bar.GetSafeHwnd(), dc);
        return coloured;
    };
    ASSERT_TRUE(ChooseMenu({"View|表示", "Preview Setup|プレビュー設定"}));
    Settle();
    ASSERT_NE(nullptr, SetupFrame());
    EXPECT_FALSE(SetupFrame()->GetToolBar(1).GetToolBarCtrl().IsButtonEnabled(IDC_PREVIEW_RUN));
    EXPECT_EQ(0, colouredDots());

    ASSERT_NE(nullptr, OpenThroughMenu(WriteSetup("shown.zpv")));
    Settle();
    EXPECT_TRUE(SetupFrame()->GetToolBar(1).GetToolBarCtrl().IsButtonEnabled(IDC_PREVIEW_RUN));
    EXPECT_GT(colouredDots(), 20);
}

TEST_F(PreviewSetupWindow, ThePreviewButtonSendsTheSetupToTheTarget)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_NE(nullptr, OpenThroughMenu(WriteSetup("run.zpv")));
    Settle();
    m_boxes.Clear();
    PressBarButton(1, IDC_PREVIEW_RUN);
    for (int i = 0; i < 100 && !package.WaitForRecords("in", 20, 50); ++i)
        Settle(20);
    std::vector<std::string> types;
    for (const TargetLogRecord& record : package.TargetLog())
        if (record.Get("dir") == "in")
            types.push_back(record.Get("type"));
    ASSERT_FALSE(types.empty());
    EXPECT_EQ("0", types.front());
    EXPECT_EQ("259", types.back());
    EXPECT_EQ(0u, m_boxes.Count());
    EXPECT_TRUE(App().GetPreviewSession().m_connected);

    // The viewer's notice shows how its banks are used; without the target every bank is "-".
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    view->SendMessage(WM_APP);
    ASSERT_EQ(7u, view->GetViewerBankTexts().size());
    EXPECT_STREQ("2D", view->GetViewerBankTexts()[0].GetString());
    EXPECT_TRUE(ChooseMenu({"View|表示", "Disconnect Preview Target|プレビューターゲットを切断"}));
    ASSERT_TRUE(package.StopTarget());
    ::SetEnvironmentVariableA("ZERTAVIEWER_ROOT", nullptr);
    view->SendMessage(WM_APP);
    for (const CString& text : view->GetViewerBankTexts())
        EXPECT_STREQ("-", text.GetString());
}

TEST_F(PreviewSetupWindow, PreviousAndNextCycleThroughTheOpenSetupsKeepingTheirMarks)
{
    const std::string paths[3] = {WriteSetup("a.zpv"), WriteSetup("b.zpv"), WriteSetup("c.zpv")};
    CPreviewDoc* docs[3] = {};
    for (int i = 0; i < 3; ++i) {
        docs[i] = dynamic_cast<CPreviewDoc*>(OpenThroughMenu(paths[i]));
        ASSERT_NE(nullptr, docs[i]);
    }
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    docs[0]->SetModifiedFlag(TRUE);
    view->SelectPreviewDocument(docs[1]);
    EXPECT_EQ(docs[1], view->GetCurrentDocument());

    const struct {
        UINT command;
        int expected;
    } steps[] = {{ID_PREVIEW_PREVIOUS_FILE, 0},
                 {ID_PREVIEW_PREVIOUS_FILE, 2},
                 {ID_PREVIEW_NEXT_FILE, 0},
                 {ID_PREVIEW_NEXT_FILE, 1}};
    for (const auto& step : steps) {
        ClickSetupBarButton(0, step.command);
        EXPECT_EQ(docs[step.expected], view->GetCurrentDocument()) << step.command;
        EXPECT_TRUE(docs[0]->IsModified());
        EXPECT_FALSE(docs[1]->IsModified());
        EXPECT_FALSE(docs[2]->IsModified());
    }
    // The combo lists every setup, the modified one marked.
    CAbbreviableComboBox* combo = view->GetPreviewFileCombo();
    ASSERT_NE(nullptr, combo);
    ::SendMessageA(combo->GetSafeHwnd(), WM_COMMAND, 0, 0);
    view->FillPreviewFileCombo();
    int marked = 0;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        if (text == Loaded(IDS_PREVIEW_MODIFIED_MARK) + docs[0]->GetDisplayName())
            ++marked;
    }
    EXPECT_EQ(1, marked);
    EXPECT_EQ(3, combo->GetCount());
}

TEST_F(PreviewSetupWindow, TheSetupFileListDropsDownAsWideAsItsLongestName)
{
    const std::string shortName = WriteSetup("a.zpv");
    const std::string longName =
        WriteSetup("a-setup-whose-file-name-runs-on-well-past-the-width-of-the-list.zpv");
    ASSERT_NE(nullptr, OpenThroughMenu(shortName));
    ASSERT_NE(nullptr, OpenThroughMenu(longName));
    ShowSetupWindowUnfolded();
    CAbbreviableComboBox* combo = SetupView()->GetPreviewFileCombo();
    ASSERT_NE(nullptr, combo);
    ASSERT_EQ(2, combo->GetCount());
    // The widest entry in the list's own font, as the drop-down draws it.
    int widest = 0;
    HDC dc = ::GetDC(combo->GetSafeHwnd());
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(combo->SendMessage(WM_GETFONT)));
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        SIZE extent = {};
        ::GetTextExtentPoint32A(dc, text, text.GetLength(), &extent);
        widest = std::max(widest, static_cast<int>(extent.cx));
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(combo->GetSafeHwnd(), dc);
    CRect box;
    combo->GetWindowRect(&box);
    ASSERT_GT(widest, box.Width());
    EXPECT_GE(static_cast<int>(combo->SendMessage(CB_GETDROPPEDWIDTH)), widest);
    // The list opened shows it so.
    Click(combo->GetSafeHwnd(), POINT{box.Width() / 2, box.Height() / 2});
    COMBOBOXINFO info = {sizeof info};
    ASSERT_TRUE(::GetComboBoxInfo(combo->GetSafeHwnd(), &info));
    CRect list;
    ::GetWindowRect(info.hwndList, &list);
    EXPECT_GE(list.Width(), widest);
    Key(VK_ESCAPE);
}

UINT g_chosen = 0;
std::vector<CString> g_menuItems;

TEST_F(PreviewSetupWindow, TheMenuKeyOpensTheContextMenuWhoseNewPreviewMakesASetup)
{
    ASSERT_TRUE(ChooseMenu({"View|表示", "Preview Setup|プレビュー設定"}));
    Settle();
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    g_menuItems.clear();
    g_chosen = 0;
    PopupMenuTracker previous = SetPopupMenuTracker([](HMENU popup, POINT, HWND) -> UINT {
        for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
            char text[128] = {};
            ::GetMenuStringA(popup, (UINT)i, text, sizeof text, MF_BYPOSITION);
            g_menuItems.push_back(text);
        }
        return g_chosen;
    });
    view->SendMessage(WM_CONTEXTMENU, (WPARAM)view->GetSafeHwnd(), MAKELPARAM(-1, -1));
    ASSERT_EQ(7u, g_menuItems.size());
    EXPECT_STREQ(Text("&New preview", "新規プレビュー(&N)"), g_menuItems[0].GetString());
    EXPECT_STREQ(Text("Update File &Links", "ファイルリンクの更新(&L)"), g_menuItems[6].GetString());

    g_chosen = ID_PREVIEW_NEW;
    view->SendMessage(WM_CONTEXTMENU, (WPARAM)view->GetSafeHwnd(), MAKELPARAM(-1, -1));
    Settle();
    SetPopupMenuTracker(previous);
    ASSERT_NE(nullptr, view->GetCurrentDocument());
    EXPECT_NE(-1, view->GetCurrentDocument()->GetPathName().Find(".zpv"));
}

// The row number and View columns of both Basis lists are wide enough for their titles.
// A setup whose two BG layers hold the widest values of their columns (the positions, the
// start, the scales and the turn at the ends of their ranges) and whose OBJ layer, shown,
// places animations at the ends of their positions (and moreAnimations after them), written by the
// program and closed again.
std::string WriteWidestValuesSetup(const std::string& path, int moreAnimations = 0)
{
    auto* doc = dynamic_cast<CPreviewDoc*>(GetTessarinApp()->m_pPreviewTemplate->OpenDocumentFile(nullptr));
    EXPECT_NE(nullptr, doc);
    if (doc == nullptr)
        return path;
    CPreviewScreenGroup& group = doc->GetDetail().m_group;
    group.ModifyState(CPreviewScreenGroup::StateEnabled | CPreviewScreenGroup::StateAutoPriority,
                      CPreviewScreenGroup::StateEnabled);
    while (group.GetScreenCount() < 2)
        group.AddScreen();
    doc->GetDetail().m_cell.RemoveAllAnimations();
    doc->GetDetail().m_cell.ModifyState(CPreviewCellItem::StateShown, CPreviewCellItem::StateShown);
    const int ends[2][2] = {{PreviewBgPositionMin, PreviewAnimationPositionMin},
                            {PreviewBgPositionMax, PreviewAnimationPositionMax}};
    for (int i = 0; i < 2; ++i) {
        CPreviewScreenItem* layer = group.GetScreen(i);
        layer->SetState(CPreviewScreenItem::StateShown);
        layer->m_positionX = layer->m_positionY = ends[i][0];
        layer->m_startPositionX = layer->m_startPositionY = 8 * PreviewBgStartMax;
        layer->m_affine.scaleX = layer->m_affine.scaleY = i == 0 ? -PreviewBgScaleMax : PreviewBgScaleMax;
        layer->m_affine.rotate = i == 0 ? -360 : 360;
        layer->m_priority = 3;
        CPreviewAnimationItem* entry = doc->GetDetail().m_cell.AddAnimation();
        entry->m_positionX = entry->m_positionY = ends[i][1];
    }
    for (int i = 0; i < moreAnimations; ++i)
        doc->GetDetail().m_cell.AddAnimation();
    group.UpdateBgAssignment();
    EXPECT_TRUE(doc->OnSaveDocument(path.c_str()));
    doc->OnCloseDocument();
    return path;
}

// Every column of the two lists shows its whole title and the widest values its cells take:
// ScaleX and ScaleY are told apart, a position of 32767 reads in full.
TEST_F(PreviewSetupWindow, EveryColumnShowsItsWholeTitleAndItsWidestValues)
{
    ASSERT_NE(nullptr, OpenThroughMenu(WriteWidestValuesSetup(m_folder.Path("columns.zpv"))));
    Settle();
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    for (CTreeListCtrl* list :
         {&view->GetBasisPage()->GetBgList(), &view->GetBasisPage()->GetAnimationList()}) {
        CHeaderCtrl* header = list->GetHeaderCtrl();
        ASSERT_NE(nullptr, header);
        ASSERT_EQ(2, GetListRowCount(*list));
        const auto textWidth = [](HWND window, const char* text) {
            HDC dc = ::GetDC(window);
            HGDIOBJ previous = ::SelectObject(dc, (HFONT)::SendMessageA(window, WM_GETFONT, 0, 0));
            SIZE size = {};
            ::GetTextExtentPoint32A(dc, text, (int)strlen(text), &size);
            ::SelectObject(dc, previous);
            ::ReleaseDC(window, dc);
            return (int)size.cx;
        };
        for (int column = 0; column < header->GetItemCount(); ++column) {
            char title[64] = {};
            HDITEMA item = {};
            item.mask = HDI_TEXT;
            item.pszText = title;
            item.cchTextMax = sizeof title;
            ASSERT_TRUE(header->GetItem(column, &item));
            const int width = list->GetColumnWidth(column);
            EXPECT_GT(width, textWidth(header->GetSafeHwnd(), title) + 6) << title;
            for (int row = 0; row < 2; ++row) {
                const CString text = GetListCellText(*list, row, column);
                // The cell draws its text 2 pixels in from both of its edges.
                EXPECT_LE(textWidth(list->GetSafeHwnd(), text) + 4, width)
                    << title << ": " << text.GetString();
            }
        }
    }
    CTreeListCtrl& bg = view->GetBasisPage()->GetBgList();
    EXPECT_STREQ("-256.00", GetListCellText(bg, 0, BgColumnScaleX).GetString());
    EXPECT_STREQ("-524288", GetListCellText(bg, 0, BgColumnX).GetString());
    EXPECT_STREQ("32767",
                 GetListCellText(view->GetBasisPage()->GetAnimationList(), 1, AnimationColumnX).GetString());
}

// A list scrolled in one setup starts at its top-left corner in the next setup shown, and
// again when the first comes back.
TEST_F(PreviewSetupWindow, EachSetupShownStartsItsListsAtTheirTopLeft)
{
    const std::string paths[2] = {WriteWidestValuesSetup(m_folder.Path("first.zpv"), 10),
                                  WriteWidestValuesSetup(m_folder.Path("second.zpv"), 10)};
    for (const std::string& path : paths)
        ASSERT_NE(nullptr, OpenThroughMenu(path));
    ASSERT_NO_FATAL_FAILURE(ShowSetupWindowUnfolded());
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    CDockWindowInfo* window = Frame().FindDockingWindow(ID_VIEW_PREVIEW_SETUP);
    CWnd* floating = window != nullptr && window->GetFrameContext() != nullptr
                         ? window->GetFrameContext()->GetFloatingFrame()
                         : nullptr;
    ASSERT_NE(nullptr, floating);
    floating->MoveWindow(0, 0, 1000, 900);
    Settle();
    CTreeListCtrl& bg = view->GetBasisPage()->GetBgList();
    CTreeListCtrl& animations = view->GetBasisPage()->GetAnimationList();
    ASSERT_GT(GetListRowCount(animations), 10);

    // The user scrolls the BG list to the right and the animation list down: two clicks on the
    // right arrow of the one's scroll bar and on the down arrow of the other's.
    const auto clickTwice = [](CWnd& list, bool right) {
        CRect client;
        list.GetClientRect(&client);
        list.ClientToScreen(&client);
        const POINT arrow = right ? POINT{client.right - ::GetSystemMetrics(SM_CXHSCROLL) / 2,
                                          client.bottom + ::GetSystemMetrics(SM_CYHSCROLL) / 2}
                                  : POINT{client.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2,
                                          client.bottom - ::GetSystemMetrics(SM_CYVSCROLL) / 2};
        system_input::MoveMouseTo(arrow);
        Settle(50);
        for (int click = 0; click < 2; ++click) {
            system_input::Button(false, true);
            system_input::Button(false, false);
            Settle(50);
        }
    };
    clickTwice(bg, true);
    clickTwice(animations, false);
    Settle(200);
    ASSERT_GT(bg.GetScrollPos(SB_HORZ), 0);
    ASSERT_GT(animations.GetTopIndex(), 0);

    for (UINT command : {ID_PREVIEW_NEXT_FILE, ID_PREVIEW_PREVIOUS_FILE}) {
        SCOPED_TRACE(command);
        ClickSetupBarButton(0, command);
        Settle();
        EXPECT_EQ(0, bg.GetScrollPos(SB_HORZ));
        EXPECT_EQ(0, animations.GetScrollPos(SB_HORZ));
        EXPECT_EQ(0, animations.GetTopIndex());
        RECT first = {};
        ASSERT_TRUE(bg.GetItemRect(0, &first, LVIR_BOUNDS));
        EXPECT_GE(first.left, -2);
    }
}

// Each tab brings its own page onto the screen: the window's picture with each page in front
// shows more than the bare page colour and differs from the picture of every other page. The
// pictures are written to be looked at as <TESSARIN_PREVIEW_SHOT>0.bmp to 3.bmp, or as
// preview-page0.bmp to preview-page3.bmp in the temporary folder; with TESSARIN_PREVIEW_SHOT_BG
// set, "Show BG" is clicked on first.
TEST_F(PreviewSetupWindow, EachTabPaintsItsOwnPageOnTheScreen)
{
    auto* doc = dynamic_cast<CPreviewDoc*>(OpenThroughMenu(WriteSetup("look.zpv")));
    ASSERT_NE(nullptr, doc);
    Settle();
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    UnfoldSetupWindow();
    CDockWindowInfo* window = Frame().FindDockingWindow(ID_VIEW_PREVIEW_SETUP);
    CDockFrameWndContext* context = window != nullptr ? window->GetFrameContext() : nullptr;
    CWnd* floating = context != nullptr ? context->GetFloatingFrame() : nullptr;
    ASSERT_NE(nullptr, floating);
    floating->MoveWindow(0, 0, 1000, 900);
    Settle(300);
    CWnd* showBg = view->GetBasisPage()->GetDlgItem(IDC_BASIS_SHOW_BG);
    ASSERT_NE(nullptr, showBg);
    if (std::getenv("TESSARIN_PREVIEW_SHOT_BG") != nullptr)
        Click(showBg->GetSafeHwnd(), POINT{6, 6});
    Settle();
    const char* shot = std::getenv("TESSARIN_PREVIEW_SHOT");
    CTabCtrl& tabs = view->GetTabCtrl();
    ASSERT_EQ(4, tabs.GetItemCount());
    std::vector<WindowPicture> pictures;
    for (int i = 0; i < tabs.GetItemCount(); ++i) {
        RECT tab = {};
        tabs.GetItemRect(i, &tab);
        Click(tabs.GetSafeHwnd(), POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
        Settle(300);
        ASSERT_EQ(i, tabs.GetCurSel());
        CWnd* page = view->GetPage(i);
        ASSERT_NE(nullptr, page);
        WindowPicture picture;
        ASSERT_TRUE(ReadWindowPicture(page->GetSafeHwnd(), picture));
        EXPECT_GT(picture.ColourCount(), 2u) << "page " << i;
        for (size_t earlier = 0; earlier < pictures.size(); ++earlier)
            EXPECT_NE(pictures[earlier], picture) << "pages " << earlier << " and " << i;
        pictures.push_back(picture);
        const std::string name = "preview-page" + std::to_string(i) + ".bmp";
        EXPECT_TRUE(shot != nullptr ? SaveWindowShot(floating->GetSafeHwnd(),
                                                     (std::string(shot) + std::to_string(i) + ".bmp").c_str())
                                    : SaveWindowShotInTemp(floating->GetSafeHwnd(), name));
    }
}

// The program started beside a palette, a character file linked to it and a cell file with
// one animation "Walk" on it.
class PreviewSetupWithCellFiles : public PreviewSetupWindow
{
protected:
    void BeforeStart() override
    {
        PreviewSetupWindow::BeforeStart();
        WriteFiles({"Walk"});
    }
    // The palette, the characters and the cell file of one cell with an animation of each
    // label, in order.
    void WriteFiles(std::initializer_list<const char*> labels)
    {
        WriteDistinctPalette(palette, 1, 0);
        WriteCharacterFile(character, palette, RECT{0, 0, 8, 8}, 1);
        CellTestObjDoc cells;
        cells.SetLinkedCharFile(character.c_str());
        EXPECT_EQ(0, cells.AddCell());
        int index = 0;
        for (const char* label : labels) {
            EXPECT_GE(cells.AddAnimation(index, 0), 0);
            cells.SetAnimationName(index++, label, 0);
        }
        EXPECT_EQ(1, cells.WriteCellFile(cellPath.c_str(), 1));
    }

    const std::string palette = m_folder.Path("obj.zcl");
    const std::string character = m_folder.Path("obj.zcg");
    const std::string cellPath = m_folder.Path("obj.zce");
};

TEST_F(PreviewSetupWithCellFiles, TheSetupFollowsOpenDocumentsAndTheirAnimationLabels)
{
    // Nothing is open: the model hears of no document.
    CPreviewCellFacts facts;
    EXPECT_FALSE(GetPreviewDocuments().GetCell(cellPath.c_str(), facts));
    CDocument* cell = Open(cellPath);
    ASSERT_NE(nullptr, cell);
    ASSERT_TRUE(GetPreviewDocuments().GetCell(cellPath.c_str(), facts));
    EXPECT_FALSE(facts.twoDimensional && facts.characterPath.IsEmpty());
    ASSERT_EQ(1, facts.animations.GetCount());
    EXPECT_STREQ("Walk", facts.animations.labels[0].GetString());
    CPreviewCharacterFacts characterFacts;
    EXPECT_TRUE(GetPreviewDocuments().GetCharacter(character.c_str(), characterFacts) ||
                Open(character) != nullptr);
    EXPECT_TRUE(GetPreviewDocuments().GetCharacter(character.c_str(), characterFacts));
    EXPECT_EQ(7, characterFacts.colorMode);

    // A setup whose OBJ layer shows the animation follows its renaming.
    auto* doc = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(nullptr, doc);
    Settle();
    CPreviewCellItem& obj = doc->GetDetail().m_cell;
    obj.m_cellFile.m_fileName = cell->GetPathName();
    obj.GetAnimation(0)->m_labelName = "Walk";
    obj.RefreshCellFile(true, false);
    doc->SetModifiedFlag(FALSE);
    ASSERT_NE(nullptr, SetupView());
    auto* cells = dynamic_cast<CCellDocBase*>(cell);
    ASSERT_NE(nullptr, cells);
    cells->SetAnimationName(0, "Run", 1);
    EXPECT_STREQ("Run", obj.GetAnimation(0)->m_labelName.GetString());
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(PreviewSetupWithCellFiles, SavingTheCellFileUnderANewNameAndRenamingItsAnimationReachEveryOpenSetup)
{
    CDocument* cell = Open(cellPath);
    ASSERT_NE(nullptr, cell);
    // Two setups whose OBJ layers show the animation "Walk" of the cell file, saved.
    CPreviewDoc* setups[2] = {};
    for (int i = 0; i < 2; ++i) {
        setups[i] = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
        ASSERT_NE(nullptr, setups[i]);
        CPreviewCellItem& obj = setups[i]->GetDetail().m_cell;
        obj.m_cellFile.m_fileName = cell->GetPathName();
        obj.GetAnimation(0)->m_labelName = "Walk";
        obj.RefreshCellFile(true, false);
        ASSERT_TRUE(setups[i]->OnSaveDocument(m_folder.Path(i == 0 ? "one.zpv" : "two.zpv").c_str()));
        EXPECT_FALSE(setups[i]->IsModified());
    }
    Settle();

    // The cell window in front, File > Save As under a new name.
    auto* cells = dynamic_cast<CCellDocBase*>(cell);
    ASSERT_NE(nullptr, cells);
    POSITION position = cell->GetFirstViewPosition();
    CView* cellView = cell->GetNextView(position);
    ASSERT_NE(nullptr, cellView);
    if (CFrameWnd* child = cellView->GetParentFrame())
        child->ActivateFrame();
    ::SetFocus(cellView->GetSafeHwnd());
    Settle();
    const std::string renamed = m_folder.Path("renamed.zce");
    AnswerFileDialogs({renamed});
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save As...|名前を付けて保存..."}));
    ASSERT_EQ(0, cell->GetPathName().CompareNoCase(renamed.c_str()));
    for (CPreviewDoc* setup : setups) {
        EXPECT_EQ(0, setup->GetDetail().m_cell.m_cellFile.m_fileName.CompareNoCase(renamed.c_str()))
            << setup->GetDetail().m_cell.m_cellFile.m_fileName.GetString();
        EXPECT_TRUE(setup->IsModified());
        setup->SetModifiedFlag(FALSE);
    }

    // The animation renamed in the cell file: both setups follow.
    cells->SetAnimationName(0, "Run", 1);
    for (CPreviewDoc* setup : setups) {
        EXPECT_STREQ("Run", setup->GetDetail().m_cell.GetAnimation(0)->m_labelName.GetString());
        EXPECT_TRUE(setup->IsModified());
    }
}

// Two setups, the first and the second saved, whose OBJ layers show animations of the cell
// file by their labels; the second is the one the setup window shows.
class PreviewSetupsOfOneCellFile : public PreviewSetupWithCellFiles
{
protected:
    // Writes the setups and opens them through File > Open, the last one last.
    void MakeSetups(std::initializer_list<std::vector<const char*>> labels, CDocument* cell)
    {
        std::vector<std::string> paths;
        for (const std::vector<const char*>& names : labels) {
            auto* doc = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
            ASSERT_NE(nullptr, doc);
            CPreviewCellItem& obj = doc->GetDetail().m_cell;
            obj.ModifyState(CPreviewCellItem::StateShown, CPreviewCellItem::StateShown);
            obj.m_cellFile.m_fileName = cell->GetPathName();
            obj.RemoveAllAnimations();
            for (const char* name : names) {
                CPreviewAnimationItem* entry = obj.AddAnimation();
                entry->SetState(CPreviewAnimationItem::StateShown);
                entry->m_labelName = name;
            }
            obj.RefreshCellFile(true, false);
            paths.push_back(m_folder.Path(paths.empty() ? "one.zpv" : "two.zpv"));
            ASSERT_TRUE(doc->OnSaveDocument(paths.back().c_str()));
            doc->OnCloseDocument();
            Settle();
        }
        for (const std::string& path : paths) {
            auto* doc = dynamic_cast<CPreviewDoc*>(OpenThroughMenu(path));
            ASSERT_NE(nullptr, doc);
            m_setups.push_back(doc);
        }
        Settle();
        ASSERT_NE(nullptr, SetupView());
        ASSERT_EQ(m_setups.back(), SetupView()->GetCurrentDocument());
        for (CPreviewDoc* setup : m_setups)
            ASSERT_FALSE(setup->IsModified());
    }
    static bool LabelFound(CPreviewDoc* setup, int entry)
    {
        return !setup->GetDetail().m_cell.GetAnimation(entry)->HasState(
            CPreviewAnimationItem::StateLabelNotFound);
    }
    // The text colour of a label cell of the setup window's animation list.
    static COLORREF LabelColour(int row)
    {
        CTreeListCell* cell = GetListCell(SetupView()->GetBasisPage()->GetAnimationList(), row, 2);
        return cell != nullptr ? cell->m_colors[CTreeListCell::ColorText] : CLR_INVALID;
    }

    std::vector<CPreviewDoc*> m_setups;
};

TEST_F(PreviewSetupsOfOneCellFile, ClosingAndReopeningTheCellFileReachesEveryOpenSetup)
{
    CDocument* cell = OpenThroughMenu(cellPath);
    ASSERT_NE(nullptr, cell);
    MakeSetups({{"Walk"}, {"Walk"}}, cell);
    for (CPreviewDoc* setup : m_setups)
        ASSERT_TRUE(LabelFound(setup, 0));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), LabelColour(0));

    // The cell window in front, File > Close: neither setup finds its animation any longer, the
    // window shows the label greyed.
    POSITION position = cell->GetFirstViewPosition();
    CView* cellView = cell->GetNextView(position);
    ASSERT_NE(nullptr, cellView);
    cellView->GetParentFrame()->ActivateFrame();
    Settle();
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Close|閉じる"}));
    Settle();
    CPreviewCellFacts facts;
    ASSERT_FALSE(GetPreviewDocuments().GetCell(cellPath.c_str(), facts));
    for (CPreviewDoc* setup : m_setups) {
        EXPECT_FALSE(LabelFound(setup, 0)) << setup->GetPathName().GetString();
        EXPECT_STREQ("Walk", setup->GetDetail().m_cell.GetAnimation(0)->m_labelName.GetString());
    }
    EXPECT_EQ(::GetSysColor(COLOR_GRAYTEXT), LabelColour(0));
    EXPECT_STREQ("[C]Walk",
                 GetListCellText(SetupView()->GetBasisPage()->GetAnimationList(), 0, 2).GetString());

    // File > Open brings it back: both setups find "Walk" again, the first among them too
    // although the window does not show it.
    ASSERT_NE(nullptr, OpenThroughMenu(cellPath));
    Settle();
    for (CPreviewDoc* setup : m_setups) {
        EXPECT_TRUE(LabelFound(setup, 0)) << setup->GetPathName().GetString();
        EXPECT_EQ(0, setup->GetDetail().m_cell.GetAnimation(0)->m_labelId);
    }
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), LabelColour(0));
    EXPECT_STREQ("[C]Walk",
                 GetListCellText(SetupView()->GetBasisPage()->GetAnimationList(), 0, 2).GetString());
}

// The cell file with a second animation "Run".
class PreviewSetupsOfTwoAnimations : public PreviewSetupsOfOneCellFile
{
protected:
    void BeforeStart() override
    {
        PreviewSetupWindow::BeforeStart();
        WriteFiles({"Walk", "Run"});
    }
    // Types text into the cell animation window's list at the label of row, then Enter.
    void RenameInTheList(CCellAnimeListBase& list, int row, const char* text)
    {
        const CRect rect = list.GetCellRect(CCellAnimeListBase::ColumnLabel, row);
        const CPoint scroll = list.GetScrollPosition();
        Click(list.GetSafeHwnd(), CPoint(rect.CenterPoint().x - scroll.x, rect.CenterPoint().y - scroll.y));
        Settle();
        for (const char* c = text; *c != '\0'; ++c) {
            const bool upper = *c >= 'A' && *c <= 'Z';
            if (upper)
                system_input::KeyState(VK_SHIFT, true);
            system_input::PressKey((WORD)(upper ? *c : *c - 'a' + 'A'));
            if (upper)
                system_input::KeyState(VK_SHIFT, false);
        }
        Settle();
        system_input::PressKey(VK_RETURN);
        Settle();
    }
};

TEST_F(PreviewSetupsOfTwoAnimations, ALabelRenamedToANameInUseIsRefusedAndNoSetupChanges)
{
    CDocument* cell = OpenThroughMenu(cellPath);
    ASSERT_NE(nullptr, cell);
    auto* cells = dynamic_cast<CObjDoc*>(cell);
    ASSERT_NE(nullptr, cells);
    MakeSetups({{"Walk"}, {"Walk", "Run"}}, cell);
    EXPECT_STREQ("[C]Run",
                 GetListCellText(SetupView()->GetBasisPage()->GetAnimationList(), 1, 2).GetString());

    // In the cell animation window, "Run" typed over as "Walk": the cell file refuses the name
    // in use, and neither the file nor a setup changes.
    POSITION position = cell->GetFirstViewPosition();
    cell->GetNextView(position)->GetParentFrame()->ActivateFrame();
    Settle();
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Cell Animation Window|セルアニメーション ウィンドウ"}));
    CObjAnimeChildFrm* frame = nullptr;
    position = cell->GetFirstViewPosition();
    while (position != nullptr && frame == nullptr)
        if (CView* view = cell->GetNextView(position))
            frame = dynamic_cast<CObjAnimeChildFrm*>(view->GetParentFrame());
    ASSERT_NE(nullptr, frame);
    Settle();
    CCellAnimeListBase& list = *frame->GetListPane();
    m_boxes.Clear();
    RenameInTheList(list, 1, "Walk");
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ((UINT)IDS_LABEL_TAKEN, m_boxes.Last().stringId);
    system_input::PressKey(VK_ESCAPE);
    Settle();
    EXPECT_STREQ("Walk", cells->GetAnimation(0)->GetLabel().GetString());
    EXPECT_STREQ("Run", cells->GetAnimation(1)->GetLabel().GetString());
    EXPECT_FALSE(cell->IsModified());
    EXPECT_STREQ("Walk", m_setups[0]->GetDetail().m_cell.GetAnimation(0)->m_labelName.GetString());
    EXPECT_STREQ("Walk", m_setups[1]->GetDetail().m_cell.GetAnimation(0)->m_labelName.GetString());
    EXPECT_STREQ("Run", m_setups[1]->GetDetail().m_cell.GetAnimation(1)->m_labelName.GetString());
    for (CPreviewDoc* setup : m_setups) {
        EXPECT_FALSE(setup->IsModified()) << setup->GetPathName().GetString();
        for (int i = 0; i < setup->GetDetail().m_cell.GetAnimationCount(); ++i)
            EXPECT_TRUE(LabelFound(setup, i));
    }
    EXPECT_STREQ("[C]Run",
                 GetListCellText(SetupView()->GetBasisPage()->GetAnimationList(), 1, 2).GetString());

    // A free name is taken: the setup that shows "Run" follows, the other stays as it was.
    RenameInTheList(list, 1, "Dash");
    EXPECT_EQ(1u, m_boxes.Count());
    EXPECT_STREQ("Dash", cells->GetAnimation(1)->GetLabel().GetString());
    EXPECT_STREQ("Dash", m_setups[1]->GetDetail().m_cell.GetAnimation(1)->m_labelName.GetString());
    EXPECT_TRUE(m_setups[1]->IsModified());
    EXPECT_FALSE(m_setups[0]->IsModified());
    EXPECT_STREQ("[C]Dash",
                 GetListCellText(SetupView()->GetBasisPage()->GetAnimationList(), 1, 2).GetString());
}

}  // namespace
