// CObjFileZce: the native cell file ".zce" (magic "ZCOB"), built from a cell document's
// data and parsed into a CCellFileContents. The file is the common tagged-block layout with
// fifteen blocks: CELL (OBJ records, 1D names when characters are mapped 1D), CNUM (the
// editing names), CHAR (the characters in 1D order), GRP, ANIM, ACTL, MODE, LABL, CMNT,
// CCMT, ECMT, FCMT, CLBL, EXTR and LINK. Blocks of other tags are skipped. The parser
// checks every block size, count and text against the bytes really there before it takes
// anything, so a damaged file is refused as a whole.
#pragma once
#include <windows.h>

#include "CellFileContents.h"

#include <vector>

class CObjDoc;
class CChrImage;

class CObjFileZce
{
public:
    enum : WORD { WrittenVersion = 0x0104, OldestVersion = 0x0100 };

    // The whole file of the document's cells and animations. link is the stored link text;
    // with oneDimensional the CELL block carries 1D names and a CHAR block follows CNUM,
    // its characters taken from characters (blank where it is null or too small).
    // With oneDimensionalImage (used only with oneDimensional), every character written to
    // CHAR is also stored into that image at the next tile position in order, the padding
    // after a reference advancing the position without storing; positions past the image's
    // end are not stored. Throws CMemoryException when memory runs out.
    static std::vector<BYTE> Build(CObjDoc& doc, const char* link, bool oneDimensional, CChrImage* characters,
                                   CChrImage* oneDimensionalImage = nullptr);

    // Parses a whole file into out (which must be empty). CellFileDamaged for a wrong
    // header or version, a block or count that does not fit, more than 4096 cells or
    // animations, more than 128 OBJs in a cell or a link of 260 bytes or more; out is then
    // left empty.
    static CellFileResult Parse(const BYTE* data, size_t size, CCellFileContents& out);
};
