// The editor's document template: the scene rules of opening, the frame layout restored
// only for editors' frames and only outside a batch open, and the swappable frame class.
#include "tests/app/OpenDocumentsTestSupport.h"

namespace {

// A second frame class for the swap.
class CAltTestFrame : public CFrameWnd
{
    // The template is handed only a CRuntimeClass, so the class needs dynamic creation for a frame
    // to be made from it.
    DECLARE_DYNCREATE(CAltTestFrame)
};
IMPLEMENT_DYNCREATE(CAltTestFrame, CFrameWnd)

std::vector<CDocument*> g_restored;
// Takes the place of the real restorer: it moves no window and only logs the document, so
// g_restored lists the calls in order.
void RecordRestore(CFrameWnd*, CDocument* doc) { g_restored.push_back(doc); }

class DocTemplateTest : public OpenDocumentsFixture
{
protected:
    void SetUp() override
    {
        OpenDocumentsFixture::SetUp();
        // The list is global and would otherwise carry entries over from the test before.
        g_restored.clear();
        // The restorer is set on the class, not on one template, so the old one is kept for
        // TearDown to put back.
        m_previousRestorer = CTessarinDocTemplate::SetFrameLayoutRestorer(&RecordRestore);
    }
    void TearDown() override
    {
        CTessarinDocTemplate::SetFrameLayoutRestorer(m_previousRestorer);
        OpenDocumentsFixture::TearDown();
    }
    CTessarinDocTemplate::FrameLayoutRestorer m_previousRestorer = nullptr;
};

TEST_F(DocTemplateTest, OnlyTheSceneTemplateFollowsTheSceneRules)
{
    for (int k = 0; k < kindCount; ++k)
        EXPECT_EQ(m_templates[k]->IsSceneTemplate(), k == kindScene) << k;
}

TEST_F(DocTemplateTest, CancellingTheOpenSceneQuestionLeavesEverythingAsItWas)
{
    CLinkTestDoc* scene = NewDoc(kindScene);
    scene->SetModifiedFlag(TRUE);
    CLinkTestDoc* chr = NewDoc(kindCharacter);
    chr->SetModifiedFlag(TRUE);
    const std::string next = WriteDoc("next.zsn", "s");
    // The answer has to be queued before the open, which asks its question inside the call.
    m_boxes.Answer(IDCANCEL);
    EXPECT_EQ(m_templates[kindScene]->OpenDocumentFile(next.c_str()), nullptr);
    EXPECT_EQ(m_boxes.Count(), 1u);  // asked once, for the scene alone
    // No save request reached the character document, although it is modified too: the cancel
    // ended the open before its turn.
    EXPECT_TRUE(chr->m_modes.empty());
    EXPECT_EQ(CountDocs(kindScene), 1);
    EXPECT_EQ(CountDocs(kindCharacter), 1);
}

TEST_F(DocTemplateTest, OpeningASceneWithNoneOpenClosesTheOtherDocuments)
{
    CLinkTestDoc* chr = NewDoc(kindCharacter);
    NewDoc(kindPalette);
    const std::string path = WriteDoc("s.zsn", "s");
    // The open closes the character document, so chr must not be dereferenced from here on.
    CDocument* scene = m_templates[kindScene]->OpenDocumentFile(path.c_str());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(CountDocs(kindCharacter), 0);
    EXPECT_EQ(CountDocs(kindPalette), 0);
    EXPECT_EQ(CountDocs(kindScene), 1);
    (void)chr;
}

TEST_F(DocTemplateTest, SavingRefusedKeepsTheDocumentsAndOpensNoScene)
{
    CLinkTestDoc* chr = NewDoc(kindCharacter);
    chr->m_saveAnswer = FALSE;
    const std::string path = WriteDoc("s.zsn", "s");
    EXPECT_EQ(m_templates[kindScene]->OpenDocumentFile(path.c_str()), nullptr);
    // Exactly one save request, with mode 0, was recorded before the refusal stopped the open.
    EXPECT_EQ(chr->m_modes, std::vector<int>{0});
    EXPECT_EQ(CountDocs(kindCharacter), 1);
    EXPECT_EQ(CountDocs(kindScene), 0);
}

TEST_F(DocTemplateTest, ANewSceneKeepsTheOpenDocuments)
{
    NewDoc(kindCharacter);
    // A null path makes a new, untitled document instead of reading a file, and the closing of
    // other documents does not apply to it.
    EXPECT_NE(m_templates[kindScene]->OpenDocumentFile(nullptr), nullptr);
    EXPECT_EQ(CountDocs(kindCharacter), 1);
    EXPECT_EQ(CountDocs(kindScene), 1);
}

TEST_F(DocTemplateTest, StoredLayoutsGoOnlyToEditorFramesOutsideABatch)
{
    CLinkTestDoc* chr = NewDoc(kindCharacter);
    CLinkTestDoc* cell = NewDoc(kindCell);
    NewDoc(kindPalette);
    NewDoc(kindPreview);
    NewDoc(kindScene);
    // In order of creation; the palette, preview and scene documents made after these two leave no
    // entry.
    const std::vector<CDocument*> expected = {chr, cell};
    EXPECT_EQ(g_restored, expected);

    g_restored.clear();
    m_app->GetOpenDocuments().SetBatchOpen(TRUE, FALSE);  // a scene being loaded
    NewDoc(kindScreen);
    EXPECT_TRUE(g_restored.empty());
    // The batch is still on; only the second argument differs, and it lets the layout through for
    // the same kind of document.
    m_app->GetOpenDocuments().SetBatchOpen(TRUE, TRUE);  // the project window's batch
    CLinkTestDoc* screen = NewDoc(kindScreen);
    EXPECT_EQ(g_restored, std::vector<CDocument*>{screen});
    m_app->GetOpenDocuments().SetBatchOpen(FALSE, FALSE);
}

TEST_F(DocTemplateTest, TheFrameClassCanBeSwappedForTheNextFrames)
{
    CLinkTestDoc* cell = NewDoc(kindCell);
    // Affects only frames created later; the one NewDoc already made for this document stays as it
    // is.
    m_templates[kindCell]->SetFrameClass(RUNTIME_CLASS(CAltTestFrame));
    CFrameWnd* frame = m_templates[kindCell]->CreateNewFrame(cell, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CAltTestFrame)));
    m_templates[kindCell]->InitialUpdateFrame(frame, cell, TRUE);
    m_templates[kindCell]->SetFrameClass(RUNTIME_CLASS(CFrameWnd));
    CFrameWnd* plain = m_templates[kindCell]->CreateNewFrame(cell, nullptr);
    ASSERT_NE(plain, nullptr);
    // CAltTestFrame derives from CFrameWnd, so a check for CFrameWnd would pass for both frames;
    // only the absence of the derived class shows the swap back.
    EXPECT_FALSE(plain->IsKindOf(RUNTIME_CLASS(CAltTestFrame)));
    m_templates[kindCell]->InitialUpdateFrame(plain, cell, TRUE);
}

}  // namespace
