// The cell document's undo history of whole snapshots, the modified state it decides, the
// rows of the properties pane and the status texts.
#include "CellTestSupport.h"

#include "framework/PropInfo.h"
#include "res/resource.h"
#include "tests/character/ChrDocTestSupport.h"

namespace {

// Drives a cell document through recorded edits, Undo, Redo, property edits and status records,
// and compares what it then reports. SetUp builds one cell and one animation, clears the modified
// flag and records a first snapshot, so the undo tests measure their steps from that state. Edit
// appends an OBJ and then takes the snapshot, and Names reads the OBJ names back, which shows
// which snapshot is current. The properties fixture adds a character document for tests that link
// one; the status test has a document of its own.
class ObjDocUndoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_doc.SetPathName("C:\\cells\\hero.zce", FALSE);
        ASSERT_EQ(m_doc.AddCell(), 0);
        ASSERT_TRUE(m_doc.AddAnimation(0, 0));
        // The flag has to be clear before the first PushUndoState, which makes this state the one
        // that later counts as saved.
        m_doc.CAssocDoc::SetModifiedFlag(FALSE);
        ASSERT_EQ(m_doc.PushUndoState(0, 1), 1);  // the first snapshot: the saved state
        // Notices sent during the set-up are dropped here, since
        // LinkingAnnouncesTheWholeDataChange expects exactly one notice after its link.
        m_notices.Clear();
    }
    // One recorded edit: an OBJ named n appended to cell 0.
    void Edit(int n, int continuous = 0)
    {
        m_doc.GetCell(0)->AddObjValues(0, 0, 0, n, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        // The snapshot is taken after the change, so the newest snapshot equals the current data.
        ASSERT_EQ(m_doc.PushUndoState(continuous, 1), 1);
    }
    std::vector<int> Names()
    {
        std::vector<int> names;
        for (int i = 0; i < m_doc.GetCell(0)->GetObjCount(); ++i)
            names.push_back(m_doc.GetCell(0)->GetObj(i).name);
        return names;
    }
    TestObjDoc m_doc;
    NoticeRecorder m_notices;
};

TEST_F(ObjDocUndoTest, UndoAndRedoRestoreCellsAndAnimations)
{
    EXPECT_FALSE(m_doc.IsModified());
    Edit(1);
    m_doc.AppendAnimation();  // records its own step
    Edit(2);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.TestChangeFlags(0x80), 0x80);

    // The history now holds four states: empty, {1}, {1} with a second animation, and {1, 2} with
    // both animations. This Undo takes back OBJ 2 alone, and after two more the fourth call finds
    // nothing older and returns 0.
    EXPECT_EQ(m_doc.Undo(), 1);
    EXPECT_EQ(Names(), (std::vector<int>{1}));
    EXPECT_EQ(m_doc.GetAnimationCount(), 2);
    EXPECT_EQ(m_doc.Undo(), 1);
    EXPECT_EQ(m_doc.GetAnimationCount(), 1);
    EXPECT_EQ(m_doc.Undo(), 1);
    EXPECT_EQ(Names(), std::vector<int>{});
    EXPECT_FALSE(m_doc.IsModified());  // back at the saved state
    EXPECT_EQ(m_doc.Undo(), 0);

    EXPECT_EQ(m_doc.Redo(), 1);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.Redo(), 1);
    EXPECT_EQ(m_doc.Redo(), 1);
    EXPECT_EQ(Names(), (std::vector<int>{1, 2}));
    EXPECT_EQ(m_doc.GetAnimationCount(), 2);
    EXPECT_EQ(m_doc.Redo(), 0);
    // Every whole-data change is announced with an empty notice.
    ASSERT_FALSE(m_notices.m_notices.empty());
    for (const auto& notice : m_notices.m_notices)
        EXPECT_TRUE(notice.empty());
}

TEST_F(ObjDocUndoTest, ANewEditCutsTheNewerSteps)
{
    Edit(1);
    Edit(2);
    m_doc.Undo();
    // The current state is {1} here, and {1, 2} could still be redone. The new edit builds on {1},
    // giving {1, 3}, and {1, 2} leaves the history, so the next Undo goes straight back to {1}.
    Edit(3);
    EXPECT_FALSE(m_doc.CanRedo());
    EXPECT_EQ(Names(), (std::vector<int>{1, 3}));
    m_doc.Undo();
    EXPECT_EQ(Names(), (std::vector<int>{1}));
}

TEST_F(ObjDocUndoTest, TheHistoryKeepsTheUndoLevels)
{
    m_doc.m_undoLevels = 3;
    for (int i = 0; i < 10; ++i)
        Edit(i);
    // Ten edits after the first snapshot make eleven states, with 0 to 10 OBJs. A limit of 3
    // leaves those with 7, 8, 9 and 10, so three Undo calls end at 7 OBJs and not at the empty
    // cell.
    EXPECT_EQ(m_doc.GetSnapshotCount(), 4);  // the current state and three older ones
    int steps = 0;
    while (m_doc.Undo())
        ++steps;
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(Names().size(), 7u);
    EXPECT_TRUE(m_doc.IsModified());  // the saved state was given up
}

TEST_F(ObjDocUndoTest, AContinuousRunIsOneStep)
{
    Edit(1);
    Edit(2, 1);
    Edit(3, 1);
    Edit(4, 1);
    // Edit(1) and the first continuous edit add a snapshot each; edits 3 and 4 fold into the
    // latter. That leaves the empty state, {1} and {1, 2, 3, 4}.
    EXPECT_EQ(m_doc.GetSnapshotCount(), 3);
    m_doc.Undo();
    EXPECT_EQ(Names(), (std::vector<int>{1}));
    m_doc.Redo();
    EXPECT_EQ(Names(), (std::vector<int>{1, 2, 3, 4}));
    Edit(5, 0);  // ends the run
    Edit(6, 1);  // a new run
    EXPECT_EQ(m_doc.GetSnapshotCount(), 5);
}

TEST_F(ObjDocUndoTest, APendingCharacterChangeKeepsTheDocumentModifiedOnlyWhenItIsWritten)
{
    Edit(1);
    m_doc.SetCharactersChanged(1);
    m_doc.Undo();
    EXPECT_FALSE(m_doc.IsModified());  // 2D mapping writes no character block
    m_doc.Redo();
    // Mode 0 is 1D mapping, whose file carries a character block. The same Undo to the saved
    // snapshot now leaves the document modified because of the pending character change.
    m_doc.SetMappingMode(0);
    m_doc.Undo();
    EXPECT_TRUE(m_doc.IsModified());
}

// --- properties ----------------------------------------------------------------------------

class ObjDocPropertiesTest : public ObjDocUndoTest
{
protected:
    // A linked character document of the standard (or a free) size.
    void Link(bool freeSize)
    {
        MakeNewDocument(m_chr, 7, freeSize ? 20 : 0, freeSize ? 10 : 0);
        m_chr.SetPathName("C:\\cells\\hero.zcg", FALSE);
        // m_linked is set first, so the character document is already in place when
        // SetLinkedCharFile takes the path.
        m_doc.m_linked = &m_chr;
        m_doc.SetLinkedCharFile("C:\\cells\\hero.zcg");
    }
    static CString Text(UINT id)
    {
        CString text;
        text.LoadString(id);
        return text;
    }
    OnePaletteLinks m_palettes;
    TestChrDoc m_chr;
};

TEST_F(ObjDocPropertiesTest, TheNineRowsShowTheDocument)
{
    ASSERT_EQ(m_doc.GetPropertyRowCount(), 9);
    CPropInfo* rows = m_doc.GetPropertyRows();
    m_doc.SetComment("walk cycle");
    // The row pointer fetched above is used after both refreshes, so RefreshPropertyRows has to
    // update the rows where they stand in memory.
    m_doc.RefreshPropertyRows();
    EXPECT_EQ(rows[CObjDoc::RowFileInformation].m_label, Text(IDS_PROP_FILE_INFORMATION));
    EXPECT_EQ(rows[CObjDoc::RowCharacterFile].m_label, Text(IDS_PROP_CHARACTER_FILE_NAME));
    EXPECT_EQ(rows[CObjDoc::RowFileName].GetShownText(), "hero.zce");
    EXPECT_EQ(rows[CObjDoc::RowLastUpdate].m_value, "");  // no such file
    EXPECT_EQ(rows[CObjDoc::RowMappingMode].m_value, "2D Mode");
    EXPECT_EQ(rows[CObjDoc::RowCompression].m_value, "None");
    EXPECT_EQ(rows[CObjDoc::RowCompression].m_editable, 0);
    EXPECT_EQ(rows[CObjDoc::RowComment].m_value, "walk cycle");

    m_doc.SetMappingMode(0);
    m_doc.SetBoundaryCode(2);
    m_doc.SetCompress(0);
    m_doc.RefreshPropertyRows();
    EXPECT_EQ(rows[CObjDoc::RowMappingMode].m_value, "1D mode (128K)");
    EXPECT_EQ(rows[CObjDoc::RowCompression].m_value, "Cell units");
    EXPECT_EQ(rows[CObjDoc::RowCompression].m_editable, 1);
}

TEST_F(ObjDocPropertiesTest, EditedRowsChangeTheDocument)
{
    Link(false);
    m_doc.CAssocDoc::SetModifiedFlag(FALSE);
    // One text sets two values: the 1D part turns 2D mapping off and the 64K part gives boundary
    // code 1.
    EXPECT_TRUE(m_doc.ApplyPropertyEdit(CObjDoc::RowMappingMode, "1D mode ( 64K)"));
    EXPECT_EQ(m_doc.Is2DMapping(), 0);
    EXPECT_EQ(m_doc.GetBoundaryCode(), 1);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.ApplyPropertyEdit(CObjDoc::RowCompression, "Cell units"));
    EXPECT_EQ(m_doc.GetCompress(), 0);
    EXPECT_FALSE(m_doc.ApplyPropertyEdit(CObjDoc::RowCompression, "Cell units"));  // no change
    EXPECT_TRUE(m_doc.ApplyPropertyEdit(CObjDoc::RowMappingMode, "2D Mode"));
    EXPECT_EQ(m_doc.Is2DMapping(), 1);
    EXPECT_FALSE(m_doc.ApplyPropertyEdit(CObjDoc::RowCompression, "File units"));  // 2D: none
    EXPECT_TRUE(m_doc.ApplyPropertyEdit(CObjDoc::RowComment, "new"));
    EXPECT_EQ(m_doc.GetComment(), "new");
    EXPECT_FALSE(m_doc.ApplyPropertyEdit(CObjDoc::RowComment, "new"));

    m_doc.BuildMappingChoices();
    EXPECT_EQ(m_doc.GetPropertyRows()[CObjDoc::RowMappingMode].m_choices.GetSize(), 5);
}

TEST_F(ObjDocPropertiesTest, TwoDMappingIsRefusedForAFreeSizeCharacterFile)
{
    Link(true);
    EXPECT_EQ(m_doc.Is2DMapping(), 0);  // the link itself switched to 1D
    // Code 3 is set so that a refused edit that still touched the boundary would show.
    m_doc.SetBoundaryCode(3);
    EXPECT_FALSE(m_doc.ApplyPropertyEdit(CObjDoc::RowMappingMode, "2D Mode"));
    EXPECT_EQ(m_doc.Is2DMapping(), 0);
    EXPECT_EQ(m_doc.GetBoundaryCode(), 3);
    m_doc.BuildMappingChoices();
    const CStringArray& choices = m_doc.GetPropertyRows()[CObjDoc::RowMappingMode].m_choices;
    ASSERT_EQ(choices.GetSize(), 4);
    EXPECT_EQ(choices[0], "1D Mode (32K)");
}

TEST_F(ObjDocPropertiesTest, LinkingAnnouncesTheWholeDataChange)
{
    Link(false);
    ASSERT_EQ(m_notices.m_notices.size(), 1u);
    EXPECT_TRUE(m_notices.m_notices[0].empty());
    EXPECT_EQ(m_doc.GetLinkedCharacterPath(), "C:\\cells\\hero.zcg");
    EXPECT_EQ(m_doc.GetCell(0)->GetPath(), std::string("C:\\cells\\hero.zcg"));
    int limit = 0, mode = 0;
    m_doc.GetCharLimit(&limit, &mode);
    EXPECT_EQ(mode, 7);
    // 32 by 32 characters of 32 bytes each, 32768 bytes.
    EXPECT_EQ(m_doc.GetCharacterBytes(), 32 * 32 * 32);
}

// --- status --------------------------------------------------------------------------------

TEST(ObjDocStatus, TextsOfTheRecord)
{
    TestObjDoc doc;
    // Expected in the panes: palette 11 as the hex digit B, character 0x2A as the three digits
    // 02A, flip 2 as H- and size 6 as 32x16.
    CObjStatusRecord full;
    full.m_x = -5;
    full.m_y = 12;
    full.m_character = 0x2A;
    full.m_palette = 11;
    full.m_flip = 2;
    full.m_size = 6;
    // A cell dot of -1 is a position like any other, with no OBJ there.
    CObjStatusRecord besideTheOrigin;
    besideTheOrigin.m_x = -1;
    besideTheOrigin.m_y = -1;
    CObjStatusRecord character;
    // Kind 1 describes a character without a place on the cell: the position pane and the flip and
    // size pane turn to dashes, and the other two are filled as usual.
    character.m_kind = 1;
    character.m_character = 0x100;
    character.m_palette = 3;
    struct {
        CObjStatusRecord record;
        std::string panes[4];
    } table[] = {
        {CObjStatusRecord(), {"POS(dot):***x***", "CHR:***", "PAL:*x-", "FLIP:** SIZE:**x**"}},
        {full, {"POS(dot): -5x 12", "CHR:02A", "PAL:Bx-", "FLIP:H- SIZE:32x16"}},
        {besideTheOrigin, {"POS(dot): -1x -1", "CHR:***", "PAL:*x-", "FLIP:** SIZE:**x**"}},
        {character, {"POS(---):---x---", "CHR:100", "PAL:3x-", "---------"}},
    };
    for (const auto& row : table) {
        doc.StoreStatusRecord(&row.record);
        CString panes[4];
        doc.BuildStatusPanes(panes);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(std::string(panes[i].GetString()), row.panes[i]);
        CString text;
        doc.GetStatusText(text);
        EXPECT_NE(std::string(text.GetString()).find(row.panes[3]), std::string::npos) << text.GetString();
        EXPECT_NE(std::string(text.GetString()).find(row.panes[1]), std::string::npos) << text.GetString();
    }
    CObjStatusRecord moved = full;
    // The loop left the character record stored, so the full one is stored again before its copy
    // is compared with it.
    doc.StoreStatusRecord(&full);
    EXPECT_FALSE(doc.IsStatusRecordChanged(&moved));
    moved.m_x = 0;
    EXPECT_TRUE(doc.IsStatusRecordChanged(&moved));
    CObjStatusRecord otherPosition = character;
    doc.StoreStatusRecord(&character);
    otherPosition.m_x = 40;  // a character record compares character and palette only
    EXPECT_FALSE(doc.IsStatusRecordChanged(&otherPosition));
}

}  // namespace
