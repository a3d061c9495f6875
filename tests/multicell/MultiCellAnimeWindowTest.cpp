// The multi-cell animation window on a multi-cell document: the panes, the title, playback
// on posted ticks (frame positions, running time and frame time), loop, forced repeat,
// reverse, stepping and Stop, the frame table's edit rules, and rows of the document's
// multi-cell list dropped as frames.
#include <gtest/gtest.h>

#include "cell/CellAnimeOptionBar.h"
#include "framework/ListViewExData.h"
#include "multicell/MultiCellAnime.h"
#include "multicell/MultiCellAnimeChildFrm.h"
#include "multicell/MultiCellAnimeLists.h"
#include "multicell/MultiCellDoc.h"
#include "platform/Frame.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/FilePrinter.h"
#include "support/MessagePump.h"
#include "support/TempFiles.h"

#include <initializer_list>
#include <vector>

namespace {

// Frames of multi-cells 0, 1, 2, ... with these durations.
void SetFrames(CAnimeSequence& a, std::initializer_list<int> durations, int loop)
{
    a.Clear();
    int multiCell = 0;
    for (int d : durations)
        a.AddFrame(multiCell++, d, 1.0f, 1.0f, 0.0f, 0, 0, "");
    a.SetLoop(loop);
}

// A document whose linked files count as open, so the window's commands are enabled; the
// test deletes it.
class LinkedMultiCellDoc : public CMultiCellDoc
{
public:
    LinkedMultiCellDoc() { m_bAutoDelete = FALSE; }
    int IsLinkReady() override { return 1; }
};

class MultiCellAnimeWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_doc = new LinkedMultiCellDoc;
        m_doc->SetPathName("C:\\art\\scene.zmc", FALSE);
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ(m_doc->AddMultiCell(), i);
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(m_doc->AddAnimation(m_doc->GetAnimationCount(), 0));
        SetFrames(*m_doc->GetAnimation(0), {3, 2, 0, 1}, 1);
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Multi-cell animation test",
                                   WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 1400, 800)));
        m_main->ShowWindow(SW_SHOW);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CMultiCellAnime);
        context.m_pCurrentDoc = m_doc;
        m_frame = new CMultiCellAnimeChildFrm;
        ASSERT_TRUE(m_frame->Create(nullptr, "Animation", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(10, 10, 1300, 600), m_main, &context));
        m_frame->InitialUpdateFrame(m_doc, TRUE);
        PumpMessages();
        ASSERT_NE(m_frame->GetAnimeCanvas(), nullptr);
    }
    void TearDown() override
    {
        if (m_main != nullptr && ::IsWindow(m_main->GetSafeHwnd()))
            m_main->DestroyWindow();
        PumpMessages();
        delete m_doc;
    }
    CMultiCellAnime& Canvas() { return *m_frame->GetAnimeCanvas(); }
    CCellAnimeViewBase& Frames() { return *m_frame->GetFramePane(); }
    void Command(UINT id) { m_frame->SendMessage(WM_COMMAND, id); }
    struct Shown {
        int frame, running, frameTime;
        bool operator==(const Shown& o) const
        {
            return frame == o.frame && running == o.running && frameTime == o.frameTime;
        }
    };
    // Frame shown and the canvas's two times after each of n ticks, as the program's tick
    // delivers them.
    std::vector<Shown> Ticks(int n)
    {
        std::vector<Shown> shown;
        for (int i = 0; i < n; ++i) {
            ::PostMessageA(Canvas().GetSafeHwnd(), WM_TIMER, 0, 0);
            PumpMessages();
            shown.push_back({Canvas().GetShownFrame(), Canvas().m_runningTime, Canvas().m_frameTime});
        }
        return shown;
    }
    std::vector<int> Frames(int n)
    {
        std::vector<int> frames;
        for (const Shown& s : Ticks(n))
            frames.push_back(s.frame);
        return frames;
    }
    BOOL Type(int row, int column, const char* text)
    {
        Frames().SetCursorColumn(column);
        Frames().MoveCursorTo(row, TRUE);
        Frames().ToggleEditor();
        CEdit* edit = Frames().GetEditBox();
        if (edit == nullptr || !Frames().IsEditorShown())
            return FALSE;
        edit->SetWindowText(text);
        edit->SendMessage(EM_SETMODIFY, TRUE);
        const BOOL committed = Frames().CommitEditor();
        if (committed)
            Frames().HideEditor();
        return committed;
    }
    // A block of rows of the multi-cell list (list kind 9) naming these multi-cells.
    static ListViewExDataBlock MultiCellRows(DWORD identity, std::initializer_list<int> multiCells)
    {
        ListViewExDataBlock block;
        block.header.listKind = CMultiCellAnimeView::MultiCellListKind;
        block.header.identity = identity;
        block.header.rows = static_cast<DWORD>(multiCells.size());
        block.header.columns = 1;
        for (int m : multiCells) {
            ListViewExDataCell cell;
            cell.value = m;
            block.cells.push_back(cell);
        }
        return block;
    }

    MessageBoxRecorder m_boxes;
    CMultiCellDoc* m_doc = nullptr;
    CMDIFrameWnd* m_main = nullptr;
    CMultiCellAnimeChildFrm* m_frame = nullptr;
};

TEST_F(MultiCellAnimeWindowTest, ThePanesShowTheAnimationsAndTheTitleCountsTheTicks)
{
    EXPECT_EQ(m_frame->GetListPane()->GetRowCount(), 2);
    EXPECT_EQ(m_frame->GetCurrentAnimation(), 0);
    EXPECT_EQ(Frames().GetRowCount(), 4);
    EXPECT_EQ(Canvas().GetAnimeMultiCell(), 0);
    CString title;
    m_doc->SetModifiedFlag(FALSE);
    m_frame->OnUpdateFrameTitle(TRUE);
    m_frame->GetWindowText(title);
    EXPECT_STREQ(title.GetString(), "scene.zmc [ Multicell Animation ] FrameCount:6");
    // Three frames of 4 ticks in a modified document.
    SetFrames(*m_doc->GetAnimation(0), {4, 4, 4}, 1);
    m_doc->SetModifiedFlag(TRUE);
    m_frame->OnUpdateFrameTitle(TRUE);
    m_frame->GetWindowText(title);
    EXPECT_STREQ(title.GetString(), "* scene.zmc [ Multicell Animation ] FrameCount:12");
}

TEST_F(MultiCellAnimeWindowTest, TicksStepTheFramesAndTheTwoTimes)
{
    Command(ID_ANIME_PLAY);
    ASSERT_TRUE(Canvas().IsPlaying());
    // Frame 0 (3 ticks), frame 1 (2 ticks), frame 2 skipped (0 ticks), frame 3 (1 tick),
    // then round again; the running time runs on, the frame time starts with each frame.
    const std::vector<Shown> expected = {{0, 1, 1}, {0, 2, 2}, {1, 3, 0}, {1, 4, 1}, {3, 5, 0},
                                         {0, 6, 0}, {0, 7, 1}, {0, 8, 2}, {1, 9, 0}};
    EXPECT_EQ(Ticks(9), expected);
    // Play again stops where it stands; the frame table's cursor goes there.
    Command(ID_ANIME_PLAY);
    EXPECT_FALSE(Canvas().IsPlaying());
    EXPECT_EQ(Frames().GetCursorItem(), 1);
    EXPECT_EQ(Canvas().m_runningTime, 9);
    // Stop returns to frame 0 and times 0.
    Command(ID_ANIME_STOP);
    EXPECT_EQ(Frames().GetCursorItem(), 0);
    EXPECT_EQ(Canvas().GetPlayback().GetFrame(), 0);
    EXPECT_EQ(Canvas().m_runningTime, 0);
    EXPECT_EQ(Canvas().m_frameTime, 0);
}

TEST_F(MultiCellAnimeWindowTest, WithoutLoopPlaybackStopsOnTheLastFrameAndForcedRepeatWraps)
{
    m_doc->GetAnimation(0)->SetLoop(0);
    Command(ID_ANIME_PLAY);
    Ticks(7);
    EXPECT_FALSE(Canvas().IsPlaying());
    EXPECT_EQ(Frames().GetCursorItem(), 3);
    // The times stop one tick short of the end.
    EXPECT_EQ(Canvas().GetPlayback().GetRunningTime(), 5);
    Command(ID_ANIME_STOP);
    Command(ID_ANIME_FORCE_REPEAT);
    EXPECT_TRUE(m_frame->IsForcedRepeat());
    Command(ID_ANIME_PLAY);
    EXPECT_EQ(Frames(7), (std::vector<int>{0, 0, 1, 1, 3, 0, 0}));
    EXPECT_TRUE(Canvas().IsPlaying());
}

TEST_F(MultiCellAnimeWindowTest, ReverseFromFrameZeroContinuesAtTheLastFrame)
{
    Command(ID_ANIME_PLAY_REVERSE);
    EXPECT_EQ(Frames(5), (std::vector<int>{0, 0, 3, 1, 1}));
}

TEST_F(MultiCellAnimeWindowTest, SteppingWrapsAndDoesNothingWhilePlaying)
{
    Command(ID_ANIME_PREVIOUS_FRAME);
    EXPECT_EQ(Frames().GetCursorItem(), 3);
    EXPECT_EQ(Canvas().GetAnimeMultiCell(), 3);
    Command(ID_ANIME_NEXT_FRAME);
    EXPECT_EQ(Frames().GetCursorItem(), 0);
    Command(ID_ANIME_PLAY);
    Command(ID_ANIME_NEXT_FRAME);
    EXPECT_EQ(Frames().GetCursorItem(), 0);
}

TEST_F(MultiCellAnimeWindowTest, AnAnimationOfNoTicksIsNotPlayed)
{
    SetFrames(*m_doc->GetAnimation(0), {0, 0}, 1);
    Frames().RebuildRows();
    Command(ID_ANIME_PLAY);
    ASSERT_EQ(m_boxes.Count(), 1u);
    CString expected;
    expected.LoadString(IDS_ANIMATION_NOT_PLAYABLE);
    EXPECT_STREQ(m_boxes.Last().text.GetString(), expected.GetString());
    EXPECT_FALSE(Canvas().IsPlaying());
}

// As in the cell window: a multi-cell typed in hexadecimal, a duration as a whole number; one
// the file does not hold (16 multi-cells: 0 to f), or a duration outside 0 to 65535, is
// refused with the range and the frame keeps its value.
TEST_F(MultiCellAnimeWindowTest, TypedFrameValuesFollowTheEditRules)
{
    CString multiCells, durations;
    AfxFormatString2(multiCells, IDS_FW_PARSE_HEX_RANGE, "0", "f");
    AfxFormatString2(durations, IDS_FW_PARSE_INT_RANGE, "0", "65535");
    const struct {
        int column;
        const char* text;
        bool taken;
        int multiCell;
        int duration;
    } cases[] = {
        {0, "f", true, 15, 3},     {0, "0x05", true, 5, 3}, {0, "20", false, 5, 3},
        {1, "70000", false, 5, 3}, {1, "-1", false, 5, 3},  {1, "0x10", true, 5, 16},
    };
    size_t refused = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(Type(0, c.column, c.text) != FALSE, c.taken) << c.text;
        if (!c.taken) {
            ++refused;
            ASSERT_EQ(m_boxes.Count(), refused) << c.text;
            EXPECT_STREQ(m_boxes.Last().text.GetString(),
                         (c.column == 0 ? multiCells : durations).GetString())
                << c.text;
            Frames().HideEditor();
        }
        EXPECT_EQ(m_doc->GetAnimation(0)->GetFrame(0).cell, c.multiCell) << c.text;
        EXPECT_EQ(m_doc->GetAnimation(0)->GetFrame(0).duration, c.duration) << c.text;
    }
    EXPECT_FALSE(Type(0, 5, "0"));
    ASSERT_EQ(m_boxes.Count(), refused + 1);
    CString expected;
    expected.LoadString(IDS_SCALE_NOT_ZERO);
    EXPECT_STREQ(m_boxes.Last().text.GetString(), expected.GetString());
    Frames().HideEditor();
    EXPECT_FLOAT_EQ(m_doc->GetAnimation(0)->GetFrame(0).scaleY, 1.0f);
}

TEST_F(MultiCellAnimeWindowTest, DroppedMultiCellRowsBecomeFramesOfFourTicks)
{
    m_frame->SelectAnimation(1, 1);
    CAnimeSequence* a = m_doc->GetAnimation(1);
    a->Clear();
    Frames().RebuildRows();
    // Rows written by a list of this document are taken; those of another document are not.
    EXPECT_FALSE(Frames().PasteBlock(MultiCellRows(0x7fff1234, {1, 2}), DROPEFFECT_COPY));
    EXPECT_EQ(a->GetFrameCount(), 0);
    const DWORD own = m_frame->GetListPane()->GetViewIdentity();
    EXPECT_TRUE(Frames().PasteBlock(MultiCellRows(own, {7, 2, 9}), DROPEFFECT_COPY));
    ASSERT_EQ(a->GetFrameCount(), 3);
    const int expected[] = {7, 2, 9};
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(a->GetFrame(f).cell, expected[f]);
        EXPECT_EQ(a->GetFrame(f).duration, 4);
        EXPECT_FLOAT_EQ(a->GetFrame(f).scaleX, 1.0f);
        EXPECT_EQ(a->GetFrame(f).x, 0);
    }
    EXPECT_EQ(a->GetTotalDuration(), 12);
}

TEST_F(MultiCellAnimeWindowTest, TheAdvanceNoticeWrapsWhateverTheLoopFlag)
{
    m_doc->GetAnimation(0)->SetLoop(0);
    for (int i = 0; i < 7; ++i)
        Canvas().OnUpdate(nullptr, 16, nullptr);
    EXPECT_EQ(Canvas().GetPlayback().GetFrame(), 0);
    EXPECT_EQ(Canvas().GetPlayback().GetRunningTime(), 7);
    Canvas().OnUpdate(nullptr, 16, nullptr);
    EXPECT_EQ(Canvas().GetPlayback().GetFrame(), 0);
    Canvas().OnUpdate(nullptr, 16, nullptr);
    Canvas().OnUpdate(nullptr, 16, nullptr);
    EXPECT_EQ(Canvas().GetPlayback().GetFrame(), 1);
}

// The listing prints as many pages as its pagination counts: one for two short animations,
// more once the animations no longer fit, the last beginning at an animation's header or
// frame rows.
TEST_F(MultiCellAnimeWindowTest, TheListingPrintsThePagesItsPaginationCounts)
{
    ASSERT_TRUE(InstallFilePrinter()) << "the test printer could not be installed";
    TempFolder dir;
    auto print = [&](const std::string& name) {
        const std::string path = dir.Path(name.c_str());
        PrintToFileAnswers answers(path);
        Canvas().SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        PumpMessages();
        return CountPostScriptPages(path);
    };
    EXPECT_EQ(print("two.ps"), 1);
    EXPECT_EQ(Canvas().m_printPages, 1);
    // Forty animations of eleven lines each (header, blank, eight value rows as a frame
    // rotates, blank) take several pages.
    while (m_doc->GetAnimationCount() < 40)
        ASSERT_TRUE(m_doc->AddAnimation(m_doc->GetAnimationCount(), 0));
    for (int a = 0; a < 40; ++a) {
        SetFrames(*m_doc->GetAnimation(a), {4, 4}, 0);
        m_doc->GetAnimation(a)->SetFrameValue(FrameKindRotation, 1, 90);
    }
    const int pages = print("many.ps");
    EXPECT_GT(pages, 1);
    EXPECT_EQ(pages, Canvas().m_printPages);
    // The print commands of the lists go to the canvas.
    auto printFrom = [&](CView& pane, const std::string& name) {
        const std::string path = dir.Path(name.c_str());
        PrintToFileAnswers answers(path);
        pane.SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        PumpMessages();
        return CountPostScriptPages(path);
    };
    EXPECT_EQ(printFrom(Frames(), "frames.ps"), pages);
}

}  // namespace
