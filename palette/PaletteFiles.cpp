// CPaletteData: the palette files ".zcl", ".vcl" and ".kcl" and the default palettes.
// Readers take the whole file into memory and check it with the bounded reader before the
// palette is touched; writers build the whole content first and save it whole or not at
// all (SaveFileWhole), so a failure leaves the old file as it was.
#include "PaletteData.h"

#include "ColorWord.h"
#include "framework/AppHelpers.h"
#include "graphics/BlockFile.h"
#include "graphics/FileMessages.h"
#include "graphics/PathFunctions.h"
#include "platform/ByteReader.h"
#include "platform/File.h"
#include "platform/MemFile.h"
#include "platform/MessageBox.h"
#include "platform/WholeFileSave.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {
const DWORD kMagicZccl = MakeBlockTag("ZCCL");
const DWORD kTagPalt = MakeBlockTag("PALT");
const DWORD kTagCmnt = MakeBlockTag("CMNT");
const WORD kNativeVersion = 0x0100;
const size_t kPaltFieldsSize = 8;  // width and height before the colour words
const size_t kKclBytes = 512;      // a 16 x 16 palette of words
const size_t kVcl16x16Bytes = 512;
const size_t kVcl256x16Bytes = 8192;

// The extension of the file-name part of path, from its last '.' ("" when none).
CString ExtensionOf(const char* path)
{
    CString folder, name;
    SplitFolderAndName(path ? path : "", folder, name);
    const char* dot = std::strrchr(name, '.');
    return dot ? CString(dot) : CString();
}

// A file that is missing or whose path is wrong gets the caller's message (filled with
// the path); any other file error shows its own report.
void ReportOpenFailure(const CFileException& error, UINT messageId, const char* path)
{
    switch (error.m_cause) {
    case CFileException::fileNotFound:
    case CFileException::badPath:
    case CFileException::genericException: {
        CString text;
        text.Format(messageId, path);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        break;
    }
    default: error.ReportError(); break;
    }
}

// Reads the whole file; reports a failure with message 346 or the error's own report.
bool LoadPaletteFile(const char* path, CByteArray& bytes)
{
    CFileException error;
    if (ReadWholeFile(path, bytes, &error))
        return true;
    ReportOpenFailure(error, IDS_PALETTE_NOT_OPENED, path);
    return false;
}

// Decodes count little-endian colour words.
std::vector<DWORD> DecodeWords(const BYTE* data, size_t count)
{
    std::vector<DWORD> colors(count);
    for (size_t i = 0; i < count; ++i)
        colors[i] = WordToColor(static_cast<WORD>(data[2 * i] | (data[2 * i + 1] << 8)));
    return colors;
}

// Writes bytes as the whole new content of path. createMessage: the message for a path
// that cannot be created (0: the file error's own report). False after any failure,
// which has been reported.
// Saves the bytes as the file at path, whole or not at all; a missing folder is told with
// the message createMessage (0: the platform's report).
bool WriteWholeFile(const char* path, const std::vector<BYTE>& bytes, UINT createMessage)
{
    CString missingFormat;
    if (createMessage != 0)
        missingFormat.LoadString(createMessage);
    return SaveFileWhole(
               path,
               [&bytes](CFile& file) {
                   if (!bytes.empty())
                       file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
               },
               createMessage != 0 ? missingFormat.GetString() : nullptr) != FALSE;
}
}  // namespace

// ---------------------------------------------------------------------------------------

bool CPaletteData::TakeColors(int width, int height, const std::vector<DWORD>& colors)
{
    const int oldWidth = m_logicalWidth, oldHeight = m_logicalHeight;
    SetLogicalSize(0, 0);
    if (!Resize(width, height)) {
        SetLogicalSize(oldWidth, oldHeight);
        return false;
    }
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            SetColor(column, row, colors[static_cast<size_t>(row) * width + column]);
    CopyColorsToAlternate();
    return true;
}

bool CPaletteData::ReadPalette(const char* path)
{
    const bool read =
        ExtensionOf(path).CompareNoCase(".vcl") == 0 ? ReadRawPalette(path) : ReadNativePalette(path);
    if (read)
        m_new = false;
    return read;
}

bool CPaletteData::WritePalette(const char* path)
{
    const CString extension = ExtensionOf(path);
    if (extension.CompareNoCase(".vcl") == 0)
        return WriteRawPalette(path);
    if (extension.CompareNoCase(".kcl") == 0)
        return WriteKvaPalette(path);
    return WriteNativePalette(path);
}

bool CPaletteData::BuildPaletteFile(const char* path, std::vector<BYTE>& bytes)
{
    const CString extension = ExtensionOf(path);
    if (extension.CompareNoCase(".vcl") == 0 || extension.CompareNoCase(".kcl") == 0)
        return BuildRawPalette(bytes);
    return BuildNativePalette(bytes);
}

// ---------------------------------------------------------------------------------------
// ".zcl"

bool CPaletteData::ReadNativePalette(const char* path)
{
    CByteArray bytes;
    if (!LoadPaletteFile(path, bytes))
        return false;
    CByteReader reader(bytes.GetData(), static_cast<size_t>(bytes.GetSize()));

    DWORD magic = 0, fileSize = 0;
    WORD byteOrderMark = 0, version = 0, headerSize = 0, blockCount = 0;
    if (!reader.ReadU32(magic) || !reader.ReadU16(byteOrderMark) || !reader.ReadU16(version) ||
        !reader.ReadU32(fileSize) || !reader.ReadU16(headerSize) || !reader.ReadU16(blockCount) ||
        magic != kMagicZccl || version != kNativeVersion) {
        ReportDamagedFile(path);
        return false;
    }

    bool havePalette = false;
    DWORD width = 0, height = 0;
    const BYTE* words = nullptr;
    size_t wordBytes = 0;
    CString comment;
    for (WORD block = 0; block < blockCount; ++block) {
        DWORD tag = 0, size = 0;
        // A block head cut short (also when the header counts more blocks than the file
        // holds) or an unknown tag: the file is damaged, and the user is told so.
        if (!reader.ReadU32(tag) || !reader.ReadU32(size) || (tag != kTagPalt && tag != kTagCmnt)) {
            ReportDamagedFile(path);
            return false;
        }
        // A size below the head or beyond the file: the file was cut short or damaged.
        if (size < kBlockHeadSize || !reader.Has(size - kBlockHeadSize)) {
            ReportDamagedFile(path);
            return false;
        }
        const size_t dataLength = size - kBlockHeadSize;
        const BYTE* data = reader.Current();
        if (tag == kTagPalt) {
            if (dataLength < kPaltFieldsSize) {
                ReportDamagedFile(path);
                return false;
            }
            CByteReader fields(data, dataLength);
            fields.ReadU32(width);
            fields.ReadU32(height);
            words = data + kPaltFieldsSize;
            wordBytes = dataLength - kPaltFieldsSize;
            havePalette = true;
        } else {
            const void* nul = std::memchr(data, 0, dataLength);
            const size_t textLength =
                nul ? static_cast<size_t>(static_cast<const BYTE*>(nul) - data) : dataLength;
            comment = CString(reinterpret_cast<const char*>(data), static_cast<int>(textLength));
        }
        reader.Skip(dataLength);
    }

    // Only a palette of a known shape whose colour data fills it exactly is taken: any
    // other content would leave placeholder colours that the next save writes over the file.
    if (!havePalette || !IsPaletteShape(width, height) || wordBytes != 2 * width * height) {
        ReportDamagedFile(path);
        return false;
    }
    std::vector<DWORD> colors;
    try {
        colors = DecodeWords(words, static_cast<size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        ReportDamagedFile(path);
        return false;
    }
    if (!TakeColors(static_cast<int>(width), static_cast<int>(height), colors)) {
        ReportDamagedFile(path);
        return false;
    }
    SetComment(comment);
    return true;
}

bool CPaletteData::WriteNativePalette(const char* path)
{
    std::vector<BYTE> bytes;
    return BuildNativePalette(bytes) && WriteWholeFile(path, bytes, IDS_PATH_NOT_FOUND);
}

bool CPaletteData::BuildNativePalette(std::vector<BYTE>& bytes)
{
    try {
        CMemFile memory;
        // The logical shape is stored when it describes the same number of entries.
        const bool logical = m_logicalWidth * m_logicalHeight == m_width * m_height;
        const DWORD width = static_cast<DWORD>(logical ? m_logicalWidth : m_width);
        const DWORD height = static_cast<DWORD>(logical ? m_logicalHeight : m_height);
        const size_t count = static_cast<size_t>(GetColorCount());

        CBlockFileWriter writer(memory);
        writer.BeginFile();
        writer.BeginBlock(kTagPalt, kPaltFieldsSize + 2 * count);
        BYTE fields[kPaltFieldsSize];
        for (int i = 0; i < 4; ++i) {
            fields[i] = static_cast<BYTE>(width >> (8 * i));
            fields[4 + i] = static_cast<BYTE>(height >> (8 * i));
        }
        writer.WriteData(fields, sizeof(fields));
        std::vector<BYTE> words(2 * count);
        for (int row = 0; row < m_height; ++row)
            for (int column = 0; column < m_width; ++column) {
                const size_t i = static_cast<size_t>(row) * m_width + column;
                const WORD word = ColorToWord(GetColor(column, row));
                words[2 * i] = static_cast<BYTE>(word);
                words[2 * i + 1] = static_cast<BYTE>(word >> 8);
            }
        if (!words.empty())
            writer.WriteData(words.data(), words.size());
        writer.EndBlock();
        writer.WriteStringBlock(kTagCmnt, m_comment);
        writer.Finish(kMagicZccl, kNativeVersion);
        const size_t length = static_cast<size_t>(memory.GetLength());
        std::unique_ptr<BYTE, decltype(&std::free)> content(memory.Detach(), &std::free);
        bytes.assign(content.get(), content.get() + length);
        return true;
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
    } catch (const std::bad_alloc&) {
        CMemoryException().ReportError();
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// ".vcl" and ".kcl"

bool CPaletteData::ReadRawPalette(const char* path)
{
    CByteArray bytes;
    if (!LoadPaletteFile(path, bytes))
        return false;
    const size_t length = static_cast<size_t>(bytes.GetSize());
    int width = 0, height = 0;
    if (length == kVcl16x16Bytes)
        width = 16, height = 16;
    else if (length == kVcl256x16Bytes)
        width = 256, height = 16;
    else {
        // No shape to take: opening it as an empty palette would lose the file at the next save.
        ReportDamagedFile(path);
        return false;
    }
    try {
        if (TakeColors(width, height, DecodeWords(bytes.GetData(), length / 2)))
            return true;
    } catch (const std::bad_alloc&) {
    }
    ReportDamagedFile(path);
    return false;
}

bool CPaletteData::ImportKvaPalette(const char* path)
{
    CByteArray bytes;
    if (!LoadPaletteFile(path, bytes))
        return false;
    if (static_cast<size_t>(bytes.GetSize()) < kKclBytes) {
        ReportFileMessage(IDS_UNKNOWN_FORMAT);
        return false;
    }
    try {
        if (TakeColors(16, 16, DecodeWords(bytes.GetData(), kKclBytes / 2)))
            return true;
    } catch (const std::bad_alloc&) {
    }
    ReportFileMessage(IDS_UNKNOWN_FORMAT);
    return false;
}

bool CPaletteData::WriteRawPalette(const char* path)
{
    std::vector<BYTE> bytes;
    return BuildRawPalette(bytes) && WriteWholeFile(path, bytes, 0);
}

bool CPaletteData::BuildRawPalette(std::vector<BYTE>& words)
{
    try {
        words.resize(2 * static_cast<size_t>(GetColorCount()));
    } catch (const std::bad_alloc&) {
        CMemoryException().ReportError();
        return false;
    }
    for (int row = 0; row < m_height; ++row)
        for (int column = 0; column < m_width; ++column) {
            const size_t i = static_cast<size_t>(row) * m_width + column;
            const WORD word = ColorToWord(m_colors[i]);
            words[2 * i] = static_cast<BYTE>(word);
            words[2 * i + 1] = static_cast<BYTE>(word >> 8);
        }
    return true;
}

bool CPaletteData::WriteKvaPalette(const char* path) { return WriteRawPalette(path); }

// ---------------------------------------------------------------------------------------
// default palettes

CString CPaletteData::GetDefaultPaletteName(int logicalWidth, int logicalHeight)
{
    CString name;
    name.Format("Color_%d_%d.zcl", logicalHeight, logicalWidth);
    return name;
}

CString CPaletteData::GetDefaultPaletteFolder() const { return GetProgramFolder() + "Defaults"; }

void CPaletteData::LoadDefaultPalette()
{
    std::fill(m_colors.begin(), m_colors.end(), 0);
    std::fill(m_altColors.begin(), m_altColors.end(), 0);
    CString found;
    if (FindFileInFolderList(found, GetDefaultPaletteFolder(),
                             GetDefaultPaletteName(m_logicalWidth, m_logicalHeight), true))
        ReadNativePalette(found);
}
