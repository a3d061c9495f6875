// The records of copied and dragged OBJs as bytes: the 28-byte selection record ("BW.CAD"),
// the head of an OBJ block ("BW.CADobjdata") and the affine block ("BW.CADrotdata"). Copies
// and drops may come from another process, so every reader checks the block against the
// bytes really there and refuses a block that claims more than a cell can hold.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The selection record: little-endian 32-bit values in this order.
struct ObjClipRecord {
    int offsetX = 0;  // selection left minus the reference dot (0: no offset wanted)
    int offsetY = 0;
    int width1 = 0;  // width minus 1, in dots
    int height1 = 0;
    int kind = 2;            // 2: objects of a cell (1 screen cells, 0 dots from other editors)
    int unused = 0;          // not written by cells (other editors keep their colour mode here)
    int oneDimensional = 0;  // 1 when the source maps characters one-dimensionally
};
constexpr size_t ObjClipRecordSize = 28;

// The 28 bytes of a record.
std::vector<BYTE> BuildObjClipRecord(const ObjClipRecord& record);
// Reads a record of size bytes; false (out unchanged) when it is shorter than 28 bytes or
// its kind is not 0, 1 or 2.
bool ReadObjClipRecord(const void* block, size_t size, ObjClipRecord& out);

// Layout of an OBJ block: u32 count, the linked character path (260 bytes), the comment
// (1000 bytes), count records of 28 bytes, then one empty record.
constexpr size_t ObjBlockHeaderSize = 4 + MAX_PATH + 1000;

struct ObjBlockHead {
    int count = 0;
    std::string path;  // the linked character file of the copied OBJs
};
// Reads the head of an OBJ block of size bytes; false (out unchanged) when the count is
// above the 128 OBJs a cell holds, the records do not fit in the bytes or the path has no
// terminating zero in its field.
bool ReadObjBlockHead(const void* block, size_t size, ObjBlockHead& out);

// The affine block: u32 0, then 32 rotations, 32 horizontal and 32 vertical scales as
// 32-bit values.
constexpr size_t ObjAffineBlockSize = 388;
struct ObjAffineSets {
    int rotation[32] = {};
    int scaleX[32] = {};
    int scaleY[32] = {};
};
std::vector<BYTE> BuildObjAffineBlock(const ObjAffineSets& sets);
// False (out unchanged) when the block is shorter than 388 bytes.
bool ReadObjAffineBlock(const void* block, size_t size, ObjAffineSets& out);
