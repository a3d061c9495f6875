// The cell animation window in a real MDI main frame: its panes and option bar, playback
// driven by posted ticks (durations, skipped frames, loop, stop, reverse, forced repeat),
// the play bar's images, the frame list's typed values, calculation and flip, label
// refusals, the next unshown animation and the title.
#include "CellChrSupport.h"
#include "CellTestSupport.h"

#include "cell/CellAnimeOptionBar.h"
#include "cell/ObjAnime.h"
#include "cell/ObjAnimeChildFrm.h"
#include "cell/ObjAnimeLists.h"
#include "platform/Frame.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"
#include "tests/character/ChrDocTestSupport.h"

#include <string>
#include <vector>

namespace {

// Given both to the character document and to the cell document's link, so that the two name the
// same file.
const char* const kCharacterPath = "C:\\cells\\hero.zcg";

// Replaces the frames of an animation by frames of these durations (cells 0, 1, 2, ...).
void SetFrames(CAnimeSequence& a, std::vector<int> durations, int loop)
{
    // Afterwards frame i shows cell i, which lets a test tell frames apart by their cell. The open
    // frame list is not told, so a test that calls this later must also call RebuildRows.
    while (a.GetFrameCount() > 0)
        a.RemoveFrame(0);
    int cell = 0;
    for (int d : durations)
        a.AddFrame(cell++, d, 1.0f, 1.0f, 0.0f, 0, 0, "");
    a.SetLoop(loop);
}

// Records what a command-update handler decided.
class EnableRecorder : public CCmdUI
{
public:
    void Enable(BOOL on) override
    {
        // The base class is not called, since it would act on a menu or control and this probe has
        // neither. The flag is set as the base class would set it.
        m_enabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int check) override { m_checked = check; }
    BOOL m_enabled = -1;
    int m_checked = -1;
};

// MakeTitle needs no window: it drops the folder, puts "* " before the name when the second
// argument is true and writes NO TITLE for an empty path.
TEST(ObjAnimeTitle, FileKindAndFrameCount)
{
    EXPECT_STREQ(CObjAnimeChildFrm::MakeTitle("C:\\cells\\hero.zce", false, 12).GetString(),
                 "hero.zce [ Cell Animation ] FrameCount:12");
    EXPECT_STREQ(CObjAnimeChildFrm::MakeTitle("C:\\cells\\hero.zce", true, 0).GetString(),
                 "* hero.zce [ Cell Animation ] FrameCount:0");
    EXPECT_STREQ(CObjAnimeChildFrm::MakeTitle("", false, 3).GetString(),
                 "NO TITLE [ Cell Animation ] FrameCount:3");
}

// Each test gets a cell document with twelve cells and three animations, linked to a character
// document, and one animation window on it inside a real main frame. Tests act through the same
// commands, cursor moves and edit boxes as a user, then read the result from the canvas, the lists
// or the document. Playback advances only when Ticks posts timer messages, so its timing can be
// counted exactly. SetUp fills the document before opening the window, and TearDown takes the
// windows down before the document.
class ObjAnimeWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeNewDocument(m_chr, 7);
        m_chr.SetPathName(kCharacterPath, FALSE);
        m_doc = new TestObjDoc;
        m_doc->SetPathName("C:\\cells\\hero.zce", FALSE);
        m_doc->m_linked = &m_chr;
        m_doc->SetLinkedCharFile(kCharacterPath);
        // Twelve cells make 0 to 11 the valid cell numbers, the range that the typed-value test
        // relies on.
        for (int i = 0; i < 12; ++i) {
            ASSERT_EQ(m_doc->AddCell(), i);
            m_doc->GetCell(i)->AddObjValues(0, 0, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        }
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(m_doc->AddAnimation(m_doc->GetAnimationCount(), 0));
        // The zero duration in the middle gives playback a frame to skip; the durations add up to
        // 8.
        SetFrames(*m_doc->GetAnimation(0), {4, 0, 4}, 1);
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Animation window test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   CRect(0, 0, 1400, 800)));
        m_main->ShowWindow(SW_SHOW);
        m_frame = Open();
        ASSERT_NE(m_frame, nullptr);
    }
    void TearDown() override
    {
        // The frame windows delete themselves when destroyed, so there is no delete for them. The
        // document has to outlive its views, and as its m_bAutoDelete is FALSE it is still there
        // to be deleted last.
        if (m_main != nullptr && ::IsWindow(m_main->GetSafeHwnd()))
            m_main->DestroyWindow();
        PumpMessages();
        delete m_doc;
    }
    CObjAnimeChildFrm* Open()
    {
        // The context tells the new frame which view class to create and which document to attach
        // it to. The result is null when the window cannot be created.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CObjAnime);
        context.m_pCurrentDoc = m_doc;
        auto* frame = new CObjAnimeChildFrm;
        if (!frame->Create(nullptr, "Animation", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           CRect(10, 10, 1300, 600), m_main, &context))
            return nullptr;
        frame->InitialUpdateFrame(m_doc, TRUE);
        // Handles what the opening posted, so that callers find the window settled.
        PumpMessages();
        return frame;
    }
    CObjAnime& Canvas() { return *m_frame->GetAnimeCanvas(); }
    CCellAnimeViewBase& Frames() { return *m_frame->GetFramePane(); }
    CCellAnimeListBase& List() { return *m_frame->GetListPane(); }
    // Sent and not posted: the command is finished when this returns and its effect can be checked
    // at once.
    void Command(UINT id) { m_frame->SendMessage(WM_COMMAND, id); }
    // The frame shown after each of n ticks, as the application's tick delivers them.
    std::vector<int> Ticks(int n)
    {
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) {
            ::PostMessageA(Canvas().GetSafeHwnd(), WM_TIMER, 0, 0);
            // Each tick is handled before the next is posted, so entry i is the frame shown after
            // tick i + 1.
            PumpMessages();
            shown.push_back(Canvas().GetShownFrame());
        }
        return shown;
    }
    // Opens the editor of a frame-list cell, types text and commits it; the commit's answer.
    BOOL Type(int row, int column, const char* text)
    {
        // The editor opens on the cursor's cell, so column and row are set first. ToggleEditor
        // would close an editor that is already open, so callers hide a refused one before typing
        // again.
        Frames().SetCursorColumn(column);
        Frames().MoveCursorTo(row, TRUE);
        Frames().ToggleEditor();
        CEdit* edit = Frames().GetEditBox();
        if (edit == nullptr || !Frames().IsEditorShown())
            return FALSE;
        edit->SetWindowText(text);
        // Text set by the program does not count as typed by the user, so the edit box is marked
        // as modified by hand.
        edit->SendMessage(EM_SETMODIFY, TRUE);
        // A refused text leaves the editor open, which the tests check.
        const BOOL committed = Frames().CommitEditor();
        if (committed)
            Frames().HideEditor();
        return committed;
    }

    OnePaletteLinks m_palettes;
    TestChrDoc m_chr;
    // Declared after m_chr because it is built from it. Both are destroyed after TearDown has
    // deleted the cell document that points to the character document.
    ChrDocLookup m_lookup{m_chr};
    MessageBoxRecorder m_boxes;
    TestObjDoc* m_doc = nullptr;
    CMDIFrameWnd* m_main = nullptr;
    CObjAnimeChildFrm* m_frame = nullptr;
};

TEST_F(ObjAnimeWindowTest, ThePanesShowTheAnimationsAndTheFirstOnesFrames)
{
    ASSERT_NE(m_frame->GetListPane(), nullptr);
    ASSERT_NE(m_frame->GetFramePane(), nullptr);
    ASSERT_NE(m_frame->GetAnimeCanvas(), nullptr);
    EXPECT_EQ(List().GetRowCount(), 3);
    EXPECT_EQ(m_frame->GetCurrentAnimation(), 0);
    EXPECT_EQ(Frames().GetRowCount(), 3);
    // Counts the windows that show this animation; the one opened by SetUp makes it 1.
    EXPECT_EQ(m_doc->GetAnimationShown(0), 1);
    EXPECT_EQ(m_frame->GetOptionBar()->GetAnimationCombo().GetCount(), 3);
    // Building the document may have marked it as modified, which would put "* " before the title.
    m_doc->SetModifiedFlag(FALSE);
    m_frame->OnUpdateFrameTitle(TRUE);
    CString title;
    m_frame->GetWindowText(title);
    // The title counts time and not rows: 4 + 0 + 4 is 8, while the list has three rows.
    EXPECT_STREQ(title.GetString(), "hero.zce [ Cell Animation ] FrameCount:8");
}

TEST_F(ObjAnimeWindowTest, PlaybackStepsOnTicksSkipsZeroFramesAndLoops)
{
    Command(ID_ANIME_PLAY);
    ASSERT_TRUE(Canvas().IsPlaying());
    // The start itself uses up one of frame 0's four units, so ticks 1 to 3 still show it. Tick 4
    // passes over frame 1 with its zero duration, ticks 4 to 7 show frame 2, and tick 8 loops to
    // frame 0.
    EXPECT_EQ(Ticks(9), (std::vector<int>{0, 0, 0, 2, 2, 2, 2, 0, 0}));
    // While playing, the frame list's cursor does not change the shown frame.
    Frames().MoveCursorTo(1, TRUE);
    EXPECT_EQ(Canvas().GetShownFrame(), 0);
    // Play again stops where it stands; the frame list's cursor goes there.
    Ticks(4);
    // Frame 0 came back on tick 8, so ticks 10 and 11 still show it and ticks 12 and 13 show frame
    // 2, where the stop leaves the cursor.
    Command(ID_ANIME_PLAY);
    EXPECT_FALSE(Canvas().IsPlaying());
    EXPECT_EQ(Frames().GetCursorItem(), 2);
    // Stop rewinds to row 0.
    Command(ID_ANIME_STOP);
    EXPECT_EQ(Frames().GetCursorItem(), 0);
}

TEST_F(ObjAnimeWindowTest, WithoutLoopPlaybackStopsAndForcedRepeatWraps)
{
    // With loop off the eighth tick, which wrapped in the test above, ends playback on the last
    // frame instead.
    m_doc->GetAnimation(0)->SetLoop(0);
    Command(ID_ANIME_PLAY);
    EXPECT_TRUE(m_frame->GetOptionBar()->IsShowingPlayImages());
    Ticks(8);
    EXPECT_FALSE(Canvas().IsPlaying());
    EXPECT_EQ(Frames().GetCursorItem(), 2);
    // The play bar shows the real state: stopped images once playback ended by itself.
    EnableRecorder probe;
    probe.m_nID = ID_ANIME_PLAY;
    // Sends the update request that the framework sends for its command controls. Handling it also
    // brings the play bar's images in line with the playback state.
    m_frame->OnCmdMsg(ID_ANIME_PLAY, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    EXPECT_TRUE(probe.m_enabled);
    EXPECT_FALSE(m_frame->GetOptionBar()->IsShowingPlayImages());

    Command(ID_ANIME_STOP);
    Command(ID_ANIME_FORCE_REPEAT);
    EXPECT_TRUE(m_frame->IsForcedRepeat());
    Command(ID_ANIME_PLAY);
    // The animation's own loop is still 0, yet the sequence equals that of a looping one.
    EXPECT_EQ(Ticks(9), (std::vector<int>{0, 0, 0, 2, 2, 2, 2, 0, 0}));
    EXPECT_TRUE(Canvas().IsPlaying());
}

TEST_F(ObjAnimeWindowTest, ReverseFromFrameZeroGoesToTheLastFrameWithADuration)
{
    SetFrames(*m_doc->GetAnimation(0), {2, 3, 5, 0}, 1);
    Frames().RebuildRows();
    Command(ID_ANIME_PLAY_REVERSE);
    // The first tick uses up frame 0's duration of 2. Going back from frame 0 wraps to the end,
    // passes over frame 3 with its zero duration and lands on frame 2, which lasts 5 ticks and so
    // fills the rest.
    EXPECT_EQ(Ticks(4), (std::vector<int>{0, 2, 2, 2}));
}

TEST_F(ObjAnimeWindowTest, PlayingZeroFramesIsRefusedAndTheImagesStayStopped)
{
    // With no duration at all there is no frame for playback to rest on.
    SetFrames(*m_doc->GetAnimation(0), {0, 0}, 1);
    Frames().RebuildRows();
    Command(ID_ANIME_PLAY);
    ASSERT_EQ(m_boxes.Count(), 1u);
    CString expected;
    expected.LoadString(IDS_ANIMATION_NOT_PLAYABLE);
    EXPECT_STREQ(m_boxes.Last().text.GetString(), expected.GetString());
    EXPECT_FALSE(Canvas().IsPlaying());
    EXPECT_FALSE(m_frame->GetOptionBar()->IsShowingPlayImages());
}

TEST_F(ObjAnimeWindowTest, StepKeysWrapWhileStopped)
{
    Command(ID_ANIME_PREVIOUS_FRAME);
    // One step back from row 0 of three rows wraps to the last one.
    EXPECT_EQ(Frames().GetCursorItem(), 2);
    Command(ID_ANIME_NEXT_FRAME);
    EXPECT_EQ(Frames().GetCursorItem(), 0);
}

// A typed cell is read in hexadecimal (with or without "0x"), a duration as a whole number;
// a cell the file does not hold (12 cells: 0 to b) or a duration outside 0 to 65535 is refused
// with the range, the editor staying open and the frame unchanged.
TEST_F(ObjAnimeWindowTest, TypedFrameValuesAreReadAndRefusedOutsideTheirRange)
{
    CString cells, durations;
    AfxFormatString2(cells, IDS_FW_PARSE_HEX_RANGE, "0", "b");
    AfxFormatString2(durations, IDS_FW_PARSE_INT_RANGE, "0", "65535");
    // The rows build on each other: cell and duration are what frame 0 holds after the row, so a
    // refused row repeats the values before it. "10" shows the base, being 16 in hexadecimal and
    // out of range, where a decimal 10 would be taken.
    const struct {
        int column;
        const char* text;
        bool taken;
        int cell;
        int duration;
    } cases[] = {
        {0, "1A", false, 0, 4},        {0, "0x5", true, 5, 4},  {0, "10", false, 5, 4},
        {0, "b", true, 11, 4},         {1, "-5", false, 11, 4}, {1, "70000", false, 11, 4},
        {1, "65535", true, 11, 65535}, {1, "0", true, 11, 0},
    };
    size_t refused = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(Type(0, c.column, c.text) != FALSE, c.taken) << c.text;
        if (!c.taken) {
            ++refused;
            // The boxes are not cleared between rows, so their total must equal the refusals so
            // far.
            ASSERT_EQ(m_boxes.Count(), refused) << c.text;
            EXPECT_STREQ(m_boxes.Last().text.GetString(), (c.column == 0 ? cells : durations).GetString())
                << c.text;
            EXPECT_TRUE(Frames().IsEditorShown()) << c.text;
            // Closes the refused editor so that the next Type opens a new one.
            Frames().HideEditor();
        }
        EXPECT_EQ(m_doc->GetAnimation(0)->GetFrame(0).cell, c.cell) << c.text;
        EXPECT_EQ(m_doc->GetAnimation(0)->GetFrame(0).duration, c.duration) << c.text;
    }
    // A zero scale is refused with the message, the editor stays open.
    EXPECT_FALSE(Type(0, 4, "0"));
    // Four rows of the table were refused, so this is the fifth box. Column 4 is the horizontal
    // scale.
    EXPECT_EQ(m_boxes.Count(), refused + 1);
    EXPECT_TRUE(Frames().IsEditorShown());
    Frames().HideEditor();
    EXPECT_FLOAT_EQ(m_doc->GetAnimation(0)->GetFrame(0).scaleX, 1.0f);
}

TEST_F(ObjAnimeWindowTest, InterpolationAndFlipOverTheSelectedFrames)
{
    CAnimeSequence& a = *m_doc->GetAnimation(0);
    SetFrames(a, {4, 4, 4, 4}, 1);
    a.SetFrameValue(FrameKindCell, 0, 2);
    a.SetFrameValue(FrameKindCell, 1, 7);
    a.SetFrameValue(FrameKindCell, 2, 9);
    Frames().RebuildRows();
    Frames().SetCursorColumn(0);
    // The cursor selects row 0 and the next two calls add rows 1 and 2; frame 3 stays outside the
    // selection.
    Frames().MoveCursorTo(0, TRUE);
    Frames().SelectRow(1, TRUE);
    Frames().SelectRow(2, TRUE);
    // Calculation 6 interpolates over the selection in the cursor's column and takes no value
    // here. The ends 2 and 9 stay, and the middle becomes 5, the whole part of 5.5, in place of 7.
    m_frame->GetOptionBar()->SetCalculation(6, "");
    Command(ID_ANIME_CALC_APPLY);
    EXPECT_EQ(a.GetFrame(0).cell, 2);
    EXPECT_EQ(a.GetFrame(1).cell, 5);
    EXPECT_EQ(a.GetFrame(2).cell, 9);
    // [+]Step on the durations: 4, 6, 8.
    Frames().SetCursorColumn(1);
    m_frame->GetOptionBar()->SetCalculation(0, "2");
    Command(ID_ANIME_CALC_APPLY);
    EXPECT_EQ(a.GetFrame(2).duration, 8);
    // Flip exchanges the ends of the selection.
    Frames().SendMessage(WM_COMMAND, ID_ANIME_FLIP);
    EXPECT_EQ(a.GetFrame(0).cell, 9);
    EXPECT_EQ(a.GetFrame(2).cell, 2);
    // The duration moved along with the cell although the cursor is in the duration column, so the
    // flip exchanges more than the current column.
    EXPECT_EQ(a.GetFrame(0).duration, 8);
}

TEST_F(ObjAnimeWindowTest, RefusedLabelsNameTheirReasonAndChangeNothing)
{
    const struct {
        const char* label;
        UINT message;
    } cases[] = {{"1walk", IDS_LABEL_LEADING_LETTER},
                 {"wal-k", IDS_LABEL_CHARACTERS},
                 {"CellAnime1", IDS_LABEL_TAKEN}};
    for (const auto& c : cases) {
        // Closes the editor that the previous row's refusal left open; otherwise ToggleEditor
        // would hide it.
        List().HideEditor();
        List().SetCursorColumn(0);
        List().MoveCursorTo(0, TRUE);
        List().ToggleEditor();
        ASSERT_TRUE(List().IsEditorShown());
        List().GetEditBox()->SetWindowText(c.label);
        List().GetEditBox()->SendMessage(EM_SETMODIFY, TRUE);
        m_boxes.Clear();
        EXPECT_FALSE(List().CommitEditor()) << c.label;
        ASSERT_EQ(m_boxes.Count(), 1u) << c.label;
        CString expected;
        expected.LoadString(c.message);
        EXPECT_STREQ(m_boxes.Last().text.GetString(), expected.GetString()) << c.label;
        EXPECT_STREQ(m_doc->GetAnimation(0)->GetLabel().GetString(), "CellAnime0");
    }
    CString text;
    // The editor is still open from the last refused label, so a corrected text can be committed
    // in it without reopening.
    List().GetEditBox()->SetWindowText("Walk");
    List().GetEditBox()->SendMessage(EM_SETMODIFY, TRUE);
    EXPECT_TRUE(List().CommitEditor());
    EXPECT_STREQ(m_doc->GetAnimation(0)->GetLabel().GetString(), "Walk");
    // The option bar's combo lists the animations by label and must follow the change.
    m_frame->GetOptionBar()->GetAnimationCombo().GetLBText(0, text);
    EXPECT_STREQ(text.GetString(), "Walk");
}

TEST_F(ObjAnimeWindowTest, NextAnimationSkipsTheOnesOtherWindowsShow)
{
    CObjAnimeChildFrm* second = Open();
    ASSERT_NE(second, nullptr);
    // A shown here, B in the second window, C in none.
    second->SelectAnimation(1, 1);
    m_frame->SelectAnimation(0, 1);
    ASSERT_EQ(m_doc->GetAnimationShown(0), 1);
    ASSERT_EQ(m_doc->GetAnimationShown(1), 1);
    ASSERT_EQ(m_doc->GetAnimationShown(2), 0);
    Command(ID_ANIME_NEXT);
    // Animation 1 is passed over because the second window shows it.
    EXPECT_EQ(m_frame->GetCurrentAnimation(), 2);
    Command(ID_ANIME_NEXT);
    // Animation 0 is no longer shown anywhere by now, yet the window stays on 2: the search goes
    // forward only and does not wrap.
    EXPECT_EQ(m_frame->GetCurrentAnimation(), 2);
    EXPECT_EQ(List().GetCursorItem(), 2);
}

}  // namespace
