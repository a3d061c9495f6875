// RuntimeScene.cpp - the contents of the runtime files: taken from the native cell and
// multi-cell files, and read back by the target.
#include "RuntimeScene.h"

#include <cstring>

#include "standins/TargetWire.h"
#include "standins/ViewerStandin.h"

using TargetWire::U16;
using TargetWire::U32;

namespace {
const size_t kFileHead = 16;
// A block head is a 4-byte tag and a 32-bit size that counts the head too, so a block of size 28
// holds 20 bytes of data.
const size_t kBlockHead = 8;
const size_t kObjRecord = 20;    // an OBJ of a cell file's CELL block
// The index is at byte 0, the duration at 2 and the translations at 16 and 20; the bytes from 4 to
// 15 are not carried over.
const size_t kFrameRecord = 24;  // a frame of an ANIM block
const size_t kPlacementRecord = 12;

// Reads little-endian values from a run of bytes, never past its end.
class Reader
{
public:
    Reader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}
    // The test subtracts instead of adding to m_at, so a huge count cannot wrap round and pass.
    // The subtraction itself cannot wrap, because m_at moves forward only after a successful Has.
    bool Has(size_t count) const { return count <= m_size - m_at; }
    // A failed read leaves both the value and the position as they were. The member hides the free
    // function of the same name, hence the qualified call inside.
    bool U32(DWORD& value)
    {
        if (!Has(4))
            return false;
        value = TargetWire::U32(m_data + m_at);
        m_at += 4;
        return true;
    }
    // The result points into the caller's bytes and lives no longer than they do. The loops below
    // use it without a null test, so the record count must have been checked against the remaining
    // bytes first.
    const BYTE* Take(size_t count)
    {
        if (!Has(count))
            return nullptr;
        const BYTE* at = m_data + m_at;
        m_at += count;
        return at;
    }
    size_t Remaining() const { return m_size - m_at; }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// The data of the first block of tag in a native file (the blocks were checked already);
// nullptr when there is none.
const BYTE* FindBlock(const std::vector<BYTE>& file, const char* tag, size_t& size)
{
    size_t at = kFileHead;
    // The first condition keeps file.size() - kBlockHead from wrapping for a tiny file. With 20
    // bytes the limit is 12, the start at 16 is already past it, and the walk ends at once.
    while (file.size() >= kBlockHead && at <= file.size() - kBlockHead) {
        const DWORD blockSize = U32(&file[at + 4]);
        // A size below the head's own 8 bytes would stop the walk from advancing or make the data
        // size wrap. Such a block, or one running past the file's end, ends the search as if the
        // tag were absent.
        if (blockSize < kBlockHead || blockSize > file.size() - at)
            return nullptr;
        if (std::memcmp(&file[at], tag, 4) == 0) {
            size = blockSize - kBlockHead;
            return &file[at + kBlockHead];
        }
        at += blockSize;
    }
    return nullptr;
}

// A file too short to hold the version counts as version 0, which is below the threshold passed in
// and so selects the float form.
WORD Version(const std::vector<BYTE>& file) { return file.size() >= 8 ? U16(&file[6]) : 0; }

// A 32-bit value that older files keep as a float: truncated toward zero.
LONG Whole(const BYTE* p, bool asFloat)
{
    if (!asFloat)
        return (LONG)U32(p);
    float value = 0;
    const DWORD bits = U32(p);
    std::memcpy(&value, &bits, 4);
    // value != value holds only for NaN. NaN and values beyond two billion become 0, because
    // converting a float outside LONG's range is undefined; -1.75 becomes -1.
    return value != value || value > 2e9f || value < -2e9f ? 0 : (LONG)value;
}

// The three attribute words of an OBJ from its 20-byte record: x, y, affine, -, flips, double
// size, mode, mosaic, 256 colours, shape, size, priority, palette, character name.
void PutObj(TargetWire::Bytes& out, const BYTE* r)
{
    // The coordinates are signed in effect: masking keeps their low two's complement bits, so x =
    // -8 (0xFFF8) becomes 0x1F8 and y = -8 becomes 0xF8. DrawObjs extends the sign again.
    const WORD x = U16(r), y = U16(r + 2);
    const bool affine = r[4] != 0;
    // For example, y = -8, mode 1, 256 colours and shape 1 without affine give 0xF8 | 0x400 |
    // 0x2000 | 0x4000 = 0x64F8.
    const WORD a0 = (WORD)((y & 0xFF) | (affine ? 0x100 : 0) | ((r[8] & 1) << 9) | ((r[9] & 3) << 10) |
                           ((r[10] & 1) << 12) | ((r[11] & 1) << 13) | ((r[12] & 3) << 14));
    // On an affine OBJ the display engine reads these two bits as part of the parameter number, so
    // the flips must not be written there.
    const WORD flips = affine ? 0 : (WORD)(((r[6] & 1) << 12) | ((r[7] & 1) << 13));
    const WORD a1 = (WORD)((x & 0x1FF) | flips | ((r[13] & 3) << 14));
    // Palette 3, priority 1 and character name 5 give 0x3405.
    const WORD a2 = (WORD)((U16(r + 16) & 0x3FF) | ((r[14] & 3) << 10) | ((r[15] & 15) << 12));
    out.U16(a0);
    out.U16(a1);
    out.U16(a2);
}

std::string CellsFrom(const std::vector<BYTE>& source, TargetWire::Bytes& out)
{
    size_t size = 0;
    const BYTE* block = FindBlock(source, "CELL", size);
    if (block == nullptr) {
        // A missing block still writes a count of zero, so Read finds a well-formed empty list
        // instead of running out of bytes.
        out.U32(0);
        return std::string();
    }
    Reader in(block, size);
    DWORD cells = 0;
    if (!in.U32(cells))
        return "the CELL block is short";
    // The count is written before the cells are checked. One that is too large is caught in the
    // loop, when the block runs out of bytes.
    out.U32(cells);
    for (DWORD cell = 0; cell < cells; ++cell) {
        DWORD objs = 0;
        // The limit of 128 is tested before the product, which therefore stays at 2560 bytes or
        // less and cannot overflow. Has then guarantees that the Take calls below succeed.
        if (!in.U32(objs) || objs > 128 || !in.Has(objs * kObjRecord))
            return ViewerStandin::Format("cell %lu of the CELL block is damaged", (unsigned long)cell);
        out.U32(objs);
        for (DWORD obj = 0; obj < objs; ++obj)
            PutObj(out, in.Take(kObjRecord));
    }
    return std::string();
}

// The frames of an ANIM block (of a cell file or a multi-cell file); translations are floats
// in the files of floatsBelow's older versions.
std::string AnimationsFrom(const std::vector<BYTE>& source, WORD floatsBelow, TargetWire::Bytes& out)
{
    size_t size = 0;
    const BYTE* block = FindBlock(source, "ANIM", size);
    if (block == nullptr) {
        out.U32(0);
        return std::string();
    }
    // With a threshold of 0x0102, a file of version 0x0101 holds float translations and one of
    // 0x0102 holds integers.
    const bool floats = Version(source) < floatsBelow;
    Reader in(block, size);
    DWORD animations = 0;
    if (!in.U32(animations))
        return "the ANIM block is short";
    out.U32(animations);
    for (DWORD animation = 0; animation < animations; ++animation) {
        DWORD index = 0, again = 0, frames = 0;
        // The first two words are read only to step over them. The frame count is compared by
        // division, since frames * 24 could wrap where size_t has 32 bits; 100 remaining bytes
        // allow 4 frames.
        if (!in.U32(index) || !in.U32(again) || !in.U32(frames) || frames > in.Remaining() / kFrameRecord)
            return ViewerStandin::Format("animation %lu of the ANIM block is damaged",
                                         (unsigned long)animation);
        out.U32(frames);
        for (DWORD frame = 0; frame < frames; ++frame) {
            const BYTE* r = in.Take(kFrameRecord);
            // The 24-byte source frame shrinks to 12 bytes here. ReadAnimations expects exactly
            // this order and size, so the two must change together.
            out.U16(U16(r));
            out.U16(U16(r + 2));
            out.U32((DWORD)Whole(r + 16, floats));
            out.U32((DWORD)Whole(r + 20, floats));
        }
    }
    return std::string();
}

std::string MultiCellsFrom(const std::vector<BYTE>& source, TargetWire::Bytes& out)
{
    size_t size = 0;
    const BYTE* block = FindBlock(source, "MCEL", size);
    if (block == nullptr) {
        out.U32(0);
        return std::string();
    }
    const bool floats = Version(source) < 0x0102;
    Reader in(block, size);
    DWORD multiCells = 0;
    if (!in.U32(multiCells))
        return "the MCEL block is short";
    out.U32(multiCells);
    for (DWORD multiCell = 0; multiCell < multiCells; ++multiCell) {
        DWORD placements = 0;
        if (!in.U32(placements) || placements > in.Remaining() / kPlacementRecord)
            return ViewerStandin::Format("multi-cell %lu of the MCEL block is damaged",
                                         (unsigned long)multiCell);
        out.U32(placements);
        for (DWORD placement = 0; placement < placements; ++placement) {
            const BYTE* r = in.Take(kPlacementRecord);
            out.U32((DWORD)Whole(r, floats));
            out.U32((DWORD)Whole(r + 4, floats));
            // The animation index is an integer in files of either age, so it skips the float
            // conversion that x and y go through.
            out.U32(U32(r + 8));
        }
    }
    return std::string();
}

// Reads what AnimationsFrom wrote, for both kinds of animation. On false, out may already hold
// some of the animations; bytes after the last frame are ignored.
bool ReadAnimations(Reader& in, std::vector<RuntimeAnimation>& out)
{
    DWORD count = 0;
    // An animation takes at least the 4 bytes of its frame count, so this bound stops a damaged
    // count from causing a huge allocation.
    if (!in.U32(count) || count > in.Remaining() / 4)
        return false;
    out.assign(count, RuntimeAnimation());
    for (RuntimeAnimation& animation : out) {
        DWORD frames = 0;
        if (!in.U32(frames) || frames > in.Remaining() / 12)
            return false;
        animation.frames.resize(frames);
        for (RuntimeFrame& frame : animation.frames) {
            const BYTE* r = in.Take(12);
            frame.index = U16(r);
            frame.duration = U16(r + 2);
            frame.translateX = (LONG)U32(r + 4);
            frame.translateY = (LONG)U32(r + 8);
        }
    }
    return true;
}
}  // namespace

namespace RuntimeContents {

// Picks the converter by kind; both animation kinds share one, as their ANIM blocks have the same
// layout.
std::string FromSource(RuntimeKind kind, const std::vector<BYTE>& source, std::vector<BYTE>& out)
{
    TargetWire::Bytes contents;
    std::string fault;
    switch (kind) {
    case RuntimeCell: fault = CellsFrom(source, contents); break;
    case RuntimeCellAnimation: fault = AnimationsFrom(source, 0x0102, contents); break;
    case RuntimeMultiCell: fault = MultiCellsFrom(source, contents); break;
    case RuntimeMultiCellAnimation: fault = AnimationsFrom(source, 0x0102, contents); break;
    // These kinds add nothing to the scene: the contents stay empty and no fault is reported.
    case RuntimeCharacters:
    case RuntimePalette: break;
    }
    // The bytes are handed over even after a fault, when they may end in the middle of a list, so
    // the caller must look at the returned text before using them.
    out = contents.Get();
    return fault;
}

// Fills just the scene member that belongs to kind, so the calls for the four scene kinds can come
// in any order. After FALSE that member may be partly filled.
BOOL Read(RuntimeKind kind, const BYTE* contents, size_t size, RuntimeScene& scene)
{
    Reader in(contents, size);
    switch (kind) {
    case RuntimeCell: {
        DWORD count = 0;
        if (!in.U32(count) || count > in.Remaining() / 4)
            return FALSE;
        scene.cells.assign(count, std::vector<RuntimeObj>());
        for (std::vector<RuntimeObj>& cell : scene.cells) {
            DWORD objs = 0;
            // An OBJ takes 6 bytes, three 16-bit words; the bound makes the Take calls below
            // succeed.
            if (!in.U32(objs) || objs > in.Remaining() / 6)
                return FALSE;
            cell.resize(objs);
            for (RuntimeObj& obj : cell) {
                const BYTE* r = in.Take(6);
                for (int i = 0; i < 3; ++i)
                    obj.attribute[i] = U16(r + 2 * i);
            }
        }
        return TRUE;
    }
    case RuntimeCellAnimation: return ReadAnimations(in, scene.cellAnimations) ? TRUE : FALSE;
    case RuntimeMultiCell: {
        DWORD count = 0;
        if (!in.U32(count) || count > in.Remaining() / 4)
            return FALSE;
        scene.multiCells.assign(count, std::vector<RuntimePlacement>());
        for (std::vector<RuntimePlacement>& multiCell : scene.multiCells) {
            DWORD placements = 0;
            if (!in.U32(placements) || placements > in.Remaining() / 12)
                return FALSE;
            multiCell.resize(placements);
            for (RuntimePlacement& placement : multiCell) {
                const BYTE* r = in.Take(12);
                placement.x = (LONG)U32(r);
                placement.y = (LONG)U32(r + 4);
                // The index is stored unchecked against the cell animations, which may be read
                // later; PlacedObjs rejects one that is out of range.
                placement.animation = (LONG)U32(r + 8);
            }
        }
        return TRUE;
    }
    case RuntimeMultiCellAnimation: return ReadAnimations(in, scene.multiCellAnimations) ? TRUE : FALSE;
    case RuntimeCharacters:
    case RuntimePalette: return TRUE;
    }
    return FALSE;
}

}  // namespace RuntimeContents
