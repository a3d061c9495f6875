// CCellFileContents: what a cell file gives the cell document, read completely before the
// document takes any of it, so that a refused file changes nothing. The readers of the
// native and the older cell files fill it; CObjDoc::AdoptFileContents moves it in.
#pragma once

#include "graphics/AnimeSequence.h"
#include "graphics/ObjSet.h"
#include "platform/String.h"

#include <memory>
#include <vector>

class CCellFileContents
{
public:
    enum { MaxCells = 4096, MaxAnimations = 4096 };

    std::vector<std::unique_ptr<CObjSet>> m_cells;              // at most 4096
    std::vector<std::unique_ptr<CAnimeSequence>> m_animations;  // at most 4096
    int m_2d = 1;                                               // 1 = 2D mapping
    int m_boundary = 0;                                         // 1D boundary code 0..3
    int m_compress = 1;                                         // 1 = file units
    int m_forceCharOutput = 0;
    CString m_comment;
    CString m_link;     // the link text as stored (relative to the file's folder)
    int m_version = 0;  // the file's version number
};

// The result of a cell file reader.
enum CellFileResult {
    CellFileRead = 0,       // read; the contents are complete
    CellFileDamaged,        // sizes or counts do not fit: "<path>\n\nUnknown format or damaged file."
    CellFileUnknownFormat,  // not this format: "This file cannot be read because ..."
    CellFileNewerVersion,   // made by a newer version: "This file cannot be loaded because ..."
    CellFileWrongVersion,   // an in-house file whose version text is not one this reader knows
};

// The text cut to at most maxBytes bytes, never inside a double-byte character.
CString CutTextToBytes(const char* text, size_t maxBytes);
