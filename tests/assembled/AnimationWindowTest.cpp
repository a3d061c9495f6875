// The cell animation window in the assembled program: a cell file opened through File >
// Open, the window opened from the Cell menu, a frame typed into the frame list with the
// keys, the animation played with the play bar's button on the program's own tick and
// stopped again, and the typed frame found in the saved file.
#include "support/AssembledProgram.h"
#include "tests/assembled/OptionBarRowChecks.h"
#include "tests/assembled/CellTestFiles.h"

#include "cell/CellAnimeOptionBar.h"
#include "cell/ObjAnime.h"
#include "cell/ObjAnimeChildFrm.h"
#include "cell/ObjAnimeLists.h"
#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjList.h"
#include "cell/ObjView.h"
#include "graphics/ChrImage.h"
#include "palette/ColorWord.h"
#include "palette/PalDoc.h"
#include "res/resource.h"
#include "support/SystemInput.h"
#include "framework/ListViewExData.h"
#include "framework/PropView.h"
#include "res/MainFrameIds.h"
#include "support/FilePrinter.h"
#include "support/WindowShot.h"
#include "tests/character/ChrDocTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct AnimationFiles {
    std::string palette, character, cell;
};

// A palette, a 16-colour character file and a cell file of three cells with one animation
// "Walk" of two frames: cell 0 for 3 ticks, cell 2 for 3 ticks, looping.
AnimationFiles WriteAnimationFiles(const TempFolder& folder)
{
    AnimationFiles files{folder.Path("colors.zcl"), folder.Path("tiles.zcg"), folder.Path("walk.zce")};
    WriteDistinctPalette(files.palette, 37, 11);
    WriteCharacterFile(files.character, files.palette, RECT{8, 0, 9, 1}, 3);
    CellTestObjDoc cells;
    cells.SetLinkedCharFile(files.character.c_str());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cells.AddCell(), i);
        cells.GetCell(i)->AddObjValues(i * 16, 0, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    EXPECT_EQ(cells.AddAnimation(0, 0), 1);
    CAnimeSequence* walk = cells.GetAnimation(0);
    walk->SetLabel("Walk");
    walk->RemoveFrame(0);
    walk->AddFrame(0, 3, 1.0f, 1.0f, 0.0f, 0, 0, "");
    walk->AddFrame(2, 3, 1.0f, 1.0f, 0.0f, 0, 0, "");
    walk->SetLoop(1);
    EXPECT_EQ(cells.WriteCellFile(files.cell.c_str(), 1), 1);
    return files;
}

POINT Middle(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

class AnimationWindow : public AssembledProgram
{
protected:
    void BeforeStart() override { m_files = WriteAnimationFiles(m_folder); }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
        m_doc = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_files.cell));
        ASSERT_NE(m_doc, nullptr);
        Settle();
        ASSERT_TRUE(ChooseMenu({"Cell|セル", "Cell Animation Window|セルアニメーション ウィンドウ"}));
        POSITION position = m_doc->GetFirstViewPosition();
        while (position != nullptr && m_frame == nullptr)
            if (CView* view = m_doc->GetNextView(position))
                m_frame = dynamic_cast<CObjAnimeChildFrm*>(view->GetParentFrame());
        ASSERT_NE(m_frame, nullptr);
        Settle();
    }
    CObjAnime& Canvas() { return *m_frame->GetAnimeCanvas(); }
    CCellAnimeViewBase& Frames() { return *m_frame->GetFramePane(); }
    // Clicks the play bar's button of command id.
    void ClickPlayButton(UINT id)
    {
        CToolBar& bar = m_frame->GetOptionBar()->GetPlayBar();
        CRect rect;
        bar.GetItemRect(bar.CommandToIndex(id), &rect);
        Click(bar.GetSafeHwnd(), rect.CenterPoint());
        Settle();
    }
    // Waits up to ms for the canvas to show the frame.
    bool WaitForFrame(int frame, int ms)
    {
        for (int waited = 0; waited < ms; waited += 20) {
            if (Canvas().GetShownFrame() == frame)
                return true;
            Settle(20);
        }
        return Canvas().GetShownFrame() == frame;
    }

    AnimationFiles m_files;
    CObjDoc* m_doc = nullptr;
    CObjAnimeChildFrm* m_frame = nullptr;
};

// The files of AnimationWindow, but ten cells and one looping animation "Steps" of three
// frames of 3 ticks on cells 2, 7 and 9.
AnimationFiles WriteStepFiles(const TempFolder& folder)
{
    AnimationFiles files = WriteAnimationFiles(folder);
    CellTestObjDoc cells;
    cells.SetLinkedCharFile(files.character.c_str());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(cells.AddCell(), i);
        cells.GetCell(i)->AddObjValues(16, i * 2 - 10, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    EXPECT_EQ(cells.AddAnimation(0, 0), 1);
    CAnimeSequence* steps = cells.GetAnimation(0);
    steps->SetLabel("Steps");
    steps->RemoveFrame(0);
    for (int cell : {2, 7, 9})
        steps->AddFrame(cell, 3, 1.0f, 1.0f, 0.0f, 0, 0, "");
    steps->SetLoop(1);
    EXPECT_EQ(cells.WriteCellFile(files.cell.c_str(), 1), 1);
    return files;
}

class StepAnimationWindow : public AnimationWindow
{
protected:
    void BeforeStart() override { m_files = WriteStepFiles(m_folder); }
    // The middle of a cell of the frame list, in its client coordinates.
    POINT FramePoint(int column, int row)
    {
        const CRect cell = Frames().GetCellRect(column, row);
        const CPoint scroll = Frames().GetScrollPosition();
        return POINT{cell.CenterPoint().x - scroll.x, cell.CenterPoint().y - scroll.y};
    }
    // The calculation method of index chosen in the Calc: combo's dropped list with the mouse.
    void ChooseMethod(int index)
    {
        CComboBox& methods = m_frame->GetOptionBar()->GetMethodCombo();
        CRect box;
        methods.GetClientRect(&box);
        Click(methods.GetSafeHwnd(), box.CenterPoint());
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        ASSERT_TRUE(::GetComboBoxInfo(methods.GetSafeHwnd(), &info));
        ASSERT_TRUE(::IsWindowVisible(info.hwndList));
        RECT item = {};
        ::SendMessage(info.hwndList, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
        Click(info.hwndList, Middle(item));
        ASSERT_EQ(methods.GetCurSel(), index);
    }
    // The argument typed into its box beside the combo, over what it held.
    void TypeArgument(const char* text)
    {
        CEdit& argument = m_frame->GetOptionBar()->GetArgumentEdit();
        CRect box;
        argument.GetClientRect(&box);
        Click(argument.GetSafeHwnd(), box.CenterPoint());
        ASSERT_EQ(::GetFocus(), argument.GetSafeHwnd());
        Key(VK_END);
        for (int left = argument.GetWindowTextLength(); left > 0; --left)
            Key(VK_BACK);
        ASSERT_EQ(argument.GetWindowTextLength(), 0);
        for (const char* c = text; *c != 0; ++c)
            Key(LOBYTE(::VkKeyScanA(*c)));
    }
    // The Calculate button beside the combo clicked.
    void ClickCalculate()
    {
        HWND bar = ::GetParent(m_frame->GetOptionBar()->GetMethodCombo().GetSafeHwnd());
        const LRESULT index = ::SendMessage(bar, TB_COMMANDTOINDEX, ID_ANIME_CALC_APPLY, 0);
        ASSERT_GE(index, 0);
        RECT button = {};
        ASSERT_TRUE(::SendMessage(bar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&button)));
        Click(bar, Middle(button));
    }
    // The cells of the animation's frames.
    std::vector<int> FrameCells(CObjDoc& doc)
    {
        std::vector<int> cells;
        CAnimeSequence* steps = doc.GetAnimation(0);
        for (int f = 0; steps != nullptr && f < steps->GetFrameCount(); ++f)
            cells.push_back(steps->GetFrame(f).cell);
        return cells;
    }
};

}  // namespace

// The View menu's magnifications and the Tool menu's Grid reach the animation canvas while
// the frame list has the focus.
TEST_F(AnimationWindow, TheMagnificationAndGridMenusActOnTheCanvasFromTheFrameList)
{
    const CRect cell = Frames().GetCellRect(0, 0);
    Click(Frames().GetSafeHwnd(), cell.CenterPoint());
    ASSERT_EQ(m_frame->GetActiveView(), static_cast<CView*>(&Frames()));
    ASSERT_TRUE(ChooseMenu({"View|表示", "Magnification|表示倍率", "x 3"}));
    EXPECT_EQ(Canvas().m_nMag, 3);
    EXPECT_TRUE(IsMenuItemChecked({"View|表示", "Magnification|表示倍率", "x 3"}));
    ASSERT_TRUE(ChooseMenu({"View|表示", "Magnification|表示倍率", "Zoom Out|縮小"}));
    EXPECT_EQ(Canvas().m_nMag, 2);
    const long grid = Canvas().m_bGrid;
    ASSERT_TRUE(ChooseMenu({"Tool|ツール", "Grid|グリッド"}));
    EXPECT_NE(Canvas().m_bGrid, grid);
    EXPECT_EQ(IsMenuItemChecked({"Tool|ツール", "Grid|グリッド"}), Canvas().m_bGrid != 0);
}

// Frames 0 to 2 (cells 2, 7, 9) selected with a click and Shift+Down, "Interp." chosen in the Calc: combo
// and its button clicked: the cells become 2, 5, 9, are saved so, and one undo step gives
// 2, 7, 9 back.
TEST_F(StepAnimationWindow, InterpChosenInTheCalcComboAndAppliedWithItsButtonRewritesTheFrames)
{
    ASSERT_EQ(FrameCells(*m_doc), std::vector<int>({2, 7, 9}));
    Click(Frames().GetSafeHwnd(), FramePoint(0, 0));
    ShiftDown(2);
    ASSERT_EQ(Frames().GetSelectedCount(), 3);
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(6));
    CString name;
    m_frame->GetOptionBar()->GetMethodCombo().GetLBText(6, name);
    EXPECT_STREQ(name.GetString(), Text("Interp.", "[/]補間"));
    ASSERT_NO_FATAL_FAILURE(ClickCalculate());
    EXPECT_EQ(FrameCells(*m_doc), std::vector<int>({2, 5, 9}));
    CString shown;
    Frames().GetCellText(0, 1, shown);
    EXPECT_STREQ(shown.GetString(), "5");
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    CellTestObjDoc saved;
    ASSERT_EQ(saved.ReadCellFile(m_files.cell.c_str()), 1);
    EXPECT_EQ(FrameCells(saved), std::vector<int>({2, 5, 9}));
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Undo|元に戻す"}));
    EXPECT_EQ(FrameCells(*m_doc), std::vector<int>({2, 7, 9}));
}

// Results beyond what their column holds are brought within it: "[*]Each" by 10^300 over the
// cells 2, 7 and 9 makes each the last cell, 9, and "[+]Each" by 10^300 over their
// translations of 0 makes each the largest translation; the saved file holds them so.
TEST_F(StepAnimationWindow, CalculatedValuesBeyondTheirColumnAreBoundedToIt)
{
    const struct {
        int column, method;
        std::vector<int> expected;  // the frames' values afterwards
    } cases[] = {
        {0, 4, {9, 9, 9}},
        {2, 2, {2147483647, 2147483647, 2147483647}},
    };
    const auto values = [](CObjDoc& doc, int column) {
        std::vector<int> out;
        const CAnimeSequence* steps = doc.GetAnimation(0);
        for (int f = 0; steps != nullptr && f < steps->GetFrameCount(); ++f)
            out.push_back(column == 0 ? steps->GetFrame(f).cell : steps->GetFrame(f).x);
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        Click(Frames().GetSafeHwnd(), FramePoint(c.column, 0));
        ASSERT_EQ(::GetFocus(), Frames().GetSafeHwnd());
        ShiftDown(2);
        ASSERT_EQ(Frames().GetSelectedCount(), 3);
        ASSERT_EQ(Frames().GetCursorSubItem(), c.column);
        ASSERT_NO_FATAL_FAILURE(ChooseMethod(c.method));
        ASSERT_NO_FATAL_FAILURE(TypeArgument("1e300"));
        ASSERT_NO_FATAL_FAILURE(ClickCalculate());
        EXPECT_EQ(values(*m_doc, c.column), c.expected);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    CellTestObjDoc saved;
    ASSERT_EQ(saved.ReadCellFile(m_files.cell.c_str()), 1);
    for (const auto& c : cases)
        EXPECT_EQ(values(saved, c.column), c.expected) << c.column;
}

// A click on a list of the animation window that is the window's active pane already takes
// the keys back from where they went meanwhile (the calculation tool's argument box, the
// properties pane): what is typed next edits the clicked list, and the argument box keeps
// its text.
TEST_F(StepAnimationWindow, AClickOnTheActivePaneGivesItTheKeys)
{
    enum class Away { argumentBox, propertiesPane };
    enum class Pane { frames, animations };
    struct Case {
        Away away;
        Pane pane;
        int column, row;   // the cell clicked
        const char* keys;  // typed there, then Enter
    };
    const Case cases[] = {
        {Away::argumentBox, Pane::frames, 1, 0, "12"},
        {Away::propertiesPane, Pane::frames, 1, 2, "7"},
        {Away::argumentBox, Pane::animations, CCellAnimeListBase::ColumnLabel, 0, "run"},
    };
    ASSERT_TRUE(Frame().ShowDockingWindow(ID_VIEW_PROPERTIES));
    Settle();
    CPropView* properties = CPropView::GetPane();
    ASSERT_NE(properties, nullptr);
    ASSERT_NE(properties->GetTreeList(), nullptr);
    CEdit& argument = m_frame->GetOptionBar()->GetArgumentEdit();
    const auto pointOf = [](CListViewEx& list, int column, int row) {
        const CRect cell = list.GetCellRect(column, row);
        const CPoint scroll = list.GetScrollPosition();
        return POINT{cell.CenterPoint().x - scroll.x, cell.CenterPoint().y - scroll.y};
    };
    for (const Case& c : cases) {
        CListViewEx& list = c.pane == Pane::frames ? static_cast<CListViewEx&>(Frames())
                                                   : static_cast<CListViewEx&>(*m_frame->GetListPane());
        SCOPED_TRACE(c.keys);
        // The list made the window's active pane by a click on the cell, the keys then taken
        // elsewhere.
        Click(list.GetSafeHwnd(), pointOf(list, c.column, c.row));
        ASSERT_EQ(m_frame->GetActiveView(), static_cast<CView*>(&list));
        if (c.away == Away::argumentBox) {
            ASSERT_NO_FATAL_FAILURE(TypeArgument("3"));
        } else {
            CRect tree;
            properties->GetTreeList()->GetClientRect(&tree);
            Click(properties->GetTreeList()->GetSafeHwnd(), POINT{tree.Width() / 2, 4});
            const HWND focus = ::GetFocus();
            ASSERT_TRUE(focus == properties->GetSafeHwnd() || ::IsChild(properties->GetSafeHwnd(), focus));
        }
        ASSERT_EQ(m_frame->GetActiveView(), static_cast<CView*>(&list));
        CString before;
        argument.GetWindowText(before);
        // Past the double-click time: the click below is a click of its own.
        Settle(static_cast<int>(::GetDoubleClickTime()) + 60);
        Click(list.GetSafeHwnd(), pointOf(list, c.column, c.row));
        EXPECT_EQ(::GetFocus(), list.GetSafeHwnd());
        for (const char* key = c.keys; *key != 0; ++key)
            Key(LOBYTE(::VkKeyScanA(*key)));
        Key(VK_RETURN);
        CString after;
        argument.GetWindowText(after);
        EXPECT_STREQ(after.GetString(), before.GetString());
        if (c.pane == Pane::frames)
            EXPECT_EQ(m_doc->GetAnimation(0)->GetFrame(c.row).duration, std::atoi(c.keys));
        else
            EXPECT_STREQ(m_doc->GetAnimation(c.row)->GetLabel(), c.keys);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// Jump to Reference in the animation window shows the cell of the first selected frame in the
// cell window's cell list, whichever way it is asked for: F4, Edit > Jump to Reference (the
// cell window, closed before, opening again) and the frame list's context menu.
TEST_F(StepAnimationWindow, JumpToReferenceSelectsTheFramesCellInTheCellList)
{
    enum class Way { key, menuBar, contextMenu };
    struct Case {
        Way way;
        int row;           // the frame selected
        bool closeCells;   // the cell window is closed first
        int expectedCell;  // the frames' cells are 2, 7, 9
    };
    const Case cases[] = {
        {Way::key, 1, false, 7}, {Way::menuBar, 2, true, 9}, {Way::contextMenu, 0, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedCell);
        if (c.closeCells) {
            CObjView* canvas = ViewOf<CObjView>(m_doc);
            ASSERT_NE(canvas, nullptr);
            canvas->GetParentFrame()->PostMessage(WM_CLOSE);
            Settle();
            ASSERT_EQ(ViewOf<CObjView>(m_doc), nullptr);
        }
        m_frame->MDIActivate();
        Settle();
        Click(Frames().GetSafeHwnd(), FramePoint(0, c.row));
        ASSERT_EQ(Frames().GetSelectedCount(), 1);
        ASSERT_EQ(Frames().GetSelectedRow(0), c.row);
        switch (c.way) {
        case Way::key: Key(VK_F4); break;
        case Way::menuBar:
            ASSERT_TRUE(ChooseMenu({"Edit|編集", "Jump to Reference|参照先へジャンプ"}));
            break;
        case Way::contextMenu:
            ASSERT_TRUE(ChooseFromContextMenu(Frames().GetSafeHwnd(), FramePoint(0, c.row),
                                              {"Jump to Reference|参照先へジャンプ"}));
            break;
        }
        Settle();
        CObjView* canvas = ViewOf<CObjView>(m_doc);
        ASSERT_NE(canvas, nullptr);
        auto* cells = dynamic_cast<CObjChildFrm*>(canvas->GetParentFrame());
        ASSERT_NE(cells, nullptr);
        EXPECT_EQ(Frame().MDIGetActive(), cells);
        ASSERT_NE(cells->GetFramePaneCellList(), nullptr);
        EXPECT_EQ(cells->GetFramePaneCellList()->GetCursorItem(), c.expectedCell);
        EXPECT_EQ(cells->GetFramePaneCellList()->GetSelectedCount(), 1);
        EXPECT_EQ(cells->GetOptionBar().GetCurrentCell(), c.expectedCell);
        // The frames stay as they were.
        EXPECT_EQ(FrameCells(*m_doc), std::vector<int>({2, 7, 9}));
    }
}

// The play bar's reverse button plays the frames backwards, wrapping from the first frame to
// the last: after every third tick (each frame lasts 3) frames 2, 1, 0, 2 in turn; Stop
// rewinds. The program's own tick is stopped first, so that the ticks posted here (as the
// program posts them) alone step the canvas and the test sees every frame.
TEST_F(StepAnimationWindow, TheReverseButtonPlaysTheFramesBackwardsTickByTick)
{
    App().StopAnimationTick();
    Settle();
    ASSERT_EQ(Canvas().GetShownFrame(), 0);
    ClickPlayButton(ID_ANIME_PLAY_REVERSE);
    ASSERT_TRUE(Canvas().IsPlaying());
    EXPECT_TRUE(m_frame->GetOptionBar()->IsShowingPlayImages());
    EXPECT_EQ(Canvas().GetShownFrame(), 0);
    std::vector<int> shown;
    for (int tick = 1; tick <= 12; ++tick) {
        Canvas().PostMessage(WM_TIMER, 1);
        Settle(20);
        if (tick % 3 == 0)
            shown.push_back(Canvas().GetShownFrame());
        else
            EXPECT_EQ(Canvas().GetShownFrame(), shown.empty() ? 0 : shown.back()) << tick;
    }
    EXPECT_EQ(shown, std::vector<int>({2, 1, 0, 2}));
    ClickPlayButton(ID_ANIME_STOP);
    EXPECT_FALSE(Canvas().IsPlaying());
    EXPECT_EQ(Frames().GetCursorItem(), 0);
    EXPECT_EQ(Canvas().GetShownFrame(), 0);
}

TEST_F(AnimationWindow, TheCellMenuOpensTheWindowOnTheFilesAnimation)
{
    EXPECT_TRUE(m_doc->IsLinkReady());
    EXPECT_EQ(m_frame->GetListPane()->GetRowCount(), 1);
    EXPECT_EQ(Frames().GetRowCount(), 2);
    CString text;
    m_frame->GetOptionBar()->GetAnimationCombo().GetLBText(0, text);
    EXPECT_STREQ(text.GetString(), "Walk");
    CString title;
    m_frame->GetWindowText(title);
    CString kind;
    kind.LoadString(IDS_CELL_ANIMATION);
    EXPECT_EQ(title.Find("walk.zce [ " + kind + " ] FrameCount:6"), 0) << title.GetString();
    // Back in the cell window, choosing the menu item again brings the same window to the front.
    CFrameWnd* cellFrame = nullptr;
    POSITION views = m_doc->GetFirstViewPosition();
    while (views != nullptr && cellFrame == nullptr)
        if (CView* view = m_doc->GetNextView(views))
            if (view->GetParentFrame() != m_frame)
                cellFrame = view->GetParentFrame();
    ASSERT_NE(cellFrame, nullptr);
    ASSERT_TRUE(ChooseWindow(cellFrame));
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Cell Animation Window|セルアニメーション ウィンドウ"}));
    EXPECT_EQ(Frame().MDIGetActive(), m_frame);
    int windows = 0;
    POSITION position = m_doc->GetFirstViewPosition();
    while (position != nullptr)
        if (dynamic_cast<CObjAnime*>(m_doc->GetNextView(position)) != nullptr)
            ++windows;
    EXPECT_EQ(windows, 1);
}

TEST_F(AnimationWindow, ThePlayButtonPlaysOnTheProgramsTickAndStopRewinds)
{
    ClickPlayButton(ID_ANIME_PLAY);
    ASSERT_TRUE(Canvas().IsPlaying());
    EXPECT_TRUE(m_frame->GetOptionBar()->IsShowingPlayImages());
    EXPECT_TRUE(WaitForFrame(1, 2000));
    EXPECT_TRUE(WaitForFrame(0, 2000));  // looping
    ClickPlayButton(ID_ANIME_STOP);
    EXPECT_FALSE(Canvas().IsPlaying());
    EXPECT_EQ(Frames().GetCursorItem(), 0);
    Settle();
    EXPECT_FALSE(m_frame->GetOptionBar()->IsShowingPlayImages());
}

TEST_F(AnimationWindow, AFrameTypedWithTheKeysIsSaved)
{
    // Click the duration of the second frame, type 9 and Enter.
    Frames().SetCursorColumn(1);
    const CRect cell = Frames().GetCellRect(1, 1);
    const CPoint scroll = Frames().GetScrollPosition();
    Click(Frames().GetSafeHwnd(), CPoint(cell.CenterPoint().x - scroll.x, cell.CenterPoint().y - scroll.y));
    ASSERT_EQ(Frames().GetCursorItem(), 1);
    system_input::PressKey('9');
    Settle();
    system_input::PressKey(VK_RETURN);
    Settle();
    EXPECT_EQ(m_doc->GetAnimation(0)->GetFrame(1).duration, 9);
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    CellTestObjDoc saved;
    ASSERT_EQ(saved.ReadCellFile(m_files.cell.c_str()), 1);
    ASSERT_NE(saved.GetAnimation(0), nullptr);
    EXPECT_EQ(saved.GetAnimation(0)->GetFrame(1).duration, 9);
    EXPECT_EQ(saved.GetAnimation(0)->GetFrame(1).cell, 2);
}

// The frame list's empty last row stands for a new frame: opening its editor there with
// Enter, F2, a typed digit or a double click appends a frame, as the option bar's Add does,
// and edits it.
TEST_F(AnimationWindow, EditingTheEmptyLastRowOfTheFrameListAppendsAFrame)
{
    const struct {
        const char* how;
        WORD key;  // 0: a double click
    } cases[] = {{"Enter", VK_RETURN}, {"F2", VK_F2}, {"a typed digit", '4'}, {"a double click", 0}};
    for (const auto& c : cases) {
        const int frames = m_doc->GetAnimation(0)->GetFrameCount();
        Frames().SetCursorColumn(1);
        const CRect cell = Frames().GetCellRect(1, frames);
        const CPoint scroll = Frames().GetScrollPosition();
        const POINT at{cell.CenterPoint().x - scroll.x, cell.CenterPoint().y - scroll.y};
        Click(Frames().GetSafeHwnd(), at);
        ASSERT_EQ(Frames().GetCursorItem(), frames) << c.how;
        ASSERT_FALSE(Frames().IsEditorShown()) << c.how;
        if (c.key == 0) {
            POINT screen = at;
            ::ClientToScreen(Frames().GetSafeHwnd(), &screen);
            // Past the double-click time of the click that moved the cursor.
            Settle(static_cast<int>(::GetDoubleClickTime()) + 60);
            for (int press = 0; press < 2; ++press) {
                system_input::Button(false, true);
                system_input::Button(false, false);
            }
            Settle();
        } else {
            system_input::PressKey(c.key);
            Settle();
        }
        EXPECT_EQ(m_doc->GetAnimation(0)->GetFrameCount(), frames + 1) << c.how;
        EXPECT_TRUE(Frames().IsEditorShown()) << c.how;
        EXPECT_EQ(Frames().GetCursorItem(), frames) << c.how;
        system_input::PressKey('5');
        Settle();
        system_input::PressKey(VK_RETURN);
        Settle();
        EXPECT_FALSE(Frames().IsEditorShown()) << c.how;
        ASSERT_EQ(m_doc->GetAnimation(0)->GetFrameCount(), frames + 1) << c.how;
        EXPECT_EQ(m_doc->GetAnimation(0)->GetFrame(frames).duration, c.key == '4' ? 45 : 5) << c.how;
    }
    EXPECT_TRUE(m_doc->IsModified());
}

// The animation list's cursor and the animation the window shows agree when the window
// opens again on a reopened file, whatever animation the list's cursor was on before.
TEST_F(AnimationWindow, TheListsCursorIsOnTheShownAnimationAfterTheFileIsOpenedAgain)
{
    // A second and a third animation, and the third one chosen in the list.
    for (int added = 0; added < 2; ++added) {
        m_frame->AddAnimation();
        Settle();
    }
    ASSERT_EQ(m_doc->GetAnimationCount(), 3);
    CCellAnimeListBase* list = m_frame->GetListPane();
    const CRect row = list->GetCellRect(0, 2);
    const CPoint scroll = list->GetScrollPosition();
    Click(list->GetSafeHwnd(), POINT{row.CenterPoint().x - scroll.x, row.CenterPoint().y - scroll.y});
    ASSERT_EQ(m_frame->GetCurrentAnimation(), 2);
    ASSERT_EQ(list->GetCursorItem(), 2);
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    // Closed and opened again, and the window opened from the Cell menu.
    ASSERT_TRUE(ChooseWindow(m_frame));
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Close|閉じる"}));
    Settle();
    m_frame = nullptr;
    m_doc = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_files.cell));
    ASSERT_NE(m_doc, nullptr);
    Settle();
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Cell Animation Window|セルアニメーション ウィンドウ"}));
    Settle();
    POSITION position = m_doc->GetFirstViewPosition();
    while (position != nullptr && m_frame == nullptr)
        if (CView* view = m_doc->GetNextView(position))
            m_frame = dynamic_cast<CObjAnimeChildFrm*>(view->GetParentFrame());
    ASSERT_NE(m_frame, nullptr);
    list = m_frame->GetListPane();
    const int shown = m_frame->GetCurrentAnimation();
    ASSERT_GE(shown, 0);
    EXPECT_EQ(list->GetCursorItem(), shown);
    EXPECT_EQ(list->GetSelectedCount(), 1);
    EXPECT_TRUE(list->IsRowSelected(shown));
}

// At its first size the window shows every column of its animation list and of its frame
// list, and stays inside the main window's client area.
TEST_F(AnimationWindow, ItsListsShowAllTheirColumnsInsideTheMainWindow)
{
    CListViewEx* const lists[] = {m_frame->GetListPane(), &Frames()};
    for (CListViewEx* list : lists) {
        CRect client;
        list->GetClientRect(&client);
        EXPECT_GE(client.Width(), list->GetTotalWidth() - 1) << list->GetRuntimeClass()->m_lpszClassName;
    }
    CRect frame, area;
    m_frame->GetWindowRect(&frame);
    ::GetClientRect(Frame().m_hWndMDIClient, &area);
    ::MapWindowPoints(Frame().m_hWndMDIClient, nullptr, reinterpret_cast<POINT*>(&area), 2);
    EXPECT_GE(frame.left, area.left);
    EXPECT_LE(frame.right, area.right);
}

// The window made so narrow that its option bar's bands wrap, then wide again: the bands are
// back in one row, each right after the one before.
TEST_F(AnimationWindow, ItsOptionBarsBandsLieInOneRowAgainWhenTheWindowIsWidened)
{
    option_bar_rows::ExpectBandsRejoinAfterNarrowing(*m_frame, *m_frame->GetOptionBar(), [] { Settle(20); });
}

// A frames block put on the clipboard by another process that claims four billion rows of
// no columns (17 bytes): Paste stays off, Ctrl+V and the command return at once, and the
// animation and the modified flag are as they were.
TEST_F(AnimationWindow, AForgedFramesBlockOnTheClipboardIsRefusedAtOnce)
{
    const DWORD identity = Frames().GetViewIdentity();
    const DWORD forged[4] = {CCellAnimeViewBase::ListKind, identity, 0xFFFFFFFFu, 0};
    std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(forged),
                            reinterpret_cast<const BYTE*>(forged) + 16);
    bytes.push_back(0);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(::GlobalLock(block), bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    ASSERT_NE(::SetClipboardData(CListViewExData::GetFormat(), block), nullptr);
    ::CloseClipboard();

    const CRect cell = Frames().GetCellRect(0, 0);
    Click(Frames().GetSafeHwnd(), cell.CenterPoint());
    ASSERT_EQ(::GetFocus(), Frames().GetSafeHwnd());
    EXPECT_FALSE(IsMenuItemEnabled({"Edit|編集", "Paste|貼り付け"}));
    Key('V', true);
    // The command itself, timed apart from the key's round trip through the message queue.
    const DWORD start = ::GetTickCount();
    Frames().SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_LT(::GetTickCount() - start, 250u);
    EXPECT_EQ(Frames().GetRowCount(), 2);
    EXPECT_EQ(m_doc->GetAnimation(0)->GetFrameCount(), 2);
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(AnimationWindow, TheFrameTablesOfAllAnimationsPrintToAFileOnThePagesTheyTake)
{
    ASSERT_TRUE(InstallFilePrinter()) << "the test printer could not be installed";
    // Thirty more animations of forty turning frames: eight value rows each, in blocks.
    for (int a = 1; a <= 30; ++a) {
        ASSERT_EQ(m_doc->AddAnimation(a, 0), 1);
        CAnimeSequence* turn = m_doc->GetAnimation(a);
        for (int f = 0; f < 40; ++f)
            turn->AddFrame(f % 3, 2, 1.5f, 1.0f, 7.25f, f, -f, "");
    }
    const std::string path = m_folder.Path("frames.ps");
    PrintToFileAnswers answers(path);
    // Printed from the frame list pane: the window's canvas prints.
    m_frame->MDIActivate();
    m_frame->SetActiveView(&Frames());
    Settle();
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Print...|印刷..."}));
    Settle(500);
    EXPECT_EQ(answers.m_printDialogs, 1);
    const int pages = CountPostScriptPages(path);
    EXPECT_GE(pages, 2);
    EXPECT_EQ(pages, Canvas().GetPrintPageCount());
    // The job's end gave the canvas back to the animation.
    EXPECT_FALSE(Canvas().m_bPrinting);
}

// The main window's picture as it reaches the display shows the animation window's first
// frame, cell 0, where its canvas has it: the OBJ's painted dot at the origin, a clear dot
// beside it. TESSARIN_ANIME_SHOT names a file to write the picture to, to be looked at.
TEST_F(AnimationWindow, PictureOfTheWindow)
{
    m_frame->MoveWindow(0, 0, 980, 560);
    Settle();
    ASSERT_EQ(Canvas().GetShownFrame(), 0);
    const int m = static_cast<int>(Canvas().m_nMag);
    CRect client;
    Canvas().GetClientRect(&client);
    Canvas().ScrollTo(std::max(0, 256 * m - client.Width() / 2), std::max(0, 128 * m - client.Height() / 2));
    Frame().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    Settle();
    WindowPicture picture;
    ASSERT_TRUE(TakeWindowPicture(Frame().GetSafeHwnd(), std::getenv("TESSARIN_ANIME_SHOT"), picture));
    CChrImage* image = FindCharacterImageFor(m_files.character.c_str());
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetLinkedPalette(), nullptr);
    const CPoint scroll = Canvas().GetScrollPosition();
    // The client point of the middle of cell dot (x, y).
    const auto at = [&](int x, int y) {
        return POINT{(256 + x) * m + m / 2 - scroll.x, (128 + y) * m + m / 2 - scroll.y};
    };
    const HWND window = Frame().GetSafeHwnd(), canvas = Canvas().GetSafeHwnd();
    ASSERT_TRUE(client.PtInRect(at(3, 2)));
    EXPECT_EQ(PictureColourAt(picture, window, canvas, at(0, 0)),
              image->GetLinkedPalette()->GetColorFor(3, 0, 7) & 0xFFFFFF);
    EXPECT_EQ(PictureColourAt(picture, window, canvas, at(3, 2)),
              image->GetLinkedPalette()->GetColorFor(0, 0, 7) & 0xFFFFFF);
}
