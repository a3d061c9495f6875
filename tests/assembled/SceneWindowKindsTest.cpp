// A scene keeps the kind of every window of the cell and multi-cell files it names: saved
// through the Scene menu with an editing window and an animation window (or the animation
// window alone), closed and opened again through File > Open, each window comes back as the
// kind it was, where it was.
#include "support/AssembledProgram.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include "cell/ObjAnimeChildFrm.h"
#include "cell/ObjChildFrm.h"
#include "framework/CadChildWnd.h"
#include "multicell/MultiCellAnimeChildFrm.h"
#include "multicell/MultiCellChildFrm.h"
#include "multicell/MultiCellData.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The windows of a document as the user tells them apart: editing or animation, each with
// its place in the main window's client area.
struct Windows {
    std::vector<CRect> editing, animation;
};

class SceneWindowKinds : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_files = WriteMultiCellFiles(m_folder, {MakePlacement(0, 0, 0), MakePlacement(16, 0, 1)});
    }
    // The test folder is the project folder (a scene opens only inside its project; a new
    // project asks nothing and makes no material folders).
    void SetUp() override
    {
        AssembledProgram::SetUp();
        CTessarinApp& app = App();
        app.m_projectNoAskCreateSubDir = TRUE;
        app.m_projectNoAutoCreateSubDir = TRUE;
        std::string folder = m_folder.Path("");
        folder.pop_back();  // the folder itself, without its trailing backslash
        ASSERT_TRUE(app.OpenProjectFolder(folder.c_str(), FALSE));
        Settle();
    }
    // The open document of path.
    static CDocument* DocumentOf(const std::string& path)
    {
        for (CDocument* doc : OpenDocuments())
            if (doc->GetPathName().CompareNoCase(path.c_str()) == 0)
                return doc;
        return nullptr;
    }
    // The windows of the document of path.
    static Windows WindowsOf(const std::string& path)
    {
        Windows windows;
        CDocument* doc = DocumentOf(path);
        std::vector<CCadChildWnd*> seen;
        POSITION pos = doc != nullptr ? doc->GetFirstViewPosition() : nullptr;
        while (pos != nullptr) {
            auto* frame = dynamic_cast<CCadChildWnd*>(doc->GetNextView(pos)->GetParentFrame());
            if (frame == nullptr || std::find(seen.begin(), seen.end(), frame) != seen.end())
                continue;
            seen.push_back(frame);
            CRect rect;
            frame->GetWindowRect(&rect);
            frame->GetParent()->ScreenToClient(&rect);
            (frame->IsAnimationFrame() ? windows.animation : windows.editing).push_back(rect);
        }
        return windows;
    }
    // Closes the document's editing windows as the user does, leaving its other windows.
    static void CloseEditingWindows(const std::string& path)
    {
        CDocument* doc = DocumentOf(path);
        ASSERT_NE(doc, nullptr);
        std::vector<CFrameWnd*> editing;
        POSITION pos = doc->GetFirstViewPosition();
        while (pos != nullptr) {
            auto* frame = dynamic_cast<CCadChildWnd*>(doc->GetNextView(pos)->GetParentFrame());
            if (frame != nullptr && !frame->IsAnimationFrame() &&
                std::find(editing.begin(), editing.end(), frame) == editing.end())
                editing.push_back(frame);
        }
        for (CFrameWnd* frame : editing)
            frame->PostMessage(WM_CLOSE);
        Settle();
    }
    // The scene file's text.
    static std::string Read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Saves the scene through the Scene menu, closes it and opens it again through File > Open.
    void SaveCloseAndReopen(const std::string& scene)
    {
        AnswerFileDialogs({scene});
        ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Save Scene As...|シーンに名前を付けて保存..."}));
        ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Close Scene|シーンを閉じる"}));
        ASSERT_TRUE(OpenDocuments().empty());
        ASSERT_NE(OpenThroughMenu(scene), nullptr);
        Settle();
        EXPECT_EQ(m_boxes.Count(), 0u);
    }

    // The windows of the case's file: its animation window opened from its menu, the
    // editing window closed when asked; the scene saved, closed and opened again.
    struct Case {
        const char* name;
        bool multiCell;
        bool animationOnly;
    };
    void Check(const Case& c)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
        ASSERT_NE(OpenThroughMenu(m_files.cell), nullptr);
        const std::string path = c.multiCell ? m_files.multiCell : m_files.cell;
        if (c.multiCell) {
            ASSERT_NE(OpenThroughMenu(m_files.multiCell), nullptr);
            ASSERT_TRUE(ChooseMenu(
                {"Multicell|マルチセル", "Multicell Animation Window|マルチセルアニメーション ウィンドウ"}));
        } else {
            ASSERT_TRUE(ChooseMenu({"Cell|セル", "Cell Animation Window|セルアニメーション ウィンドウ"}));
        }
        if (c.animationOnly)
            ASSERT_NO_FATAL_FAILURE(CloseEditingWindows(path));
        const Windows before = WindowsOf(path);
        ASSERT_EQ(before.editing.size(), c.animationOnly ? 0u : 1u);
        ASSERT_EQ(before.animation.size(), 1u);

        const std::string scene = m_folder.Path(std::string(c.name) + ".zsn");
        ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(scene));
        // The kinds as written: the editing window first when there is one.
        const std::string section = c.multiCell ? "MULTICELL" : "OBJECT";
        const std::string text = Read(scene);
        const std::string last = c.animationOnly ? "0" : "1";
        EXPECT_NE(text.find(section + ".DOCUMENT0.FRAMETYPE" + last + "\t=\t2"), std::string::npos) << text;
        if (!c.animationOnly) {
            EXPECT_NE(text.find(section + ".DOCUMENT0.FRAMETYPE0\t=\t1"), std::string::npos) << text;
        }

        const Windows after = WindowsOf(path);
        ASSERT_EQ(after.editing.size(), before.editing.size());
        ASSERT_EQ(after.animation.size(), 1u);
        EXPECT_EQ(after.animation[0], before.animation[0]);
        if (!c.animationOnly) {
            EXPECT_EQ(after.editing[0], before.editing[0]);
        }
        ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Close Scene|シーンを閉じる"}));
        ASSERT_TRUE(OpenDocuments().empty());
    }

    MultiCellFiles m_files;
};

}  // namespace

TEST_F(SceneWindowKinds, ACellFilesAnimationWindowComesBackAsAnAnimationWindow)
{
    for (const Case& c : {Case{"cells", false, false}, Case{"cellAnimation", false, true}})
        ASSERT_NO_FATAL_FAILURE(Check(c));
}

TEST_F(SceneWindowKinds, AMultiCellFilesAnimationWindowComesBackAsAnAnimationWindow)
{
    for (const Case& c : {Case{"multiCells", true, false}, Case{"multiCellAnimation", true, true}})
        ASSERT_NO_FATAL_FAILURE(Check(c));
}
