// CObjDoc: what the cell list asks of the document: whole cells through the clipboard (one
// OBJ block of the whole cell per copied cell, read back into new cells with the same
// checks as any block from another process), the bounds of a cell and its image.
#include "ObjDoc.h"

#include "graphics/CadDataSource.h"
#include "platform/ByteReader.h"

#include <cstdio>
#include <cstring>

namespace {
// The block of a whole cell: count, linked path (260), comment (1000), then the records.
const size_t kPathOffset = 4;
const size_t kPathField = MAX_PATH;
const size_t kCommentOffset = kPathOffset + kPathField;
const size_t kCommentField = 1000;
const size_t kRecordsOffset = kCommentOffset + kCommentField;

// The text of a field of a block: up to its first zero byte, never past the field or the
// block's end.
CString FieldText(const BYTE* block, size_t size, size_t offset, size_t field)
{
    if (offset >= size)
        return CString();
    const size_t available = size - offset < field ? size - offset : field;
    const char* start = reinterpret_cast<const char*>(block + offset);
    return CString(start, static_cast<int>(strnlen(start, available)));
}
}  // namespace

CLIPFORMAT CObjDoc::CellBlockFormat(int n)
{
    char name[40];
    std::snprintf(name, sizeof(name), "BW.CADobjlistalldata%d", n);
    return static_cast<CLIPFORMAT>(::RegisterClipboardFormatA(name));
}

int CObjDoc::CopyItemsToClipboard(const int* indices, int count, CCadDataSource* source)
{
    if (!indices || !source)
        return 0;
    for (int i = 0; i < count; ++i) {
        CObjSet* cell = GetCell(indices[i]);
        const CLIPFORMAT format = CellBlockFormat(i);
        if (!cell || format == 0 || !source->CacheBytes(format, cell->BuildSetBlock()))
            return 0;
    }
    return 1;
}

bool CObjDoc::IsCellBlockSound(const BYTE* block, size_t size)
{
    if (!block || size < kRecordsOffset)
        return false;
    CByteReader reader(block, size);
    DWORD count = 0;
    return reader.ReadU32(count) && count <= static_cast<DWORD>(MaxObjs) &&
           CByteReader::CountFits(count, ObjRecordBytes, size - kRecordsOffset);
}

int CObjDoc::ReadCellBlock(int index, const BYTE* block, size_t size, bool insertAtFront, bool snap)
{
    CObjSet* cell = GetCell(index);
    if (!cell || !IsCellBlockSound(block, size))
        return 0;
    POINT position = {0, 0};
    cell->PasteObjs(block, size, nullptr, 0, position, false, snap, insertAtFront, false, false);
    const CString path = FieldText(block, size, kPathOffset, kPathField);
    if (!path.IsEmpty() && path.CompareNoCase(m_linkedPath) != 0)
        SetLinkedCharFile(path);
    cell->DeselectAll();
    cell->SetComment(FieldText(block, size, kCommentOffset, kCommentField));
    MarkCellImageDirty(index);
    return 1;
}

RECT CObjDoc::GetCellRect(int index, int useTransforms)
{
    CObjSet* cell = GetCell(index);
    return cell ? cell->GetBounds(useTransforms != 0) : RECT{0, 0, 0, 0};
}

bool CObjDoc::HasCellImage(int index) const
{
    const CObjSet* cell = GetCell(index);
    return cell && cell->GetCachedImage();
}

void CObjDoc::ClearCellImageMarks() { m_cellImageMarks.assign(m_cellImageMarks.size(), 0); }
