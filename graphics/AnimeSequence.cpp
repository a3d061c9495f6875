/*
 * Plays and edits one cell animation. A playback query sums the durations, wraps the tick into
 * that total, walks the frames to the one it falls in and reads the cell, offset or transform
 * there. Edits of one frame mostly change a copy and store it through SetFrame, which bounds the
 * duration, scales and rotation. The frame array and m_count are separate and may differ in size:
 * reads go through GetFrame, which tolerates this, while code that indexes the array up to the
 * count resizes it first.
 */
#include "AnimeSequence.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Exceptions.h"

CString CAnimeSequence::CutToBytes(const char* text, size_t maxBytes)
{
    size_t length = 0;
    for (size_t i = 0; text[i];) {
        // A lead byte right before the terminator counts as one byte, so the walk cannot step over
        // the end. With maxBytes 3, two double-byte characters are cut to the first one, 2 bytes.
        size_t step = IsDBCSLeadByte(BYTE(text[i])) && text[i + 1] ? 2 : 1;
        if (i + step > maxBytes)
            break;
        i += step;
        length = i;
    }
    return CString(text, int(length));
}

float CAnimeFrame::BoundScale(float scale)
{
    // NaN fails every comparison and would slip through the limits below, so it is caught first.
    // Zero has no useful sign to keep.
    if (std::isnan(scale) || scale == 0.0f)
        return 1.0f;
    // The limits apply to the size and the sign is put back: -0.001 becomes -1/128, and 1000
    // becomes 256.
    const float size = std::fabs(scale);
    if (size < MinScale)
        return std::copysign(MinScale, scale);
    if (size > MaxScale)
        return std::copysign(MaxScale, scale);
    return scale;
}

int CAnimeFrame::BoundDuration(long long ticks)
{
    if (ticks < 0)
        return 0;
    return ticks > MaxDuration ? MaxDuration : static_cast<int>(ticks);
}

float CAnimeFrame::BoundRotation(float degrees)
{
    if (!std::isfinite(degrees))
        return 0.0f;
    // Exactly 360 stays 360. fmod keeps the sign of its first argument, so -450 gives -90, while
    // 720 gives 0.
    const float turn = std::fabs(degrees) > MaxRotation ? std::fmod(degrees, MaxRotation) : degrees;
    // Never a negative zero, which the frame list would show as "-0".
    return turn == 0.0f ? 0.0f : turn;
}

void CAnimeFrame::PutTransform(DrawTransform& transform) const
{
    // Bounded again here: a frame is a plain record that any code may have filled.
    transform.angle = int(std::trunc(BoundRotation(rotation)));
    transform.scaleX = scaleX;
    transform.scaleY = scaleY;
    // The rotation flag follows the angle already cut to whole degrees: 0.7 degrees becomes angle
    // 0 and sets no DrawRotate.
    transform.flags =
        WORD((transform.angle != 0 ? DrawRotate : 0) | (scaleX != 1.0f || scaleY != 1.0f ? DrawScale : 0));
}

namespace {
CAnimeFrame MakeFrame(int cell, int duration, float scaleX, float scaleY, float rotation, int x, int y,
                      const char* comment)
{
    CAnimeFrame f;
    f.cell = cell;
    // Bounded here because AddFrame and InsertFrame put the result straight into the array,
    // without SetFrame.
    f.duration = CAnimeFrame::BoundDuration(duration);
    f.scaleX = CAnimeFrame::BoundScale(scaleX);
    f.scaleY = CAnimeFrame::BoundScale(scaleY);
    f.rotation = CAnimeFrame::BoundRotation(rotation);
    f.x = x;
    f.y = y;
    f.comment = comment ? comment : "";
    return f;
}
}  // namespace

CAnimeSequence::CAnimeSequence() : m_label("nolabel")
{
    m_frames.resize(1);
    m_count = 1;
}

CAnimeSequence::~CAnimeSequence() { Clear(); }

void CAnimeSequence::Clear()
{
    // The loop flag and the numeric settings keep their values; only frames and texts go.
    m_frames.clear();
    m_count = 0;
    m_label.Empty();
    m_comment.Empty();
}

void CAnimeSequence::SetLabel(const char* label) { m_label = CutToBytes(label ? label : "", MaxLabelBytes); }

const CAnimeFrame& CAnimeSequence::DefaultFrame()
{
    static const CAnimeFrame frame;
    return frame;
}

const CAnimeFrame& CAnimeSequence::GetFrame(int index) const
{
    // Tested against the array, not m_count: a frame counted but not stored reads as the default
    // one (cell 0, 4 ticks).
    if (index < 0 || index >= GetFrameArraySize())
        return DefaultFrame();
    return m_frames[size_t(index)];
}

int CAnimeSequence::GetTotalDuration() const
{
    // 4096 frames of 65535 ticks make 268,431,360, which still fits the int returned.
    long long total = 0;
    for (int i = 0; i < m_count; ++i)
        total += GetFrame(i).duration;
    return int(total);
}

std::vector<std::pair<WORD, WORD>> CAnimeSequence::GetCellDurationPairs() const
{
    std::vector<std::pair<WORD, WORD>> pairs;
    for (int i = 0; i < m_count; ++i)
        pairs.emplace_back(WORD(GetFrame(i).cell), WORD(GetFrame(i).duration));
    return pairs;
}

// =======================================================================================
// Playback

int CAnimeSequence::Wrap(int tick, int total) const
{
    // The remainder takes the sign of the tick, so a negative one is shifted up: tick -1 of 10
    // gives 9. The total must not be 0; callers test that first.
    int t = tick % total;
    return t < 0 ? t + total : t;
}

int CAnimeSequence::FrameAt(int t) const
{
    // Frames of duration 0 are never chosen. With durations 4, 0, 6, t = 3 gives frame 0 and t = 4
    // gives frame 2.
    for (int i = 0; i < m_count; ++i) {
        int duration = GetFrame(i).duration;
        if (t < duration)
            return i;
        t -= duration;
    }
    return m_count - 1;
}

int CAnimeSequence::GetCellAtTime(int tick) const
{
    const int total = GetTotalDuration();
    if (m_count <= 0 || total <= 0)
        return -1;
    if (m_loop || tick < total)
        return GetFrame(FrameAt(Wrap(tick, total))).cell;
    // Past the end without a loop, the last frame that takes time stays shown. With durations 4,
    // 6, 0, tick 10 shows the cell of frame 1.
    for (int i = m_count - 1; i >= 0; --i)
        if (GetFrame(i).duration != 0)
            return GetFrame(i).cell;
    return GetFrame(0).cell;
}

POINT CAnimeSequence::GetOffsetAtTime(int tick) const
{
    const int total = GetTotalDuration();
    POINT offset = {0, 0};
    if (m_count <= 0 || total <= 0)
        return offset;
    const CAnimeFrame& f = GetFrame(FrameAt(Wrap(tick, total)));
    offset.x = f.x;
    offset.y = f.y;
    return offset;
}

DrawTransform CAnimeSequence::GetTransformAtTime(int tick) const
{
    DrawTransform t;
    // These zeros are the answer when nothing plays; otherwise PutTransform overwrites both.
    t.scaleX = t.scaleY = 0.0;
    const int total = GetTotalDuration();
    if (m_count <= 0 || total <= 0)
        return t;
    GetFrame(FrameAt(Wrap(tick, total))).PutTransform(t);
    return t;
}

// =======================================================================================
// Frame edits

void CAnimeSequence::SetFrame(int index, const CAnimeFrame& frame)
{
    if (index < 0)
        return;
    // Any gap up to the index is filled with default frames.
    if (index >= GetFrameArraySize())
        m_frames.resize(size_t(index) + 1);
    CAnimeFrame& stored = m_frames[size_t(index)];
    stored = frame;
    stored.duration = CAnimeFrame::BoundDuration(frame.duration);
    stored.scaleX = CAnimeFrame::BoundScale(frame.scaleX);
    stored.scaleY = CAnimeFrame::BoundScale(frame.scaleY);
    stored.rotation = CAnimeFrame::BoundRotation(frame.rotation);
}

void CAnimeSequence::SetFrameCount(int n)
{
    if (n < 0)
        AfxThrowInvalidArgException();
    // Cutting the array below m_count is allowed: the missing frames then read as default ones.
    m_frames.resize(size_t(n));
}

int CAnimeSequence::AddFrame(int cell, int duration, float scaleX, float scaleY, float rotation, int x, int y,
                             const char* comment)
{
    if (m_count >= MaxFrames)
        return -1;
    // Brings the array to exactly the count, so that the new frame lands at index m_count; stored
    // frames beyond the count are dropped.
    m_frames.resize(size_t(m_count));
    m_frames.push_back(MakeFrame(cell, duration, scaleX, scaleY, rotation, x, y, comment));
    return m_count++;
}

int CAnimeSequence::InsertFrame(int index, int cell, int duration, float scaleX, float scaleY, float rotation,
                                int x, int y, const char* comment)
{
    // The limit is tested before the index, so a full sequence returns 0 even for an index that
    // would otherwise throw.
    if (m_count >= MaxFrames)
        return 0;
    if (index < 0 || index > m_count)
        AfxThrowInvalidArgException();
    m_frames.resize(size_t(m_count));
    m_frames.insert(m_frames.begin() + index,
                    MakeFrame(cell, duration, scaleX, scaleY, rotation, x, y, comment));
    ++m_count;
    return 1;
}

int CAnimeSequence::InsertDefaultFrame(int kind, int index, int value)
{
    // Kind 0 makes the row, showing cell value for 0 ticks; kind 1 inserts nothing and only sets
    // the duration of the frame at index. Other kinds change nothing.
    if (kind == 0)
        return InsertFrame(index, value, 0, 1.0f, 1.0f, 0.0f, 0, 0, "");
    if (kind == 1) {
        SetFrameValue(FrameKindDuration, index, value);
        return 1;
    }
    return kind <= 7 ? 0 : 1;
}

void CAnimeSequence::SetFrameValue(int kind, int index, int value)
{
    if (index < 0)
        return;
    CAnimeFrame f = GetFrame(index);
    if (kind == FrameKindCell)
        f.cell = value;
    else if (kind == FrameKindDuration)
        f.duration = value;
    // Stored for other kinds as well: the values stay, but an index past the array still grows it.
    SetFrame(index, f);
}

int CAnimeSequence::SetLastFrameValue(int kind, int value)
{
    // With no frames the index is -1, which SetFrameValue ignores, and -1 is returned.
    SetFrameValue(kind, m_count - 1, value);
    return m_count - 1;
}

bool CAnimeSequence::SetFrameValueFromText(int kind, int index, const char* text)
{
    // Cell and duration are not taken as text; they go through SetFrameValue.
    if (index < 0 || !text || kind < FrameKindX || kind > FrameKindComment)
        return false;
    CAnimeFrame f = GetFrame(index);
    bool taken = true;
    if (kind == FrameKindX || kind == FrameKindY) {
        int v;
        // Only the start of the text has to be a number: "12abc" gives 12, while "abc" leaves the
        // field as it was.
        taken = std::sscanf(text, "%d", &v) == 1;
        if (taken)
            (kind == FrameKindX ? f.x : f.y) = v;
    } else if (kind == FrameKindComment)
        f.comment = text;
    else {
        float v;
        taken = std::sscanf(text, "%f", &v) == 1;
        if (taken)
            (kind == FrameKindScaleX ? f.scaleX : (kind == FrameKindScaleY ? f.scaleY : f.rotation)) = v;
    }
    // The bounds apply after parsing, so a scale typed as "1000" is stored as 256 and still counts
    // as taken.
    SetFrame(index, f);
    return taken;
}

int CAnimeSequence::SetFrameTextAt(int kind, int index, const char* text)
{
    if (kind < FrameKindX || kind > FrameKindComment)
        return 0;
    // The result is dropped: the 1 returned says only that the kind is a text kind, not that the
    // text was taken.
    SetFrameValueFromText(kind, index, text);
    return 1;
}

int CAnimeSequence::SetLastFrameValueFromText(int kind, const char* text)
{
    SetFrameTextAt(kind, m_count - 1, text);
    return m_count - 1;
}

int CAnimeSequence::IncrementFrameValue(int kind, int index, int cellCount)
{
    if (index < 0)
        return 0;
    CAnimeFrame f = GetFrame(index);
    int changed = 1;
    switch (kind) {
    case FrameKindCell:
        if (f.cell < cellCount - 1)
            ++f.cell;
        else
            changed = 0;
        break;
    case FrameKindDuration:
        // The last step goes from 65534 to 65535, which is MaxDuration.
        if (f.duration <= 65534)
            ++f.duration;
        else
            changed = 0;
        break;
    case FrameKindX: ++f.x; break;
    case FrameKindY: ++f.y; break;
    case FrameKindScaleX:
    case FrameKindScaleY: {
        // The reference points into the copy f, so the step takes effect only through SetFrame.
        // From -0.5 it gives 0.5; from -1 it is skipped, yet changed stays 1.
        float& v = kind == FrameKindScaleX ? f.scaleX : f.scaleY;
        // A scale of exactly 0 would make the cell vanish: the step is skipped.
        if (v + 1.0f > CAnimeFrame::MaxScale)
            changed = 0;
        else if (v + 1.0f != 0.0f)
            v += 1.0f;
        break;
    }
    case FrameKindRotation:
        // The step stops at a whole turn, as a typed rotation does.
        if (f.rotation < CAnimeFrame::MaxRotation)
            f.rotation = std::min(f.rotation + 1.0f, CAnimeFrame::MaxRotation);
        else
            changed = 0;
        break;
    default: return 0;
    }
    SetFrame(index, f);
    return changed;
}

int CAnimeSequence::DecrementFrameValue(int kind, int index)
{
    if (index < 0)
        return 0;
    CAnimeFrame f = GetFrame(index);
    int changed = 1;
    switch (kind) {
    case FrameKindCell:
        if (f.cell > 0)
            --f.cell;
        else
            changed = 0;
        break;
    case FrameKindDuration:
        if (f.duration > 0)
            --f.duration;
        else
            changed = 0;
        break;
    case FrameKindX: --f.x; break;
    case FrameKindY: --f.y; break;
    case FrameKindScaleX:
    case FrameKindScaleY: {
        // From 1 the step would give 0 and is skipped, while 0.5 goes to -0.5, a mirrored cell.
        float& v = kind == FrameKindScaleX ? f.scaleX : f.scaleY;
        if (v - 1.0f < -CAnimeFrame::MaxScale)
            changed = 0;
        else if (v - 1.0f != 0.0f)
            v -= 1.0f;
        break;
    }
    case FrameKindRotation:
        // Clamped before storing: from -359.5 the step gives -360. An unclamped -360.5 would be
        // turned into -0.5 by BoundRotation.
        if (f.rotation > -CAnimeFrame::MaxRotation)
            f.rotation = std::max(f.rotation - 1.0f, -CAnimeFrame::MaxRotation);
        else
            changed = 0;
        break;
    default: return 0;
    }
    SetFrame(index, f);
    return changed;
}

void CAnimeSequence::RemoveFrame(int index)
{
    if (index < 0 || m_count <= 0)
        return;
    m_frames.resize(size_t(m_count));
    // An index at or past the count erases nothing here; the final resize then drops the last
    // frame instead.
    if (index < m_count)
        m_frames.erase(m_frames.begin() + index);
    --m_count;
    m_frames.resize(size_t(m_count));
}

int CAnimeSequence::SwapFrames(int a, int b)
{
    if (a < 0 || b < 0 || a >= m_count || b >= m_count)
        return 0;
    // Held by value, because the next line overwrites frame a.
    CAnimeFrame first = GetFrame(a);
    SetFrame(a, GetFrame(b));
    SetFrame(b, first);
    return 1;
}

void CAnimeSequence::MarkFrame(int index)
{
    if (index < 0)
        return;
    CAnimeFrame f = GetFrame(index);
    f.mark = 1;
    SetFrame(index, f);
}

void CAnimeSequence::ClearMarks()
{
    // Covers the whole array, including frames beyond the count.
    for (auto& f : m_frames)
        f.mark = 0;
}

bool CAnimeSequence::HasTransform() const
{
    for (int i = 0; i < m_count; ++i) {
        const CAnimeFrame& f = GetFrame(i);
        if (f.scaleX != 1.0f || f.scaleY != 1.0f || f.rotation != 0.0f || f.x != 0 || f.y != 0)
            return true;
    }
    return false;
}

// =======================================================================================
// Following cell edits

int CAnimeSequence::OnCellInserted(int index, bool skipZeroDuration)
{
    // The loop writes to stored frames, so every counted frame must exist in the array first.
    if (GetFrameArraySize() < m_count)
        m_frames.resize(size_t(m_count));
    for (int i = 0; i < m_count; ++i) {
        CAnimeFrame& f = m_frames[size_t(i)];
        if (skipZeroDuration && f.duration == 0)
            continue;
        // Inserting at 3 turns cells 2, 3, 5 into 2, 4, 6.
        if (f.cell >= index)
            ++f.cell;
    }
    return 1;
}

int CAnimeSequence::OnCellRemoved(int index, bool skipZeroDuration)
{
    // The loop runs over the whole array, so frames beyond the count must go first or they would
    // become counted.
    m_frames.resize(size_t(m_count));
    CAnimeFrameArray kept;
    for (CAnimeFrame& f : m_frames) {
        // Frames showing the removed cell are dropped and later cells move down: removing 3 turns
        // cells 2, 3, 5 into 2, 4. A skipped frame is kept with its cell number unchanged.
        if (!(skipZeroDuration && f.duration == 0)) {
            if (f.cell == index)
                continue;
            if (f.cell > index)
                --f.cell;
        }
        kept.push_back(f);
    }
    m_frames.swap(kept);
    // When every frame showed the removed cell, one default frame takes their place, so the count
    // never ends at 0.
    if (m_frames.empty())
        m_frames.resize(1);
    m_count = int(m_frames.size());
    return 1;
}

int CAnimeSequence::OnCellMoved(int from, int to, bool skipZeroDuration)
{
    if (GetFrameArraySize() < m_count)
        m_frames.resize(size_t(m_count));
    for (int i = 0; i < m_count; ++i) {
        CAnimeFrame& f = m_frames[size_t(i)];
        if (skipZeroDuration && f.duration == 0)
            continue;
        // Moving towards the front, from 4 to 1: cell 4 becomes 1, and 1, 2, 3 become 2, 3, 4.
        // With from equal to to, nothing changes.
        if (from >= to) {
            if (f.cell == from)
                f.cell = to;
            else if (f.cell >= to && f.cell < from)
                ++f.cell;
        } else {
            // Towards the back, to is the position before the cell is taken out, hence the -1.
            // From 1 to 4, cell 1 becomes 3, cells 2 and 3 become 1 and 2, and 4 stays.
            if (f.cell == from)
                f.cell = to - 1;
            else if (f.cell > from && f.cell < to)
                --f.cell;
        }
    }
    return 1;
}

void CAnimeSequence::CopyTo(CAnimeSequence& other) const
{
    if (&other == this)
        return;
    // Marks and frames beyond the count are copied too.
    other.m_frames = m_frames;
    other.m_count = m_count;
    other.m_label = m_label;
    other.m_comment = m_comment;
    other.m_loop = m_loop;
    other.m_value = m_value;
    other.m_floatValue = m_floatValue;
    other.m_fileValue1 = m_fileValue1;
    other.m_fileValue2 = m_fileValue2;
}
