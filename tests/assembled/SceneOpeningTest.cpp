// Opening a scene in the assembled program: a scene named on the command line at the start
// opens in the project a plain start reopens, without asking for a project first; a scene
// file that cannot be read is refused before anything open is closed for it or asked about.
#include "support/AssembledProgram.h"
#include "support/TestFolderProject.h"
#include "tests/assembled/CellTestFiles.h"

#include "app/DialogDriver.h"
#include "res/DocManagerIds.h"
#include "res/resource.h"

#include <fstream>
#include <string>

namespace {

class SceneOpening : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        WriteDistinctPalette(m_palette, 53, 7);
        WriteDistinctPalette(m_otherPalette, 29, 3);
    }
    // The test folder is the project folder (a scene opens only inside its project; a new
    // project asks nothing and makes no material folders).
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenFolderAsNewProject(App(), m_folder.Path("")));
        Settle();
    }
    std::string StartupCommandLine() override { return m_startFile.empty() ? "" : "\"" + m_startFile + "\""; }

    static CDocument* OpenDocumentOf(const std::string& path)
    {
        for (CDocument* doc : OpenDocuments())
            if (doc->GetPathName().CompareNoCase(path.c_str()) == 0)
                return doc;
        return nullptr;
    }

    std::string m_palette = m_folder.Path("colors.zcl");
    std::string m_otherPalette = m_folder.Path("others.zcl");
    std::string m_startFile;  // the file the next start names on its command line
};

}  // namespace

TEST_F(SceneOpening, ASceneNamedAtTheStartOpensInTheProjectAPlainStartReopens)
{
    // Two scenes of the project: the first with one palette, the one open at the end (which
    // a plain start would reopen) with both.
    const std::string first = m_folder.Path("first.zsn"), last = m_folder.Path("last.zsn");
    ASSERT_NE(nullptr, OpenThroughMenu(m_palette));
    AnswerFileDialogs({first});
    ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Save Scene As...|シーンに名前を付けて保存..."}));
    ASSERT_NE(nullptr, OpenThroughMenu(m_otherPalette));
    AnswerFileDialogs({last});
    ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Save Scene As...|シーンに名前を付けて保存..."}));

    m_startFile = first;
    const size_t boxes = m_boxes.Count();
    {
        DialogDriver dialogs;  // a folder picker would be cancelled and counted
        RestartProgram();
        EXPECT_EQ(0, dialogs.Unexpected());
    }
    EXPECT_EQ(boxes, m_boxes.Count()) << m_boxes.Last().text.GetString();
    std::string project = m_folder.Path("");
    project.pop_back();
    EXPECT_EQ(0, App().GetProject().GetFolder().CompareNoCase(project.c_str()))
        << App().GetProject().GetFolder().GetString();
    EXPECT_NE(nullptr, OpenDocumentOf(first));
    EXPECT_NE(nullptr, OpenDocumentOf(m_palette));
    EXPECT_EQ(nullptr, OpenDocumentOf(last));
    EXPECT_EQ(nullptr, OpenDocumentOf(m_otherPalette));
}

TEST_F(SceneOpening, ASceneThatCannotBeReadIsRefusedBeforeAnythingCloses)
{
    const struct {
        const char* name;
        const char* text;
    } damaged[] = {
        {"another first line", "Some other file\n#PROPLIST.VER 100/LINE 1\nFILE.VERSION\t=\t1\n"},
        {"a layout list cut short", "BRAMWELD Co.,Ltd. Tessarin layout format version 1.00\n#PROPLIST.VER "
                                    "100/LINE 9\nFILE.VERSION\t=\t1\n"},
    };
    // Open work: a palette changed since it was saved.
    CDocument* palette = OpenThroughMenu(m_palette);
    ASSERT_NE(nullptr, palette);
    palette->SetModifiedFlag(TRUE);
    for (const auto& file : damaged) {
        SCOPED_TRACE(file.name);
        const std::string scene =
            m_folder.Path(std::string("damaged") + std::to_string(&file - damaged) + ".zsn");
        std::ofstream(scene, std::ios::binary) << file.text;
        m_boxes.Clear();
        DialogDriver dialogs;  // a save question would be cancelled and counted
        AnswerFileDialogs({scene});
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "Open...|開く..."}));
        Settle();
        EXPECT_EQ(0, dialogs.Unexpected());
        ASSERT_EQ(1u, m_boxes.Count());
        const std::string text = m_boxes.Last().text.GetString();
        EXPECT_NE(std::string::npos, text.find(scene)) << text;
        CString format;
        format.LoadString(IDS_DAMAGED_FILE);
        EXPECT_NE(std::string::npos, text.find(MessageBoxRecorder::LongestFixedPart(format).GetString()))
            << text;
        // Nothing closed: the palette is open as it was, and no scene.
        EXPECT_EQ(palette, OpenDocumentOf(m_palette));
        EXPECT_TRUE(palette->IsModified());
        EXPECT_EQ(nullptr, OpenDocumentOf(scene));
    }
}
