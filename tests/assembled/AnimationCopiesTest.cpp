// What comes into the cell animation window of the assembled program from outside: copies
// on the clipboard (another program's, forged or damaged), scales and rotations typed,
// pasted and read from a file. A damaged copy changes nothing and is reported; a frame's
// scale is always one the target can show and its rotation a number of at most a whole turn;
// a scaled cell is drawn without a picture larger than the canvas.
#include "support/AssembledProgram.h"
#include "tests/assembled/CellTestFiles.h"
#include "tests/assembled/ClipboardBlocks.h"

#include "cell/CellAnimeListBase.h"
#include "cell/CellAnimeOptionBar.h"
#include "cell/CellAnimeViewBase.h"
#include "cell/ObjAnime.h"
#include "cell/ObjAnimeChildFrm.h"
#include "cell/ObjDoc.h"
#include "graphics/ChrImage.h"
#include "graphics/PaletteLinkService.h"
#include "res/FrameworkIds.h"
#include "res/resource.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

DWORD FloatBits(float value)
{
    DWORD bits = 0;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// Replaces the first run of the bytes of `from` in the file by those of `to`; false when
// it is not there.
bool PatchFile(const std::string& path, const std::vector<BYTE>& from, const std::vector<BYTE>& to)
{
    std::vector<BYTE> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (at == bytes.end())
        return false;
    std::copy(to.begin(), to.end(), at);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

std::vector<BYTE> OneFloat(float a)
{
    const DWORD bits = FloatBits(a);
    return std::vector<BYTE>(reinterpret_cast<const BYTE*>(&bits), reinterpret_cast<const BYTE*>(&bits) + 4);
}

std::vector<BYTE> TwoFloats(float a, float b)
{
    const DWORD bits[2] = {FloatBits(a), FloatBits(b)};
    return std::vector<BYTE>(reinterpret_cast<const BYTE*>(bits), reinterpret_cast<const BYTE*>(bits) + 8);
}

// The blocks of a copied animation numbered n.
std::vector<ClipboardBlock> AnimationBlocks(const CAnimeSequence& animation, int n)
{
    return {{"BW.CADanimedata" + std::to_string(n), animation.BuildAnimationBlock()},
            {"BW.CADcommentdata" + std::to_string(n), animation.BuildCommentBlock()}};
}

// A row of the frame table as the table copies it.
std::vector<ListViewExDataCell> FrameRow(int cell, const char* scaleX = "1", const char* scaleY = "1",
                                         const char* rotation = "0")
{
    return {NumberCell(cell), NumberCell(3),    TextCell("0"),      TextCell("0"),
            TextCell(scaleX), TextCell(scaleY), TextCell(rotation), TextCell("")};
}

class AnimationCopies : public AssembledProgram
{
protected:
    // Character 1 all of colour 3. Cells 0 and 1: one OBJ of it around the origin; cell 2
    // the same and two more far out at (-100, -100) and (92, 92). Animation "Walk": cell 0,
    // then cell 1 at the scales 10^9 and -10^9, then cell 0 turned by what is no number, by
    // 10^30 and by 450 degrees (all written into the file, where any float can stand);
    // animation "Far": cell 2 at scale 16.
    void BeforeStart() override
    {
        m_palette = m_folder.Path("colors.zcl");
        m_character = m_folder.Path("tiles.zcg");
        m_cell = m_folder.Path("walk.zce");
        WriteDistinctPalette(m_palette, 37, 11);
        WriteCharacterFile(m_character, m_palette, RECT{8, 0, 16, 8}, 3);
        CellTestObjDoc cells;
        cells.SetLinkedCharFile(m_character.c_str());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cells.AddCell(), i);
            cells.GetCell(i)->AddObjValues(0, -4, -4, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        }
        cells.GetCell(2)->AddObjValues(0, -100, -100, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        cells.GetCell(2)->AddObjValues(0, 92, 92, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (int a = 0; a < 2; ++a) {
            EXPECT_EQ(cells.AddAnimation(a, 0), 1);
            cells.GetAnimation(a)->RemoveFrame(0);
        }
        CAnimeSequence* walk = cells.GetAnimation(0);
        walk->SetLabel("Walk");
        walk->AddFrame(0, 3, 1.0f, 1.0f, 0.0f, 0, 0, "");
        walk->AddFrame(1, 3, 3.25f, -3.25f, 0.0f, 0, 0, "");
        for (float turn : {17.25f, 18.25f, 19.25f})
            walk->AddFrame(0, 3, 1.0f, 1.0f, turn, 0, 0, "");
        CAnimeSequence* distant = cells.GetAnimation(1);
        distant->SetLabel("Far");
        distant->AddFrame(2, 3, 16.0f, 16.0f, 0.0f, 0, 0, "");
        EXPECT_EQ(cells.WriteCellFile(m_cell.c_str(), 1), 1);
        EXPECT_TRUE(PatchFile(m_cell, TwoFloats(3.25f, -3.25f), TwoFloats(1e9f, -1e9f)));
        EXPECT_TRUE(PatchFile(m_cell, OneFloat(17.25f), OneFloat(std::nanf(""))));
        EXPECT_TRUE(PatchFile(m_cell, OneFloat(18.25f), OneFloat(1e30f)));
        EXPECT_TRUE(PatchFile(m_cell, OneFloat(19.25f), OneFloat(450.0f)));
    }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NE(OpenThroughMenu(m_character), nullptr);
        m_doc = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_cell));
        ASSERT_NE(m_doc, nullptr);
        Settle();
        ASSERT_TRUE(ChooseMenu({"Cell|セル", "Cell Animation Window|セルアニメーション ウィンドウ"}));
        POSITION position = m_doc->GetFirstViewPosition();
        while (position != nullptr && m_frame == nullptr)
            if (CView* view = m_doc->GetNextView(position))
                m_frame = dynamic_cast<CObjAnimeChildFrm*>(view->GetParentFrame());
        ASSERT_NE(m_frame, nullptr);
        Settle();
        ASSERT_EQ(m_doc->GetAnimationCount(), 2);
        ASSERT_FALSE(m_doc->IsModified());
    }
    CCellAnimeListBase& List() { return *m_frame->GetListPane(); }
    CCellAnimeViewBase& Frames() { return *m_frame->GetFramePane(); }
    CObjAnime& Canvas() { return *m_frame->GetAnimeCanvas(); }
    // A click in the middle of a cell of a list pane.
    void ClickCell(CListViewEx& list, int column, int row)
    {
        const CRect cell = list.GetCellRect(column, row);
        const CPoint scroll = list.GetScrollPosition();
        Click(list.GetSafeHwnd(), POINT{cell.CenterPoint().x - scroll.x, cell.CenterPoint().y - scroll.y});
    }
    // Types text into the frame table's cell with the keys: the cell clicked unless the
    // cursor is on it already (a second click there would be a double click), its editor
    // opened with F2, the text typed over the old value and Enter pressed.
    void TypeIntoFrames(int column, int row, const char* text)
    {
        if (Frames().GetCursorSubItem() != column || Frames().GetCursorItem() != row)
            ClickCell(Frames(), column, row);
        ASSERT_EQ(::GetFocus(), Frames().GetSafeHwnd()) << text;
        ASSERT_EQ(Frames().GetCursorItem(), row) << text;
        ASSERT_EQ(Frames().GetCursorSubItem(), column) << text;
        Key(VK_F2);
        ASSERT_TRUE(Frames().IsEditorShown()) << text;
        for (const char* c = text; *c != 0; ++c)
            system_input::PressKey(LOBYTE(::VkKeyScanA(*c)));
        Key(VK_RETURN);
    }
    // One text typed into a cell of the frame table: whether it is taken, and the value the
    // frame's field then holds (a refused text leaves the field as it was).
    struct Typed {
        const char* text;
        bool taken;
        double value;
    };
    // Types each text into the frame table's cell (column, row): a refused one shows message
    // once and keeps its editor open (closed again with Esc), a taken one closes it; the
    // field (read by field) holds what the case says afterwards.
    // The message is a string id, or the text itself.
    template <typename Message>
    void ExpectTyped(int column, int row, const Message& message, const std::vector<Typed>& cases,
                     const std::function<double()>& field)
    {
        ExpectTypedShown(
            column, row, [this, message] { return Shown(message); }, cases, field);
    }
    void ExpectTypedShown(int column, int row, const std::function<int()>& shown,
                          const std::vector<Typed>& cases, const std::function<double()>& field)
    {
        for (const Typed& c : cases) {
            const int refused = shown();
            const double before = field();
            ASSERT_NO_FATAL_FAILURE(TypeIntoFrames(column, row, c.text));
            EXPECT_EQ(shown(), refused + (c.taken ? 0 : 1)) << c.text;
            EXPECT_EQ(Frames().IsEditorShown(), !c.taken) << c.text;
            EXPECT_EQ(field(), c.taken ? c.value : before) << c.text;
            if (!c.taken)
                Key(VK_ESCAPE);
        }
    }
    int Shown(UINT message) const
    {
        int shown = 0;
        for (const MessageBoxRequest& request : m_boxes.Requests())
            shown += request.stringId == message ? 1 : 0;
        return shown;
    }
    int Shown(const CString& message) const
    {
        int shown = 0;
        for (const MessageBoxRequest& request : m_boxes.Requests())
            shown += request.text == message ? 1 : 0;
        return shown;
    }

    std::string m_palette, m_character, m_cell;
    CObjDoc* m_doc = nullptr;
    CObjAnimeChildFrm* m_frame = nullptr;
};

}  // namespace

// Pasted from the Edit menu: a damaged copy leaves the animations and frames as they were and says
// so; the same copy whole is pasted whole.
TEST_F(AnimationCopies, DamagedCopiesChangeNothingInTheAnimationListOrTheFrameTable)
{
    CAnimeSequence jump;
    jump.SetLabel("Jump");
    jump.AddFrame(1, 2, 1.0f, 1.0f, 0.0f, 0, 0, "");
    std::vector<BYTE> cut = jump.BuildAnimationBlock();
    cut.resize(cut.size() - 8);  // its last frame runs past the block's end
    const auto animationRows = [this](int rows) {
        return ListRowsBlock(CCellAnimeListBase::ListKind, List().GetViewIdentity(),
                             std::vector<std::vector<ListViewExDataCell>>(
                                 static_cast<size_t>(rows), {TextCell("Jump"), NumberCell(1), TextCell("")}));
    };
    const auto twoAnimations = [&](const std::vector<BYTE>& second) {
        std::vector<ClipboardBlock> blocks = AnimationBlocks(jump, 0);
        blocks.push_back(animationRows(2));
        blocks.push_back({"BW.CADanimedata1", second});
        blocks.push_back({"BW.CADcommentdata1", jump.BuildCommentBlock()});
        return blocks;
    };
    std::vector<ClipboardBlock> oneOfTwo = AnimationBlocks(jump, 0);
    oneOfTwo.push_back(animationRows(2));
    const auto frameRows = [this](std::vector<ListViewExDataCell> second) {
        return std::vector<ClipboardBlock>{
            ListRowsBlock(CCellAnimeViewBase::ListKind, Frames().GetViewIdentity(), {FrameRow(1), second})};
    };
    std::vector<ListViewExDataCell> cellAsText = FrameRow(2);
    cellAsText[0] = TextCell("2");
    struct Case {
        const char* what;
        CListViewEx* pane;
        std::vector<ClipboardBlock> blocks;
        UINT message;
        std::function<int()> count;
    };
    const std::function<int()> animations = [this] { return m_doc->GetAnimationCount(); };
    const std::function<int()> frames = [this] {
        return m_doc->GetAnimation(m_frame->GetCurrentAnimation())->GetFrameCount();
    };
    const Case damaged[] = {
        {"the second animation cut short", &List(), twoAnimations(cut), IDS_ANIME_LIST_DAMAGED, animations},
        {"one animation for two rows", &List(), oneOfTwo, IDS_ANIME_LIST_DAMAGED, animations},
        {"a frame's cell as a text", &Frames(), frameRows(cellAsText), IDS_ANIME_FRAMES_DAMAGED, frames},
        {"a rotation that is no number", &Frames(), frameRows(FrameRow(2, "1", "1", "right")),
         IDS_ANIME_FRAMES_DAMAGED, frames},
    };
    for (const Case& c : damaged) {
        ClickCell(*c.pane, 0, 0);
        ASSERT_TRUE(PutClipboardBlocks(c.blocks)) << c.what;
        const int count = c.count(), rows = c.pane->GetRowCount();
        m_boxes.Clear();
        ASSERT_TRUE(ChooseMenu({"Edit|編集", "Paste|貼り付け"})) << c.what;
        EXPECT_EQ(c.count(), count) << c.what;
        EXPECT_EQ(c.pane->GetRowCount(), rows) << c.what;
        EXPECT_FALSE(m_doc->IsModified()) << c.what;
        EXPECT_EQ(Shown(c.message), 1) << c.what;
    }
    // The same copies whole: both animations, both frames.
    const Case whole[] = {
        {"two animations", &List(), twoAnimations(jump.BuildAnimationBlock()), 0, animations},
        {"two frames", &Frames(), frameRows(FrameRow(2)), 0, frames},
    };
    for (const Case& c : whole) {
        ClickCell(*c.pane, 0, 0);
        ASSERT_TRUE(PutClipboardBlocks(c.blocks)) << c.what;
        const int count = c.count();
        m_boxes.Clear();
        ASSERT_TRUE(ChooseMenu({"Edit|編集", "Paste|貼り付け"})) << c.what;
        EXPECT_EQ(c.count(), count + 2) << c.what;
        EXPECT_EQ(m_boxes.Count(), 0u) << c.what;
    }
}

// Every way a scale comes in gives one the target can show: 1/128 to 256 either way.
TEST_F(AnimationCopies, ScalesComingInAreBoundedToWhatTheTargetCanShow)
{
    // From the file: 10^9 and -10^9.
    EXPECT_EQ(m_doc->GetAnimation(0)->GetFrame(1).scaleX, 256.0f);
    EXPECT_EQ(m_doc->GetAnimation(0)->GetFrame(1).scaleY, -256.0f);
    // An animation pasted into the animation list, its frame's scales -67,108,864 and 1000.
    CAnimeSequence huge;
    huge.SetLabel("Huge");
    std::vector<BYTE> block = huge.BuildAnimationBlock();
    const std::vector<BYTE> scales = TwoFloats(-67108864.0f, 1000.0f);
    std::copy(scales.begin(), scales.end(), block.begin() + 24 + 8);  // frame 0's scales
    std::vector<ClipboardBlock> blocks = {{"BW.CADanimedata0", block},
                                          {"BW.CADcommentdata0", huge.BuildCommentBlock()},
                                          ListRowsBlock(CCellAnimeListBase::ListKind,
                                                        List().GetViewIdentity(),
                                                        {{TextCell("Huge"), NumberCell(1), TextCell("")}})};
    ClickCell(List(), 0, 0);
    ASSERT_TRUE(PutClipboardBlocks(blocks));
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Paste|貼り付け"}));
    ASSERT_EQ(m_doc->GetAnimationCount(), 3);
    const CAnimeSequence* pasted = m_doc->GetAnimation(0);
    ASSERT_STREQ(pasted->GetLabel(), "Huge");
    EXPECT_EQ(pasted->GetFrame(0).scaleX, -256.0f);
    EXPECT_EQ(pasted->GetFrame(0).scaleY, 256.0f);
    // Frame rows pasted into the frame table with the scales 1000 and 0.0001 as texts.
    ClickCell(Frames(), 0, 0);
    const CAnimeSequence* shown = m_doc->GetAnimation(m_frame->GetCurrentAnimation());
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(PutClipboardBlocks({ListRowsBlock(CCellAnimeViewBase::ListKind, Frames().GetViewIdentity(),
                                                  {FrameRow(1, "1000", "0.0001")})}));
    const int frames = shown->GetFrameCount();
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Paste|貼り付け"}));
    ASSERT_EQ(shown->GetFrameCount(), frames + 1);
    EXPECT_EQ(shown->GetFrame(0).scaleX, 256.0f);
    EXPECT_EQ(shown->GetFrame(0).scaleY, 1.0f / 128.0f);
    // Typed into the frame table: a scale the target cannot show is refused with a message
    // naming the range, as a turn outside a whole turn is, and the frame keeps its scale; one
    // it can show is taken as typed.
    ASSERT_NO_FATAL_FAILURE(ExpectTyped(4, 1, IDS_SCALE_RANGE,
                                        {{"100000", false, 0.0f},
                                         {"256.5", false, 0.0f},
                                         {"0.001", false, 0.0f},
                                         {"-1000", false, 0.0f},
                                         {"256", true, 256.0f},
                                         {"-0.0078125", true, -1.0f / 128.0f},
                                         {"2.5", true, 2.5f},
                                         {"-0.007", false, 0.0f}},
                                        [&] { return shown->GetFrame(1).scaleX; }));
    CString text;
    Frames().GetCellText(4, 1, text);
    EXPECT_STREQ(text.GetString(), "2.5");
    EXPECT_EQ(Shown(IDS_SCALE_RANGE), 5);
    // The saved file holds the scale typed last.
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    CellTestObjDoc saved;
    ASSERT_EQ(saved.ReadCellFile(m_cell.c_str()), 1);
    const int animation = m_frame->GetCurrentAnimation();
    ASSERT_NE(saved.GetAnimation(animation), nullptr);
    EXPECT_EQ(saved.GetAnimation(animation)->GetFrame(1).scaleX, 2.5f);
}

// Typed into the frame table, a translation beyond the 32 bits it travels as, or what is no
// whole number, is refused with a message naming the range and the frame keeps its value,
// never wrapped nor read as 0; the ends of the range are taken. The saved file holds them.
TEST_F(AnimationCopies, TranslationsTypedBeyondTheirRangeAreRefusedWithTheRange)
{
    ClickCell(Frames(), 0, 0);
    const CAnimeSequence* shown = m_doc->GetAnimation(m_frame->GetCurrentAnimation());
    ASSERT_NE(shown, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectTyped(2, 1, IDS_TRANSLATION_RANGE,
                                        {{"4294967297", false, 0.0},
                                         {"2147483648", false, 0.0},
                                         {"-99999999999999999999999", false, 0.0},
                                         {"12abc", false, 0.0},
                                         {"1e3", false, 0.0},
                                         {"2147483647", true, 2147483647.0},
                                         {"-40", true, -40.0}},
                                        [&] { return shown->GetFrame(1).x; }));
    ASSERT_NO_FATAL_FAILURE(ExpectTyped(3, 1, IDS_TRANSLATION_RANGE,
                                        {{"-2147483649", false, 0.0}, {"-2147483648", true, -2147483648.0}},
                                        [&] { return shown->GetFrame(1).y; }));
    EXPECT_EQ(Shown(IDS_TRANSLATION_RANGE), 6);
    EXPECT_EQ(m_boxes.Count(), 6u);
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    CellTestObjDoc saved;
    ASSERT_EQ(saved.ReadCellFile(m_cell.c_str()), 1);
    const CAnimeSequence* animation = saved.GetAnimation(m_frame->GetCurrentAnimation());
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetFrame(1).x, -40);
    EXPECT_EQ(animation->GetFrame(1).y, INT_MIN);
}

// Typed into the frame table, a duration beyond the 16 bits a file keeps of it, or a cell the
// file does not hold (in hexadecimal, as the column shows cells), or what is no number, is
// refused with a message naming the range, and the frame keeps its value, never cut to the
// nearest end nor dropped without a word; the rest is taken. The saved file holds them.
TEST_F(AnimationCopies, DurationsAndCellsTypedOutsideTheirRangeAreRefusedWithTheRange)
{
    ClickCell(Frames(), 0, 0);
    const CAnimeSequence* shown = m_doc->GetAnimation(m_frame->GetCurrentAnimation());
    ASSERT_NE(shown, nullptr);
    CString durations, cells;
    AfxFormatString2(durations, IDS_FW_PARSE_INT_RANGE, "0", "65535");
    AfxFormatString2(cells, IDS_FW_PARSE_HEX_RANGE, "0", "2");
    ASSERT_NO_FATAL_FAILURE(ExpectTyped(1, 1, durations,
                                        {{"70000", false, 0.0},
                                         {"-5", false, 0.0},
                                         {"12abc", false, 0.0},
                                         {"abc", false, 0.0},
                                         {"1e3", false, 0.0},
                                         {"0x10", true, 16.0},
                                         {"65535", true, 65535.0}},
                                        [&] { return shown->GetFrame(1).duration; }));
    ASSERT_NO_FATAL_FAILURE(ExpectTyped(0, 1, cells,
                                        {{"3", false, 0.0},
                                         {"zz", false, 0.0},
                                         {"-1", false, 0.0},
                                         {"2", true, 2.0},
                                         {"0x0", true, 0.0},
                                         {"1", true, 1.0}},
                                        [&] { return shown->GetFrame(1).cell; }));
    EXPECT_EQ(m_boxes.Count(), 8u);
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    CellTestObjDoc saved;
    ASSERT_EQ(saved.ReadCellFile(m_cell.c_str()), 1);
    const CAnimeSequence* animation = saved.GetAnimation(m_frame->GetCurrentAnimation());
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetFrame(1).duration, 65535);
    EXPECT_EQ(animation->GetFrame(1).cell, 1);
}

// An animation pasted into the animation list from another program holds only cells of this
// file and durations a file keeps, as frame rows pasted into the frame table do: durations of
// -2147483648, -1 and 69636 come in as 0, 0 and 65535, a cell 127 of a file of three cells as
// its last cell. The saved file reopens as the frame table showed it.
TEST_F(AnimationCopies, PastedAnimationsHoldOnlyCellsAndDurationsTheFileKeeps)
{
    CAnimeSequence odd;
    odd.SetLabel("Odd");
    odd.RemoveFrame(0);
    for (int f = 0; f < 3; ++f)
        odd.AddFrame(0, 4, 1.0f, 1.0f, 0.0f, 0, 0, "");
    std::vector<BYTE> block = odd.BuildAnimationBlock();
    // Each frame: cell, duration, five words, a mark byte, the comment's length and its zero.
    const struct {
        int cell, duration;  // as another program put them
        int shownCell, shownDuration;
    } frames[] = {{127, INT_MIN, 2, 0}, {-5, -1, 0, 0}, {1, 69636, 1, 65535}};
    for (size_t f = 0; f < 3; ++f) {
        const size_t at = 24 + f * 34;
        std::memcpy(&block[at], &frames[f].cell, 4);
        std::memcpy(&block[at + 4], &frames[f].duration, 4);
    }
    ClickCell(List(), 0, 0);
    ASSERT_TRUE(PutClipboardBlocks({{"BW.CADanimedata0", block},
                                    {"BW.CADcommentdata0", odd.BuildCommentBlock()},
                                    ListRowsBlock(CCellAnimeListBase::ListKind, List().GetViewIdentity(),
                                                  {{TextCell("Odd"), NumberCell(1), TextCell("")}})}));
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Paste|貼り付け"}));
    ASSERT_EQ(m_doc->GetAnimationCount(), 3);
    const CAnimeSequence* pasted = m_doc->GetAnimation(0);
    ASSERT_STREQ(pasted->GetLabel(), "Odd");
    ASSERT_EQ(pasted->GetFrameCount(), 3);
    ClickCell(List(), 0, 0);
    ASSERT_EQ(m_frame->GetCurrentAnimation(), 0);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(pasted->GetFrame(f).cell, frames[f].shownCell) << f;
        EXPECT_EQ(pasted->GetFrame(f).duration, frames[f].shownDuration) << f;
        int shownInTable = -1;
        Frames().GetCellInt(1, f, shownInTable);
        EXPECT_EQ(shownInTable, frames[f].shownDuration) << f;
    }
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    CellTestObjDoc saved;
    ASSERT_EQ(saved.ReadCellFile(m_cell.c_str()), 1);
    const CAnimeSequence* reopened = saved.GetAnimation(0);
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GetFrameCount(), 3);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(reopened->GetFrame(f).cell, frames[f].shownCell) << f;
        EXPECT_EQ(reopened->GetFrame(f).duration, frames[f].shownDuration) << f;
    }
}

// The cell of "Far" at scale 16 reaches thousands of dots beyond the canvas: it is drawn
// from a picture of what the canvas can show, its middle OBJ where it belongs.
TEST_F(AnimationCopies, AScaledCellIsDrawnFromNoMoreThanTheCanvas)
{
    ClickCell(List(), 0, 1);
    ASSERT_EQ(m_frame->GetCurrentAnimation(), 1);
    CObjSet* distant = m_doc->GetCell(2);
    ASSERT_NE(distant, nullptr);
    Canvas().Invalidate();
    Canvas().UpdateWindow();
    Settle();
    const CDibImage* picture = distant->GetCachedTransformedImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_LE(picture->GetWidth(), 512);
    EXPECT_LE(picture->GetHeight(), 256);
    const RECT bounds = distant->GetBounds(true);
    EXPECT_GT(bounds.right - bounds.left, 3000);
    // The middle OBJ, scaled about its own middle at the cell origin, shows colour 3.
    CChrImage* image = FindCharacterImageFor(m_character.c_str());
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetLinkedPalette(), nullptr);
    const COLORREF colour = image->GetLinkedPalette()->GetColorFor(3, 0, 7) & 0xFFFFFF;
    const int m = static_cast<int>(Canvas().m_nMag);
    CRect client;
    Canvas().GetClientRect(&client);
    Canvas().ScrollTo(std::max(0, 256 * m - client.Width() / 2), std::max(0, 128 * m - client.Height() / 2));
    Settle();
    const CPoint scroll = Canvas().GetScrollPosition();
    const POINT origin = {256 * m + m / 2 - scroll.x, 128 * m + m / 2 - scroll.y};
    ASSERT_TRUE(client.PtInRect(origin));
    HDC dc = ::GetDC(Canvas().GetSafeHwnd());
    EXPECT_EQ(::GetPixel(dc, origin.x, origin.y), colour);
    ::ReleaseDC(Canvas().GetSafeHwnd(), dc);
}

// A turn of at most 360 degrees either way is what the frame table and the canvas take: a
// turn read from a file or pasted is brought to the same turn within that (no number is no
// turn), and a typed one outside it is refused with a message naming the range. What is
// saved then holds only such turns.
TEST_F(AnimationCopies, RotationsComingInAreFiniteAndWithinAWholeTurn)
{
    const auto isTurn = [](float degrees) { return std::isfinite(degrees) && std::fabs(degrees) <= 360.0f; };
    // From the file: no number, 10^30 and 450.
    const CAnimeSequence* walk = m_doc->GetAnimation(0);
    ASSERT_EQ(walk->GetFrameCount(), 5);
    EXPECT_EQ(walk->GetFrame(2).rotation, 0.0f);
    EXPECT_TRUE(isTurn(walk->GetFrame(3).rotation)) << walk->GetFrame(3).rotation;
    EXPECT_EQ(walk->GetFrame(4).rotation, 90.0f);
    // An animation pasted into the animation list, its frame turned by what is no number.
    CAnimeSequence odd;
    odd.SetLabel("Odd");
    std::vector<BYTE> block = odd.BuildAnimationBlock();
    const std::vector<BYTE> turn = OneFloat(std::nanf(""));
    std::copy(turn.begin(), turn.end(), block.begin() + 24 + 16);  // frame 0's rotation
    std::vector<ClipboardBlock> blocks = {{"BW.CADanimedata0", block},
                                          {"BW.CADcommentdata0", odd.BuildCommentBlock()},
                                          ListRowsBlock(CCellAnimeListBase::ListKind,
                                                        List().GetViewIdentity(),
                                                        {{TextCell("Odd"), NumberCell(1), TextCell("")}})};
    ClickCell(List(), 0, 0);
    ASSERT_TRUE(PutClipboardBlocks(blocks));
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Paste|貼り付け"}));
    ASSERT_EQ(m_doc->GetAnimationCount(), 3);
    ASSERT_STREQ(m_doc->GetAnimation(0)->GetLabel(), "Odd");
    EXPECT_EQ(m_doc->GetAnimation(0)->GetFrame(0).rotation, 0.0f);
    // Frame rows pasted into the frame table, their turns as texts.
    ClickCell(Frames(), 0, 0);
    const CAnimeSequence* shown = m_doc->GetAnimation(m_frame->GetCurrentAnimation());
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(PutClipboardBlocks(
        {ListRowsBlock(CCellAnimeViewBase::ListKind, Frames().GetViewIdentity(),
                       {FrameRow(1, "1", "1", "1e30"), FrameRow(1, "1", "1", "-3000000000"),
                        FrameRow(1, "1", "1", "450")})}));
    const int frames = shown->GetFrameCount();
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Paste|貼り付け"}));
    ASSERT_EQ(shown->GetFrameCount(), frames + 3);
    EXPECT_TRUE(isTurn(shown->GetFrame(0).rotation)) << shown->GetFrame(0).rotation;
    EXPECT_TRUE(isTurn(shown->GetFrame(1).rotation)) << shown->GetFrame(1).rotation;
    EXPECT_EQ(shown->GetFrame(2).rotation, 90.0f);

    // Typed into the Rotate column: what lies outside a whole turn, or is no number, is
    // refused and the frame keeps its turn; the rest is taken.
    ASSERT_NO_FATAL_FAILURE(ExpectTyped(6, 2, IDS_ROTATION_RANGE,
                                        {{"nan", false, 0.0f},
                                         {"1e30", false, 0.0f},
                                         {"-3000000000", false, 0.0f},
                                         {"100000000000000000000000000000000000000000000", false, 0.0f},
                                         {"361", false, 0.0f},
                                         {"-360", true, -360.0f},
                                         {"45.5", true, 45.5f}},
                                        [&] { return shown->GetFrame(2).rotation; }));
    // A scale that is no number is refused as such, not as a zero.
    ASSERT_NO_FATAL_FAILURE(TypeIntoFrames(4, 2, "nan"));
    EXPECT_EQ(Shown(IDS_SCALE_NOT_NUMBER), 1);
    EXPECT_EQ(Shown(IDS_SCALE_NOT_ZERO), 0);
    EXPECT_EQ(shown->GetFrame(2).scaleX, 1.0f);
    Key(VK_ESCAPE);

    // The saved file's frame records (block "ANIM": the animation count, then per animation
    // two words, the frame count and the 24-byte frames, each turn at its byte 4).
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    const std::vector<BYTE> file = ReadBytes(m_cell);
    const char tag[] = "ANIM";
    const auto anim = std::search(file.begin(), file.end(), tag, tag + 4);
    ASSERT_NE(anim, file.end());
    size_t at = static_cast<size_t>(anim - file.begin()) + 8;
    const auto u32 = [&file](size_t offset) {
        DWORD value = 0;
        std::memcpy(&value, file.data() + offset, 4);
        return value;
    };
    ASSERT_LE(at + 4, file.size());
    const DWORD animations = u32(at);
    EXPECT_EQ(animations, 3u);
    at += 4;
    for (DWORD a = 0; a < animations; ++a) {
        ASSERT_LE(at + 12, file.size());
        const DWORD count = u32(at + 8);
        at += 12;
        for (DWORD f = 0; f < count; ++f, at += 24) {
            ASSERT_LE(at + 24, file.size());
            float degrees = 0;
            std::memcpy(&degrees, file.data() + at + 4, 4);
            EXPECT_TRUE(isTurn(degrees)) << a << "/" << f << ": " << degrees;
        }
    }
}
