// CObjFileKob: the previous-generation cell file ".kob" (versions "BW-KOB01" to
// "BW-KOB05"), read only. Its records are those of ".vob" (CObjFileVob) with the cell
// headers of each version, the size table of versions 01 and 02 and the swapped flips of
// version 01; a record of any other tag ends the reading.
#pragma once
#include <windows.h>

#include "CellFileContents.h"

class CObjDoc;

class CObjFileKob
{
public:
    // Parses a ".kob" file into out (which must be empty): CellFileUnknownFormat when the
    // trailer is not a known version or a required record or every cell is missing,
    // CellFileDamaged for a record or count that does not fit, CellFileNewerVersion for a
    // "VER " above 5. out is left empty on failure.
    static CellFileResult Parse(const BYTE* data, size_t size, CObjDoc& sizeCodes, CCellFileContents& out);
};
