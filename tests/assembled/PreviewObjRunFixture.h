// The assembled program with the files of an OBJ layer preview written before it starts (a
// character file with its palette, two cells of it with an animation each, a multi-cell file
// over them with an animation of its own, and a cell file of the same characters in
// one-dimensional mapping), and what the preview run tests do with them: open them through
// File > Open, make a setup showing the OBJ layer, press F5 and read the simulated target.
#pragma once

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

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace preview_obj_run {

const unsigned long kObjCharacters = 0x06400000ul, kObjPalette = 0x05000200ul;

class Fixture : public program_test::ProgramEditing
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
    // The OBJ layer of detail shown with the files' palette and characters, no animations.
    void ShowObjLayerWithoutCells(CPreviewDetail& detail)
    {
        CPreviewCellItem& obj = detail.m_cell;
        obj.ModifyState(CPreviewCellItem::StateShown | CPreviewCellItem::StateAutoRelated,
                        CPreviewCellItem::StateShown);
        obj.m_colorPaletteFile.m_fileName = m_files.palette.c_str();
        obj.m_characterFile.m_fileName = m_files.character.c_str();
        obj.RefreshPaletteFile();
        obj.RefreshCharacterFile(false);
        obj.RemoveAllAnimations();
    }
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
inline size_t ConverterRuns(const ViewerPackage& package, bool multiCellOnly = false)
{
    size_t runs = 0;
    for (const std::string& line : package.LogLines("zgxcvtr.log"))
        runs += line.rfind("converted=", 0) == 0 &&
                (!multiCellOnly || line.find(" multicell=1") != std::string::npos);
    return runs;
}

}  // namespace preview_obj_run
