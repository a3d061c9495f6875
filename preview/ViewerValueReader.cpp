// CViewerValueReader: the reads of the target's current values and their decoding.
#include "preview/ViewerValueReader.h"

#include "platform/ByteReader.h"
#include "preview/PreviewDetail.h"
#include "preview/PreviewLink.h"
#include "preview/ViewerWire.h"

#include <algorithm>
#include <cmath>

namespace {
// Reads values back from the running target and turns them into layer positions, scales, angles
// and animation places. The three setup readers first fetch the display control register, which
// tells the shown layers and the BG mode, and then ask for what those layers need. Requests go out
// through the link one at a time, and the caller is blocked while the link's replies are polled. A
// value without an answer leaves its item as it was, and changed tells whether a decoded value
// differs from the stored one.
const double kDegreesPerRadian = 57.29577951308232;

// A 16-bit affine word: sign bit 15, magnitude (one's complement when negative) 7.8.
double DecodeAffineWord(WORD word)
{
    const bool negative = (word & 0x8000) != 0;
    // 0x0180 gives 1.5. 0xFE7F has the sign bit set, its inverted low 15 bits are 0x0180 again,
    // and the result is -1.5.
    const int magnitude = negative ? (~word & 0x7FFF) : (word & 0x7FFF);
    const double value = (magnitude >> 8) + (magnitude & 0xFF) / 256.0;
    return negative ? -value : value;
}

// A 9-bit two's complement number.
int SignExtend9(DWORD bits)
{
    const int value = (int)(bits & 0x1FF);
    // 0x0FF stays 255, 0x100 becomes -256 and 0x1FF becomes -1.
    return value >= 0x100 ? value - 0x200 : value;
}

// add 0.5 and cut off the fraction (toward zero), as the angles are rounded.
int RoundHalfUp(double value) { return (int)(value + 0.5); }

// Keeps a cosine or sine that rounding pushed just past 1 inside the domain of acos and asin,
// which would otherwise return NaN.
double Clamp(double value, double low, double high) { return std::max(low, std::min(high, value)); }

// The BG numbers a BG mode shows as affine BGs.
bool IsAffineInMode(int bg, int mode)
{
    switch (mode) {
    case 1:
    case 3: return bg == 3;
    case 2:
    case 4:
    case 5: return bg == 2 || bg == 3;
    default: return false;
    }
}
}  // namespace

CViewerValueReader::CViewerValueReader(CPreviewLink& link) : m_link(link) {}

bool CViewerValueReader::EnsureStream() { return m_link.EnsureStream(TRUE, FALSE) != FALSE; }

bool CViewerValueReader::ReadValue(DWORD address, DWORD size, DWORD& value)
{
    if (size != 2 && size != 4)
        return false;
    // The reply carries no address: an answer that came after its reader gave up would be
    // taken for this one, so none of them is kept.
    m_link.GetReplies().DropRegisterReplies();
    CByteWriter request;
    CViewerWire::BuildRegisterRead(request, address, size);
    if (!m_link.QueueMessages(request.Data(), request.Size()))
        return false;
    // Sleeps before each look, so with the default timing the caller waits at least 50 ms and at
    // most about 20 x 50 ms = one second.
    for (int i = 0; i < m_timing.tries; ++i) {
        ::Sleep(m_timing.poll);
        BYTE bytes[4] = {};
        if (m_link.GetReplies().TakeRegisterValue(size, bytes, sizeof(bytes))) {
            // The buffer starts as zeros, so a 2-byte answer comes out zero-extended. value is
            // written only here and keeps the caller's number on failure.
            value =
                (DWORD)bytes[0] | ((DWORD)bytes[1] << 8) | ((DWORD)bytes[2] << 16) | ((DWORD)bytes[3] << 24);
            return true;
        }
    }
    m_link.GetReplies().GiveUpReply(WireRegisterReadReply);
    return false;
}

int CViewerValueReader::ReadRegister(DWORD address, DWORD size)
{
    DWORD value = 0;
    if (!EnsureStream() || !ReadValue(address, size, value))
        return -1;
    return (int)value;
}

POINT CViewerValueReader::PositionFromScrollOffset(DWORD value)
{
    // The low half is X and the high half Y: 0x01F00008 holds 8 and -16, which gives the position
    // (-8, 16).
    return {-SignExtend9(value), -SignExtend9(value >> 16)};
}

double CViewerValueReader::NegatedReferencePoint(DWORD value)
{
    const bool negative = (value & 0x8000000) != 0;
    const DWORD bits = value & 0xFFFFFFF;
    // Bit 27 is the sign, in two's complement. 0x0000180 is 1.5 and returns -1.5; 0xFFFFE80 has
    // the magnitude 0x180 and returns 1.5.
    const DWORD magnitude = negative ? (0x10000000 - bits) & 0xFFFFFFF : bits;
    const double number = (magnitude >> 8) + (magnitude & 0xFF) / 256.0;
    return negative ? number : -number;
}

bool CViewerValueReader::AffineParamsFromMatrix(WORD pa, WORD pc, WORD pb, WORD pd,
                                                CPreviewAffineParam& param)
{
    const double a = DecodeAffineWord(pa);
    const double b = DecodeAffineWord(pb);
    const double c = DecodeAffineWord(pc);
    const double d = DecodeAffineWord(pd);
    const double rowX = a * a + b * b;
    const double rowY = c * c + d * d;
    // A BG the target never set up has no scale or angle to tell.
    if (rowX == 0 || rowY == 0)
        return false;
    // The matrix holds the inverse of the scale, so the scale is one over the row's length: a =
    // 0.5 with b = 0 gives 1 / sqrt(0.25) = 2.
    const double scaleX = 1 / std::sqrt(rowX);
    const double scaleY = 1 / std::sqrt(rowY);
    const double angle = std::acos(Clamp(a * scaleX, -1, 1)) * kDegreesPerRadian;
    const int t = RoundHalfUp(angle);
    const int s = RoundHalfUp(std::asin(Clamp(b * scaleX, -1, 1)) * kDegreesPerRadian);
    const int s1 = s < 0 ? s + 360 : s;
    const int s2 = 180 - s < 0 ? 180 - s + 360 : 180 - s;
    param.scaleX = scaleX;
    param.scaleY = scaleY;
    // acos covers only 0 to 180 degrees, so the sine decides the half. For a = 0, b = 1 both
    // angles are 90 and 90 is kept; for b = -1 the sine gives 271 or 269, neither near 90, and the
    // result is 270. The tolerance of 1 absorbs the separate rounding: 119.5 degrees gives t = 120
    // but s2 = 180 - 61 = 119.
    param.rotate = std::abs(t - s1) <= 1 || std::abs(t - s2) <= 1 ? angle : 360 - angle;
    return true;
}

int CViewerValueReader::ReadBgPositions(CPreviewDetail& setup, bool& changed)
{
    changed = false;
    DWORD display = 0;
    if (!EnsureStream() || !ReadValue(CViewerWire::kDisplayControl, 4, display))
        return 0;
    const int mode = (int)(display & 7);
    for (int n = 0; n < 4; ++n) {
        CPreviewScreenItem* layer = setup.m_group.GetScreenByBg(n, true);
        // Bits 8 to 11 of the display control show BG0 to BG3; a hidden BG keeps its stored
        // position.
        if (layer == nullptr || (display & (0x100u << n)) == 0)
            continue;
        POINT position = {layer->m_positionX, layer->m_positionY};
        if (IsAffineInMode(n, mode)) {
            // The registers of BG3 lie 0x10 after those of BG2. n is 2 or 3 here, because
            // IsAffineInMode accepts no other BG, so n - 2 cannot go below zero.
            const DWORD base = CViewerWire::kBg2ReferenceX + (DWORD)(n - 2) * 0x10;
            DWORD x = 0, y = 0;
            if (!ReadValue(base, 4, x) || !ReadValue(base + 4, 4, y))
                continue;
            CPreviewPosition point;
            point.x = NegatedReferencePoint(x);
            point.y = NegatedReferencePoint(y);
            position = layer->PositionFromReferencePoint(point);
        } else {
            DWORD offset = 0;
            if (!ReadValue(CViewerWire::kBgScrollOffset + 4 * (DWORD)n, 4, offset))
                continue;
            position = PositionFromScrollOffset(offset);
        }
        // Must be compared before the two assignments below, which overwrite the old position.
        changed = changed || position.x != layer->m_positionX || position.y != layer->m_positionY;
        layer->m_positionX = position.x;
        layer->m_positionY = position.y;
    }
    return 1;
}

int CViewerValueReader::ReadAffineParams(CPreviewDetail& setup, bool& changed)
{
    changed = false;
    DWORD display = 0;
    if (!EnsureStream() || !ReadValue(CViewerWire::kDisplayControl, 4, display))
        return 0;
    const int mode = (int)(display & 7);
    CPreviewScreenItem* bg2 = setup.m_group.GetScreenByBg(2, true);
    CPreviewScreenItem* bg3 = setup.m_group.GetScreenByBg(3, true);
    const bool bg3Counts = bg3 != nullptr && (display & 0x800) != 0 && mode != 0;
    const bool bg2Counts = bg2 != nullptr && (display & 0x400) != 0 && mode != 0 && mode != 1 && mode != 3;
    if (!bg2Counts && !bg3Counts)
        return 0;
    for (int n = 2; n < 4; ++n) {
        CPreviewScreenItem* layer = n == 2 ? bg2 : bg3;
        if (!(n == 2 ? bg2Counts : bg3Counts))
            continue;
        const DWORD base = CViewerWire::kBg2AffineA + (DWORD)(n - 2) * 0x10;
        DWORD pa = 0, pc = 0, pb = 0, pd = 0;
        // pb lies at +2 and pc at +4. The reads follow the argument order of
        // AffineParamsFromMatrix, not the address order, so the two must be changed together.
        if (!ReadValue(base, 2, pa) || !ReadValue(base + 4, 2, pc) || !ReadValue(base + 2, 2, pb) ||
            !ReadValue(base + 6, 2, pd))
            continue;
        // Starts from the layer's own values, so whatever the decoding does not set is kept.
        CPreviewAffineParam param = layer->m_affine;
        if (!AffineParamsFromMatrix((WORD)pa, (WORD)pc, (WORD)pb, (WORD)pd, param))
            continue;
        changed = changed || param.scaleX != layer->m_affine.scaleX ||
                  param.scaleY != layer->m_affine.scaleY || param.rotate != layer->m_affine.rotate;
        layer->m_affine = param;
    }
    return 1;
}

int CViewerValueReader::ReadAnimationPositions(CPreviewDetail& setup, bool& changed)
{
    changed = false;
    DWORD display = 0;
    if (!EnsureStream() || !ReadValue(CViewerWire::kDisplayControl, 4, display) || (display & 0x1000) == 0)
        return 0;
    WORD index = 0;
    for (int i = 0; i < setup.m_cell.GetAnimationCount(); ++i) {
        CPreviewAnimationItem* entry = setup.m_cell.GetAnimation(i);
        // Numbered as the run numbered them: shown entries whose animation was found.
        if (!entry->HasState(CPreviewAnimationItem::StateShown) ||
            entry->HasState(CPreviewAnimationItem::StateLabelNotFound))
            continue;
        // Counted up before the request, so an entry that gets no answer still uses its number.
        // Shown, hidden, shown gives 0, none, 1.
        const WORD current = index++;
        m_link.GetReplies().DropPositionReplies();
        CByteWriter request;
        CViewerWire::BuildAnimationPositionRead(request, current);
        if (!m_link.QueueMessages(request.Data(), request.Size()))
            break;
        bool answered = false;
        for (int t = 0; t < m_timing.tries && !answered; ++t) {
            ::Sleep(m_timing.poll);
            short x = 0, y = 0;
            answered = m_link.GetReplies().TakeAnimationPosition(current, x, y) != FALSE;
            if (answered) {
                changed = changed || x != entry->m_positionX || y != entry->m_positionY;
                entry->m_positionX = x;
                entry->m_positionY = y;
            }
        }
        if (!answered)
            m_link.GetReplies().GiveUpReply(WireAnimationPositionReply);
    }
    return 1;
}
