// Preview runs of the OBJ layer from the assembled program with real documents opened through
// File > Open: a cell file, a multi-cell file over it with an animation of its own, and a cell
// file in one-dimensional mapping. F5 runs the converter through the viewer package stand-in
// and sends the animation list; a dot drawn afterwards with the pen in the character window
// reaches the target's OBJ memory, at idle for the two-dimensional characters and with the
// next run for the one-dimensional ones, which the converter run makes anew from the cells. A
// character file shown on two BG layers and the OBJ layer is resent to each place it went. A
// converter that fails stops the run before anything is sent, with its own text.
#include "support/ViewerStandins.h"
#include "tests/app/ProgramEditingFixture.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include "cell/ObjDoc.h"
#include "cell/ObjFileZce.h"
#include "character/ChrDoc.h"
#include "character/ChrView.h"
#include "graphics/ChrImage.h"
#include "multicell/MultiCellDoc.h"
#include "preview/PreviewDoc.h"
#include "res/PreviewLinkIds.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const unsigned long kObjCharacters = 0x06400000ul, kObjPalette = 0x05000200ul;

class PreviewObjRun : public program_test::ProgramEditing
{
protected:
    void BeforeStart() override
    {
        // Character 1 is filled with colour 3; two cells of it with an animation each, and a
        // multi-cell file over them.
        m_files = WriteMultiCellFiles(m_folder, {MakePlacement(0, 0, 0), MakePlacement(16, 8, 1)});
        {
            // The multi-cell file with an animation of its multi-cell.
            MultiCellTestDoc multi;
            ASSERT_EQ(multi.LoadMultiCellFile(m_files.multiCell.c_str()), 1);
            ASSERT_NE(multi.AddAnimation(multi.GetAnimationCount(), 0), 0);
            ASSERT_EQ(multi.SaveMultiCellFile(m_files.multiCell.c_str()), 1);
        }
        // The same characters used by cells in one-dimensional mapping (boundary 1: 64 KB of
        // OBJ characters): an 8 x 8 OBJ of character 1 and a 16 x 16 one of characters 4-7.
        m_oneDimensional = m_folder.Path("walk.zce");
        CellTestObjDoc cells;
        cells.SetLinkedCharFile(m_files.character.c_str());
        cells.SetMappingMode(0);
        cells.SetBoundaryCode(1);
        ASSERT_EQ(cells.AddCell(), 0);
        cells.GetCell(0)->AddObjValues(0, 0, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        cells.GetCell(0)->AddObjValues(0, 8, 0, 4, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        ASSERT_NE(cells.AddAnimation(0, 0), 0);
        CChrImage characters;
        ASSERT_TRUE(characters.ReadZcg(m_files.character.c_str()));
        const std::vector<BYTE> bytes = CObjFileZce::Build(cells, "tiles.zcg", true, &characters);
        std::ofstream(m_oneDimensional, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    static CellPlacement MakePlacement(int x, int y, int animation)
    {
        CellPlacement placement{};
        placement.x = x;
        placement.y = y;
        placement.animation = animation;
        placement.Flag = 1;
        return placement;
    }
    // Opens the character file (which brings its palette) and then the cell files named,
    // through File > Open.
    void OpenThroughTheMenu(const std::vector<std::string>& cellFiles)
    {
        m_characters = dynamic_cast<CChrDoc*>(OpenThroughMenu(m_files.character));
        ASSERT_NE(m_characters, nullptr);
        for (const std::string& path : cellFiles)
            ASSERT_NE(OpenThroughMenu(path), nullptr) << path;
        Settle();
    }
    // A new setup showing the OBJ layer of the cell file (and the multi-cell file when one is
    // given) with one entry per animation named: {number, multi-cell, x, y}.
    struct Entry {
        int number, multiCell, x, y;
    };
    bool NewSetupShowingTheCells(const std::string& cell, const std::string& multiCell,
                                 const std::vector<Entry>& entries)
    {
        CPreviewDoc* setup = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
        if (setup == nullptr)
            return false;
        CPreviewCellItem& obj = setup->GetDetail().m_cell;
        obj.ModifyState(CPreviewCellItem::StateShown | CPreviewCellItem::StateAutoRelated,
                        CPreviewCellItem::StateShown);
        obj.m_colorPaletteFile.m_fileName = m_files.palette.c_str();
        obj.m_characterFile.m_fileName = m_files.character.c_str();
        obj.m_cellFile.m_fileName = cell.c_str();
        if (!multiCell.empty())
            obj.m_multiCellFile.m_fileName = multiCell.c_str();
        obj.RemoveAllAnimations();
        for (const Entry& e : entries) {
            CPreviewAnimationItem* entry = obj.AddAnimation();
            entry->SetState(CPreviewAnimationItem::StateShown |
                            (e.multiCell ? CPreviewAnimationItem::StateMultiCell : 0));
            entry->m_labelId = e.number;
            entry->m_positionX = e.x;
            entry->m_positionY = e.y;
        }
        obj.RefreshPaletteFile();
        obj.RefreshCharacterFile(false);
        obj.RefreshCellFile(true, false);
        if (!multiCell.empty())
            obj.RefreshMultiCellFile(true, false);
        for (const auto& entry : obj.m_animations)
            if (entry->HasState(CPreviewAnimationItem::StateLabelNotFound))
                return false;
        return true;
    }
    // Presses F5 and waits until the target received the run's closing BG control write (the
    // count-th run since the simulator started).
    bool Run(ViewerPackage& package, int count = 1)
    {
        Key(VK_F5);
        auto runs = [&] {
            int ended = 0;
            for (const TargetLogRecord& record : package.TargetLog())
                ended += record.Get("dir") == "in" && record.Get("type") == "259" &&
                         record.Number("address") == 0x04000008ul;
            return ended;
        };
        for (int i = 0; i < 300 && runs() < count; ++i)
            Settle(20);
        return runs() >= count;
    }
    // The records the target received (of type, when given).
    static std::vector<TargetLogRecord> Received(const ViewerPackage& package, const char* type = nullptr)
    {
        std::vector<TargetLogRecord> in;
        for (const TargetLogRecord& record : package.TargetLog()) {
            EXPECT_FALSE(record.Has("violation")) << record.Get("violation");
            if (record.Get("dir") == "in" && (type == nullptr || record.Get("type") == type))
                in.push_back(record);
        }
        return in;
    }
    // The bytes the memory writes of the last run brought to [address, address + size), in total.
    static unsigned long BytesWrittenFrom(const std::vector<TargetLogRecord>& writes, unsigned long address,
                                          unsigned long size)
    {
        unsigned long total = 0;
        for (const TargetLogRecord& record : writes)
            if (record.Number("address") >= address && record.Number("address") < address + size)
                total += record.Number("n");
        return total;
    }
    // The placements the target received: one per shown entry, numbered in list order.
    static void ExpectPlacements(const ViewerPackage& package, const std::vector<POINT>& expected)
    {
        const std::vector<TargetLogRecord> placements = Received(package, "519");
        ASSERT_EQ(expected.size(), placements.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(std::to_string(i), placements[i].Get("index"));
            EXPECT_EQ(std::to_string(expected[i].x), placements[i].Get("x")) << i;
            EXPECT_EQ(std::to_string(expected[i].y), placements[i].Get("y")) << i;
        }
    }
    // n bytes of the target's memory at address.
    std::vector<BYTE> TargetMemory(ViewerPackage& package, unsigned long address, unsigned long n)
    {
        const std::string path = m_folder.Path("memory.bin");
        char command[64];
        sprintf_s(command, "dump 0x%08lX %lu ", address, n);
        if (package.Command(command + path) != "ok dump")
            return {};
        std::ifstream in(path, std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The 32 bytes of the 16-colour character at (column, row) of the open character
    // document, as the target holds characters: two dots a byte, the left one low.
    std::vector<BYTE> CharacterBytes(int column, int row)
    {
        std::vector<BYTE> bytes(32, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                int palette = 0, index = 0;
                EXPECT_TRUE(
                    m_characters->GetImage()->GetPixelIndex(column * 8 + x, row * 8 + y, &palette, &index));
                bytes[y * 4 + x / 2] |= static_cast<BYTE>((index & 15) << (x % 2 ? 4 : 0));
            }
        return bytes;
    }
    // Draws one dot with the pen in colour 11 of Color Palette 1 into the character window.
    void DrawDot(int x, int y)
    {
        ASSERT_NO_FATAL_FAILURE(DrawDotWithThePen(m_characters, x, y, 11));
        int palette = 0, index = 0;
        ASSERT_TRUE(m_characters->GetImage()->GetPixelIndex(x, y, &palette, &index));
        ASSERT_EQ(11, index);
    }
    // Whether the target's OBJ memory holds the two-dimensional character (column, row) of the
    // document where the character document puts it, waiting up to about 2 s.
    bool TargetHoldsCharacter(ViewerPackage& package, int column, int row)
    {
        const unsigned long at =
            kObjCharacters + 32ul * (row * m_characters->GetImage()->GetTileWidth() + column);
        for (int i = 0; i < 100; ++i) {
            if (TargetMemory(package, at, 32) == CharacterBytes(column, row))
                return true;
            Settle(20);
        }
        return false;
    }

    MultiCellFiles m_files;
    std::string m_oneDimensional;
    CChrDoc* m_characters = nullptr;
};

// The converter's conversions that succeeded, and those of them with a multi-cell file.
size_t ConverterRuns(const ViewerPackage& package, bool multiCellOnly = false)
{
    size_t runs = 0;
    for (const std::string& line : package.LogLines("zgxcvtr.log"))
        runs += line.rfind("converted=", 0) == 0 &&
                (!multiCellOnly || line.find(" multicell=1") != std::string::npos);
    return runs;
}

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
    CPreviewCellItem& obj = detail.m_cell;
    obj.ModifyState(CPreviewCellItem::StateShown | CPreviewCellItem::StateAutoRelated,
                    CPreviewCellItem::StateShown);
    obj.m_colorPaletteFile.m_fileName = m_files.palette.c_str();
    obj.m_characterFile.m_fileName = m_files.character.c_str();
    obj.RefreshPaletteFile();
    obj.RefreshCharacterFile(false);
    obj.RemoveAllAnimations();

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
    // Every resend went to both places, and only there (a click of the pen may be sent as it
    // goes down and again as it ends).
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
