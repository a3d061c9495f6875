// Helpers of the cell file tests: a sample document that sets every field the formats
// keep, and edits of tagged-block files (find, insert and drop blocks, patch numbers).
#pragma once
#include <windows.h>

#include "CellTestSupport.h"
#include "graphics/BlockFile.h"

#include <cstring>
#include <string>
#include <vector>

// Two cells whose OBJs use every attribute, a cell comment and colour labels, a
// document comment and two animations with transforms, comments and a 64-character label.
inline void FillSampleDocument(CObjDoc& doc)
{
    ASSERT_EQ(doc.AddCell(), 0);
    ASSERT_EQ(doc.AddCell(), 1);
    CObjSet* first = doc.GetCell(0);
    // group, x, y, name, palette, size, flips, 256 colours, translucent, window, mosaic,
    // affine, double size, affine index, priority
    first->AddObjValues(1, -8, -16, 5, 3, 0x11, 1, 0, 1, 0, 1, 0, 0, 0, 2);
    first->AddObjValues(1, 100, 50, 5, 3, 0x11, 2, 0, 0, 1, 0, 0, 0, 0, 1);
    first->AddObjValues(0, -256, 127, 40, 15, 0x32, 0, 1, 0, 0, 0, 1, 1, 3, 3);
    first->AddObjValues(0, 0, 0, 6, 0, 0x00, 3, 0, 0, 0, 0, 0, 0, 0, 0);
    first->SetComment("first cell");
    first->SetColour(3, 0);
    CObjSet* second = doc.GetCell(1);
    second->AddObjValues(2, 255, -128, 7, 0, 0x01, 3, 0, 0, 0, 0, 0, 0, 0, 0);
    second->SetColour(-1, 0x123456);
    doc.SetComment("document comment");

    ASSERT_TRUE(doc.AddAnimation(0, 0));
    ASSERT_TRUE(doc.AddAnimation(1, 0));
    CAnimeSequence* walk = doc.GetAnimation(0);
    CAnimeFrame frame;
    frame.cell = 1;
    frame.duration = 7;
    frame.scaleX = 1.5f;
    frame.scaleY = 0.5f;
    frame.rotation = 90.0f;
    frame.x = -3;
    frame.y = 4;
    frame.comment = "turning";
    walk->SetFrame(0, frame);
    walk->AddFrame(0, 2, 1.0f, 1.0f, 0.0f, 0, 0, "resting");
    walk->SetLabel(std::string(64, 'W').c_str());
    walk->SetComment("walking");
    walk->SetLoop(0);
    doc.GetAnimation(1)->SetLabel("Jump");
}

// The offset of the head of the first block of the tag in a tagged-block file; 0 when
// there is none.
inline size_t FindBlock(const std::vector<BYTE>& file, const char (&tag)[5])
{
    size_t at = kBlockFileHeaderSize;
    while (at + 8 <= file.size()) {
        DWORD size = 0;
        std::memcpy(&size, &file[at + 4], 4);
        if (std::memcmp(&file[at], tag, 4) == 0)
            return at;
        if (size < 8)
            return 0;
        at += size;
    }
    return 0;
}

inline DWORD GetU32(const std::vector<BYTE>& file, size_t at)
{
    DWORD value = 0;
    std::memcpy(&value, &file[at], 4);
    return value;
}

inline void SetU32(std::vector<BYTE>& file, size_t at, DWORD value) { std::memcpy(&file[at], &value, 4); }

inline void SetU16(std::vector<BYTE>& file, size_t at, WORD value) { std::memcpy(&file[at], &value, 2); }

// Sets the header's file size and block count after an edit.
inline void FixHeader(std::vector<BYTE>& file, int blockDelta)
{
    SetU32(file, 8, static_cast<DWORD>(file.size()));
    WORD count = 0;
    std::memcpy(&count, &file[14], 2);
    SetU16(file, 14, static_cast<WORD>(count + blockDelta));
}

// Inserts a whole block (head and data as given) at the offset and fixes the header.
inline void InsertBlock(std::vector<BYTE>& file, size_t at, const std::vector<BYTE>& block)
{
    file.insert(file.begin() + static_cast<long>(at), block.begin(), block.end());
    FixHeader(file, 1);
}

// Drops the first block of the tag and fixes the header.
inline void DropBlock(std::vector<BYTE>& file, const char (&tag)[5])
{
    const size_t at = FindBlock(file, tag);
    ASSERT_NE(at, 0u);
    const DWORD size = GetU32(file, at + 4);
    file.erase(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + size));
    FixHeader(file, -1);
}
