// DisplayRegisters.cpp - the display register values of a preview setup.
#include "DisplayRegisters.h"
#include "VideoBanks.h"

#include <cmath>

namespace {

// Packs the values of a preview setup into register words and converts a layer's position to and
// from its affine reference point. The register getters take their flags and numbers from the
// setup, mask each to its field width and OR it into place. Layer kinds are decided by the low
// state bits, and per-BG flags come either from the item or from the layers through BgBits.
// Nothing here keeps state between calls, so the order of calls does not matter. Matrix and
// reference point share UsableScale, so they agree on a scale that is near zero.
const double kRadiansPerDegree = 0.017453292519943295;
const PreviewPointD kScreenCentre = {128.0, 96.0};

// The result is 0 or 1, so callers can shift it straight into a register position.
DWORD Bit(DWORD value, int bit) { return (value >> bit) & 1; }

// How BG2 and BG3 count for the BG mode: a BG without a layer counts as text.
enum LayerClass { classText, classAffine, classExtendedAffine, classOther };

// Bits 2 and 3 of the state choose the kind; bit 1 matters here only when they equal 4. Values 8
// and 12 become classOther, which matches no BG mode.
LayerClass ClassOf(const PreviewLayerValues& layer)
{
    if (!layer.present)
        return classText;
    switch (layer.state & 0xC) {
    case 0: return classText;
    case 4: return (layer.state & 2) ? classExtendedAffine : classAffine;
    default: return classOther;
    }
}

// The layer's own flag for BG n, or 0 without a layer.
DWORD LayerBit(const PreviewLayerValues& layer, int bit) { return layer.present ? Bit(layer.state, bit) : 0; }

// Four BG bits: from the item's per-BG bits starting at firstItemBit when perBg is set, else from
// each layer's flag layerBit.
DWORD BgBits(const PreviewRegisterInputs& setup, bool perBg, DWORD itemState, int firstItemBit, int layerBit)
{
    // BG n lands in result bit n: with firstItemBit 20, BG2 is read from item bit 22 into bit 2.
    // The item's bits count even for a BG without a layer, while LayerBit gives 0 there.
    DWORD bits = 0;
    for (int n = 0; n < 4; ++n)
        bits |= (perBg ? Bit(itemState, firstItemBit + n) : LayerBit(setup.bg[n], layerBit)) << n;
    return bits;
}

// For text layers bit 0 means wider than 256 and bit 1 taller than 256, so 512 by 256 gives 1 and
// 256 by 512 gives 2. For affine kinds only the width counts: 256, 512 and 1024 give 1, 2 and 3.
// Other kinds give 0.
WORD GetScreenSizeCode(const PreviewLayerValues& layer)
{
    const DWORD kind = layer.state & 0xC;
    if (kind != 0 && kind != 4)
        return 0;
    SIZE area = CVideoBanks::GetScreenAreaSize(layer.state, layer.screenSizeX, layer.screenSizeY,
                                               layer.startPositionX, layer.startPositionY);
    if (kind == 0)
        return (WORD)((area.cx > 256 ? 1 : 0) | (area.cy > 256 ? 2 : 0));
    return area.cx >= 1024 ? 3 : area.cx >= 512 ? 2 : area.cx >= 256 ? 1 : 0;
}

// Truncation toward zero of a value that should be whole: a result a rounding step below a
// whole number (7.9999999 for 8) is taken as that number, so that a position survives the
// round trip through its reference point.
LONG TruncateNearWhole(double v)
{
    // Works for both signs: -7.9999999 becomes -8, while -7.5 is truncated to -7.
    double nearest = std::round(v);
    if (std::fabs(v - nearest) < 1e-6)
        return (LONG)nearest;
    return (LONG)std::trunc(v);
}

}  // namespace

int CDisplayRegisters::GetBgMode(const PreviewLayerValues& bg2Layer, const PreviewLayerValues& bg3Layer)
{
    const LayerClass bg2 = ClassOf(bg2Layer);
    const LayerClass bg3 = ClassOf(bg3Layer);
    if (bg2 == classText && bg3 == classText)
        return 0;
    if (bg2 == classText && bg3 == classAffine)
        return 1;
    if (bg2 == classAffine && bg3 == classAffine)
        return 2;
    if (bg2 == classText && bg3 == classExtendedAffine)
        return 3;
    if (bg2 == classAffine && bg3 == classExtendedAffine)
        return 4;
    if (bg2 == classExtendedAffine && bg3 == classExtendedAffine)
        return 5;
    // Pairs without a mode end here, such as an affine BG2 with a text BG3, or a pair with a
    // classOther layer.
    return -1;
}

// One layer with bit 1 set is enough. ClassOf uses the same bit to tell extended affine from
// affine, but here it counts for text layers too.
bool CDisplayRegisters::UsesExtendedPalette(const PreviewLayerValues (&bg)[4])
{
    for (const PreviewLayerValues& layer : bg)
        if (LayerBit(layer, 1))
            return true;
    return false;
}

DWORD CDisplayRegisters::GetDisplayControl(const PreviewRegisterInputs& setup)
{
    const DWORD c = setup.objState, w = setup.windowState;
    // One three-bit item value feeds two register fields: zero leaves bit 4 clear, and a value
    // from 1 to 7 sets bit 4 and stores itself less one from bit 20. A mapping of 3 therefore
    // gives bit 4 plus 2 << 20.
    const DWORD mapping = (c >> 10) & 7;
    DWORD value = (DWORD)GetBgMode(setup) & 7;
    value |= Bit(setup.bankState, 0) << 3;
    value |= (mapping != 0 ? 1u : 0u) << 4;
    for (int n = 0; n < 4; ++n)
        value |= (setup.bg[n].present ? 1u : 0u) << (8 + n);
    value |= Bit(c, 0) << 12;
    // The window flags do not keep their order: item bits 1 and 2 go to 13 and 14, and item bit 0
    // goes above them to 15.
    value |= Bit(w, 1) << 13;
    value |= Bit(w, 2) << 14;
    value |= Bit(w, 0) << 15;
    value |= 1u << 16;  // display mode: graphics
    value |= (mapping != 0 ? (mapping - 1) & 7 : 0) << 20;
    // The masks keep an offset above 7 from spilling into the neighbouring fields.
    value |= ((DWORD)setup.characterBaseOffset & 7) << 24;
    value |= ((DWORD)setup.screenBaseOffset & 7) << 27;
    value |= (UsesExtendedPalette(setup) ? 1u : 0u) << 30;
    value |= Bit(c, 2) << 31;
    return value;
}

// Returns 0 for an n outside 0 to 3, and for a BG that is absent or switched off by group bit 0,
// apart from the 3D case below.
WORD CDisplayRegisters::GetBgControl(const PreviewRegisterInputs& setup, int n)
{
    if (n < 0 || n > 3)
        return 0;
    const PreviewLayerValues& layer = setup.bg[n];
    if (!Bit(setup.groupState, 0) || !layer.present) {
        // BG0 showing 3D still gets its priority.
        if (n == 0 && Bit(setup.bankState, 0))
            return (WORD)(setup.priority3D & 3);
        return 0;
    }
    const DWORD e = setup.effectState, l = layer.state;
    // Priority takes bits 0 and 1, the character block bits 2 to 5 and the screen block bits 8 to
    // 12. Priority 1, character block 2 and screen block 3 alone give 0x0309.
    DWORD value = (DWORD)layer.priority & 3;
    value |= ((DWORD)setup.characterBaseBlock[n] & 15) << 2;
    // Effect bits 3 and 4 must both be set before a BG gets mosaic. Bit 19 then picks the source:
    // item bit 28 + n, or the layer's own bit 6.
    DWORD mosaic = Bit(e, 3) & Bit(e, 4) & (Bit(e, 19) ? Bit(e, 28 + n) : Bit(l, 6));
    value |= mosaic << 6;
    // The same test as classExtendedAffine in ClassOf; such a layer leaves bit 7 clear whatever
    // its state bit 13 says.
    bool extendedAffine = (l & 0xC) == 4 && (l & 2);
    value |= (Bit(l, 13) && !extendedAffine ? 1u : 0u) << 7;
    value |= ((DWORD)setup.screenBaseBlock[n] & 31) << 8;
    // Bit 13 is filled for BG0 and BG1 only, each from its own bank state bit; BG2 and BG3 leave
    // it clear.
    if (n == 0)
        value |= Bit(setup.bankState, 4) << 13;
    else if (n == 1)
        value |= Bit(setup.bankState, 5) << 13;
    value |= (DWORD)GetScreenSizeCode(layer) << 14;
    return (WORD)value;
}

// Negative scales pass through with their sign, so -0.5 stays -0.5, while 0.004 and non-finite
// values become 1.
double CDisplayRegisters::UsableScale(double scale)
{
    // Scales are kept with two decimals; one that shows as 0.00 would divide by zero.
    if (!std::isfinite(scale) || std::fabs(scale) < 0.005)
        return 1.0;
    return scale;
}

// Eight fraction bits under seven whole bits: 1.5 gives 0x0180 and -1.5 gives 0xFE7F. The whole
// part wraps at 128, so 128.5 gives 0x0080; taking fmod before the casts keeps them in range. A
// negative zero is not below 0 and gives 0.
WORD CDisplayRegisters::EncodeAffineValue(double v)
{
    if (!std::isfinite(v))
        return 0;
    const double m = std::fabs(v);
    const DWORD whole = (DWORD)std::fmod(std::trunc(m), 128.0);
    const DWORD fraction = (DWORD)std::fmod(std::trunc(256.0 * m), 256.0);
    WORD word = (WORD)((whole << 8) | fraction);
    // Bit 15 set and the other bits inverted: 0xFFFF minus, not 0x10000 minus.
    if (v < 0)
        word = (WORD)(0xFFFF - word);
    return word;
}

// Only BG2 and BG3 have a matrix; another n, a bad index or an absent layer gives 0.
WORD CDisplayRegisters::GetAffineValue(const PreviewRegisterInputs& setup, int n, int index)
{
    if ((n != 2 && n != 3) || index < 0 || index > 3 || !setup.bg[n].present)
        return 0;
    const PreviewLayerValues& layer = setup.bg[n];
    const double sx = UsableScale(layer.scaleX), sy = UsableScale(layer.scaleY);
    const double t = layer.rotate * kRadiansPerDegree;
    double value = 0;
    // The index order is A, C, B, D, not alphabetical. Terms are divided by the scale, so without
    // rotation a scale of 2 gives A = 0.5, encoded as 0x0080.
    switch (index) {
    case 0: value = std::cos(t) / sx; break;   // A
    case 1: value = -std::sin(t) / sy; break;  // C
    case 2: value = std::sin(t) / sx; break;   // B
    default: value = std::cos(t) / sy; break;  // D
    }
    return EncodeAffineValue(value);
}

// Each bank has one control byte: banks 0 to 3 fill words[0], and banks 4 to 6 fill the low three
// bytes of words[1]. Banks missing from the list leave their byte 0.
void CDisplayRegisters::GetBankControl(const PreviewRegisterInputs& setup, DWORD words[3])
{
    words[0] = 0;
    words[1] = 0x03000000;  // byte 3: the work memory control
    words[2] = 0;
    // An eighth entry would be ORed into byte 3 of words[1], which already holds the constant
    // above.
    const size_t count = setup.vramStates.size() < 7 ? setup.vramStates.size() : 7;
    for (size_t i = 0; i < count; ++i) {
        const DWORD state = setup.vramStates[i];
        // Moves state bits 9 and 10 to control bits 3 and 4: a BG bank with 0x400 set gets offset
        // 0x10 and control 0x91. The 3D and unused cases ignore the offset.
        const DWORD offset = (state >> 6) & 0x18;
        DWORD control = 0;
        switch (state & 7) {
        case BankUseNone: control = 0x80; break;
        case BankUseBg: control = 0x81 | offset; break;
        case BankUseObj: control = 0x82 | offset; break;
        case BankUseBgExtendedPalette: control = 0x84 | offset; break;
        case BankUseObjExtendedPalette: control = 0x85 | offset; break;
        case BankUse3D: control = 0x83; break;
        default: control = 0; break;
        }
        if (i < 4)
            words[0] |= control << (8 * i);
        else
            words[1] |= control << (8 * (i - 4));
    }
}

// The left edge goes in the high byte and the right edge in the low byte. Edges are cut to eight
// bits, so left 16 and right 256 give 0x1000.
WORD CDisplayRegisters::GetWindowHorizontal(const PreviewRegisterInputs& setup, int w)
{
    if (w < 0 || w > 1)
        return 0;
    const RECT& r = setup.windowRect[w];
    return (WORD)((((DWORD)r.left & 0xFF) << 8) | ((DWORD)r.right & 0xFF));
}

WORD CDisplayRegisters::GetWindowVertical(const PreviewRegisterInputs& setup, int w)
{
    if (w < 0 || w > 1)
        return 0;
    const RECT& r = setup.windowRect[w];
    return (WORD)((((DWORD)r.top & 0xFF) << 8) | ((DWORD)r.bottom & 0xFF));
}

// The low byte describes one window and the high byte the other, each with four BG bits, then a
// bit from objState and one from windowState. Window state bit 15 chooses the BG source for both
// halves.
WORD CDisplayRegisters::GetInsideWindowControl(const PreviewRegisterInputs& setup)
{
    const DWORD w = setup.windowState, c = setup.objState;
    const bool perBg = Bit(w, 15) != 0;
    DWORD value = BgBits(setup, perBg, w, 20, 8);
    value |= Bit(c, 6) << 4;
    value |= Bit(w, 5) << 5;
    value |= BgBits(setup, perBg, w, 24, 9) << 8;
    value |= Bit(c, 7) << 12;
    value |= Bit(w, 6) << 13;
    return (WORD)value;
}

WORD CDisplayRegisters::GetOutsideWindowControl(const PreviewRegisterInputs& setup)
{
    const DWORD w = setup.windowState, c = setup.objState;
    const bool perBg = Bit(w, 15) != 0;
    // This flag gates the low byte only; the high byte is filled whether or not it is set.
    const DWORD outside = Bit(w, 3);
    DWORD value = outside ? BgBits(setup, perBg, w, 28, 10) : 0;
    value |= (outside & Bit(c, 8)) << 4;
    value |= (outside & Bit(w, 7)) << 5;
    value |= BgBits(setup, perBg, w, 16, 7) << 8;
    value |= Bit(c, 5) << 12;
    value |= Bit(w, 4) << 13;
    return (WORD)value;
}

WORD CDisplayRegisters::GetColorEffectControl(const PreviewRegisterInputs& setup)
{
    const DWORD e = setup.effectState, c = setup.objState, g = setup.groupState;
    const bool perBg = Bit(e, 19) != 0;
    DWORD value = BgBits(setup, perBg, e, 20, 4);
    value |= Bit(c, 3) << 4;
    value |= Bit(g, 2) << 5;
    // The two-bit effect kind is written only while effect bit 0 is on: an effectState of 5 gives
    // kind 2, or 0x80 in the word. The target bits around it are filled either way.
    value |= (Bit(e, 0) ? (e >> 1) & 3 : 0) << 6;
    value |= BgBits(setup, perBg, e, 24, 5) << 8;
    value |= Bit(c, 4) << 12;
    value |= Bit(g, 3) << 13;
    return (WORD)value;
}

WORD CDisplayRegisters::GetAlphaBlending(const PreviewRegisterInputs& setup)
{
    // Coefficient 1 is the high byte: coefficients 10 and 6, in index order, give 0x060A. Five
    // bits are kept, so 32 would become 0.
    return (WORD)((((DWORD)setup.alphaCoefficient1 & 0x1F) << 8) | ((DWORD)setup.alphaCoefficient0 & 0x1F));
}

WORD CDisplayRegisters::GetBrightness(const PreviewRegisterInputs& setup)
{
    return (WORD)((DWORD)setup.brightCoefficient & 0x1F);
}

WORD CDisplayRegisters::GetMosaicSize(const PreviewRegisterInputs& setup)
{
    // The BG sizes are written unconditionally, since GetBgControl applies the BG mosaic switch
    // per layer. The object sizes need effect bits 3 and 5.
    DWORD value = ((DWORD)setup.bgMosaicSizeX & 0xF) | (((DWORD)setup.bgMosaicSizeY & 0xF) << 4);
    if (Bit(setup.effectState, 3) && Bit(setup.effectState, 5))
        value |= (((DWORD)setup.objMosaicSizeX & 0xF) << 8) | (((DWORD)setup.objMosaicSizeY & 0xF) << 12);
    return (WORD)value;
}

PreviewPointD CDisplayRegisters::RotatePoint(PreviewPointD point, PreviewPointD centre, double degrees)
{
    // Returning the point itself keeps it exact, with no rounding from the sine and cosine.
    if ((point.x == centre.x && point.y == centre.y) || degrees == 0)
        return point;
    // The same point as turning the distance from the centre by the polar angle plus degrees,
    // without the round trip through the angle.
    const double a = degrees * kRadiansPerDegree;
    const double dx = point.x - centre.x, dy = point.y - centre.y;
    PreviewPointD result;
    result.x = centre.x + dx * std::cos(a) - dy * std::sin(a);
    result.y = centre.y + dx * std::sin(a) + dy * std::cos(a);
    return result;
}

// Turns the screen's origin about the centre and the negated position about (0, 0), both by
// -rotate, then divides the distance from the centre by the scale. With no rotation, scale 2 and
// position x 10, x is 128 + (0 - 10 - 128) / 2 = 59.
PreviewPointD CDisplayRegisters::GetReferencePoint(const PreviewLayerValues& layer)
{
    const double sx = UsableScale(layer.scaleX), sy = UsableScale(layer.scaleY);
    const PreviewPointD q1 = RotatePoint({0, 0}, kScreenCentre, -layer.rotate);
    const PreviewPointD q2 =
        RotatePoint({(double)-layer.positionX, (double)-layer.positionY}, {0, 0}, -layer.rotate);
    PreviewPointD reference;
    reference.x = kScreenCentre.x + (q1.x + q2.x - kScreenCentre.x) / sx;
    reference.y = kScreenCentre.y + (q1.y + q2.y - kScreenCentre.y) / sy;
    return reference;
}

POINT CDisplayRegisters::PositionFromReferencePoint(const PreviewLayerValues& layer, PreviewPointD v)
{
    const double sx = UsableScale(layer.scaleX), sy = UsableScale(layer.scaleY);
    const PreviewPointD q1 = RotatePoint({0, 0}, kScreenCentre, -layer.rotate);
    PreviewPointD w;
    w.x = q1.x - (kScreenCentre.x + sx * (-v.x - kScreenCentre.x));
    w.y = q1.y - (kScreenCentre.y + sy * (-v.y - kScreenCentre.y));
    // Turning by +rotate cancels the -rotate that GetReferencePoint applied to the position.
    const PreviewPointD p = RotatePoint(w, {0, 0}, layer.rotate);
    POINT position;
    position.x = TruncateNearWhole(p.x);
    position.y = TruncateNearWhole(p.y);
    return position;
}
