// After Scene > Close Scene and after File > Close All no window of the assembled program keeps
// a value of the documents that closed: the OBJ summary of the preview setup window's Basic
// Settings page and the status bar's position, character, palette and info panes show, on the
// display as a user sees them, what they showed before any document was open. The scene is
// one a start reopened, whose windows came back without one of them becoming the active one.
#include "support/PreviewSetupProgram.h"
#include "support/TestFolderProject.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjView.h"
#include "preview/PreviewDetailBasisPage.h"
#include "res/PreviewBasisPageIds.h"
#include "res/resource.h"
#include "support/DisplayPicture.h"
#include "support/SystemInput.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// A place on the screen that shows a value: where it is and its text. The status bar may lie
// under the floating setup window: its panes are read with that window out of the way.
struct ShownValue {
    const char* what;
    bool inSetupWindow;
    std::function<CRect()> screenRect;
    std::function<std::string()> text;
};

// What the display shows: once with the setup window, once without it.
struct Pictures {
    WindowPicture withSetupWindow, withoutSetupWindow;
};

class ValuesAfterClose : public PreviewSetupProgram
{
protected:
    void BeforeStart() override { m_files = WriteMultiCellFiles(m_folder, {MakePlacement(0, 0, 0)}); }
    // The test folder is the project folder (a scene opens only inside its project; a new
    // project asks nothing and makes no material folders).
    void SetUp() override
    {
        PreviewSetupProgram::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenFolderAsNewProject(App(), m_folder.Path("")));
        Settle();
    }

    static CWnd* ObjSummary()
    {
        CPreviewDetailView* view = SetupView();
        CWnd* page = view != nullptr ? view->GetPage(0) : nullptr;
        return page != nullptr ? page->GetDlgItem(IDC_BASIS_OBJ_SUMMARY) : nullptr;
    }
    static std::string WindowText(CWnd* window)
    {
        CString text;
        if (window != nullptr)
            window->GetWindowText(text);
        return text.GetString();
    }
    // Status bar pane n (1 to 4) on the screen.
    static CRect PaneRect(int pane)
    {
        CRect rect;
        Frame().GetStatusBar().GetItemRect(pane, &rect);
        Frame().GetStatusBar().ClientToScreen(&rect);
        return rect;
    }
    static std::vector<ShownValue> ShownValues()
    {
        std::vector<ShownValue> values = {
            {"the OBJ summary", true,
             [] {
                 CRect rect;
                 ObjSummary()->GetWindowRect(&rect);
                 return rect;
             },
             [] { return WindowText(ObjSummary()); }},
        };
        static const char* const panes[] = {"the position pane", "the character pane", "the palette pane",
                                            "the info pane"};
        for (int pane = 1; pane <= 4; ++pane)
            values.push_back(
                {panes[pane - 1], false, [pane] { return PaneRect(pane); },
                 [pane] { return std::string(Frame().GetStatusBar().GetPaneText(pane).GetString()); }});
        return values;
    }

    // The display read with the setup window shown, then with it put away and shown again
    // through the View menu, as a user looks under it.
    Pictures TakePictures(const char* name)
    {
        Pictures pictures;
        std::string failure;
        EXPECT_TRUE(
            TakeDisplayPicture(m_folder.Path(std::string(name) + "1.bmp"), pictures.withSetupWindow, failure))
            << failure;
        for (bool shown : {false, true}) {
            EXPECT_TRUE(ChooseMenu({"View|表示", "Preview Setup|プレビュー設定"}));
            Settle();
            EXPECT_EQ(shown, Frame().IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP));
            if (!shown)
                EXPECT_TRUE(TakeDisplayPicture(m_folder.Path(std::string(name) + "2.bmp"),
                                               pictures.withoutSetupWindow, failure))
                    << failure;
        }
        return pictures;
    }
    static WindowPicture PartOf(const Pictures& pictures, const ShownValue& value)
    {
        return PicturePart(value.inSetupWindow ? pictures.withSetupWindow : pictures.withoutSetupWindow,
                           value.screenRect());
    }

    // The pointer over the cell canvas at two places, then off every document window onto
    // the status bar.
    static void PointOverCanvasAndAway(CObjDoc* cells)
    {
        CView* first = ViewOf<CView>(cells);
        auto* frame = first != nullptr ? dynamic_cast<CObjChildFrm*>(first->GetParentFrame()) : nullptr;
        ASSERT_NE(nullptr, frame);
        CView* canvas = frame->GetFramePaneCellView();
        ASSERT_NE(nullptr, canvas);
        CRect client;
        canvas->GetClientRect(&client);
        for (const POINT at : {POINT{client.Width() / 3, client.Height() / 3},
                               POINT{client.Width() / 4, client.Height() / 4}}) {
            POINT screen = at;
            ::ClientToScreen(canvas->GetSafeHwnd(), &screen);
            system_input::MoveMouseTo(screen);
            Settle(60);
        }
        CRect bar;
        Frame().GetStatusBar().GetWindowRect(&bar);
        system_input::MoveMouseTo(POINT{bar.left + 8, bar.CenterPoint().y});
        Settle();
    }

    MultiCellFiles m_files;
};

}  // namespace

TEST_F(ValuesAfterClose, NoWindowKeepsAValueOfTheDocumentsClosed)
{
    // Before any document: the setup window without a setup, the panes' first texts.
    ASSERT_NO_FATAL_FAILURE(ShowSetupWindowUnfolded());
    ASSERT_NE(nullptr, ObjSummary());
    const std::vector<ShownValue> values = ShownValues();
    std::vector<std::string> firstTexts;
    std::vector<WindowPicture> firstParts;
    const Pictures first = TakePictures("first");
    for (const ShownValue& value : values) {
        firstTexts.push_back(value.text());
        firstParts.push_back(PartOf(first, value));
    }

    const struct {
        const char* name;
        std::initializer_list<const char*> item;
    } ways[] = {
        {"Scene > Close Scene", {"Scene|シーン", "Close Scene|シーンを閉じる"}},
        {"File > Close All", {"File|ファイル", "Close All|すべて閉じる"}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // A scene of the cell file and a setup, reopened by the next start with its project.
        ASSERT_NE(nullptr, OpenThroughMenu(m_files.cell));
        CDocument* setup = App().m_pPreviewTemplate->OpenDocumentFile(nullptr);
        ASSERT_NE(nullptr, setup);
        const std::string name = std::to_string(&way - ways);
        AnswerFileDialogs({m_folder.Path("setup" + name + ".zpv"), m_folder.Path("scene" + name + ".zsn")});
        ASSERT_TRUE(setup->DoFileSave());
        ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Save Scene As...|シーンに名前を付けて保存..."}));
        RestartProgram();
        Settle();
        CObjDoc* cells = nullptr;
        for (CDocument* doc : OpenDocuments())
            if (auto* found = dynamic_cast<CObjDoc*>(doc))
                cells = found;
        ASSERT_NE(nullptr, cells);
        ASSERT_NE(nullptr, SetupView());
        ASSERT_NE(nullptr, SetupView()->GetCurrentDocument());
        ASSERT_NO_FATAL_FAILURE(PointOverCanvasAndAway(cells));
        for (size_t i = 0; i + 1 < values.size(); ++i)  // the info pane may show its first text
            ASSERT_NE(firstTexts[i], values[i].text()) << values[i].what << " shows no value";

        ASSERT_TRUE(ChooseMenu(way.item));
        Settle();
        ASSERT_TRUE(OpenDocuments().empty());
        const Pictures after = TakePictures("after");
        for (size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(values[i].what);
            EXPECT_EQ(firstTexts[i], values[i].text());
            EXPECT_TRUE(firstParts[i] == PartOf(after, values[i])) << "differs on the screen";
        }
    }
}
