// Tagged-block files: the layout every native document file shares (a 16-byte header,
// then blocks of a four-character tag, a 32-bit size that counts the 8-byte block head,
// and the data padded with zeros to a multiple of 4; all little-endian), a generic
// loader that keeps any such file as a chain of blocks, ReadBlockFileLinkInfo for the
// project tree, and CBlockFileWriter, the one writer every format uses for the layout.
// The loader checks every size against the bytes really in the file: a damaged file
// fails to load, it never makes the loader read or allocate beyond the file.
#pragma once
#include <windows.h>
#include <cstddef>
#include <vector>
#include "platform/ByteReader.h"
#include "platform/File.h"
#include "platform/Object.h"
#include "platform/String.h"

// A tag or magic from its four characters; the first character is the lowest byte.
constexpr DWORD MakeBlockTag(const char (&text)[5])
{
    return (DWORD)(BYTE)text[0] | ((DWORD)(BYTE)text[1] << 8) | ((DWORD)(BYTE)text[2] << 16) |
           ((DWORD)(BYTE)text[3] << 24);
}

const UINT kBlockFileHeaderSize = 16;  // bytes of the file header
const UINT kBlockHeadSize = 8;         // bytes of a block's tag and size
const WORD kBlockFileByteOrderMark = 0xFEFF;

// The file header as kept in memory; the file-size field is not kept.
class CBinaryFileHeader : public CObject
{
    DECLARE_DYNAMIC(CBinaryFileHeader)
public:
    // Magic 0, mark 0xFEFF, version 0x0100, header size 16, no blocks.
    CBinaryFileHeader() = default;

    DWORD m_magic = 0;  // four characters, first in the lowest byte
    WORD m_byteOrderMark = kBlockFileByteOrderMark;
    WORD m_version = 0x0100;  // major version in the high byte
    WORD m_headerSize = kBlockFileHeaderSize;
    WORD m_blockCount = 0;  // blocks in the chain
};

// One block of the chain. It owns the blocks behind it: destroying a block destroys the
// rest of the chain.
class CBinaryDataBlock : public CObject
{
    DECLARE_DYNAMIC(CBinaryDataBlock)
public:
    CBinaryDataBlock() = default;
    CBinaryDataBlock(const CBinaryDataBlock&) = delete;
    CBinaryDataBlock& operator=(const CBinaryDataBlock&) = delete;
    // Destroys this block and every block behind it.
    ~CBinaryDataBlock() override;

    // Stores tag and size and takes the size - 8 data bytes (padding included) from the
    // reader. Throws CNotSupportedException for a size below 8 and CMemoryException when
    // memory runs out; returns FALSE (reader unmoved, no data kept) when the data runs
    // past the end of the bytes.
    virtual BOOL Read(DWORD tag, DWORD size, CByteReader& reader);

    // The four-character tag.
    DWORD GetTag() const { return m_tag; }
    // The whole block's size in bytes, head and padding included.
    DWORD GetSize() const { return m_size; }
    // The data bytes, padding included (nullptr when there are none).
    const BYTE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    // Number of data bytes (size - 8).
    size_t GetDataLength() const { return m_data.size(); }
    // The next block of the chain; nullptr at the end.
    CBinaryDataBlock* GetNext() const { return m_pNext; }

private:
    friend class CBinaryFileData;

    CBinaryDataBlock* m_pNext = nullptr;  // owned
    DWORD m_tag = 0;
    DWORD m_size = 0;
    std::vector<BYTE> m_data;
};

// A "LINK" block: its data is the path of the linked file, relative to the file's folder.
class CLinkBlock : public CBinaryDataBlock
{
    DECLARE_DYNAMIC(CLinkBlock)
public:
    // The data up to its first NUL (all of it when there is none).
    CString GetText() const;
};

// A whole tagged-block file in memory: the header and the chain of blocks.
class CBinaryFileData : public CObject
{
    DECLARE_DYNAMIC(CBinaryFileData)
public:
    CBinaryFileData() = default;
    CBinaryFileData(const CBinaryFileData&) = delete;
    CBinaryFileData& operator=(const CBinaryFileData&) = delete;
    // Destroys the header and the chain.
    ~CBinaryFileData() override;

    // Loads the file from its current position to its end. FALSE when this object already
    // holds a header or blocks, when the header or a block head is cut short, when a block
    // runs past the end, or when the file is larger than 2 GB; a failed load leaves the
    // object empty. Throws CFileException on a read error and the exceptions of Read.
    BOOL Load(CFile& file);
    // Loads the file from the reader's bytes; the same results as above.
    BOOL Load(CByteReader& reader);

    // A new empty block of the tag (the caller owns it): a CLinkBlock for "LINK", a plain
    // block for any other tag.
    CBinaryDataBlock* CreateBlock(DWORD tag) const;
    // Appends the block (and any chain behind it) and counts it in the header; the object
    // then owns it. FALSE when there is no header or block is nullptr (the block then
    // stays the caller's).
    BOOL AddBlock(CBinaryDataBlock* block);
    // The first block with the tag; nullptr when there is none.
    CBinaryDataBlock* FindBlock(DWORD tag) const;

    // The header; nullptr before a load or after a failed one.
    CBinaryFileHeader* GetHeader() const { return m_pHeader; }
    // The first block of the chain; nullptr when there are none.
    CBinaryDataBlock* GetFirstBlock() const { return m_pFirstBlock; }

private:
    // Frees the header and the chain.
    void Discard();

    CBinaryFileHeader* m_pHeader = nullptr;     // owned
    CBinaryDataBlock* m_pFirstBlock = nullptr;  // owned, with the chain behind it
    CBinaryDataBlock* m_pLastBlock = nullptr;   // the end of the chain, for appending
};

// Reads the link and the kind flag of a tagged-block file for the project tree.
// flag: 1 when the file's first "EXTR" block (of at least 2 data bytes) starts with the
// word 0, or when it has no such block and has a "CHAR" block; else 0.
// Returns TRUE with link set to the first "LINK" block's text when there is one.
// A file that cannot be opened sets flag to 0 and returns FALSE; a file that cannot be
// loaded returns FALSE with flag untouched (errors of the file system, of memory and of
// a block size below 8 are shown in the standard message box first).
BOOL ReadBlockFileLinkInfo(const char* path, CString& link, int& flag);

// Writes the layout of a tagged-block file into a file (a CMemFile for memory): the
// blocks from offset 16, each padded with zeros to a multiple of 4, then the header with
// the final length and block count. Usage:
//     writer.BeginFile(); writer.WriteBlock(...); ...; writer.Finish(magic, version);
// Write errors are the file's CFileException; misuse and sizes beyond the layout's
// fields throw CInvalidArgException.
class CBlockFileWriter
{
public:
    // A writer into file, which must be open for writing; the file is not owned.
    explicit CBlockFileWriter(CFile& file);
    CBlockFileWriter(const CBlockFileWriter&) = delete;
    CBlockFileWriter& operator=(const CBlockFileWriter&) = delete;

    // Starts the file: 16 zero bytes at offset 0 stand in for the header; no blocks yet.
    void BeginFile();
    // Writes one whole block: head, the length data bytes, zero padding.
    void WriteBlock(DWORD tag, const void* data, size_t length);
    // Writes a block holding text with its NUL (a text of n bytes makes an n + 9 block
    // rounded up to 4).
    void WriteStringBlock(DWORD tag, const char* text);
    // Starts a block of dataLength bytes that follow through WriteData (a block with
    // fixed fields before its variable part writes them piece by piece).
    void BeginBlock(DWORD tag, size_t dataLength);
    // Writes part of the data of the open block; throws CInvalidArgException beyond the
    // length announced.
    void WriteData(const void* data, size_t length);
    // Ends the open block with its zero padding; throws CInvalidArgException when fewer
    // bytes were written than announced.
    void EndBlock();
    // Writes the header at offset 0 (magic, 0xFEFF, version, the file's length, 16, the
    // block count) and leaves the position at the end of the file.
    void Finish(DWORD magic, WORD version);

    // Number of blocks written so far.
    WORD GetBlockCount() const { return m_blockCount; }
    // The size field of a block with dataLength data bytes (head and padding included);
    // throws CInvalidArgException when it does not fit in 32 bits.
    static DWORD BlockSizeFor(size_t dataLength);

private:
    CFile& m_file;
    WORD m_blockCount = 0;
    bool m_started = false;
    bool m_inBlock = false;
    size_t m_blockLength = 0;   // data bytes announced for the open block
    size_t m_blockWritten = 0;  // data bytes written into it so far
};
