// The screen file formats apart from the document: the native tagged-block file ".zsc",
// the in-house file ".vsc" and the previous-generation file ".ksc" (read only). A reader
// parses the whole file from memory into a CScrFileContent and checks every size, count,
// index and text length against the bytes really there, so a document takes the content
// only from a file found sound; a writer writes a content into an open CFile.
#pragma once

#include "graphics/ScrCell.h"
#include "platform/String.h"

#include <windows.h>

#include <cstddef>
#include <vector>

class CFile;

// Everything a screen file holds.
struct CScrFileContent {
    int width = 0;                // in characters
    int height = 0;               // in characters
    int affine = 0;               // 0 text screen, 1 affine screen
    int colorMode = 0;            // 0 16 x 16, 1 256 x 1, 2 256 x 16 extended
    std::vector<CScrCell> cells;  // width x height, row-major
    CScrCell clearCode;           // the clear code (cleared 1)
    bool hasGrid = false;         // a material grid was read (".zsc" only)
    int gridOn = 0;
    int gridWidth = 2;
    int gridHeight = 2;
    CString link;     // the linked character path as stored (relative to the file's folder)
    CString comment;  // the comment

    // An empty content whose clear code is marked cleared.
    CScrFileContent() { clearCode.cleared = 1; }
};

// What a reader found.
enum ScrReadStatus {
    ScrReadOk = 0,
    ScrReadDamaged,      // "%s\n\nUnknown format or damaged file."
    ScrReadUnknown,      // "This file cannot be read because it is in a unknown format."
    ScrReadNewer,        // "This file cannot be loaded because it was created by newer version ..."
    ScrReadBadSize,      // a size no screen can have (".zsc": the screen-size message)
    ScrReadNoSizeOrMode  // a ".vsc" or ".ksc" trailer without a usable size or mode
};

// The largest width and height of a screen, in characters. Every reader refuses a file of
// a larger screen before it allocates anything for it.
const int kScrMaxSide = 1024;
// The longest linked path a file may store (characters before the terminator).
const int kScrMaxLinkLength = MAX_PATH - 1;

// True when a grid of width x height characters can be made: both in 1..kScrMaxSide and,
// for an affine screen, square.
bool IsScrSizeAllowed(long long width, long long height, int affine);
// True when a screen stores 8-bit entries: affine and not in the extended-palette mode.
inline bool UsesEightBitEntries(int affine, int colorMode) { return affine != 0 && colorMode != 2; }

// Parses a ".zsc" file. On ScrReadOk out holds the file; otherwise out is unspecified.
ScrReadStatus ParseZsc(const BYTE* data, size_t size, CScrFileContent& out);
// Writes content as a ".zsc" file of version 0x0102 with its seven blocks (SCRN in the
// entry width of content.colorMode, ESCR, CLRF, CLRC, GRID, LINK, CMNT). Throws the
// file's CFileException on a write error.
void WriteZscFile(CFile& file, const CScrFileContent& content);

// Parses a ".vsc" file (records of any length are read whole).
ScrReadStatus ParseVsc(const BYTE* data, size_t size, CScrFileContent& out);
// Writes content as a ".vsc" file ("BW-VSC01"); the comment is cut to 255 characters.
// Throws the file's CFileException on a write error.
void WriteVscFile(CFile& file, const CScrFileContent& content);

// Parses a ".ksc" file of version 1, 2 or 3 (the three cell orders). The stored link
// keeps its own extension; the caller makes it a ".zcg" path.
ScrReadStatus ParseKsc(const BYTE* data, size_t size, CScrFileContent& out);

// Writes value as the variable-length number of ".vsc" comments (7 bits a byte, least
// significant group first, bit 7 set on every byte but the last) into buffer (at least 5
// bytes); returns the byte count.
int WriteScrVarint(DWORD value, BYTE* buffer);
// Reads such a number of at most 5 bytes; false when the data ends first or it is longer.
bool ReadScrVarint(const BYTE*& data, const BYTE* end, DWORD& value);
