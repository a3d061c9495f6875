// Native cell and multi-cell files crafted byte by byte as their formats describe them (a
// 16-byte header, then the blocks CELL and ANIM, or MCEL and ANIM), and their runtime files
// made as the converter stand-in makes them, for the tests that hand an animation list to the
// simulated target.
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

// An ANIM block of one one-frame animation per entry, which names the (multi-)cell it shows.
inline std::vector<BYTE> CraftAnimations(const std::vector<int>& animations)
{
    TargetWire::Bytes block;
    block.U32((DWORD)animations.size());
    for (size_t a = 0; a < animations.size(); ++a) {
        block.U32((DWORD)a);
        block.U32((DWORD)a);
        block.U32(1);
        block.U16((WORD)animations[a]);  // the frame's cell or multi-cell
        block.U16(1);                    // duration
        const float rotation = 0.0f, scale = 1.0f;
        block.Append(&rotation, 4);
        block.Append(&scale, 4);
        block.Append(&scale, 4);
        block.U32(0);
        block.U32(0);
    }
    return block.Get();
}

// A native file of magic and version: the 16-byte header and the blocks, each padded to 4.
inline std::vector<BYTE> CraftNativeFile(const char* magic, WORD version,
                                         const std::vector<std::pair<const char*, std::vector<BYTE>>>& blocks)
{
    TargetWire::Bytes body;
    for (const auto& block : blocks) {
        std::vector<BYTE> data = block.second;
        data.resize((data.size() + 3) & ~size_t(3), 0);
        body.Append(block.first, 4);
        body.U32((DWORD)(8 + data.size()));
        body.Append(data.data(), data.size());
    }
    TargetWire::Bytes file;
    file.Append(magic, 4);
    file.U16(0xFEFF);
    file.U16(version);
    file.U32((DWORD)(16 + body.Get().size()));
    file.U16(16);
    file.U16((WORD)blocks.size());
    file.Append(body.Get().data(), body.Get().size());
    return file.Get();
}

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
    return CraftNativeFile("ZCOB", 0x0104,
                           {{"CELL", cellBlock.Get()}, {"ANIM", CraftAnimations(animations)}});
}

// A multi-cell file of multi-cells (each a list of cell animations placed at x, y) and one
// one-frame animation per entry of animations, which names the multi-cell it shows.
struct CraftedPlacement {
    int x = 0, y = 0, animation = 0;
};
inline std::vector<BYTE> CraftMultiCellFile(const std::vector<std::vector<CraftedPlacement>>& multiCells,
                                            const std::vector<int>& animations)
{
    TargetWire::Bytes placements;
    placements.U32((DWORD)multiCells.size());
    for (const std::vector<CraftedPlacement>& multiCell : multiCells) {
        placements.U32((DWORD)multiCell.size());
        for (const CraftedPlacement& placement : multiCell) {
            placements.U32((DWORD)placement.x);
            placements.U32((DWORD)placement.y);
            placements.U32((DWORD)placement.animation);
        }
    }
    return CraftNativeFile("ZCMC", 0x0103,
                           {{"MCEL", placements.Get()}, {"ANIM", CraftAnimations(animations)}});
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

// Writes the multi-cell file as prefix.zmc in folder and its two runtime files beside it; the
// two multi-cell names of an animation list.
inline void WriteConvertedMultiCells(const TempFolder& folder, const std::vector<BYTE>& multiCellFile,
                                     std::string (&names)[4])
{
    const std::string prefix = folder.Path("preview");
    WriteBytes(prefix + ".zmc", multiCellFile);
    const RuntimeKind kinds[2] = {RuntimeMultiCell, RuntimeMultiCellAnimation};
    for (int i = 0; i < 2; ++i) {
        std::vector<BYTE> runtime;
        CRuntimeFile::Make(kinds[i], multiCellFile, runtime);
        names[2 + i] = prefix + CRuntimeFile::GetExtension(kinds[i]);
        WriteBytes(names[2 + i], runtime);
    }
}
