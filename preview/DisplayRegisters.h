// DisplayRegisters.h - CDisplayRegisters, the values of the target's 2D display registers
// built from a preview setup: display control, BG controls, affine parameters and reference
// points, bank control words, windows, colour effects, blending, brightness and mosaic.
//
// The builders read the setup as plain values (PreviewRegisterInputs), so that the setup model
// hands them its items' fields and the values can be checked without a document. Field names
// follow the setup model; "G" below is the BG group's State, "C" the OBJ layer's, "B" the bank
// item's, "E" the effect item's, "W" the window item's and "L" the State of the layer on the
// BG in question.
#pragma once

#include <windows.h>
#include <vector>
#include "preview/PreviewPosition.h"

// A point in dots with fractions (the setup model's position).
using PreviewPointD = CPreviewPosition;

// The layer shown on one BG number (the group's layer for that BG, exchange applied).
struct PreviewLayerValues {
    bool present = false;  // FALSE: no layer on this BG
    DWORD state = 0;       // L
    int priority = 0;
    int positionX = 0;
    int positionY = 0;
    int startPositionX = 0;
    int startPositionY = 0;
    int screenSizeX = 0;  // dots
    int screenSizeY = 0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotate = 0.0;  // degrees
};

// Everything of a setup that the register values depend on; the defaults are a new setup's.
struct PreviewRegisterInputs {
    DWORD groupState = 0x12;  // G
    int priority3D = 0;       // 3DPriority
    PreviewLayerValues bg[4];
    DWORD objState = 0x4000;  // C
    DWORD bankState = 0;      // B
    int characterBaseOffset = 0;
    int screenBaseOffset = 0;
    int characterBaseBlock[4] = {0, 0, 0, 0};
    int screenBaseBlock[4] = {0, 0, 0, 0};
    std::vector<DWORD> vramStates = {0x38, 0x38, 0x18, 0x18, 0x78, 0xF8, 0xF8};  // banks A-G
    DWORD effectState = 0x80000;                                                 // E
    int alphaCoefficient0 = 0;
    int alphaCoefficient1 = 0;
    int brightCoefficient = 0;
    int bgMosaicSizeX = 0;
    int bgMosaicSizeY = 0;
    int objMosaicSizeX = 0;
    int objMosaicSizeY = 0;
    DWORD windowState = 0x8000;  // W
    RECT windowRect[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
};

class CDisplayRegisters
{
public:
    // The BG mode 0-5 of the layers on BG2 and BG3 (a BG without a layer counts as text); -1
    // when no mode fits them.
    static int GetBgMode(const PreviewLayerValues& bg2, const PreviewLayerValues& bg3);
    static int GetBgMode(const PreviewRegisterInputs& setup) { return GetBgMode(setup.bg[2], setup.bg[3]); }
    // TRUE when a layer on BG0-BG3 uses extended palettes (L bit 1).
    static bool UsesExtendedPalette(const PreviewLayerValues (&bg)[4]);
    static bool UsesExtendedPalette(const PreviewRegisterInputs& setup)
    {
        return UsesExtendedPalette(setup.bg);
    }
    // The 32-bit display control.
    static DWORD GetDisplayControl(const PreviewRegisterInputs& setup);
    // The 16-bit control of BG n; 0 for n outside 0-3.
    static WORD GetBgControl(const PreviewRegisterInputs& setup, int n);
    // Affine parameter A, C, B or D (index 0-3) of BG 2 or 3; 0 when n or index is out of
    // range or the BG has no layer.
    static WORD GetAffineValue(const PreviewRegisterInputs& setup, int n, int index);
    // The three bank control words (banks A-D; E-G with 3 in byte 3; 0).
    static void GetBankControl(const PreviewRegisterInputs& setup, DWORD words[3]);
    // Bounds of window w (0 or 1): left << 8 | right and top << 8 | bottom; 0 for another w.
    static WORD GetWindowHorizontal(const PreviewRegisterInputs& setup, int w);
    static WORD GetWindowVertical(const PreviewRegisterInputs& setup, int w);
    // Window controls, colour effect control, blending, brightness, mosaic, master brightness.
    static WORD GetInsideWindowControl(const PreviewRegisterInputs& setup);
    static WORD GetOutsideWindowControl(const PreviewRegisterInputs& setup);
    static WORD GetColorEffectControl(const PreviewRegisterInputs& setup);
    static WORD GetAlphaBlending(const PreviewRegisterInputs& setup);
    static WORD GetBrightness(const PreviewRegisterInputs& setup);
    static WORD GetMosaicSize(const PreviewRegisterInputs& setup);
    static WORD GetMasterBrightness(const PreviewRegisterInputs&) { return 0; }

    // The 16-bit form of an affine parameter: sign bit 15, 7 integer and 8 fraction bits
    // (negative values as 0xFFFF minus the magnitude's word); 0 for a value that is no number.
    static WORD EncodeAffineValue(double v);
    // A scale as the divisions use it: one that is no number or whose magnitude rounds to 0
    // at two decimals counts as 1.0, as the setup's list shows it.
    static double UsableScale(double scale);
    // point rotated by degrees about centre (counter-clockwise for y up); the point itself for
    // angle 0 or the centre. The one rotation of the preview setup: the model's items use it too.
    static PreviewPointD RotatePoint(PreviewPointD point, PreviewPointD centre, double degrees);
    // The affine reference point of a layer in dots.
    static PreviewPointD GetReferencePoint(const PreviewLayerValues& layer);
    // The position whose reference point is minus v (each coordinate truncated toward zero).
    static POINT PositionFromReferencePoint(const PreviewLayerValues& layer, PreviewPointD v);
};
