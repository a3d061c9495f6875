// The ".zmc" multi-cell file in memory: CMultiCellFileContents holds everything a file
// stores (multi-cells, animations, the document comment and the link text); the reader
// turns the bytes of a file into it and the writer turns it back into bytes. The reader
// accepts versions 0x0100 to 0x0103 and the magics "ZCMC" and "ZCCA"; the writer writes
// version 0x0103 with its twelve blocks. Both are free of documents and windows, so that a
// document applies a file only once the whole file has been read.
#pragma once

#include "MultiCellData.h"

#include "graphics/AnimeSequence.h"
#include "platform/String.h"

#include <windows.h>

#include <memory>
#include <vector>

class CMultiCellFileContents
{
public:
    enum { MaxMultiCells = 4096, MaxAnimations = 4096, LabelField = 64, WrittenVersion = 0x0103 };

    std::vector<std::unique_ptr<CMultiCellData>> m_multiCells;
    std::vector<std::unique_ptr<CAnimeSequence>> m_animations;
    CString m_comment;
    // The stored link text (relative to the file's folder when written so); m_hasLink is
    // false when the file has no LINK block.
    CString m_link;
    bool m_hasLink = false;
};

// The tags of the twelve blocks, in the order the writer writes them.
extern const DWORD kMultiCellBlockTags[12];

// Reads the bytes of a whole file. False when the file is damaged: a short or unknown
// header, a version outside 0x0100..0x0103, a block that runs past the end or is shorter
// than its head, counts that run past their block or disagree with the placements (MCEL)
// or animations (ANIM) block, or more than 256 placements in one multi-cell. On false out
// is left empty. Blocks of other tags are skipped; a later block of a tag replaces an
// earlier one.
bool ReadMultiCellFile(const BYTE* data, size_t size, CMultiCellFileContents& out);

// The bytes of a version 0x0103 file of the given multi-cells (nullptr entries are written
// as empty ones), animations, comment and link text.
std::vector<BYTE> WriteMultiCellFile(const std::vector<const CMultiCellData*>& multiCells,
                                     const std::vector<const CAnimeSequence*>& animations,
                                     const char* comment, const char* link);
