// RuntimeFile.cpp - input checks and runtime files of the converter stand-in.
#include "RuntimeFile.h"

#include <cstring>

#include "platform/ByteReader.h"
#include "standins/ViewerStandin.h"

namespace {
const size_t kHeaderSize = 16;
const size_t kBlockHead = 8;

DWORD Magic(const char (&text)[5])
{
    return (DWORD)(BYTE)text[0] | ((DWORD)(BYTE)text[1] << 8) | ((DWORD)(BYTE)text[2] << 16) |
           ((DWORD)(BYTE)text[3] << 24);
}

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
    CByteReader reader(bytes.data(), bytes.size());
    DWORD magic = 0, size = 0;
    WORD mark = 0, version = 0, headerSize = 0, blockCount = 0;
    if (!reader.ReadU32(magic) || !reader.ReadU16(mark) || !reader.ReadU16(version) ||
        !reader.ReadU32(size) || !reader.ReadU16(headerSize) || !reader.ReadU16(blockCount))
        return "the header is short";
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
    while (reader.Remaining() > 0) {
        DWORD tag = 0, blockSize = 0;
        if (!reader.ReadU32(tag) || !reader.ReadU32(blockSize))
            return ViewerStandin::Format("block %u has a short head", blocks);
        if (blockSize < kBlockHead || blockSize % 4 != 0 || !reader.Skip(blockSize - kBlockHead))
            return ViewerStandin::Format("block %u has the size %lu", blocks, (unsigned long)blockSize);
        ++blocks;
    }
    if (blocks != blockCount)
        return ViewerStandin::Format("%u blocks, the header says %u", blocks, (unsigned)blockCount);
    return std::string();
}

std::vector<BYTE> CRuntimeFile::Make(RuntimeKind kind, const std::vector<BYTE>& source)
{
    CByteWriter out;
    out.PutU32(kMagic);
    out.PutU16(kind);
    out.PutU16(0x0100);
    out.PutU32((DWORD)source.size());
    out.PutU32(ViewerStandin::Crc32(source.data(), source.size()));
    out.PutU32(kSize);
    out.PutU32(0);
    return std::vector<BYTE>(out.Data(), out.Data() + out.Size());
}

BOOL CRuntimeFile::Read(const std::vector<BYTE>& bytes, RuntimeFileInfo& out)
{
    CByteReader reader(bytes.data(), bytes.size());
    DWORD magic = 0, size = 0;
    WORD version = 0;
    if (bytes.size() != kSize || !reader.ReadU32(magic) || magic != kMagic || !reader.ReadU16(out.kind) ||
        !reader.ReadU16(version) || !reader.ReadU32(out.sourceSize) || !reader.ReadU32(out.sourceCrc) ||
        !reader.ReadU32(size) || size != kSize)
        return FALSE;
    return TRUE;
}

BOOL CRuntimeFile::ReadWhole(const std::string& path, std::vector<BYTE>& out)
{
    out.clear();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    LARGE_INTEGER size = {};
    BOOL read = GetFileSizeEx(file, &size) && size.QuadPart < 0x10000000;
    if (read && size.QuadPart > 0) {
        out.resize((size_t)size.QuadPart);
        DWORD count = 0;
        read = ReadFile(file, out.data(), (DWORD)out.size(), &count, nullptr) && count == out.size();
    }
    CloseHandle(file);
    return read;
}

BOOL CRuntimeFile::WriteWhole(const std::string& path, const std::vector<BYTE>& bytes)
{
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

std::string CRuntimeFile::CheckRuntime(const std::string& path, RuntimeKind kind)
{
    std::vector<BYTE> bytes;
    RuntimeFileInfo info;
    if (!ReadWhole(path, bytes))
        return "missing";
    if (!Read(bytes, info) || info.kind != kind)
        return "not a runtime file of its kind";
    const std::string extension = GetExtension(kind);
    if (path.size() <= extension.size() ||
        path.compare(path.size() - extension.size(), extension.size(), extension) != 0)
        return "wrong extension";
    std::vector<BYTE> source;
    if (!ReadWhole(path.substr(0, path.size() - extension.size()) + GetSourceExtension(kind), source))
        return "its source is missing";
    if (source.size() != info.sourceSize ||
        ViewerStandin::Crc32(source.data(), source.size()) != info.sourceCrc)
        return "its source changed since the conversion";
    return std::string();
}
