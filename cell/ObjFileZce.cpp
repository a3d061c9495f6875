/*
 * Writes a document as a file of tagged blocks and reads one back. Build fills the blocks one by
 * one from the document, adds the character pixels only in the one-dimensional form, and returns a
 * copy of the finished bytes. Parse checks the file's head, notes where each known block lies, and
 * lets CZceParser apply them in its own fixed order, whatever their order in the file. Cells and
 * animations are made before the steps that add values to them. If a step fails, the contents are
 * reset.
 */
#include "ObjFileZce.h"

#include "ObjDoc.h"
#include "graphics/BlockFile.h"
#include "graphics/ChrImage.h"
#include "platform/ByteReader.h"
#include "platform/MemFile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace {
const DWORD kMagic = MakeBlockTag("ZCOB");
const DWORD kCell = MakeBlockTag("CELL");
const DWORD kCnum = MakeBlockTag("CNUM");
const DWORD kChar = MakeBlockTag("CHAR");
const DWORD kGrp = MakeBlockTag("GRP ");
const DWORD kAnim = MakeBlockTag("ANIM");
const DWORD kActl = MakeBlockTag("ACTL");
const DWORD kMode = MakeBlockTag("MODE");
const DWORD kLabl = MakeBlockTag("LABL");
const DWORD kCmnt = MakeBlockTag("CMNT");
const DWORD kCcmt = MakeBlockTag("CCMT");
const DWORD kEcmt = MakeBlockTag("ECMT");
const DWORD kFcmt = MakeBlockTag("FCMT");
const DWORD kClbl = MakeBlockTag("CLBL");
const DWORD kExtr = MakeBlockTag("EXTR");
const DWORD kLink = MakeBlockTag("LINK");
const DWORD kKnownTags[] = {kCell, kCnum, kChar, kGrp,  kAnim, kActl, kMode, kLabl,
                            kCmnt, kCcmt, kEcmt, kFcmt, kClbl, kExtr, kLink};

// Indexed by the 2-bit width and height fields of a size code and counted in characters: size code
// 0x21 is 2 wide and 4 high.
const int kUnits[4] = {1, 2, 4, 8};
const size_t kLabelBytes = 64;
// Two u16 and five u32 make 24 bytes. A change to the frame fields in Build or Animations has to
// change this too, since Animations relies on it for its bounds check.
const size_t kFrameBytes = 24;
// The top byte holds the label number and 0xFF there means none, which leaves 0 to 254 for real
// numbers.
const DWORD kNoLabelNumber = 0xFF000000;

DWORD FloatBits(float value)
{
    DWORD bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

float BitsFloat(DWORD bits)
{
    float value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// A translation stored as a float in the oldest files, truncated; values no integer can
// hold read as 0.
int TruncatedFloat(DWORD bits)
{
    const float value = BitsFloat(bits);
    // Converting a float that an int cannot hold is undefined in C++, so the range comes first. As
    // a float 2147483647 rounds up to 2147483648, hence the test with >=. A value of -3.7 gives
    // -3.
    if (!std::isfinite(value) || value >= 2147483647.0f || value <= -2147483648.0f)
        return 0;
    return static_cast<int>(value);
}

// A text with its NUL, padded with zeros to a multiple of 4, after its u32 padded length.
void PutPaddedText(CByteWriter& out, const char* text)
{
    const size_t length = std::strlen(text);
    // Three characters and the NUL take 4 bytes, four characters take 8, and an empty text takes 4
    // zeros.
    const size_t padded = (length + 1 + 3) & ~size_t(3);
    out.PutU32(static_cast<DWORD>(padded));
    out.PutBytes(text, length);
    out.PutZeros(padded - length);
}

// Reads a u32 field length and that many bytes, the text up to its first NUL.
bool ReadPaddedText(CByteReader& in, CString& text)
{
    DWORD length = 0;
    if (!in.ReadU32(length) || !in.Has(length))
        return false;
    const char* start = reinterpret_cast<const char*>(in.Current());
    // The search for the NUL stays inside the field, so a text that fills it is taken whole; the
    // skip then passes the padding too.
    text = CString(start, static_cast<int>(strnlen(start, length)));
    return in.Skip(length);
}

// The 1D character image being filled: every character written to CHAR is stored at the
// next position; padding only advances the position.
struct OneDimensionalSink {
    CChrImage* image = nullptr;
    // Counted in characters. It may run past the end of the image; the characters then still go to
    // the block but are not stored in the image.
    long long position = 0;
};

// The characters of one reference (name, size code, mode): T[h] rows of T[w] characters
// from the 2D arrangement of the image, blank outside it, padded to the boundary unit.

void PutReferenceCharacters(CByteWriter& out, const ObjRecord& r, CChrImage* image, int boundary,
                            CObjDoc& doc, OneDimensionalSink* sink)
{
    // The number of 32-byte units in a character: 1 in mode 7 and 2 otherwise, where a character
    // takes 64 bytes.
    const int c = r.mode == 7 ? 1 : 2;
    const size_t characterBytes = static_cast<size_t>(32 * c);
    const int w = r.sizeCode & 3, h = (r.sizeCode >> 4) & 3;
    const int width = image ? image->GetTileWidth() : 0;
    const int count = image ? image->GetTileCount() : 0;
    BYTE raw[64];
    for (int row = 0; row < kUnits[h]; ++row)
        for (int col = 0; col < kUnits[w]; ++col) {
            // Names count 32-byte units, so they are divided by c. With name 10, c of 2 and an
            // image 16 wide, row 1 and column 1 give 5 + 16 + 1 = 22. The sum is 64 bits wide, so
            // it cannot overflow before it is compared with the tile count.
            const long long index = r.name / c + static_cast<long long>(row) * width + col;
            // Cleared for each character, so one outside the image, or in an image whose tiles are
            // of another size, goes out blank.
            std::memset(raw, 0, sizeof(raw));
            if (image && index < count && image->GetRawTileSize() == static_cast<int>(characterBytes))
                image->GetTileRawAt(static_cast<int>(index), raw, nullptr);
            out.PutBytes(raw, characterBytes);
            if (sink && sink->image) {
                // The character as written: the source tile (pixels and palette), or blank.
                ChrTile tile = {};
                if (image && index < count && image->GetRawTileSize() == static_cast<int>(characterBytes))
                    tile = image->GetTile(static_cast<int>(index));
                if (sink->position < sink->image->GetTileCount())
                    sink->image->SetTile(static_cast<int>(sink->position), tile, true);
                ++sink->position;
            }
        }
    const size_t used = characterBytes * kUnits[w] * kUnits[h];
    // The reference is filled up to the document's boundary. A 2 by 2 reference of 32-byte
    // characters uses 128 bytes; if 8 units are asked for, 256 bytes in all, 128 zeros follow and
    // the image position moves 4 characters on.
    const size_t total = static_cast<size_t>(doc.GetCharUnitCount(w, h, r.mode, boundary)) * 32;
    if (total > used) {
        out.PutZeros(total - used);
        if (sink)
            sink->position += static_cast<long long>((total - used) / characterBytes);
    }
}

void PutCharBlock(CByteWriter& out, CObjDoc& doc, CChrImage* image, OneDimensionalSink* sink)
{
    const int boundary = doc.GetBoundaryCode();
    auto key = [](const ObjRecord& r) { return std::make_pair(int(r.name), int(r.sizeCode)); };
    if (doc.GetCompress()) {
        // One pool serves all cells, so a reference used in two cells is written once; without
        // compression, below, each cell has its own pool and set. The pool is filled first because
        // its size goes ahead of its bytes.
        CByteWriter pool;
        std::set<std::pair<int, int>> seen;
        for (int i = 0; i < doc.GetCellCount(); ++i) {
            const CObjSet* cell = doc.GetCell(i);
            for (int k = 0; cell && k < cell->GetObjCount(); ++k) {
                const ObjRecord r = cell->GetObj(k);
                if (seen.insert(key(r)).second)
                    PutReferenceCharacters(pool, r, image, boundary, doc, sink);
            }
        }
        out.PutU32(1);
        out.PutU32(static_cast<DWORD>(pool.Size()));
        out.PutBytes(pool.Data(), pool.Size());
        return;
    }
    out.PutU32(static_cast<DWORD>(doc.GetCellCount()));
    for (int i = 0; i < doc.GetCellCount(); ++i) {
        CByteWriter pool;
        std::set<std::pair<int, int>> seen;
        const CObjSet* cell = doc.GetCell(i);
        for (int k = 0; cell && k < cell->GetObjCount(); ++k) {
            const ObjRecord r = cell->GetObj(k);
            if (seen.insert(key(r)).second)
                PutReferenceCharacters(pool, r, image, boundary, doc, sink);
        }
        out.PutU32(static_cast<DWORD>(pool.Size()));
        out.PutBytes(pool.Data(), pool.Size());
    }
}
}  // namespace

std::vector<BYTE> CObjFileZce::Build(CObjDoc& doc, const char* link, bool oneDimensional,
                                     CChrImage* characters, CChrImage* oneDimensionalImage)
{
    OneDimensionalSink sink;
    sink.image = oneDimensionalImage;
    const int n = doc.GetCellCount();
    const int a = doc.GetAnimationCount();
    CMemFile memory;
    CBlockFileWriter writer(memory);
    writer.BeginFile();
    auto put = [&](DWORD tag, const CByteWriter& data) { writer.WriteBlock(tag, data.Data(), data.Size()); };

    CByteWriter data;
    data.PutU32(static_cast<DWORD>(n));
    // Declared outside the loop because, with compression, one list goes through all cells, just
    // as the character pool spans them.
    std::vector<CObjSet::SharedName> shared;
    for (int i = 0; i < n; ++i) {
        CObjSet* cell = doc.GetCell(i);
        // The four zero bytes of a missing cell are an OBJ count of 0 to the reader.
        std::vector<BYTE> blob;
        if (!cell)
            blob.assign(4, 0);
        else if (!oneDimensional)
            blob = cell->GetExpandedRecords(false, nullptr, doc.GetBoundaryCode());
        else
            blob =
                cell->GetExpandedRecords(true, doc.GetCompress() ? &shared : nullptr, doc.GetBoundaryCode());
        data.PutBytes(blob.data(), blob.size());
    }
    put(kCell, data);

    // The names as the document has them, which Names later puts over those from the cell block.
    // No cell count goes ahead here, unlike the group block.
    data.Clear();
    for (int i = 0; i < n; ++i) {
        const CObjSet* cell = doc.GetCell(i);
        const int count = cell ? cell->GetObjCount() : 0;
        data.PutU32(static_cast<DWORD>(count));
        for (int k = 0; k < count; ++k)
            data.PutU32(cell->GetObj(k).name);
    }
    put(kCnum, data);

    if (oneDimensional) {
        data.Clear();
        PutCharBlock(data, doc, characters, oneDimensionalImage ? &sink : nullptr);
        put(kChar, data);
    }

    data.Clear();
    data.PutU32(static_cast<DWORD>(n));
    for (int i = 0; i < n; ++i) {
        const CObjSet* cell = doc.GetCell(i);
        const int count = cell ? cell->GetObjCount() : 0;
        data.PutU32(static_cast<DWORD>(count));
        for (int k = 0; k < count; ++k)
            data.PutU32(cell->GetObj(k).group);
    }
    put(kGrp, data);

    data.Clear();
    data.PutU32(static_cast<DWORD>(a));
    for (int i = 0; i < a; ++i) {
        const CAnimeSequence* animation = doc.GetAnimation(i);
        const int frames = animation ? animation->GetFrameCount() : 0;
        data.PutU32(static_cast<DWORD>(i));
        data.PutU32(static_cast<DWORD>(i));
        data.PutU32(static_cast<DWORD>(frames));
        for (int f = 0; f < frames; ++f) {
            const CAnimeFrame& frame = animation->GetFrame(f);
            data.PutU16(static_cast<WORD>(frame.cell));
            data.PutU16(static_cast<WORD>(frame.duration));
            data.PutU32(FloatBits(frame.rotation));
            data.PutU32(FloatBits(frame.scaleX));
            data.PutU32(FloatBits(frame.scaleY));
            // The shift is written as integers, so WrittenVersion has to stay above 0x0101, up to
            // which the reader takes these fields as floats.
            data.PutU32(static_cast<DWORD>(frame.x));
            data.PutU32(static_cast<DWORD>(frame.y));
        }
    }
    put(kAnim, data);

    data.Clear();
    data.PutU32(static_cast<DWORD>(a));
    for (int i = 0; i < a; ++i) {
        const CAnimeSequence* animation = doc.GetAnimation(i);
        data.PutU32(animation && animation->GetLoop() ? 1 : 0);
        data.PutU32(0);
        data.PutU32(FloatBits(1.0f));
    }
    put(kActl, data);

    data.Clear();
    // 0 stands for 2D mapping, so the boundary code is stored one higher: code 0 becomes 1 and
    // code 2 becomes 3.
    data.PutU32(doc.Is2DMapping() ? 0 : static_cast<DWORD>(doc.GetBoundaryCode() + 1));
    data.PutU32(doc.GetCompress() ? 1 : 0);
    put(kMode, data);

    data.Clear();
    data.PutU32(static_cast<DWORD>(a));
    for (int i = 0; i < a; ++i) {
        BYTE label[kLabelBytes] = {};
        if (const CAnimeSequence* animation = doc.GetAnimation(i)) {
            const CString& text = animation->GetLabel();
            // A label of 64 bytes or more fills the field and leaves no NUL; shorter ones end in
            // the zeros set above.
            std::memcpy(label, text.GetString(), std::min<size_t>(kLabelBytes, text.GetLength()));
        }
        data.PutBytes(label, kLabelBytes);
    }
    put(kLabl, data);

    writer.WriteStringBlock(kCmnt, doc.GetComment());

    data.Clear();
    data.PutU32(static_cast<DWORD>(n));
    for (int i = 0; i < n; ++i) {
        const CObjSet* cell = doc.GetCell(i);
        PutPaddedText(data, cell ? cell->GetComment().GetString() : "");
    }
    put(kCcmt, data);

    data.Clear();
    data.PutU32(static_cast<DWORD>(a));
    for (int i = 0; i < a; ++i) {
        const CAnimeSequence* animation = doc.GetAnimation(i);
        PutPaddedText(data, animation ? animation->GetComment().GetString() : "");
    }
    put(kEcmt, data);

    data.Clear();
    data.PutU32(static_cast<DWORD>(a));
    for (int i = 0; i < a; ++i) {
        const CAnimeSequence* animation = doc.GetAnimation(i);
        const int frames = animation ? animation->GetFrameCount() : 0;
        data.PutU32(static_cast<DWORD>(frames));
        for (int f = 0; f < frames; ++f)
            PutPaddedText(data, animation->GetFrame(f).comment);
    }
    put(kFcmt, data);

    data.Clear();
    data.PutU32(static_cast<DWORD>(n));
    for (int i = 0; i < n; ++i) {
        const CObjSet* cell = doc.GetCell(i);
        DWORD value = kNoLabelNumber;
        if (cell) {
            const int index = cell->GetColourIndex();
            // Index 3 with colour 0x123456 gives 0x03123456. Without an index the top byte is 0xFF
            // and the colour is still kept.
            const DWORD number = index < 0 ? kNoLabelNumber : static_cast<DWORD>(index) << 24;
            value = number | (cell->GetColour() & 0xFFFFFF);
        }
        data.PutU32(value);
    }
    put(kClbl, data);

    data.Clear();
    // The 2D flag is stored a second time, and the reader lets this one decide because it reads it
    // after the mode block.
    data.PutU16(doc.Is2DMapping() ? 1 : 0);
    data.PutU16(0);
    put(kExtr, data);

    writer.WriteStringBlock(kLink, link ? link : "");
    writer.Finish(kMagic, WrittenVersion);

    // The length is taken while the memory file still has its buffer. After Detach the buffer
    // belongs to this function, which copies it and frees it.
    const size_t length = static_cast<size_t>(memory.GetLength());
    BYTE* bytes = memory.Detach();
    std::vector<BYTE> file(bytes, bytes + length);
    std::free(bytes);
    return file;
}

// ---------------------------------------------------------------------------------------

namespace {
// A view into the file's bytes, which have to outlive the parse. present tells an empty block from
// an absent one.
struct BlockData {
    const BYTE* data = nullptr;
    size_t size = 0;
    bool present = false;
};

// The parse of the blocks into the contents; false at the first thing that does not fit.
class CZceParser
{
public:
    CZceParser(std::map<DWORD, BlockData>& blocks, WORD version, CCellFileContents& out)
        : m_blocks(blocks), m_version(version), m_out(out)
    {}

    bool Run()
    {
        // The chain stops at the first failure. Mode goes before Extra, as both set m_2d and the
        // later one has to win; Comment goes before AnimationComments, which replaces the
        // animation comments that version 0x0100 keeps in the same block as the document's.
        return Cells() && Names() && Groups() && Animations() && Controls() && Mode() && Labels() &&
               Comment() && CellComments() && AnimationComments() && FrameComments() && ColourLabels() &&
               Extra() && Link();
    }

private:
    // A reader over the block's data, or nullptr when the file has no such block.
    bool Open(DWORD tag, CByteReader& reader)
    {
        // Looking up a tag the file lacks adds an entry with present false, which is why the map
        // is held by a non-const reference.
        const BlockData& block = m_blocks[tag];
        if (!block.present)
            return false;
        reader = CByteReader(block.data, block.size);
        return true;
    }
    int CellCount() const { return static_cast<int>(m_out.m_cells.size()); }
    int AnimationCount() const { return static_cast<int>(m_out.m_animations.size()); }

    bool Cells()
    {
        CByteReader in(nullptr, 0);
        // A missing block is no error here or in the other steps; the contents keep what they had.
        if (!Open(kCell, in))
            return true;
        DWORD n = 0;
        if (!in.ReadU32(n) || n > CCellFileContents::MaxCells)
            return false;
        for (DWORD i = 0; i < n; ++i) {
            DWORD count = 0;
            const size_t start = in.Position();
            if (!in.ReadU32(count) || count > MaxObjs || !in.Has(ObjExpandedBytes * size_t(count)))
                return false;
            auto cell = std::make_unique<CObjSet>("", 1);
            const size_t blob = 4 + ObjExpandedBytes * size_t(count);
            // Goes back to the count, because the cell takes the count and the records as one
            // piece: 4 bytes plus ObjExpandedBytes for each OBJ. A cell that reports another
            // number of OBJs than the count fails the file.
            in.Seek(start);
            if (cell->SetFromExpandedRecords(in.Current(), blob) != static_cast<int>(count))
                return false;
            in.Skip(blob);
            m_out.m_cells.push_back(std::move(cell));
        }
        return true;
    }

    // Per cell a u32 count that must match the cell's OBJs, then one u32 per OBJ.
    bool PerObjValues(CByteReader& in, int kind)
    {
        for (auto& cell : m_out.m_cells) {
            DWORD count = 0;
            if (!in.ReadU32(count) || count != static_cast<DWORD>(cell->GetObjCount()) ||
                !CByteReader::CountFits(count, 4, in.Remaining()))
                return false;
            for (DWORD k = 0; k < count; ++k) {
                DWORD value = 0;
                in.ReadU32(value);
                cell->SetObjField(kind, static_cast<int>(k), static_cast<int>(value & 0xFFFF));
            }
        }
        return true;
    }

    bool Names()
    {
        CByteReader in(nullptr, 0);
        return !Open(kCnum, in) || PerObjValues(in, ObjFieldName);
    }

    bool Groups()
    {
        CByteReader in(nullptr, 0);
        if (!Open(kGrp, in))
            return true;
        DWORD n = 0;
        // The cell count has to be exact here, while the comment and colour blocks may cover fewer
        // or more cells.
        return in.ReadU32(n) && n == static_cast<DWORD>(CellCount()) && PerObjValues(in, ObjFieldGroup);
    }

    bool Animations()
    {
        CByteReader in(nullptr, 0);
        if (!Open(kAnim, in))
            return true;
        DWORD a = 0;
        if (!in.ReadU32(a) || a > CCellFileContents::MaxAnimations)
            return false;
        // Files up to version 0x0101 hold the shift as float bits, later ones as integers.
        const bool floatTranslation = m_version <= 0x0101;
        for (DWORD i = 0; i < a; ++i) {
            DWORD first = 0, second = 0, frames = 0;
            // first and second are read only to reach the frame count. The size check covers the
            // whole frame loop below.
            if (!in.ReadU32(first) || !in.ReadU32(second) || !in.ReadU32(frames) ||
                frames > CAnimeSequence::MaxFrames ||
                !CByteReader::CountFits(frames, kFrameBytes, in.Remaining()))
                return false;
            auto animation = std::make_unique<CAnimeSequence>();
            animation->Clear();
            CString label;
            label.Format("CellAnime%u", static_cast<unsigned>(i));
            animation->SetLabel(label);
            for (DWORD f = 0; f < frames; ++f) {
                WORD cell = 0, duration = 0;
                DWORD rotation = 0, scaleX = 0, scaleY = 0, x = 0, y = 0;
                in.ReadU16(cell);
                in.ReadU16(duration);
                in.ReadU32(rotation);
                in.ReadU32(scaleX);
                in.ReadU32(scaleY);
                in.ReadU32(x);
                in.ReadU32(y);
                float sx = BitsFloat(scaleX), sy = BitsFloat(scaleY);
                // A stored scale of 0 reads as 1, for each axis on its own.
                if (sx == 0.0f)
                    sx = 1.0f;
                if (sy == 0.0f)
                    sy = 1.0f;
                const int tx = floatTranslation ? TruncatedFloat(x) : static_cast<int>(x);
                const int ty = floatTranslation ? TruncatedFloat(y) : static_cast<int>(y);
                // The arguments are in another order than the fields: scale goes before rotation
                // here, after it in the file.
                animation->AddFrame(cell, duration, sx, sy, BitsFloat(rotation), tx, ty, "");
            }
            m_out.m_animations.push_back(std::move(animation));
        }
        return true;
    }

    bool Controls()
    {
        CByteReader in(nullptr, 0);
        if (!Open(kActl, in))
            return true;
        DWORD a = 0;
        if (!in.ReadU32(a) || !CByteReader::CountFits(a, 12, in.Remaining()))
            return false;
        // Entries beyond the animations are ignored, and animations beyond the entries keep the
        // values they had.
        for (DWORD i = 0; i < a && i < static_cast<DWORD>(AnimationCount()); ++i) {
            DWORD loop = 0, value = 0, floatValue = 0;
            in.ReadU32(loop);
            in.ReadU32(value);
            in.ReadU32(floatValue);
            CAnimeSequence& animation = *m_out.m_animations[i];
            animation.SetLoop(loop ? 1 : 0);
            animation.SetValue(static_cast<int>(value));
            animation.SetFloatValue(BitsFloat(floatValue));
        }
        return true;
    }

    bool Mode()
    {
        CByteReader in(nullptr, 0);
        if (!Open(kMode, in))
            return true;
        DWORD mapping = 0, compress = 0;
        if (!in.ReadU32(mapping) || !in.ReadU32(compress))
            return false;
        m_out.m_2d = mapping == 0 ? 1 : 0;
        // Undoes the step of one: 3 gives code 2. The mask keeps the code in 0 to 3, so 5 gives 0,
        // and a mapping of 0 is caught first because 0 - 1 would wrap round to 3.
        m_out.m_boundary = mapping == 0 ? 0 : static_cast<int>((mapping - 1) & 3);
        m_out.m_compress = compress ? 1 : 0;
        return true;
    }

    bool Labels()
    {
        CByteReader in(nullptr, 0);
        if (!Open(kLabl, in))
            return true;
        DWORD a = 0;
        if (!in.ReadU32(a) || !CByteReader::CountFits(a, kLabelBytes, in.Remaining()))
            return false;
        for (DWORD i = 0; i < a && i < static_cast<DWORD>(AnimationCount()); ++i) {
            const char* text = reinterpret_cast<const char*>(in.Current());
            m_out.m_animations[i]->SetLabel(CString(text, static_cast<int>(strnlen(text, kLabelBytes))));
            in.Skip(kLabelBytes);
        }
        return true;
    }

    bool Comment()
    {
        CByteReader in(nullptr, 0);
        if (!Open(kCmnt, in))
            return true;
        // Version 0x0100 keeps the animations' comments in this block too: an unused u32, the
        // document's text, then one text for each animation with no count ahead, so a block with
        // too few texts fails.
        if (m_version == 0x0100) {
            DWORD unused = 0;
            if (!in.ReadU32(unused) || !ReadPaddedText(in, m_out.m_comment))
                return false;
            for (auto& animation : m_out.m_animations) {
                CString text;
                if (!ReadPaddedText(in, text))
                    return false;
                animation->SetComment(text);
            }
            return true;
        }
        const char* text = reinterpret_cast<const char*>(in.Current());
        m_out.m_comment = CString(text, static_cast<int>(strnlen(text, in.Remaining())));
        return true;
    }

    bool CellComments()
    {
        CByteReader in(nullptr, 0);
        if (!Open(kCcmt, in))
            return true;
        DWORD n = 0;
        if (!in.ReadU32(n))
            return false;
        // Texts for more cells than were made are left unread, and cells without a text keep the
        // comment they had.
        for (DWORD i = 0; i < n && i < static_cast<DWORD>(CellCount()); ++i) {
            CString text;
            if (!ReadPaddedText(in, text))
                return false;
            m_out.m_cells[i]->SetComment(text);
        }
        return true;
    }

    bool AnimationComments()
    {
        CByteReader in(nullptr, 0);
        if (!Open(kEcmt, in))
            return true;
        DWORD a = 0;
        if (!in.ReadU32(a))
            return false;
        for (DWORD i = 0; i < a && i < static_cast<DWORD>(AnimationCount()); ++i) {
            CString text;
            if (!ReadPaddedText(in, text))
                return false;
            m_out.m_animations[i]->SetComment(text);
        }
        return true;
    }

    bool FrameComments()
    {
        CByteReader in(nullptr, 0);
        if (!Open(kFcmt, in))
            return true;
        DWORD a = 0;
        if (!in.ReadU32(a))
            return false;
        for (DWORD i = 0; i < a && i < static_cast<DWORD>(AnimationCount()); ++i) {
            CAnimeSequence& animation = *m_out.m_animations[i];
            DWORD stored = 0;
            if (!in.ReadU32(stored))
                return false;
            // The loop follows the frames the animation has; the stored count only moves the
            // reader on.
            for (int f = 0; f < animation.GetFrameCount(); ++f) {
                CString text;
                if (!ReadPaddedText(in, text))
                    return false;
                CAnimeFrame frame = animation.GetFrame(f);
                frame.comment = text;
                animation.SetFrame(f, frame);
            }
        }
        return true;
    }

    bool ColourLabels()
    {
        CByteReader in(nullptr, 0);
        if (!Open(kClbl, in))
            return true;
        DWORD n = 0;
        if (!in.ReadU32(n) || !CByteReader::CountFits(n, 4, in.Remaining()))
            return false;
        for (DWORD i = 0; i < n && i < static_cast<DWORD>(CellCount()); ++i) {
            DWORD value = 0;
            in.ReadU32(value);
            // 0x03123456 gives index 3, and 0xFF in the top byte gives -1. The colour is taken in
            // both cases.
            const int index = value >= kNoLabelNumber ? -1 : static_cast<int>(value >> 24);
            m_out.m_cells[i]->SetColour(index, value & 0xFFFFFF);
        }
        return true;
    }

    bool Extra()
    {
        CByteReader in(nullptr, 0);
        if (!Open(kExtr, in))
            return true;
        WORD flag = 0;
        if (!in.ReadU16(flag))
            return false;
        // Replaces what the mode block said about 2D, but not the boundary it gave.
        m_out.m_2d = flag ? 1 : 0;
        return true;
    }

    bool Link()
    {
        CByteReader in(nullptr, 0);
        if (!Open(kLink, in))
            return true;
        const char* text = reinterpret_cast<const char*>(in.Current());
        const size_t length = strnlen(text, in.Remaining());
        // A path of 259 characters still passes, which leaves room for the NUL in MAX_PATH.
        if (length >= MAX_PATH)
            return false;
        m_out.m_link = CString(text, static_cast<int>(length));
        return true;
    }

    std::map<DWORD, BlockData>& m_blocks;
    WORD m_version;
    CCellFileContents& m_out;
};
}  // namespace

CellFileResult CObjFileZce::Parse(const BYTE* data, size_t size, CCellFileContents& out)
{
    CByteReader in(data, size);
    DWORD magic = 0, fileSize = 0;
    WORD mark = 0, version = 0, headerSize = 0, blockCount = 0;
    // The mark, file size and head size are read to get past them; the blocks follow straight
    // after these 16 bytes.
    if (!in.ReadU32(magic) || !in.ReadU16(mark) || !in.ReadU16(version) || !in.ReadU32(fileSize) ||
        !in.ReadU16(headerSize) || !in.ReadU16(blockCount) || magic != kMagic || version < OldestVersion ||
        version > WrittenVersion)
        return CellFileDamaged;
    std::map<DWORD, BlockData> blocks;
    for (WORD b = 0; b < blockCount; ++b) {
        DWORD tag = 0, blockSize = 0;
        if (!in.ReadU32(tag) || !in.ReadU32(blockSize))
            return CellFileDamaged;
        // A block's size includes its own head. A smaller one is refused first, since the unsigned
        // subtraction would wrap to a huge length.
        if (blockSize < kBlockHeadSize || !in.Has(blockSize - kBlockHeadSize))
            return CellFileDamaged;
        const size_t length = blockSize - kBlockHeadSize;
        // Unknown tags are stepped over, and when a tag comes twice the later block replaces the
        // earlier.
        for (DWORD known : kKnownTags)
            if (tag == known)
                blocks[tag] = BlockData{in.Current(), length, true};
        in.Skip(length);
    }
    out.m_version = version;
    CZceParser parser(blocks, version, out);
    if (!parser.Run()) {
        out = CCellFileContents();
        return CellFileDamaged;
    }
    return CellFileRead;
}
