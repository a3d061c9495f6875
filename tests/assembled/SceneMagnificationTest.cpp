// A scene whose windows keep a magnification far beyond any the program offers (a damaged or
// hand-edited scene file): opened through File > Open, every canvas shows the largest
// magnification, and the View menu's Zoom Out and Zoom In step from there.
#include "support/AssembledProgram.h"
#include "tests/assembled/CellTestFiles.h"

#include "cell/ObjDoc.h"
#include "cell/ObjView.h"
#include "character/ChrDoc.h"
#include "character/ChrView.h"
#include "framework/CadScrollView.h"

#include <string>
#include <vector>

namespace {

class SceneMagnification : public AssembledProgram
{
protected:
    // A palette, a character file and a cell file of one cell showing a character of it.
    void BeforeStart() override
    {
        const PaintedCharacterFiles files = WritePaintedCharacterFiles(m_folder, RECT{0, 0, 8, 8});
        m_character = files.character;
        m_cell = m_folder.Path("hero.zce");
        CellTestObjDoc cells;
        AddOneObjCells(cells, m_character, 1, 0, 0);
        EXPECT_EQ(cells.WriteCellFile(m_cell.c_str(), 1), 1);
    }
    // The test folder is the project folder: a scene opens only inside its project (a new
    // project asks nothing and makes no material folders).
    void SetUp() override
    {
        AssembledProgram::SetUp();
        App().m_projectNoAskCreateSubDir = TRUE;
        App().m_projectNoAutoCreateSubDir = TRUE;
        std::string folder = m_folder.Path("");
        folder.pop_back();  // the folder itself, without its trailing backslash
        ASSERT_TRUE(App().OpenProjectFolder(folder.c_str(), FALSE));
        Settle();
    }
    // The canvas of the open document of path.
    template <class View>
    static View* CanvasOf(const std::string& path)
    {
        for (CDocument* doc : OpenDocuments())
            if (doc->GetPathName().CompareNoCase(path.c_str()) == 0)
                return ViewOf<View>(doc);
        return nullptr;
    }
    // Makes the canvas's window the active one, as a click on its caption does.
    static void Activate(CView* canvas)
    {
        auto* frame = dynamic_cast<CMDIChildWnd*>(canvas->GetParentFrame());
        ASSERT_NE(frame, nullptr);
        frame->MDIActivate();
        canvas->SetFocus();
        Settle();
    }

    std::string m_character, m_cell;
};

}  // namespace

TEST_F(SceneMagnification, AHugeStoredMagnificationOpensAtTheLargestAndZoomsFromThere)
{
    ASSERT_NE(OpenThroughMenu(m_character), nullptr);
    ASSERT_NE(OpenThroughMenu(m_cell), nullptr);
    const std::string scene = m_folder.Path("zoomed.zsn");
    AnswerFileDialogs({scene});
    ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Save Scene As...|シーンに名前を付けて保存..."}));
    ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Close Scene|シーンを閉じる"}));
    ASSERT_TRUE(OpenDocuments().empty());

    // Every stored magnification made huge.
    const std::vector<BYTE> bytes = ReadBytes(scene);
    std::string text(bytes.begin(), bytes.end());
    const std::string key = "Mag\t=\t";
    int changed = 0;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        const size_t value = at + key.size();
        text.replace(value, text.find_first_of("\r\n", value) - value, "2000000000");
        ++changed;
    }
    ASSERT_GE(changed, 2);
    WriteBytes(scene, std::vector<BYTE>(text.begin(), text.end()));

    ASSERT_NE(OpenThroughMenu(scene), nullptr);
    Settle();
    struct Window {
        const char* name;
        CCadScrollView* canvas;
    };
    const Window windows[] = {
        {"the character window", CanvasOf<CChrView>(m_character)},
        {"the cell window", CanvasOf<CObjView>(m_cell)},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        ASSERT_NE(w.canvas, nullptr);
        EXPECT_EQ(w.canvas->m_nMag, CCadScrollView::MaxMagnification);
        ASSERT_NO_FATAL_FAILURE(Activate(w.canvas));
        EXPECT_TRUE(IsMenuItemChecked({"View|表示", "Magnification|表示倍率", "x 16"}));
        EXPECT_FALSE(IsMenuItemEnabled({"View|表示", "Magnification|表示倍率", "Zoom In|拡大"}));
        ASSERT_TRUE(ChooseMenu({"View|表示", "Magnification|表示倍率", "Zoom Out|縮小"}));
        EXPECT_EQ(w.canvas->m_nMag, CCadScrollView::MaxMagnification - 1);
        ASSERT_TRUE(ChooseMenu({"View|表示", "Magnification|表示倍率", "Zoom In|拡大"}));
        EXPECT_EQ(w.canvas->m_nMag, CCadScrollView::MaxMagnification);
    }
    EXPECT_EQ(m_boxes.Count(), 0u) << m_boxes.Last().text.GetString();
}
