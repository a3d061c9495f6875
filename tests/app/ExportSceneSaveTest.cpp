// Export Scene's save question on an open project: Yes saves the scene and every changed
// document through the Save Scene command without the save-changes question, No saves
// nothing, Cancel ends before the export dialog, and no question comes when nothing changed
// or no scene is open.
#include "OpenDocumentsTestSupport.h"
#include "ProjectTreeTestSupport.h"

#include "docbase/AskSaveDialog.h"
#include "app/ProjectTreeService.h"
#include "app/SceneDoc.h"
#include "res/resource.h"
#include "support/MessagePump.h"

#include <string>
#include <vector>

// A scene that counts its save-changes questions and would answer Cancel.
class CCountingQuestionSceneDoc : public CSceneDoc
{
    DECLARE_DYNCREATE(CCountingQuestionSceneDoc)
public:
    static int s_asked;

protected:
    int AskSaveChanges() override
    {
        ++s_asked;
        return CAskSaveDialog::answerCancel;
    }
};
int CCountingQuestionSceneDoc::s_asked = 0;
IMPLEMENT_DYNCREATE(CCountingQuestionSceneDoc, CSceneDoc)

namespace {

// The application with the export dialog's answer counted and cancelled.
class ExportApp : public CTessarinApp
{
public:
    int m_chosen = 0;
    BOOL ChooseScenesToExport(CString&, CStringArray&) override
    {
        ++m_chosen;
        return FALSE;
    }
};

class ExportSceneSaveTest : public OpenDocumentsFixture
{
protected:
    std::unique_ptr<CTessarinApp> MakeApp() override { return std::make_unique<ExportApp>(); }
    void SetUp() override
    {
        OpenDocumentsFixture::SetUp();
        m_templates[kindScene]->m_pDocClass = RUNTIME_CLASS(CCountingQuestionSceneDoc);
        CCountingQuestionSceneDoc::s_asked = 0;
        m_disk.Put("workset.ini", "[Directory]\r\n");
        m_disk.Dir("Scene");
        ASSERT_TRUE(m_app->OpenProjectFolder(m_disk.Folder().c_str(), FALSE));
        PumpMessages();
        ASSERT_NE(nullptr, GetProjectTreeService().GetRoot());
    }
    void TearDown() override
    {
        m_app->GetOpenDocuments().SetBatchOpen(FALSE, FALSE);
        m_manager->CDocManager::CloseAllDocuments(TRUE);
        m_app->CloseProject();
        OpenDocumentsFixture::TearDown();
    }
    ExportApp& App() { return static_cast<ExportApp&>(*m_app); }
    // A saved scene, modified or not.
    CSceneDoc* SavedScene(bool modified)
    {
        auto* scene = dynamic_cast<CSceneDoc*>(m_templates[kindScene]->OpenDocumentFile(nullptr));
        if (scene == nullptr)
            return nullptr;
        if (!scene->OnSaveDocument(m_disk.Path("Scene\\main.zsn").c_str()))
            return nullptr;
        scene->SetNew(FALSE);
        scene->SetModifiedFlag(modified ? TRUE : FALSE);
        return scene;
    }

    ProjectFolder m_disk;
};

}  // namespace

TEST_F(ExportSceneSaveTest, YesSavesTheSceneAndEveryChangedDocumentWithoutTheQuestion)
{
    const struct {
        const char* name;
        int answer;
        bool sceneModified, docModified;
        std::vector<int> docModes;  // the modes the document was asked to save with
        bool sceneSaved;
        int chosen;  // export dialogs shown
    } cases[] = {
        {"yes, both changed", IDYES, true, true, {1}, true, 1},
        {"yes, only a document changed", IDYES, false, true, {1}, true, 1},
        {"yes, only the scene changed", IDYES, true, false, {1}, true, 1},
        {"no", IDNO, true, true, {}, false, 1},
        {"cancel", IDCANCEL, true, true, {}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLinkTestDoc* doc = NewDoc(kindPalette);
        ASSERT_NE(nullptr, doc);
        CSceneDoc* scene = SavedScene(c.sceneModified);
        ASSERT_NE(nullptr, scene);
        doc->SetModifiedFlag(c.docModified ? TRUE : FALSE);
        doc->m_modes.clear();
        ::DeleteFileA(m_disk.Path("Scene\\main.zsn").c_str());
        App().m_chosen = 0;
        CCountingQuestionSceneDoc::s_asked = 0;
        m_boxes.Clear();
        m_boxes.Answer(c.answer);

        m_app->OnExportScene();
        ASSERT_EQ(1u, m_boxes.Count());
        EXPECT_EQ(static_cast<UINT>(IDS_EXPORT_SAVE_FIRST), m_boxes.Last().stringId);
        EXPECT_EQ(0, CCountingQuestionSceneDoc::s_asked);
        EXPECT_EQ(c.docModes, doc->m_modes);
        EXPECT_EQ(c.sceneSaved,
                  ::GetFileAttributesA(m_disk.Path("Scene\\main.zsn").c_str()) != INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(c.chosen, App().m_chosen);
        // The scene asks again afterwards.
        EXPECT_FALSE(scene->IsAnsweringWithoutAsking());

        m_app->GetOpenDocuments().SetBatchOpen(FALSE, FALSE);
        m_manager->CDocManager::CloseAllDocuments(TRUE);
    }
}

TEST_F(ExportSceneSaveTest, NothingChangedOrNoSceneGoesStraightToTheExport)
{
    ASSERT_NE(nullptr, SavedScene(false));
    m_app->OnExportScene();
    EXPECT_EQ(0u, m_boxes.Count());
    EXPECT_EQ(1, App().m_chosen);
    m_manager->CDocManager::CloseAllDocuments(TRUE);

    CLinkTestDoc* doc = NewDoc(kindPalette);
    ASSERT_NE(nullptr, doc);
    doc->SetModifiedFlag(TRUE);
    m_app->OnExportScene();
    EXPECT_EQ(0u, m_boxes.Count());
    EXPECT_EQ(2, App().m_chosen);
    EXPECT_TRUE(doc->m_modes.empty());
}
