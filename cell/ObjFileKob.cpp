/*
 * Reads a .kob file by checking the trailer's digit and handing the bytes to the record walk
 * shared with .vob.
 */
#include "ObjFileKob.h"

#include "ObjFileVob.h"

CellFileResult CObjFileKob::Parse(const BYTE* data, size_t size, CObjDoc& sizeCodes, CCellFileContents& out)
{
    const int fileVersion = CObjFileVob::TrailerVersion(data, size, "BW-KOB0");
    if (fileVersion < 1 || fileVersion > 5)
        return CellFileUnknownFormat;
    const CellFileResult result =
        CObjFileVob::ParseRecords(data, size, CObjFileVob::Kob, fileVersion, sizeCodes, out);
    if (result != CellFileRead)
        return result;
    // The number from the walked record can differ from the trailer's.
    if (out.m_version > 5) {
        out = CCellFileContents();
        return CellFileNewerVersion;
    }
    return CellFileRead;
}
