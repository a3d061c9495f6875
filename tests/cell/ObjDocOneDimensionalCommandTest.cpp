// Create New 1D Character in the program's machinery: the command of a 1D cell document
// opens a new character document through the character template, named after the cell
// file with "_1D", holding the characters in 1D order; the handed-over image is not kept.
#include "CellTestSupport.h"

#include "docbase/DocumentKinds.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "docbase/TessarinDocTemplate.h"
#include "cell/CellDocTemplate.h"
#include "character/PendingChrImage.h"
#include "framework/CadChildWnd.h"
#include "framework/PalView.h"
#include "graphics/ChrImage.h"
#include "platform/CmdTarget.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/character/ChrDocTestSupport.h"

#include <cstring>
#include <memory>

namespace {

// Sends the command to a cell document living in a real application with document manager, main
// frame and templates. SetUp fills a character document with tiles that can be told apart and
// enters it in the character template by hand, where the cell document can reach it through its
// path. The tests create the cell document through the manager, pass it a command message, and
// then look for the new document in the template's list or read the enabled state from a probe.
// TearDown takes the hand-entered document out before the manager closes the rest.
class ObjDocOneDimensionalCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CTessarinApp>();
        // Installed before any template is added, so that the templates register with this
        // manager; Manager() relies on its type for the cast.
        m_app->m_pDocManager = new CSceneDocManager;
        m_app->m_newCellDocOption[0] = 1;  // 1D
        m_app->m_newCellDocOption[1] = 0;  // 32K
        m_app->m_newCellDocOption[2] = 1;  // file units
        m_chrTemplate = new CTessarinDocTemplate(IDR_CHARACTER_DOC, RUNTIME_CLASS(CChrDoc),
                                                 RUNTIME_CLASS(CCadChildWnd), RUNTIME_CLASS(CPalView));
        m_app->AddDocTemplate(m_chrTemplate);
        m_app->AddDocTemplate(CreateCellDocTemplate());
        m_frame = OpenMainFrame(*m_app);
        ASSERT_NE(m_frame, nullptr);
        // m_chr is a member of the fixture, so closing it must not delete it.
        m_chr.m_bAutoDelete = FALSE;
        MakeNewDocument(m_chr, 7);  // 32 x 32 tiles
        for (int t = 0; t < 64; ++t) {
            // The first byte holds the tile number, which makes the 64 tiles of the first two rows
            // distinct. Tile 33 goes to column 1 of row 1.
            BYTE raw[32] = {};
            raw[0] = BYTE(t);
            m_chr.GetImage()->PutTileRaw(t % 32, t / 32, raw, 0);
        }
        m_chr.SetPathName("C:\\cells\\hero.zcg", FALSE);
        m_chrTemplate->AddDocument(&m_chr);
    }
    void TearDown() override
    {
        // Has to come first: CloseAllDocuments would otherwise close this document too, though the
        // fixture owns it.
        m_chrTemplate->RemoveDocument(&m_chr);
        m_app->m_pDocManager->CloseAllDocuments(TRUE);
        DestroyMainFrame(*m_app, m_frame);
        m_app.reset();
    }
    CSceneDocManager& Manager() { return *static_cast<CSceneDocManager*>(m_app->m_pDocManager); }
    // The character documents other than the linked one.
    std::vector<CChrDoc*> NewCharacterDocuments()
    {
        std::vector<CChrDoc*> docs;
        POSITION pos = m_chrTemplate->GetFirstDocPosition();
        // GetNextDoc moves pos on and sets it to null after the last document, which ends the
        // loop.
        while (pos) {
            auto* doc = dynamic_cast<CChrDoc*>(m_chrTemplate->GetNextDoc(pos));
            if (doc && doc != &m_chr)
                docs.push_back(doc);
        }
        return docs;
    }

    OnePaletteLinks m_palettes;
    MessageBoxRecorder m_boxes;
    std::unique_ptr<CTessarinApp> m_app;
    CMainFrame* m_frame = nullptr;
    CDocTemplate* m_chrTemplate = nullptr;
    TestChrDoc m_chr;
};

TEST_F(ObjDocOneDimensionalCommandTest, TheCommandOpensANewCharacterDocumentOfThe1DCharacters)
{
    auto* doc = dynamic_cast<CObjDoc*>(Manager().NewDocumentByExtension(".zce"));
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->Is2DMapping(), 0);
    doc->SetLinkedCharFile("C:\\cells\\hero.zcg");
    // Checks that the link resolves to the open document, since the command takes its characters
    // from there.
    ASSERT_EQ(doc->GetLinkedDocument(), &m_chr);
    // An 8 x 8 OBJ of character 33 and a 16 x 8 OBJ of character 3.
    doc->GetCell(0)->AddObjValues(0, 0, 0, 33, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    doc->GetCell(0)->AddObjValues(0, 8, 0, 3, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0);

    EXPECT_TRUE(doc->OnCmdMsg(ID_CELL_NEW_1D_CHARACTER, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(m_boxes.Count(), 0u);
    const std::vector<CChrDoc*> made = NewCharacterDocuments();
    ASSERT_EQ(made.size(), 1u);
    CChrDoc* chr = made[0];
    const CString path = chr->GetPathName();
    // The 13 characters include the backslash, so the whole file name is compared: Cell0 from the
    // new cell document, not hero from the linked file.
    EXPECT_EQ(path.Right(13), "\\Cell0_1D.zcg") << path.GetString();
    ASSERT_NE(chr->GetImage(), nullptr);
    CChrImage& image = *chr->GetImage();
    EXPECT_EQ(image.GetTileWidth(), 32);
    EXPECT_EQ(image.GetTileHeight(), 1);
    // Character 33 takes position 0, and the 16 x 8 OBJ takes 1 and 2 with its characters 3 and 4.
    const int sources[] = {33, 3, 4, 3};  // position 3 is a copy of the linked character 3
    for (int i = 0; i < 4; ++i) {
        // Only the pixels are compared; the palette of a tile is left out.
        const ChrTile got = image.GetTile(i), want = m_chr.GetImage()->GetTile(sources[i]);
        EXPECT_EQ(std::memcmp(got.pixels, want.pixels, sizeof(got.pixels)), 0) << "position " << i;
    }
    EXPECT_FALSE(CPendingChrImage::IsHeld());
}

TEST_F(ObjDocOneDimensionalCommandTest, TheCommandIsEnabledOnlyIn1DMapping)
{
    auto* doc = dynamic_cast<CObjDoc*>(Manager().NewDocumentByExtension(".zce"));
    ASSERT_NE(doc, nullptr);
    // Stands in for a menu item by recording the Enable call. The starting -1 matches neither
    // expected value, so a handler that never calls Enable fails the test.
    struct Probe : CCmdUI {
        int enabled = -1;
        void Enable(BOOL on = TRUE) override { enabled = on ? 1 : 0; }
    };
    for (int is2D : {0, 1}) {
        doc->SetMappingMode(is2D);
        // A fresh probe for each mapping, so the first answer cannot pass for the second.
        Probe probe;
        probe.m_nID = ID_CELL_NEW_1D_CHARACTER;
        doc->OnCmdMsg(ID_CELL_NEW_1D_CHARACTER, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        EXPECT_EQ(probe.enabled, is2D ? 0 : 1);
    }
}

}  // namespace
