/*
 * Writes a document as one buffer of tagged records and reads such a buffer back into a contents
 * object. Build gathers each record in a scratch writer and frames it with PutRecord. Reading goes
 * from Parse through TrailerVersion, whose digit picks the cell layout, to the Run loop of
 * CRecordParser, which gives a handler the bytes of one record at a time. Names, groups and
 * animation texts are only filled into objects that an earlier record made, so the order of
 * records matters. A walk that fails leaves the contents reset.
 */
#include "ObjFileVob.h"

#include "ObjDoc.h"
#include "graphics/BlockFile.h"
#include "platform/ByteReader.h"

#include <cstdio>
#include <cstring>

namespace {
const DWORD kKva = MakeBlockTag("KVA ");
const DWORD kObj = MakeBlockTag("OBJ ");
const DWORD kAnim = MakeBlockTag("ANIM");
const DWORD kGrp = MakeBlockTag("GRP ");
const DWORD kCmnt = MakeBlockTag("CMNT");
const DWORD kAnml = MakeBlockTag("ANML");
const DWORD kAnmc = MakeBlockTag("ANMC");
const DWORD k2dm = MakeBlockTag("2DM ");
const DWORD kCcam = MakeBlockTag("CCAM");
const DWORD kLink = MakeBlockTag("LINK");
const DWORD kVer = MakeBlockTag("VER ");
const DWORD kEnd = MakeBlockTag("END ");
const DWORD kAchr = MakeBlockTag("ACHR");
// The tags a ".kob" file may hold; any other ends its reading.
const DWORD kKobTags[] = {kKva, kEnd, kObj, k2dm, kGrp, kVer, kAnmc, kLink, kCcam, kAnim, kAchr, kCmnt};

const size_t kShortTextLimit = 255;
const char kWrittenVersion[] = "BW-VOB02";

// Size codes of the two oldest ".kob" versions: rows shape (word 0 bits 14-15), columns
// size (word 1 bits 14-15).
const BYTE kOldSizeCodes[4][4] = {
    {0x00, 0x01, 0x01, 0x01}, {0x10, 0x11, 0x12, 0x12}, {0x10, 0x21, 0x22, 0x23}, {0x10, 0x21, 0x32, 0x33}};

void PutVarint(CByteWriter& out, DWORD value)
{
    BYTE buffer[5];
    out.PutBytes(buffer, static_cast<size_t>(CObjFileVob::WriteVarint(buffer, value)));
}

// A one-byte length and the text, cut to 255 bytes at a character boundary.
void PutShortText(CByteWriter& out, const char* text)
{
    const CString kept = CutTextToBytes(text ? text : "", kShortTextLimit);
    out.PutU8(static_cast<BYTE>(kept.GetLength()));
    out.PutBytes(kept.GetString(), static_cast<size_t>(kept.GetLength()));
}

// The text ends by its length byte, not by a NUL. The length is checked against the bytes left
// before they are touched, so a text that runs past its record fails and leaves the argument
// unchanged.
bool ReadShortText(CByteReader& in, CString& text)
{
    BYTE length = 0;
    if (!in.ReadU8(length) || !in.Has(length))
        return false;
    text = CString(reinterpret_cast<const char*>(in.Current()), length);
    return in.Skip(length);
}

// The stored size counts the data without the 8 bytes of tag and size, so a record with no data,
// such as the closing one, still takes 8 bytes in the file.
void PutRecord(CByteWriter& file, DWORD tag, const CByteWriter& data)
{
    file.PutU32(tag);
    file.PutU32(static_cast<DWORD>(data.Size()));
    file.PutBytes(data.Data(), data.Size());
}

// One OBJ from its attribute words, with the size code the file's version gives.
ObjRecord DecodeWords(WORD a0, WORD a1, WORD a2, int sizeCode, bool swappedFlips)
{
    ObjRecord r = {};
    DecodeObjAttributeWords(a0, a1, a2, swappedFlips, r);
    r.sizeCode = static_cast<BYTE>(sizeCode);
    return r;
}

// The per-cell header of the version: the affine set count, and the OBJ count or whether it
// follows the affine sets.
bool CellHeader(CByteReader& in, CObjFileVob::Variant variant, int fileVersion, DWORD& sets, DWORD& count,
                bool& countFollows)
{
    sets = 0;
    count = 0;
    countFollows = false;
    // Bit 15 of the u16 tells the two layouts apart: 0x8020 announces 32 affine sets with the OBJ
    // count after them, while 0x0005 means no sets and 5 OBJs.
    if (variant == CObjFileVob::Vob || fileVersion >= 5) {
        WORD head = 0;
        if (!in.ReadU16(head))
            return false;
        if (head & 0x8000) {
            sets = head & 0x7FFF;
            countFollows = true;
        } else {
            count = head & (variant == CObjFileVob::Vob ? 0xFFFF : 0x7FFF);
        }
        return true;
    }
    BYTE head = 0;
    if (!in.ReadU8(head))
        return false;
    // The top bit has this meaning in version 04 alone: 0xA0 is 32 affine sets there, but a plain
    // count of 160 in versions 01 to 03.
    if (fileVersion == 4 && (head & 0x80)) {
        sets = head & 0x7F;
        countFollows = true;
    } else {
        count = head;
    }
    return true;
}

// The OBJ count after the affine sets: a u16 (its low 15 bits in ".kob") or, in ".kob"
// version 04, a byte.
bool FollowingCount(CByteReader& in, CObjFileVob::Variant variant, int fileVersion, DWORD& count)
{
    if (variant == CObjFileVob::Kob && fileVersion == 4) {
        BYTE value = 0;
        if (!in.ReadU8(value))
            return false;
        count = value;
        return true;
    }
    WORD value = 0;
    if (!in.ReadU16(value))
        return false;
    count = variant == CObjFileVob::Vob ? value : (value & 0x7FFF);
    return true;
}

// The record walk with the state the records share.
class CRecordParser
{
public:
    // The handlers write straight into out, so it can be partly filled when Run fails;
    // ParseRecords is what clears it then.
    CRecordParser(CObjFileVob::Variant variant, int fileVersion, CObjDoc& sizeCodes, CCellFileContents& out)
        : m_variant(variant), m_fileVersion(fileVersion), m_sizeCodes(sizeCodes), m_out(out)
    {}

    CellFileResult Run(const BYTE* data, size_t size)
    {
        CByteReader in(data, size);
        for (;;) {
            DWORD tag = 0, length = 0;
            // Bytes that end before a full head stop the walk without an error of their own. The
            // missing END record then makes the result an unknown format, not a damaged file.
            if (!in.ReadU32(tag) || !in.ReadU32(length))
                break;
            if (tag == kEnd) {
                m_seenEnd = true;
                break;
            }
            // The length of a foreign tag is not looked at. END has not been seen at this point,
            // so the check after the loop refuses the file.
            if (m_variant == CObjFileVob::Kob && !IsKobTag(tag))
                break;
            if (!in.Has(length))
                return CellFileDamaged;
            // The handler gets a reader over this record alone and the outer reader moves on
            // first, so a handler that leaves bytes unread cannot shift the start of the next
            // record.
            CByteReader record(in.Current(), length);
            in.Skip(length);
            if (!Record(tag, record))
                return CellFileDamaged;
        }
        if (m_out.m_cells.empty() || !m_seenKva || !m_seenAnim || !m_seenGrp || !m_seenLink || !m_seenVer ||
            !m_seenEnd)
            return CellFileUnknownFormat;
        return CellFileRead;
    }

private:
    static bool IsKobTag(DWORD tag)
    {
        for (DWORD known : kKobTags)
            if (tag == known)
                return true;
        return false;
    }

    // False means damage and ends the walk. A record that comes twice is handled twice, so its
    // later values overwrite the earlier ones.
    bool Record(DWORD tag, CByteReader& in)
    {
        if (tag == kKva) {
            m_seenKva = true;
            return Cells(in);
        }
        if (tag == kObj)
            return PerObj(in, true);
        if (tag == kGrp) {
            m_seenGrp = true;
            return PerObj(in, false);
        }
        if (tag == kAnim) {
            m_seenAnim = true;
            return Animations(in);
        }
        if (tag == kAnml || tag == kAnmc)
            return AnimationTexts(in, tag == kAnml);
        if (tag == k2dm) {
            BYTE flag = 0;
            // A record with no data is accepted and leaves the value as it was.
            if (in.ReadU8(flag))
                m_out.m_2d = flag ? 1 : 0;
            return true;
        }
        if (tag == kCcam) {
            BYTE value = 0;
            if (in.ReadU8(value))
                m_out.m_forceCharOutput = (value & 2) ? 1 : 0;
            return true;
        }
        if (tag == kLink) {
            m_seenLink = true;
            DWORD count = 0;
            return CObjFileVob::ReadVarint(in, count) && ReadShortText(in, m_out.m_link);
        }
        if (tag == kCmnt) {
            DWORD count = 0;
            return CObjFileVob::ReadVarint(in, count) && ReadShortText(in, m_out.m_comment);
        }
        if (tag == kVer) {
            m_seenVer = true;
            char text[16] = {};
            // At most 15 bytes are copied into the 16 zeroed ones, so a NUL always follows for
            // sscanf however long the record is.
            std::memcpy(text, in.Current(), in.Remaining() < 15 ? in.Remaining() : 15);
            int version = 0;
            // A text that does not match still counts as a seen record but leaves m_version alone.
            // %i takes digits after a leading 0 as octal, so "02" gives 2.
            if (std::sscanf(text, m_variant == CObjFileVob::Vob ? "BW-VOB%i" : "BW-KOB%i", &version) == 1)
                m_out.m_version = version;
            return true;
        }
        return true;  // "ACHR" and tags of no meaning here are skipped by their size
    }

    bool Cells(CByteReader& in)
    {
        DWORD n = 0;
        if (!CObjFileVob::ReadVarint(in, n) || n > CCellFileContents::MaxCells)
            return false;
        m_out.m_cells.clear();
        m_fileCounts.clear();
        const bool kob = m_variant == CObjFileVob::Kob;
        for (DWORD i = 0; i < n; ++i) {
            CObjFileVob::OlderCellSpan span;
            if (!CObjFileVob::ReadOlderCell(in, m_variant, m_fileVersion, span))
                return false;
            auto cell = std::make_unique<CObjSet>("", 1);
            if (span.sets) {
                std::vector<WORD> words(span.sets * 3);
                CByteReader affine(span.affine, span.sets * 6);
                for (WORD& w : words)
                    affine.ReadU16(w);
                cell->SetAffineFromWords(words.data(), static_cast<int>(span.sets));
            }
            CByteReader objs(span.words, span.count * 6);
            // ReadOlderCell has already found room for all span.count OBJs, so the reads need no
            // checks. OBJs from MaxObjs on are dropped, although the reader has stepped over them.
            for (DWORD k = 0; k < span.count && k < MaxObjs; ++k) {
                WORD a0 = 0, a1 = 0, a2 = 0;
                objs.ReadU16(a0);
                objs.ReadU16(a1);
                objs.ReadU16(a2);
                const int shape = a0 >> 14, size = a1 >> 14;
                const int code = kob && m_fileVersion <= 2 ? kOldSizeCodes[shape][size]
                                                           : m_sizeCodes.SizeCodeFromShapeSize(shape, size);
                cell->AddObj(DecodeWords(a0, a1, a2, code, kob && m_fileVersion == 1));
            }
            // The uncut count is kept because the name and group records hold an entry for each
            // OBJ of the file, the dropped ones included.
            m_fileCounts.push_back(span.count);
            m_out.m_cells.push_back(std::move(cell));
        }
        return true;
    }

    // "OBJ " (names) or "GRP " (groups): per cell a byte, then per OBJ of the cell a u16
    // name or a byte group. Cells beyond those "KVA " made are not read.
    bool PerObj(CByteReader& in, bool names)
    {
        DWORD n = 0;
        if (!CObjFileVob::ReadVarint(in, n))
            return false;
        for (DWORD i = 0; i < n && i < m_fileCounts.size(); ++i) {
            // The byte is passed over and the count from the cell record used instead, since one
            // byte cannot tell 256 OBJs from none. The size check covers the unchecked reads
            // below.
            BYTE skipped = 0;
            if (!in.ReadU8(skipped) ||
                !CByteReader::CountFits(m_fileCounts[i], names ? 2 : 1, in.Remaining()))
                return false;
            CObjSet& cell = *m_out.m_cells[i];
            for (DWORD k = 0; k < m_fileCounts[i]; ++k) {
                WORD value = 0;
                if (names) {
                    in.ReadU16(value);
                } else {
                    BYTE group = 0;
                    in.ReadU8(group);
                    value = group;
                }
                // The value is read before this test, so the entries of dropped OBJs still move
                // the reader on to the next cell.
                if (k >= static_cast<DWORD>(cell.GetObjCount()))
                    continue;
                if (!names) {
                    cell.SetObjField(ObjFieldGroup, static_cast<int>(k), value);
                    continue;
                }
                // In .vob version 01 a name outside mode 7 is doubled on reading, so a 5 becomes
                // 10; in mode 7 it is taken as stored. The mode comes from the attribute words,
                // which have to be read first.
                const bool doubled =
                    m_variant == CObjFileVob::Vob && m_fileVersion == 1 && cell.GetObj(k).mode != 7;
                cell.SetObjField(ObjFieldName, static_cast<int>(k), doubled ? value * 2 : value);
            }
        }
        return true;
    }

    bool Animations(CByteReader& in)
    {
        DWORD a = 0;
        if (!CObjFileVob::ReadVarint(in, a) || a > CCellFileContents::MaxAnimations)
            return false;
        m_out.m_animations.clear();
        for (DWORD i = 0; i < a; ++i) {
            WORD first = 0, second = 0;
            DWORD frames = 0;
            // The frame count is tested against the 4 bytes a frame takes before the loop, so the
            // frame reads cannot run out.
            if (!in.ReadU16(first) || !in.ReadU16(second) || !CObjFileVob::ReadVarint(in, frames) ||
                frames > CAnimeSequence::MaxFrames || !CByteReader::CountFits(frames, 4, in.Remaining()))
                return false;
            auto animation = std::make_unique<CAnimeSequence>();
            animation->Clear();
            CString label;
            label.Format("CellAnime%u", static_cast<unsigned>(i));
            animation->SetLabel(label);
            animation->SetFileValue(0, first);
            animation->SetFileValue(1, second);
            for (DWORD f = 0; f < frames; ++f) {
                DWORD value = 0;
                in.ReadU32(value);
                // The low half is the cell and the high half the duration: 0x00040002 shows cell 2
                // for 4. This format holds no transform, so the frame gets scale 1, rotation 0 and
                // no shift.
                animation->AddFrame(static_cast<int>(value & 0xFFFF), static_cast<int>(value >> 16), 1.0f,
                                    1.0f, 0.0f, 0, 0, "");
            }
            m_out.m_animations.push_back(std::move(animation));
        }
        return true;
    }

    bool AnimationTexts(CByteReader& in, bool labels)
    {
        DWORD count = 0;
        if (!CObjFileVob::ReadVarint(in, count))
            return false;
        for (DWORD i = 0; i < count && i < m_out.m_animations.size(); ++i) {
            CString text;
            if (!ReadShortText(in, text))
                return false;
            if (labels)
                m_out.m_animations[i]->SetLabel(text);
            else
                m_out.m_animations[i]->SetComment(text);
        }
        return true;
    }

    CObjFileVob::Variant m_variant;
    int m_fileVersion;
    CObjDoc& m_sizeCodes;
    CCellFileContents& m_out;
    std::vector<DWORD> m_fileCounts;  // OBJ count of each cell as the file gives it
    bool m_seenKva = false, m_seenAnim = false, m_seenGrp = false, m_seenLink = false, m_seenVer = false,
         m_seenEnd = false;
};
}  // namespace

int CObjFileVob::WriteVarint(BYTE* buffer, DWORD value) { return WriteVarintBytes(value, buffer); }

bool CObjFileVob::ReadVarint(CByteReader& reader, DWORD& value) { return ReadVarintValue(reader, value); }

int CObjFileVob::TrailerVersion(const BYTE* data, size_t size, const char* prefix)
{
    if (!data || size < TrailerBytes)
        return 0;
    // The version record's 8-byte head opens the trailer and the 8-byte END record closes it, so
    // the text starts 16 bytes before the end of the file.
    const char* text = reinterpret_cast<const char*>(data + size - TrailerBytes + 8);
    const size_t prefixLength = std::strlen(prefix);
    // The digit is read at a fixed place, so a prefix has to be 7 characters long. A digit of 0
    // returns the same 0 as a text that does not match.
    if (std::memcmp(text, prefix, prefixLength) != 0 || prefixLength != 7 || text[7] < '0' || text[7] > '9')
        return 0;
    return text[7] - '0';
}

// The cell record goes before names and groups, and the animations before their texts, because the
// reader fills objects it already has. The version and END records have to stay last and together
// make 24 bytes, since TrailerVersion finds the version by its distance from the end.
std::vector<BYTE> CObjFileVob::Build(CObjDoc& doc, const char* link, bool repack, BYTE ccam)
{
    const int n = doc.GetCellCount();
    const int a = doc.GetAnimationCount();
    CByteWriter file, data;

    PutVarint(data, static_cast<DWORD>(n));
    for (int i = 0; i < n; ++i) {
        CObjSet* cell = doc.GetCell(i);
        // With 32 sets this is 0x8020: bit 15 tells the reader that the OBJ count follows the
        // sets.
        data.PutU16(0x8000 | AffineSetCount);
        int sets = 0;
        const std::vector<WORD> words =
            cell ? cell->GetAffineWords(sets) : std::vector<WORD>(AffineSetCount * 3, 0);
        for (WORD w : words)
            data.PutU16(w);
        // These bytes have to begin with the u16 OBJ count the reader expects here. For a missing
        // cell the two zero bytes are that count, so the later cells keep their place.
        const std::vector<BYTE> attributes = cell ? cell->GetAttributeWords(repack) : std::vector<BYTE>(2, 0);
        data.PutBytes(attributes.data(), attributes.size());
    }
    PutRecord(file, kKva, data);

    data.Clear();
    PutVarint(data, static_cast<DWORD>(n));
    for (int i = 0; i < n; ++i) {
        const CObjSet* cell = doc.GetCell(i);
        const int count = cell ? cell->GetObjCount() : 0;
        data.PutU8(static_cast<BYTE>(count));
        for (int k = 0; k < count; ++k)
            data.PutU16(cell->GetObj(k).name);
    }
    PutRecord(file, kObj, data);

    data.Clear();
    PutVarint(data, static_cast<DWORD>(a));
    for (int i = 0; i < a; ++i) {
        const CAnimeSequence* animation = doc.GetAnimation(i);
        const int frames = animation ? animation->GetFrameCount() : 0;
        data.PutU16(static_cast<WORD>(animation ? animation->GetFileValue(0) : 0));
        data.PutU16(static_cast<WORD>(animation ? animation->GetFileValue(1) : 0));
        PutVarint(data, static_cast<DWORD>(frames));
        for (int f = 0; f < frames; ++f) {
            const CAnimeFrame& frame = animation->GetFrame(f);
            data.PutU32((static_cast<DWORD>(frame.cell) & 0xFFFF) |
                        (static_cast<DWORD>(frame.duration) << 16));
        }
    }
    PutRecord(file, kAnim, data);

    data.Clear();
    PutVarint(data, static_cast<DWORD>(n));
    for (int i = 0; i < n; ++i) {
        const CObjSet* cell = doc.GetCell(i);
        const int count = cell ? cell->GetObjCount() : 0;
        data.PutU8(static_cast<BYTE>(count));
        for (int k = 0; k < count; ++k)
            data.PutU8(static_cast<BYTE>(cell->GetObj(k).group));
    }
    PutRecord(file, kGrp, data);

    data.Clear();
    PutVarint(data, 1);
    PutShortText(data, doc.GetComment());
    PutRecord(file, kCmnt, data);

    for (int labels = 1; labels >= 0; --labels) {
        data.Clear();
        PutVarint(data, static_cast<DWORD>(a));
        for (int i = 0; i < a; ++i) {
            const CAnimeSequence* animation = doc.GetAnimation(i);
            PutShortText(data, !animation ? "" : (labels ? animation->GetLabel() : animation->GetComment()));
        }
        PutRecord(file, labels ? kAnml : kAnmc, data);
    }

    data.Clear();
    data.PutU8(doc.Is2DMapping() ? 1 : 0);
    PutRecord(file, k2dm, data);

    data.Clear();
    data.PutU8(ccam);
    PutRecord(file, kCcam, data);

    data.Clear();
    PutVarint(data, 1);
    PutShortText(data, link ? link : "");
    PutRecord(file, kLink, data);

    data.Clear();
    // Eight characters go out without the NUL; a ninth byte would move the text away from where
    // TrailerVersion looks.
    data.PutBytes(kWrittenVersion, 8);
    PutRecord(file, kVer, data);

    data.Clear();
    PutRecord(file, kEnd, data);
    return std::vector<BYTE>(file.Data(), file.Data() + file.Size());
}

bool CObjFileVob::ReadOlderCell(CByteReader& in, Variant variant, int fileVersion, OlderCellSpan& span)
{
    span = OlderCellSpan();
    bool countFollows = false;
    if (!CellHeader(in, variant, fileVersion, span.sets, span.count, countFollows) ||
        span.sets > AffineSetCount || !CByteReader::CountFits(span.sets, 6, in.Remaining()))
        return false;
    // Points into the caller's bytes without copying them, so a span is good only as long as that
    // buffer.
    span.affine = in.Current();
    in.Skip(span.sets * 6);
    if (countFollows && !FollowingCount(in, variant, fileVersion, span.count))
        return false;
    if (!CByteReader::CountFits(span.count, 6, in.Remaining()))
        return false;
    span.words = in.Current();
    in.Skip(span.count * 6);
    return true;
}

bool CObjFileVob::SplitCellBlock(const BYTE* data, size_t size, std::vector<OlderCellSpan>& cells)
{
    cells.clear();
    // A null pointer becomes an empty reader, so the count read below fails instead of reading
    // from it.
    CByteReader in(data, data ? size : 0);
    WORD n = 0;
    if (!in.ReadU16(n) || n > CCellFileContents::MaxCells)
        return false;
    cells.resize(n);
    // The version passed makes no difference for .vob cells, which have one layout here.
    for (OlderCellSpan& span : cells)
        if (!ReadOlderCell(in, Vob, 2, span)) {
            cells.clear();
            return false;
        }
    return true;
}

CellFileResult CObjFileVob::ParseRecords(const BYTE* data, size_t size, Variant variant, int fileVersion,
                                         CObjDoc& sizeCodes, CCellFileContents& out)
{
    CRecordParser parser(variant, fileVersion, sizeCodes, out);
    const CellFileResult result = parser.Run(data, size);
    if (result != CellFileRead)
        out = CCellFileContents();
    return result;
}

CellFileResult CObjFileVob::Parse(const BYTE* data, size_t size, CObjDoc& sizeCodes, CCellFileContents& out)
{
    if (!data || size < TrailerBytes)
        return CellFileDamaged;
    const int fileVersion = TrailerVersion(data, size, "BW-VOB0");
    if (fileVersion != 1 && fileVersion != 2)
        return CellFileWrongVersion;
    const CellFileResult result = ParseRecords(data, size, Vob, fileVersion, sizeCodes, out);
    if (result != CellFileRead)
        return result;
    // This is the number from the record walk, which stops at the first END record and so can
    // differ from the trailer's digit. The contents are complete by now and have to be cleared
    // again.
    if (out.m_version >= 3) {
        out = CCellFileContents();
        return CellFileNewerVersion;
    }
    return CellFileRead;
}
