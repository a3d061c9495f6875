// The project window's frame: its rebar with the recent-projects box and the tool bar above
// the tree, the buttons kept enabled and checked by the idle update, and Specify Project
// Folder on the bar opening the folder the user chooses; driven by real messages.
#include "ProjectViewFixture.h"

namespace {

// An application whose folder browser answers with the folder the test chose.
class CBrowsingApp : public CTessarinApp
{
public:
    static std::string chosen;
    static int asked;
    BOOL BrowseForProjectFolder(CString& folder) override
    {
        ++asked;
        if (chosen.empty())
            return FALSE;
        folder = chosen.c_str();
        return TRUE;
    }
};
std::string CBrowsingApp::chosen;
int CBrowsingApp::asked = 0;

class ProjectDockFrameTest : public ProjectViewTest
{
protected:
    std::unique_ptr<CTessarinApp> MakeApp() override
    {
        CBrowsingApp::chosen.clear();
        CBrowsingApp::asked = 0;
        return std::make_unique<CBrowsingApp>();
    }
    CRect ScreenRect(CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect;
    }
};

TEST_F(ProjectDockFrameTest, TheBarHoldsTheBoxAndTheToolBarAboveTheTree)
{
    CReBarCtrl& bands = frame->GetReBar().GetReBarCtrl();
    ASSERT_EQ(2u, bands.GetBandCount());
    struct Band {
        HWND child;
    } expected[2] = {{RecentBox().GetSafeHwnd()}, {frame->GetToolBar().GetSafeHwnd()}};
    for (UINT i = 0; i < 2; ++i) {
        REBARBANDINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = RBBIM_CHILD | RBBIM_STYLE;
        ASSERT_TRUE(bands.GetBandInfo(i, &info));
        EXPECT_EQ(expected[i].child, info.hwndChild) << i;
        EXPECT_NE(0u, info.fStyle & RBBS_GRIPPERALWAYS) << i;
    }
    // The box: a drop-down list with the default GUI font that drops 240 pixels wide.
    EXPECT_EQ(IDC_RECENT_PROJECTS, RecentBox().GetDlgCtrlID());
    EXPECT_EQ((DWORD)CBS_DROPDOWNLIST, RecentBox().GetStyle() & 3u);
    EXPECT_EQ(240, (int)RecentBox().SendMessage(CB_GETDROPPEDWIDTH));
    EXPECT_EQ((HFONT)::GetStockObject(DEFAULT_GUI_FONT), (HFONT)RecentBox().SendMessage(WM_GETFONT));
    // The tool bar's three buttons in order.
    CToolBar& bar = frame->GetToolBar();
    const UINT buttons[3] = {ID_PROJECT_SPECIFY_FOLDER, ID_PROJECT_AUTO_HIGHLIGHT, ID_PROJECT_DISPLAY_FILTER};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i, bar.CommandToIndex(buttons[i])) << buttons[i];
    // The tool bar sits right of the box and the view with its tree below the bar.
    EXPECT_GE(ScreenRect(bar).left, ScreenRect(RecentBox()).right);
    EXPECT_GE(ScreenRect(*view).top, ScreenRect(frame->GetReBar()).bottom);
    EXPECT_GT(ScreenRect(Tree()).Height(), 300);
}

TEST_F(ProjectDockFrameTest, TheIdleUpdateKeepsTheButtonsEnabledAndShowsTheOptions)
{
    CToolBarCtrl& buttons = frame->GetToolBar().GetToolBarCtrl();
    struct Case {
        int highlight;
        bool filter;
    } cases[] = {{1, false}, {0, true}, {0, false}};
    for (const Case& c : cases) {
        m_app->m_projectSyncSelectNode = c.highlight;
        GetProjectTreeService().SetDisplayFilter(c.filter);
        frame->GetToolBar().SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        for (UINT id : {ID_PROJECT_SPECIFY_FOLDER, ID_PROJECT_AUTO_HIGHLIGHT, ID_PROJECT_DISPLAY_FILTER})
            EXPECT_TRUE(buttons.IsButtonEnabled(id)) << id;
        EXPECT_EQ(c.highlight != 0, buttons.IsButtonChecked(ID_PROJECT_AUTO_HIGHLIGHT) != FALSE);
        EXPECT_EQ(c.filter, buttons.IsButtonChecked(ID_PROJECT_DISPLAY_FILTER) != FALSE);
        EXPECT_FALSE(buttons.IsButtonChecked(ID_PROJECT_SPECIFY_FOLDER));
    }
    GetProjectTreeService().SetDisplayFilter(false);
}

TEST_F(ProjectDockFrameTest, SpecifyProjectFolderOnTheBarOpensTheChosenFolder)
{
    CurrentDirectoryKeeper keeper;
    // Cancelled: nothing opens.
    ClickBarButton(ID_PROJECT_SPECIFY_FOLDER);
    EXPECT_EQ(1, CBrowsingApp::asked);
    EXPECT_TRUE(m_app->GetProject().GetFolder().IsEmpty());
    EXPECT_EQ(0, RecentBox().GetCount());
    // A folder chosen: the tree shows it and the box lists it as the current project.
    CBrowsingApp::chosen = disk.Folder();
    ClickBarButton(ID_PROJECT_SPECIFY_FOLDER);
    EXPECT_EQ(2, CBrowsingApp::asked);
    EXPECT_EQ(0, m_app->GetProject().GetFolder().CompareNoCase(disk.Folder().c_str()));
    EXPECT_EQ(KindLabel("Scene") + "|" + KindLabel("Color Palette") + "|" + KindLabel("Character") + "|work",
              Children(Tree().GetRootItem()));
    ASSERT_EQ(1, RecentBox().GetCount());
    EXPECT_EQ(0, RecentBox().GetCurSel());
}

}  // namespace
