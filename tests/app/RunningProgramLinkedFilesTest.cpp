// What a file saves of the file it links, driven through the running program for the four
// documents that link one: a character sheet its palette, a screen its characters, a cell
// file its characters and a multi-cell file its cell file. A link that followed its file to
// the name that file was saved under stays to be saved through a selection and its undo, and
// the save writes the new name.
#include "tests/app/ProgramEditingFixture.h"

#include "graphics/PathFunctions.h"
#include "support/ModifiedMark.h"
#include "tests/assembled/MultiCellTestFiles.h"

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
