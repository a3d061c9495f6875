// A multi-cell file opened through File > Open in the assembled program: the multi-cell
// window with its four columns, option bar and title, the placements drawn with their
// origin markers and the grid, and the placements edited with real mouse and key input and
// from the menu bar: selection by click and rubber band, dragging, flips, groups, delete,
// copy and paste (also read by another process), undo, and the layout kept for the file.
#include "support/ChildProcess.h"
#include "support/ModifiedMark.h"
#include "support/PropertiesPaneProgram.h"
#include "support/WindowShot.h"
#include "tests/assembled/AnimationButtonChecks.h"
#include "tests/assembled/MultiCellTestFiles.h"
#include "tests/assembled/OptionBarRowChecks.h"

#include "cell/CellFrameLayout.h"
#include "framework/ChildFrame.h"
#include "framework/ListViewEx.h"
#include "graphics/ChrImage.h"
#include "graphics/PaletteLinkService.h"
#include "multicell/MultiCellAnimeChildFrm.h"
#include "multicell/MultiCellChildFrm.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellFile.h"
#include "multicell/MultiCellInfo.h"
#include "multicell/MultiCellView.h"
#include "platform/OleDataObject.h"
#include "graphics/CadDataSource.h"
#include "platform/Menu.h"
#include "res/CellEditingIds.h"
#include "res/resource.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Placement 0 shows cell 0 at the origin, placement 1 cell 1 at (16, 0), placement 2
// cell 0 at (-32, 8).
std::vector<CellPlacement> ThreePlacements()
{
    return {MakePlacement(0, 0, 0), MakePlacement(16, 0, 1), MakePlacement(-32, 8, 0)};
}

class MultiCellWindow : public PropertiesPaneProgram
{
protected:
    void BeforeStart() override { m_files = WriteMultiCellFiles(m_folder, ThreePlacements()); }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        OpenFiles();
    }
    // The user opens the character file (which brings its palette), the cells, then the
    // multi-cells.
    void OpenFiles()
    {
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
        ASSERT_NE(OpenThroughMenu(m_files.cell), nullptr);
        OpenMultiCells();
    }
    void OpenMultiCells()
    {
        m_doc = dynamic_cast<CMultiCellDoc*>(OpenThroughMenu(m_files.multiCell));
        ASSERT_NE(m_doc, nullptr);
        Settle();
        m_view = ViewOf<CMultiCellView>(m_doc);
        ASSERT_NE(m_view, nullptr);
        m_frame = m_view->GetParentMultiCellFrame();
        ASSERT_NE(m_frame, nullptr);
        m_frame->MDIActivate();
        Settle();
    }
    CMultiCellData& Data() { return *m_doc->GetMultiCell(0); }
    // The client point at the middle of canvas dot (x, y) relative to the multi-cell origin.
    POINT ClientOf(int x, int y)
    {
        const int m = static_cast<int>(m_view->m_nMag);
        const CPoint scroll = m_view->GetScrollPosition();
        return POINT{(x + 256) * m + m / 2 - scroll.x, (y + 128) * m + m / 2 - scroll.y};
    }
    // Brings the dot (x, y) into view.
    void Show(int x, int y)
    {
        const int m = static_cast<int>(m_view->m_nMag);
        CRect client;
        m_view->GetClientRect(&client);
        m_view->ScrollTo(std::max(0, (x + 256) * m - client.Width() / 2),
                         std::max(0, (y + 128) * m - client.Height() / 2));
        Settle();
    }
    COLORREF Pixel(POINT client)
    {
        m_view->Invalidate();
        m_view->UpdateWindow();
        HDC dc = ::GetDC(m_view->GetSafeHwnd());
        const COLORREF colour = ::GetPixel(dc, client.x, client.y);
        ::ReleaseDC(m_view->GetSafeHwnd(), dc);
        return colour;
    }
    COLORREF PaletteColour(int index)
    {
        CChrImage* image = FindCharacterImageFor(m_files.character.c_str());
        IPaletteColors* colours = image != nullptr ? image->GetLinkedPalette() : nullptr;
        return colours != nullptr ? colours->GetColorFor(index, 0, 7) & 0xFFFFFF : 0xFFFFFFFF;
    }
    // A left press at from that starts a drag loop of the program: the move to `to` and the
    // release come from another thread while the loop runs.
    void PressAndDrag(POINT from, POINT to, WORD held = 0)
    {
        POINT a = from, b = to;
        ::ClientToScreen(m_view->GetSafeHwnd(), &a);
        ::ClientToScreen(m_view->GetSafeHwnd(), &b);
        system_input::MoveMouseTo(a);
        Settle(60);
        if (held != 0)
            KeyState(held, true);
        const HWND view = m_view->GetSafeHwnd();
        const DWORD uiThread = ::GetCurrentThreadId();
        std::atomic<bool> released{false};
        std::thread rest([a, b, view, uiThread, &released]() {
            // Each move waits until the window's thread has taken the one before it: a busy
            // machine would otherwise hand the canvas a later position as the drag's first
            // move, and the drag would start from there. First the press is taken (the canvas
            // holds the mouse), then each move is followed by two round trips through the
            // window's message loop.
            GUITHREADINFO info = {};
            info.cbSize = sizeof info;
            for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < 5000; ::Sleep(10))
                if (::GetGUIThreadInfo(uiThread, &info) && info.hwndCapture != nullptr)
                    break;
            const auto taken = [view]() {
                DWORD_PTR result = 0;
                for (int round = 0; round < 2; ++round)
                    ::SendMessageTimeoutA(view, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
            };
            // In steps, as a hand moves; the first within the pressed dot (a press inside the
            // selection starts the drag at the first move, from where the pointer is then).
            ::Sleep(400);
            system_input::MoveMouseTo(POINT{a.x + 1, a.y});
            taken();
            ::Sleep(150);
            for (int step = 1; step <= 4; ++step) {
                system_input::MoveMouseTo(POINT{a.x + (b.x - a.x) * step / 4 + (step < 4 ? 1 : 0),
                                                a.y + (b.y - a.y) * step / 4 + (step < 4 ? 1 : 0)});
                taken();
                ::Sleep(150);
            }
            ::Sleep(250);
            system_input::Button(false, false);
            released = true;
        });
        system_input::Button(false, true);
        // The window's thread takes the messages until the button is up.
        Settle(1600);
        while (!released.load())
            Settle(50);
        rest.join();
        Settle();
        if (held != 0)
            KeyState(held, false);
        Settle();
    }
    static void KeyState(WORD key, bool down)
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        ::SendInput(1, &input, sizeof input);
    }
    int SelectedCount() { return Data().GetSelectedCount(); }
    // The current width of a column of the frame's splitter.
    static int Column(CMultiCellChildFrm* frame, int column)
    {
        int width = -1, minimum = 0;
        frame->GetSplitter().GetColumnInfo(column, width, minimum);
        return width;
    }

    MultiCellFiles m_files;
    CMultiCellDoc* m_doc = nullptr;
    CMultiCellView* m_view = nullptr;
    CMultiCellChildFrm* m_frame = nullptr;
};

// The same files in a project: the test folder is the project folder, opened before the
// files (a scene opens only inside its project; a new project asks nothing and makes no
// material folders).
class MultiCellWindowInProject : public MultiCellWindow
{
protected:
    void SetUp() override
    {
        AssembledProgram::SetUp();
        CTessarinApp* app = dynamic_cast<CTessarinApp*>(&App());
        ASSERT_NE(app, nullptr);
        app->m_projectNoAskCreateSubDir = TRUE;
        app->m_projectNoAutoCreateSubDir = TRUE;
        std::string folder = m_folder.Path("");
        folder.pop_back();  // the folder itself, without its trailing backslash
        ASSERT_TRUE(app->OpenProjectFolder(folder.c_str(), FALSE));
        Settle();
        OpenFiles();
    }
    // The multi-cell document a scene opened, its canvas and its frame.
    void FindSceneMultiCells()
    {
        m_doc = nullptr;
        for (CDocument* doc : OpenDocuments())
            if (auto* multiCells = dynamic_cast<CMultiCellDoc*>(doc))
                m_doc = multiCells;
        ASSERT_NE(m_doc, nullptr);
        m_view = ViewOf<CMultiCellView>(m_doc);
        ASSERT_NE(m_view, nullptr);
        m_frame = m_view->GetParentMultiCellFrame();
        ASSERT_NE(m_frame, nullptr);
    }
    // Saves the scene under a name through the Scene menu, as the user would.
    void SaveSceneAs(const std::string& scene)
    {
        AnswerFileDialogs({scene});
        ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Save Scene As...|シーンに名前を付けて保存..."}));
        Settle();
    }
    // Closes the scene through the Scene menu; the window's pointers go with it.
    void CloseScene()
    {
        m_view = nullptr;
        m_frame = nullptr;
        m_doc = nullptr;
        ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Close Scene|シーンを閉じる"}));
        Settle();
    }
    // Opens the scene again through the File menu and finds its multi-cell window.
    void OpenSceneAgain(const std::string& scene)
    {
        ASSERT_NE(OpenThroughMenu(scene), nullptr);
        Settle();
        ASSERT_NO_FATAL_FAILURE(FindSceneMultiCells());
    }
};

}  // namespace

TEST_F(MultiCellWindow, AnOpenedFileShowsTheWindowWithItsColumnsComboAndTitle)
{
    EXPECT_TRUE(m_doc->IsReferenceComplete());
    for (int column = 0; column < 4; ++column)
        EXPECT_NE(m_frame->GetSplitter().GetPane(0, column), nullptr) << column;
    EXPECT_EQ(m_frame->GetFramePaneMultiCellView(), m_view);
    CComboBox& combo = m_frame->GetOptionBar().GetCombo();
    ASSERT_EQ(combo.GetCount(), 1);
    CString text;
    combo.GetLBText(0, text);
    EXPECT_STREQ(text.GetString(), " MCell_00");
    EXPECT_TRUE(combo.IsWindowEnabled());
    CString title;
    m_frame->GetWindowText(title);
    const CString expected =
        CString("crowd.zmc [ ") + CChildFrame::DocumentKindText(IDR_MULTICELL_DOC) + " ]";
    EXPECT_EQ(title, expected);
    // The built-in layout of a new multi-cell window: magnification 4.
    EXPECT_EQ(m_view->m_nMag, 4);
}

TEST_F(MultiCellWindow, TheAnimationButtonShowsItsTextAndOpensTheMultiCellAnimationWindow)
{
    CToolBar& bar = m_frame->GetOptionBar().GetToolBar(1);
    ASSERT_NO_FATAL_FAILURE(ExpectAnimationButtonTextBeside(bar));
    EXPECT_EQ(bar.GetItemID(0), static_cast<UINT>(ID_MULTICELL_ANIMATION_WINDOW));
    // Right of the picture there are dots of the text's colour.
    CRect button;
    bar.GetItemRect(0, &button);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    Settle();
    const COLORREF ink = ::GetSysColor(COLOR_BTNTEXT);
    int inked = 0;
    HDC dc = ::GetDC(bar.GetSafeHwnd());
    for (int x = button.left + 64 + 6; x < button.right - 2; ++x)
        for (int y = button.top + 2; y < button.bottom - 2; ++y)
            inked += ::GetPixel(dc, x, y) == ink ? 1 : 0;
    ::ReleaseDC(bar.GetSafeHwnd(), dc);
    EXPECT_GT(inked, 10);
    Click(bar.GetSafeHwnd(), button.CenterPoint());
    Settle();
    CMultiCellAnimeChildFrm* opened = nullptr;
    POSITION position = m_doc->GetFirstViewPosition();
    while (position != nullptr && opened == nullptr)
        if (CView* view = m_doc->GetNextView(position))
            opened = dynamic_cast<CMultiCellAnimeChildFrm*>(view->GetParentFrame());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Frame().MDIGetActive(), opened);
}

// With two multi-cell windows of the file, the animation window's "Move to Multicell
// Window" brings back the one used last, as it does for the animation windows.
TEST_F(MultiCellWindow, MovingToTheMultiCellWindowBringsBackTheOneUsedLast)
{
    ASSERT_TRUE(ChooseMenu({"Window|ウィンドウ", "New Window|新しいウィンドウを開く"}));
    auto* second = dynamic_cast<CMultiCellChildFrm*>(Frame().MDIGetActive());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, m_frame);
    ASSERT_EQ(second->GetActiveDocument(), m_doc);
    ASSERT_TRUE(ChooseMenu(
        {"Multicell|マルチセル", "Multicell Animation Window|マルチセルアニメーション ウィンドウ"}));
    auto* animation = dynamic_cast<CMultiCellAnimeChildFrm*>(Frame().MDIGetActive());
    ASSERT_NE(animation, nullptr);
    // The animation window's button sends its command.
    animation->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ANIME_OPEN_MULTICELL_WINDOW, BN_CLICKED), 0);
    Settle();
    EXPECT_EQ(Frame().MDIGetActive(), second);
    // Back in the first window (both windows carry the file's name in the Window menu, so
    // it is brought forward as a click on it would), the animation window is reused and
    // leads back to the first.
    Frame().MDIActivate(m_frame);
    Settle();
    ASSERT_EQ(Frame().MDIGetActive(), m_frame);
    ASSERT_TRUE(ChooseMenu(
        {"Multicell|マルチセル", "Multicell Animation Window|マルチセルアニメーション ウィンドウ"}));
    EXPECT_EQ(Frame().MDIGetActive(), animation);
    animation->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ANIME_OPEN_MULTICELL_WINDOW, BN_CLICKED), 0);
    Settle();
    EXPECT_EQ(Frame().MDIGetActive(), m_frame);
}

// The window made so narrow that its option bar's bands wrap, then wide again: the bands are
// back in one row, each right after the one before.
TEST_F(MultiCellWindow, ItsOptionBarsBandsLieInOneRowAgainWhenTheWindowIsWidened)
{
    option_bar_rows::ExpectBandsRejoinAfterNarrowing(*m_frame, m_frame->GetOptionBar(), [] { Settle(20); });
}

TEST_F(MultiCellWindow, ThePlacementsAreDrawnWithTheirMarkersOverTheBackdropAndGrid)
{
    Show(0, 0);
    const COLORREF cell = PaletteColour(3), backdrop = PaletteColour(0);
    ASSERT_NE(cell, 0xFFFFFFFFu);
    // Inside the cells, away from the markers.
    EXPECT_EQ(Pixel(ClientOf(2, 2)), cell);
    EXPECT_EQ(Pixel(ClientOf(18, 2)), cell);
    // Between them the backdrop.
    EXPECT_EQ(Pixel(ClientOf(11, 4)), backdrop);
    // A red cross with a black rim on every origin.
    const int m = static_cast<int>(m_view->m_nMag);
    const POINT origin0 = {ClientOf(0, 0).x - m / 2, ClientOf(0, 0).y - m / 2};
    const POINT origin1 = {ClientOf(16, 0).x - m / 2, ClientOf(16, 0).y - m / 2};
    EXPECT_EQ(Pixel(origin0), RGB(0xFF, 0, 0));
    EXPECT_EQ(Pixel(origin1), RGB(0xFF, 0, 0));
    EXPECT_EQ(Pixel(POINT{origin1.x + 3, origin1.y}), RGB(0, 0, 0));
    // Grid lines every character: a column of the line at x = 24 shows the grid colour in
    // every other pixel.
    const POINT line = {ClientOf(24, 20).x - m / 2, ClientOf(24, 20).y};
    const bool grid = Pixel(line) != backdrop || Pixel(POINT{line.x, line.y + 1}) != backdrop;
    EXPECT_TRUE(grid);
    // F hides the grid.
    m_view->SetFocus();
    Key('F');
    EXPECT_EQ(Pixel(POINT{line.x, line.y}), backdrop);
    EXPECT_EQ(Pixel(POINT{line.x, line.y + 1}), backdrop);
}

// A selected placement looks different from one that is not, at a glance, also beside the
// grid's lines: the cell frames are thin dotted lines around every placement, the selection
// a band of four solid rings, white, black, white and black, around the selected ones only.
TEST_F(MultiCellWindow, SelectedPlacementsAreMarkedUnlikeTheOthers)
{
    Show(8, 0);
    // The pixels n outside the middles of the sides of the cell at x (0 or 16) .. x + 8, 0 .. 8.
    auto ring = [&](int x, int n) {
        m_view->Invalidate();
        m_view->UpdateWindow();
        const int m = static_cast<int>(m_view->m_nMag);
        const CPoint scroll = m_view->GetScrollPosition();
        const int left = (256 + x) * m - scroll.x, top = 128 * m - scroll.y;
        const int right = left + 8 * m, bottom = top + 8 * m;
        const int midX = (left + right) / 2, midY = (top + bottom) / 2;
        const POINT at[4] = {
            {left - n, midY}, {right - 1 + n, midY}, {midX, top - n}, {midX, bottom - 1 + n}};
        HDC dc = ::GetDC(m_view->GetSafeHwnd());
        std::vector<COLORREF> colours;
        for (const POINT& p : at)
            colours.push_back(::GetPixel(dc, p.x, p.y));
        ::ReleaseDC(m_view->GetSafeHwnd(), dc);
        return colours;
    };
    const std::vector<COLORREF> white(4, RGB(255, 255, 255)), black(4, RGB(0, 0, 0));
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "grid on" : "grid off");
        m_view->SetFocus();
        if ((m_view->m_bGrid != 0) != grid)
            Key('F');
        ASSERT_EQ(m_view->m_bGrid != 0, grid);
        Key(VK_ESCAPE);
        // A band over placement 1 alone.
        Drag(m_view->GetSafeHwnd(), ClientOf(14, -6), ClientOf(20, 4));
        ASSERT_EQ(SelectedCount(), 1);
        ASSERT_TRUE(Data().GetPlacement(1).selected);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(ring(16, n), n % 2 != 0 ? white : black) << "ring " << n;
            EXPECT_NE(ring(0, n), n % 2 != 0 ? white : black) << "ring " << n;
        }
        Key(VK_ESCAPE);
        ASSERT_EQ(SelectedCount(), 0);
        for (int n = 1; n <= 4; ++n)
            EXPECT_NE(ring(16, n), n % 2 != 0 ? white : black) << "ring " << n;
    }
}

TEST_F(MultiCellWindow, ARubberBandSelectsAndDeleteAndUndoFollow)
{
    Show(0, 0);
    // A band from the empty canvas above over placements 0 and 1.
    Drag(m_view->GetSafeHwnd(), ClientOf(-6, -10), ClientOf(20, 4));
    EXPECT_EQ(SelectedCount(), 2);
    EXPECT_TRUE(Data().GetPlacement(0).selected);
    EXPECT_TRUE(Data().GetPlacement(1).selected);
    EXPECT_EQ(m_view->GetTrackerCount(), 2);
    Key(VK_DELETE);
    ASSERT_EQ(Data().GetCount(), 1);
    EXPECT_EQ(Data().GetPlacement(0).x, -32);
    // Ctrl+Z, the accelerator of Edit > Undo, brings them back.
    Key('Z', true);
    ASSERT_EQ(Data().GetCount(), 3);
    EXPECT_EQ(Data().GetPlacement(1).x, 16);
    // Esc clears the selection.
    Key(VK_ESCAPE);
    EXPECT_EQ(SelectedCount(), 0);
}

TEST_F(MultiCellWindow, APressOnAPlacementSelectsIt)
{
    Show(8, 0);
    // With the default drag behaviour the press selects and starts a drag at once; the
    // release ends it where it began.
    PressAndDrag(ClientOf(18, 2), ClientOf(18, 2));
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_TRUE(Data().GetPlacement(1).selected);
    EXPECT_EQ(Data().GetPlacement(1).x, 16);
    EXPECT_EQ(Data().GetPlacement(1).y, 0);
    EXPECT_EQ(Data().GetCount(), 3);
}

// Choosing placements changes nothing in the file: after a click on a placement, a rubber
// band, Ctrl+A and Esc the file is unmodified, its title unmarked, and File > Close asks
// nothing.
TEST_F(MultiCellWindow, SelectingPlacementsLeavesTheFileUnmodified)
{
    Show(0, 0);
    ASSERT_FALSE(m_doc->IsModified());
    const struct {
        const char* how;
        std::function<void()> select;
        int selected;
    } selections[] = {
        {"a click on a placement", [this] { PressAndDrag(ClientOf(18, 2), ClientOf(18, 2)); }, 1},
        {"a rubber band", [this] { Drag(m_view->GetSafeHwnd(), ClientOf(-6, -10), ClientOf(20, 4)); }, 2},
        {"Ctrl+A", [] { Key('A', true); }, 3},
        {"Esc", [] { Key(VK_ESCAPE); }, 0},
    };
    for (const auto& s : selections) {
        m_view->SetFocus();
        s.select();
        EXPECT_EQ(SelectedCount(), s.selected) << s.how;
        EXPECT_EQ(Data().GetPlacement(1).x, 16) << s.how;
        EXPECT_FALSE(m_doc->IsModified()) << s.how;
        CString title;
        m_frame->GetWindowText(title);
        EXPECT_NE(title.Left(2), "* ") << s.how << ": " << title.GetString();
    }
    m_boxes.Clear();
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Close|閉じる"}));
    EXPECT_EQ(m_boxes.Count(), 0u);
    for (CDocument* doc : OpenDocuments())
        EXPECT_EQ(dynamic_cast<CMultiCellDoc*>(doc), nullptr);
}

namespace {

// An edit in the properties pane, and how the saved file shows it.
class MultiCellPaneEdit;
struct PaneEdit {
    const char* name;
    void (MultiCellPaneEdit::*make)(CPropView* pane);
    void (MultiCellPaneEdit::*check)(const CMultiCellFileContents& saved);
};

// The files with a second cell file, a copy of the first under another name, open too.
class MultiCellPaneEdit : public MultiCellWindow, public testing::WithParamInterface<PaneEdit>
{
public:
    void BeforeStart() override
    {
        MultiCellWindow::BeforeStart();
        m_otherCell = m_folder.Path("villain.zce");
        ASSERT_TRUE(::CopyFileA(m_files.cell.c_str(), m_otherCell.c_str(), FALSE));
    }
    void SetUp() override
    {
        PropertiesPaneProgram::SetUp();
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
        ASSERT_NE(OpenThroughMenu(m_files.cell), nullptr);
        m_otherCellDoc = dynamic_cast<CAssocDoc*>(OpenThroughMenu(m_otherCell));
        ASSERT_NE(m_otherCellDoc, nullptr);
        OpenMultiCells();
    }

    // A comment typed into the comment box.
    void TypeNewComment(CPropView* pane) { TypeComment(pane, "north"); }
    void CheckComment(const CMultiCellFileContents& saved) { EXPECT_STREQ(saved.m_comment, "north"); }
    // The other cell file chosen in the Cell File Name row.
    void ChooseOtherCellFile(CPropView* pane)
    {
        ChooseInRow(pane, IDS_PROP_CELL_FILE_NAME, m_otherCellDoc->GetDisplayName());
        ASSERT_EQ(m_doc->GetLinkedPath().CompareNoCase(m_otherCell.c_str()), 0)
            << m_doc->GetLinkedPath().GetString();
    }
    void CheckCellFile(const CMultiCellFileContents& saved)
    {
        EXPECT_EQ(saved.m_link.CompareNoCase("villain.zce"), 0) << saved.m_link.GetString();
    }

    std::string m_otherCell;
    CAssocDoc* m_otherCellDoc = nullptr;
};

const PaneEdit kPaneEdits[] = {
    {"Comment", &MultiCellPaneEdit::TypeNewComment, &MultiCellPaneEdit::CheckComment},
    {"CellFile", &MultiCellPaneEdit::ChooseOtherCellFile, &MultiCellPaneEdit::CheckCellFile},
};

}  // namespace

// What the properties pane changes is in no undo step: a click on a placement, a rubber band,
// Ctrl+A, Esc, and undo and redo over those steps (back to the step the file was saved at)
// leave the file modified and its title marked; File > Close asks, and Yes saves the edit.
TEST_P(MultiCellPaneEdit, StaysUnsavedThroughSelectionsUndoAndRedoUntilSaved)
{
    CPropView* pane = PaneFor(m_doc, m_frame);
    ASSERT_NE(pane, nullptr);
    ASSERT_FALSE(m_doc->IsModified());
    (this->*GetParam().make)(pane);
    ASSERT_TRUE(m_doc->IsModified());
    ASSERT_TRUE(ChooseWindow(m_frame));
    EXPECT_TRUE(TitleShowsModified(m_frame));

    Show(0, 0);
    const struct {
        const char* how;
        std::function<void()> step;
    } steps[] = {
        {"a click on a placement", [this] { PressAndDrag(ClientOf(18, 2), ClientOf(18, 2)); }},
        {"a rubber band", [this] { Drag(m_view->GetSafeHwnd(), ClientOf(-6, -10), ClientOf(20, 4)); }},
        {"Ctrl+A", [] { Key('A', true); }},
        {"Esc", [] { Key(VK_ESCAPE); }},
    };
    for (const auto& s : steps) {
        m_view->SetFocus();
        s.step();
        EXPECT_TRUE(m_doc->IsModified()) << s.how;
        EXPECT_TRUE(TitleShowsModified(m_frame)) << s.how;
    }
    EXPECT_EQ(SelectedCount(), 0);
    // Undone back to the file's own step and redone again.
    for (int undone = 0; undone < 10 && m_doc->CanUndo(); ++undone) {
        Key('Z', true);
        EXPECT_TRUE(m_doc->IsModified()) << "undo " << undone;
        EXPECT_TRUE(TitleShowsModified(m_frame)) << "undo " << undone;
    }
    EXPECT_FALSE(m_doc->CanUndo());
    for (int redone = 0; redone < 10 && m_doc->CanRedo(); ++redone) {
        Key('Y', true);
        EXPECT_TRUE(m_doc->IsModified()) << "redo " << redone;
        EXPECT_TRUE(TitleShowsModified(m_frame)) << "redo " << redone;
    }
    EXPECT_EQ(Data().GetCount(), 3);

    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Close|閉じる"}));
    EXPECT_EQ(m_boxes.Count(), 1u);
    for (CDocument* doc : OpenDocuments())
        EXPECT_EQ(dynamic_cast<CMultiCellDoc*>(doc), nullptr);
    CMultiCellFileContents saved;
    const std::vector<BYTE> bytes = ReadBytes(m_files.multiCell);
    ASSERT_TRUE(ReadMultiCellFile(bytes.data(), bytes.size(), saved));
    (this->*GetParam().check)(saved);
    ASSERT_EQ(saved.m_multiCells.size(), 1u);
    EXPECT_EQ(saved.m_multiCells[0]->GetCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Edits, MultiCellPaneEdit, testing::ValuesIn(kPaneEdits),
                         [](const testing::TestParamInfo<PaneEdit>& info) { return info.param.name; });

TEST_F(MultiCellWindow, DraggedPlacementsAreSavedWhereTheyLandAndUndoPutsThemBack)
{
    // A window whose canvas shows the whole way of the drag.
    m_frame->MoveWindow(0, 0, 900, 560);
    Settle();
    Show(16, 4);
    // A band selects placements 0 and 1; a press inside placement 1 drags both 24 dots to
    // the right and 8 down (whole characters, so the snapping mode does not matter).
    Drag(m_view->GetSafeHwnd(), ClientOf(-6, -10), ClientOf(20, 4));
    ASSERT_EQ(SelectedCount(), 2);
    PressAndDrag(ClientOf(18, 2), ClientOf(42, 10));
    ASSERT_EQ(Data().GetCount(), 3);
    EXPECT_EQ(Data().GetPlacement(0).x, 24);
    EXPECT_EQ(Data().GetPlacement(0).y, 8);
    EXPECT_EQ(Data().GetPlacement(1).x, 40);
    EXPECT_EQ(Data().GetPlacement(1).y, 8);
    EXPECT_EQ(Data().GetPlacement(2).x, -32);
    EXPECT_EQ(Data().GetPlacement(2).y, 8);
    // The moved cells are drawn where they landed, the place they left shows the backdrop.
    EXPECT_EQ(Pixel(ClientOf(42, 10)), PaletteColour(3));
    EXPECT_EQ(Pixel(ClientOf(18, 2)), PaletteColour(0));

    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    CMultiCellFileContents saved;
    const std::vector<BYTE> bytes = ReadBytes(m_files.multiCell);
    ASSERT_TRUE(ReadMultiCellFile(bytes.data(), bytes.size(), saved));
    ASSERT_EQ(saved.m_multiCells.size(), 1u);
    const CMultiCellData& file = *saved.m_multiCells[0];
    ASSERT_EQ(file.GetCount(), 3);
    const POINT expected[] = {{24, 8}, {40, 8}, {-32, 8}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(file.GetPlacement(i).x, expected[i].x) << i;
        EXPECT_EQ(file.GetPlacement(i).y, expected[i].y) << i;
    }

    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Undo|元に戻す"}));
    EXPECT_EQ(Data().GetPlacement(0).x, 0);
    EXPECT_EQ(Data().GetPlacement(0).y, 0);
    EXPECT_EQ(Data().GetPlacement(1).x, 16);
    EXPECT_EQ(Data().GetPlacement(1).y, 0);
    EXPECT_EQ(Pixel(ClientOf(18, 2)), PaletteColour(3));
}

// How the multi-cell window's Character Select is set before a placement is dragged: left as
// the program starts (off for cell and multi-cell windows), or switched with the tool-bar
// button or the D key on the canvas.
enum class MultiCellSwitch { Untouched, ToolBarButton, DKey };

class MultiCellDropSnapping : public MultiCellWindow, public testing::WithParamInterface<MultiCellSwitch>
{
protected:
    // Whether the Tool menu shows Character Select checked for the window in front.
    static bool CharacterSelectChecked()
    {
        return IsMenuItemChecked({"Tool|ツール", "Character Select|キャラクタ選択"});
    }
    // Whether the character window shows its own Character Select checked.
    bool CharacterWindowSwitchChecked()
    {
        for (CDocument* doc : OpenDocuments())
            if (doc->GetPathName().CompareNoCase(m_files.character.c_str()) == 0)
                if (CView* view = ViewOf<CView>(doc)) {
                    EXPECT_TRUE(ChooseWindow(view->GetParentFrame()));
                    return CharacterSelectChecked();
                }
        ADD_FAILURE() << "no character window";
        return false;
    }
    // Clicks the Character Select button of the main window's Draw bar.
    static void ClickCharacterSelectButton()
    {
        CToolBar& bar = Frame().GetDrawBar();
        ASSERT_TRUE(bar.IsWindowVisible());
        const int index = bar.CommandToIndex(ID_TOOL_CHARACTER_SELECT);
        ASSERT_GE(index, 0);
        CRect button;
        bar.GetItemRect(index, &button);
        Click(bar.GetSafeHwnd(), button.CenterPoint());
    }
};

TEST_P(MultiCellDropSnapping, ADraggedPlacementLandsOnTheEightDotGridOnlyWithTheSwitchOn)
{
    ASSERT_TRUE(CharacterWindowSwitchChecked());
    ASSERT_TRUE(ChooseWindow(m_frame));
    m_frame->MoveWindow(0, 0, 900, 560);
    Settle();
    Show(24, 6);
    EXPECT_FALSE(CharacterSelectChecked());
    EXPECT_FALSE(Frame().GetDrawBar().GetToolBarCtrl().IsButtonChecked(ID_TOOL_CHARACTER_SELECT));
    if (GetParam() == MultiCellSwitch::ToolBarButton)
        ClickCharacterSelectButton();
    if (GetParam() == MultiCellSwitch::DKey) {
        m_view->SetFocus();
        Key('D');
    }
    const bool snap = GetParam() != MultiCellSwitch::Untouched;
    EXPECT_EQ(CharacterSelectChecked(), snap);
    EXPECT_EQ(Frame().GetDrawBar().GetToolBarCtrl().IsButtonChecked(ID_TOOL_CHARACTER_SELECT) != FALSE, snap);
    // Placement 1, at (16, 0), pressed and dragged 13 dots right and 11 down: with the switch
    // on its new place is rounded down to whole characters.
    PressAndDrag(ClientOf(18, 2), ClientOf(31, 13));
    ASSERT_EQ(Data().GetCount(), 3);
    EXPECT_EQ(Data().GetPlacement(1).x, snap ? 24 : 29);
    EXPECT_EQ(Data().GetPlacement(1).y, snap ? 8 : 11);
    EXPECT_EQ(Data().GetPlacement(0).x, 0);
    // The character window's own switch is as it was.
    EXPECT_TRUE(CharacterWindowSwitchChecked());
}

INSTANTIATE_TEST_SUITE_P(MultiCellWindowSwitch, MultiCellDropSnapping,
                         testing::Values(MultiCellSwitch::Untouched, MultiCellSwitch::ToolBarButton,
                                         MultiCellSwitch::DKey),
                         [](const testing::TestParamInfo<MultiCellSwitch>& info) {
                             return std::string(info.param == MultiCellSwitch::Untouched ? "Untouched"
                                                : info.param == MultiCellSwitch::ToolBarButton
                                                    ? "ToolBarButton"
                                                    : "DKey");
                         });

TEST_F(MultiCellWindow, FlipAndGroupFromTheMenuBarAreUndoneStepByStep)
{
    Show(0, 0);
    m_view->SetFocus();
    Key('A', true);
    ASSERT_EQ(SelectedCount(), 3);
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Horizontal Flip across Center Line|中心線で左右反転"}));
    EXPECT_EQ(Data().GetPlacement(1).x, -16);
    EXPECT_EQ(Data().GetPlacement(2).x, 32);
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Vertical Flip across Center Line|中心線で上下反転"}));
    EXPECT_EQ(Data().GetPlacement(2).y, -8);
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Group|グループ化"}));
    const int group = Data().GetPlacement(0).group;
    EXPECT_NE(group, 0);
    EXPECT_EQ(Data().GetPlacement(2).group, group);
    EXPECT_TRUE(IsMenuItemEnabled({"Edit|編集", "Ungroup|グループ解除"}));
    Key('Z', true);
    EXPECT_EQ(Data().GetPlacement(0).group, 0);
    Key('Z', true);
    EXPECT_EQ(Data().GetPlacement(2).y, 8);
    Key('Z', true);
    EXPECT_EQ(Data().GetPlacement(1).x, 16);
    EXPECT_EQ(Data().GetPlacement(2).x, -32);
}

// Ctrl+G groups what Ctrl+A selected on the canvas and Ctrl+Shift+G ungroups it, as on the
// cell canvas; the menu bar and the canvas's menu name the keys.
TEST_F(MultiCellWindow, CtrlGGroupsAndCtrlShiftGUngroupsAsTheMenusShow)
{
    Show(0, 0);
    m_view->SetFocus();
    Key('A', true);
    ASSERT_EQ(SelectedCount(), 3);
    Key('G', true);
    const int group = Data().GetPlacement(0).group;
    EXPECT_NE(group, 0);
    EXPECT_EQ(Data().GetPlacement(1).group, group);
    EXPECT_EQ(Data().GetPlacement(2).group, group);
    KeyState(VK_SHIFT, true);
    Settle(60);
    Key('G', true);
    KeyState(VK_SHIFT, false);
    Settle();
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(Data().GetPlacement(p).group, 0) << "placement " << p;
    // The texts the menus show after a tab.
    const auto keysOf = [](HMENU menu, UINT id) {
        char text[256] = {};
        ::GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND);
        const char* tab = std::strchr(text, '\t');
        return std::string(tab != nullptr ? tab + 1 : "");
    };
    HMENU edit = nullptr;
    int at = -1;
    ASSERT_TRUE(FindMenuItem({"Edit|編集", "Group|グループ化"}, edit, at));
    EXPECT_EQ(keysOf(edit, ID_OBJ_GROUP), "Ctrl+G");
    EXPECT_EQ(keysOf(edit, ID_OBJ_UNGROUP), "Ctrl+Shift+G");
    for (UINT menuId :
         {static_cast<UINT>(IDR_MULTICELL_PLACEMENT_MENU), static_cast<UINT>(IDR_CELL_OBJ_MENU)}) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(menuId)) << menuId;
        EXPECT_EQ(keysOf(menu.GetSafeHmenu(), ID_OBJ_GROUP), "Ctrl+G") << menuId;
        EXPECT_EQ(keysOf(menu.GetSafeHmenu(), ID_OBJ_UNGROUP), "Ctrl+Shift+G") << menuId;
    }
}

TEST_F(MultiCellWindow, ArrowKeysMoveTheSelectionAsOneUndoStep)
{
    Show(0, 0);
    Drag(m_view->GetSafeHwnd(), ClientOf(10, -10), ClientOf(20, 4));
    ASSERT_EQ(SelectedCount(), 1);
    const int steps = m_doc->GetSnapshotCount();
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_DOWN);
    EXPECT_EQ(Data().GetPlacement(1).x, 18);
    EXPECT_EQ(Data().GetPlacement(1).y, 1);
    EXPECT_EQ(m_doc->GetSnapshotCount(), steps + 1);
    Key('Z', true);
    EXPECT_EQ(Data().GetPlacement(1).x, 16);
    EXPECT_EQ(Data().GetPlacement(1).y, 0);
}

// Keys that move the selection, with nothing selected, move nothing: no undo step, and the
// file stays unmodified (closing would ask nothing).
TEST_F(MultiCellWindow, MoveKeysWithNothingSelectedLeaveTheFileUnmodified)
{
    m_frame->ShowWindow(SW_MAXIMIZE);
    Settle();
    if (!IsMenuItemChecked({"Multicell|マルチセル", "Detailed Information List|詳細情報リスト"})) {
        ASSERT_TRUE(ChooseMenu({"Multicell|マルチセル", "Detailed Information List|詳細情報リスト"}));
    }
    Show(0, 0);
    // A click on the empty canvas gives it the keys and leaves nothing selected.
    Click(m_view->GetSafeHwnd(), ClientOf(40, 24));
    ASSERT_EQ(SelectedCount(), 0);
    ASSERT_EQ(::GetFocus(), m_view->GetSafeHwnd());
    ASSERT_FALSE(m_doc->IsModified());
    const int steps = m_doc->GetSnapshotCount();
    for (WORD key : {VK_RIGHT, VK_LEFT, VK_DOWN, VK_UP})
        Key(key);
    EXPECT_EQ(m_doc->GetSnapshotCount(), steps);
    EXPECT_FALSE(m_doc->IsModified());
    // The placement table's nudges the same: keypad plus and minus, Ctrl+Shift with an arrow.
    CMultiCellInfo* table = m_frame->GetFramePanePlacementTable();
    ASSERT_NE(table, nullptr);
    const CRect cell = table->GetCellRect(CMultiCellInfo::ColX, 0);
    const CPoint scroll = table->GetScrollPosition();
    Click(table->GetSafeHwnd(), POINT{cell.CenterPoint().x - scroll.x, cell.CenterPoint().y - scroll.y});
    Key(VK_ESCAPE);
    ASSERT_EQ(SelectedCount(), 0);
    ASSERT_EQ(table->GetCursorSubItem(), CMultiCellInfo::ColX);
    ASSERT_FALSE(m_doc->IsModified());
    const int tableSteps = m_doc->GetSnapshotCount();
    Key(VK_ADD);
    Key(VK_SUBTRACT);
    system_input::KeyState(VK_SHIFT, true);
    Settle(60);
    Key(VK_RIGHT, true);
    system_input::KeyState(VK_SHIFT, false);
    Settle();
    EXPECT_EQ(m_doc->GetSnapshotCount(), tableSteps);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(Data().GetPlacement(0).x, 0);
    EXPECT_EQ(Data().GetPlacement(1).x, 16);
}

TEST_F(MultiCellWindow, CopyPutsTheBlockAndAPictureAndPasteAddsACopy)
{
    Show(0, 0);
    Drag(m_view->GetSafeHwnd(), ClientOf(10, -10), ClientOf(20, 4));
    ASSERT_EQ(SelectedCount(), 1);
    Key('C', true);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    const UINT block = ::RegisterClipboardFormatA("CMultiCellDoc");
    EXPECT_TRUE(::IsClipboardFormatAvailable(block));
    HANDLE dib = ::GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(dib));
    ASSERT_NE(header, nullptr);
    // The 8 x 8 cell of placement 1 at magnification 1.
    EXPECT_EQ(header->biWidth, 8);
    EXPECT_EQ(header->biHeight, 8);
    ::GlobalUnlock(dib);
    ::CloseClipboard();
    ASSERT_TRUE(IsMenuItemEnabled({"Edit|編集", "Paste|貼り付け"}));
    Key('V', true);
    ASSERT_EQ(Data().GetCount(), 4);
    // Pasted in front at the copied position, selected.
    EXPECT_EQ(Data().GetPlacement(0).x, 16);
    EXPECT_EQ(Data().GetPlacement(0).animation, 1);
    EXPECT_TRUE(Data().GetPlacement(0).selected);
    Key('Z', true);
    EXPECT_EQ(Data().GetCount(), 3);
}

// The other process of the next test (started with the test runner's sharding variables
// left out, so that it runs this one test): reads the placements the clipboard holds into a new
// multi-cell file.
TEST(MultiCellClipboardReader, DISABLED_WritesTheClipboardPlacements)
{
    const char* out = std::getenv("TESSARIN_MULTICELL_PASTE_OUT");
    ASSERT_NE(out, nullptr);
    ::OleInitialize(nullptr);
    COleDataObject clipboard;
    ASSERT_TRUE(clipboard.AttachClipboard());
    const CLIPFORMAT format = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA("CMultiCellDoc"));
    ASSERT_TRUE(clipboard.IsDataAvailable(format));
    const std::vector<BYTE> bytes = ReadDataBlock(clipboard, format);
    MultiCellTestDoc doc;
    ASSERT_EQ(doc.AddMultiCell(), 0);
    ASSERT_NE(doc.PastePlacementsAt(0, bytes.data(), bytes.size(), 0, 0, true, FALSE), 0);
    EXPECT_EQ(doc.SaveMultiCellFile(out), 1);
    clipboard.Release();
    ::OleUninitialize();
}

TEST_F(MultiCellWindow, CopiedPlacementsReachAnotherProcess)
{
    Show(0, 0);
    Drag(m_view->GetSafeHwnd(), ClientOf(-6, -10), ClientOf(20, 4));
    ASSERT_EQ(SelectedCount(), 2);
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Copy|コピー"}));
    const std::string out = m_folder.Path("pasted.zmc");
    ::SetEnvironmentVariableA("TESSARIN_MULTICELL_PASTE_OUT", out.c_str());
    ChildProcess reader;
    ASSERT_TRUE(
        reader.Start(DisabledTestCommand("MultiCellClipboardReader.DISABLED_WritesTheClipboardPlacements")));
    // The program answers the other process's requests for its clipboard data meanwhile.
    for (int i = 0; i < 300 && !reader.WaitEnd(0); ++i)
        Settle(50);
    ASSERT_TRUE(reader.WaitEnd(0));
    EXPECT_EQ(reader.ExitCode(), 0u);
    MultiCellTestDoc pasted;
    ASSERT_EQ(pasted.LoadMultiCellFile(out.c_str()), 1);
    ASSERT_NE(pasted.GetMultiCell(0), nullptr);
    ASSERT_EQ(pasted.GetMultiCell(0)->GetCount(), 2);
    EXPECT_EQ(pasted.GetMultiCell(0)->GetPlacement(0).x, 0);
    EXPECT_EQ(pasted.GetMultiCell(0)->GetPlacement(1).x, 16);
    EXPECT_EQ(pasted.GetMultiCell(0)->GetPlacement(1).animation, 1);
}

TEST_F(MultiCellWindow, TheMenuBarReachesTheWindowsCommands)
{
    for (auto item : std::vector<std::vector<const char*>>{
             {"Tool|ツール", "Add Multicell|マルチセルを追加"},
             {"Tool|ツール", "Insert Multicell|マルチセルを挿入"},
             {"Tool|ツール", "Delete Multicell|マルチセルを削除"},
             {"Multicell|マルチセル", "Previous Multicell|前のマルチセル"},
             {"Multicell|マルチセル", "Next Multicell|次のマルチセル"},
             {"Multicell|マルチセル", "Multicell Animation Window|マルチセルアニメーション ウィンドウ"},
             {"Multicell|マルチセル", "Detailed Information List|詳細情報リスト"},
             {"Edit|編集", "Jump to Reference|参照先へジャンプ"},
         })
        EXPECT_TRUE(HasMenuItem({item[0], item[1]})) << item[1];
    EXPECT_TRUE(IsMenuItemEnabled({"Edit|編集", "Jump to Reference|参照先へジャンプ"}));
    // Without a selection the placement commands are off.
    EXPECT_FALSE(IsMenuItemEnabled({"Edit|編集", "Group|グループ化"}));
    EXPECT_FALSE(IsMenuItemEnabled({"Edit|編集", "Vertical Flip across Center Line|中心線で上下反転"}));
}

// The View menu's magnifications and the Tool menu's Grid act on the canvas also while the
// multi-cell list has the focus; the grid's lines come and go with the menu.
TEST_F(MultiCellWindow, TheMagnificationAndGridMenusActOnTheCanvasWhicheverPaneIsActive)
{
    CListViewEx* list = m_frame->GetListPane(CMultiCellChildFrm::PaneMultiCellList);
    ASSERT_NE(list, nullptr);
    const CRect first = list->GetCellRect(0, 0);
    Click(list->GetSafeHwnd(), CPoint(first.left + 12, first.CenterPoint().y - list->GetScrollPosition().y));
    ASSERT_EQ(m_frame->GetActiveView(), static_cast<CView*>(list));
    const char* kView = "View|表示";
    const char* kMagnification = "Magnification|表示倍率";
    struct Step {
        const char* item;
        int magnification;
    };
    for (const Step& step : {Step{"x 6", 6}, Step{"Zoom In|拡大", 7}, Step{"x 16", 16}, Step{"x 2", 2},
                             Step{"Zoom Out|縮小", 1}}) {
        ASSERT_TRUE(ChooseMenu({kView, kMagnification, step.item})) << step.item;
        EXPECT_EQ(m_view->m_nMag, step.magnification) << step.item;
        if (step.magnification == 6 || step.magnification == 2) {
            EXPECT_TRUE(IsMenuItemChecked({kView, kMagnification, step.item})) << step.item;
        }
    }
    EXPECT_FALSE(IsMenuItemEnabled({kView, kMagnification, "Zoom Out|縮小"}));
    ASSERT_TRUE(ChooseMenu({kView, kMagnification, "x 8"}));
    Show(0, 0);
    auto row = [&]() {
        // Every pixel across three characters, on a pixel row inside a dot row.
        std::vector<COLORREF> pixels;
        const POINT from = ClientOf(-12, -12);
        for (int x = from.x - 4; x < from.x + 24 * 8; ++x)
            pixels.push_back(Pixel(POINT{x, from.y}));
        return pixels;
    };
    ASSERT_TRUE(m_view->m_bGrid);
    EXPECT_TRUE(IsMenuItemChecked({"Tool|ツール", "Grid|グリッド"}));
    const std::vector<COLORREF> shown = row();
    ASSERT_TRUE(ChooseMenu({"Tool|ツール", "Grid|グリッド"}));
    EXPECT_FALSE(m_view->m_bGrid);
    EXPECT_FALSE(IsMenuItemChecked({"Tool|ツール", "Grid|グリッド"}));
    EXPECT_NE(row(), shown);
    ASSERT_TRUE(ChooseMenu({"Tool|ツール", "Grid|グリッド"}));
    EXPECT_EQ(row(), shown);
    EXPECT_EQ(m_frame->GetActiveView(), static_cast<CView*>(list));
}

TEST_F(MultiCellWindow, ThePlacementTableIsHiddenAndShownByResizingTheFrame)
{
    const char* item[] = {"Multicell|マルチセル", "Detailed Information List|詳細情報リスト"};
    CRect before;
    m_frame->GetWindowRect(&before);
    const bool shown = IsMenuItemChecked({item[0], item[1]});
    ASSERT_TRUE(ChooseMenu({item[0], item[1]}));
    Settle();
    EXPECT_NE(IsMenuItemChecked({item[0], item[1]}), shown);
    CRect after;
    m_frame->GetWindowRect(&after);
    EXPECT_NE(after.Width(), before.Width());
    ASSERT_TRUE(ChooseMenu({item[0], item[1]}));
    Settle();
    CRect back;
    m_frame->GetWindowRect(&back);
    EXPECT_EQ(back.Width(), before.Width());
}

// Shown from the menu, the placement table shows all its columns and the frame stays inside
// the main window's client area; hidden again, the frame is as wide as before.
TEST_F(MultiCellWindow, TheShownPlacementTableFitsItsColumnsAndTheFrameStaysInside)
{
    const char* item[] = {"Multicell|マルチセル", "Detailed Information List|詳細情報リスト"};
    if (IsMenuItemChecked({item[0], item[1]})) {
        ASSERT_TRUE(ChooseMenu({item[0], item[1]}));
        Settle();
    }
    ASSERT_FALSE(IsMenuItemChecked({item[0], item[1]}));
    CRect before;
    m_frame->GetWindowRect(&before);
    ASSERT_TRUE(ChooseMenu({item[0], item[1]}));
    Settle();
    ASSERT_TRUE(IsMenuItemChecked({item[0], item[1]}));
    CRect frame, area;
    m_frame->GetWindowRect(&frame);
    ::GetClientRect(Frame().m_hWndMDIClient, &area);
    ::MapWindowPoints(Frame().m_hWndMDIClient, nullptr, reinterpret_cast<POINT*>(&area), 2);
    EXPECT_GE(frame.left, area.left);
    EXPECT_LE(frame.right, area.right);
    CListViewEx* table = m_frame->GetFramePanePlacementTable();
    ASSERT_NE(table, nullptr);
    CRect client;
    table->GetClientRect(&client);
    EXPECT_GE(client.Width(), table->GetTotalWidth() - 1);
    ASSERT_TRUE(ChooseMenu({item[0], item[1]}));
    Settle();
    CRect back;
    m_frame->GetWindowRect(&back);
    EXPECT_EQ(back.Width(), before.Width());
}

// The placement table's menu item and button work in a maximised window as in a normal one:
// the window stays maximised (its caption and buttons in the main window's, the main title
// naming it), the table shows and hides as the item's check says, and maximising again
// leaves a hidden table hidden.
TEST_F(MultiCellWindow, ThePlacementTableIsShownAndHiddenInTheMaximisedWindow)
{
    const char* menu = "Multicell|マルチセル";
    const char* item = "Detailed Information List|詳細情報リスト";
    const HWND mainWindow = Frame().GetSafeHwnd(), area = Frame().m_hWndMDIClient;
    const std::string program = Frame().GetTitle().GetString();
    const auto titleOf = [](HWND window) {
        char text[512] = "";
        ::GetWindowTextA(window, text, sizeof text);
        return std::string(text);
    };
    const auto expectMaximised = [&](const char* step) {
        BOOL maximised = FALSE;
        EXPECT_EQ(Frame().MDIGetActive(&maximised), m_frame) << step;
        EXPECT_TRUE(maximised) << step;
        EXPECT_TRUE(m_frame->IsZoomed()) << step;
        // Its own caption lies beyond the main window's area: its client fills that area.
        CRect client, whole;
        m_frame->GetClientRect(&client);
        m_frame->ClientToScreen(&client);
        ::GetClientRect(area, &whole);
        ::MapWindowPoints(area, nullptr, reinterpret_cast<POINT*>(&whole), 2);
        EXPECT_EQ(client, whole) << step;
        EXPECT_EQ(titleOf(mainWindow), program + " - [" + titleOf(m_frame->GetSafeHwnd()) + "]") << step;
    };
    CMultiCellInfo* table = m_frame->GetFramePanePlacementTable();
    ASSERT_NE(table, nullptr);
    const auto tableWidth = [&]() {
        CRect rect;
        table->GetClientRect(&rect);
        return table->IsWindowVisible() ? rect.Width() : 0;
    };
    // The table shown as the item says, the canvas taking the rest of the window.
    const auto expectTable = [&](bool shown, const char* step) {
        EXPECT_EQ(IsMenuItemChecked({menu, item}), shown) << step;
        if (shown)
            EXPECT_GE(tableWidth(), table->GetTotalWidth() - 1) << step;
        else
            EXPECT_EQ(tableWidth(), 0) << step;
        CRect canvas, client;
        m_view->GetWindowRect(&canvas);
        m_frame->GetClientRect(&client);
        m_frame->ClientToScreen(&client);
        if (!shown)
            EXPECT_GE(canvas.right, client.right - 2 * ::GetSystemMetrics(SM_CXEDGE) - 8) << step;
    };
    if (!IsMenuItemChecked({menu, item})) {
        ASSERT_TRUE(ChooseMenu({menu, item}));
    }
    expectTable(true, "before");

    Frame().MDIMaximize(m_frame);
    Settle();
    expectMaximised("maximised");
    expectTable(true, "maximised");
    ASSERT_TRUE(ChooseMenu({menu, item}));
    expectMaximised("hidden");
    expectTable(false, "hidden");
    ASSERT_TRUE(ChooseMenu({menu, item}));
    expectMaximised("shown again");
    expectTable(true, "shown again");

    // Hidden, restored and maximised again: the table stays hidden.
    ASSERT_TRUE(ChooseMenu({menu, item}));
    Frame().MDIRestore(m_frame);
    Settle();
    EXPECT_FALSE(m_frame->IsZoomed());
    expectTable(false, "restored");
    Frame().MDIMaximize(m_frame);
    Settle();
    expectMaximised("maximised again");
    expectTable(false, "maximised again");
}

TEST_F(MultiCellWindow, TheLayoutReturnsWhenTheFileIsOpenedAgain)
{
    Key('Z');  // Z zooms in with the default shortcut option
    Key('F');
    ASSERT_EQ(m_view->m_nMag, 5);
    ASSERT_EQ(m_view->m_bGrid, 0);
    m_view = nullptr;
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Close|閉じる"}));
    ASSERT_EQ(ViewOf<CMultiCellView>(m_doc = nullptr), nullptr);
    OpenMultiCells();
    EXPECT_EQ(m_view->m_nMag, 5);
    EXPECT_EQ(m_view->m_bGrid, 0);
}

// The user works in a project, keeps the window in a scene, closes the scene and ends the
// program; the next start reopens the project (without a scene: none was open at the end),
// the user opens the scene and the window comes back as it was, with no question on the
// way. Closing the scene also closes the cell window of the linked cell file after the
// character document it links to: the cell document must not reach the closed one.
TEST_F(MultiCellWindowInProject, TheLayoutKeptInASceneReturnsAtTheNextStart)
{
    m_view->SetFocus();
    Key('Z');  // Z zooms in with the default shortcut option
    Key('F');
    ASSERT_EQ(m_view->m_nMag, 5);
    ASSERT_EQ(m_view->m_bGrid, 0);
    ASSERT_TRUE(ChooseMenu({"Multicell|マルチセル", "Detailed Information List|詳細情報リスト"}));
    Settle();
    const bool tableShown = m_frame->GetPlacementTableWidth() > 0;
    const int lists[2] = {Column(m_frame, 0), Column(m_frame, 1)};
    const std::string scene = m_folder.Path("work.zsn");
    ASSERT_NO_FATAL_FAILURE(SaveSceneAs(scene));
    ASSERT_FALSE(ReadBytes(scene).empty());
    ASSERT_NO_FATAL_FAILURE(CloseScene());
    ASSERT_TRUE(OpenDocuments().empty());

    MessageBoxRecorder messages;
    RestartProgram();
    Settle();
    CTessarinApp* app = dynamic_cast<CTessarinApp*>(&App());
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(app->GetProject().GetFolder().IsEmpty());
    EXPECT_TRUE(OpenDocuments().empty());
    ASSERT_NE(OpenThroughMenu(scene), nullptr);
    Settle();
    EXPECT_EQ(messages.Count(), 0u) << messages.Last().text.GetString();
    ASSERT_NO_FATAL_FAILURE(FindSceneMultiCells());
    EXPECT_EQ(m_view->m_nMag, 5);
    EXPECT_EQ(m_view->m_bGrid, 0);
    EXPECT_EQ(m_frame->GetPlacementTableWidth() > 0, tableShown);
    EXPECT_EQ(Column(m_frame, 0), lists[0]);
    EXPECT_EQ(Column(m_frame, 1), lists[1]);
    EXPECT_TRUE(m_doc->IsReferenceComplete());
}

// A scene of an older program keeps the multi-cell window's widths as column sizes: they
// are read, widened by a scroll bar for the lists that show one, and once the user has
// changed the window the scene keeps them as pane widths only.
TEST_F(MultiCellWindowInProject, AnOlderScenesColumnSizesComeBackAsPaneWidths)
{
    const std::string scene = m_folder.Path("older.zsn");
    ASSERT_NO_FATAL_FAILURE(SaveSceneAs(scene));
    const std::string frameKey = "MULTICELL.DOCUMENT0.FRAME0.";
    const int sizes[4] = {170, 90, 300, 110};
    {
        const std::vector<BYTE> bytes = ReadBytes(scene);
        std::string text(bytes.begin(), bytes.end());
        for (int i = 0; i < 4; ++i) {
            const std::string name = frameKey + "PaneWidth" + std::to_string(i) + "\t=\t";
            const size_t at = text.find(name);
            ASSERT_NE(at, std::string::npos) << name;
            const size_t end = text.find_first_of("\r\n", at);
            text.replace(at, end - at,
                         frameKey + "ColumnSize" + std::to_string(i) + "\t=\t" + std::to_string(sizes[i]));
        }
        WriteBytes(scene, std::vector<BYTE>(text.begin(), text.end()));
    }
    ASSERT_NO_FATAL_FAILURE(CloseScene());
    ASSERT_TRUE(OpenDocuments().empty());

    ASSERT_NO_FATAL_FAILURE(OpenSceneAgain(scene));
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    int expected[2];
    for (int column = 0; column < 2; ++column) {
        CWnd* pane = m_frame->GetSplitter().GetPane(0, column);
        expected[column] = sizes[column] + ((pane->GetStyle() & WS_VSCROLL) != 0 ? bar : 0);
        EXPECT_EQ(Column(m_frame, column), expected[column]) << column;
    }

    // The user moves the window; the scene saved again holds pane widths and no column
    // size.
    CRect rect;
    m_frame->GetWindowRect(&rect);
    m_frame->GetParent()->ScreenToClient(&rect);
    m_frame->MoveWindow(rect.left + 8, rect.top + 8, rect.Width(), rect.Height());
    Settle();
    const std::string again = m_folder.Path("again.zsn");
    ASSERT_NO_FATAL_FAILURE(SaveSceneAs(again));
    const std::vector<BYTE> bytes = ReadBytes(again);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find(frameKey + "ColumnSize"), std::string::npos);
    // The number a line of the list holds for a name; -1 without the line.
    auto value = [&text](const std::string& name) {
        const size_t at = text.find(name + "\t=\t");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + name.size() + 3);
    };
    EXPECT_EQ(value(frameKey + "PaneWidth0"), expected[0]);
    EXPECT_EQ(value(frameKey + "PaneWidth1"), expected[1]);
    EXPECT_GE(value(frameKey + "PaneWidth2"), 0);
    EXPECT_GT(value(frameKey + "PaneWidth3"), 0);
}

// A scene whose multi-cell window has no widths at all (as older scenes keep it): the two
// lists come back at the widths a new window gives them, not hidden.
TEST_F(MultiCellWindowInProject, ASceneWithoutPaneWidthsShowsBothLists)
{
    const std::string scene = m_folder.Path("plain.zsn");
    ASSERT_NO_FATAL_FAILURE(SaveSceneAs(scene));
    {
        const std::vector<BYTE> bytes = ReadBytes(scene);
        std::string text(bytes.begin(), bytes.end());
        for (const char* key : {"PaneWidth0", "PaneWidth1", "PaneWidth2", "PaneWidth3"}) {
            const size_t at = text.find(std::string("MULTICELL.DOCUMENT0.FRAME0.") + key);
            ASSERT_NE(at, std::string::npos) << key;
            // The line stays (the list counts its lines) under a name no window reads.
            text.replace(at + 27, 5, "Extra");
        }
        WriteBytes(scene, std::vector<BYTE>(text.begin(), text.end()));
    }
    ASSERT_NO_FATAL_FAILURE(CloseScene());
    ASSERT_NO_FATAL_FAILURE(OpenSceneAgain(scene));
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(Column(m_frame, 0), bar + 90);
    EXPECT_EQ(Column(m_frame, 1), bar + CellListThumbnailSize() + 30);
}

// The main window's picture as it reaches the display, placement 1 selected with a band,
// shows the placements where the canvas has them and the white ring of the selection around
// placement 1 alone. TESSARIN_MULTICELL_SHOT names a file to write the picture to, to be
// looked at.
TEST_F(MultiCellWindow, PictureOfTheWindow)
{
    Show(0, 0);
    Drag(m_view->GetSafeHwnd(), ClientOf(10, -10), ClientOf(20, 4));
    ASSERT_EQ(SelectedCount(), 1);
    ASSERT_TRUE(Data().GetPlacement(1).selected);
    Frame().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    Settle();
    WindowPicture picture;
    ASSERT_TRUE(TakeWindowPicture(Frame().GetSafeHwnd(), std::getenv("TESSARIN_MULTICELL_SHOT"), picture));
    const HWND window = Frame().GetSafeHwnd(), canvas = m_view->GetSafeHwnd();
    const int m = static_cast<int>(m_view->m_nMag);
    // One pixel left of the left side of the placement at x (0 or 16), halfway down.
    const auto besideLeft = [&](int x) { return POINT{ClientOf(x, 4).x - m / 2 - 1, ClientOf(x, 4).y}; };
    EXPECT_EQ(PictureColourAt(picture, window, canvas, ClientOf(2, 2)), PaletteColour(3));
    EXPECT_EQ(PictureColourAt(picture, window, canvas, besideLeft(16)), RGB(255, 255, 255));
    EXPECT_NE(PictureColourAt(picture, window, canvas, besideLeft(0)), RGB(255, 255, 255));
}
