// The "CListViewExData" block: writing and bounded reading.
#include "framework/ListViewExData.h"

#include "platform/ByteReader.h"

namespace {

// Offsets inside a 40-byte cell record.
enum { FlagsOffset = 0, TextAddressOffset = 20, TextLengthOffset = 24, ValueOffset = 32 };

DWORD TextBytes(const ListViewExDataCell& cell)
{
    return (cell.flags & ListCellText) != 0 ? (DWORD)cell.text.GetLength() + 1 : 0;
}

}  // namespace

CLIPFORMAT CListViewExData::GetFormat()
{
    static const CLIPFORMAT format = (CLIPFORMAT)::RegisterClipboardFormatA("CListViewExData");
    return format;
}

size_t CListViewExData::MeasureBlock(const std::vector<ListViewExDataCell>& cells)
{
    size_t total = HeaderSize + 1;
    for (const ListViewExDataCell& cell : cells)
        total += RecordSize + TextBytes(cell);
    return total;
}

std::vector<BYTE> CListViewExData::Build(const ListViewExDataHeader& header,
                                         const std::vector<ListViewExDataCell>& cells)
{
    if ((size_t)header.rows * header.columns != cells.size())
        return {};
    CByteWriter writer;
    writer.Reserve(MeasureBlock(cells));
    writer.PutU32((DWORD)header.listKind);
    writer.PutU32(header.identity);
    writer.PutU32(header.rows);
    writer.PutU32(header.columns);
    for (const ListViewExDataCell& cell : cells) {
        const size_t record = writer.Size();
        writer.PutZeros(RecordSize);
        writer.PatchU32(record + FlagsOffset, cell.flags);
        if ((cell.flags & ListCellText) != 0) {
            // The address field holds the text's offset in the block: readers ignore it.
            writer.PatchU32(record + TextAddressOffset, (DWORD)(record + RecordSize));
            writer.PatchU32(record + TextLengthOffset, TextBytes(cell));
            writer.PutBytes(cell.text.GetString(), (size_t)cell.text.GetLength());
            writer.PutU8(0);
        } else {
            writer.PatchU32(record + ValueOffset, (DWORD)cell.value);
        }
    }
    writer.PutU8(0);
    return std::vector<BYTE>(writer.Data(), writer.Data() + writer.Size());
}

bool CListViewExData::ReadHeader(const BYTE* data, size_t size, ListViewExDataHeader& out)
{
    if (data == nullptr)
        return false;
    CByteReader reader(data, size);
    ListViewExDataHeader header;
    if (!reader.ReadI32(header.listKind) || !reader.ReadU32(header.identity) ||
        !reader.ReadU32(header.rows) || !reader.ReadU32(header.columns))
        return false;
    // Every row holds at least one 40-byte record: a row without columns carries nothing, and
    // the row count can be no larger than the records the bytes can hold.
    if (header.rows == 0 || header.columns == 0 || header.columns > MaxColumns ||
        !CByteReader::CountFits((size_t)header.rows * header.columns, RecordSize, reader.Remaining()))
        return false;
    out = header;
    return true;
}

bool CListViewExData::Parse(const BYTE* data, size_t size, ListViewExDataBlock& out)
{
    ListViewExDataBlock block;
    // The header's counts fit the block (checked there), so the allocation below is bounded.
    if (!ReadHeader(data, size, block.header))
        return false;
    CByteReader reader(data, size);
    reader.Skip(HeaderSize);
    block.cells.resize((size_t)block.header.rows * block.header.columns);
    for (ListViewExDataCell& cell : block.cells) {
        const BYTE* record = reader.Current();
        if (!reader.Skip(RecordSize))
            return false;
        CByteReader fields(record, RecordSize);
        fields.ReadU32(cell.flags);
        if ((cell.flags & ListCellText) != 0) {
            DWORD length = 0;
            fields.Seek(TextLengthOffset);
            fields.ReadU32(length);
            // The length counts the zero byte; the text must end exactly there.
            if (length == 0 || !reader.Has(length) || reader.Current()[length - 1] != 0)
                return false;
            CString text;
            if (!reader.ReadString(text, length - 1) || (DWORD)text.GetLength() != length - 1)
                return false;
            cell.text = text;
        } else {
            fields.Seek(ValueOffset);
            fields.ReadI32(cell.value);
        }
    }
    out = std::move(block);
    return true;
}
