// The cell document in the program's machinery: File New through the application's
// document manager and the program's cell template under a real main frame, the cells
// finding their character images through the application, and index remap notices
// reaching the documents that follow them.
#include "CellTestSupport.h"

#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "docbase/TessarinDocTemplate.h"
#include "docbase/DocumentKinds.h"
#include "cell/CellCharacterLookup.h"
#include "cell/CellDocTemplate.h"
#include "cell/CellIndexRemapReceiver.h"
#include "framework/PalView.h"
#include "platform/Frame.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/character/ChrDocTestSupport.h"

#include <memory>

namespace {

// A document that follows remap notices.
class ReceiverDoc : public CDocument, public ICellIndexRemapReceiver
{
public:
    void OnCellIndexRemap(const CString& path, const std::vector<DWORD>& entries) override
    {
        m_paths.push_back(path.GetString());
        m_notices.push_back(entries);
    }
    std::vector<std::string> m_paths;
    std::vector<std::vector<DWORD>> m_notices;
};

// File New whose new-file dialog chooses the cell template.
class CellChoosingManager : public CSceneDocManager
{
protected:
    CDocTemplate* ChooseNewFileTemplate() override { return GetTemplateOfKind(kindCell); }
};

class CellDocTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CTessarinApp>();
        m_app->m_pDocManager = new CellChoosingManager;
        m_app->m_newCellDocOption[0] = 1;  // 1D
        m_app->m_newCellDocOption[1] = 2;  // 128K
        m_app->m_newCellDocOption[2] = 0;  // cell units
        m_app->AddDocTemplate(CreateCellDocTemplate());
        m_frame = OpenMainFrame(*m_app);
        ASSERT_NE(m_frame, nullptr);
    }
    void TearDown() override
    {
        m_app->m_pDocManager->CloseAllDocuments(TRUE);
        DestroyMainFrame(*m_app, m_frame);
        m_app.reset();
    }
    CSceneDocManager& Manager() { return *static_cast<CSceneDocManager*>(m_app->m_pDocManager); }

    MessageBoxRecorder m_boxes;
    std::unique_ptr<CTessarinApp> m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(CellDocTemplateTest, FileNewOpensACellDocumentInItsOwnWindow)
{
    Manager().OnFileNew();
    CDocTemplate* cells = Manager().GetTemplateOfKind(kindCell);
    ASSERT_NE(cells, nullptr);
    POSITION docs = cells->GetFirstDocPosition();
    ASSERT_NE(docs, nullptr);
    auto* doc = dynamic_cast<CObjDoc*>(cells->GetNextDoc(docs));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(docs, nullptr);  // one document
    PumpMessages();
    EXPECT_EQ(doc->GetCellCount(), 1);
    EXPECT_EQ(doc->GetAnimationCount(), 1);
    EXPECT_EQ(doc->GetAnimation(0)->GetLabel(), "CellAnime0");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->Is2DMapping(), 0);
    EXPECT_EQ(doc->GetBoundaryCode(), 2);
    EXPECT_EQ(doc->GetCompress(), 0);
    EXPECT_EQ(doc->GetSnapshotCount(), 1);
    const CString path = doc->GetPathName();
    EXPECT_EQ(path.Right(9), "Cell0.zce") << path.GetString();
    EXPECT_EQ(m_app->GetOpenDocuments().FindDocumentOfKind(kindCell, path), doc);
    // Its window is an MDI child of the main frame, shown.
    POSITION pos = doc->GetFirstViewPosition();
    ASSERT_NE(pos, nullptr);
    CView* view = doc->GetNextView(pos);
    ASSERT_NE(view->GetSafeHwnd(), nullptr);
    CFrameWnd* frame = view->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)));
    EXPECT_TRUE(::IsWindowVisible(frame->GetSafeHwnd()));
    EXPECT_EQ(m_boxes.Count(), 0u);

    // A second one gets the next number; closing the window closes the document.
    auto* second = dynamic_cast<CObjDoc*>(Manager().NewDocumentByExtension(".zce"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetPathName().Right(9), "Cell1.zce");
    frame->SendMessage(WM_CLOSE);
    PumpMessages();
    EXPECT_EQ(m_app->GetOpenDocuments().FindDocumentOfKind(kindCell, path), nullptr);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(CellDocTemplateTest, CellsFindTheImageOfTheOpenCharacterDocument)
{
    auto* chrTemplate = new CTessarinDocTemplate(IDR_CHARACTER_DOC, RUNTIME_CLASS(CChrDoc),
                                                 RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CPalView));
    m_app->AddDocTemplate(chrTemplate);
    OnePaletteLinks palettes;
    TestChrDoc chr;
    chr.m_bAutoDelete = FALSE;
    MakeNewDocument(chr, 7);
    chr.SetPathName("C:\\cells\\hero.zcg", FALSE);
    chrTemplate->AddDocument(&chr);
    CCellCharacterLookup lookup;
    ICharacterImageLookup* previous = SetCharacterImageLookup(&lookup);
    EXPECT_EQ(lookup.FindCharacterImage("c:\\CELLS\\hero.zcg"), chr.GetImage());
    EXPECT_EQ(lookup.FindCharacterImage("C:\\cells\\other.zcg"), nullptr);
    EXPECT_EQ(lookup.FindCharacterImage(""), nullptr);
    // A cell linked to the file draws with that image.
    CObjSet cell("C:\\cells\\hero.zcg");
    EXPECT_EQ(cell.GetCharacterDocument(), chr.GetImage());
    SetCharacterImageLookup(previous);
    chrTemplate->RemoveDocument(&chr);
}

TEST_F(CellDocTemplateTest, APaletteReorderReachesTheCellsOfItsCharacterFile)
{
    auto* chrTemplate = new CTessarinDocTemplate(IDR_CHARACTER_DOC, RUNTIME_CLASS(CChrDoc),
                                                 RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CPalView));
    m_app->AddDocTemplate(chrTemplate);
    OnePaletteLinks palettes;
    TestChrDoc chr;
    chr.m_bAutoDelete = FALSE;
    MakeNewDocument(chr, 7);
    chr.SetPathName("C:\\cells\\hero.zcg", FALSE);
    chrTemplate->AddDocument(&chr);
    auto* doc = dynamic_cast<CObjDoc*>(Manager().NewDocumentByExtension(".zce"));
    ASSERT_NE(doc, nullptr);
    doc->SetLinkedCharFile("C:\\cells\\hero.zcg");
    EXPECT_EQ(doc->GetLinkedDocument(), &chr);
    doc->GetCell(0)->AddObjValues(0, 0, 0, 1, 3, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    std::vector<int> order(16);
    for (int p = 0; p < 16; ++p)
        order[static_cast<size_t>(p)] = (p + 1) % 16;  // old palette 3 now sits at 2
    m_app->GetOpenDocuments().RemapPaletteUsers(order, palettes.m_path.c_str());
    EXPECT_EQ(doc->GetCell(0)->GetObj(0).palette, 2);
    m_app->GetOpenDocuments().RemapPaletteUsers(order, "C:\\palettes\\other.zcl");  // not its palette
    EXPECT_EQ(doc->GetCell(0)->GetObj(0).palette, 2);
    doc->OnCloseDocument();
    chrTemplate->RemoveDocument(&chr);
}

TEST_F(CellDocTemplateTest, RemapNoticesReachEveryReceivingDocument)
{
    auto* receivers = new CTessarinDocTemplate(IDR_MULTICELL_DOC, RUNTIME_CLASS(CDocument),
                                               RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CPalView));
    m_app->AddDocTemplate(receivers);
    ReceiverDoc first;
    ReceiverDoc second;
    first.m_bAutoDelete = FALSE;
    second.m_bAutoDelete = FALSE;
    receivers->AddDocument(&first);
    receivers->AddDocument(&second);
    auto* doc = dynamic_cast<CObjDoc*>(Manager().NewDocumentByExtension(".zce"));
    ASSERT_NE(doc, nullptr);
    CCellDocBase::RemapNoticeSink previous = CCellDocBase::SetRemapNoticeSink(&ForwardCellIndexRemap);
    ASSERT_TRUE(doc->AddAnimation(1, 0));
    ASSERT_TRUE(doc->InsertAnimation(0, 0));  // 0 -> 1, 1 -> 2
    CCellDocBase::SetRemapNoticeSink(previous);
    for (ReceiverDoc* receiver : {&first, &second}) {
        ASSERT_EQ(receiver->m_notices.size(), 1u);
        EXPECT_EQ(receiver->m_paths[0], doc->GetPathName().GetString());
        EXPECT_EQ(receiver->m_notices[0], (std::vector<DWORD>{Entry(2, 1), Entry(1, 0)}));
    }
    receivers->RemoveDocument(&first);
    receivers->RemoveDocument(&second);
}

}  // namespace
