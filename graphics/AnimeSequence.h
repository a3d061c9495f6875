// CAnimeSequence and CAnimeFrame: one cell animation (label, comment, loop flag and up to
// 4096 frames, each showing one cell for a number of ticks with an optional rotation,
// scale and translation). The sequence answers which cell, offset and transform to show at
// a tick, edits its frames, follows inserts, removals and moves of the cells it shows, and
// writes and reads the two numbered clipboard blocks of copied animations
// (AnimeSequenceClipboard.cpp).
#pragma once
#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "DrawTransform.h"
#include "platform/String.h"

class CCadDataSource;
class COleDataObject;

class CAnimeFrame
{
public:
    // The scales the target can show: its affine parameters hold the inverse of a scale as
    // an 8.8 fixed-point number (1/256 up to 128), so a scale reaches from 1/128 to 256,
    // either way (a negative one mirrors).
    static constexpr float MinScale = 1.0f / 128.0f;
    static constexpr float MaxScale = 256.0f;
    // The scale brought within those limits, the sign kept; 0 and what is no number (which
    // show nothing) are no scale, 1.0. Every scale a frame takes goes through here.
    static float BoundScale(float scale);
    // The turns a frame can hold: a whole turn either way, as far as the rotation's steps
    // and the frame list go.
    static constexpr float MaxRotation = 360.0f;
    // The rotation brought within those limits: a larger one is the same turn less whole
    // turns (450 gives 90); what is no number or infinite is no rotation, 0. Every rotation a
    // frame takes goes through here.
    static float BoundRotation(float degrees);
    // The durations a frame can hold: the 16 bits a cell file keeps of one.
    static constexpr int MaxDuration = 65535;
    // The duration brought within 0..MaxDuration (-5 gives 0, 70000 gives 65535). Every
    // duration a frame of a sequence takes goes through here.
    static int BoundDuration(long long ticks);
    // Puts the frame's turn and scales into the transform: the rotation cut to whole degrees
    // and the scales, with the flags that say which of them apply; the other fields stay.
    void PutTransform(DrawTransform& transform) const;

    int cell = 0;
    int duration = 4;  // playback ticks
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;  // degrees
    int x = 0;              // translation
    int y = 0;
    BYTE mark = 0;
    CString comment;
};

typedef std::vector<CAnimeFrame> CAnimeFrameArray;

// Frame-list column kinds of the value operations.
enum AnimeFrameKind {
    FrameKindCell = 0,
    FrameKindDuration = 1,
    FrameKindX = 2,
    FrameKindY = 3,
    FrameKindScaleX = 4,
    FrameKindScaleY = 5,
    FrameKindRotation = 6,
    FrameKindComment = 7,
};

// The document's check of an animation name: 0 valid, 1 empty, 2 bad character,
// 3 no leading letter, 4 taken by another animation.
class IAnimationNameCheck
{
public:
    virtual ~IAnimationNameCheck() = default;
    virtual int CheckAnimationName(const char* name) = 0;
};

class CAnimeSequence
{
public:
    enum { MaxFrames = 4096, MaxLabelBytes = 255 };

    // One default frame, label "nolabel", loop on.
    CAnimeSequence();
    ~CAnimeSequence();
    CAnimeSequence(const CAnimeSequence&) = delete;
    CAnimeSequence& operator=(const CAnimeSequence&) = delete;

    // Frees the frames and both texts.
    void Clear();

    // The frame at the index, or the shared default frame outside the frame array.
    const CAnimeFrame& GetFrame(int index) const;
    int GetTotalDuration() const;
    // {cell, duration} of every frame, both cut to 16 bits.
    std::vector<std::pair<WORD, WORD>> GetCellDurationPairs() const;

    // Playback: -1 / (0, 0) / the zero transform when there are no frames or no duration.
    int GetCellAtTime(int tick) const;
    POINT GetOffsetAtTime(int tick) const;
    DrawTransform GetTransformAtTime(int tick) const;

    // Stores a copy, growing the array when needed (the count stays); nothing for index < 0.
    void SetFrame(int index, const CAnimeFrame& frame);
    // Resizes the frame array (not the count).
    void SetFrameCount(int n);
    // Index of the new last frame, -1 when 4096 frames exist.
    int AddFrame(int cell, int duration, float scaleX, float scaleY, float rotation, int x, int y,
                 const char* comment);
    // 1, or 0 when 4096 frames exist. Throws CInvalidArgException unless 0 <= index <= count.
    int InsertFrame(int index, int cell, int duration, float scaleX, float scaleY, float rotation, int x,
                    int y, const char* comment);
    int InsertDefaultFrame(int kind, int index, int value);
    void SetFrameValue(int kind, int index, int value);
    int SetLastFrameValue(int kind, int value);
    // True when the text was taken into the field.
    bool SetFrameValueFromText(int kind, int index, const char* text);
    int SetFrameTextAt(int kind, int index, const char* text);
    int SetLastFrameValueFromText(int kind, const char* text);
    // 1 when the value changed (or for scale steps that would give exactly 0), 0 at a limit.
    int IncrementFrameValue(int kind, int index, int cellCount);
    int DecrementFrameValue(int kind, int index);
    void RemoveFrame(int index);
    // 1, or 0 when either index is not below the count.
    int SwapFrames(int a, int b);
    void MarkFrame(int index);
    void ClearMarks();
    bool HasTransform() const;

    // Following cell edits; skipZeroDuration leaves frames of duration 0 alone.
    int OnCellInserted(int index, bool skipZeroDuration = false);
    int OnCellRemoved(int index, bool skipZeroDuration = false);
    int OnCellMoved(int from, int to, bool skipZeroDuration = false);

    // Replaces the other's frames and settings with copies of these.
    void CopyTo(CAnimeSequence& other) const;

    // --- Clipboard (AnimeSequenceClipboard.cpp) ---
    std::vector<BYTE> BuildAnimationBlock() const;
    std::vector<BYTE> BuildCommentBlock() const;
    // Puts "BW.CADanimedata<n>" and "BW.CADcommentdata<n>"; 1 when both were put.
    int CopyToClipboard(CCadDataSource* source, int number) const;
    // Reads the two blocks (sizes in bytes; they may come from any process). The label is
    // made unique through the check when it is given. False (sequence unchanged) for an
    // animation block whose frames do not fit in it.
    bool ReadClipboardBlock(const BYTE* animation, size_t animationSize, const BYTE* comment,
                            size_t commentSize, IAnimationNameCheck* check);
    // Reads the copied animations numbered 0, 1, 2, ... until a number is missing, appending
    // them to out; with a check, each label is also kept apart from the labels read before
    // it. Returns the number read, or -1 (out as it was) when a block is damaged.
    static int ReadAllFromDataObject(COleDataObject& data, IAnimationNameCheck* check,
                                     std::vector<std::unique_ptr<CAnimeSequence>>& out);

    int GetFrameCount() const { return m_count; }
    int GetFrameArraySize() const { return static_cast<int>(m_frames.size()); }
    const CString& GetLabel() const { return m_label; }
    // Stores the label, cut to 255 bytes (whole characters) so that the comment block can
    // give its length in one byte.
    void SetLabel(const char* label);
    const CString& GetComment() const { return m_comment; }
    void SetComment(const char* comment) { m_comment = comment ? comment : ""; }
    int GetLoop() const { return m_loop; }
    void SetLoop(int loop) { m_loop = loop; }
    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }
    float GetFloatValue() const { return m_floatValue; }
    void SetFloatValue(float value) { m_floatValue = value; }
    int GetFileValue(int which) const { return which == 0 ? m_fileValue1 : m_fileValue2; }
    void SetFileValue(int which, int value) { (which == 0 ? m_fileValue1 : m_fileValue2) = value; }

private:
    static const CAnimeFrame& DefaultFrame();
    // The text cut to at most maxBytes bytes, never inside a double-byte character.
    static CString CutToBytes(const char* text, size_t maxBytes);
    // The frame index shown at a tick already reduced to 0 <= t < total duration.
    int FrameAt(int t) const;
    int Wrap(int tick, int total) const;

    int m_count = 0;
    int m_fileValue1 = 0;
    int m_fileValue2 = 0;
    CString m_label;
    CString m_comment;
    int m_loop = 1;
    int m_value = 0;
    float m_floatValue = 1.0f;
    CAnimeFrameArray m_frames;
};
