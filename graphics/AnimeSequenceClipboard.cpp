// The numbered clipboard blocks of a copied animation: "BW.CADanimedata<n>" (settings and
// frames) and "BW.CADcommentdata<n>" (label and comment). Both are fixed little-endian
// layouts; blocks read back may come from any process, so every count and length is taken
// only as far as the block really holds it.
#include "AnimeSequence.h"

#include <cstdio>
#include <cstring>

#include "CadDataSource.h"
#include "platform/ByteReader.h"
#include "platform/OleDataObject.h"

namespace {
const size_t kAnimationHeader = 24;
const size_t kFrameFixed = 33;

DWORD FloatBits(float value)
{
    DWORD bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

float BitsFloat(DWORD bits)
{
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// The NUL-terminated text at an offset, ending at the block's end when no NUL comes first.
CString TextAt(const BYTE* block, size_t size, size_t offset, size_t limit)
{
    if (offset >= size)
        return CString();
    size_t end = offset;
    size_t last = offset + limit < size ? offset + limit : size;
    while (end < last && block[end])
        ++end;
    return CString(reinterpret_cast<const char*>(block + offset), int(end - offset));
}

// The bytes of a fetched copy of a clipboard block (empty when missing); frees the copy.
bool FetchBlock(COleDataObject& data, const char* format, std::vector<BYTE>& out)
{
    out.clear();
    CLIPFORMAT cf = CLIPFORMAT(RegisterClipboardFormatA(format));
    if (!data.IsDataAvailable(cf))
        return false;
    HGLOBAL global = data.GetGlobalData(cf);
    if (!global)
        return false;
    const size_t size = GlobalSize(global);
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(global));
    if (p) {
        out.assign(p, p + size);
        GlobalUnlock(global);
    }
    GlobalFree(global);
    return p != nullptr;
}

// The document's check, which also counts the labels of animations pasted before.
class ChainedNameCheck : public IAnimationNameCheck
{
public:
    ChainedNameCheck(IAnimationNameCheck* inner, const std::vector<std::unique_ptr<CAnimeSequence>>& earlier,
                     size_t first)
        : m_inner(inner), m_earlier(earlier), m_first(first)
    {}
    int CheckAnimationName(const char* name) override
    {
        int reason = m_inner->CheckAnimationName(name);
        if (reason != 0)
            return reason;
        for (size_t i = m_first; i < m_earlier.size(); ++i)
            if (std::strcmp(m_earlier[i]->GetLabel(), name) == 0)
                return 4;
        return 0;
    }

private:
    IAnimationNameCheck* m_inner;
    const std::vector<std::unique_ptr<CAnimeSequence>>& m_earlier;
    size_t m_first;
};

bool PutOne(CCadDataSource* source, const char* format, const std::vector<BYTE>& bytes)
{
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
    if (!global)
        return false;
    void* p = GlobalLock(global);
    if (!p) {
        GlobalFree(global);
        return false;
    }
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(global);
    source->CacheGlobalData(CLIPFORMAT(RegisterClipboardFormatA(format)), global);
    return true;
}
}  // namespace

std::vector<BYTE> CAnimeSequence::BuildAnimationBlock() const
{
    CByteWriter w;
    w.PutU32(DWORD(m_count));
    w.PutU32(DWORD(m_loop));
    w.PutU32(DWORD(m_value));
    w.PutU32(FloatBits(m_floatValue));
    w.PutU32(DWORD(m_fileValue1));
    w.PutU32(DWORD(m_fileValue2));
    for (int i = 0; i < m_count; ++i) {
        const CAnimeFrame& f = GetFrame(i);
        w.PutU32(DWORD(f.cell));
        w.PutU32(DWORD(f.duration));
        w.PutU32(FloatBits(f.scaleX));
        w.PutU32(FloatBits(f.scaleY));
        w.PutU32(FloatBits(f.rotation));
        w.PutU32(DWORD(f.x));
        w.PutU32(DWORD(f.y));
        w.PutU8(f.mark);
        const size_t length = size_t(f.comment.GetLength());
        w.PutU32(DWORD(length + 1));
        w.PutBytes(static_cast<const char*>(f.comment), length);
        w.PutU8(0);
    }
    w.PutU8(0);
    return std::vector<BYTE>(w.Data(), w.Data() + w.Size());
}

std::vector<BYTE> CAnimeSequence::BuildCommentBlock() const
{
    // Labels are kept within 255 bytes, so the length byte always holds the label's length.
    CString label = CutToBytes(m_label, MaxLabelBytes);
    const size_t a = size_t(label.GetLength()), c = size_t(m_comment.GetLength());
    CByteWriter w;
    w.PutU8(BYTE(a));
    w.PutBytes(static_cast<const char*>(label), a);
    w.PutU8(0);
    w.PutU8(BYTE(c > 255 ? 255 : c));
    w.PutBytes(static_cast<const char*>(m_comment), c);
    w.PutU8(0);
    return std::vector<BYTE>(w.Data(), w.Data() + w.Size());
}

int CAnimeSequence::CopyToClipboard(CCadDataSource* source, int number) const
{
    if (!source)
        return 0;
    char animation[64], comment[64];
    std::snprintf(animation, sizeof(animation), "BW.CADanimedata%d", number);
    std::snprintf(comment, sizeof(comment), "BW.CADcommentdata%d", number);
    if (!PutOne(source, animation, BuildAnimationBlock()))
        return 0;
    return PutOne(source, comment, BuildCommentBlock()) ? 1 : 0;
}

bool CAnimeSequence::ReadClipboardBlock(const BYTE* animation, size_t animationSize, const BYTE* comment,
                                        size_t commentSize, IAnimationNameCheck* check)
{
    if (!animation)
        return false;
    CByteReader r(animation, animationSize);
    int count = 0, loop = 0, value = 0, file1 = 0, file2 = 0;
    DWORD floatBits = 0;
    if (!r.ReadI32(count) || !r.ReadI32(loop) || !r.ReadI32(value) || !r.ReadU32(floatBits) ||
        !r.ReadI32(file1) || !r.ReadI32(file2))
        return false;
    if (count < 0 || count > MaxFrames || !CByteReader::CountFits(size_t(count), kFrameFixed, r.Remaining()))
        return false;
    CAnimeFrameArray frames;
    frames.reserve(size_t(count));
    for (int k = 0; k < count; ++k) {
        CAnimeFrame f;
        DWORD sx = 0, sy = 0, rot = 0, length = 0;
        if (!r.ReadI32(f.cell) || !r.ReadI32(f.duration) || !r.ReadU32(sx) || !r.ReadU32(sy) ||
            !r.ReadU32(rot) || !r.ReadI32(f.x) || !r.ReadI32(f.y) || !r.ReadU8(f.mark) ||
            !r.ReadU32(length) || length == 0 || !r.Has(length))
            return false;
        // Any number can arrive; the frame holds only what the target can show and a file can
        // keep (the cell is bounded by the document that takes the frame).
        f.duration = CAnimeFrame::BoundDuration(f.duration);
        f.scaleX = CAnimeFrame::BoundScale(BitsFloat(sx));
        f.scaleY = CAnimeFrame::BoundScale(BitsFloat(sy));
        f.rotation = CAnimeFrame::BoundRotation(BitsFloat(rot));
        f.comment = TextAt(animation, animationSize, r.Position(), length);
        r.Skip(length);
        frames.push_back(f);
    }

    m_frames.swap(frames);
    m_count = count;
    m_loop = loop;
    m_value = value;
    m_floatValue = BitsFloat(floatBits);
    m_fileValue1 = file1;
    m_fileValue2 = file2;
    if (m_frames.empty()) {
        // A sequence always shows at least one frame.
        m_frames.resize(1);
        m_count = 1;
    }

    if (comment && commentSize > 0) {
        // The length byte is unsigned: labels of 128 to 255 bytes are found as well.
        const size_t a = comment[0];
        SetLabel(TextAt(comment, commentSize, 1, a));
        m_comment = TextAt(comment, commentSize, a + 3, commentSize);
    }
    if (check) {
        const CString read = m_label;
        for (int n = 1; check->CheckAnimationName(m_label) == 4 && n < 100000; ++n) {
            char suffix[16];
            std::snprintf(suffix, sizeof(suffix), "%d", n);
            CString label = CutToBytes(read, MaxLabelBytes - std::strlen(suffix));
            label += suffix;
            SetLabel(label);
        }
    }
    return true;
}

int CAnimeSequence::ReadAllFromDataObject(COleDataObject& data, IAnimationNameCheck* check,
                                          std::vector<std::unique_ptr<CAnimeSequence>>& out)
{
    const size_t first = out.size();
    ChainedNameCheck chained(check, out, first);
    int read = 0;
    for (int number = 0; number < MaxFrames; ++number) {
        char name[64];
        std::vector<BYTE> animation, comment;
        std::snprintf(name, sizeof(name), "BW.CADanimedata%d", number);
        if (!FetchBlock(data, name, animation))
            break;
        std::snprintf(name, sizeof(name), "BW.CADcommentdata%d", number);
        FetchBlock(data, name, comment);
        auto sequence = std::make_unique<CAnimeSequence>();
        if (!sequence->ReadClipboardBlock(animation.data(), animation.size(),
                                          comment.empty() ? nullptr : comment.data(), comment.size(),
                                          check ? &chained : nullptr)) {
            // One damaged animation spoils the whole copy: none of it is taken.
            out.resize(first);
            return -1;
        }
        out.push_back(std::move(sequence));
        ++read;
    }
    return read;
}
