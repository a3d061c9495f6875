// The character document: new documents in each colour mode, open and save, damaged files,
// the palette link, the properties rows and the status bar.
#include "ChrDocTestSupport.h"

#include "graphics/CharacterFileOpener.h"
#include "platform/File.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <memory>

namespace {

// Drives CChrDoc through TestChrDoc, which supplies the answers a user or the application would
// give and records the notices the document sends. A test usually makes a document with
// MakeNewDocument, draws with DrawPrimitive, closes the step with PushUndo, then saves or reopens
// and compares paths, flags and tile contents. OnePaletteLinks and ChosenColor install themselves
// as the process-wide palette service and colour source when constructed and put the previous ones
// back when destroyed. They are therefore declared before the documents, so that they outlive
// them.
struct NewCase {
    // 7 is 16 colours x 16 palettes, 6 is 256 x 1 and 8 is 256 x 16, as GetModeText spells them.
    int mode;
    int width, height;  // 0: the standard size
    int expectWidth, expectHeight;
    bool freeSize;
    // The exact text of the size row, or null where the row holds more than the size and only a
    // part of it is searched for.
    const char* sizeText;
};

TEST(ChrDoc, NewDocumentTakesTheSizeOfEachColourMode)
{
    OnePaletteLinks links;
    const NewCase cases[] = {
        {7, 0, 0, 32, 32, false, "32 x 32"},
        {6, 0, 0, 16, 32, false, "16 x 32"},
        {8, 0, 0, 16, 32, false, "16 x 32"},
        {7, 32, 32, 32, 32, true, nullptr},  // typed standard size still counts as free
        {8, 5, 3, 5, 3, true, nullptr},
    };
    for (const NewCase& c : cases) {
        SCOPED_TRACE(c.mode);
        TestChrDoc doc;
        // Palette 3 is asked for in every case, also in mode 6, which has a single palette. A
        // width of 0 makes MakeNewDocument clear freeSize, so the document picks the size itself.
        MakeNewDocument(doc, c.mode, c.width, c.height, 3);
        ASSERT_NE(doc.GetImage(), nullptr);
        EXPECT_EQ(doc.GetColorMode(), c.mode);
        EXPECT_EQ(doc.GetWidthInCharacters(), c.expectWidth);
        EXPECT_EQ(doc.GetHeightInCharacters(), c.expectHeight);
        // The flag follows the choice made, not the numbers: 32 x 32 in mode 7 is standard in the
        // first row and free in the fourth.
        EXPECT_EQ(doc.IsFreeSize(), c.freeSize);
        // Every character takes the initial palette; one palette only in mode 6.
        EXPECT_EQ(doc.GetImage()->GetTile(0).palette, c.mode == 6 ? 0 : 3);
        EXPECT_TRUE(doc.GetImage()->IsBlank());
        EXPECT_TRUE(doc.HasLinkedPalette());
        EXPECT_FALSE(doc.IsModified());
        // The untouched starting state counts as a step, so a fresh document has one and not zero.
        EXPECT_EQ(doc.GetUndoStepCount(), 1);
        EXPECT_EQ(doc.m_opened, 1);
        EXPECT_NE(doc.GetPathName().Find("Character"), -1);
        EXPECT_EQ(doc.GetPathName().Right(4), ".zcg");
        doc.RefreshPropertyRows();
        const CString sizeText = doc.GetPropertyRows()[CChrDoc::RowCharacterSize].m_value;
        if (c.sizeText)
            EXPECT_STREQ(sizeText, c.sizeText);
        else
            EXPECT_NE(sizeText.Find(c.width == 5 ? "5 x 3" : "32 x 32"), -1) << sizeText.GetString();
        // A standard size such as "32 x 32" is 7 characters long. A free size must be longer than
        // 8, even "5 x 3" with its 5, so this proves the row adds something to the bare size.
        EXPECT_EQ(sizeText.GetLength() > 8, c.freeSize);
        EXPECT_STREQ(doc.GetPropertyRows()[CChrDoc::RowColorsPalette].m_value, CChrDoc::GetModeText(c.mode));
    }
}

TEST(ChrDoc, CancelledNewDocumentIsNotCreated)
{
    TestChrDoc doc;
    // Makes AskNewCharacter return FALSE, as a cancelled dialog would; the document must then stop
    // before it has a bitmap.
    doc.m_cancel = true;
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetImage(), nullptr);
}

TEST(ChrDoc, ModeTextsAndStandardSizes)
{
    EXPECT_STREQ(CChrDoc::GetModeText(7), "16 Colors x 16 Palettes");
    EXPECT_STREQ(CChrDoc::GetModeText(6), "256 Colors x 1 Palette");
    EXPECT_STREQ(CChrDoc::GetModeText(8), "256 Colors x 16 Palettes");
    EXPECT_TRUE(CChrDoc::IsStandardSize(32, 32, 7));
    EXPECT_TRUE(CChrDoc::IsStandardSize(16, 32, 6));
    // The standard size depends on the mode: 32 x 32 is accepted for mode 7 above and refused for
    // mode 8.
    EXPECT_FALSE(CChrDoc::IsStandardSize(32, 32, 8));
}

// Draws a few dots of different colours and palettes into a document.
void DrawSample(TestChrDoc& doc, ChosenColor& colour)
{
    colour.m_color = ChrColorPos{3, 1};
    doc.DrawPrimitive(CChrDoc::DrawDot, POINT{1, 1});
    colour.m_color = ChrColorPos{9, 4};
    doc.DrawPrimitive(CChrDoc::DrawLine, POINT{20, 6});
    // Both drawings are closed by this one call, and callers rely on the document being modified
    // afterwards.
    doc.PushUndo(false);
}

// The reopened document is compared with the one in memory, then saved again and compared byte for
// byte with the first file. The second comparison also catches differences in parts of the file
// that TileContents does not look at.
TEST(ChrDoc, SavesAndReopensByteForByte)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TempFolder folder;
    for (const char* ext : {".zcg", ".vcg"}) {
        SCOPED_TRACE(ext);
        for (int mode : {7, 6, 8}) {
            SCOPED_TRACE(mode);
            TestChrDoc doc;
            MakeNewDocument(doc, mode);
            doc.GetImage()->SetComment("first comment");
            DrawSample(doc, colour);
            ASSERT_TRUE(doc.IsModified());
            const std::string first = folder.Folder() + "\\first" + ext;
            ASSERT_TRUE(doc.OnSaveDocument(first.c_str()));
            EXPECT_FALSE(doc.IsModified());
            EXPECT_STREQ(doc.GetPathName(), first.c_str());
            // The new document already had a default name, so its first save under another path is
            // reported as a rename.
            ASSERT_EQ(doc.m_renames.size(), 1u);

            TestChrDoc reopened;
            ASSERT_TRUE(reopened.OnOpenDocument(first.c_str()));
            EXPECT_FALSE(reopened.IsModified());
            EXPECT_EQ(TileContents(reopened), TileContents(doc));
            EXPECT_STREQ(reopened.GetLinkedPalettePath(), "C:\\palettes\\colors.zcl");
            EXPECT_STREQ(reopened.GetImage()->GetComment(), "first comment");
            const std::string second = folder.Folder() + "\\second" + ext;
            ASSERT_TRUE(reopened.OnSaveDocument(second.c_str()));
            EXPECT_EQ(ReadBytes(second), ReadBytes(first));
        }
    }
}

TEST(ChrDoc, SaveUnderAPathThatDiffersInCaseIsARename)
{
    OnePaletteLinks links;
    TempFolder folder;
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    const std::string path = folder.Folder() + "\\Case.zcg";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const std::string upper = folder.Folder() + "\\CASE.zcg";
    // Windows normally takes both spellings for the same file, but the document must still report
    // the new one, so its path comparison has to respect case.
    ASSERT_TRUE(doc.OnSaveDocument(upper.c_str()));
    // The first entry is the move from the default name to Case.zcg, the second the change of
    // case.
    ASSERT_EQ(doc.m_renames.size(), 2u);
    EXPECT_EQ(doc.m_renames[1].first, path);
    EXPECT_EQ(doc.m_renames[1].second, upper);
}

TEST(ChrDoc, DamagedFileIsRefusedAndTheOpenDocumentKeepsEverything)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TempFolder folder;
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    DrawSample(doc, colour);
    const std::string good = folder.Folder() + "\\good.zcg";
    ASSERT_TRUE(doc.OnSaveDocument(good.c_str()));
    // A change after the save (drawing the same dots again would change nothing).
    colour.m_color = ChrColorPos{5, 2};
    doc.DrawPrimitive(CChrDoc::DrawDot, POINT{30, 30});
    doc.PushUndo(false);
    ASSERT_TRUE(doc.IsModified());
    const std::vector<BYTE> before = TileContents(doc);
    // The pointer is kept as well as the contents: a refused file must leave the same bitmap
    // object in place, not an equal copy.
    CChrImage* image = doc.GetImage();
    const int steps = doc.GetUndoStepCount();

    std::vector<BYTE> bytes = ReadBytes(good);
    const std::string damaged = folder.Folder() + "\\damaged.zcg";
    // A CHAR block that claims more tiles than it holds.
    std::vector<BYTE> grown = bytes;
    grown[16 + 8] = 0x40;
    WriteBytes(damaged, grown);
    const std::string truncated = folder.Folder() + "\\short.zcg";
    WriteBytes(truncated, std::vector<BYTE>(bytes.begin(), bytes.begin() + 40));
    for (const std::string& path : {damaged, truncated}) {
        // A fresh recorder for each file, so that the count of one box holds for each refusal by
        // itself.
        MessageBoxRecorder boxes;
        EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_NE(boxes.Last().text.Find("Unknown format or damaged file."), -1);
        EXPECT_EQ(doc.GetImage(), image);
        EXPECT_EQ(TileContents(doc), before);
        EXPECT_STREQ(doc.GetPathName(), good.c_str());
        // The dot drawn after the save is still unsaved, and a refused open must not clear that.
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.GetUndoStepCount(), steps);
    }
}

// Records the opener's calls and refuses every file, as the application's opener does
// after its report.
std::vector<std::string> g_openerCalls;
// The opener is a plain function with no context argument, so its calls go to a global list that a
// test has to clear before use.
CFile* RefusingOpener(const char* path, UINT /*flags*/)
{
    g_openerCalls.push_back(path);
    return nullptr;
}

TEST(ChrDoc, FilesAreReadThroughTheInstalledOpenerAndSavedThroughTheWholeFileSave)
{
    OnePaletteLinks links;
    TempFolder folder;
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    g_openerCalls.clear();
    CharacterFileOpener previous = SetCharacterFileOpener(&RefusingOpener);
    MessageBoxRecorder boxes;
    const std::string missing = folder.Folder() + "\\missing.zcg";
    EXPECT_FALSE(doc.OnOpenDocument(missing.c_str()));
    // The opener reported; nothing else did, and the document kept its state.
    ASSERT_EQ(g_openerCalls.size(), 1u);
    EXPECT_EQ(g_openerCalls[0], missing);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_NE(doc.GetImage(), nullptr);
    EXPECT_EQ(doc.m_renames.size(), 0u);
    // A save writes its scratch file itself, as every document's save does.
    const std::string target = folder.Folder() + "\\target.zcg";
    // The refusing opener is still installed here. The save succeeds and the call count stays at
    // 1, which shows that saving does not go through it.
    EXPECT_TRUE(doc.OnSaveDocument(target.c_str()));
    SetCharacterFileOpener(previous);
    EXPECT_EQ(g_openerCalls.size(), 1u);
    EXPECT_TRUE(FileExists(target));
}

TEST(ChrDoc, FailedSaveLeavesTheFileThePathAndTheFlags)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TempFolder folder;
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    DrawSample(doc, colour);
    const CString path = doc.GetPathName();
    MessageBoxRecorder boxes;
    // The folder does not exist, so the file cannot be created there.
    const std::string target = folder.Folder() + "\\no-such-folder\\x.zcg";
    EXPECT_FALSE(doc.OnSaveDocument(target.c_str()));
    EXPECT_GE(boxes.Count(), 1u);
    EXPECT_STREQ(doc.GetPathName(), path);
    EXPECT_TRUE(doc.IsModified());
    // A failed save must not mark the current undo step as the saved one.
    EXPECT_FALSE(doc.IsAtSavedStep());
}

TEST(ChrDoc, FileWithoutPaletteTakesTheShownPaletteWithoutBecomingModified)
{
    OnePaletteLinks links;
    TempFolder folder;
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    doc.SetLinkedPalette("");
    const std::string path = folder.Folder() + "\\unlinked.zcg";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));

    TestChrDoc shown;
    // What GetActivePalettePath returns. A file without a link of its own adopts this palette when
    // it is opened.
    shown.m_activePalette = "C:\\palettes\\colors.zcl";
    ASSERT_TRUE(shown.OnOpenDocument(path.c_str()));
    EXPECT_STREQ(shown.GetLinkedPalettePath(), "C:\\palettes\\colors.zcl");
    EXPECT_TRUE(shown.HasLinkedPalette());
    // Adopting the palette changes the link in memory but must not count as an edit.
    EXPECT_FALSE(shown.IsModified());

    // With no shown palette to adopt, the same file stays unlinked, and opening it leaves nothing
    // to undo.
    TestChrDoc none;
    ASSERT_TRUE(none.OnOpenDocument(path.c_str()));
    EXPECT_FALSE(none.HasLinkedPalette());
    EXPECT_FALSE(none.CanUndo());
}

TEST(ChrDoc, LinkedPaletteColoursTheDisplay)
{
    OnePaletteLinks links;
    ChosenColor colour;
    for (int mode : {7, 6, 8}) {
        SCOPED_TRACE(mode);
        TestChrDoc doc;
        MakeNewDocument(doc, mode);
        // Mode 6 has one palette, so its number must be 0; the other modes use palette 5 to show
        // that the palette takes part in the lookup.
        colour.m_color = ChrColorPos{12, mode == 6 ? 0 : 5};
        doc.DrawPrimitive(CChrDoc::DrawDot, POINT{9, 3});
        const DWORD expected = links.m_palette.GetColorFor(12, mode == 6 ? 0 : 5, mode);
        const RGBQUAD shown = doc.GetImage()->GetPixelColor(9, 3);
        // RGBQUAD stores blue first and a COLORREF red first, so the parts are put together with
        // RGB before comparing.
        EXPECT_EQ(RGB(shown.rgbRed, shown.rgbGreen, shown.rgbBlue), expected);
        const DWORD blank = links.m_palette.GetColorFor(0, 0, mode);
        const RGBQUAD other = doc.GetImage()->GetPixelColor(100, 100);
        EXPECT_EQ(RGB(other.rgbRed, other.rgbGreen, other.rgbBlue), blank);

        // The same link again changes nothing; a link is no edit of the document.
        EXPECT_EQ(doc.SetLinkedPalette("C:\\palettes\\colors.zcl"), 0);
        // SetLinkedPalette returns 1 for a changed link. The service knows no other.zcl, so the
        // path is kept but HasLinkedPalette is false.
        EXPECT_EQ(doc.SetLinkedPalette("C:\\palettes\\other.zcl"), 1);
        EXPECT_FALSE(doc.HasLinkedPalette());
        EXPECT_FALSE(doc.IsModified());
        // Colours changed in the palette reach the display when the link comes back.
        links.m_palette.m_colours[5 * 16 + 12] = 0x00ABCDEF;
        links.m_palette.m_colours[12] = 0x00ABCDEF;
        links.m_palette.m_colours[5 * 256 + 12] = 0x00ABCDEF;
        EXPECT_EQ(doc.SetLinkedPalette("C:\\palettes\\colors.zcl"), 1);
        const RGBQUAD again = doc.GetImage()->GetPixelColor(9, 3);
        EXPECT_EQ(RGB(again.rgbRed, again.rgbGreen, again.rgbBlue),
                  links.m_palette.GetColorFor(12, mode == 6 ? 0 : 5, mode));
        EXPECT_NE(RGB(again.rgbRed, again.rgbGreen, again.rgbBlue), expected);
        // Needed for the next mode: with the altered entries left in, its expected colour would
        // already be 0x00ABCDEF and the check that the colour changed would fail.
        links.m_palette = DistinctPalette();
    }
}

TEST(ChrDoc, PropertiesRowsAndEdits)
{
    OnePaletteLinks links;
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    // Fetched once and read again after later calls, so edits and location updates have to change
    // these rows in place.
    CPropInfo* rows = doc.GetPropertyRows();
    ASSERT_EQ(doc.GetPropertyRowCount(), 13);
    EXPECT_STREQ(rows[CChrDoc::RowPaletteFile].m_label, "Color Palette File Name");
    EXPECT_STREQ(rows[CChrDoc::RowCharacterNumber].m_label, "Character Number");
    EXPECT_TRUE(rows[CChrDoc::RowComment].IsCommentRow());
    EXPECT_TRUE(rows[CChrDoc::RowCoordinates].m_value.IsEmpty());

    // The same palette name changes nothing; a comment edit does.
    EXPECT_FALSE(doc.ApplyPropertyEdit(CChrDoc::RowPaletteFile, 1, "C:\\palettes\\colors.zcl"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.ApplyPropertyEdit(CChrDoc::RowComment, 1, "note"));
    EXPECT_STREQ(doc.GetImage()->GetComment(), "note");
    EXPECT_TRUE(doc.IsModified());
    // The size row cannot be edited, so the call reports no change.
    EXPECT_FALSE(doc.ApplyPropertyEdit(CChrDoc::RowCharacterSize, 1, "1 x 1"));
    EXPECT_TRUE(doc.ApplyPropertyEdit(CChrDoc::RowPaletteFile, 1, "C:\\palettes\\new.zcl"));
    EXPECT_STREQ(doc.GetLinkedPalettePath(), "C:\\palettes\\new.zcl");
    EXPECT_STREQ(rows[CChrDoc::RowPaletteFile].m_value, "C:\\palettes\\new.zcl");

    // Location rows: only changed rows are reported.
    doc.GetImage()->SetAllTilesPalette(10);
    // The result has one bit for each row whose text changed. Characters are 8 x 8 dots, so (20,
    // 17) lies in column 2 of row 2, and 2 * 32 + 2 = 66 gives the number 0x42.
    EXPECT_EQ(doc.UpdateLocationRows(20, 17), (1 << CChrDoc::RowCoordinates) |
                                                  (1 << CChrDoc::RowCharacterNumber) |
                                                  (1 << CChrDoc::RowPaletteNumber));
    EXPECT_STREQ(rows[CChrDoc::RowCoordinates].m_value, "X:0020 Y:0017 (X:0x014 Y:0x011)");
    EXPECT_STREQ(rows[CChrDoc::RowCharacterNumber].m_value, "0x42");
    EXPECT_STREQ(rows[CChrDoc::RowPaletteNumber].m_value, "0xA");
    // Dot 21 is still in column 2, as 21 / 8 = 2, so the character and palette rows keep their
    // text and only the coordinates are reported.
    EXPECT_EQ(doc.UpdateLocationRows(21, 17), 1 << CChrDoc::RowCoordinates);
    // A position outside the bitmap reports no changed row.
    EXPECT_EQ(doc.UpdateLocationRows(-1, 0), 0);
}

TEST(ChrDoc, StatusTextShowsKnownAndUnknownValues)
{
    TestChrDoc doc;
    doc.CreateStatusRecord();
    CString text;
    doc.GetStatusText(text);
    // A new record knows no values yet, and each unknown one is shown as stars.
    EXPECT_NE(text.Find("[ POS(dot):***x*** ] [ CHR:*** ] [ PAL:*x* ]"), -1) << text.GetString();

    CChrStatusRecord record;
    record.m_x = 5;
    record.m_y = 120;
    record.m_character = 0x1F;
    record.m_palette = 10;
    record.m_colour = 3;
    EXPECT_TRUE(doc.IsStatusRecordChanged(&record));
    doc.StoreStatusRecord(&record);
    EXPECT_FALSE(doc.IsStatusRecordChanged(&record));
    text.Empty();
    doc.GetStatusText(text);
    // Positions are padded with blanks to three places, the character is three hexadecimal digits
    // (0x1F becomes 01F) and palette 10 is the single digit A.
    EXPECT_NE(text.Find("[ POS(dot):  5x 120 ] [ CHR:01F ] [ PAL:Ax3 ]"), -1) << text.GetString();
    CString panes[4];
    doc.GetStatusPaneTexts(panes);
    EXPECT_STREQ(panes[0], "POS(dot):  5x 120");
    EXPECT_STREQ(panes[1], "CHR:01F");
    EXPECT_STREQ(panes[2], "PAL:Ax3");
    EXPECT_STREQ(panes[3], "---------");
    record.m_colour = -1;
    // One differing field is enough to count as changed against the stored record.
    EXPECT_TRUE(doc.IsStatusRecordChanged(&record));
}

TEST(ChrDoc, PaletteRenameFollowsTheLink)
{
    OnePaletteLinks links;
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    // The old path differs from the link in case only and must still match, since Windows file
    // names ignore case.
    doc.OnFileRenamed("c:\\PALETTES\\colors.zcl", "C:\\palettes\\moved.zcl");
    EXPECT_STREQ(doc.GetLinkedPalettePath(), "C:\\palettes\\moved.zcl");
    // Unlike a call of SetLinkedPalette, following a renamed palette file marks the document as
    // modified.
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace
