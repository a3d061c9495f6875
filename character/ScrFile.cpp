// The screen file formats: ".zsc" (tagged blocks), ".vsc" (in-house: cell entries, records
// and a 46-byte trailer) and ".ksc" (previous generation: cell entries in one of three
// orders, records and a 36-byte trailer). Every reader works on the whole file in memory
// through the bounded reader and refuses a file whose sizes disagree with its fields.
#include "ScrFile.h"

#include "graphics/BlockFile.h"
#include "platform/ByteReader.h"
#include "platform/File.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {
const DWORD kTagZcsc = MakeBlockTag("ZCSC");
const DWORD kTagScrn = MakeBlockTag("SCRN");
const DWORD kTagEscr = MakeBlockTag("ESCR");
const DWORD kTagClrf = MakeBlockTag("CLRF");
const DWORD kTagClrc = MakeBlockTag("CLRC");
const DWORD kTagGrid = MakeBlockTag("GRID");
const DWORD kTagLink = MakeBlockTag("LINK");
const DWORD kTagCmnt = MakeBlockTag("CMNT");
const DWORD kTagMode = MakeBlockTag("MODE");
const DWORD kTagSize = MakeBlockTag("SIZE");
const DWORD kTagVer = MakeBlockTag("VER ");
const DWORD kTagEnd = MakeBlockTag("END ");
// This has to stay within the version range ParseZsc accepts, or files written here could not be
// read back.
const WORD kZscVersionWritten = 0x0102;
const size_t kVscTrailer = 46;
const size_t kKscTrailer = 36;
const size_t kShortTextLimit = 255;

// One bit per cell, rounded up to whole bytes: 8 cells take 1 byte, 9 take 2.
size_t MaskBytes(size_t cells) { return (cells + 7) / 8; }

bool MaskBit(const std::vector<BYTE>& mask, size_t index)
{
    // Bits run from the lowest of each byte, so cell 10 is bit 2 of byte 1. An index past the end
    // counts as a clear bit, which lets callers pass a mask shorter than the grid.
    return index / 8 < mask.size() && (mask[index / 8] & (1u << (index % 8))) != 0;
}

// The text of a record or block: the bytes up to the first NUL (all of them without one).
CString TextOf(const BYTE* data, size_t length)
{
    const size_t n = strnlen(reinterpret_cast<const char*>(data), length);
    return CString(reinterpret_cast<const char*>(data), static_cast<int>(n));
}

// A cell cleared as the clear code.
CScrCell ClearedAs(const CScrCell& clearCode)
{
    CScrCell cell = clearCode;
    cell.cleared = 1;
    cell.marks = 0;
    return cell;
}

// Fills out with width x height cleared cells; out's sizes and flags are set by the caller.
void MakeClearedCells(CScrFileContent& out)
{
    CScrCell blank;
    blank.cleared = 1;
    out.cells.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), blank);
}

// The ".vsc" / ".ksc" comment record: a count, then one text of an 8-bit length.
bool ReadShortComment(const BYTE* data, size_t length, CString& comment)
{
    // The bytes 01 03 61 62 63 give the count 1, the length 3 and the text "abc". Just the first
    // text is taken, whatever the count, and bytes after it are ignored. On failure comment keeps
    // its old value.
    const BYTE* p = data;
    const BYTE* end = data + length;
    DWORD count = 0;
    if (!ReadScrVarint(p, end, count))
        return false;
    if (count == 0) {
        comment.Empty();
        return true;
    }
    if (p >= end)
        return false;
    const size_t k = *p++;
    if (static_cast<size_t>(end - p) < k)
        return false;
    comment = CString(reinterpret_cast<const char*>(p), static_cast<int>(k));
    return true;
}

// A stored link text, refused when longer than a path can be.
bool TakeLink(const BYTE* data, size_t length, CString& link)
{
    // link is already overwritten when the length is refused, so callers must drop the whole
    // content on false, as the parsers here do.
    link = TextOf(data, length);
    return link.GetLength() <= kScrMaxLinkLength;
}

// The cell of entry index: one byte (the character) in 8-bit entries, else two bytes
// little-endian as CScrCell::FromEntry16 reads them.
CScrCell CellOfEntry(const BYTE* entries, size_t index, bool eightBit)
{
    // Entry 3 lies at bytes 6 and 7 in 16-bit form and at byte 3 in 8-bit form. Nothing is checked
    // here: the caller must have made sure that the entries reach past index.
    if (!eightBit)
        return CScrCell::FromEntry16(static_cast<WORD>(entries[2 * index] | (entries[2 * index + 1] << 8)));
    CScrCell cell;
    cell.character = entries[index];
    return cell;
}

// Walks the records of a ".vsc" / ".ksc" trailer in order, handing each whose tag is one of
// tags to take(tag, record). A sound trailer ends at a record of another tag; false when
// the walk ran out of records or bytes first (the trailer is abnormal).
template <typename Take>
bool WalkTrailer(CByteReader& trailer, std::initializer_list<DWORD> tags, Take take)
{
    for (;;) {
        DWORD tag = 0, length = 0;
        if (!trailer.ReadU32(tag) || !trailer.ReadU32(length) || !trailer.Has(length))
            return false;
        if (std::find(tags.begin(), tags.end(), tag) == tags.end())
            return true;
        // The record gets a reader of its own, bounded to its length, so take cannot run into the
        // next record. The trailer moves on by the full length however little take reads. A
        // repeated tag is handed over again, and the later values win.
        CByteReader record(trailer.Current(), length);
        trailer.Skip(length);
        take(tag, record);
    }
}

// The records ".vsc" and ".ksc" share after the cell entries: the clear code, the link and
// the comment, each into content. False when the record is damaged; true also for a tag
// of none of them.
bool TakeSharedRecord(DWORD tag, const BYTE* record, size_t length, CScrFileContent& content)
{
    if (tag == kTagClrc) {
        if (length < 2)
            return false;
        // Only the first two bytes count; longer records are accepted. The flag is set because a
        // decoded entry carries no cleared state of its own to rely on.
        content.clearCode = CScrCell::FromEntry16(static_cast<WORD>(record[0] | (record[1] << 8)));
        content.clearCode.cleared = 1;
    } else if (tag == kTagLink) {
        return TakeLink(record, length, content.link);
    } else if (tag == kTagCmnt) {
        return ReadShortComment(record, length, content.comment);
    }
    return true;
}

// Starts content with the sizes, the affine flag (0 or 1) and the colour mode a ".vsc" / ".ksc"
// trailer gave. ScrReadBadSize, with out given the sizes, for a size the screen cannot have
// or an unknown colour mode; else ScrReadOk.
ScrReadStatus StartContent(int width, int height, BYTE affine, BYTE colorMode, CScrFileContent& out,
                           CScrFileContent& content)
{
    content.width = width;
    content.height = height;
    // Any non-zero byte becomes 1, so later code can test content.affine without regard to what
    // the file held.
    content.affine = affine != 0 ? 1 : 0;
    content.colorMode = colorMode;
    if (IsScrSizeAllowed(width, height, content.affine) && colorMode <= 2)
        return ScrReadOk;
    out.width = width;
    out.height = height;
    return ScrReadBadSize;
}

// The version number of a "VER " text ("BW-VSC01", "BW-KSC3"); false when it has another form.
bool ParseVersionText(const BYTE* data, size_t length, const char* format, int& version)
{
    // The buffer is zeroed and one byte longer than the most that is copied, so sscanf finds a
    // terminating NUL even though the record has none. With %i a leading 0 selects octal, and "01"
    // gives 1.
    char text[kShortTextLimit + 1] = {};
    std::memcpy(text, data, std::min(length, kShortTextLimit));
    return std::sscanf(text, format, &version) == 1;
}
}  // namespace

// The parameters are wider than the DWORD sizes of a ".zsc" file, so a huge stored size arrives as
// a large positive number and fails the upper limit instead of turning negative. Affine screens
// must also be square.
bool IsScrSizeAllowed(long long width, long long height, int affine)
{
    if (width < 1 || height < 1 || width > kScrMaxSide || height > kScrMaxSide)
        return false;
    return affine == 0 || width == height;
}

int WriteScrVarint(DWORD value, BYTE* buffer)
{
    int n = 0;
    // Seven bits go out at a time, lowest first, with 0x80 set on each byte that has a successor.
    // 300 becomes AC 02: 300 & 0x7F is 0x2C, plus 0x80, then 300 >> 7 is 2. The loop runs at least
    // once, so 0 is written as one zero byte. The buffer needs room for 5 bytes, the most a 32-bit
    // value takes.
    do {
        BYTE byte = static_cast<BYTE>(value & 0x7F);
        value >>= 7;
        if (value != 0)
            byte |= 0x80;
        buffer[n++] = byte;
    } while (value != 0);
    return n;
}

bool ReadScrVarint(const BYTE*& data, const BYTE* end, DWORD& value)
{
    value = 0;
    // Five groups of seven bits cover 32 bits, so a fifth byte that still announces another is
    // refused. In that byte, bits beyond the 32nd are shifted out. data has moved past the bytes
    // read even when the result is false.
    for (int i = 0; i < 5; ++i) {
        if (data >= end)
            return false;
        const BYTE byte = *data++;
        value |= static_cast<DWORD>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// ".zsc"

ScrReadStatus ParseZsc(const BYTE* data, size_t size, CScrFileContent& out)
{
    CByteReader reader(data, size);
    DWORD magic = 0, fileSize = 0;
    WORD mark = 0, version = 0, headerSize = 0, blockCount = 0;
    // The || chain reads the fields in file order, 16 bytes in all, and stops at the first that is
    // missing. The blocks follow directly.
    if (!reader.ReadU32(magic) || !reader.ReadU16(mark) || !reader.ReadU16(version) ||
        !reader.ReadU32(fileSize) || !reader.ReadU16(headerSize) || !reader.ReadU16(blockCount) ||
        magic != kTagZcsc || version < 0x0100 || version > 0x0102)
        return ScrReadDamaged;

    bool haveScrn = false, haveEscr = false, haveClrf = false, haveClrc = false;
    DWORD width = 0, height = 0, affine = 0, colorMode = 0;
    const BYTE* entries = nullptr;
    size_t entryBytes = 0;
    DWORD escrWidth = 0, escrHeight = 0;
    WORD escrClearCharacter = 0;
    const BYTE* escrCells = nullptr;
    const BYTE* mask = nullptr;
    size_t maskLength = 0;
    DWORD clearEntry = 0;
    CScrFileContent content;
    for (WORD n = 0; n < blockCount; ++n) {
        DWORD tag = 0, blockSize = 0;
        // blockSize counts the block's own head as well. The lower limit is tested before the
        // subtraction, which would otherwise wrap to a huge unsigned length.
        if (!reader.ReadU32(tag) || !reader.ReadU32(blockSize) || blockSize < kBlockHeadSize ||
            !reader.Has(blockSize - kBlockHeadSize))
            return ScrReadDamaged;
        CByteReader block(reader.Current(), blockSize - kBlockHeadSize);
        reader.Skip(blockSize - kBlockHeadSize);
        if (tag == kTagScrn) {
            if (!block.ReadU32(width) || !block.ReadU32(height) || !block.ReadU32(affine) ||
                !block.ReadU32(colorMode))
                return ScrReadDamaged;
            // The pointers kept from the blocks lead into data itself, nothing is copied. Whether
            // the entries are long enough can be judged only after the loop, because blocks may
            // come in any order and the entry width depends on several fields.
            entries = block.Current();
            entryBytes = block.Remaining();
            haveScrn = true;
        } else if (tag == kTagEscr) {
            WORD clearAttribute = 0;
            DWORD reserved = 0;
            // The limits on both sides come before the product, which keeps it small. Each cell
            // takes 4 bytes: a 16-bit character and a 16-bit attribute.
            if (!block.ReadU32(escrWidth) || !block.ReadU32(escrHeight) ||
                !block.ReadU16(escrClearCharacter) || !block.ReadU16(clearAttribute) ||
                !block.ReadU32(reserved) || escrWidth > kScrMaxSide || escrHeight > kScrMaxSide ||
                block.Remaining() != static_cast<size_t>(escrWidth) * static_cast<size_t>(escrHeight) * 4)
                return ScrReadDamaged;
            escrCells = block.Current();
            haveEscr = true;
        } else if (tag == kTagClrf) {
            DWORD maskWidth = 0, maskHeight = 0;
            if (!block.ReadU32(maskWidth) || !block.ReadU32(maskHeight))
                return ScrReadDamaged;
            // The two sizes are read to step past them; the mask is later measured against the
            // cell count of the SCRN block.
            mask = block.Current();
            maskLength = block.Remaining();
            haveClrf = true;
        } else if (tag == kTagClrc) {
            if (block.Size() != 4 || !block.ReadU32(clearEntry))
                return ScrReadDamaged;
            haveClrc = true;
        } else if (tag == kTagGrid) {
            DWORD on = 0, packed = 0;
            if (block.Size() != 16 || !block.ReadU32(on) || !block.ReadU32(packed))
                return ScrReadDamaged;
            content.hasGrid = true;
            content.gridOn = on != 0 ? 1 : 0;
            // The low half is the width and the high half the height: 0x00080010 means 16 across
            // and 8 down.
            content.gridWidth = static_cast<int>(packed & 0xFFFF);
            content.gridHeight = static_cast<int>(packed >> 16);
        } else if (tag == kTagLink) {
            if (!TakeLink(block.Current(), block.Size(), content.link))
                return ScrReadDamaged;
        } else if (tag == kTagCmnt) {
            content.comment = TextOf(block.Current(), block.Size());
        } else {
            return ScrReadDamaged;
        }
    }
    if (!haveScrn || affine > 1 || colorMode > 2)
        return ScrReadDamaged;
    if (!IsScrSizeAllowed(width, height, static_cast<int>(affine))) {
        // The sizes go out so that the caller can name them. They are capped because a DWORD above
        // 0x7FFFFFFF would not fit an int.
        out.width = static_cast<int>(std::min<DWORD>(width, 0x7FFFFFFF));
        out.height = static_cast<int>(std::min<DWORD>(height, 0x7FFFFFFF));
        return ScrReadBadSize;
    }
    const size_t count = static_cast<size_t>(width) * height;
    // Version 0x0100 holds one byte per affine cell in each colour mode; later versions use two
    // bytes in mode 2. Screens that are not affine always use two.
    const bool eightBit = affine != 0 && (version == 0x0100 || colorMode != 2);
    // A 5 x 5 screen with one-byte entries needs 25 bytes, so the block may hold 25 to 28 after
    // its four fields.
    const size_t needed = count * (eightBit ? 1 : 2);
    // The entries and the clear mask fill their blocks exactly, up to the padding.
    if (entryBytes < needed || entryBytes - needed >= 4)
        return ScrReadDamaged;
    // This check is what allows the cell loop to index mask directly, without the bounds test of
    // MaskBit.
    if (haveClrf && (maskLength < MaskBytes(count) || maskLength - MaskBytes(count) >= 4))
        return ScrReadDamaged;

    content.width = static_cast<int>(width);
    content.height = static_cast<int>(height);
    content.affine = static_cast<int>(affine);
    content.colorMode = static_cast<int>(colorMode);
    content.clearCode = haveClrc ? CScrCell::FromEntry16(static_cast<WORD>(clearEntry)) : CScrCell();
    content.clearCode.cleared = 1;
    content.cells.resize(count);
    for (size_t i = 0; i < count; ++i) {
        CScrCell& cell = content.cells[i];
        if (haveClrf && (mask[i / 8] & (1u << (i % 8))))
            cell = ClearedAs(content.clearCode);
        else
            cell = CellOfEntry(entries, i, eightBit);
    }
    // The ESCR block refines what the entries gave, so it is applied after them. It holds 16 bits
    // of character where an 8-bit entry has only the low byte, and it supplies palette and flips
    // for affine cells alone; other screens keep those from their entries. The cleared flags set
    // from the mask are not touched, but a cleared cell gets back its own character.
    if (haveEscr) {
        content.clearCode.character = escrClearCharacter;
        if (content.affine) {
            content.clearCode.palette = 0;
            content.clearCode.hFlip = content.clearCode.vFlip = 0;
        }
        // The block may describe a different size from the SCRN block; the smaller count keeps the
        // loop inside both arrays.
        const size_t escrCount = std::min(count, static_cast<size_t>(escrWidth) * escrHeight);
        for (size_t i = 0; i < escrCount; ++i) {
            const BYTE* p = escrCells + 4 * i;
            CScrCell& cell = content.cells[i];
            cell.character = static_cast<WORD>(p[0] | (p[1] << 8));
            if (content.affine) {
                const WORD attribute = static_cast<WORD>(p[2] | (p[3] << 8));
                // An attribute of 0x0803 means palette 3 with a vertical flip.
                cell.palette = static_cast<BYTE>(attribute & 0xFF);
                cell.hFlip = (attribute & 0x400) ? 1 : 0;
                cell.vFlip = (attribute & 0x800) ? 1 : 0;
            }
        }
    }
    // out receives the content only here, so a damaged file leaves the caller's content as it was.
    out = std::move(content);
    return ScrReadOk;
}

void WriteZscFile(CFile& file, const CScrFileContent& content)
{
    const DWORD width = static_cast<DWORD>(content.width), height = static_cast<DWORD>(content.height);
    const size_t count = content.cells.size();
    // This must agree with the entry width ParseZsc works out for the version written, or the
    // entries would fail its length check.
    const bool eightBit = UsesEightBitEntries(content.affine, content.colorMode);
    // The vectors start as zeros, which gives the unwritten reserved field of escr its value and
    // lets the mask bits simply be OR-ed in.
    std::vector<BYTE> scrn(16 + count * (eightBit ? 1 : 2));
    std::vector<BYTE> escr(16 + count * 4);
    std::vector<BYTE> clrf(8 + MaskBytes(count));
    // The bytes are copied in memory order, which is the little-endian order of the format on
    // Windows, and memcpy has no need of an aligned address.
    auto put32 = [](BYTE* p, DWORD v) { std::memcpy(p, &v, 4); };
    auto put16 = [](BYTE* p, WORD v) { std::memcpy(p, &v, 2); };
    const auto attributeOf = [](const CScrCell& c) {
        return static_cast<WORD>(c.palette | (c.hFlip ? 0x400 : 0) | (c.vFlip ? 0x800 : 0));
    };
    put32(&scrn[0], width);
    put32(&scrn[4], height);
    put32(&scrn[8], content.affine ? 1 : 0);
    put32(&scrn[12], static_cast<DWORD>(content.colorMode));
    put32(&escr[0], width);
    put32(&escr[4], height);
    put16(&escr[8], content.clearCode.character);
    put16(&escr[10], attributeOf(content.clearCode));
    put32(&clrf[0], width);
    put32(&clrf[4], height);
    BYTE* entry = &scrn[16];
    BYTE* mask = &clrf[8];
    for (size_t i = 0; i < count; ++i) {
        const CScrCell& cell = content.cells[i];
        // For a cleared cell SCRN gets the clear code while ESCR, below, gets the cell's own
        // character and attribute. ParseZsc reads both, and so recovers a character that SCRN
        // alone would lose.
        const CScrCell& shown = cell.cleared ? content.clearCode : cell;
        if (cell.cleared)
            mask[i / 8] |= static_cast<BYTE>(1u << (i % 8));
        if (eightBit)
            *entry++ = static_cast<BYTE>(shown.character);
        else {
            put16(entry, shown.ToEntry16());
            entry += 2;
        }
        put16(&escr[16 + 4 * i], cell.character);
        put16(&escr[18 + 4 * i], attributeOf(cell));
    }
    // The value fills two bytes, but the block is four bytes long because ParseZsc refuses any
    // other size.
    BYTE clrc[4] = {};
    put16(clrc, content.clearCode.ToEntry16());
    BYTE grid[16] = {};
    put32(grid, content.gridOn ? 1 : 0);
    put32(grid + 4, static_cast<DWORD>(content.gridWidth & 0xFFFF) | static_cast<DWORD>(content.gridHeight)
                                                                         << 16);

    // The blocks go between BeginFile and Finish, which takes the file's tag and version. Their
    // order is free for ParseZsc, which sorts nothing out until it has seen them all.
    CBlockFileWriter writer(file);
    writer.BeginFile();
    writer.WriteBlock(kTagScrn, scrn.data(), scrn.size());
    writer.WriteBlock(kTagEscr, escr.data(), escr.size());
    writer.WriteBlock(kTagClrf, clrf.data(), clrf.size());
    writer.WriteBlock(kTagClrc, clrc, sizeof(clrc));
    writer.WriteBlock(kTagGrid, grid, sizeof(grid));
    writer.WriteStringBlock(kTagLink, content.link);
    writer.WriteStringBlock(kTagCmnt, content.comment);
    writer.Finish(kTagZcsc, kZscVersionWritten);
}

// ---------------------------------------------------------------------------------------
// ".vsc"

ScrReadStatus ParseVsc(const BYTE* data, size_t size, CScrFileContent& out)
{
    // Without this check the subtraction below would wrap for a shorter file.
    if (size < kVscTrailer)
        return ScrReadDamaged;
    CByteReader trailer(data, size);
    trailer.Seek(size - kVscTrailer);
    bool haveVersion = false, versionForm = false, haveMode = false, haveSize = false;
    int version = 0;
    BYTE affine = 0, colorMode = 0;
    WORD width = 0, height = 0;
    const bool sound =
        WalkTrailer(trailer, {kTagVer, kTagMode, kTagSize}, [&](DWORD tag, CByteReader& record) {
            if (tag == kTagVer) {
                haveVersion = true;
                versionForm = ParseVersionText(record.Current(), record.Size(), "BW-VSC%i", version);
            } else if (tag == kTagMode) {
                haveMode = record.ReadU8(affine) && record.ReadU8(colorMode);
            } else {
                haveSize = record.ReadU16(width) && record.ReadU16(height) && width > 0 && height > 0;
            }
        });
    if (!sound || !haveVersion || !versionForm)
        return ScrReadUnknown;
    // The version is judged before size and mode, so a newer file is reported as newer even if
    // those records have changed.
    if (version >= 2)
        return ScrReadNewer;
    if (!haveSize || !haveMode)
        return ScrReadNoSizeOrMode;
    CScrFileContent content;
    const ScrReadStatus shape = StartContent(width, height, affine, colorMode, out, content);
    if (shape != ScrReadOk)
        return shape;
    const int affineFlag = content.affine;
    const size_t count = static_cast<size_t>(width) * height;
    const size_t entrySize = affineFlag ? 1 : 2;
    // The entries must end before the trailer, so that trailer bytes are not taken for cells.
    if (count * entrySize > size - kVscTrailer)
        return ScrReadDamaged;
    CByteReader reader(data, size);
    const BYTE* entries = reader.Current();
    reader.Skip(count * entrySize);

    // The records after the entries, each read whole; a record that runs past the file
    // is damage, not a record to cut.
    bool haveMask = false;
    std::vector<BYTE> mask;
    for (;;) {
        DWORD tag = 0, length = 0;
        if (!reader.ReadU32(tag) || !reader.ReadU32(length))
            break;
        // In a file from WriteVscFile the MODE record, first of the trailer, ends this loop, as
        // does a tail too short for a tag and length. VER and SIZE may pass because
        // TakeSharedRecord accepts them without using them.
        if (tag != kTagClrc && tag != kTagClrf && tag != kTagLink && tag != kTagCmnt && tag != kTagVer &&
            tag != kTagSize)
            break;
        if (!reader.Has(length))
            return ScrReadDamaged;
        const BYTE* record = reader.Current();
        reader.Skip(length);
        if (tag == kTagClrf) {
            // A longer record is cut to what the grid needs, and a shorter one leaves the cells
            // beyond it uncleared through MaskBit.
            mask.assign(record, record + std::min<size_t>(length, MaskBytes(count)));
            haveMask = true;
        } else if (!TakeSharedRecord(tag, record, length, content))
            return ScrReadDamaged;
    }
    if (!haveMask)
        return ScrReadUnknown;
    // The cells are built after the record loop because the clear code may come later than the
    // mask, as it does in WriteVscFile, and cleared cells copy it.
    content.cells.resize(count);
    for (size_t i = 0; i < count; ++i) {
        CScrCell& cell = content.cells[i];
        cell = MaskBit(mask, i) ? ClearedAs(content.clearCode) : CellOfEntry(entries, i, affineFlag != 0);
    }
    out = std::move(content);
    return ScrReadOk;
}

void WriteVscFile(CFile& file, const CScrFileContent& content)
{
    const size_t count = content.cells.size();
    const bool eightBit = content.affine != 0;
    CByteWriter out;
    // The 400 covers the fixed rest: eight record heads take 64 bytes, the longest comment record
    // 257, and the link's NUL with the small records 17, 338 together.
    out.Reserve(count * 2 + MaskBytes(count) + content.link.GetLength() + 400);
    std::vector<BYTE> mask(MaskBytes(count));
    for (size_t i = 0; i < count; ++i) {
        const CScrCell& cell = content.cells[i];
        // This format has no second copy of the cells, so a cleared cell is stored as the clear
        // code and its own character does not reach the file.
        const CScrCell& shown = cell.cleared ? content.clearCode : cell;
        if (cell.cleared)
            mask[i / 8] |= static_cast<BYTE>(1u << (i % 8));
        if (eightBit)
            out.PutU8(static_cast<BYTE>(shown.character));
        else
            out.PutU16(shown.ToEntry16());
    }
    auto record = [&out](DWORD tag, const void* bytes, size_t length) {
        out.PutU32(tag);
        out.PutU32(static_cast<DWORD>(length));
        out.PutBytes(bytes, length);
    };
    record(kTagClrf, mask.data(), mask.size());
    record(kTagLink, content.link.GetString(), static_cast<size_t>(content.link.GetLength()) + 1);
    // The length is a single byte, so a comment of 300 characters is cut to its first 255.
    const size_t k = std::min<size_t>(static_cast<size_t>(content.comment.GetLength()), kShortTextLimit);
    // Six spare bytes hold the longest count of 5 bytes and the length byte, although the count 1
    // takes just one.
    std::vector<BYTE> comment(k + 6);
    size_t n = static_cast<size_t>(WriteScrVarint(1, comment.data()));
    comment[n++] = static_cast<BYTE>(k);
    std::memcpy(comment.data() + n, content.comment.GetString(), k);
    record(kTagCmnt, comment.data(), n + k);
    const WORD clear = content.clearCode.ToEntry16();
    record(kTagClrc, &clear, 2);
    // From here on the records form the trailer that ParseVsc finds by counting back from the end:
    // MODE takes 10 bytes, SIZE 12, VER 16 and END 8, together 46. Adding a record, changing a
    // length or writing something after END breaks that, unless kVscTrailer changes too.
    const BYTE mode[2] = {static_cast<BYTE>(content.affine ? 1 : 0), static_cast<BYTE>(content.colorMode)};
    record(kTagMode, mode, 2);
    const WORD sizes[2] = {static_cast<WORD>(content.width), static_cast<WORD>(content.height)};
    record(kTagSize, sizes, 4);
    record(kTagVer, "BW-VSC01", 8);
    record(kTagEnd, nullptr, 0);
    file.Write(out.Data(), static_cast<UINT>(out.Size()));
}

// ---------------------------------------------------------------------------------------
// ".ksc"

ScrReadStatus ParseKsc(const BYTE* data, size_t size, CScrFileContent& out)
{
    if (size < kKscTrailer)
        return ScrReadDamaged;
    CByteReader trailer(data, size);
    trailer.Seek(size - kKscTrailer);
    bool haveVersion = false, versionForm = false, haveMode = false;
    int version = 0;
    BYTE width = 0, height = 0, affine = 0, colorMode = 0;
    const bool sound = WalkTrailer(trailer, {kTagVer, kTagMode}, [&](DWORD tag, CByteReader& record) {
        if (tag == kTagVer) {
            haveVersion = true;
            versionForm = ParseVersionText(record.Current(), record.Size(), "BW-KSC%i", version);
        } else {
            // Here MODE carries the sizes as well, one byte each, so no side can exceed 255 and
            // there is no separate SIZE record.
            haveMode = record.ReadU8(width) && record.ReadU8(height) && record.ReadU8(affine) &&
                       record.ReadU8(colorMode);
        }
    });
    // A version below 1 names no cell order the file could have been written in.
    if (!sound || !haveVersion || !versionForm || !haveMode || version < 1)
        return ScrReadUnknown;
    if (version >= 4)
        return ScrReadNewer;
    CScrFileContent content;
    const ScrReadStatus shape = StartContent(width, height, affine, colorMode, out, content);
    if (shape != ScrReadOk)
        return shape;
    const int affineFlag = content.affine;
    // Each cell starts out cleared, so one that turns out to have no entry in the file remains a
    // cleared cell.
    MakeClearedCells(content);
    const size_t count = content.cells.size();

    // Where each cell's entry (and clear-mask bit) sits in the file: row-major, two strips
    // of 32 columns, or 32 x 32 blocks; -1 for a cell the file does not hold.
    std::vector<long long> entryOfCell(count, -1);
    size_t entryCount = count;
    // Affine screens are row-major in each version; the other two orders apply to 16-bit entries
    // alone.
    if (affineFlag || version == 1) {
        for (size_t i = 0; i < count; ++i)
            entryOfCell[i] = static_cast<long long>(i);
    } else if (version == 2) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The left strip comes first in full, then the right one from entry 32 * height.
                // On a 64 x 32 screen the cell at x 33, y 2 is entry 32 * 34 + 1 = 1089.
                const long long e = x < 32 ? x + 32LL * y : 32LL * (y + height) + x - 32;
                // An index outside the entries means the strips cannot hold this width.
                if (e < 0 || static_cast<size_t>(e) >= count)
                    return ScrReadDamaged;
                entryOfCell[static_cast<size_t>(y) * width + x] = e;
            }
    } else {
        // Blocks run left to right, then down, and each is row-major inside. On a 64 x 64 screen
        // the cell at x 40, y 35 is in the fourth block: 3 * 1024 + 3 * 32 + 8 = 3176. The
        // division drops partial blocks: a 48 x 32 screen has one block of 1024 entries, and
        // columns 32 to 47 keep -1.
        const int blocksAcross = width / 32, blocksDown = height / 32;
        long long e = 0;
        for (int by = 0; by < blocksDown; ++by)
            for (int bx = 0; bx < blocksAcross; ++bx)
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x)
                        entryOfCell[static_cast<size_t>(by * 32 + y) * width + bx * 32 + x] = e++;
        // Only whole blocks are stored, so this count, not the cell count, says where the records
        // begin.
        entryCount = static_cast<size_t>(e);
    }

    const size_t entrySize = affineFlag ? 1 : 2;
    if (entryCount * entrySize > size - kKscTrailer)
        return ScrReadDamaged;
    CByteReader reader(data, size);
    const BYTE* entries = reader.Current();
    reader.Skip(entryCount * entrySize);
    for (size_t i = 0; i < count; ++i) {
        const long long e = entryOfCell[i];
        if (e < 0)
            continue;
        content.cells[i] = CellOfEntry(entries, static_cast<size_t>(e), affineFlag != 0);
    }

    for (;;) {
        DWORD tag = 0, length = 0;
        // END or too few bytes for another head closes the loop. Unlike in ParseVsc, a record of
        // some other tag is skipped over, which is how MODE and VER are passed on the way to END.
        if (!reader.ReadU32(tag) || !reader.ReadU32(length) || tag == kTagEnd)
            break;
        if (!reader.Has(length))
            return ScrReadDamaged;
        const BYTE* record = reader.Current();
        reader.Skip(length);
        if (tag == kTagClrf) {
            const std::vector<BYTE> mask(record, record + std::min<size_t>(length, MaskBytes(count)));
            // The mask bits follow the order of the entries, not of the cells, so each goes
            // through entryOfCell. Only the flag changes: the cell keeps its own entry, and a
            // clear code record may therefore come before or after the mask.
            for (size_t i = 0; i < count; ++i)
                if (entryOfCell[i] >= 0 && MaskBit(mask, static_cast<size_t>(entryOfCell[i])))
                    content.cells[i].cleared = 1;
        } else if (!TakeSharedRecord(tag, record, length, content))
            return ScrReadDamaged;
    }
    out = std::move(content);
    return ScrReadOk;
}
