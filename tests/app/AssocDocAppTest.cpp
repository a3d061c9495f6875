// The document base with the parts of the program around it: the properties pane among a
// document's views (never closed with it, never counted as a window, never activated),
// the frame layout stored before a frame closes, the project node refreshed when the
// modified state changes, the hidden palette frame, and untitled paths.
#include "tests/app/AssocDocTestSupport.h"

#include "res/resource.h"

namespace {

// An application that records what the document base asks of it; one chosen view plays
// the properties pane.
class CWatchingApp : public CTessarinApp
{
public:
    CView* m_pane = nullptr;
    std::vector<CFrameWnd*> m_savedLayouts;
    std::vector<CString> m_refreshedNodes;
    std::vector<std::pair<CView*, BOOL>> m_dirtyPanes;
    int m_detached = 0;
    int m_paletteWindowShown = 0;

    BOOL IsPropertyPaneView(CView* pView) override { return pView != nullptr && pView == m_pane; }
    void DetachPropertyPane(CView* pView) override
    {
        ++m_detached;
        CTessarinApp::DetachPropertyPane(pView);
    }
    void SaveFrameLayout(CFrameWnd* pFrame) override { m_savedLayouts.push_back(pFrame); }
    void RefreshProjectNode(LPCTSTR path) override { m_refreshedNodes.push_back(path); }
    void MarkPropertyPaneDirty(CView* pView, BOOL bRefresh) override
    {
        m_dirtyPanes.emplace_back(pView, bRefresh);
    }
    void ShowCurrentColorPaletteWindow() override { ++m_paletteWindowShown; }
};

// The hidden child frame of the palette, preview and scene documents.
class CHiddenTestFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CHiddenTestFrame)
};
IMPLEMENT_DYNCREATE(CHiddenTestFrame, CFrameWnd)

class AssocDocAppTest : public AssocDocTest
{
protected:
    std::unique_ptr<CTessarinApp> MakeApp() override { return std::make_unique<CWatchingApp>(); }
    CWatchingApp& App() { return static_cast<CWatchingApp&>(*m_app); }

    // A document whose first view is the properties pane (in a frame of its own), then a
    // real window.
    CBaseTestDoc* DocumentWithPane()
    {
        auto* doc = static_cast<CBaseTestDoc*>(m_template->CreateNewDocument());
        if (doc == nullptr || !doc->OnNewDocument())
            return nullptr;
        CFrameWnd* paneFrame = m_template->CreateNewFrame(doc, nullptr);
        m_template->InitialUpdateFrame(paneFrame, doc, TRUE);
        m_paneFrame = paneFrame->GetSafeHwnd();
        App().m_pane = paneFrame->GetActiveView();
        CFrameWnd* realFrame = m_template->CreateNewFrame(doc, nullptr);
        m_template->InitialUpdateFrame(realFrame, doc, TRUE);
        m_realFrame = realFrame;
        return doc;
    }
    void TearDown() override
    {
        AssocDocTest::TearDown();
        if (IsWindow(m_paneFrame))
            DestroyWindow(m_paneFrame);
    }

    HWND m_paneFrame = nullptr;
    CFrameWnd* m_realFrame = nullptr;
};

TEST_F(AssocDocAppTest, ThePropertiesPaneIsNeitherCountedNorAnotherWindowOfTheDocument)
{
    CBaseTestDoc* doc = DocumentWithPane();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(m_realFrame->m_nWindow, -1);  // one real window: no number
    doc->SetModifiedFlag();
    m_boxes.Answer(IDCANCEL);
    EXPECT_FALSE(doc->CanCloseFrame(m_realFrame));
    EXPECT_EQ(m_boxes.Count(), 1u);  // asked: the pane does not keep the document open

    CFrameWnd* second = m_template->CreateNewFrame(doc, nullptr);
    ASSERT_NE(second, nullptr);
    m_template->InitialUpdateFrame(second, doc, TRUE);
    EXPECT_EQ(m_realFrame->m_nWindow, 1);
    EXPECT_EQ(second->m_nWindow, 2);
    EXPECT_TRUE(doc->CanCloseFrame(m_realFrame));
    EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(AssocDocAppTest, ClosingTheDocumentDetachesThePaneAndStoresTheLayoutOfEachClosedFrame)
{
    CBaseTestDoc* doc = DocumentWithPane();
    ASSERT_NE(doc, nullptr);
    CView* pane = App().m_pane;
    HWND real = m_realFrame->GetSafeHwnd();
    doc->OnCloseDocument();
    EXPECT_FALSE(IsWindow(real));
    EXPECT_TRUE(IsWindow(m_paneFrame));
    EXPECT_EQ(pane->GetDocument(), nullptr);
    EXPECT_EQ(App().m_detached, 1);
    EXPECT_EQ(App().m_savedLayouts, std::vector<CFrameWnd*>{m_realFrame});
    EXPECT_EQ(DocumentCount(), 0);
}

TEST_F(AssocDocAppTest, OnlyThePaneIsMarkedForRefillingAndActivationPassesItBy)
{
    CBaseTestDoc* doc = DocumentWithPane();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->MarkPropertyViewsDirty(TRUE), 0);
    ASSERT_EQ(App().m_dirtyPanes.size(), 1u);
    EXPECT_EQ(App().m_dirtyPanes[0].first, App().m_pane);
    EXPECT_TRUE(App().m_dirtyPanes[0].second);

    ShowWindow(m_paneFrame, SW_MINIMIZE);
    m_realFrame->ShowWindow(SW_MINIMIZE);
    doc->ActivateFrame(nullptr);
    EXPECT_FALSE(m_realFrame->IsIconic());
    EXPECT_TRUE(IsIconic(m_paneFrame));
}

TEST_F(AssocDocAppTest, TheHiddenPaletteFrameStaysHiddenAndThePaletteWindowIsShown)
{
    CAssocDoc::SetPaletteChildFrameClass(RUNTIME_CLASS(CHiddenTestFrame));
    auto* doc = static_cast<CBaseTestDoc*>(m_template->CreateNewDocument());
    ASSERT_TRUE(doc->OnNewDocument());
    m_template->SetFrameClass(RUNTIME_CLASS(CHiddenTestFrame));
    CFrameWnd* hidden = m_template->CreateNewFrame(doc, nullptr);
    m_template->SetFrameClass(RUNTIME_CLASS(CFrameWnd));
    ASSERT_NE(hidden, nullptr);
    m_template->InitialUpdateFrame(hidden, doc, FALSE);
    doc->ActivateFrame(nullptr);
    CAssocDoc::SetPaletteChildFrameClass(nullptr);
    EXPECT_EQ(App().m_paletteWindowShown, 1);
    EXPECT_FALSE(hidden->IsWindowVisible());
}

TEST_F(AssocDocAppTest, TheProjectNodeIsRefreshedOnlyWhenTheModifiedStateChanges)
{
    CBaseTestDoc* doc = OpenWith("n.tdc", "text");
    ASSERT_NE(doc, nullptr);
    App().m_refreshedNodes.clear();
    doc->SetModifiedFlag(TRUE);
    doc->SetModifiedFlag(TRUE);
    doc->SetModifiedFlag(FALSE);
    doc->SetModifiedFlag(FALSE);
    ASSERT_EQ(App().m_refreshedNodes.size(), 2u);
    EXPECT_EQ(App().m_refreshedNodes[0].CompareNoCase(doc->GetPathName()), 0);
}

TEST_F(AssocDocAppTest, AnImportedFileNamesTheNewDocumentInTheProjectFolder)
{
    CurrentDirectoryKeeper cwd;
    ASSERT_TRUE(m_app->GetProject().SetFolder(m_folder.Folder().c_str()));
    CBaseTestDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->MakeUntitledPath("D:\\old\\imported.kcg");
    EXPECT_EQ(doc->GetPathName().CompareNoCase(m_folder.Path("imported.tdc").c_str()), 0);
    EXPECT_TRUE(doc->IsNew());
}

}  // namespace
