// The palette document: new palettes of the three kinds, open and save through the
// document (byte for byte), the raw and previous-generation imports, damaged files that
// change nothing, the undo sequences, Start Over, the property rows, the status text, the
// colour reads of other editors and what the palette views are told.
#include <gtest/gtest.h>

#include "PalDocTestSupport.h"
#include "palette/PalView.h"
#include "platform/Resources.h"
#include "res/resource.h"

#include <cstring>
#include <memory>

namespace {
// Follows the file's path in the message box, so the whole expected text is path + kDamaged.
const char kDamaged[] = "\n\nUnknown format or damaged file.";

// A palette kind as put into m_option, with the size and the GetPaletteType value that a new
// document of that kind must have.
struct Shape {
    int kind, width, height, type;
};
// Tests also index this table by kind, as in kShapes[c.kind], so the entry for kind k has to stay
// at position k.
const Shape kShapes[] = {{0, 16, 16, 0}, {1, 256, 1, 1}, {2, 256, 16, 2}};

// Gives each test its own temporary folder and a recorder for message boxes. The helpers make
// documents without the dialog: MakeNew for a fresh one, SavedFile for a file on disk and Open for
// a document read from it.
class PalDocTest : public testing::Test
{
protected:
    // The texts are compared in English.
    void SetUp() override
    {
        // The resource language outlives a single test, so the old one is kept here before the
        // switch and put back in TearDown.
        m_language = GetResourceLanguage();
        SetResourceLanguage(0x0409);
    }
    void TearDown() override { SetResourceLanguage(m_language); }
    // A new document of a kind, made without the dialog.
    void MakeNew(TestPalDoc& doc, int kind)
    {
        // The option must be set before OnNewDocument, which takes the kind from it. A failed
        // ASSERT in this helper ends just the helper, and the calling test runs on.
        doc.m_option = kind;
        ASSERT_TRUE(doc.OnNewDocument());
    }
    // A saved file of a kind with distinct colours and a comment; returns its path.
    std::string SavedFile(int kind, const char* name, const char* comment = "")
    {
        // The document is gone when this returns, so what a test reads later comes from the file
        // alone.
        TestPalDoc doc;
        MakeNew(doc, kind);
        // The file stores two bytes per colour, so FileColor has to give colours that survive the
        // 16-bit word unchanged; the reopening tests compare them exactly.
        doc.Fill(FileColor);
        doc.SetComment(comment);
        const std::string path = m_folder.Path(name);
        // An EXPECT is used because an ASSERT returns without a value and cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
        return path;
    }
    // Opens path as the template does: the document reads it, then takes the path.
    bool Open(TestPalDoc& doc, const std::string& path)
    {
        // A refused file returns before SetPathName, so the document keeps its former path. The
        // FALSE below keeps the path out of the recent file list.
        if (!doc.OnOpenDocument(path.c_str()))
            return false;
        doc.SetPathName(path.c_str(), FALSE);
        return true;
    }
    std::vector<std::string> Texts() const { return TextsOf(m_boxes); }

    TempFolder m_folder;
    MessageBoxRecorder m_boxes;
    LANGID m_language = 0;
};

TEST_F(PalDocTest, NewPalettesOfTheThreeKindsAreBlackWithoutDefaults)
{
    for (const Shape& shape : kShapes) {
        TestPalDoc doc;
        MakeNew(doc, shape.kind);
        EXPECT_EQ(shape.width, doc.GetWidth());
        EXPECT_EQ(shape.height, doc.GetHeight());
        EXPECT_EQ(shape.width, doc.GetLogicalWidth());
        EXPECT_EQ(shape.height, doc.GetLogicalHeight());
        EXPECT_EQ(shape.type, doc.GetPaletteType());
        // Comparing whole vectors checks the number of colours as well as their values: 256, 256
        // and 4096 zeros.
        EXPECT_EQ(std::vector<DWORD>(shape.width * shape.height, 0), doc.Shown());
        EXPECT_TRUE(doc.IsNew());
        EXPECT_FALSE(doc.IsModified());
        EXPECT_FALSE(doc.CanUndo());
        // An untitled native path named after "Color".
        EXPECT_NE(-1, doc.GetPathName().Find("Color")) << doc.GetPathName().GetString();
        EXPECT_EQ(0, doc.GetPathName().Right(4).CompareNoCase(".zcl"));
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(PalDocTest, ANewPaletteTakesTheDefaultFileOfItsShape)
{
    // "Color_<height>_<width>.zcl": a 256 x 1 palette looks for Color_1_256.zcl.
    SavedFile(1, "Color_1_256.zcl", "default comment");
    TestPalDoc doc;
    // The defaults folder has to be set before MakeNew, because the default file is looked up
    // while the new document is being made.
    doc.m_defaults = m_folder.Folder();
    MakeNew(doc, 1);
    ASSERT_EQ(256, doc.GetColorCount());
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(FileColor(i), doc.GetColorAt(i)) << i;
    EXPECT_STREQ("default comment", doc.GetComment());
    // Colours and comment came from a file, yet the new document starts unmodified.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PalDocTest, TheDialogIsAskedOnlyOnceTheMainFrameExists)
{
    {
        TestPalDoc doc;  // start-up: the remembered kind, no dialog
        doc.m_option = 2;
        ASSERT_TRUE(doc.OnNewDocument());
        // m_askedWith holds the kind the dialog was preset with and stays -1 when the dialog was
        // not asked.
        EXPECT_EQ(-1, doc.m_askedWith);
        EXPECT_EQ(2, doc.GetPaletteType());
    }
    {
        TestPalDoc doc;  // made for an import (no frame, no view yet): no dialog either
        doc.m_frameCreated = true;
        doc.m_option = 1;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_EQ(-1, doc.m_askedWith);
        EXPECT_EQ(1, doc.GetPaletteType());
    }
    {
        TestPalDoc doc;             // preset with the option, the answer becomes the option
        doc.m_bAutoDelete = FALSE;  // a document on the stack: its last view going must not delete it
        // Declared after the document, the view is destroyed first. Its destructor removes it from
        // the document, which must still exist then.
        CPalView view;
        doc.AddView(&view);
        doc.m_frameCreated = true;
        doc.m_option = 1;
        doc.m_answer = 2;
        ASSERT_TRUE(doc.OnNewDocument());
        // The dialog was preset with 1 and answered 2, so the palette is 256 x 16 and the option
        // is now 2.
        EXPECT_EQ(1, doc.m_askedWith);
        EXPECT_EQ(2, doc.m_option);
        EXPECT_EQ(256, doc.GetWidth());
        EXPECT_EQ(16, doc.GetHeight());
    }
    {
        TestPalDoc doc;             // a damaged option preselects 16 x 16
        doc.m_bAutoDelete = FALSE;  // a document on the stack: its last view going must not delete it
        CPalView view;
        doc.AddView(&view);
        doc.m_frameCreated = true;
        doc.m_option = 9;
        doc.m_answer = 0;
        ASSERT_TRUE(doc.OnNewDocument());
        // Option 9 is none of the kinds 0 to 2, so the dialog is asked with 0.
        EXPECT_EQ(0, doc.m_askedWith);
    }
    {
        TestPalDoc doc;             // Cancel: no document, option kept
        doc.m_bAutoDelete = FALSE;  // a document on the stack: its last view going must not delete it
        CPalView view;
        doc.AddView(&view);
        doc.m_frameCreated = true;
        doc.m_option = 1;
        doc.m_answer = -1;
        EXPECT_FALSE(doc.OnNewDocument());
        EXPECT_EQ(1, doc.m_option);
    }
}

TEST_F(PalDocTest, SavedFilesReopenAndSaveAgainByteForByte)
{
    // Sizes add up from a 16-byte header, a palette block of 16 bytes plus two per colour, and the
    // comment block. "abc" with its NUL fills four bytes exactly, so it needs no padding and gives
    // the same 556 as the empty comment.
    const struct {
        int kind;
        const char* comment;
        size_t size;
    } cases[] = {
        {0, "", 556},      // 16 + (16 + 512) + CMNT of 12
        {0, "abcd", 560},  // CMNT 8 + 4 + NUL + 3 pad
        {1, "abc", 556},
        {2, "", 16 + 16 + 8192 + 12},
    };
    for (const auto& c : cases) {
        const std::string first = SavedFile(c.kind, "first.zcl", c.comment);
        const std::vector<BYTE> bytes = ReadBytes(first);
        ASSERT_EQ(c.size, bytes.size()) << c.kind;
        // Offset 8 of the file holds its total length, which must agree with the length on disk.
        // Copying the bytes avoids reading a DWORD through a cast pointer.
        DWORD stored = 0;
        std::memcpy(&stored, &bytes[8], 4);
        EXPECT_EQ(c.size, stored);

        TestPalDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(first.c_str()));
        EXPECT_FALSE(reopened.IsNew());
        EXPECT_FALSE(reopened.IsModified());
        EXPECT_EQ(kShapes[c.kind].type, reopened.GetPaletteType());
        EXPECT_STREQ(c.comment, reopened.GetComment());
        for (int i = 0; i < reopened.GetColorCount(); ++i)
            ASSERT_EQ(FileColor(i), reopened.GetColorAt(i)) << i;
        // Saving under another name also shows that the file's own name does not enter its
        // contents.
        const std::string second = m_folder.Path("second.zcl");
        ASSERT_TRUE(reopened.OnSaveDocument(second.c_str()));
        EXPECT_EQ(bytes, ReadBytes(second)) << c.kind;
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(PalDocTest, AFailedSaveLeavesTheFileAndTheDocumentAsTheyWere)
{
    const std::string path = SavedFile(0, "kept.zcl", "on disk");
    const std::vector<BYTE> before = ReadBytes(path);
    TestPalDoc doc;
    ASSERT_TRUE(Open(doc, path));
    // The snapshot is pushed before the colour changes, so the document counts as modified and has
    // an edit that a failed save could lose.
    ASSERT_TRUE(doc.PushUndo(0));
    doc.SetColor(0, 0, 0x00FFFFFF);
    // Another program holds the file open: it cannot be replaced.
    HANDLE held =
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    // Dropping earlier boxes lets the count below stand for this one save.
    m_boxes.Clear();
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    // The handle is released before the checks, so a failing one cannot leave the file locked for
    // the folder's clean-up.
    CloseHandle(held);
    EXPECT_EQ(1u, m_boxes.Count());
    EXPECT_EQ(before, ReadBytes(path));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(0x00FFFFFFu, doc.GetColor(0, 0));

    const std::string nowhere = m_folder.Path("no-such-folder\\new.zcl");
    m_boxes.Clear();
    EXPECT_FALSE(doc.OnSaveDocument(nowhere.c_str()));
    EXPECT_EQ(1u, m_boxes.Count());
    EXPECT_FALSE(FileExists(nowhere));
}

TEST_F(PalDocTest, RawFilesOpenByTheirLengthAndSaveByTheirExtension)
{
    // Raw files are bare 16-bit words without a header, so the length alone tells the shape: 256
    // words are 512 bytes for 16 x 16, and 4096 words are 8192 bytes for 256 x 16.
    std::vector<BYTE> raw512, raw8192;
    for (int i = 0; i < 256; ++i)
        PutU16(raw512, ColorToWord(FileColor(i)));
    for (int i = 0; i < 4096; ++i)
        PutU16(raw8192, ColorToWord(FileColor(i)));
    // The upper-case name checks that the extension is matched without regard to case.
    const struct {
        const char* name;
        const std::vector<BYTE>* bytes;
        int width, height;
    } cases[] = {{"small.vcl", &raw512, 16, 16}, {"BIG.VCL", &raw8192, 256, 16}};
    for (const auto& c : cases) {
        const std::string path = m_folder.Write(c.name, *c.bytes);
        TestPalDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path.c_str())) << c.name;
        EXPECT_EQ(c.width, doc.GetWidth());
        EXPECT_EQ(c.height, doc.GetHeight());
        EXPECT_EQ(FileColor(5), doc.GetColorAt(5));
        // Saved as ".vcl" it is the same raw file; as ".kcl" the same words too.
        const std::string vcl = m_folder.Path("copy.vcl"), kcl = m_folder.Path("copy.kcl");
        ASSERT_TRUE(doc.OnSaveDocument(vcl.c_str()));
        ASSERT_TRUE(doc.OnSaveDocument(kcl.c_str()));
        EXPECT_EQ(*c.bytes, ReadBytes(vcl));
        EXPECT_EQ(*c.bytes, ReadBytes(kcl));
    }
}

TEST_F(PalDocTest, PreviousGenerationImportTakesTheFirst512BytesUnderANativeName)
{
    // 300 words make 600 bytes, 88 more than the 512 that are taken, so colours 256 to 299 must be
    // left out without an error.
    std::vector<BYTE> kcl;
    for (int i = 0; i < 300; ++i)  // 600 bytes
        PutU16(kcl, ColorToWord(FileColor(i)));
    const std::string path = m_folder.Write("old.kcl", kcl);
    TestPalDoc doc;
    ASSERT_TRUE(doc.ImportPreviousGeneration(path.c_str()));
    EXPECT_EQ(16, doc.GetWidth());
    EXPECT_EQ(16, doc.GetHeight());
    EXPECT_EQ(0, doc.GetPaletteType());
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(FileColor(i), doc.GetColorAt(i)) << i;
    EXPECT_STREQ((m_folder.Path("old.zcl")).c_str(), doc.GetPathName());
    // The document has the native path but no native file was written yet, so it still counts as
    // new.
    EXPECT_TRUE(doc.IsNew());

    // 100 bytes cannot fill the 256 colours, so the import is refused.
    const std::string shortFile = m_folder.Write("short.kcl", std::vector<BYTE>(100, 0));
    TestPalDoc refused;
    EXPECT_FALSE(refused.ImportPreviousGeneration(shortFile.c_str()));
    // The recorder was not cleared after the first import, so this single text also shows that the
    // successful one raised no message.
    EXPECT_EQ(std::vector<std::string>{"This file cannot be read because it is in a unknown format."},
              Texts());
}

// Each damaged file is opened into a document that already has a path, a comment, an edit and a
// history. All of these must survive, so reading has to succeed completely before the document is
// changed.
TEST_F(PalDocTest, DamagedFilesAreRefusedAndTheOpenPaletteLosesNothing)
{
    const std::string good = SavedFile(0, "good.zcl", "kept");
    // Offsets used below: 6 version, 8 file length, 16 start of the palette block, 20 its length,
    // 24 width, 28 height, 32 first colour.
    std::vector<BYTE> native = ReadBytes(good);
    std::vector<BYTE> newerVersion = native;
    newerVersion[6] = 0x01, newerVersion[7] = 0x01;  // version 0x0101
    std::vector<BYTE> shortColours = native;         // PALT data 2 bytes short, the blocks still sound
    // Bytes 40 and 41 are colour 4, since (40 - 32) / 2 = 4. The block's and the file's lengths
    // are lowered by two as well, so that the missing colour is the one thing wrong; both low
    // bytes are at least 2, so no borrow is needed.
    shortColours.erase(shortColours.begin() + 40, shortColours.begin() + 42);
    shortColours[20] -= 2;
    shortColours[8] -= 2;
    std::vector<BYTE> oddShape = native;
    // 8 x 32 is still 256 colours, so the data length fits and the shape alone is at fault.
    oddShape[24] = 8, oddShape[28] = 32;  // 8 x 32: no palette shape
    // The cut at 100 falls among the colours, while the header still gives the full length of 556.
    std::vector<BYTE> truncated(native.begin(), native.begin() + 100);
    // The 600 bytes of the last case match neither raw length, 512 nor 8192.
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"version.zcl", newerVersion}, {"short.zcl", shortColours}, {"odd.zcl", oddShape},
        {"cut.zcl", truncated},        {"empty.zcl", {}},           {"wrong.vcl", std::vector<BYTE>(600, 1)},
    };
    for (const auto& c : cases) {
        TestPalDoc doc;
        ASSERT_TRUE(Open(doc, good));
        ASSERT_TRUE(doc.PushUndo(4));
        doc.SetColor(3, 2, 0x00F8F8F8);
        // Colours and path are noted after the edit, so a reader that fell back to the file's
        // state would be noticed too.
        const std::vector<DWORD> before = doc.Shown();
        const CString pathBefore = doc.GetPathName();
        m_boxes.Clear();

        const std::string path = m_folder.Write(c.name, c.bytes);
        EXPECT_FALSE(doc.OnOpenDocument(path.c_str())) << c.name;
        // This must be an ASSERT, because the next line takes the first text and needs it to
        // exist.
        ASSERT_EQ(1u, m_boxes.Count()) << c.name;
        EXPECT_EQ(path + kDamaged, Texts()[0]) << c.name;
        EXPECT_EQ(before, doc.Shown()) << c.name;
        EXPECT_STREQ("kept", doc.GetComment());
        EXPECT_TRUE(doc.IsModified()) << c.name;
        EXPECT_STREQ(pathBefore, doc.GetPathName());
        EXPECT_EQ(4, doc.Undo()) << c.name;  // the history survived
    }
}

// PushUndo(7) stores black, then the pixel turns white. Undo first stores white as the newest
// snapshot, steps back to black and returns 7; without that extra snapshot Redo would have no
// white to return to.
TEST_F(PalDocTest, UndoFirstStoresTheEditedStateSoRedoReturnsToIt)
{
    TestPalDoc doc;
    MakeNew(doc, 0);
    ASSERT_TRUE(doc.PushUndo(7));
    doc.SetColor(0, 0, 0x00FFFFFF);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());

    EXPECT_EQ(7, doc.Undo());
    EXPECT_EQ(0u, doc.GetColor(0, 0));
    EXPECT_TRUE(doc.CanRedo());
    // A never-saved palette back at its oldest state: unmodified.
    EXPECT_FALSE(doc.IsModified());
    // Undo at the oldest snapshot leaves the colours and returns its id.
    EXPECT_EQ(7, doc.Undo());
    EXPECT_EQ(0u, doc.GetColor(0, 0));

    // Redo returns the same id as the Undo it reverses, and -1 once there is nothing newer.
    EXPECT_EQ(7, doc.Redo());
    EXPECT_EQ(0x00FFFFFFu, doc.GetColor(0, 0));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(-1, doc.Redo());
}

// Records whether a command's element was enabled.
class EnableRecorder : public CCmdUI
{
public:
    // The id is all DoUpdate needs to route the query to the document. Overriding Enable catches
    // the answer without a menu or button.
    explicit EnableRecorder(UINT id) { m_nID = id; }
    void Enable(BOOL bOn) override { m_enabled = bOn; }
    // The initial -1 means Enable was not called. It counts as true, so the EXPECT_FALSE checks
    // pass only when a handler really disabled the command.
    BOOL m_enabled = -1;
};

TEST_F(PalDocTest, UndoRedoAndStartOverWorkAsCommandsOfTheDocument)
{
    RegisteredViews views(FirstColorPaletteViewId);
    TestPalDoc doc;
    MakeNew(doc, 0);
    auto enabled = [&doc](UINT id) {
        EnableRecorder ui(id);
        // FALSE keeps the framework from disabling a command that has no handler, so a recorded
        // value comes from the document's own update handler.
        ui.DoUpdate(&doc, FALSE);
        return ui.m_enabled;
    };
    EXPECT_FALSE(enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(enabled(ID_EDIT_REDO));
    ASSERT_TRUE(doc.PushUndo(0));
    doc.SetColor(1, 0, 0x00F8F8F8);
    EXPECT_TRUE(enabled(ID_EDIT_UNDO));

    // The reload counter is read just before the command because making the document already moved
    // it; the difference belongs to this Undo.
    const int reloads = views->m_gridReloads;
    ASSERT_TRUE(doc.OnCmdMsg(ID_EDIT_UNDO, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(0u, doc.GetColor(1, 0));
    EXPECT_EQ(reloads + 1, views->m_gridReloads);
    EXPECT_TRUE(enabled(ID_EDIT_REDO));
    ASSERT_TRUE(doc.OnCmdMsg(ID_EDIT_REDO, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(0x00F8F8F8u, doc.GetColor(1, 0));
    EXPECT_FALSE(enabled(ID_EDIT_REDO));

    // Start Over on the command path writes colours to the view whose current document this is,
    // which is what m_gridWrites counts.
    views->m_current = &doc;  // the view that shows it gets the colours again
    ASSERT_TRUE(doc.OnCmdMsg(CPalDoc::ID_PALETTE_START_OVER, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(0u, doc.GetColor(1, 0));
    EXPECT_EQ(1, views->m_gridWrites);
    EXPECT_FALSE(doc.IsModified());
    // Start Over drops the history, so it cannot itself be undone.
    EXPECT_FALSE(enabled(ID_EDIT_UNDO));
}

TEST_F(PalDocTest, SavingMakesTheNewestStateTheSavedSnapshot)
{
    TestPalDoc doc;
    MakeNew(doc, 0);
    const std::string path = m_folder.Path("saved.zcl");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    // A save pushes a snapshot only for an edited state; here there is none, and the count stays
    // 0.
    EXPECT_EQ(0, doc.GetUndoCount());  // never edited: nothing pushed

    ASSERT_TRUE(doc.PushUndo(1));
    doc.SetColor(1, 1, 0x00FF0000);
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_FALSE(doc.IsModified());
    // The two snapshots are the colours before the edit, from PushUndo(1), and the edited colours
    // that the save stored as the state on disk.
    EXPECT_EQ(2, doc.GetUndoCount());

    // Going back makes the document modified, because black now differs from the file. The
    // modified state follows the snapshot shown, not whether an edit was made last.
    EXPECT_EQ(1, doc.Undo());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(0u, doc.GetColor(1, 1));
    EXPECT_EQ(1, doc.Redo());
    EXPECT_FALSE(doc.IsModified());  // back at the state on disk
    EXPECT_EQ(0x00FF0000u, doc.GetColor(1, 1));
}

TEST_F(PalDocTest, OneUndoLevelKeepsOnlyTheCurrentSnapshot)
{
    TestPalDoc doc;
    // The level limit is set before the document is made, so it holds from the first snapshot on.
    doc.m_undoLevels = 1;
    MakeNew(doc, 0);
    ASSERT_TRUE(doc.PushUndo(1));
    doc.SetColor(0, 0, 0x00080808);
    ASSERT_TRUE(doc.PushUndo(2));
    doc.SetColor(0, 0, 0x00101010);
    // PushUndo(2) displaces the snapshot with id 1, so one remains and Undo returns 2.
    EXPECT_EQ(1, doc.GetUndoCount());
    EXPECT_EQ(2, doc.Undo());
    // The colour after the first Undo is noted rather than fixed to a value; the rule tested is
    // that a second Undo does not move it.
    const DWORD afterFirst = doc.GetColor(0, 0);
    doc.Undo();  // nothing older to step to
    EXPECT_EQ(afterFirst, doc.GetColor(0, 0));
}

TEST_F(PalDocTest, StartOverGoesBackToTheDefaultsOrTheFile)
{
    RegisteredViews views(FirstColorPaletteViewId);
    {
        TestPalDoc doc;  // never saved: the default colours again
        MakeNew(doc, 2);
        ASSERT_TRUE(doc.PushUndo(0));
        doc.SetColor(5, 5, 0x00FFFFFF);
        // The view passed in is given the colours again, counted once in m_gridWrites. Later calls
        // pass nullptr, which restores the document without writing to a view.
        ASSERT_TRUE(doc.StartOver(&views.Get()));
        EXPECT_EQ(0u, doc.GetColor(5, 5));
        EXPECT_EQ(256, doc.GetWidth());
        EXPECT_EQ(16, doc.GetHeight());
        EXPECT_FALSE(doc.IsModified());
        EXPECT_FALSE(doc.CanUndo());
        EXPECT_EQ(1, views->m_gridWrites);
    }
    const std::string path = SavedFile(0, "start.zcl");
    TestPalDoc doc;  // saved: the file again
    ASSERT_TRUE(Open(doc, path));
    ASSERT_TRUE(doc.PushUndo(0));
    doc.SetColor(2, 3, 0);
    doc.SetLiveEditFlag(true);
    ASSERT_TRUE(doc.StartOver(nullptr));
    // Column 2 of row 3 is colour 3 * 16 + 2 = 50 in a palette 16 wide.
    EXPECT_EQ(FileColor(3 * 16 + 2), doc.GetColor(2, 3));
    EXPECT_FALSE(doc.IsLiveEdit());
    EXPECT_FALSE(doc.IsModified());
    // The history is emptied, and the live edit flag set above is cleared with it.
    EXPECT_EQ(0, doc.GetUndoCount());

    // The file went bad meanwhile: Start Over fails and the edits stay.
    ASSERT_TRUE(doc.PushUndo(0));
    doc.SetColor(2, 3, 0);
    // Ten bytes are shorter than the 16-byte header. The document's path still names this file, so
    // Start Over reads it and has to fail before it touches colours or history.
    WriteBytes(path, std::vector<BYTE>(10, 0));
    EXPECT_FALSE(doc.StartOver(nullptr));
    EXPECT_EQ(0u, doc.GetColor(2, 3));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.CanUndo());
}

TEST_F(PalDocTest, PropertyRowsShowFileTypeAndComment)
{
    const std::string path = SavedFile(2, "props.zcl", "hello");
    TestPalDoc doc;
    ASSERT_TRUE(Open(doc, path));
    // The pointer is kept across the refresh below, which must therefore fill these same rows and
    // not build new ones.
    CPropInfo* rows = doc.GetPropertyRows();
    ASSERT_EQ(7, doc.GetPropertyRowCount());
    // parent is the index of the row a line hangs under, -1 for a heading: "Palette Type" hangs
    // under row 3, "Properties", and the unlabelled comment row under row 5.
    const struct {
        const char* label;
        int parent, colorMode;
    } layout[] = {{"File Information", -1, 1},
                  {"File Name", 0, 2},
                  {"Last Update", 0, 2},
                  {"Properties", -1, 1},
                  {"Palette Type", 3, 2},
                  {"Comment", -1, 1},
                  {"", 5, 2}};
    for (int i = 0; i < 7; ++i)
        EXPECT_STREQ(layout[i].label, rows[i].m_label) << i;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(layout[i].parent, rows[i].m_parentItem) << i;
        EXPECT_EQ(layout[i].colorMode, rows[i].m_colorMode) << i;
    }
    EXPECT_TRUE(rows[6].IsCommentRow());
    EXPECT_EQ(1, rows[6].m_editable);

    // Command 17, as the pane sends it.
    ASSERT_TRUE(doc.OnCmdMsg(ID_PROP_REFRESH_ROWS, CN_COMMAND, nullptr, nullptr));
    EXPECT_STREQ(path.c_str(), rows[1].m_value);
    // The value holds the full path, while the text displayed is the file name alone.
    EXPECT_STREQ("props.zcl", rows[1].m_display);
    // The ASSERT on the length protects the indexing below: the date takes positions 0 to 9, the
    // hour 11 and 12, and so the first ':' is at 13.
    ASSERT_EQ(19, rows[2].m_value.GetLength()) << rows[2].m_value.GetString();  // "yyyy/mm/dd hh:mm:ss"
    EXPECT_EQ('/', rows[2].m_value[4]);
    EXPECT_EQ(':', rows[2].m_value[13]);
    EXPECT_STREQ("hello", rows[6].m_value);
    // The type text follows the shape: 256 x 16 is the extended palette, 16 x 16 the standard one.
    EXPECT_STREQ("Extended Palette", rows[4].m_value);

    TestPalDoc small;
    MakeNew(small, 0);
    small.RefreshPropertyRows();
    EXPECT_STREQ("Standard Palette (16x16)", small.GetPropertyRows()[4].m_value);
    EXPECT_TRUE(small.GetPropertyRows()[2].m_value.IsEmpty());  // no file yet
}

TEST_F(PalDocTest, OnlyAChangedCommentEditMarksTheDocument)
{
    RegisteredViews views(SecondColorPaletteViewId);
    TestPalDoc doc;
    MakeNew(doc, 0);
    // Setting the comment directly does not mark the document; that is left to ApplyPropertyEdit,
    // which returns false for an equal text and for the file name row.
    doc.SetComment("same");
    EXPECT_FALSE(doc.ApplyPropertyEdit(CPalDoc::RowComment, 1, "same"));
    EXPECT_FALSE(doc.ApplyPropertyEdit(CPalDoc::RowFileName, 1, "other"));
    EXPECT_FALSE(doc.IsModified());

    // Command 16 reads the pane's last edit.
    CPropLastEdit edit;
    edit.row = CPalDoc::RowComment;
    edit.column = 1;
    edit.text = "new text";
    // The edit source is shared by the program and this one refers to the local edit, so the
    // previous source is put back before the test ends.
    PropLastEditSource previous = SetPropLastEditSource([&edit](CPropLastEdit& out) {
        out = edit;
        return true;
    });
    const int refreshes = views->m_entryRefreshes;
    ASSERT_TRUE(doc.OnCmdMsg(ID_PROP_EDIT_COMMITTED, CN_COMMAND, nullptr, nullptr));
    SetPropLastEditSource(previous);
    EXPECT_STREQ("new text", doc.GetComment());
    EXPECT_TRUE(doc.IsModified());
    // More than one entry refresh may follow an edit, so the test asks just for an increase.
    EXPECT_GT(views->m_entryRefreshes, refreshes);
    EXPECT_STREQ(CString("* ") + doc.GetTitle(), doc.GetListText());
}

TEST_F(PalDocTest, StatusTextShowsRowAndColumnInHex)
{
    TestPalDoc doc;
    MakeNew(doc, 0);
    doc.CreateStatusRecord();
    CString format;
    format.LoadString(IDS_STATUS_TEXT);
    // Row and column are shown in upper-case hex without leading zeros, 31 as "1F", and -1 as "*".
    // Each of the two is treated on its own, as the last case shows.
    const struct {
        int row, column;
        const char* rowText;
        const char* columnText;
    } cases[] = {{0, 0, "0", "0"}, {10, 31, "A", "1F"}, {-1, -1, "*", "*"}, {-1, 255, "*", "FF"}};
    for (const auto& c : cases) {
        CPalStatusRecord next;
        next.m_row = c.row;
        next.m_column = c.column;
        // A record is stored only if it differs from the current one; after that the same record
        // must no longer count as changed.
        if (doc.IsStatusRecordChanged(&next))
            doc.StoreStatusRecord(&next);
        EXPECT_FALSE(doc.IsStatusRecordChanged(&next));
        // GetStatusText appends to the string it gets, so the text already there has to remain in
        // front.
        CString expected, text("before ");
        expected.Format(format.GetString(), "---", "---", "---", "---", c.rowText, c.columnText, "---------");
        doc.GetStatusText(text);
        EXPECT_STREQ(CString("before ") + expected, text);
        // The expected text is built from the same resource string, so this looks for the literal
        // part as well and would notice a wrong format.
        EXPECT_NE(-1, text.Find(CString("PAL:") + c.rowText + "x" + c.columnText));
    }
}

TEST_F(PalDocTest, OtherEditorsReadTheShownColoursByMode)
{
    TestPalDoc doc;
    MakeNew(doc, 2);
    // Each colour equals its own index, so a value read back tells which position was read.
    doc.Fill([](int index) { return static_cast<DWORD>(index); });
    IPaletteColors& colors = doc;
    int count = 0;
    ASSERT_NE(nullptr, colors.GetColorArray(count));
    EXPECT_EQ(4096, count);
    // Mode 6 ignores the row, mode 7 counts rows of 16 (3 * 16 + 5 = 53), mode 8 rows of 256 (3 *
    // 256 + 5 = 773), and mode 9 gives 0.
    EXPECT_EQ(5u, colors.GetColorFor(5, 3, 6));
    EXPECT_EQ(3u * 16 + 5, colors.GetColorFor(5, 3, 7));
    EXPECT_EQ(3u * 256 + 5, colors.GetColorFor(5, 3, 8));
    EXPECT_EQ(0u, colors.GetColorFor(5, 3, 9));
    // Row 16 would start at index 16 * 256 = 4096, one past the last colour.
    EXPECT_EQ(0u, colors.GetColorFor(0, 16, 8));  // beyond the colours

    // A view showing edits live: extended palette 3 reads the grid's colours.
    RegisteredViews views(FirstColorPaletteViewId);
    // The grid holds the 256 colours of one row, the extended palette named by m_extended. With
    // live view on, row 3 is read from the grid while row 2 still comes from the document.
    views->m_grid.assign(256, 0x00ABCDEF);
    views->m_extended = 3;
    doc.SetLiveView(FirstColorPaletteViewId, true);
    EXPECT_EQ(0x00ABCDEFu, colors.GetColorFor(7, 3, 8));
    EXPECT_EQ(2u * 256 + 7, colors.GetColorFor(7, 2, 8));
    EXPECT_EQ(3u * 256 + 7, doc.GetColors()[3 * 256 + 7]);  // the palette itself is unchanged
    doc.SetLiveView(FirstColorPaletteViewId, false);
    EXPECT_EQ(3u * 256 + 7, colors.GetColorFor(7, 3, 8));
}

TEST_F(PalDocTest, ABmpImportFillsTheDocumentThroughThePaletteEditor)
{
    RegisteredViews views(FirstColorPaletteViewId);
    TestPalDoc doc;
    MakeNew(doc, 0);
    ASSERT_TRUE(doc.PushUndo(0));
    IPaletteColors* colors = &doc;
    // The importer holds the read interface and gets to the editing one by this cast, so the
    // document class has to offer both.
    IPaletteEditor* editor = dynamic_cast<IPaletteEditor*>(colors);
    ASSERT_NE(nullptr, editor);
    // Resize turns the 16 x 16 palette into kind 2. Snapshots of the old shape would not fit it,
    // so the pushed one is dropped.
    editor->Resize(256, 16);
    EXPECT_EQ(2, doc.GetPaletteType());
    EXPECT_FALSE(doc.CanUndo());  // a new shape has no history
    editor->SetColorAt(3, 2, 0x00112233);
    // Column 256 is one past the end. Taken as a plain index, 0 * 256 + 256 would land on the
    // first colour of row 1.
    editor->SetColorAt(256, 0, 0x00FFFFFF);  // outside: ignored
    const int reloads = views->m_gridReloads;
    // Closing the update reloads the grid once for the whole batch of colours.
    editor->EndColorUpdate();
    EXPECT_EQ(reloads + 1, views->m_gridReloads);
    EXPECT_EQ(0x00112233u, editor->GetColorFor(3, 2, 8));
}

TEST_F(PalDocTest, NewDocumentsJoinBothViewsAndADocumentNoViewTakesIsNotCreated)
{
    RegisteredViews first(FirstColorPaletteViewId), second(SecondColorPaletteViewId);
    TestPalDoc doc;
    MakeNew(doc, 0);
    EXPECT_TRUE(first->HasPaletteDoc(&doc));
    EXPECT_TRUE(second->HasPaletteDoc(&doc));
    EXPECT_EQ(1, first->m_gridReloads);
    // Both lists are emptied by hand so that the later emptiness checks concern just the documents
    // made below.
    first->m_docs.clear();
    second->m_docs.clear();

    // A view that cannot list the document: the creation fails and the caller discards
    // the document; the document does not close (and delete) itself in the middle of it.
    second->m_refuseAdd = true;
    bool destroyed = false;
    auto refused = std::make_unique<TestPalDoc>();
    // The flag lies outside the document, so it can still be read after the document is gone.
    refused->m_destroyed = &destroyed;
    // The first view accepts the document and the second refuses it, so the creation has to undo
    // the first listing before it returns false.
    EXPECT_FALSE(refused->OnNewDocument());
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(0, refused->m_closeCalls);
    // Half listed is not listed: the first view lets go again.
    EXPECT_TRUE(first->m_docs.empty());

    // A document deleted without a close (as a template deletes a failed one) leaves every view.
    second->m_refuseAdd = false;
    auto listed = std::make_unique<TestPalDoc>();
    MakeNew(*listed, 0);
    ASSERT_TRUE(first->HasPaletteDoc(listed.get()));
    // Deletion without OnCloseDocument: the destructor has to take the document off both lists, or
    // the views would keep a dangling pointer.
    listed.reset();
    EXPECT_TRUE(first->m_docs.empty());
    EXPECT_TRUE(second->m_docs.empty());
}

TEST_F(PalDocTest, ClosingLeavesTheViewsFirstAndStaysOpenWhenAViewRefuses)
{
    RegisteredViews views(FirstColorPaletteViewId);
    bool destroyed = false;
    // This document lives on the heap because a successful close deletes it.
    TestPalDoc* doc = new TestPalDoc;
    doc->m_destroyed = &destroyed;
    MakeNew(*doc, 0);
    ASSERT_TRUE(views->HasPaletteDoc(doc));

    views->m_refuseRemove = true;
    // The view is asked before anything is destroyed. Its refusal ends the close, and the document
    // stays both alive and listed.
    doc->OnCloseDocument();
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(views->HasPaletteDoc(doc));

    views->m_refuseRemove = false;
    doc->OnCloseDocument();  // auto-deletes
    // The pointer is no longer valid here, so the checks use the flag and the view's list.
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(views->m_docs.empty());
}

TEST_F(PalDocTest, SavesRefreshTheViewsAndTheListTextShowsTheModifiedMark)
{
    RegisteredViews views(FirstColorPaletteViewId);
    TestPalDoc doc;
    MakeNew(doc, 0);
    // Pushing a snapshot is enough to mark the document, even though no colour has changed yet.
    ASSERT_TRUE(doc.PushUndo(0));
    EXPECT_STREQ(CString("* ") + doc.GetTitle(), doc.GetListText());
    const int selection = views->m_selectionRefreshes, entries = views->m_entryRefreshes;
    const std::string path = m_folder.Path("list.zcl");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(selection + 1, views->m_selectionRefreshes);
    EXPECT_GT(views->m_entryRefreshes, entries);
    // The title is fetched again after the save because the comparison is about the missing "* ",
    // not about the title staying the same.
    EXPECT_STREQ(doc.GetTitle(), doc.GetListText());
}

TEST_F(PalDocTest, ReplaceExtensionLooksOnlyAtTheFileName)
{
    // The last '.' after the last backslash starts the extension: "a.b.vcl" keeps "a.b", while the
    // '.' in "v1.2" belongs to a folder and is passed over.
    const struct {
        const char* path;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"C:\\art\\old.kcl", ".zcl", "C:\\art\\old.zcl"},
        {"C:\\art\\old.ZCL", ".zcl", "C:\\art\\old.ZCL"},  // kept when equal ignoring case
        {"C:\\art\\name", ".zcl", "C:\\art\\name.zcl"},    // appended without a '.'
        {"C:\\v1.2\\name", ".zcl", "C:\\v1.2\\name.zcl"},  // a folder's '.' is no extension
        {"a.b.vcl", ".zcl", "a.b.zcl"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.expected, CPalDoc::ReplaceExtension(c.path, c.ext)) << c.path;
}
}  // namespace
