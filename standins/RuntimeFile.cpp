// RuntimeFile.cpp - input checks and runtime files of the converter stand-in.
#include "RuntimeFile.h"

#include <cstring>

#include "standins/RuntimeScene.h"
#include "standins/TargetWire.h"
#include "standins/ViewerStandin.h"

namespace {
// Checks native block files, makes runtime files from them and later tells whether a runtime file
// still matches its source. Make writes a 24-byte head with the source's size and CRC-32 and puts
// the contents from RuntimeContents behind it; Read takes that head apart again. CheckRuntime
// joins ReadWhole and Read, finds the source beside the runtime file by changing the extension,
// and compares size and CRC-32. The text results are empty on success, while the BOOL results are
// FALSE on failure.
const size_t kHeaderSize = 16;
const size_t kBlockHead = 8;
// The layout of the runtime files: 0x0200 carries the contents after the head.
const WORD kVersion = 0x0200;

// Puts the first letter in the lowest byte, as a little-endian read of the file gives it: "ZCCL"
// becomes 0x4C43435A. The array of 5 admits only four letters and the closing zero, and the BYTE
// casts stop sign extension.
DWORD Magic(const char (&text)[5])
{
    return (DWORD)(BYTE)text[0] | ((DWORD)(BYTE)text[1] << 8) | ((DWORD)(BYTE)text[2] << 16) |
           ((DWORD)(BYTE)text[3] << 24);
}

// The comparison is exact, so the extension must come in lower case with its dot; an unknown one
// fits no magic.
bool MagicFits(DWORD magic, const std::string& extension)
{
    if (extension == ".zcl")
        return magic == Magic("ZCCL");
    if (extension == ".zcg")
        return magic == Magic("ZCCG");
    if (extension == ".zce")
        return magic == Magic("ZCOB");
    if (extension == ".zmc")
        return magic == Magic("ZCMC") || magic == Magic("ZCCA");
    return false;
}
}  // namespace

const char* CRuntimeFile::GetExtension(RuntimeKind kind)
{
    switch (kind) {
    case RuntimeCell: return ".zcer";
    case RuntimeCellAnimation: return ".zanr";
    case RuntimeMultiCell: return ".zmcr";
    case RuntimeMultiCellAnimation: return ".zmar";
    case RuntimeCharacters: return ".zcgr";
    case RuntimePalette: return ".zclr";
    }
    return "";
}

const char* CRuntimeFile::GetSourceExtension(RuntimeKind kind)
{
    switch (kind) {
    case RuntimeCell:
    case RuntimeCellAnimation: return ".zce";
    case RuntimeMultiCell:
    case RuntimeMultiCellAnimation: return ".zmc";
    case RuntimeCharacters: return ".zcg";
    case RuntimePalette: return ".zcl";
    }
    return "";
}

std::string CRuntimeFile::CheckInput(const std::vector<BYTE>& bytes, const std::string& extension)
{
    // Must come first, because the fields below are read at fixed offsets within these 16 bytes.
    if (bytes.size() < kHeaderSize)
        return "the header is short";
    const BYTE* head = bytes.data();
    const DWORD magic = TargetWire::U32(head), size = TargetWire::U32(head + 8);
    const WORD mark = TargetWire::U16(head + 4), headerSize = TargetWire::U16(head + 12),
               blockCount = TargetWire::U16(head + 14);
    if (!MagicFits(magic, extension))
        return "the magic does not fit " + extension;
    if (mark != 0xFEFF)
        return "the byte-order mark is not 0xFEFF";
    if (size != bytes.size())
        return ViewerStandin::Format("the size field %lu is not the file length %lu", (unsigned long)size,
                                     (unsigned long)bytes.size());
    if (headerSize != kHeaderSize)
        return ViewerStandin::Format("the header size is %u", (unsigned)headerSize);
    unsigned blocks = 0;
    // Walks from block to block by their sizes. In a file of 52 bytes, blocks of 24 and 12 take at
    // from 16 to 40 to 52, which ends the loop with blocks = 2.
    for (size_t at = kHeaderSize; at < bytes.size(); ++blocks) {
        if (bytes.size() - at < kBlockHead)
            return ViewerStandin::Format("block %u has a short head", blocks);
        const DWORD blockSize = TargetWire::U32(&bytes[at + 4]);
        // The lower limit also keeps the loop moving, as a size of 0 would never advance.
        // Comparing with the bytes left, not adding to at, avoids overflow.
        if (blockSize < kBlockHead || blockSize % 4 != 0 || blockSize > bytes.size() - at)
            return ViewerStandin::Format("block %u has the size %lu", blocks, (unsigned long)blockSize);
        at += blockSize;
    }
    if (blocks != blockCount)
        return ViewerStandin::Format("%u blocks, the header says %u", blocks, (unsigned)blockCount);
    return std::string();
}

std::string CRuntimeFile::Make(RuntimeKind kind, const std::vector<BYTE>& source, std::vector<BYTE>& out)
{
    std::vector<BYTE> contents;
    // A fault does not stop the making: out is filled all the same, so the caller must look at the
    // returned text.
    const std::string fault = RuntimeContents::FromSource(kind, source, contents);
    TargetWire::Bytes file;
    file.U32(kMagic);
    file.U16(kind);
    file.U16(kVersion);
    file.U32((DWORD)source.size());
    file.U32(ViewerStandin::Crc32(source.data(), source.size()));
    // The length of the whole file, which Read compares with the real one: 100 bytes of contents
    // give 124.
    file.U32((DWORD)(kHeadSize + contents.size()));
    file.U32(kHeadSize);
    file.Append(contents.data(), contents.size());
    out = file.Get();
    return fault;
}

BOOL CRuntimeFile::Read(const std::vector<BYTE>& bytes, RuntimeFileInfo& out)
{
    if (bytes.size() < kHeadSize)
        return FALSE;
    const BYTE* head = bytes.data();
    // The recorded length exposes a file that was cut short or added to. On FALSE out is left
    // untouched.
    if (TargetWire::U32(head) != kMagic || TargetWire::U16(head + 6) != kVersion ||
        TargetWire::U32(head + 16) != bytes.size() || TargetWire::U32(head + 20) != kHeadSize)
        return FALSE;
    // Any kind is accepted here; CheckRuntime compares it with the one wanted.
    out.kind = TargetWire::U16(head + 4);
    out.sourceSize = TargetWire::U32(head + 8);
    out.sourceCrc = TargetWire::U32(head + 12);
    out.contentOffset = kHeadSize;
    return TRUE;
}

BOOL CRuntimeFile::ReadWhole(const std::string& path, std::vector<BYTE>& out)
{
    out.clear();
    // Sharing for writing lets the file be opened while another program holds it open to write.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    LARGE_INTEGER size = {};
    // Keeps files below 256 MiB, so the size fits the DWORD that ReadFile takes.
    BOOL read = GetFileSizeEx(file, &size) && size.QuadPart < 0x10000000;
    // An empty file is a success with an empty vector.
    if (read && size.QuadPart > 0) {
        out.resize((size_t)size.QuadPart);
        DWORD count = 0;
        // Fewer bytes than asked for count as failure; out then keeps its full size, so its bytes
        // must not be used.
        read = ReadFile(file, out.data(), (DWORD)out.size(), &count, nullptr) && count == out.size();
    }
    CloseHandle(file);
    return read;
}

BOOL CRuntimeFile::WriteWhole(const std::string& path, const std::vector<BYTE>& bytes)
{
    // CREATE_ALWAYS empties an existing file at once, so its old contents are gone even if the
    // write then fails.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD written = 0;
    const BOOL done =
        bytes.empty() ||
        (WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, nullptr) && written == bytes.size());
    CloseHandle(file);
    return done;
}

std::string CRuntimeFile::CheckRuntime(const std::string& path, RuntimeKind kind, std::vector<BYTE>* contents)
{
    std::vector<BYTE> bytes;
    RuntimeFileInfo info;
    if (!ReadWhole(path, bytes))
        return "missing";
    if (!Read(bytes, info) || info.kind != kind)
        return "not a runtime file of its kind";
    const std::string extension = GetExtension(kind);
    // The <= also refuses a path that is nothing but the extension, which would leave no name for
    // the source.
    if (path.size() <= extension.size() ||
        path.compare(path.size() - extension.size(), extension.size(), extension) != 0)
        return "wrong extension";
    std::vector<BYTE> source;
    // Only the extension changes: "a/b.zcer" leads to "a/b.zce", so both files must lie in the
    // same folder.
    if (!ReadWhole(path.substr(0, path.size() - extension.size()) + GetSourceExtension(kind), source))
        return "its source is missing";
    // Comparing sizes first saves the CRC when they already differ.
    if (source.size() != info.sourceSize ||
        ViewerStandin::Crc32(source.data(), source.size()) != info.sourceCrc)
        return "its source changed since the conversion";
    // Filled only after every check has passed; on a fault the caller's vector keeps what it held.
    if (contents != nullptr)
        contents->assign(bytes.begin() + info.contentOffset, bytes.end());
    return std::string();
}
