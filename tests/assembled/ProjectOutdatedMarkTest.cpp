// The project window of the assembled program follows a character file's edits on the cell
// files that use it: drawing in the character window marks the closed cell file outdated in
// the tree, and saving the drawing keeps it marked, the cell file now being the older one. A
// cell file shown outdated opens modified and keeps its mark, through a selection and its
// undo, until it is saved; an open cell file is marked once its characters are changed after
// it; the cell files of the older extensions are compared as well.
#include "support/AssembledProgram.h"
#include "tests/assembled/CellTestFiles.h"

#include "docbase/AssocDoc.h"
#include "app/ProjectTreeService.h"
#include "app/TessarinApp.h"
#include "app/TreeNodeFile.h"
#include "app/TreeNodeProject.h"
#include "cell/ObjFileZce.h"
#include "cell/ObjView.h"
#include "character/ChrView.h"
#include "graphics/ChrImage.h"
#include "res/MainFrameIds.h"

#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

class ProjectOutdatedMark : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_project = m_folder.Path("game");
        ASSERT_TRUE(::CreateDirectoryA(m_project.c_str(), nullptr));
        m_character = m_project + "\\tiles.zcg";
        m_cells = m_project + "\\walk.zce";
        WriteDistinctPalette(m_project + "\\colors.zcl", 53, 7);
        WriteCharacterFile(m_character, m_project + "\\colors.zcl", RECT{120, 96, 128, 104}, 4);
        CellTestObjDoc cells;
        cells.SetLinkedCharFile(m_character.c_str());
        // One-dimensional mapping: the cells take their characters in the linked file's
        // order, so they depend on it (two-dimensional cells keep their own places). Such a
        // file carries its characters, built here from a small image without a document.
        cells.SetMappingMode(0);
        EXPECT_EQ(cells.AddCell(), 0);
        cells.GetCell(0)->AddObjValues(0, 8, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        CChrImage characters;
        ASSERT_TRUE(characters.Create(4, 4, 0, 7));
        const std::vector<BYTE> bytes = CObjFileZce::Build(cells, "tiles.zcg", true, &characters);
        std::ofstream(m_cells, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // The cell file written after the character file, both in the past: up to date at
        // the start, and older than the character file once that is saved.
        SetWriteTime(m_character, -120);
        SetWriteTime(m_cells, -60);
    }
    static void SetWriteTime(const std::string& path, int secondsFromNow)
    {
        FILETIME now;
        ::GetSystemTimeAsFileTime(&now);
        ULARGE_INTEGER time{{now.dwLowDateTime, now.dwHighDateTime}};
        time.QuadPart += 10000000LL * secondsFromNow;
        const FILETIME when{time.LowPart, time.HighPart};
        HANDLE file =
            ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ::SetFileTime(file, nullptr, nullptr, &when);
        ::CloseHandle(file);
    }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        CTessarinApp* app = dynamic_cast<CTessarinApp*>(&App());
        ASSERT_NE(app, nullptr);
        app->m_projectNoAskCreateSubDir = TRUE;
        app->m_projectNoAutoCreateSubDir = TRUE;
        ASSERT_TRUE(app->OpenProjectFolder(m_project.c_str(), FALSE));
        Settle();
    }
    // A file's node: whether the tree shows it outdated, by its node and by its image (each
    // kind has eight images, the last four of them with the outdated mark).
    static bool ShownOutdated(const std::string& path)
    {
        Settle();
        auto* node =
            dynamic_cast<CTreeNodeFile*>(FindTreeNodeByPath(GetProjectTreeService().GetRoot(), path.c_str()));
        if (node == nullptr) {
            ADD_FAILURE() << "no node for " << path;
            return false;
        }
        int image = 0, selected = 0;
        node->GetImages(image, selected);
        // Eight images a kind (none for other files): the last four carry the mark.
        const int state = image - GetTreeFileImageOffset(path.c_str());
        EXPECT_EQ(node->IsOutdated() != FALSE, state >= 5) << image;
        return node->IsOutdated() != FALSE;
    }
    bool CellFileShownOutdated() { return ShownOutdated(m_cells); }
    // One dot of the painted block of the character window drawn over with the pen.
    void DrawInCharacters(CDocument* chr)
    {
        CChrView* view = ViewOf<CChrView>(chr);
        ASSERT_NE(view, nullptr);
        // (away from the project window, which floats over the left of the document area on
        // a first start)
        ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));
        ASSERT_TRUE(ChooseMenu({"Tool|ツール", "Pen|ペン"}));
        const int m = static_cast<int>(view->m_nMag);
        const CPoint scroll = view->GetScrollPosition();
        Click(view->GetSafeHwnd(), POINT{124 * m + m / 2 - scroll.x, 100 * m + m / 2 - scroll.y});
        ASSERT_TRUE(chr->IsModified());
    }
    static CDocument* OpenDocumentOf(const std::string& path)
    {
        for (CDocument* doc : OpenDocuments())
            if (doc->GetPathName().CompareNoCase(path.c_str()) == 0)
                return doc;
        return nullptr;
    }

    std::string m_project, m_character, m_cells;
};

}  // namespace

TEST_F(ProjectOutdatedMark, DrawingInTheCharacterFileMarksTheCellFileThatUsesIt)
{
    EXPECT_FALSE(CellFileShownOutdated());
    CDocument* chr = OpenThroughMenu(m_character);
    ASSERT_NE(chr, nullptr);
    Settle();
    EXPECT_FALSE(CellFileShownOutdated());
    ASSERT_NO_FATAL_FAILURE(DrawInCharacters(chr));
    EXPECT_TRUE(CellFileShownOutdated());
    // Saved: the cell file is now older than the characters it uses.
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    ASSERT_FALSE(chr->IsModified());
    EXPECT_TRUE(CellFileShownOutdated());
}

TEST_F(ProjectOutdatedMark, ACellFileOpenAlreadyIsMarkedWhenItsCharactersChangeAfterIt)
{
    // The cell file brings its character file along.
    CDocument* cells = OpenThroughMenu(m_cells);
    ASSERT_NE(cells, nullptr);
    CDocument* chr = OpenDocumentOf(m_character);
    ASSERT_NE(chr, nullptr);
    ASSERT_FALSE(cells->IsModified());
    EXPECT_FALSE(CellFileShownOutdated());
    // The characters change after the cells were read (times count in whole seconds).
    auto* read = dynamic_cast<CAssocDoc*>(cells);
    ASSERT_NE(read, nullptr);
    for (int i = 0; i < 300 && _time64(nullptr) <= *read->GetModTime(); ++i)
        Settle(10);
    ASSERT_NO_FATAL_FAILURE(DrawInCharacters(chr));
    EXPECT_TRUE(cells->IsModified());
    EXPECT_TRUE(CellFileShownOutdated());
}

// The same project with the cell file written before its characters.
class ProjectOutdatedCellFile : public ProjectOutdatedMark
{
protected:
    void BeforeStart() override
    {
        ProjectOutdatedMark::BeforeStart();
        SetWriteTime(m_cells, -180);
    }
};

TEST_F(ProjectOutdatedCellFile, OpensModifiedAndKeepsItsMarkUntilItIsSaved)
{
    EXPECT_TRUE(CellFileShownOutdated());
    CDocument* cells = OpenThroughMenu(m_cells);
    ASSERT_NE(cells, nullptr);
    // Opened from the older file, the document needs saving: modified, still marked.
    EXPECT_TRUE(cells->IsModified());
    EXPECT_TRUE(CellFileShownOutdated());
    CObjView* canvas = ViewOf<CObjView>(cells);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(ChooseWindow(canvas->GetParentFrame()));
    // Selecting every OBJ and undoing that changes nothing of it.
    Key('A', true);
    EXPECT_TRUE(cells->IsModified());
    Key('Z', true);
    EXPECT_TRUE(cells->IsModified());
    EXPECT_TRUE(CellFileShownOutdated());
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    EXPECT_FALSE(cells->IsModified());
    EXPECT_FALSE(CellFileShownOutdated());
}

// Cell and character files of every extension the editor opens are compared: here a cell
// file of the in-house extension ".zob" in the project's cell folder, older than its
// characters.
class ProjectOutdatedOlderExtension : public ProjectOutdatedMark
{
protected:
    void BeforeStart() override
    {
        ProjectOutdatedMark::BeforeStart();
        const std::string folder = m_project + "\\Cell";
        ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
        m_older = folder + "\\run.zob";
        ASSERT_TRUE(::CopyFileA(m_cells.c_str(), m_older.c_str(), FALSE));
        // The copy links "tiles.zcg" beside itself: the characters are there too.
        ASSERT_TRUE(::CopyFileA(m_character.c_str(), (folder + "\\tiles.zcg").c_str(), FALSE));
        SetWriteTime(folder + "\\tiles.zcg", -120);
        SetWriteTime(m_older, -180);
    }
    std::string m_older;
};

TEST_F(ProjectOutdatedOlderExtension, ACellFileOfAnOlderExtensionIsShownOutdated)
{
    EXPECT_TRUE(ShownOutdated(m_older));
    EXPECT_FALSE(CellFileShownOutdated());
}
