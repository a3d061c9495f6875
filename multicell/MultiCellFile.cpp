// The ".zmc" reader and writer. The reader first collects the data of the known blocks,
// then parses each with a bounded reader; every count is checked against the bytes of its
// block and against the counts of the placements and animations blocks before anything is
// built, so a damaged file never makes it read outside the file or build half a document.
#include "MultiCellFile.h"

#include "graphics/BlockFile.h"
#include "platform/ByteReader.h"
#include "platform/MemFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
// Converts between the bytes of a multi-cell file and its objects. ReadMultiCellFile has
// CollectBlocks locate the blocks, lets the Parse functions fill a Parsed, and only then creates
// multi-cells and animations. MCEL and ANIM set the item counts that the other blocks must repeat,
// so they are parsed first. WriteMultiCellFile goes the other way, filling one writer per block
// side by side and joining them in tag order. A change of layout has to be made in both
// directions.
const DWORD kMagicZcmc = MakeBlockTag("ZCMC");
const DWORD kMagicZcca = MakeBlockTag("ZCCA");

// The values index both the block arrays and kMultiCellBlockTags, so the order must be the same as
// in that table. BlockCount comes last and equals its 12 entries.
enum BlockIndex { Mcel, Cctl, Grp, Anim, Actl, Labl, Cmnt, Ccmt, Ecmt, Fcmt, Clbl, Link, BlockCount };

const WORD kOldestVersion = 0x0100;
const WORD kFirstIntegerVersion = 0x0102;
// Two 16-bit fields (cell and duration) and five 32-bit ones (rotation, two scales, x and y): 2 *
// 2 + 5 * 4 = 24.
const size_t kFrameBytes = 24;

// The data of one known block (padding included), or none.
struct BlockData {
    // Points into the buffer given to the reader and owns nothing, so that buffer must stay alive
    // until parsing is done.
    const BYTE* data = nullptr;
    size_t size = 0;
    // Kept apart from size, because a block may be there and yet hold no data.
    bool present = false;
};

// A float of an old file as an integer, truncated toward zero; values that no integer
// holds (NaN, infinities, beyond 32 bits) become the nearest limit or 0.
int TruncateFloat(float value)
{
    if (std::isnan(value))
        return 0;
    // As a float this limit rounds up to 2147483648, so the test catches each value too large for
    // an int. The largest float below it is 2147483520, which converts without overflow.
    if (value >= 2147483647.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

bool ReadFloat(CByteReader& reader, float& out)
{
    DWORD bits = 0;
    if (!reader.ReadU32(bits))
        return false;
    // The bits are copied, not converted: 0x3F800000 becomes 1.0.
    std::memcpy(&out, &bits, sizeof(out));
    return true;
}

// A position: int32, or float32 truncated in versions before 0x0102.
bool ReadPosition(CByteReader& reader, bool floats, int& out)
{
    if (!floats)
        return reader.ReadI32(out);
    float value = 0;
    if (!ReadFloat(reader, value))
        return false;
    out = TruncateFloat(value);
    return true;
}

// Text from at most size bytes, up to the first NUL (all of them without one).
CString TextOf(const BYTE* data, size_t size)
{
    size_t length = 0;
    while (length < size && data[length] != 0)
        ++length;
    return CString(reinterpret_cast<const char*>(data), static_cast<int>(length));
}

// An entry of a comment block: uint32 size s, then s bytes holding the text.
bool ReadEntry(CByteReader& reader, CString& out)
{
    DWORD s = 0;
    // Has is asked before the text is touched, so a size larger than the rest of the block fails
    // here. Padding is part of s and needs no separate step.
    if (!reader.ReadU32(s) || !reader.Has(s))
        return false;
    out = TextOf(reader.Current(), s);
    return reader.Skip(s);
}

// A count field that must equal the one given.
bool ReadCountEqual(CByteReader& reader, size_t expected)
{
    DWORD value = 0;
    return reader.ReadU32(value) && value == expected;
}

// Everything the blocks hold, parsed before anything is built.
struct Parsed {
    // An optional list stays empty if its block is absent, and the building code tests for that to
    // keep its defaults. A list that was filled has one element for each stored multi-cell or
    // animation.
    std::vector<std::vector<CellPlacement>> placements;  // per stored multi-cell
    std::vector<CAnimeFrameArray> frames;                // per stored animation
    std::vector<DWORD> loops, values;
    std::vector<float> floatValues;
    std::vector<CString> labels, multiCellComments, animationComments;
    std::vector<std::vector<CString>> frameLabels;
    std::vector<DWORD> colorLabels;
    CString comment;
    std::vector<CString> oldComments;  // version 0x0100 animation comments from CMNT
};

bool ParseMcel(const BlockData& block, bool floats, Parsed& p)
{
    CByteReader reader(block.data, block.size);
    DWORD n = 0;
    // Each multi-cell takes at least the 4 bytes of its own count, so n is bounded by the block
    // before the vector grows. A count of 1000 needs 4000 more bytes.
    if (!reader.ReadU32(n) || !CByteReader::CountFits(n, 4, reader.Remaining()))
        return false;
    p.placements.resize(n);
    for (DWORD i = 0; i < n; ++i) {
        DWORD count = 0;
        // A placement takes 12 bytes here: x, y and the animation number, 4 each.
        if (!reader.ReadU32(count) || count > CMultiCellData::MaxPlacements ||
            !CByteReader::CountFits(count, 12, reader.Remaining()))
            return false;
        auto& list = p.placements[i];
        list.resize(count);
        for (CellPlacement& placement : list) {
            int x = 0, y = 0, animation = 0;
            if (!ReadPosition(reader, floats, x) || !ReadPosition(reader, floats, y) ||
                !reader.ReadI32(animation))
                return false;
            // MCEL holds only position and animation; Flag, Reset and group are filled in later by
            // CCTL and GRP if the file has them.
            placement = MakePlacement(x, y, animation, 0, 0, 0, 0);
        }
    }
    return true;
}

// CCTL and GRP: n, then per multi-cell its placement count and per placement fieldBytes.
template <typename Apply>
bool ParsePerPlacement(const BlockData& block, size_t fieldBytes, Parsed& p, Apply apply)
{
    CByteReader reader(block.data, block.size);
    if (!ReadCountEqual(reader, p.placements.size()))
        return false;
    for (auto& list : p.placements) {
        // The whole list is checked for room before the first call, so apply must read exactly
        // fieldBytes per placement: 8 for CCTL, 4 for GRP.
        if (!ReadCountEqual(reader, list.size()) ||
            !CByteReader::CountFits(list.size(), fieldBytes, reader.Remaining()))
            return false;
        for (CellPlacement& placement : list)
            if (!apply(reader, placement))
                return false;
    }
    return true;
}

bool ParseAnim(const BlockData& block, bool floats, Parsed& p)
{
    CByteReader reader(block.data, block.size);
    DWORD m = 0;
    // The smallest animation record is 12 bytes: 8 that are skipped and the 4 of the frame count.
    if (!reader.ReadU32(m) || !CByteReader::CountFits(m, 12, reader.Remaining()))
        return false;
    p.frames.resize(m);
    for (DWORD k = 0; k < m; ++k) {
        DWORD f = 0;
        // The frame count is limited twice, by MaxFrames and by the bytes left at 24 per frame,
        // before memory is taken for it.
        if (!reader.Skip(8) || !reader.ReadU32(f) || f > CAnimeSequence::MaxFrames ||
            !CByteReader::CountFits(f, kFrameBytes, reader.Remaining()))
            return false;
        CAnimeFrameArray& frames = p.frames[k];
        frames.resize(f);
        for (CAnimeFrame& frame : frames) {
            WORD cell = 0, duration = 0;
            float rotation = 0, scaleX = 0, scaleY = 0;
            if (!reader.ReadU16(cell) || !reader.ReadU16(duration) || !ReadFloat(reader, rotation) ||
                !ReadFloat(reader, scaleX) || !ReadFloat(reader, scaleY) ||
                !ReadPosition(reader, floats, frame.x) || !ReadPosition(reader, floats, frame.y))
                return false;
            frame.cell = cell;
            frame.duration = duration;
            frame.rotation = rotation;
            // A scale of zero would shrink the cell to nothing, so it is read as full size.
            // Negative zero compares equal and is replaced too.
            frame.scaleX = scaleX == 0.0f ? 1.0f : scaleX;
            frame.scaleY = scaleY == 0.0f ? 1.0f : scaleY;
        }
    }
    return true;
}

bool ParseActl(const BlockData& block, Parsed& p)
{
    CByteReader reader(block.data, block.size);
    const size_t m = p.frames.size();
    // Each animation has 12 bytes here: loop, value and float value. The count comes from ANIM,
    // which must have been parsed before.
    if (!ReadCountEqual(reader, m) || !CByteReader::CountFits(m, 12, reader.Remaining()))
        return false;
    p.loops.resize(m);
    p.values.resize(m);
    p.floatValues.resize(m);
    for (size_t k = 0; k < m; ++k)
        if (!reader.ReadU32(p.loops[k]) || !reader.ReadU32(p.values[k]) ||
            !ReadFloat(reader, p.floatValues[k]))
            return false;
    return true;
}

bool ParseLabl(const BlockData& block, Parsed& p)
{
    CByteReader reader(block.data, block.size);
    const size_t m = p.frames.size();
    // Labels are fixed fields of LabelField bytes without a size of their own. This one check
    // covers them all, so the loop can use Current and Skip without testing each time.
    if (!ReadCountEqual(reader, m) ||
        !CByteReader::CountFits(m, CMultiCellFileContents::LabelField, reader.Remaining()))
        return false;
    p.labels.resize(m);
    for (size_t k = 0; k < m; ++k) {
        p.labels[k] = TextOf(reader.Current(), CMultiCellFileContents::LabelField);
        reader.Skip(CMultiCellFileContents::LabelField);
    }
    return true;
}

bool ParseCmnt(const BlockData& block, WORD version, Parsed& p)
{
    // After the oldest version the whole block is the document comment. In 0x0100 it holds 4
    // skipped bytes, a length, the text and then one entry per animation.
    if (version != kOldestVersion) {
        p.comment = TextOf(block.data, block.size);
        return true;
    }
    CByteReader reader(block.data, block.size);
    DWORD length = 0;
    if (!reader.Skip(4) || !reader.ReadU32(length) || !reader.Has(length))
        return false;
    p.comment = TextOf(reader.Current(), length);
    reader.Skip(length);
    // The block stores no number of entries, so it is taken from the animations already parsed.
    // Text left over after them is ignored.
    p.oldComments.resize(p.frames.size());
    for (CString& text : p.oldComments)
        if (!ReadEntry(reader, text))
            return false;
    return true;
}

// CCMT and ECMT: a count that must equal expected, then one entry each.
bool ParseEntries(const BlockData& block, size_t expected, std::vector<CString>& out)
{
    CByteReader reader(block.data, block.size);
    // An entry is never shorter than its 4-byte size field, which bounds the count before the
    // vector grows.
    if (!ReadCountEqual(reader, expected) || !CByteReader::CountFits(expected, 4, reader.Remaining()))
        return false;
    out.resize(expected);
    for (CString& text : out)
        if (!ReadEntry(reader, text))
            return false;
    return true;
}

bool ParseFcmt(const BlockData& block, Parsed& p)
{
    CByteReader reader(block.data, block.size);
    const size_t m = p.frames.size();
    if (!ReadCountEqual(reader, m) || !CByteReader::CountFits(m, 4, reader.Remaining()))
        return false;
    p.frameLabels.resize(m);
    for (size_t k = 0; k < m; ++k) {
        // The counts are nested: the outer one must equal the number of animations and each inner
        // one the number of frames of that animation. This lets the builder index frameLabels by
        // the same k and f.
        const size_t f = p.frames[k].size();
        if (!ReadCountEqual(reader, f) || !CByteReader::CountFits(f, 4, reader.Remaining()))
            return false;
        p.frameLabels[k].resize(f);
        for (CString& text : p.frameLabels[k])
            if (!ReadEntry(reader, text))
                return false;
    }
    return true;
}

bool ParseClbl(const BlockData& block, Parsed& p)
{
    CByteReader reader(block.data, block.size);
    const size_t n = p.placements.size();
    if (!ReadCountEqual(reader, n) || !CByteReader::CountFits(n, 4, reader.Remaining()))
        return false;
    p.colorLabels.resize(n);
    // The check above has made sure of 4 bytes per multi-cell, so the result of the read need not
    // be tested.
    for (DWORD& value : p.colorLabels)
        reader.ReadU32(value);
    return true;
}

// Splits the file into the data of its known blocks; false when damaged.
bool CollectBlocks(const BYTE* data, size_t size, WORD& version, BlockData (&blocks)[BlockCount])
{
    CByteReader reader(data, size);
    DWORD magic = 0, fileSize = 0;
    WORD mark = 0, headerSize = 0, blockCount = 0;
    // The header is 16 bytes (4 + 2 + 2 + 4 + 2 + 2), and the first block is expected right behind
    // it. Only magic, version and blockCount influence what follows.
    if (!reader.ReadU32(magic) || !reader.ReadU16(mark) || !reader.ReadU16(version) ||
        !reader.ReadU32(fileSize) || !reader.ReadU16(headerSize) || !reader.ReadU16(blockCount))
        return false;
    if ((magic != kMagicZcmc && magic != kMagicZcca) || version < kOldestVersion ||
        version > CMultiCellFileContents::WrittenVersion)
        return false;
    for (WORD b = 0; b < blockCount; ++b) {
        DWORD tag = 0, blockSize = 0;
        // The stored size includes the block head. A smaller value would wrap around in the
        // unsigned subtraction and look like a huge block, so it is rejected first.
        if (!reader.ReadU32(tag) || !reader.ReadU32(blockSize) || blockSize < kBlockHeadSize ||
            !reader.Has(blockSize - kBlockHeadSize))
            return false;
        // Blocks may come in any order. An unknown tag matches nothing and is skipped, and if a
        // tag occurs twice the later block replaces the earlier one.
        for (int i = 0; i < BlockCount; ++i)
            if (kMultiCellBlockTags[i] == tag) {
                blocks[i].data = reader.Current();
                blocks[i].size = blockSize - kBlockHeadSize;
                blocks[i].present = true;
            }
        reader.Skip(blockSize - kBlockHeadSize);
    }
    return true;
}

void PutFloat(CByteWriter& writer, float value)
{
    DWORD bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    writer.PutU32(bits);
}

// An entry of a comment block: size s, the text, NUL, zeros up to a multiple of 4.
void PutEntry(CByteWriter& writer, const CString& text)
{
    const size_t length = static_cast<size_t>(text.GetLength());
    // Adds 1 for the NUL and rounds up to a multiple of 4: length 3 gives 4, length 4 gives 8 and
    // an empty text gives 4. There is thus always at least one zero after the text.
    const size_t s = (length + 1 + 3) & ~static_cast<size_t>(3);
    writer.PutU32(static_cast<DWORD>(s));
    writer.PutBytes(text.GetString(), length);
    writer.PutZeros(s - length);
}
}  // namespace

// Listed in the order of BlockIndex, which is also the order in which the writer puts the blocks
// into the file. Tags have four characters, hence the blank after GRP.
const DWORD kMultiCellBlockTags[12] = {
    MakeBlockTag("MCEL"), MakeBlockTag("CCTL"), MakeBlockTag("GRP "), MakeBlockTag("ANIM"),
    MakeBlockTag("ACTL"), MakeBlockTag("LABL"), MakeBlockTag("CMNT"), MakeBlockTag("CCMT"),
    MakeBlockTag("ECMT"), MakeBlockTag("FCMT"), MakeBlockTag("CLBL"), MakeBlockTag("LINK"),
};

bool ReadMultiCellFile(const BYTE* data, size_t size, CMultiCellFileContents& out)
{
    // Cleared first, so a failed read leaves the caller with empty contents and not those of an
    // earlier file.
    out = CMultiCellFileContents();
    if (!data)
        return false;
    WORD version = 0;
    BlockData blocks[BlockCount];
    if (!CollectBlocks(data, size, version, blocks))
        return false;
    const bool floats = version < kFirstIntegerVersion;
    Parsed p;
    // Once a step fails, the rest are skipped. The order matters: CCTL, GRP, CCMT and CLBL compare
    // with the placements, while ACTL, LABL, ECMT, FCMT and the oldest CMNT depend on the
    // animations. If MCEL or ANIM is absent, its count is 0 and the dependent blocks must say 0 as
    // well.
    bool sound = true;
    sound = sound && (!blocks[Mcel].present || ParseMcel(blocks[Mcel], floats, p));
    sound =
        sound && (!blocks[Cctl].present ||
                  ParsePerPlacement(blocks[Cctl], 8, p, [](CByteReader& reader, CellPlacement& placement) {
                      DWORD flag = 0, notReset = 0;
                      if (!reader.ReadU32(flag) || !reader.ReadU32(notReset))
                          return false;
                      // The writer stores the flag sign-extended to 32 bits, so 0xFF arrives as
                      // 0xFFFFFFFF; the mask brings back the single byte.
                      placement.Flag = static_cast<uint8_t>(flag & 0xFF);
                      // The file stores the opposite sense: 0 means Reset is 1, and any other
                      // value means 0.
                      placement.Reset = notReset == 0 ? 1 : 0;
                      return true;
                  }));
    sound = sound && (!blocks[Grp].present ||
                      ParsePerPlacement(blocks[Grp], 4, p, [](CByteReader& reader, CellPlacement& placement) {
                          DWORD group = 0;
                          if (!reader.ReadU32(group))
                              return false;
                          placement.group = static_cast<uint16_t>(group & 0xFFFF);
                          return true;
                      }));
    sound = sound && (!blocks[Anim].present || ParseAnim(blocks[Anim], floats, p));
    sound = sound && (!blocks[Actl].present || ParseActl(blocks[Actl], p));
    sound = sound && (!blocks[Labl].present || ParseLabl(blocks[Labl], p));
    sound = sound && (!blocks[Cmnt].present || ParseCmnt(blocks[Cmnt], version, p));
    sound = sound &&
            (!blocks[Ccmt].present || ParseEntries(blocks[Ccmt], p.placements.size(), p.multiCellComments));
    sound =
        sound && (!blocks[Ecmt].present || ParseEntries(blocks[Ecmt], p.frames.size(), p.animationComments));
    sound = sound && (!blocks[Fcmt].present || ParseFcmt(blocks[Fcmt], p));
    sound = sound && (!blocks[Clbl].present || ParseClbl(blocks[Clbl], p));
    if (!sound)
        return false;

    // Only the first 4096 multi-cells and animations are kept.
    const size_t n = std::min<size_t>(p.placements.size(), CMultiCellFileContents::MaxMultiCells);
    for (size_t i = 0; i < n; ++i) {
        auto multiCell = std::make_unique<CMultiCellData>();
        for (const CellPlacement& placement : p.placements[i])
            multiCell->AppendPlacement(placement);
        if (!p.multiCellComments.empty())
            multiCell->SetComment(p.multiCellComments[i]);
        if (!p.colorLabels.empty()) {
            const DWORD v = p.colorLabels[i];
            // The top byte is the label index, and 0xFF there means a free colour. 0x03000000
            // gives index 3; 0xFF123456 gives index -1 with colour 0x123456.
            if (v < 0xFF000000u)
                multiCell->SetLabel(static_cast<int>(v >> 24), 0);
            else
                multiCell->SetLabel(-1, v & 0x00FFFFFF);
        }
        out.m_multiCells.push_back(std::move(multiCell));
    }
    const size_t m = std::min<size_t>(p.frames.size(), CMultiCellFileContents::MaxAnimations);
    for (size_t k = 0; k < m; ++k) {
        auto animation = std::make_unique<CAnimeSequence>();
        animation->Clear();
        // These settings stand if the file has no LABL or ACTL block; otherwise they are replaced
        // below.
        animation->SetLabel("nolabel");
        animation->SetLoop(1);
        animation->SetValue(0);
        animation->SetFloatValue(1.0f);
        // Frames start with an empty comment, which the FCMT block fills in further down.
        for (const CAnimeFrame& f : p.frames[k])
            animation->AddFrame(f.cell, f.duration, f.scaleX, f.scaleY, f.rotation, f.x, f.y, "");
        if (!p.loops.empty()) {
            animation->SetLoop(static_cast<int>(p.loops[k]));
            animation->SetValue(static_cast<int>(p.values[k]));
            animation->SetFloatValue(p.floatValues[k]);
        }
        if (!p.labels.empty())
            animation->SetLabel(p.labels[k]);
        if (!p.oldComments.empty())
            animation->SetComment(p.oldComments[k]);
        // Set after the old comments, so ECMT wins if a file brings both.
        if (!p.animationComments.empty())
            animation->SetComment(p.animationComments[k]);
        if (!p.frameLabels.empty())
            for (int f = 0; f < animation->GetFrameCount(); ++f)
                animation->SetFrameValueFromText(FrameKindComment, f,
                                                 p.frameLabels[k][static_cast<size_t>(f)]);
        out.m_animations.push_back(std::move(animation));
    }
    out.m_comment = p.comment;
    // An absent block and an empty link are different to ApplyFileContents: without the block it
    // stops early, with an empty link it goes on to relink.
    if (blocks[Link].present) {
        out.m_hasLink = true;
        out.m_link = TextOf(blocks[Link].data, blocks[Link].size);
    }
    return true;
}

std::vector<BYTE> WriteMultiCellFile(const std::vector<const CMultiCellData*>& multiCells,
                                     const std::vector<const CAnimeSequence*>& animations,
                                     const char* comment, const char* link)
{
    // A null multi-cell is written as an empty one instead of being left out, which would shift
    // the numbers of all that follow. The object is static, so the pointers to it stay valid.
    static const CMultiCellData empty;
    std::vector<const CMultiCellData*> cells;
    for (const CMultiCellData* data : multiCells)
        cells.push_back(data ? data : &empty);
    const DWORD n = static_cast<DWORD>(cells.size());
    const DWORD m = static_cast<DWORD>(animations.size());

    CByteWriter blocks[BlockCount];
    // Each of these blocks opens with the number of multi-cells, and the next group with the
    // number of animations, as ReadCountEqual expects on reading.
    for (CByteWriter* w : {&blocks[Mcel], &blocks[Cctl], &blocks[Grp], &blocks[Ccmt], &blocks[Clbl]})
        w->PutU32(n);
    for (CByteWriter* w : {&blocks[Anim], &blocks[Actl], &blocks[Labl], &blocks[Ecmt], &blocks[Fcmt]})
        w->PutU32(m);
    for (const CMultiCellData* data : cells) {
        const DWORD count = static_cast<DWORD>(data->GetCount());
        // The same count goes into all three blocks, since the reader refuses CCTL or GRP if it
        // differs from MCEL.
        blocks[Mcel].PutU32(count);
        blocks[Cctl].PutU32(count);
        blocks[Grp].PutU32(count);
        for (const CellPlacement& p : data->GetPlacements()) {
            blocks[Mcel].PutU32(static_cast<DWORD>(p.x));
            blocks[Mcel].PutU32(static_cast<DWORD>(p.y));
            blocks[Mcel].PutU32(static_cast<DWORD>(p.animation));
            // The byte is widened with its sign: 0x80 is stored as 0xFFFFFF80, and the reader
            // keeps the low 8 bits.
            blocks[Cctl].PutU32(static_cast<DWORD>(static_cast<int>(static_cast<signed char>(p.Flag))));
            blocks[Cctl].PutU32(p.Reset == 0 ? 1 : 0);
            blocks[Grp].PutU32(p.group);
        }
        PutEntry(blocks[Ccmt], data->GetComment());
        // Index -1 becomes 0xFF, the mark of a free colour, so -1 with colour 0x123456 is stored
        // as 0xFF123456.
        const DWORD index = static_cast<DWORD>(data->GetLabelIndex()) & 0xFF;
        blocks[Clbl].PutU32((index << 24) | (data->GetLabelColor() & 0x00FFFFFF));
    }
    for (DWORD k = 0; k < m; ++k) {
        const CAnimeSequence* animation = animations[k];
        // A null animation is written with no frames, so the loop below never uses the pointer and
        // the numbering of the others is kept.
        const int frames = animation ? animation->GetFrameCount() : 0;
        // The animation number fills the 8 bytes that ParseAnim skips.
        blocks[Anim].PutU32(k);
        blocks[Anim].PutU32(k);
        blocks[Anim].PutU32(static_cast<DWORD>(frames));
        blocks[Fcmt].PutU32(static_cast<DWORD>(frames));
        for (int f = 0; f < frames; ++f) {
            const CAnimeFrame& frame = animation->GetFrame(f);
            blocks[Anim].PutU16(static_cast<WORD>(frame.cell));
            blocks[Anim].PutU16(static_cast<WORD>(frame.duration));
            PutFloat(blocks[Anim], frame.rotation);
            PutFloat(blocks[Anim], frame.scaleX);
            PutFloat(blocks[Anim], frame.scaleY);
            blocks[Anim].PutU32(static_cast<DWORD>(frame.x));
            blocks[Anim].PutU32(static_cast<DWORD>(frame.y));
            PutEntry(blocks[Fcmt], frame.comment);
        }
        blocks[Actl].PutU32(static_cast<DWORD>(animation ? animation->GetLoop() : 1));
        blocks[Actl].PutU32(0);
        PutFloat(blocks[Actl], 1.0f);
        // The zeros pad a short label. One that fills the field is stored without a NUL, which
        // TextOf accepts, and a longer one is cut to the field.
        BYTE label[CMultiCellFileContents::LabelField] = {};
        if (animation)
            std::memcpy(
                label, animation->GetLabel().GetString(),
                std::min<size_t>(static_cast<size_t>(animation->GetLabel().GetLength()), sizeof(label)));
        blocks[Labl].PutBytes(label, sizeof(label));
        PutEntry(blocks[Ecmt], animation ? animation->GetComment() : CString());
    }

    CMemFile memory;
    CBlockFileWriter writer(memory);
    writer.BeginFile();
    for (int i = 0; i < BlockCount; ++i) {
        // The writers for CMNT and LINK stay empty; their text goes straight from the arguments
        // into string blocks, with null taken as empty.
        if (i == Cmnt)
            writer.WriteStringBlock(kMultiCellBlockTags[i], comment ? comment : "");
        else if (i == Link)
            writer.WriteStringBlock(kMultiCellBlockTags[i], link ? link : "");
        else
            writer.WriteBlock(kMultiCellBlockTags[i], blocks[i].Data(), blocks[i].Size());
    }
    // Files are written with the ZCMC magic only; ZCCA is accepted on reading but not produced.
    writer.Finish(kMagicZcmc, CMultiCellFileContents::WrittenVersion);
    // The length is taken before Detach, after which the memory file no longer has the buffer. The
    // buffer then belongs to this function, which copies it and frees it.
    const size_t length = static_cast<size_t>(memory.GetLength());
    BYTE* content = memory.Detach();
    std::vector<BYTE> bytes(content, content + length);
    std::free(content);
    return bytes;
}
