// A native cell file crafted byte by byte as the cell file format describes it (a 16-byte
// header, then the blocks CELL and ANIM), and its runtime files made as the converter stand-in
// makes them, for the tests that hand an animation list to the simulated target.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "standins/RuntimeFile.h"
#include "standins/TargetWire.h"
#include "support/TempFiles.h"

// One OBJ as the cell file keeps it.
struct CraftedObj {
    int x = 0, y = 0;
    int shape = 0, size = 0;  // 0 square, 1 wide, 2 tall; 0-3
    int name = 0, palette = 0, priority = 0;
    bool flipH = false, flipV = false, colors256 = false;
    int mode = 0;  // 0 normal, 1 translucent, 2 window
};

// A cell file of cells (each a list of OBJs) and one one-frame animation per entry of
// animations, which names the cell it shows.
inline std::vector<BYTE> CraftCellFile(const std::vector<std::vector<CraftedObj>>& cells,
                                       const std::vector<int>& animations)
{
    TargetWire::Bytes cellBlock;
    cellBlock.U32((DWORD)cells.size());
    for (const std::vector<CraftedObj>& cell : cells) {
        cellBlock.U32((DWORD)cell.size());
        for (const CraftedObj& obj : cell) {
            cellBlock.U16((WORD)obj.x);
            cellBlock.U16((WORD)obj.y);
            const BYTE flags[12] = {0,
                                    0,
                                    (BYTE)obj.flipH,
                                    (BYTE)obj.flipV,
                                    0,
                                    (BYTE)obj.mode,
                                    0,
                                    (BYTE)obj.colors256,
                                    (BYTE)obj.shape,
                                    (BYTE)obj.size,
                                    (BYTE)obj.priority,
                                    (BYTE)obj.palette};
            cellBlock.Append(flags, sizeof flags);
            cellBlock.U16((WORD)obj.name);
            cellBlock.U16(0);
        }
    }
    TargetWire::Bytes animBlock;
    animBlock.U32((DWORD)animations.size());
    for (size_t a = 0; a < animations.size(); ++a) {
        animBlock.U32((DWORD)a);
        animBlock.U32((DWORD)a);
        animBlock.U32(1);
        animBlock.U16((WORD)animations[a]);  // the frame's cell
        animBlock.U16(1);                    // duration
        const float rotation = 0.0f, scale = 1.0f;
        animBlock.Append(&rotation, 4);
        animBlock.Append(&scale, 4);
        animBlock.Append(&scale, 4);
        animBlock.U32(0);
        animBlock.U32(0);
    }
    TargetWire::Bytes blocks;
    for (const auto& block : {std::make_pair("CELL", &cellBlock), std::make_pair("ANIM", &animBlock)}) {
        std::vector<BYTE> data = block.second->Get();
        data.resize((data.size() + 3) & ~size_t(3), 0);
        blocks.Append(block.first, 4);
        blocks.U32((DWORD)(8 + data.size()));
        blocks.Append(data.data(), data.size());
    }
    TargetWire::Bytes file;
    file.Append("ZCOB", 4);
    file.U16(0xFEFF);
    file.U16(0x0104);
    file.U32((DWORD)(16 + blocks.Get().size()));
    file.U16(16);
    file.U16(2);
    file.Append(blocks.Get().data(), blocks.Get().size());
    return file.Get();
}

// Writes the cell file as prefix.zce in folder and its two runtime files beside it, as the
// converter stand-in does; the four names an animation list carries (the multi-cell ones empty).
inline void WriteConvertedCells(const TempFolder& folder, const std::vector<BYTE>& cellFile,
                                std::string (&names)[4])
{
    const std::string prefix = folder.Path("preview");
    WriteBytes(prefix + ".zce", cellFile);
    const RuntimeKind kinds[2] = {RuntimeCell, RuntimeCellAnimation};
    for (int i = 0; i < 2; ++i) {
        std::vector<BYTE> runtime;
        CRuntimeFile::Make(kinds[i], cellFile, runtime);
        names[i] = prefix + CRuntimeFile::GetExtension(kinds[i]);
        WriteBytes(names[i], runtime);
    }
    names[2].clear();
    names[3].clear();
}
