/*
 * Turns the bytes of a tagged-block file into an owned chain of blocks, and writes the same layout
 * back out. Loading from a CFile first copies the rest of the file into memory, then hands a byte
 * reader to the second Load, which takes the header and creates, fills and appends the counted
 * blocks one by one. ReadBlockFileLinkInfo runs such a load and searches the chain by tag. Writing
 * keeps no blocks: it goes straight to the file, and m_started and m_inBlock enforce the order
 * BeginFile, BeginBlock, WriteData, EndBlock, Finish.
 */
#include "BlockFile.h"
#include "UserMessages.h"

#include <cstring>
#include <memory>
#include <new>
#include "platform/Exceptions.h"

IMPLEMENT_DYNAMIC(CBinaryFileHeader, CObject)
IMPLEMENT_DYNAMIC(CBinaryDataBlock, CObject)
IMPLEMENT_DYNAMIC(CLinkBlock, CBinaryDataBlock)
IMPLEMENT_DYNAMIC(CBinaryFileData, CObject)

namespace {

// The first character sits in the lowest byte, so "LINK" is 0x4B4E494C, which is what a
// little-endian ReadU32 makes of the characters in file order.
const DWORD kLinkTag = MakeBlockTag("LINK");
const DWORD kExtraTag = MakeBlockTag("EXTR");
const DWORD kCharTag = MakeBlockTag("CHAR");

// Largest file the loader takes into memory; a tagged-block file states its length in
// 32 bits, and one read call moves at most this much.
const ULONGLONG kMaxLoadBytes = 0x7FFFFFFF;

}  // namespace

// ---------------------------------------------------------------------------------------
// CBinaryDataBlock

CBinaryDataBlock::~CBinaryDataBlock()
{
    CBinaryDataBlock* rest = m_pNext;
    m_pNext = nullptr;
    // Each block of the rest is unlinked before it is deleted, so no destructor recurses:
    // a file of many tiny blocks cannot exhaust the stack when it is destroyed.
    while (rest != nullptr) {
        CBinaryDataBlock* next = rest->m_pNext;
        rest->m_pNext = nullptr;
        delete rest;
        rest = next;
    }
}

BOOL CBinaryDataBlock::Read(DWORD tag, DWORD size, CByteReader& reader)
{
    m_tag = tag;
    m_size = size;
    m_data.clear();
    if (size < kBlockHeadSize)
        AfxThrowNotSupportedException();
    // A size of 20 leaves 12 data bytes; a size of 8 is a valid block without data. The check
    // above keeps this unsigned subtraction from wrapping.
    const size_t length = size - kBlockHeadSize;
    // The size is checked against the bytes there before anything is allocated.
    if (!reader.Has(length))
        return FALSE;
    try {
        m_data.assign(reader.Current(), reader.Current() + length);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    reader.Skip(length);
    return TRUE;
}

CString CLinkBlock::GetText() const
{
    const BYTE* data = GetData();
    if (data == nullptr)
        return CString();
    // The search is bounded by the data length because the data need not contain a NUL.
    const void* nul = std::memchr(data, 0, GetDataLength());
    size_t length = nul != nullptr ? (size_t)((const BYTE*)nul - data) : GetDataLength();
    return CString((const char*)data, (int)length);
}

// ---------------------------------------------------------------------------------------
// CBinaryFileData

CBinaryFileData::~CBinaryFileData() { Discard(); }

// Brings the object back to the empty state that both Load functions demand. Deleting the first
// block frees the whole chain, so m_pLastBlock, which points into it, is just cleared.
void CBinaryFileData::Discard()
{
    delete m_pHeader;
    m_pHeader = nullptr;
    delete m_pFirstBlock;
    m_pFirstBlock = nullptr;
    m_pLastBlock = nullptr;
}

BOOL CBinaryFileData::Load(CFile& file)
{
    if (m_pHeader != nullptr || m_pFirstBlock != nullptr)
        return FALSE;
    const ULONGLONG length = file.GetLength();
    const ULONGLONG position = file.GetPosition();
    // The position is compared first, since the unsigned difference would wrap for a position
    // beyond the end.
    if (position > length || length - position > kMaxLoadBytes)
        return FALSE;
    std::vector<BYTE> bytes;
    try {
        bytes.resize((size_t)(length - position));
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    // A file that shrinks while it is read keeps only what was read.
    size_t got = 0;
    while (got < bytes.size()) {
        UINT part = file.Read(bytes.data() + got, (UINT)(bytes.size() - got));
        if (part == 0)
            break;
        got += part;
    }
    // Without this cut the zeros from the first resize would be parsed as file data after a short
    // read.
    bytes.resize(got);
    CByteReader reader(bytes.data(), bytes.size());
    return Load(reader);
}

BOOL CBinaryFileData::Load(CByteReader& reader)
{
    if (m_pHeader != nullptr || m_pFirstBlock != nullptr)
        return FALSE;

    // The header stays local until its fields are read, so a header cut short leaves the object
    // empty.
    std::unique_ptr<CBinaryFileHeader> header(new CBinaryFileHeader);
    WORD blockCount = 0;
    if (!reader.ReadU32(header->m_magic) || !reader.ReadU16(header->m_byteOrderMark) ||
        !reader.ReadU16(header->m_version) || !reader.Skip(4) || !reader.ReadU16(header->m_headerSize) ||
        !reader.ReadU16(blockCount))
        return FALSE;
    // AddBlock counts the blocks again as they join the chain, so the number from the file just
    // drives the loop.
    header->m_blockCount = 0;
    // The header must be in place before the loop, because AddBlock refuses blocks without one.
    m_pHeader = header.release();

    try {
        for (UINT i = 0; i < blockCount; i++) {
            DWORD tag = 0;
            DWORD size = 0;
            if (!reader.ReadU32(tag) || !reader.ReadU32(size)) {
                Discard();
                return FALSE;
            }
            std::unique_ptr<CBinaryDataBlock> block(CreateBlock(tag));
            BOOL read = block != nullptr ? block->Read(tag, size, reader)
                                         : (size >= kBlockHeadSize && reader.Skip(size - kBlockHeadSize));
            if (!read) {
                Discard();
                return FALSE;
            }
            if (block != nullptr)
                AddBlock(block.release());
        }
    } catch (const std::bad_alloc&) {
        // Callers catch the platform's exceptions only.
        Discard();
        AfxThrowMemoryException();
    } catch (...) {
        // Covers the exceptions Read throws, such as the one for a block size below 8: the
        // half-built chain is freed before the caller sees them.
        Discard();
        throw;
    }
    return TRUE;
}

CBinaryDataBlock* CBinaryFileData::CreateBlock(DWORD tag) const
{
    // The class chosen here is what lets ReadBlockFileLinkInfo downcast the block it finds to
    // CLinkBlock.
    CBinaryDataBlock* block = tag == kLinkTag ? new CLinkBlock : new CBinaryDataBlock;
    // Until Read fills it, the block is an empty one of its tag.
    block->m_tag = tag;
    block->m_size = kBlockHeadSize;
    return block;
}

BOOL CBinaryFileData::AddBlock(CBinaryDataBlock* block)
{
    if (m_pHeader == nullptr || block == nullptr)
        return FALSE;
    if (m_pLastBlock == nullptr)
        m_pFirstBlock = block;
    else
        m_pLastBlock->m_pNext = block;
    // Walks whatever hangs behind the block too: appending a chain of three raises the count by 3
    // and leaves m_pLastBlock on the third.
    for (CBinaryDataBlock* b = block; b != nullptr; b = b->m_pNext) {
        m_pHeader->m_blockCount++;
        m_pLastBlock = b;
    }
    return TRUE;
}

CBinaryDataBlock* CBinaryFileData::FindBlock(DWORD tag) const
{
    // Searches in file order, so the earliest of several blocks with the same tag wins.
    for (CBinaryDataBlock* block = m_pFirstBlock; block != nullptr; block = block->m_pNext) {
        if (block->m_tag == tag)
            return block;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// ReadBlockFileLinkInfo

BOOL ReadBlockFileLinkInfo(const char* path, CString& link, int& flag)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        flag = 0;
        return FALSE;
    }
    CBinaryFileData data;
    try {
        BOOL loaded = data.Load(file);
        file.Close();
        if (!loaded)
            return FALSE;
    } catch (CException* e) {
        file.Abort();
        GetUserMessages().ReportException(*e);
        e->Delete();
        return FALSE;
    }

    // Set after the load has succeeded, so a failed load leaves the caller's value alone.
    flag = 0;
    CBinaryDataBlock* extra = data.FindBlock(kExtraTag);
    // A size of at least 10 guarantees the two bytes read below, and with them a non-null data
    // pointer.
    if (extra != nullptr && extra->GetSize() >= kBlockHeadSize + 2) {
        const BYTE* word = extra->GetData();
        flag = (word[0] == 0 && word[1] == 0) ? 1 : 0;
    } else if (data.FindBlock(kCharTag) != nullptr) {
        flag = 1;
    }

    // The flag is final by now, so a file without a link returns FALSE but still reports its kind.
    CLinkBlock* linkBlock = DYNAMIC_DOWNCAST(CLinkBlock, data.FindBlock(kLinkTag));
    if (linkBlock == nullptr)
        return FALSE;
    link = linkBlock->GetText();
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// CBlockFileWriter

CBlockFileWriter::CBlockFileWriter(CFile& file) : m_file(file) {}

DWORD CBlockFileWriter::BlockSizeFor(size_t dataLength)
{
    // The 3 leaves room for the rounding below, so the sum cannot pass 32 bits.
    if (dataLength > 0xFFFFFFFFull - kBlockHeadSize - 3)
        AfxThrowInvalidArgException();
    // Rounds up to a multiple of 4: 5 data bytes give 8 + 5 + 3 = 16, which stays 16, while 4 give
    // 15, which drops to 12.
    return (DWORD)((kBlockHeadSize + dataLength + 3) & ~(size_t)3);
}

void CBlockFileWriter::BeginFile()
{
    if (m_inBlock)
        AfxThrowInvalidArgException();
    static const BYTE zeros[kBlockFileHeaderSize] = {};
    m_file.SeekToBegin();
    m_file.Write(zeros, sizeof(zeros));
    m_blockCount = 0;
    m_started = true;
}

void CBlockFileWriter::BeginBlock(DWORD tag, size_t dataLength)
{
    // The count field has 16 bits; a block beyond it would be lost to every reader.
    if (!m_started || m_inBlock || m_blockCount == 0xFFFF)
        AfxThrowInvalidArgException();
    CByteWriter head;
    head.PutU32(tag);
    // The size goes out before the data and already includes the padding, which is why the data
    // length must be announced here and matched exactly by EndBlock.
    head.PutU32(BlockSizeFor(dataLength));
    m_file.Write(head.Data(), (UINT)head.Size());
    m_inBlock = true;
    m_blockLength = dataLength;
    m_blockWritten = 0;
}

void CBlockFileWriter::WriteData(const void* data, size_t length)
{
    // Comparing with the bytes still due avoids a sum that could overflow; m_blockWritten never
    // exceeds m_blockLength.
    if (!m_inBlock || length > m_blockLength - m_blockWritten)
        AfxThrowInvalidArgException();
    const BYTE* bytes = static_cast<const BYTE*>(data);
    while (length > 0) {
        // Write takes a UINT count, so longer data goes out in pieces of at most 0x40000000 bytes.
        UINT part = length > 0x40000000 ? 0x40000000 : (UINT)length;
        m_file.Write(bytes, part);
        bytes += part;
        length -= part;
        m_blockWritten += part;
    }
}

void CBlockFileWriter::EndBlock()
{
    if (!m_inBlock || m_blockWritten != m_blockLength)
        AfxThrowInvalidArgException();
    static const BYTE zeros[3] = {};
    // 5 data bytes need 3 zeros; for 8 the inner result is 4, which the outer mask turns into 0.
    UINT padding = (UINT)((4 - (m_blockLength & 3)) & 3);
    if (padding > 0)
        m_file.Write(zeros, padding);
    m_inBlock = false;
    m_blockCount++;
}

void CBlockFileWriter::WriteBlock(DWORD tag, const void* data, size_t length)
{
    BeginBlock(tag, length);
    if (length > 0)
        WriteData(data, length);
    EndBlock();
}

void CBlockFileWriter::WriteStringBlock(DWORD tag, const char* text)
{
    if (text == nullptr)
        text = "";
    // "ab" becomes 3 data bytes with its NUL, then one zero of padding, with 12 in the size field.
    WriteBlock(tag, text, std::strlen(text) + 1);
}

void CBlockFileWriter::Finish(DWORD magic, WORD version)
{
    if (!m_started || m_inBlock)
        AfxThrowInvalidArgException();
    // Taken once all blocks are written, so the length covers them and the 16 bytes reserved by
    // BeginFile.
    const ULONGLONG length = m_file.GetLength();
    if (length > 0xFFFFFFFFull)
        AfxThrowInvalidArgException();
    CByteWriter header;
    header.PutU32(magic);
    header.PutU16(kBlockFileByteOrderMark);
    header.PutU16(version);
    header.PutU32((DWORD)length);
    header.PutU16(kBlockFileHeaderSize);
    header.PutU16(m_blockCount);
    // The fields above add up to 16 bytes, so the header replaces exactly the placeholder and
    // leaves the first block intact.
    m_file.SeekToBegin();
    m_file.Write(header.Data(), (UINT)header.Size());
    m_file.SeekToEnd();
    // Further blocks are refused until BeginFile starts again.
    m_started = false;
}
