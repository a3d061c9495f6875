// The colour palette windows of the assembled program and what they follow: coming to a
// window's palette list, the colour edit panel shows the colour the grid has selected now; a
// scene opened lists its palettes with the last one shown; and a scene's hidden windows of
// preview setups and palettes stay as the scene left them while it opens, the setup window
// showing the scene's setup once it is shown again.
#include "tests/app/ProgramEditingFixture.h"

#include "palette/ColorPaletteView.h"
#include "palette/PaletteAdjust.h"
#include "preview/PreviewDetailBasisPage.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDoc.h"
#include "res/ColorPaletteIds.h"
#include "res/MainFrameIds.h"
#include "res/PreviewBasisPageIds.h"

#include <cstdlib>
#include <string>

using namespace program_test;

namespace {

class PaletteWindowFollows : public ProgramEditing
{
protected:
    // The number the colour edit panel shows in its red box.
    static int ShownRed(CColorPaletteView* view)
    {
        CString text;
        view->GetDlgItem(IDC_COLOR_EDIT_R)->GetWindowText(text);
        return std::atoi(text);
    }
    // The red of an entry of the document Color Palette 1 shows, in the panel's 0-31.
    static int RedOf(CColorPaletteView* view, int entry)
    {
        return ChannelBits(GetRValue(view->GetCurrentPaletteDoc()->GetColor(entry % 16, entry / 16)));
    }
};

TEST_F(PaletteWindowFollows, ComingToThePaletteListShowsTheColourTheGridHasSelectedNow)
{
    ASSERT_NE(OpenThroughMenu(m_files.palette), nullptr);
    CColorPaletteView* view = PaletteWindow();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetCurrentPaletteDoc(), nullptr);
    ClickEntry(view, 0x12);
    if (!view->GetLayoutFlag(CColorPaletteView::FlagEditPanel))
        ASSERT_TRUE(ChooseMenu({"Palette|パレット", "Display Color Edit Panel|カラー編集パネルの表示"}));
    ASSERT_TRUE(view->GetDlgItem(IDC_COLOR_EDIT_R)->IsWindowVisible());
    ASSERT_EQ(ShownRed(view), RedOf(view, 0x12));
    ASSERT_NE(RedOf(view, 0x12), RedOf(view, 0x35));

    // The grid moves its selection without a word to the window (as its own keys do).
    view->GetGrid().SetSelection(0, 0x35);
    ASSERT_EQ(ShownRed(view), RedOf(view, 0x12));
    CComboBox* list = view->GetPaletteDocCombo();
    ASSERT_NE(list, nullptr);
    CRect box;
    list->GetClientRect(&box);
    Click(list->GetSafeHwnd(), box.CenterPoint());
    Key(VK_ESCAPE);
    EXPECT_EQ(ShownRed(view), RedOf(view, 0x35));
}

// The same files in a project (a scene opens only inside its project).
class SceneOfPalettesAndSetups : public PaletteWindowFollows
{
protected:
    void BeforeStart() override
    {
        PaletteWindowFollows::BeforeStart();
        auto* second = new palette_window_test::WindowTestPalDoc;
        second->m_bAutoDelete = TRUE;
        ASSERT_TRUE(second->OnNewDocument());
        for (int i = 0; i < 256; ++i)
            second->SetColor(i % 16, i / 16, palette_window_test::EntryColour(i, 7));
        m_secondPalette = m_folder.Path("shades.zcl");
        ASSERT_TRUE(second->OnSaveDocument(m_secondPalette.c_str()));
        second->SetModifiedFlag(FALSE);
        second->OnCloseDocument();
    }
    void SetUp() override
    {
        PaletteWindowFollows::SetUp();
        CTessarinApp* app = dynamic_cast<CTessarinApp*>(&App());
        ASSERT_NE(app, nullptr);
        app->m_projectNoAskCreateSubDir = TRUE;
        app->m_projectNoAutoCreateSubDir = TRUE;
        std::string folder = m_folder.Path("");
        folder.pop_back();
        ASSERT_TRUE(app->OpenProjectFolder(folder.c_str(), FALSE));
        Settle();
    }
    // Saves what is open as a scene and closes it.
    void SaveAndCloseScene()
    {
        AnswerFileDialogs({Scene()});
        ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Save Scene As...|シーンに名前を付けて保存..."}));
        ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Close Scene|シーンを閉じる"}));
        ASSERT_TRUE(OpenDocuments().empty());
    }
    void ReopenScene()
    {
        ASSERT_NE(OpenThroughMenu(Scene()), nullptr);
        Settle();
    }
    std::string Scene() { return m_folder.Path("work.zsn"); }

    std::string m_secondPalette;
};

TEST_F(SceneOfPalettesAndSetups, AnOpenedSceneListsItsPalettesWithTheLastShown)
{
    ASSERT_NE(OpenThroughMenu(m_files.palette), nullptr);
    ASSERT_NE(OpenThroughMenu(m_secondPalette), nullptr);
    ASSERT_NE(PaletteWindow(), nullptr);
    ASSERT_NO_FATAL_FAILURE(SaveAndCloseScene());
    ASSERT_NO_FATAL_FAILURE(ReopenScene());

    CColorPaletteView* view = PaletteWindow();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetPaletteDocCount(), 2);
    CPalDoc* last = view->GetPaletteDocAt(1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(view->GetCurrentPaletteDoc(), last);
    CString shown;
    view->GetPaletteDocCombo()->GetWindowText(shown);
    EXPECT_EQ(std::string(shown.GetString()), std::string(last->GetListText().GetString()));
    // The grid holds the last palette's colours.
    const DWORD* grid = view->GetGridColors();
    ASSERT_NE(grid, nullptr);
    for (int entry : {0, 0x35, 0xFF})
        EXPECT_EQ(grid[entry] & 0xFFFFFF, last->GetColor(entry % 16, entry / 16) & 0xFFFFFF) << entry;
}

TEST_F(SceneOfPalettesAndSetups, OpeningASceneWithASetupLeavesTheHiddenSetupWindowHiddenShowingThatSetup)
{
    auto* setup = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(setup, nullptr);
    const std::string path = m_folder.Path("stage.zpv");
    AnswerFileDialogs({path});
    ASSERT_TRUE(setup->DoSave(path.c_str(), TRUE));
    Settle();
    ASSERT_NO_FATAL_FAILURE(SaveAndCloseScene());
    // The user hides the setup window before the scene comes back.
    if (Frame().IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP))
        ASSERT_TRUE(ChooseMenu({kView, "Preview Setup|プレビュー設定"}));
    ASSERT_FALSE(Frame().IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP));
    ASSERT_NO_FATAL_FAILURE(ReopenScene());

    bool setupOpen = false;
    for (CDocument* doc : OpenDocuments())
        setupOpen |= doc->GetPathName().CompareNoCase(path.c_str()) == 0;
    EXPECT_TRUE(setupOpen);
    EXPECT_FALSE(Frame().IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP));

    // Shown again, the window shows the scene's setup, its pages filled and enabled.
    ASSERT_TRUE(ChooseMenu({kView, "Preview Setup|プレビュー設定"}));
    ASSERT_TRUE(Frame().IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP));
    auto* view = dynamic_cast<CPreviewDetailView*>(App().FindPreviewSetupView(FALSE));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetCurrentDocument(), nullptr);
    EXPECT_EQ(view->GetCurrentDocument()->GetPathName().CompareNoCase(path.c_str()), 0);
    CWnd* showBg = view->GetBasisPage()->GetDlgItem(IDC_BASIS_SHOW_BG);
    ASSERT_NE(showBg, nullptr);
    EXPECT_TRUE(showBg->IsWindowEnabled());
}

}  // namespace
