// The screen's properties rows (their texts and the commit rule of every editable row), the
// location rows and the status-bar texts of the cell under the cursor.
#include "ScrDocTestSupport.h"

#include "res/resource.h"
#include "support/MessageBoxRecorder.h"

#include <memory>

namespace {

// Builds an 8 x 4 cell screen linked to one of two open character documents and checks what its
// properties rows and status texts show. Edits go in through ApplyPropertyEdit and are read back
// from the row table after RefreshPropertyRows. Cursor positions go through UpdateLocationRows for
// the rows, and through MakeStatusRecord and StoreStatusRecord for the panes. The screen holds
// plain pointers to the character documents, so it is declared last and destroyed before them.
// Message boxes land in a recorder, so a test can tell a silent refusal from a reported one.
class ScrPropertiesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The two documents differ in mode, 6 for tiles.zcg and 7 for text.zcg; the affine part of
        // the link test needs one of each.
        m_chr = std::make_unique<TestChrDoc>();
        MakeNewDocument(*m_chr, 6, 4, 4);
        m_chr->SetPathName("C:\\chars\\tiles.zcg", FALSE);
        m_text = std::make_unique<TestChrDoc>();
        MakeNewDocument(*m_text, 7, 4, 4);
        m_text->SetPathName("C:\\chars\\text.zcg", FALSE);
        m_doc.m_characters = {m_chr.get(), m_text.get()};
        m_doc.m_choice.freeSize = true;
        m_doc.m_choice.freeWidth = 8;
        m_doc.m_choice.freeHeight = 4;
        // The choice has to be complete before OnNewDocument, which builds the screen from it.
        m_doc.m_choice.characterPath = m_text->GetPathName();
        ASSERT_TRUE(m_doc.OnNewDocument());
    }
    // Returns a reference into the row table, not a copy, so the text may change with the next
    // refresh. The index is not checked.
    const CString& Row(int row) { return m_doc.GetPropertyRows()[row].m_value; }

    MessageBoxRecorder m_boxes;
    OnePaletteLinks m_links;
    std::unique_ptr<TestChrDoc> m_chr, m_text;
    TestScrDoc m_doc;
};

TEST_F(ScrPropertiesFixture, RowsAreFilledFromTheDocument)
{
    EXPECT_EQ(m_doc.GetPropertyRowCount(), 22);
    m_doc.SetComment("note");
    // The comment was set behind the rows' back; the refresh carries it from the document into the
    // row table.
    m_doc.RefreshPropertyRows();
    CPropInfo* rows = m_doc.GetPropertyRows();
    EXPECT_STREQ(rows[CScrDoc::RowFileInformation].m_label, "File Information");
    EXPECT_STREQ(rows[CScrDoc::RowCharacterFile].m_label, "Character File Name");
    EXPECT_STREQ(rows[CScrDoc::RowClearCharacter].m_label, "Character number when clearing.");
    EXPECT_STREQ(rows[CScrDoc::RowGridDisplay].m_label, "Display");
    EXPECT_EQ(rows[CScrDoc::RowGridX].m_parentItem, CScrDoc::RowGrid);
    EXPECT_EQ(rows[CScrDoc::RowComment].m_parentItem, CScrDoc::RowCommentHeading);
    EXPECT_STREQ(Row(CScrDoc::RowFileName), "C:\\screens\\Screen1.zsc");
    // The row keeps the full path as its value, and only the shown text is cut to the file name.
    EXPECT_STREQ(rows[CScrDoc::RowFileName].GetShownText(), "Screen1.zsc");
    EXPECT_STREQ(Row(CScrDoc::RowCharacterFile), "C:\\chars\\text.zcg");
    // One choice for either open character document.
    EXPECT_EQ(rows[CScrDoc::RowCharacterFile].m_choices.GetSize(), 2);
    // 8 x 4 cells of 8 x 8 dots give 64 x 32 dots.
    EXPECT_STREQ(Row(CScrDoc::RowScreenSize), "64 x 32 (dot)");
    EXPECT_STREQ(Row(CScrDoc::RowAffineMode), "OFF");
    EXPECT_STREQ(Row(CScrDoc::RowClearCharacter), "0x000");
    EXPECT_STREQ(Row(CScrDoc::RowClearPalette), "0");
    EXPECT_STREQ(Row(CScrDoc::RowClearFlip), "None");
    EXPECT_STREQ(Row(CScrDoc::RowGridX), "2");
    EXPECT_STREQ(Row(CScrDoc::RowGridDisplay), "OFF");
    EXPECT_STREQ(Row(CScrDoc::RowComment), "note");
    EXPECT_EQ(rows[CScrDoc::RowClearPalette].m_choices.GetSize(), 16);
    EXPECT_EQ(rows[CScrDoc::RowGridY].m_choices.GetSize(), 16);
    EXPECT_TRUE(rows[CScrDoc::RowComment].IsCommentRow());
    EXPECT_FALSE(rows[CScrDoc::RowScreenSize].m_editable);
}

// The cases run in order on one document and build on each other. "1f" is read as hexadecimal and
// shown as 0x01f, so "0x01F" in the next case is the same value and changes nothing, and "-4" is
// refused with 0x01f left standing. Grid X starts at 2, which is why "2" is no change there. A
// comment edit modifies the document but adds no undo step.
TEST_F(ScrPropertiesFixture, EditableRowsCommitByTheirRules)
{
    struct Case {
        int row;
        const char* text;
        bool changes;       // the document changes and becomes modified
        int undoSteps;      // steps added
        const char* shown;  // the row's text afterwards (command 17)
    } cases[] = {
        {CScrDoc::RowClearCharacter, "1f", true, 1, "0x01f"},
        {CScrDoc::RowClearCharacter, "0x01F", false, 0, "0x01f"},
        {CScrDoc::RowClearCharacter, "-4", false, 0, "0x01f"},
        {CScrDoc::RowClearPalette, "7", true, 1, "7"},
        {CScrDoc::RowClearPalette, "7", false, 0, "7"},
        {CScrDoc::RowClearFlip, "HV Flip", true, 1, "HV Flip"},
        {CScrDoc::RowClearFlip, "sideways", false, 0, "HV Flip"},
        {CScrDoc::RowGridX, "2", false, 0, "2"},
        {CScrDoc::RowGridX, "5", true, 1, "5"},
        {CScrDoc::RowGridY, "16", true, 1, "16"},
        {CScrDoc::RowGridDisplay, "ON", true, 1, "ON"},
        {CScrDoc::RowGridDisplay, "ON", false, 0, "ON"},
        {CScrDoc::RowComment, "hello", true, 0, "hello"},
        {CScrDoc::RowComment, "hello", false, 0, "hello"},
        {CScrDoc::RowScreenSize, "1 x 1", false, 0, "64 x 32 (dot)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.text);
        // Cleared before the edit so that the flag read below comes from this case alone.
        m_doc.SetModifiedFlag(FALSE);
        // Steps pile up over the cases, so only the difference is compared.
        const int steps = m_doc.GetUndoStepCount();
        EXPECT_EQ(m_doc.ApplyPropertyEdit(c.row, 1, c.text) != FALSE, c.changes);
        EXPECT_EQ(m_doc.IsModified() != FALSE, c.changes);
        EXPECT_EQ(m_doc.GetUndoStepCount(), steps + c.undoSteps);
        // Fills the rows from the document again, so a refused text such as "sideways" must give
        // way to the value still held.
        m_doc.RefreshPropertyRows();
        EXPECT_STREQ(Row(c.row), c.shown);
    }
    EXPECT_EQ(m_doc.GetClearCode().character, 0x1F);
    EXPECT_EQ(m_doc.GetClearCode().palette, 7);
    // Cell (7, 3) was never set. It is still a cleared cell and so follows the flip given to the
    // clear code.
    EXPECT_EQ(m_doc.GetCell(7, 3)->hFlip, 1);
    EXPECT_EQ(m_doc.GetGridWidth(), 5);
    EXPECT_TRUE(m_doc.IsGridOn());
    // The refused texts above are dropped without a message box.
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ScrPropertiesFixture, CharacterLinkRowTakesOnlyAnOpenCharacterDocument)
{
    m_doc.SetModifiedFlag(FALSE);
    // No document in m_characters has this path, so the edit is refused and the link stays.
    EXPECT_FALSE(m_doc.ApplyPropertyEdit(CScrDoc::RowCharacterFile, 1, "C:\\chars\\missing.zcg"));
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.ApplyPropertyEdit(CScrDoc::RowCharacterFile, 1, "C:\\chars\\tiles.zcg"));
    EXPECT_STREQ(m_doc.GetLinkedCharacterPath(), "C:\\chars\\tiles.zcg");
    EXPECT_EQ(m_doc.GetLinkedCharacterDoc(), m_chr.get());
    EXPECT_TRUE(m_doc.IsModified());

    // An affine screen refuses characters of 16 colours x 16 palettes.
    TestScrDoc affine;
    // Both screens point to the same character documents, which the fixture owns.
    affine.m_characters = m_doc.m_characters;
    affine.m_choice.freeSize = true;
    // An affine screen must be square, otherwise OnNewDocument would refuse it.
    affine.m_choice.freeWidth = affine.m_choice.freeHeight = 8;
    affine.m_choice.affine = 1;
    affine.m_choice.characterPath = m_chr->GetPathName();
    ASSERT_TRUE(affine.OnNewDocument());
    EXPECT_FALSE(affine.ApplyPropertyEdit(CScrDoc::RowCharacterFile, 1, "C:\\chars\\text.zcg"));
    // The count of one also shows that the missing file above was refused silently. It is an
    // ASSERT because Last() needs a recorded box.
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, static_cast<UINT>(IDS_SCR_AFFINE_16X16));
    // Link and row are checked apart: neither may have taken the refused path.
    EXPECT_STREQ(affine.GetLinkedCharacterPath(), "C:\\chars\\tiles.zcg");
    EXPECT_STREQ(affine.GetPropertyRows()[CScrDoc::RowCharacterFile].m_value, "C:\\chars\\tiles.zcg");
}

// Dots are divided by 8 to find the cell: (20, 9) lies in cell (2, 1), the one set below.
// Positions outside the screen are clamped to its edge, so (999, -5) becomes dot (63, 0) in cell
// (7, 0). Cells never set show the clear code, marked as such in the rows and in the last pane.
TEST_F(ScrPropertiesFixture, LocationRowsAndStatusTextsDescribeTheCellUnderTheCursor)
{
    m_doc.SetCell(2, 1, Cell(0x1AB, 0xC, 1, 0));
    struct Case {
        int x, y;
        const char* dots;
        const char* chr;
        const char* character;
        const char* palette;
        const char* flip;
        const char* panes[4];
    } cases[] = {
        {20,
         9,
         "X:0020 Y:0009 (X:0x014 Y:0x009)",
         "X:0002 Y:0001 (X:0x002 Y:0x001)",
         "0x1AB",
         "0xC",
         "H Flip",
         {"POS(dot): 20x  9", "CHR:1AB", "PAL:Cx*", "FLIP:H- ---------"}},
        {0,
         0,
         "X:0000 Y:0000 (X:0x000 Y:0x000)",
         "X:0000 Y:0000 (X:0x000 Y:0x000)",
         "0x00(Clear Code)",
         "0x0(Clear Code)",
         "None",
         {"POS(dot):  0x  0", "CHR:000", "PAL:0x*", "FLIP:-- ClearCode"}},
        {999,
         -5,
         "X:0063 Y:0000 (X:0x03F Y:0x000)",
         "X:0007 Y:0000 (X:0x007 Y:0x000)",
         "0x00(Clear Code)",
         "0x0(Clear Code)",
         "None",
         {"POS(dot): 63x  0", "CHR:000", "PAL:0x*", "FLIP:-- ClearCode"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dots);
        m_doc.UpdateLocationRows(c.x, c.y);
        EXPECT_STREQ(Row(CScrDoc::RowCoordinatesDots), c.dots);
        EXPECT_STREQ(Row(CScrDoc::RowCoordinatesChr), c.chr);
        EXPECT_STREQ(Row(CScrDoc::RowCharacterNumber), c.character);
        EXPECT_STREQ(Row(CScrDoc::RowPaletteNumber), c.palette);
        EXPECT_STREQ(Row(CScrDoc::RowFlip), c.flip);
        const CScrStatusRecord record = m_doc.MakeStatusRecord(c.x, c.y);
        // The stored record is still that of the previous case, or the initial one, so the new one
        // must count as changed. Once stored, the same record must not.
        EXPECT_TRUE(m_doc.IsStatusRecordChanged(&record));
        m_doc.StoreStatusRecord(&record);
        EXPECT_FALSE(m_doc.IsStatusRecordChanged(&record));
        CString panes[4];
        // The panes are made from the stored record, so StoreStatusRecord has to come first.
        m_doc.GetStatusPaneTexts(panes);
        for (int i = 0; i < 4; ++i)
            EXPECT_STREQ(panes[i], c.panes[i]);
    }
    CString text;
    // The record stored by the last case is still in place, hence the clear code texts.
    m_doc.GetStatusText(text);
    EXPECT_NE(text.Find("[ CHR:000 ]"), -1) << text.GetString();
    EXPECT_NE(text.Find("FLIP:-- ClearCode"), -1) << text.GetString();

    // An unknown record shows the placeholders.
    m_doc.CreateStatusRecord();
    CString panes[4];
    m_doc.GetStatusPaneTexts(panes);
    EXPECT_STREQ(panes[0], "POS(dot):***x***");
    EXPECT_STREQ(panes[2], "PAL:*x*");
    EXPECT_STREQ(panes[3], "FLIP:** *********");
}

// With characters of mode 6 an affine screen has nothing to show for palette and flips. The cell
// is set with palette 5 and both flips, yet the rows read "0x0" and "None".
TEST_F(ScrPropertiesFixture, EightBitScreenShowsNoPaletteOrFlip)
{
    TestScrDoc affine;
    affine.m_characters = m_doc.m_characters;
    affine.m_choice.freeSize = true;
    affine.m_choice.freeWidth = affine.m_choice.freeHeight = 8;
    affine.m_choice.affine = 1;
    affine.m_choice.characterPath = m_chr->GetPathName();
    ASSERT_TRUE(affine.OnNewDocument());
    affine.SetCell(1, 1, Cell(0x21, 5, 1, 1));
    // Dot (9, 9) lies in cell (1, 1), since 9 / 8 is 1.
    affine.UpdateLocationRows(9, 9);
    EXPECT_STREQ(affine.GetPropertyRows()[CScrDoc::RowPaletteNumber].m_value, "0x0");
    EXPECT_STREQ(affine.GetPropertyRows()[CScrDoc::RowFlip].m_value, "None");
    const CScrStatusRecord record = affine.MakeStatusRecord(9, 9);
    affine.StoreStatusRecord(&record);
    CString panes[4];
    affine.GetStatusPaneTexts(panes);
    EXPECT_STREQ(panes[2], "PAL:0x*");
    // Asterisks stand for flips that do not apply. The dashes say that the cell is not a cleared
    // one.
    EXPECT_STREQ(panes[3], "FLIP:** ---------");
}

}  // namespace
