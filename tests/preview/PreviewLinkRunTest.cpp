// A preview run started from a setup: the link's run record is built from the setup by BG
// number and finds the open documents of its files, even though no viewer takes the run.
#include "PreviewTestSupport.h"

#include "preview/PreviewDetail.h"
#include "preview/PreviewLink.h"

namespace {

class LinkRun : public PreviewModelFixture
{};

TEST_F(LinkRun, TheSetupFillsTheLinksRecordWithItsOpenDocuments)
{
    CPreviewDetail setup;
    setup.m_comment = "run";
    CPreviewScreenItem* layer = setup.m_group.GetScreen(0);
    layer->SetState(CPreviewScreenItem::StateShown);
    layer->m_screenFile.m_fileName = "C:\\p\\open.zsc";
    layer->m_characterFile.m_fileName = "C:\\p\\closed.zcg";
    m_docs.OpenScreen("C:\\p\\open.zsc", false, 32, 32);
    setup.m_group.ModifyState(CPreviewScreenGroup::StateEnabled, CPreviewScreenGroup::StateEnabled);
    setup.m_group.UpdateBgAssignment();  // the one shown text layer goes to BG3
    ASSERT_EQ(3, layer->m_bgSurface);

    CPreviewLink link;
    EXPECT_FALSE(link.StartPreview(setup));  // no viewer
    const CPreviewRunRecord& record = link.GetRunRecord();
    EXPECT_EQ(CString("run"), record.m_comment);
    EXPECT_EQ(1, record.m_bg.enabled);
    EXPECT_EQ(1, record.m_bg.shown[3]);
    EXPECT_EQ(0, record.m_bg.shown[0]);
    EXPECT_EQ(CString("C:\\p\\open.zsc"), record.m_bg.screenFile[3].path);
    EXPECT_NE(nullptr, record.m_bg.screenFile[3].document);
    EXPECT_EQ(nullptr, record.m_bg.characterFile[3].document);
    EXPECT_EQ(0x10800u, record.m_displayControl);
}

}  // namespace
