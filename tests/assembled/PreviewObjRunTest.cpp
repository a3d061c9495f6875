// Preview runs of the OBJ layer from the assembled program with real documents opened through
// File > Open: a cell file, a multi-cell file over it with an animation of its own, and a cell
// file in one-dimensional mapping. F5 runs the converter through the viewer package stand-in
// and sends the animation list; a dot drawn afterwards with the pen in the character window
// reaches the target's OBJ memory, at idle for the two-dimensional characters and with the
// next run for the one-dimensional ones, which the converter run makes anew from the cells. A
// character file shown on two BG layers and the OBJ layer is resent to each place it went. A
// converter that fails stops the run before anything is sent, with its own text.
#include "tests/assembled/PreviewObjRunFixture.h"

#include "res/PreviewLinkIds.h"

namespace {
using preview_obj_run::ConverterRuns;
using preview_obj_run::kObjCharacters;
using preview_obj_run::kObjPalette;
using PreviewObjRun = preview_obj_run::Fixture;
}  // namespace

TEST_F(PreviewObjRun, ACellFileIsConvertedAndShownAndADrawingInItsCharactersFollowsAtIdle)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheMenu({m_files.cell}));
    ASSERT_TRUE(NewSetupShowingTheCells(m_files.cell, "", {{1, 0, 40, 50}, {0, 0, 10, 20}}));

    ASSERT_TRUE(Run(package));
    EXPECT_EQ(1u, ConverterRuns(package));
    const std::vector<TargetLogRecord> writes = Received(package, "261");
    EXPECT_EQ(512ul, BytesWrittenFrom(writes, kObjPalette, 0x200));
    EXPECT_EQ(0x8000ul, BytesWrittenFrom(writes, kObjCharacters, 0x40000));
    const std::vector<TargetLogRecord> lists = Received(package, "512");
    ASSERT_EQ(1u, lists.size());
    EXPECT_EQ("2", lists[0].Get("k"));
    EXPECT_NE("", lists[0].Get("name0"));
    EXPECT_NE("", lists[0].Get("name1"));
    EXPECT_EQ("", lists[0].Get("name2"));
    EXPECT_EQ("", lists[0].Get("name3"));
    ExpectPlacements(package, {{40, 50}, {10, 20}});
    EXPECT_TRUE(TargetHoldsCharacter(package, 1, 0));

    ASSERT_NO_FATAL_FAILURE(DrawDot(8 + 2, 3));
    EXPECT_TRUE(TargetHoldsCharacter(package, 1, 0));
    // Only the characters went again: no second converter run, list or palette.
    EXPECT_EQ(1u, ConverterRuns(package));
    EXPECT_EQ(1u, Received(package, "512").size());
    EXPECT_EQ(512ul, BytesWrittenFrom(Received(package, "261"), kObjPalette, 0x200));
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(PreviewObjRun, AMultiCellFileGoesToTheConverterWithItsCellsAndADrawingFollowsAtIdle)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheMenu({m_files.cell, m_files.multiCell}));
    CMultiCellDoc* multiCell = nullptr;
    for (CDocument* doc : OpenDocuments())
        if (auto* open = dynamic_cast<CMultiCellDoc*>(doc))
            multiCell = open;
    ASSERT_NE(multiCell, nullptr);
    ASSERT_GE(multiCell->GetAnimationCount(), 1);
    ASSERT_TRUE(NewSetupShowingTheCells(m_files.cell, m_files.multiCell, {{0, 1, 100, 60}, {1, 0, 30, 70}}));

    ASSERT_TRUE(Run(package));
    EXPECT_EQ(1u, ConverterRuns(package, true));
    const std::vector<TargetLogRecord> lists = Received(package, "512");
    ASSERT_EQ(1u, lists.size());
    EXPECT_EQ("2", lists[0].Get("k"));
    // The target found all four runtime files of this run (else the log names a violation).
    for (const char* name : {"name0", "name1", "name2", "name3"})
        EXPECT_NE("", lists[0].Get(name)) << name;
    ExpectPlacements(package, {{100, 60}, {30, 70}});
    EXPECT_TRUE(TargetHoldsCharacter(package, 1, 0));

    ASSERT_NO_FATAL_FAILURE(DrawDot(8 + 5, 6));
    EXPECT_TRUE(TargetHoldsCharacter(package, 1, 0));
    EXPECT_EQ(1u, ConverterRuns(package));
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(PreviewObjRun, OneDimensionalCellsSendTheCharactersTheyUseAndTheNextRunTakesADrawing)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheMenu({m_oneDimensional}));
    ASSERT_TRUE(NewSetupShowingTheCells(m_oneDimensional, "", {{0, 0, 64, 32}}));

    ASSERT_TRUE(Run(package));
    EXPECT_EQ(1u, ConverterRuns(package));
    // Boundary 1: the one-dimensional characters fill 64 KB of OBJ memory.
    EXPECT_EQ(0x10000ul, BytesWrittenFrom(Received(package, "261"), kObjCharacters, 0x40000));
    auto holds = [&](const std::vector<BYTE>& character) {
        const std::vector<BYTE> memory = TargetMemory(package, kObjCharacters, 0x10000);
        for (size_t at = 0; at + 32 <= memory.size(); at += 32)
            if (std::equal(character.begin(), character.end(), memory.begin() + at))
                return true;
        return false;
    };
    EXPECT_TRUE(holds(CharacterBytes(1, 0)));

    // The drawing changes character 1; one-dimensional characters are sent by a run only.
    ASSERT_NO_FATAL_FAILURE(DrawDot(8 + 2, 3));
    const std::vector<BYTE> drawn = CharacterBytes(1, 0);
    ASSERT_FALSE(holds(drawn));
    ASSERT_TRUE(Run(package, 2));
    EXPECT_EQ(2u, ConverterRuns(package));
    EXPECT_TRUE(holds(drawn));
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(PreviewObjRun, ACharacterFileOnTwoBgLayersAndTheObjLayerIsResentToEveryPlaceItWent)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheMenu({}));
    CPreviewDoc* setup = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(setup, nullptr);
    CPreviewDetail& detail = setup->GetDetail();
    detail.m_group.ModifyState(CPreviewScreenGroup::StateEnabled, CPreviewScreenGroup::StateEnabled);
    detail.m_group.m_normalPaletteFile.m_fileName = m_files.palette.c_str();
    detail.m_group.RefreshNormalPaletteFile();
    detail.m_group.AddScreen();
    for (int i = 0; i < 2; ++i) {
        CPreviewScreenItem* layer = detail.m_group.GetScreen(i);
        layer->SetState(CPreviewScreenItem::StateShown);
        layer->m_characterFile.m_fileName = m_files.character.c_str();
        layer->RefreshCharacterFile(false);
    }
    detail.m_group.UpdateBgAssignment();
    // The OBJ layer without a cell file: its palette and characters only.
    ShowObjLayerWithoutCells(detail);

    ASSERT_TRUE(Run(package));
    EXPECT_EQ(0u, ConverterRuns(package));
    // The BG layers share one copy of the characters.
    const std::vector<TargetLogRecord> writes = Received(package, "261");
    EXPECT_EQ(0x8000ul, BytesWrittenFrom(writes, 0x06000000ul, 0x80000));
    unsigned long bgCharacters = ~0ul;
    for (const TargetLogRecord& record : writes)
        if (record.Number("address") >= 0x06000000ul && record.Number("address") < 0x06080000ul)
            bgCharacters = std::min(bgCharacters, record.Number("address"));
    EXPECT_EQ(0x8000ul, BytesWrittenFrom(writes, kObjCharacters, 0x40000));

    ASSERT_NO_FATAL_FAILURE(DrawDot(8 + 2, 3));
    const std::vector<BYTE> drawn = CharacterBytes(1, 0);
    for (int i = 0; i < 100 && !(TargetMemory(package, bgCharacters + 32, 32) == drawn &&
                                 TargetMemory(package, kObjCharacters + 32, 32) == drawn);
         ++i)
        Settle(20);
    EXPECT_EQ(drawn, TargetMemory(package, bgCharacters + 32, 32));
    EXPECT_EQ(drawn, TargetMemory(package, kObjCharacters + 32, 32));
    // Every resend went to both places, and only there.
    const std::vector<TargetLogRecord> after = Received(package, "261");
    const unsigned long bgResent = BytesWrittenFrom(after, 0x06000000ul, 0x80000) - 0x8000;
    EXPECT_GE(bgResent, 0x8000ul);
    EXPECT_EQ(bgResent, BytesWrittenFrom(after, kObjCharacters, 0x40000) - 0x8000);
    EXPECT_EQ(BytesWrittenFrom(writes, 0, ~0ul) + 2 * bgResent, BytesWrittenFrom(after, 0, ~0ul));
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(PreviewObjRun, AConverterThatFailsStopsTheRunBeforeAnythingIsSentAndSaysWhy)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    package.SetSwitch("zgxcvtr", "ExitCode", 2);
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheMenu({m_files.cell}));
    ASSERT_TRUE(NewSetupShowingTheCells(m_files.cell, "", {{0, 0, 10, 20}}));

    Key(VK_F5);
    for (int i = 0; i < 300 && m_boxes.Count() == 0; ++i)
        Settle(20);
    ASSERT_EQ(1u, m_boxes.Count());
    CString failed;
    failed.LoadString(IDS_PREVIEW_CONVERSION_FAILED);
    EXPECT_EQ(0, m_boxes.Last().text.Find(failed)) << m_boxes.Last().text.GetString();
    EXPECT_NE(-1, m_boxes.Last().text.Find("told to exit with code 2")) << m_boxes.Last().text.GetString();
    EXPECT_TRUE(Received(package).empty());

    // With the converter mended the next F5 goes through.
    package.SetSwitch("zgxcvtr", "ExitCode", 0);
    ASSERT_TRUE(Run(package));
    EXPECT_EQ(1u, ConverterRuns(package));
    EXPECT_EQ(1u, Received(package, "512").size());
    EXPECT_EQ(1u, m_boxes.Count());
}
