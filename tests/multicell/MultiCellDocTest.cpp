// CMultiCellDoc without windows: the multi-cell table and its animation frames, the remap
// notices of the linked cell file, the undo history and its clean mark, the name check,
// the clipboard blocks, the properties rows and the status texts.
#include <gtest/gtest.h>

#include "cell/ObjDoc.h"
#include "graphics/CadDataSource.h"
#include "graphics/ObjSet.h"
#include "multicell/MultiCellDoc.h"
#include "platform/OleDataObject.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// A document with the test's undo depth.
class TestMultiCellDoc : public CMultiCellDoc
{
public:
    // Tests may change the depth before recording steps; the override below hands it to the
    // document.
    int m_undoLevels = 100;
    using CMultiCellDoc::m_history;

protected:
    int GetUndoLevels() const override { return m_undoLevels; }
};

// Starts each test with five empty multi-cells, one animation and one recorded state that counts
// as clean. The helpers turn the table into plain vectors, so that a whole order can be compared
// at once.
class MultiCellDocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No such file is needed: the path only gives the document a name, which the properties
        // test reads back.
        m_doc.SetPathName("C:\\art\\scene.zmc", FALSE);
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(m_doc.AddMultiCell(), i);
        ASSERT_TRUE(m_doc.AddAnimation(0, 0));
        // The qualified call runs the base class version directly, without virtual dispatch. The
        // flag is cleared before the first state is recorded.
        m_doc.CAssocDoc::SetModifiedFlag(FALSE);
        // This first snapshot is the base that Undo can return to but not go below. Tests that
        // count snapshots therefore start from one.
        ASSERT_EQ(m_doc.PushUndoState(0), 1);
    }
    // The multi-cell index of every frame of animation 0.
    std::vector<int> FrameCells()
    {
        std::vector<int> cells;
        const CAnimeSequence* a = m_doc.GetAnimation(0);
        for (int f = 0; f < a->GetFrameCount(); ++f)
            cells.push_back(a->GetFrame(f).cell);
        return cells;
    }
    // Marks every multi-cell with its index as a comment.
    void NameMultiCells()
    {
        // A comment travels with its multi-cell, so after a move the comments tell where each one
        // came from.
        for (int i = 0; i < m_doc.GetMultiCellCount(); ++i)
            m_doc.SetComment(i, std::to_string(i).c_str());
    }
    std::vector<std::string> Comments()
    {
        std::vector<std::string> comments;
        for (int i = 0; i < m_doc.GetMultiCellCount(); ++i)
            comments.push_back(m_doc.GetComment(i));
        return comments;
    }
    std::vector<int> Animations(int index)
    {
        std::vector<int> values;
        for (const CellPlacement& p : m_doc.GetMultiCell(index)->GetPlacements())
            values.push_back(p.animation);
        return values;
    }
    // Declared before the document, so it is built first and destroyed last and can record boxes
    // during the document's whole life.
    MessageBoxRecorder m_boxes;
    TestMultiCellDoc m_doc;
};

TEST_F(MultiCellDocTest, InsertingAMultiCellRaisesTheFramesAtAndAboveIt)
{
    CAnimeSequence* a = m_doc.GetAnimation(0);
    // The frame made in SetUp is removed, leaving exactly one frame for each multi-cell.
    a->Clear();
    for (int cell : {0, 1, 2, 3, 4})
        a->AddFrame(cell, 4, 1, 1, 0, 0, 0, "");
    ASSERT_EQ(m_doc.InsertMultiCell(2), 1);
    EXPECT_EQ(m_doc.GetMultiCellCount(), 6);
    // Frames 0 and 1 lie below the insertion point and stay. Frames showing 2, 3 and 4 go up by
    // one, so each still shows the same multi-cell as before.
    EXPECT_EQ(FrameCells(), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(m_doc.GetMultiCell(2)->GetCount(), 0);
    // With six multi-cells, position 7 lies beyond the end and is refused.
    EXPECT_EQ(m_doc.InsertMultiCell(7), 0);
}

TEST_F(MultiCellDocTest, DeletingTheOnlyMultiCellLeavesAFreshOne)
{
    // Deletes from the top down, so the remaining indices do not shift during the loop.
    for (int i = 4; i >= 1; --i)
        ASSERT_EQ(m_doc.DeleteMultiCell(i), 1);
    // The placement tells the old multi-cell from the fresh one that replaces it, since the count
    // is 1 either way.
    m_doc.GetMultiCell(0)->AppendPlacement(MakePlacement(1, 1, 1));
    ASSERT_EQ(m_doc.DeleteMultiCell(0), 1);
    EXPECT_EQ(m_doc.GetMultiCellCount(), 1);
    EXPECT_EQ(m_doc.GetMultiCell(0)->GetCount(), 0);
    EXPECT_EQ(m_doc.DeleteMultiCell(1), 0);
}

TEST_F(MultiCellDocTest, MovesEndWhereTheTableSays)
{
    // The drop position counts in the table before the move, and "first" is where the first moved
    // entry ends up. Moving {0, 4} to 2 takes entry 0 from below the drop, so the block lands at 2
    // - 1 = 1: 1, 0, 4, 2, 3.
    struct Case {
        std::vector<int> indices;
        int drop;
        int first;
        std::vector<std::string> order;
    } cases[] = {
        {{1}, 4, 3, {"0", "2", "3", "1", "4"}},    {{4}, 1, 1, {"0", "4", "1", "2", "3"}},
        {{0, 1}, 5, 3, {"2", "3", "4", "0", "1"}}, {{3, 4}, 0, 0, {"3", "4", "0", "1", "2"}},
        {{0, 4}, 2, 1, {"1", "0", "4", "2", "3"}},
    };
    for (const Case& c : cases) {
        // The moves add up on the same document, so the comments are numbered afresh before each
        // case.
        NameMultiCells();
        EXPECT_EQ(m_doc.MoveMultiCells(static_cast<int>(c.indices.size()), c.indices.data(), c.drop),
                  c.first);
        EXPECT_EQ(Comments(), c.order) << c.drop;
    }
    NameMultiCells();
    // The single move answers 1 for success, not the new index, which is 3 here.
    ASSERT_EQ(m_doc.MoveMultiCell(1, 4), 1);
    EXPECT_EQ(Comments(), (std::vector<std::string>{"0", "2", "3", "1", "4"}));
}

TEST_F(MultiCellDocTest, TheTableHolds4096MultiCells)
{
    while (m_doc.GetMultiCellCount() < CMultiCellDoc::MaxMultiCells)
        ASSERT_GE(m_doc.AppendMultiCell(), 0);
    // Calls that return an index report a full table with -1, because 0 is a valid index. Those
    // that return success report it with 0.
    EXPECT_EQ(m_doc.AddMultiCell(), -1);
    EXPECT_EQ(m_doc.AppendMultiCell(), -1);
    EXPECT_EQ(m_doc.InsertMultiCell(0), 0);
    EXPECT_EQ(m_doc.CreateMultiCellAt(4096), 0);
    const int indices[2] = {0, 1};
    // The copies still answer with the position asked for, 3, so the full table shows only in the
    // message. The single box also proves that the four refusals above were silent.
    EXPECT_EQ(m_doc.InsertMultiCellCopies(2, indices, 3), 3);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().text, CString("Cannot create more than 4096 Multicells."));
}

TEST_F(MultiCellDocTest, CopiesAreInsertedAtThePosition)
{
    NameMultiCells();
    // The placement shows that a copy carries the contents and not just the comment.
    m_doc.GetMultiCell(4)->AppendPlacement(MakePlacement(3, 4, 5));
    const int indices[2] = {1, 4};
    EXPECT_EQ(m_doc.InsertMultiCellCopies(2, indices, 2), 2);
    // Copies of 1 and 4 stand together at position 2, in the order of the list, and the old 2, 3
    // and 4 move up by two. Index 3 is thus the copy of 4.
    EXPECT_EQ(Comments(), (std::vector<std::string>{"0", "1", "1", "4", "2", "3", "4"}));
    EXPECT_EQ(Animations(3), std::vector<int>{5});
}

TEST_F(MultiCellDocTest, RemapNoticesOfTheLinkedCellFile)
{
    m_doc.SetLinkedCellFile("C:\\art\\Hero.zce");
    for (int a : {3, 4, 3, 5, 1})
        m_doc.GetMultiCell(0)->AppendPlacement(MakePlacement(0, 0, a));
    // Counts are compared with this value, so the test does not depend on how many states SetUp
    // recorded.
    const int steps = m_doc.GetSnapshotCount();
    // Another file: nothing.
    m_doc.FollowCellFileRemap("C:\\art\\other.zce", {(0xFFFFu << 16) | 3});
    EXPECT_EQ(Animations(0), (std::vector<int>{3, 4, 3, 5, 1}));
    EXPECT_EQ(m_doc.GetSnapshotCount(), steps);
    // Animation 3 deleted from six: placements of 3 go, 4 and 5 move down.
    m_doc.FollowCellFileRemap("c:\\ART\\hero.zce", {(0xFFFFu << 16) | 3, (3u << 16) | 4, (4u << 16) | 5});
    // Both placements of 3 go, 4 becomes 3, 5 becomes 4, and 1 has no entry and stays. Each
    // placement is mapped once from its old value; otherwise the 4 that became 3 would be deleted
    // too.
    EXPECT_EQ(Animations(0), (std::vector<int>{3, 4, 1}));
    // The whole notice is a single undo step, however many placements it touches.
    EXPECT_EQ(m_doc.GetSnapshotCount(), steps + 1);
    EXPECT_TRUE(m_doc.IsModified());
    // An empty notice only refreshes.
    m_doc.FollowCellFileRemap("C:\\art\\Hero.zce", {});
    EXPECT_EQ(m_doc.GetSnapshotCount(), steps + 1);
}

TEST_F(MultiCellDocTest, AContinuousRunIsOneUndoStep)
{
    EXPECT_FALSE(m_doc.IsModified());
    CMultiCellData* data = m_doc.GetMultiCell(0);
    // The last argument marks the placement as selected, which MovePlacements needs in order to
    // shift it.
    data->AppendPlacement(MakePlacement(0, 0, 1, 0, 1, 0, 1));
    ASSERT_EQ(m_doc.PushUndoState(0), 1);
    for (int step = 0; step < 5; ++step) {
        data = m_doc.GetMultiCell(0);
        data->MovePlacements(1, 0, false);
        // The argument 1 marks the state as part of a continuous run, so these five moves share
        // one step, as a drag should.
        ASSERT_EQ(m_doc.PushUndoState(1), 1);
    }
    // The three are the base state, the appended placement and the whole run.
    EXPECT_EQ(m_doc.GetSnapshotCount(), 3);
    EXPECT_EQ(m_doc.GetMultiCell(0)->GetPlacement(0).x, 5);
    // One undo takes back all five moves, from x = 5 to x = 0.
    ASSERT_EQ(m_doc.Undo(), 1);
    EXPECT_EQ(m_doc.GetMultiCell(0)->GetPlacement(0).x, 0);
    EXPECT_TRUE(m_doc.IsModified());
    ASSERT_EQ(m_doc.Undo(), 1);
    EXPECT_EQ(m_doc.GetMultiCell(0)->GetCount(), 0);
    // Back on the base state, which is the clean one, the document counts as unmodified again.
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_doc.Undo(), 0);
    ASSERT_EQ(m_doc.Redo(), 1);
    ASSERT_EQ(m_doc.Redo(), 1);
    EXPECT_EQ(m_doc.GetMultiCell(0)->GetPlacement(0).x, 5);
    EXPECT_EQ(m_doc.Redo(), 0);
}

TEST_F(MultiCellDocTest, AnUndoDepthOfOneKeepsOneStep)
{
    m_doc.m_undoLevels = 1;
    m_doc.GetMultiCell(0)->AppendPlacement(MakePlacement(0, 0, 1));
    m_doc.PushUndoState(0);
    m_doc.GetMultiCell(0)->AppendPlacement(MakePlacement(0, 0, 2));
    m_doc.PushUndoState(0);
    // A depth of one keeps the current state and one before it. The empty base state has been
    // dropped, so the second Undo fails and the first placement stays.
    EXPECT_EQ(m_doc.GetSnapshotCount(), 2);
    EXPECT_EQ(m_doc.Undo(), 1);
    EXPECT_EQ(m_doc.Undo(), 0);
    EXPECT_EQ(Animations(0), std::vector<int>{1});
}

TEST_F(MultiCellDocTest, SavingMovesTheCleanMark)
{
    m_doc.GetMultiCell(0)->AppendPlacement(MakePlacement(0, 0, 1));
    m_doc.PushUndoState(0);
    // What a save does to the history once the file is written.
    m_doc.m_history.MarkClean();
    m_doc.SetModifiedFlag(FALSE);
    // The mark now lies on the state with the placement, so the base state, clean until then,
    // counts as modified.
    ASSERT_EQ(m_doc.Undo(), 1);
    EXPECT_TRUE(m_doc.IsModified());  // the file holds the placement, the document not
    ASSERT_EQ(m_doc.Redo(), 1);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(MultiCellDocTest, AnimationNameReasons)
{
    m_doc.GetAnimation(0)->SetLabel("Walk");
    // The reasons are 1 for an empty name, 2 for a character that is not allowed, 3 for a leading
    // digit and 4 for a name already taken. Case matters when names are compared: "walk" is free
    // beside "Walk".
    struct Case {
        const char* name;
        int valid, reason;
    } cases[] = {
        {"", 0, 1}, {"run-fast", 0, 2}, {"9lives", 0, 3}, {"Walk", 0, 4}, {"walk", 1, 0}, {"Run_2", 1, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value that is no reason, so the check also proves that 0 is written for a
        // valid name.
        int reason = -1;
        EXPECT_EQ(m_doc.ValidateAnimationName(c.name, &reason, -1), c.valid) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
    int reason = -1;
    // The last argument is the animation left out of the comparison, so an animation may keep its
    // own name. With -1 none is left out.
    EXPECT_EQ(m_doc.ValidateAnimationName("Walk", &reason, 0), 1);
    CStringArray names;
    EXPECT_EQ(m_doc.GetAnimationNames(names), 1);
    EXPECT_STREQ(names[0], "Walk");
}

TEST_F(MultiCellDocTest, ClipboardBlocksAreByteExact)
{
    CMultiCellData* data = m_doc.GetMultiCell(1);
    data->AppendPlacement(MakePlacement(10, 20, 7, 2, 1, 1, 1));
    data->AppendPlacement(MakePlacement(30, 40, 8, 0, 1, 0, 0));
    data->SetComment("copied");
    CCadDataSource source;
    // The formats are numbered by place in this list, not by multi-cell: "data0" holds multi-cell
    // 1 and "data1" holds multi-cell 0.
    const int indices[2] = {1, 0};
    ASSERT_EQ(m_doc.CopyMultiCellsToClipboard(indices, 2, &source), 1);
    ASSERT_EQ(m_doc.CopyPlacementsToClipboard(&source, 1, 5, 5), 1);
    EXPECT_EQ(m_doc.CopyPlacementsToClipboard(nullptr, 1, 5, 5), 0);
    COleDataObject object;
    // With false the wrapper does not release the data object, which still belongs to the source.
    object.Attach(source.GetDataObject(), false);

    auto bytesOf = [&object](const char* name) {
        std::vector<BYTE> bytes;
        // Registering a name again gives the same format number, so this finds the formats that
        // the document put there.
        HGLOBAL global = object.GetGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormatA(name)));
        if (!global)
            return bytes;
        const BYTE* p = static_cast<const BYTE*>(GlobalLock(global));
        bytes.assign(p, p + GlobalSize(global));
        GlobalUnlock(global);
        // GetGlobalData hands over the memory, so it is freed here once the bytes are copied.
        GlobalFree(global);
        return bytes;
    };
    EXPECT_EQ(bytesOf("BW.CADmulticelllistalldata0"), data->BuildClipboardBlock());
    EXPECT_EQ(bytesOf("BW.CADmulticelllistalldata1"), m_doc.GetMultiCell(0)->BuildClipboardBlock());
    EXPECT_TRUE(bytesOf("BW.CADmulticelllistalldata2").empty());
    const std::vector<BYTE> placements = bytesOf("CMultiCellDoc");
    // There is room for one 17-byte placement only: the second was appended with its selected flag
    // at 0 and is not copied.
    ASSERT_EQ(placements.size(), 29u + 17u);
    CellPlacement p;
    // The record is copied out rather than read through a cast pointer, so its alignment within
    // the block does not matter.
    std::memcpy(&p, placements.data() + 12, 17);
    // Positions are stored relative to the point given to the copy, (5, 5): 10 - 5 = 5 and 20 - 5
    // = 15.
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 15);
    EXPECT_EQ(p.animation, 7);

    // Pasting it into multi-cell 2 records one continuous step.
    const int steps = m_doc.GetSnapshotCount();
    ASSERT_EQ(m_doc.PastePlacementsAt(2, placements.data(), placements.size(), 100, 100, false, TRUE), 1);
    // The paste adds its own point to the stored offset: 100 + 5 = 105.
    EXPECT_EQ(m_doc.GetPlacement(2, 0).x, 105);
    EXPECT_EQ(m_doc.GetSnapshotCount(), steps + 1);
    // Multi-cell 9 does not exist among the five, so the paste is refused.
    EXPECT_EQ(m_doc.PastePlacementsAt(9, placements.data(), placements.size(), 0, 0, false, TRUE), 0);
}

TEST_F(MultiCellDocTest, PropertyRowsAndEdits)
{
    const CPropInfo* rows = m_doc.GetPropertyRows();
    ASSERT_EQ(m_doc.GetPropertyRowCount(), 7);
    EXPECT_EQ(rows[4].m_editKind, 7);
    EXPECT_EQ(rows[4].m_editable, 1);
    EXPECT_EQ(rows[6].m_editKind, -1);
    EXPECT_EQ(rows[1].m_editable, 0);

    EXPECT_TRUE(m_doc.ApplyPropertyEdit(CMultiCellDoc::RowComment, "hello"));
    EXPECT_STREQ(m_doc.GetComment(), "hello");
    EXPECT_TRUE(m_doc.IsModified());
    // An edit returns TRUE only if it changes something, so the same text a second time gives
    // FALSE.
    EXPECT_FALSE(m_doc.ApplyPropertyEdit(CMultiCellDoc::RowComment, "hello"));
    EXPECT_TRUE(m_doc.ApplyPropertyEdit(CMultiCellDoc::RowCellFile, "C:\\art\\hero.zce"));
    EXPECT_STREQ(m_doc.GetLinkedPath(), "C:\\art\\hero.zce");
    // The current path, an empty one and one of 303 characters are all turned down, and the link
    // set above stays as it was.
    EXPECT_FALSE(m_doc.ApplyPropertyEdit(CMultiCellDoc::RowCellFile, "C:\\art\\hero.zce"));
    EXPECT_FALSE(m_doc.ApplyPropertyEdit(CMultiCellDoc::RowCellFile, ""));
    EXPECT_FALSE(m_doc.ApplyPropertyEdit(CMultiCellDoc::RowCellFile,
                                         (std::string("C:\\") + std::string(300, 'a')).c_str()));
    EXPECT_STREQ(m_doc.GetLinkedPath(), "C:\\art\\hero.zce");

    // The rows hold their own texts, so the edits appear in them after a refresh. The array
    // fetched at the start is still the one being read.
    m_doc.RefreshPropertyRows();
    EXPECT_STREQ(rows[1].GetShownText(), "scene.zmc");
    // The row shows the file name alone, while the document keeps the full path.
    EXPECT_STREQ(rows[4].GetShownText(), "hero.zce");
    EXPECT_STREQ(rows[6].m_value, "hello");
}

TEST_F(MultiCellDocTest, StatusTexts)
{
    // In mode 0 the position is padded to three places and the value is shown in hexadecimal, 0x1A
    // as "1A", with "*" for -1. In mode 1 the position is dashed out and the other value is shown
    // instead, 0xB as "B".
    struct Case {
        int mode, x, y, value, other;
        const char* text;
        const char* panes[4];
    } cases[] = {
        {0,
         5,
         -12,
         0x1A,
         7,
         "[ POS(dot):  5x-12 ] [ CHR:--- ] [ PAL:1Ax- ]",
         {"POS(dot):  5x-12", "CHR:---", "PAL:1Ax-", "---------"}},
        {0,
         100,
         3,
         -1,
         7,
         "[ POS(dot): 100x  3 ] [ CHR:--- ] [ PAL:*x- ]",
         {"POS(dot): 100x  3", "CHR:---", "PAL:*x-", "---------"}},
        {1,
         5,
         5,
         3,
         0xB,
         "[ POS(---):---x--- ] [ CHR:--- ] [ PAL:Bx- ]",
         {"POS(---):---x---", "CHR:---", "PAL:Bx-", "---------"}},
    };
    for (const Case& c : cases) {
        MultiCellStatus record;
        record.m_mode = c.mode;
        record.m_x = c.x;
        record.m_y = c.y;
        record.m_value = c.value;
        record.m_otherValue = c.other;
        // Each case differs from the record stored before it, so it must count as a change until
        // it is stored.
        EXPECT_TRUE(m_doc.IsStatusRecordChanged(&record));
        m_doc.StoreStatusRecord(&record);
        EXPECT_FALSE(m_doc.IsStatusRecordChanged(&record));
        CString text;
        m_doc.GetStatusText(text);
        EXPECT_EQ(std::string(text).find(c.text), 0u) << text.GetString();
        EXPECT_NE(std::string(text).find("[ --------- ]"), std::string::npos) << text.GetString();
        CString panes[4];
        m_doc.FormatStatusPanes(panes);
        for (int i = 0; i < 4; ++i)
            EXPECT_STREQ(panes[i], c.panes[i]);
    }
    // Mode 0 compares position and value only.
    MultiCellStatus same;
    // The record stored last has mode 1 and other value 0xB. This one agrees in both and differs
    // in the value, 99 against 3, which does not count as a change in mode 1.
    same.m_mode = 1;
    same.m_otherValue = 0xB;
    same.m_value = 99;
    EXPECT_FALSE(m_doc.IsStatusRecordChanged(&same));
}

TEST_F(MultiCellDocTest, HitsFollowTheLinkedCellFile)
{
    // Cell 0 of the cell file is one 8 x 8 OBJ at its origin; animation 0 shows it.
    CObjDoc cells;
    // The same path is given to the link further down, so the document and its link name the same
    // file.
    cells.SetPathName("C:\\art\\hero.zce", FALSE);
    ASSERT_EQ(cells.AddCell(), 0);
    ASSERT_GE(cells.GetCell(0)->AddObjValues(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
    ASSERT_TRUE(cells.AddAnimation(0, 0));
    CMultiCellData* data = m_doc.GetMultiCell(0);
    // The fourth argument is the group: the first two placements share group 4 and overlap from 12
    // to 17, while the others are in no group.
    data->AppendPlacement(MakePlacement(10, 10, 0, 4));
    data->AppendPlacement(MakePlacement(12, 12, 0, 4));
    data->AppendPlacement(MakePlacement(100, 100, 5));  // no such animation: skipped
    data->AppendPlacement(MakePlacement(40, 40, 0));

    // Without the cell document nothing is hit.
    EXPECT_EQ(m_doc.HitPlacement(0, POINT{14, 14}), -1);
    m_doc.SetLinkedCellFile("C:\\art\\hero.zce");
    m_doc.SetLinkedDocument(&cells);

    // At (14, 14) both grouped placements are hit and the lower index wins. At (19, 19) only the
    // second reaches, covering 12 to 19. The last spans 40 to 47, so 47 hits and 48 misses.
    struct Case {
        POINT point;
        int hit;
    } cases[] = {{{14, 14}, 0}, {{19, 19}, 1}, {{9, 9}, -1}, {{100, 100}, -1}, {{47, 47}, 3}, {{48, 48}, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(m_doc.HitPlacement(0, c.point), c.hit) << c.point.x;
    const RECT all = m_doc.GetMultiCellRect(0);
    // The extent runs from 10 to 40 + 8 = 48. The placement at 100 shows nothing and does not
    // widen it.
    EXPECT_EQ(all.left, 10);
    EXPECT_EQ(all.bottom, 48);

    // Selecting a grouped placement selects its group; the change is one undo step.
    const int steps = m_doc.GetSnapshotCount();
    // The point lies in the first placement only, as the second starts at 12. The result of 2
    // comes from the group.
    EXPECT_EQ(m_doc.SelectAt(0, POINT{11, 11}, false, true), 2);
    EXPECT_EQ(m_doc.GetSnapshotCount(), steps + 1);
    const RECT selected = m_doc.GetSelectionRect(0, 0);
    // The union of 10 to 18 and 12 to 20.
    EXPECT_EQ(selected.left, 10);
    EXPECT_EQ(selected.top, 10);
    EXPECT_EQ(selected.right, 20);
    EXPECT_EQ(selected.bottom, 20);
    // The rectangle ends at 40, just where the last placement begins, and that is enough to select
    // it. The grouped pair is deselected, so index 3 is the first one selected.
    EXPECT_EQ(m_doc.SelectInRect(0, RECT{30, 30, 40, 40}, false), 1);
    EXPECT_EQ(m_doc.GetFirstSelectedPlacement(0), 3);

    // The frame's translation moves the hit area but not the multi-cell's extent.
    CAnimeFrame frame = cells.GetAnimation(0)->GetFrame(0);
    frame.x = 100;
    cells.GetAnimation(0)->SetFrame(0, frame);
    EXPECT_EQ(m_doc.HitPlacement(0, POINT{14, 14}), -1);
    // With the shift of 100 the first placement is hit from 110 to 117, so the old point misses
    // and (114, 14) hits.
    EXPECT_EQ(m_doc.HitPlacement(0, POINT{114, 14}), 0);
    EXPECT_EQ(m_doc.GetMultiCellRect(0).left, 10);
    // The cell document is local and is destroyed before the fixture's document, so the pointer to
    // it is taken back first.
    m_doc.SetLinkedDocument(nullptr);
}

}  // namespace
