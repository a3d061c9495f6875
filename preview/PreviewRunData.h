// PreviewRunData.h - CPreviewRunData, the copy of one preview run that the transfer thread
// works from: the register values of the run record and the bytes of every file it sends,
// read from the open documents on the user-interface thread before the thread starts, so
// that the user may go on editing while the run is built. Also the record of what a run
// sent where (PreviewSentLists), which the live resend follows.
#pragma once

#include "platform/String.h"
#include "preview/ViewerWire.h"

#include <windows.h>

#include <vector>

class CPreviewRunRecord;

// One file sent to one place of the target.
struct PreviewSentEntry {
    CString path;
    DWORD address = 0;
    DWORD size = 0;      // characters: the bytes sent; else 0
    CString secondPath;  // a screen: the character file it was drawn with
    int startX = 0;      // a screen: the start of the sent map
    int startY = 0;
    std::vector<BYTE> bytes;  // characters and screens: the bytes the place received
};

// What the last run sent: characters, screens and extended palettes in the order sent, and
// the palettes the preview shows in BG0-BG3 and OBJ (path; empty when none).
struct PreviewSentLists {
    enum { ShownBg0 = 0, ShownObj = 4, ShownSlots = 5 };
    std::vector<PreviewSentEntry> characters;
    std::vector<PreviewSentEntry> screens;
    std::vector<PreviewSentEntry> extendedPalettes;
    CString shownPalettes[ShownSlots];
    // The first character entry of path (case-sensitive); nullptr when none.
    const PreviewSentEntry* FindCharacters(const CString& path) const;
};

// The bytes of an open file (or none).
struct PreviewRunBytes {
    bool open = false;
    CString path;
    std::vector<BYTE> bytes;
};

// One BG layer as the run sends it (indexed by BG number).
struct PreviewRunBgData {
    bool shown = false;
    int bgNumber = 0;
    PreviewRunBytes characters;  // already cut to the layer's capacity
    PreviewRunBytes screen;      // the map from the start position
    CString screenCharacterPath;
    bool affine = false;
    POINT start = {};
    POINT scroll = {};
    double referenceX = 0;
    double referenceY = 0;
    bool usesExtendedPalette = false;
    int extendedSlot = 0;
    PreviewRunBytes extendedPalette;
};

// One OBJ layer as the run sends it.
struct PreviewRunObjData {
    bool shown = false;
    PreviewRunBytes palette;
    bool extendedPalette = false;
    PreviewRunBytes characters;  // 0x8000 bytes of the character file
    bool hasCell = false;        // palette, character and cell file are all open
    // The converter's inputs as the user-interface thread saved them: their prefix, whether
    // a multi-cell file is among them, and the result of saving them (1 saved).
    CString converterPrefix;
    bool multiCell = false;
    int saveResult = 0;
    DWORD saveError = 0;
    std::vector<BYTE> oneDimensionalCharacters;  // the 1D image (0x8000 << m bytes); empty in 2D
    std::vector<WireAnimationRecord> records;    // the shown entries, numbered 0, 1, 2 ...
    std::vector<POINT> positions;                // their places
};

class CPreviewRunData
{
public:
    DWORD displayControl = 0;
    WORD bgControl[4] = {};
    WORD affine[8] = {};
    DWORD bankControl[3] = {};
    WORD usableBanks = 0x1FF;
    WORD insideWindow = 0;
    WORD outsideWindow = 0;
    DWORD windowHorizontal = 0;
    DWORD windowVertical = 0;
    WORD colorEffect = 0;
    WORD alphaBlending = 0;
    WORD brightness = 0;
    WORD mosaicSize = 0;
    WORD masterBrightness = 0;

    bool bgEnabled = false;
    PreviewRunBytes bgPalette;
    PreviewRunBgData bg[4];
    bool bgExtendedPalettesUnavailable = false;
    std::vector<PreviewRunObjData> obj;

    // The registers of record.
    void TakeRegisters(const CPreviewRunRecord& record);
};
