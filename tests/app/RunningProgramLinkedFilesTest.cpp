// What a file saves of the file it links, driven through the running program for the four
// documents that link one: a character sheet its palette, a screen its characters, a cell
// file its characters and a multi-cell file its cell file. A link that followed its file to
// the name that file was saved under stays to be saved through a selection and its undo, and
// the save writes the new name; a save while the linked file is open and was never saved asks
// to save that file first.
#include "tests/app/ProgramEditingFixture.h"

#include "app/DialogDriver.h"
#include "app/NewFileDialogSteps.h"
#include "graphics/PathFunctions.h"
#include "support/ModifiedMark.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace program_test;

namespace {

// The document that links another file, and the file it links.
enum class Linking { CharacterSheet, Screen, CellFile, MultiCellFile };

class LinkedFiles : public ProgramEditing
{
protected:
    // The palette, characters and screen of the editing tests; the cell file on those
    // characters and the multi-cell file on the cell file (the characters and palette written
    // again, for the cells).
    void BeforeStart() override
    {
        ProgramEditing::BeforeStart();
        m_cellFiles = WriteMultiCellFiles(m_folder, {MakePlacement(0, 0, 0)});
    }

    std::string LinkingPath(Linking linking) const
    {
        switch (linking) {
        case Linking::CharacterSheet: return m_files.character;
        case Linking::Screen: return m_files.screen;
        case Linking::CellFile: return m_cellFiles.cell;
        case Linking::MultiCellFile: return m_cellFiles.multiCell;
        }
        return "";
    }
    std::string LinkedPath(Linking linking) const
    {
        switch (linking) {
        case Linking::CharacterSheet: return m_files.palette;
        case Linking::Screen:
        case Linking::CellFile: return m_files.character;
        case Linking::MultiCellFile: return m_cellFiles.cell;
        }
        return "";
    }

    // Opens the linking document with File > Open; gives it and its editing window.
    void OpenLinking(Linking linking, CDocument*& doc, CFrameWnd*& window)
    {
        doc = OpenThroughMenu(LinkingPath(linking));
        ASSERT_NE(doc, nullptr);
        window = WindowOf(doc);
        ASSERT_NE(window, nullptr);
    }

    static CDocument* OpenDocumentOf(const std::string& path)
    {
        for (CDocument* doc : OpenDocuments())
            if (doc->GetPathName().CompareNoCase(path.c_str()) == 0)
                return doc;
        return nullptr;
    }
    // The editing window of doc (not the properties pane, nor the hidden frame of a palette).
    static CFrameWnd* WindowOf(CDocument* doc)
    {
        POSITION pos = doc != nullptr ? doc->GetFirstViewPosition() : nullptr;
        while (pos != nullptr) {
            CView* view = doc->GetNextView(pos);
            if (dynamic_cast<CPropView*>(view) == nullptr && view->GetSafeHwnd() != nullptr)
                if (CFrameWnd* frame = view->GetParentFrame();
                    frame != nullptr && frame != &Frame() && frame->IsWindowVisible())
                    return frame;
        }
        return nullptr;
    }
    // Makes doc the document the menus act on: its window, or for a palette a click on a
    // colour of Color Palette 1 showing it (brought there by the window of the characters).
    void ChooseDocument(CDocument* doc, CFrameWnd* charactersWindow = nullptr)
    {
        if (CFrameWnd* frame = WindowOf(doc)) {
            ASSERT_TRUE(ChooseWindow(frame));
            return;
        }
        ASSERT_NE(charactersWindow, nullptr);
        ASSERT_TRUE(ChooseWindow(charactersWindow));
        CColorPaletteView* palette = PaletteWindow();
        ASSERT_NE(palette, nullptr);
        ClickEntry(palette, 0x21);
        ASSERT_EQ(palette->GetCurrentPaletteDoc(), doc);
    }

    static bool FileNames(const std::string& path, const std::string& name)
    {
        return FileHoldsText(path, GetPathFileName(name.c_str()).GetString());
    }

    MultiCellFiles m_cellFiles;
};

struct FollowedRename {
    const char* name;
    Linking linking;
    const char* newName;  // the linked file saved under this name
};

class LinkFollowingARename : public LinkedFiles, public ::testing::WithParamInterface<FollowedRename>
{};

const FollowedRename kFollowedRenames[] = {
    {"CharacterSheetFollowsItsPalette", Linking::CharacterSheet, "shades.zcl"},
    {"ScreenFollowsItsCharacters", Linking::Screen, "sheet.zcg"},
    {"CellFileFollowsItsCharacters", Linking::CellFile, "sheet.zcg"},
    {"MultiCellFileFollowsItsCellFile", Linking::MultiCellFile, "villain.zce"},
};

struct NeverSavedLink {
    const char* name;
    Linking linking;
    int newType;          // the linked file made new with File > New: its type there
    UINT linkRow;         // the label of the link's row in the properties pane
    bool typed;           // the row takes a path written into its text box, else a choice
    const char* savedAs;  // the name the new file is saved under
};

class SaveWithALinkNeverSaved : public LinkedFiles, public ::testing::WithParamInterface<NeverSavedLink>
{};

using namespace new_file_dialog;

const NeverSavedLink kNeverSavedLinks[] = {
    {"CharacterSheetOnANewPalette", Linking::CharacterSheet, TypePalette, IDS_PROP_PALETTE_FILE_NAME, true,
     "fresh.zcl"},
    {"ScreenOnNewCharacters", Linking::Screen, TypeCharacter, IDS_PROP_CHARACTER_FILE_NAME, false,
     "fresh.zcg"},
    {"CellFileOnNewCharacters", Linking::CellFile, TypeCharacter, IDS_PROP_CHARACTER_FILE_NAME, false,
     "fresh.zcg"},
    {"MultiCellFileOnANewCellFile", Linking::MultiCellFile, TypeCell, IDS_PROP_CELL_FILE_NAME, false,
     "fresh.zce"},
};

}  // namespace

// The linked file saved under another name: the document follows it and is modified; a
// selection of everything and its undo leave it modified, File > Close asks, and Yes writes
// the new name into the file.
TEST_P(LinkFollowingARename, StaysToBeSavedThroughASelectionAndItsUndo)
{
    const Linking linking = GetParam().linking;
    CDocument* doc = nullptr;
    CFrameWnd* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenLinking(linking, doc, window));
    CDocument* linked = OpenDocumentOf(LinkedPath(linking));
    ASSERT_NE(linked, nullptr) << "the linked file opened along";
    ASSERT_FALSE(doc->IsModified());

    const std::string renamed = m_folder.Path(GetParam().newName);
    ChooseDocument(linked, window);
    AnswerFileDialogs({renamed});
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save As...|名前を付けて保存..."}));
    ASSERT_EQ(linked->GetPathName().CompareNoCase(renamed.c_str()), 0) << linked->GetPathName().GetString();
    ASSERT_TRUE(doc->IsModified());

    ASSERT_TRUE(ChooseWindow(window));
    EXPECT_TRUE(TitleShowsModified(window));
    Key('A', true);
    EXPECT_TRUE(doc->IsModified()) << "selected";
    EXPECT_TRUE(TitleShowsModified(window)) << "selected";
    Key('Z', true);
    EXPECT_TRUE(doc->IsModified()) << "undone";
    EXPECT_TRUE(TitleShowsModified(window)) << "undone";

    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Close|閉じる"}));
    EXPECT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(OpenDocumentOf(LinkingPath(linking)), nullptr);
    EXPECT_TRUE(FileNames(LinkingPath(linking), renamed));
    EXPECT_FALSE(FileNames(LinkingPath(linking), LinkedPath(linking)));
}

INSTANTIATE_TEST_SUITE_P(Documents, LinkFollowingARename, ::testing::ValuesIn(kFollowedRenames),
                         [](const ::testing::TestParamInfo<FollowedRename>& info) {
                             return info.param.name;
                         });

// The linked file made with File > New and chosen in the link's row of the properties pane:
// Save asks whether to save that file first, naming both; Yes saves it under the name given
// in its save dialog, then the document, whose file names it there.
TEST_P(SaveWithALinkNeverSaved, AsksToSaveTheLinkedFileFirst)
{
    const Linking linking = GetParam().linking;
    CDocument* doc = nullptr;
    CFrameWnd* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenLinking(linking, doc, window));

    const std::vector<CDocument*> before = OpenDocuments();
    {
        DialogDriver dialogs;
        dialogs.Then(ChooseType(GetParam().newType));
        dialogs.Press(IDOK);
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "New|新規作成"}));
        EXPECT_EQ(dialogs.Unexpected(), 0);
        EXPECT_EQ(dialogs.Remaining(), 0u);
    }
    CAssocDoc* fresh = nullptr;
    for (CDocument* open : OpenDocuments())
        if (std::find(before.begin(), before.end(), open) == before.end())
            fresh = dynamic_cast<CAssocDoc*>(open);
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(fresh->IsNew());

    const CString untitled = GetPathFileName(fresh->GetPathName());
    CPropView* pane = PaneFor(doc, window);
    ASSERT_NE(pane, nullptr);
    if (GetParam().typed)
        TypeInRow(pane, GetParam().linkRow, fresh->GetPathName());
    else
        ChooseInRow(pane, GetParam().linkRow, fresh->GetDisplayName());
    ASSERT_TRUE(doc->IsModified());

    const std::string saved = m_folder.Path(GetParam().savedAs);
    ASSERT_TRUE(ChooseWindow(window));
    AnswerFileDialogs({saved});
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    Key('S', true);
    Settle();

    ASSERT_EQ(m_boxes.Count(), 1u);
    CString question;
    question.LoadString(IDS_LINKED_FILE_NEVER_SAVED);
    const CString asked = m_boxes.Last().text;
    EXPECT_NE(asked.Find(MessageBoxRecorder::LongestFixedPart(question)), -1) << asked.GetString();
    EXPECT_NE(asked.Find(GetPathFileName(LinkingPath(linking).c_str())), -1) << asked.GetString();
    EXPECT_NE(asked.Find(untitled), -1) << asked.GetString();
    EXPECT_TRUE(FileExists(saved));
    EXPECT_FALSE(fresh->IsNew());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(FileNames(LinkingPath(linking), saved));
}

INSTANTIATE_TEST_SUITE_P(Documents, SaveWithALinkNeverSaved, ::testing::ValuesIn(kNeverSavedLinks),
                         [](const ::testing::TestParamInfo<NeverSavedLink>& info) {
                             return info.param.name;
                         });
