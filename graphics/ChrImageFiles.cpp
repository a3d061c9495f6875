// CChrImage: the character files ".zcg" (tagged blocks), ".vcg" (in-house) and ".kcg"
// (previous generation, read only). Each reader takes the whole file into memory and
// parses it with the bounded reader: every size, count and text length is checked against
// the bytes really there, and the image is replaced only after the whole file was found
// sound, so a refused file changes nothing.
#include "BlockFile.h"
#include "CharacterFileOpener.h"
#include "ChrImage.h"
#include "ChrImageSize.h"
#include "FileMessages.h"
#include "PathFunctions.h"
#include "platform/ByteReader.h"
#include "platform/File.h"
#include "platform/WholeFileSave.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
const DWORD kTagZccg = MakeBlockTag("ZCCG");
const DWORD kTagChar = MakeBlockTag("CHAR");
const DWORD kTagAttr = MakeBlockTag("ATTR");
const DWORD kTagLink = MakeBlockTag("LINK");
const DWORD kTagCmnt = MakeBlockTag("CMNT");
const DWORD kTagMode = MakeBlockTag("MODE");
const DWORD kTagSize = MakeBlockTag("SIZE");
// The tags shorter than four letters are padded with a blank, so "VER " and "END " must keep it to
// match the records in the files.
const DWORD kTagVer = MakeBlockTag("VER ");
const DWORD kTagEnd = MakeBlockTag("END ");
const WORD kZcgVersion = 0x0100;
// The closing records that StoreVcg writes add up to this size: mode 12, size 12, version 16 and
// end 8 bytes. ReadVcg starts its scan this far before the end, so a change to those records must
// change this number too.
const size_t kVcgTrailer = 48;
// From this distance before the end ReadKcg expects a version record followed by a different tag.
// Version 3 files hold their mode and size records in the 24 bytes in front of it.
const size_t kKcgTrailer = 24;
// The longest text a one-byte length field can give.
const size_t kShortTextLimit = 255;

// Reads a whole file that must end in a trailer of trailerSize bytes; reports a file too
// short to hold it as damaged and returns false.
bool ReadFileWithTrailer(const char* path, size_t trailerSize, std::vector<BYTE>& bytes)
{
    if (!ReadWholeCharacterFile(path, bytes))
        return false;
    if (bytes.size() < trailerSize) {
        ReportDamagedFile(path);
        return false;
    }
    return true;
}

// A text of a one-byte length n followed by n characters (no NUL).
bool ReadShortText(CByteReader& reader, CString& text)
{
    BYTE length = 0;
    // The characters must be known to be there before Current() is used as the source of the text.
    // On failure text keeps its old value.
    if (!reader.ReadU8(length) || !reader.Has(length))
        return false;
    text = CString(reinterpret_cast<const char*>(reader.Current()), length);
    return reader.Skip(length);
}

// Reads a version record "u32 n, n characters" and scans the number after prefix.
bool ReadVersionText(CByteReader& reader, const char* prefix, int& version)
{
    DWORD length = 0;
    // The limit keeps the copy inside the 256-byte buffer below and leaves at least one of its
    // zero bytes as the terminator that sscanf needs.
    if (!reader.ReadU32(length) || length > kShortTextLimit || !reader.Has(length))
        return false;
    char text[kShortTextLimit + 1] = {};
    reader.ReadBytes(text, length);
    char format[32];
    // With the prefix "BW-VCG" the format becomes "BW-VCG%i", so the text "BW-VCG01" gives 1.
    std::snprintf(format, sizeof(format), "%s%%i", prefix);
    int value = 0;
    // A text that does not match the prefix is no error here: the result is still true and version
    // keeps the value the caller gave it, which is 0 in both readers.
    if (std::sscanf(text, format, &value) == 1)
        version = value;
    return true;
}

// The part of text that fits in limit bytes without splitting a double-byte character.
size_t FitText(const char* text, size_t limit)
{
    size_t kept = 0;
    for (size_t i = 0; text[i];) {
        // A lead byte directly before the terminator counts as one byte, so the loop can't step
        // over the NUL.
        size_t step = (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && text[i + 1]) ? 2 : 1;
        // With limit 255 and a double-byte character starting at offset 254, i + step is 256, so
        // the loop stops and 254 bytes are kept.
        if (i + step > limit)
            break;
        i += step;
        kept = i;
    }
    return kept;
}

// The extension of the file-name part of path ("" when it has none).
CString ExtensionOf(const char* path)
{
    int length = GetPathFileName(path, nullptr, 0);
    // The length counts the terminator, hence the 1 taken off to reach the start of the name.
    // Searching from there keeps a dot in a folder name from being taken for an extension; for
    // "a.b.zcg" the last dot wins and the result is ".zcg".
    const char* name = path + std::strlen(path) - (length - 1);
    const char* dot = std::strrchr(name, '.');
    return dot ? CString(dot) : CString();
}

CString FolderOf(const char* path)
{
    CString folder, name;
    SplitFolderAndName(path, folder, name);
    return folder;
}

CString NameOf(const char* path)
{
    CString folder, name;
    SplitFolderAndName(path, folder, name);
    return name;
}
}  // namespace

// ---------------------------------------------------------------------------------------

int CChrImage::LoadOrSave(bool save, const char* path)
{
    // The extension alone picks the format, without regard to case. Loading returns the colour
    // mode and saving returns 1; 0 stands for failure, for an unknown extension, for a null path
    // and for an attempt to save ".kcg".
    CString extension = ExtensionOf(path ? path : "");
    if (extension.CompareNoCase(".vcg") == 0)
        return save ? WriteVcg(path) : ReadVcg(path);
    if (extension.CompareNoCase(".zcg") == 0)
        return save ? WriteZcg(path) : ReadZcg(path);
    if (extension.CompareNoCase(".kcg") == 0)
        return save ? 0 : ReadKcg(path);
    return 0;
}

int CChrImage::WriteVarint(DWORD value, BYTE* buffer) { return WriteVarintBytes(value, buffer); }

bool CChrImage::ReadVarint(CByteReader& reader, DWORD& value) { return ReadVarintValue(reader, value); }

// Turns the link text of a file into a full path, taken relative to the folder of the image at
// path, and puts it in path slot 0. StoreZcg does the reverse when it writes the link.
void CChrImage::ResolveAndOpenLink(const char* stored, const char* path, bool open)
{
    IPaletteLinkService* service = GetPaletteLinkService();
    CString folder = FolderOf(path);
    CString resolved;
    // The service also gets an empty link and decides what becomes of it. Without a service an
    // empty link leaves resolved empty, and slot 0 is then set to that empty text.
    if (service)
        resolved = service->ResolveLinkedFilePath(stored, folder);
    else if (stored[0]) {
        resolved = stored;
        MakeAbsolutePath(resolved, folder);
    }
    SetPathSlot(resolved, 0);
    // The slot is filled before the palette file is opened, and opening is requested only when the
    // service does not have that palette available yet.
    if (open && service && !resolved.IsEmpty() && !service->IsPaletteFileAvailable(resolved))
        service->OpenReferencedFile(resolved, NameOf(path));
}

// ---------------------------------------------------------------------------------------
// ".zcg"

int CChrImage::ReadZcg(const char* path)
{
    std::vector<BYTE> bytes;
    if (!ReadWholeCharacterFile(path, bytes))
        return 0;
    // The readers and the tile and attribute pointers taken below all point into bytes, which
    // therefore has to stay unchanged until BuildFromRaw has returned.
    CByteReader reader(bytes.data(), bytes.size());
    DWORD magic = 0, fileSize = 0;
    WORD mark = 0, version = 0, headerSize = 0, blockCount = 0;
    // The header is 16 bytes long. Magic and version are compared and blockCount drives the loop
    // below; the other fields are read to reach the ones behind them.
    if (!reader.ReadU32(magic) || !reader.ReadU16(mark) || !reader.ReadU16(version) ||
        !reader.ReadU32(fileSize) || !reader.ReadU16(headerSize) || !reader.ReadU16(blockCount) ||
        magic != kTagZccg || version != kZcgVersion) {
        ReportDamagedFile(path);
        return 0;
    }

    bool haveChar = false, haveAttr = false;
    DWORD width = 0, height = 0, format = 0, attrWidth = 0, attrHeight = 0;
    const BYTE* tiles = nullptr;
    const BYTE* attributes = nullptr;
    size_t tileBytes = 0, attributeBytes = 0;
    CString link, comment;
    for (WORD n = 0; n < blockCount; ++n) {
        DWORD tag = 0, size = 0;
        // A block's size includes its own head. The test against kBlockHeadSize has to come first,
        // because the subtraction is unsigned and would wrap to a huge number for a smaller size.
        if (!reader.ReadU32(tag) || !reader.ReadU32(size) || size < kBlockHeadSize ||
            !reader.Has(size - kBlockHeadSize)) {
            ReportDamagedFile(path);
            return 0;
        }
        // Each block gets a reader of its own, so its fields can't run into the next block. The
        // outer reader moves on by the declared size at once, whatever the branches below consume.
        CByteReader block(reader.Current(), size - kBlockHeadSize);
        reader.Skip(size - kBlockHeadSize);
        if (tag == kTagLink || tag == kTagCmnt) {
            // The text ends at its first NUL or, if there is none, at the end of the block. When a
            // tag occurs twice the later text replaces the earlier one.
            size_t length = strnlen(reinterpret_cast<const char*>(block.Current()), block.Size());
            CString text(reinterpret_cast<const char*>(block.Current()), static_cast<int>(length));
            (tag == kTagLink ? link : comment) = text;
        } else if (tag == kTagChar && !haveChar) {
            // Three 32-bit fields precede the dots; what remains of the block is tile data. The
            // first such block counts, and a repeated one matches no branch below and is passed
            // over.
            if (!block.ReadU32(width) || !block.ReadU32(height) || !block.ReadU32(format)) {
                ReportDamagedFile(path);
                return 0;
            }
            haveChar = true;
            tiles = block.Current();
            tileBytes = block.Remaining();
        } else if (tag == kTagAttr && !haveAttr) {
            if (!block.ReadU32(attrWidth) || !block.ReadU32(attrHeight)) {
                ReportDamagedFile(path);
                return 0;
            }
            haveAttr = true;
            attributes = block.Current();
            attributeBytes = block.Remaining();
        } else if (tag != kTagChar && tag != kTagAttr) {
            // Reached for a tag that is none of the four known ones. Such a file is refused, so a
            // new kind of block can't be added without changing this reader.
            ReportDamagedFile(path);
            return 0;
        }
    }
    // A file without character data is damaged: it is refused with the message.
    if (!haveChar) {
        ReportDamagedFile(path);
        return 0;
    }

    // Format 0 is mode 7, format 1 is mode 6 and format 2 is mode 8. StoreZcg holds the opposite
    // mapping, and the two must be changed together. A larger number gives mode 0, which the check
    // below refuses.
    static const int kModeOfFormat[3] = {7, 6, 8};
    int mode = format < 3 ? kModeOfFormat[format] : 0;
    size_t rawSize = mode == 7 ? 32 : 64;
    // Both sides come straight from the file, so the product is formed in 64 bits. In the check
    // below the sides are limited before count is multiplied by the tile size. Three tiles of mode
    // 7 need 96 bytes of dots and 3 attributes, and one padding byte behind those attributes is
    // accepted.
    unsigned long long count = static_cast<unsigned long long>(width) * height;
    // The tile data and the attributes must hold exactly the tiles of the grid (with at
    // most the padding behind them) and the attribute grid must be the character grid.
    bool sound = mode != 0 && width > 0 && height > 0 && width <= kLargestChrSide &&
                 height <= kLargestChrSide && haveAttr && tileBytes >= count * rawSize &&
                 tileBytes - count * rawSize < 4 && attributeBytes >= count && attributeBytes - count < 4;
    if (!sound) {
        ReportDamagedFile(path);
        return 0;
    }
    // Link and comment are set after this call has succeeded, so that a failure here leaves the
    // old ones in place.
    if (!BuildFromRaw(static_cast<int>(width), static_cast<int>(height), mode, tiles, attributes, 0x0F))
        return 0;
    ResolveAndOpenLink(link, path, true);
    SetComment(comment);
    return mode;
}

int CChrImage::WriteZcg(const char* path)
{
    // The path goes along with the open file because StoreZcg needs its folder to make the palette
    // link relative.
    return SaveFileWhole(
               path, [this, path](CFile& file) { StoreZcg(file, path); }, NotCreatedFormat)
               ? 1
               : 0;
}

void CChrImage::StoreZcg(CFile& file, const char* path)
{
    const int count = GetTileCount();
    const int rawSize = GetRawTileSize();
    // Filled while the tiles are written and then stored as a block of its own, which saves a
    // second pass over the tiles.
    std::vector<BYTE> attributes(count);
    DWORD format = m_mode == 6 ? 1 : m_mode == 8 ? 2 : 0;
    DWORD width = m_tileWidth, height = m_tileHeight;

    CBlockFileWriter writer(file);
    writer.BeginFile();
    // The size is announced before the data: 12 bytes for the three fields plus the dots. The
    // WriteData calls up to EndBlock must add up to exactly this.
    writer.BeginBlock(kTagChar, 12 + static_cast<size_t>(count) * rawSize);
    writer.WriteData(&width, 4);
    writer.WriteData(&height, 4);
    writer.WriteData(&format, 4);
    // The raw tiles go out a piece at a time: a large sheet needs no second copy of its dots.
    const int perPiece = std::max(1, (1 << 20) / rawSize);
    // A piece is at most 1 MiB, which is 32768 tiles of 32 bytes or 16384 of 64. A smaller sheet
    // gets a buffer of just its own size.
    std::vector<BYTE> piece(static_cast<size_t>(std::min(count, perPiece)) * rawSize);
    for (int first = 0; first < count; first += perPiece) {
        const int n = std::min(perPiece, count - first);
        for (int i = 0; i < n; ++i) {
            int palette = 0;
            GetTileRawAt(first + i, piece.data() + static_cast<size_t>(i) * rawSize, &palette);
            // The index runs over the whole sheet and not over the piece, since the attributes are
            // written in one go after the last piece.
            attributes[first + i] = static_cast<BYTE>(palette);
        }
        writer.WriteData(piece.data(), static_cast<size_t>(n) * rawSize);
    }
    writer.EndBlock();
    writer.BeginBlock(kTagAttr, 8 + attributes.size());
    writer.WriteData(&width, 4);
    writer.WriteData(&height, 4);
    writer.WriteData(attributes.data(), attributes.size());
    writer.EndBlock();
    CString link;
    // The link is stored relative to the folder being saved to, so image and palette can be moved
    // together. With slot 0 empty, an empty link block is still written.
    if (m_paths[0][0])
        MakeRelativePath(link, FolderOf(path), m_paths[0]);
    writer.WriteStringBlock(kTagLink, link);
    writer.WriteStringBlock(kTagCmnt, m_comment);
    // Magic and version are handed over last, although ReadZcg expects them at the front of the
    // file.
    writer.Finish(kTagZccg, kZcgVersion);
}

// ---------------------------------------------------------------------------------------
// ".vcg"

namespace {
// What the trailer of a ".vcg" file says.
struct VcgTrailer {
    bool sawVersion = false;
    // Tells a scan that met a closing tag from one that simply ran out of bytes; ReadVcg accepts
    // only the first.
    bool endedAtOtherTag = false;
    int version = 0;
    int mode = 0;
    bool haveMode = false;
    int width = 0, height = 0;
    // Set only for a size with both sides above zero, so a zero side is treated like a missing
    // record.
    bool haveSize = false;
};

// Scans the records of the trailer; false when a record runs past the end.
bool ScanVcgTrailer(CByteReader& reader, VcgTrailer& trailer)
{
    for (;;) {
        DWORD tag = 0;
        // Fewer than four bytes left also end the scan here. The result is true, but
        // endedAtOtherTag stays false and ReadVcg refuses the file.
        if (!reader.ReadU32(tag))
            return true;  // ended at the end of the file
        if (tag == kTagVer) {
            if (!ReadVersionText(reader, "BW-VCG", trailer.version))
                return false;
            trailer.sawVersion = true;
        } else if (tag == kTagMode) {
            DWORD length = 0, mode = 0;
            // The length is read to get past it and is not used: the record is taken to hold four
            // bytes, of which the lowest is the mode.
            if (!reader.ReadU32(length) || !reader.ReadU32(mode))
                return false;
            trailer.mode = mode & 0xFF;
            trailer.haveMode = true;
        } else if (tag == kTagSize) {
            DWORD length = 0;
            WORD width = 0, height = 0;
            if (!reader.ReadU32(length) || !reader.ReadU16(width) || !reader.ReadU16(height))
                return false;
            if (width > 0 && height > 0) {
                trailer.width = width;
                trailer.height = height;
                trailer.haveSize = true;
            }
        } else {
            trailer.endedAtOtherTag = true;
            return true;
        }
    }
}

// Reads the records behind the attributes: keeps the "LINK" and "CMNT" texts, passes over
// version, mode and size records and stops at any other tag; false for a damaged record.
bool ScanTextRecords(CByteReader& reader, CString& link, bool& haveLink, CString& comment)
{
    for (;;) {
        DWORD tag = 0, length = 0;
        if (!reader.ReadU32(tag))
            return true;
        if (tag == kTagVer) {
            if (!reader.ReadU32(length) || !reader.Skip(length))
                return false;
        } else if (tag == kTagMode || tag == kTagSize) {
            // Passes over the length field and the four data bytes that these two records have.
            if (!reader.Skip(8))
                return false;
        } else if (tag == kTagLink || tag == kTagCmnt) {
            CString text;
            // The skipped byte is the varint 1 that StoreVcg puts before the text length; this
            // reader counts on it filling one byte. The text is taken by its own length byte, not
            // by the record length.
            if (!reader.ReadU32(length) || !reader.Skip(1) || !ReadShortText(reader, text))
                return false;
            if (tag == kTagLink) {
                link = text;
                // Lets the callers tell a file without a link record from one whose link is empty.
                haveLink = true;
            } else
                comment = text;
        } else
            return true;  // "END " or anything else closes the records
    }
}
}  // namespace

int CChrImage::ReadVcg(const char* path)
{
    std::vector<BYTE> bytes;
    if (!ReadFileWithTrailer(path, kVcgTrailer, bytes))
        return 0;
    CByteReader reader(bytes.data(), bytes.size());
    // ReadFileWithTrailer has made sure of at least this many bytes, so the subtraction can't
    // wrap.
    reader.Seek(bytes.size() - kVcgTrailer);
    VcgTrailer trailer;
    bool scanned = ScanVcgTrailer(reader, trailer);
    // A version record and a closing tag together identify the format. Without them the message
    // speaks of an unknown format rather than of damage.
    if (!scanned || !trailer.endedAtOtherTag || !trailer.sawVersion) {
        ReportFileMessage(IDS_UNKNOWN_FORMAT);
        return 0;
    }
    if (trailer.version >= 2) {
        ReportFileMessage(IDS_NEWER_VERSION);
        return 0;
    }
    int perPalette, highest, palettes;
    // The three counts are not used afterwards; the call serves to check that the mode is a known
    // one.
    if (!trailer.haveSize || !trailer.haveMode ||
        !ColourCountsOf(trailer.mode, perPalette, highest, palettes)) {
        ReportDamagedFile(path);
        return 0;
    }

    // The file has no header: dots come first, then one attribute byte per tile, then the text
    // records. A sheet of 32 by 32 tiles in mode 7 has its attributes at 32768 and its records at
    // 33792.
    size_t count = static_cast<size_t>(trailer.width) * trailer.height;
    size_t tileBytes = count * (trailer.mode == 7 ? 32 : 64);
    CByteReader data(bytes.data(), bytes.size());
    const BYTE* tiles = data.Current();
    const BYTE* attributes = nullptr;
    CString link, comment;
    bool haveLink = false;
    // The comma expression takes the attribute pointer at the one right moment, after the tiles
    // have been passed and before the attributes are. If the tiles don't fit, the rest is not
    // evaluated.
    if (!data.Skip(tileBytes) || (attributes = data.Current(), !data.Skip(count)) ||
        !ScanTextRecords(data, link, haveLink, comment)) {
        ReportDamagedFile(path);
        return 0;
    }
    if (!BuildFromRaw(trailer.width, trailer.height, trailer.mode, tiles, attributes, 0xFF))
        return 0;
    if (haveLink) {
        IPaletteLinkService* service = GetPaletteLinkService();
        CString folder = FolderOf(path);
        CString resolved = link;
        if (service)
            resolved = service->ResolveLinkedFilePath(link, folder);
        else if (!link.IsEmpty())
            MakeAbsolutePath(resolved, folder);
        CString extension = ExtensionOf(resolved);
        // A link that resolves to a name without an extension, an empty one included, leaves path
        // slot 0 as it was.
        if (!extension.IsEmpty()) {
            CString stored = resolved;
            // For a link to "pal.vcl" the slot gets "pal.zcl", while resolved keeps the old name.
            // The file is opened under the old name, and only if the palette is available under
            // neither.
            if (extension.CompareNoCase(".vcl") == 0)
                ReplaceExtension(stored, resolved, ".zcl", nullptr);
            SetPathSlot(stored, 0);
            if (service && !service->IsPaletteFileAvailable(resolved) &&
                !service->IsPaletteFileAvailable(stored))
                service->OpenReferencedFile(resolved, NameOf(path));
        }
    }
    SetComment(comment);
    return trailer.mode;
}

int CChrImage::WriteVcg(const char* path)
{
    // Checked before SaveFileWhole is called, so an image that does not fit the format never gets
    // as far as writing.
    if (!CanStoreVcg())
        return 0;
    return SaveFileWhole(
               path, [this, path](CFile& file) { StoreVcg(file, path); }, NotCreatedFormat)
               ? 1
               : 0;
}

// The size record stores each side in 16 bits, hence the limit. Mode 0 can't be stored either.
bool CChrImage::CanStoreVcg() const { return m_mode != 0 && m_tileWidth <= 0xFFFF && m_tileHeight <= 0xFFFF; }

void CChrImage::StoreVcg(CFile& file, const char* path)
{
    // The whole file is put together in memory and goes out with the single Write at the end. The
    // order of the parts is what ReadVcg relies on, as the file holds no offsets.
    CByteWriter out;
    int count = GetTileCount();
    // Holds the largest raw tile, 64 bytes; GetTileRawAt returns how many of them the current mode
    // uses.
    BYTE raw[64];
    for (int i = 0; i < count; ++i)
        out.PutBytes(raw, GetTileRawAt(i, raw, nullptr));
    for (int i = 0; i < count; ++i)
        out.PutU8(m_tiles[i].palette);

    CString link;
    if (m_paths[0][0])
        MakeRelativePath(link, FolderOf(path), m_paths[0]);
    // The length field is one byte: a longer text is cut at a character boundary rather
    // than written with a length that does not match it.
    auto putText = [&](DWORD tag, const char* text) {
        size_t length = FitText(text, kShortTextLimit);
        BYTE countBytes[5];
        int countLength = WriteVarint(1, countBytes);
        out.PutU32(tag);
        // The record length covers the varint, the length byte and the characters. With a one-byte
        // varint, a link of 5 characters gives 7.
        out.PutU32(static_cast<DWORD>(length + 1 + countLength));
        out.PutBytes(countBytes, countLength);
        out.PutU8(static_cast<BYTE>(length));
        out.PutBytes(text, length);
    };
    putText(kTagLink, link);
    putText(kTagCmnt, m_comment);
    // From here to the end exactly 48 bytes must follow, because ReadVcg finds these records by
    // their distance from the end. Anything added has to go in front of this point or be matched
    // in kVcgTrailer.
    out.PutU32(kTagMode);
    out.PutU32(4);
    out.PutU32(static_cast<DWORD>(m_mode));
    out.PutU32(kTagSize);
    out.PutU32(4);
    out.PutU16(static_cast<WORD>(m_tileWidth));
    out.PutU16(static_cast<WORD>(m_tileHeight));
    out.PutU32(kTagVer);
    out.PutU32(8);
    // The record length of 8 is the number of characters here. ReadVcg turns away a number of 2 or
    // more as a newer version.
    out.PutBytes("BW-VCG01", 8);
    out.PutU32(kTagEnd);
    out.PutU32(0);

    file.Write(out.Data(), static_cast<UINT>(out.Size()));
}

bool CChrImage::StoreFile(CFile& file, const char* path)
{
    // Same choice by extension as in LoadOrSave, but into a file that is already open. For ".kcg",
    // an unknown extension, a null path or an image that ".vcg" can't hold, the result is false
    // and nothing is written.
    const CString extension = ExtensionOf(path ? path : "");
    if (extension.CompareNoCase(".zcg") == 0)
        StoreZcg(file, path);
    else if (extension.CompareNoCase(".vcg") == 0 && CanStoreVcg())
        StoreVcg(file, path);
    else
        return false;
    return true;
}

// ---------------------------------------------------------------------------------------
// ".kcg"

namespace {
// The tile block and the attributes of a ".kcg" file, copied into zeroed buffers of
// their full size so that a short file decodes as zero tiles rather than reading beyond.
struct KcgBlocks {
    std::vector<BYTE> tiles;
    std::vector<BYTE> attributes;
    // Since the buffers have their full size even for a short file, this sum is what shows whether
    // the data was complete.
    size_t total = 0;      // bytes really read
    size_t recordsAt = 0;  // offset of the records after the attributes
};

KcgBlocks ReadKcgBlocks(const std::vector<BYTE>& bytes, size_t tileBlock, size_t attributesAt)
{
    KcgBlocks blocks;
    blocks.tiles.assign(tileBlock, 0);
    blocks.attributes.assign(1024, 0);
    size_t tilesRead = std::min(tileBlock, bytes.size());
    std::memcpy(blocks.tiles.data(), bytes.data(), tilesRead);
    size_t attributesRead = 0;
    if (attributesAt < bytes.size()) {
        // The attribute area is 1024 bytes, one for each tile of a sheet of 32 by 32.
        attributesRead = std::min<size_t>(1024, bytes.size() - attributesAt);
        std::memcpy(blocks.attributes.data(), bytes.data() + attributesAt, attributesRead);
    }
    blocks.total = tilesRead + attributesRead;
    // Held to the file size so that a short file puts the records at its very end, where the scan
    // finds none and succeeds.
    blocks.recordsAt = std::min(bytes.size(), attributesAt + 1024);
    return blocks;
}
}  // namespace

int CChrImage::ReadKcg(const char* path)
{
    std::vector<BYTE> bytes;
    if (!ReadFileWithTrailer(path, kKcgTrailer, bytes))
        return 0;
    CByteReader reader(bytes.data(), bytes.size());
    reader.Seek(bytes.size() - kKcgTrailer);
    int version = 0;
    DWORD tag = 0;
    bool sawVersion = false, closed = false;
    // Version records are read until another tag closes them. A damaged version record leaves the
    // loop with closed still false, which the check below refuses.
    while (reader.ReadU32(tag)) {
        if (tag != kTagVer) {
            closed = true;
            break;
        }
        if (!ReadVersionText(reader, "BW-KCG", version))
            break;
        sawVersion = true;
    }
    if (!sawVersion || !closed) {
        ReportFileMessage(IDS_UNKNOWN_FORMAT);
        return 0;
    }
    if (version >= 4) {
        ReportFileMessage(IDS_NEWER_VERSION);
        return 0;
    }

    // The two sizes are 1024 tiles of 32 bytes (0x8000) and 1024 tiles of 64 bytes (0x10000). A
    // file of up to 0x9000 bytes is taken to hold the smaller block.
    size_t tileBlock = bytes.size() > 0x9000 ? 0x10000 : 0x8000;
    int width = 32, height = 32, mode = 7;
    KcgBlocks blocks;
    if (version == 3) {
        DWORD modeTag = 0, sizeTag = 0, length = 0, flags = 0;
        WORD sizeWidth = 0, sizeHeight = 0;
        CByteReader trailer(bytes.data(), bytes.size());
        // The mode and size records take 24 bytes and stand directly before the 24-byte trailer,
        // hence 48. The length is tested first so that the subtraction can't wrap.
        if (bytes.size() < 48 || !trailer.Seek(bytes.size() - 48) || !trailer.ReadU32(modeTag) ||
            !trailer.ReadU32(length) || !trailer.ReadU32(flags) || !trailer.ReadU32(sizeTag) ||
            !trailer.ReadU32(length) || !trailer.ReadU16(sizeWidth) || !trailer.ReadU16(sizeHeight) ||
            modeTag != kTagMode || sizeTag != kTagSize) {
            ReportFileMessage(IDS_UNKNOWN_FORMAT);
            return 0;
        }
        // Bit 0 says that the file has a size of its own, with dots, attributes and records packed
        // one after the other; bit 1 then selects mode 6. A sheet of 16 by 8 in mode 7 has 4096
        // bytes of dots, 128 attributes and its records at 4224.
        if (flags & 1) {
            mode = (flags & 2) ? 6 : 7;
            width = sizeWidth;
            height = sizeHeight;
            if (width == 0 || height == 0) {
                ReportDamagedFile(path);
                return 0;
            }
            size_t count = static_cast<size_t>(width) * height;
            size_t tiles = count * (mode == 6 ? 64 : 32);
            // Must come before the two copies below, which take their ranges from the file without
            // a further check.
            if (tiles + count > bytes.size()) {
                ReportDamagedFile(path);
                return 0;
            }
            blocks.tiles.assign(bytes.begin(), bytes.begin() + tiles);
            blocks.attributes.assign(bytes.begin() + tiles, bytes.begin() + tiles + count);
            blocks.recordsAt = tiles + count;
        } else {
            blocks = ReadKcgBlocks(bytes, tileBlock, tileBlock);
            // Data of neither known length, or attributes that name no known layout.
            if (blocks.total != 0x8400 && blocks.total != 0x10400) {
                ReportDamagedFile(path);
                return 0;
            }
            // Without a size of its own, the layout follows from the upper half of the first
            // attribute: 3 means mode 6, while 0 and 1 are refused and the others stay with mode
            // 7.
            int nibble = blocks.attributes[0] >> 4;
            if (nibble == 0 || nibble == 1) {
                ReportDamagedFile(path);
                return 0;
            }
            if (nibble == 3) {
                mode = 6;
                // The smaller block of 0x8000 bytes holds 512 tiles of 64 bytes, which is a sheet
                // of 16 by 32.
                if (blocks.total <= 0x10000)
                    width = 16;
            }
        }
    } else {
        // A "LINK" tag 1024 bytes behind the tiles shows that the attributes follow the tiles
        // directly. For the small block it would stand at 0x8400; if it is not there, a version 1
        // file has its attributes at 0x8100.
        size_t attributesAt = tileBlock;
        // Version 1 may keep a 256-byte block between the tiles and the attributes.
        if (version == 1 && !(tileBlock + 1024 + 4 <= bytes.size() &&
                              std::memcmp(bytes.data() + tileBlock + 1024, "LINK", 4) == 0))
            attributesAt = tileBlock + 256;
        blocks = ReadKcgBlocks(bytes, tileBlock, attributesAt);
        // Version 2 must be complete: 0x8000 or 0x10000 bytes of tiles plus 0x400 of attributes. A
        // shorter version 1 file goes on with zeros in the gaps.
        if (version == 2 && blocks.total != 0x8400 && blocks.total != 0x10400) {
            ReportDamagedFile(path);
            return 0;
        }
        // Mode 6 is chosen only when the large tile block and all attributes were read.
        mode = blocks.total == 0x10400 ? 6 : 7;
    }

    CString link, comment;
    bool haveLink = false;
    CByteReader records(bytes.data(), bytes.size());
    if (!records.Seek(blocks.recordsAt) || !ScanTextRecords(records, link, haveLink, comment)) {
        ReportDamagedFile(path);
        return 0;
    }
    // Last check before the raw pointers are handed over, as BuildFromRaw gets no buffer sizes.
    // All branches above meet here with their own width, height and mode.
    size_t needed = static_cast<size_t>(width) * height * (mode == 6 ? 64 : 32);
    if (blocks.tiles.size() < needed || blocks.attributes.size() < static_cast<size_t>(width) * height) {
        ReportDamagedFile(path);
        return 0;
    }
    if (!BuildFromRaw(width, height, mode, blocks.tiles.data(), blocks.attributes.data(), 0x0F))
        return 0;
    if (haveLink) {
        CString withExtension;
        // The link gets the extension ".zcl" whatever it had before. Unlike the other two readers,
        // this one passes no folder and does not ask for the palette file to be opened.
        ReplaceExtension(withExtension, link, ".zcl", nullptr);
        IPaletteLinkService* service = GetPaletteLinkService();
        CString resolved = service ? service->ResolveLinkedFilePath(withExtension, "") : withExtension;
        SetPathSlot(resolved, 0);
    }
    SetComment(comment);
    return mode;
}
