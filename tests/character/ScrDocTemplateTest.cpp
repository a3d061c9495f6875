// The screen template of the application: a screen made by the template is saved and
// reopened equal through the application's document manager, in the native and the
// in-house format.
#include "ScrDocTestSupport.h"

#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "docbase/TessarinDocTemplate.h"
#include "character/ScrView.h"
#include "platform/Frame.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <memory>

namespace {

class ScrDocTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CTessarinApp>();
        m_app->m_pDocManager = new CSceneDocManager;
        m_app->m_newScrDocOption[0] = 32;
        m_app->m_newScrDocOption[1] = 16;
        m_app->m_newScrDocOption[2] = 0;
        // The program's document and view classes in a plain frame: no main frame is needed.
        m_template = new CTessarinDocTemplate(IDR_SCREEN_DOC, RUNTIME_CLASS(CScrDoc),
                                              RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CScrView));
        m_app->m_pDocManager->AddDocTemplate(m_template);
        m_app->m_pScreenTemplate = m_template;
    }
    void TearDown() override
    {
        m_app->m_pDocManager->CloseAllDocuments(TRUE);
        m_app.reset();
    }
    // A screen made by the template, with some cells, a clear code and a comment.
    CScrDoc* MakeScreen()
    {
        auto* doc = dynamic_cast<CScrDoc*>(m_template->CreateNewDocument());
        if (!doc || !doc->OnNewDocument())
            return nullptr;
        for (int i = 0; i < 40; ++i)
            doc->SetCell(i % 32, i / 3, Cell(i * 7, i % 16, i % 2, 0));
        doc->SetClearCode(Cell(0x12, 3, 0, 1));
        doc->SetComment("made by the template");
        return doc;
    }

    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
    std::unique_ptr<CTessarinApp> m_app;
    CDocTemplate* m_template = nullptr;
};

TEST_F(ScrDocTemplateTest, ScreenSavedAndReopenedThroughTheDocumentManagerIsEqual)
{
    for (const char* name : {"native.zsc", "inhouse.vsc"}) {
        SCOPED_TRACE(name);
        CScrDoc* doc = MakeScreen();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetWidth(), 32);
        EXPECT_EQ(doc->GetHeight(), 16);
        EXPECT_EQ(doc->GetPathName().Right(4), ".zsc");
        const std::string path = m_folder.Path(name);
        ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
        const std::vector<CScrCell> cells = doc->GetCells();
        const CScrCell clear = doc->GetClearCode();
        m_app->m_pDocManager->CloseAllDocuments(TRUE);

        auto* reopened = dynamic_cast<CScrDoc*>(m_app->m_pDocManager->OpenDocumentFile(path.c_str()));
        ASSERT_NE(reopened, nullptr);
        ExpectSameCells(reopened->GetCells(), cells);
        EXPECT_TRUE(reopened->GetClearCode().SameContent(clear));
        EXPECT_STREQ(reopened->GetComment(), "made by the template");
        EXPECT_FALSE(reopened->IsModified());
        // The in-house file is saved again under the native extension.
        EXPECT_EQ(reopened->GetPathName().Right(4).CompareNoCase(".zsc"), 0);
        m_app->m_pDocManager->CloseAllDocuments(TRUE);
    }
    EXPECT_TRUE(FileExists(m_folder.Path("inhouse.zsc")));
}

TEST_F(ScrDocTemplateTest, DamagedFileOpensNoDocument)
{
    const std::string path = m_folder.Write("bad.zsc", {'Z', 'C', 'S', 'C', 0xFF, 0xFE, 2, 1});
    EXPECT_EQ(m_app->m_pDocManager->OpenDocumentFile(path.c_str()), nullptr);
    bool reported = false;
    for (const MessageBoxRequest& request : m_boxes.Requests())
        reported = reported || request.text.Find("Unknown format or damaged file.") != -1;
    EXPECT_TRUE(reported);
    EXPECT_EQ(m_template->GetFirstDocPosition(), nullptr);
}

}  // namespace
