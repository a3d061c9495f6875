// CObjFileVob: the in-house cell file ".vob" and the records it shares with the
// previous-generation ".kob" (CObjFileKob). Both are sequences of records of a
// four-character tag, a u32 data size and the data, ending in "VER " with an eight-character
// version text and "END ". The cells' OBJs are the hardware's three 16-bit attribute words
// with all 32 affine sets; counts are varints (7 bits a byte, low group first) and texts a
// one-byte length with the characters. Every record is parsed inside its own size, and
// counts are bounded (4096 cells and animations, 32 affine sets, 4096 frames), so a damaged
// file is refused as a whole.
#pragma once
#include <windows.h>

#include "CellFileContents.h"

#include <vector>

class CObjDoc;
class CByteReader;

class CObjFileVob
{
public:
    // The record walk of the two formats.
    enum Variant { Vob, Kob };
    // Bytes at the end of a file that hold the "VER " and "END " records.
    enum { TrailerBytes = 24 };

    // The whole ".vob" file of the document; link is the stored link text, repack gives
    // the characters of each cell running names, ccam is the byte of the "CCAM" record.
    // Texts longer than 255 bytes are cut at a character boundary.
    static std::vector<BYTE> Build(CObjDoc& doc, const char* link, bool repack, BYTE ccam);

    // Parses a ".vob" file into out (which must be empty): CellFileWrongVersion when the
    // trailer's version text is not "BW-VOB01" or "BW-VOB02", CellFileDamaged for a
    // record or count that does not fit, CellFileUnknownFormat when a required record
    // or every cell is missing, CellFileNewerVersion for a "VER " of 3 or more. out is
    // left empty on failure.
    static CellFileResult Parse(const BYTE* data, size_t size, CObjDoc& sizeCodes, CCellFileContents& out);

    // The record walk shared with ".kob": fileVersion is the trailer's version number
    // (which decides how the cells are read); the version of the "VER " record is left in
    // out.m_version. Returns CellFileDamaged or CellFileUnknownFormat, else CellFileRead.
    static CellFileResult ParseRecords(const BYTE* data, size_t size, Variant variant, int fileVersion,
                                       CObjDoc& sizeCodes, CCellFileContents& out);

    // The version number of the trailer's text after prefix ("BW-VOB0" / "BW-KOB0"), or 0
    // when the text does not start with it or the file is shorter than the trailer.
    static int TrailerVersion(const BYTE* data, size_t size, const char* prefix);

    // One cell of the older OBJ layout: its affine sets (u16 rotation, scale X, scale Y
    // each) and its OBJs' attribute words (three u16 each), where they lie in the bytes read.
    struct OlderCellSpan {
        DWORD sets = 0;
        const BYTE* affine = nullptr;
        DWORD count = 0;
        const BYTE* words = nullptr;
    };
    // Reads one cell's head in the layout of the variant and version and steps over its
    // affine sets and attribute words; false when a count does not fit the bytes left or
    // more than 32 affine sets are given.
    static bool ReadOlderCell(CByteReader& in, Variant variant, int fileVersion, OlderCellSpan& span);
    // Splits a block of a u16 cell count and, per cell, the older layout of ".vob" into its
    // cells; false (cells empty) when more than 4096 cells are given or any count does not
    // fit the block. Bytes after the last cell are not looked at.
    static bool SplitCellBlock(const BYTE* data, size_t size, std::vector<OlderCellSpan>& cells);

    // Writes value as a varint into buffer (at least 5 bytes); returns the byte count.
    static int WriteVarint(BYTE* buffer, DWORD value);
    // Reads a varint; false when the bytes end first or it runs past 5 bytes.
    static bool ReadVarint(CByteReader& reader, DWORD& value);
};
