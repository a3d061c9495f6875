/*
 * Turns the selection record, the head of an OBJ block and the affine block into bytes and back.
 * The builders write 32-bit values in the same field order in which the readers take them, so the
 * two lists of fields must change together. Each reader checks the size first, fills local values
 * and assigns the result last, so a refused block leaves the caller's data alone.
 */
#include "ObjClipRecords.h"

#include <cstring>

#include "ObjSet.h"
#include "platform/ByteReader.h"

std::vector<BYTE> BuildObjClipRecord(const ObjClipRecord& record)
{
    CByteWriter writer;
    for (int v : {record.offsetX, record.offsetY, record.width1, record.height1, record.kind, record.unused,
                  record.oneDimensional})
        writer.PutU32(DWORD(v));
    return std::vector<BYTE>(writer.Data(), writer.Data() + writer.Size());
}

bool ReadObjClipRecord(const void* block, size_t size, ObjClipRecord& out)
{
    if (!block || size < ObjClipRecordSize)
        return false;
    CByteReader reader(block, size);
    ObjClipRecord r;
    // Seven fields of four bytes are the 28 bytes checked above, so the single reads need no test.
    for (int* field : {&r.offsetX, &r.offsetY, &r.width1, &r.height1, &r.kind, &r.unused, &r.oneDimensional})
        reader.ReadI32(*field);
    if (r.kind < 0 || r.kind > 2)
        return false;
    out = r;
    return true;
}

bool ReadObjBlockHead(const void* block, size_t size, ObjBlockHead& out)
{
    if (!block)
        return false;
    CByteReader reader(block, size);
    DWORD count = 0;
    // The path field must lie inside the block before memchr looks through it for the terminating
    // zero.
    if (!reader.ReadU32(count) || count > DWORD(MaxObjs) || !reader.Has(MAX_PATH))
        return false;
    const char* path = reinterpret_cast<const char*>(reader.Current());
    const void* end = std::memchr(path, 0, MAX_PATH);
    // Records start at byte 1264 (4 + 260 + 1000), past the comment. The empty record after them
    // is not asked for.
    if (!end || !reader.Seek(ObjBlockHeaderSize) ||
        !CByteReader::CountFits(count, ObjRecordBytes, reader.Remaining()))
        return false;
    out.count = int(count);
    out.path.assign(path, static_cast<const char*>(end));
    return true;
}

std::vector<BYTE> BuildObjAffineBlock(const ObjAffineSets& sets)
{
    CByteWriter writer;
    writer.PutU32(0);
    for (const int* table : {sets.rotation, sets.scaleX, sets.scaleY})
        for (int i = 0; i < 32; ++i)
            writer.PutU32(DWORD(table[i]));
    return std::vector<BYTE>(writer.Data(), writer.Data() + writer.Size());
}

bool ReadObjAffineBlock(const void* block, size_t size, ObjAffineSets& out)
{
    if (!block || size < ObjAffineBlockSize)
        return false;
    CByteReader reader(block, size);
    reader.Seek(4);
    ObjAffineSets sets;
    for (int* table : {sets.rotation, sets.scaleX, sets.scaleY})
        for (int i = 0; i < 32; ++i)
            reader.ReadI32(table[i]);
    out = sets;
    return true;
}
