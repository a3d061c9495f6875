// VideoBanks.h - CVideoBanks, the seven video memory banks A to G of the target (sizes, the
// fixed bits of their State, use codes and offset slots) and the data sizes a preview setup
// derives for its layers.
#pragma once

#include <windows.h>

// Uses of a bank (State bits 0-2).
enum PreviewBankUse {
    BankUseNone = 0,
    BankUseBg = 1,
    BankUseObj = 2,
    BankUseBgExtendedPalette = 3,
    BankUseObjExtendedPalette = 4,
    BankUse3D = 5,  // reserved by another tool while the viewer shares the banks
};

// One bank: its letter, size in bytes and the State bits 3-7 it gets at Reset.
struct PreviewBankInfo {
    char letter;
    DWORD maxSize;
    DWORD fixedState;
};

class CVideoBanks
{
public:
    // Number of banks of a setup (A to G).
    static const int kBankCount = 7;

    // The bank of index 0-6 (A-G); nullptr for another index.
    static const PreviewBankInfo* GetBank(int index);
    // The use of a bank State (bits 0-2).
    static int GetUse(DWORD state) { return (int)(state & 7); }
    // The offset slot 0-3 of a bank State (bits 9-10).
    static int GetOffsetSlot(DWORD state) { return (int)((state >> 9) & 3); }
    // state with its use and offset slot replaced (use 0-7, slot 0-3; other bits kept).
    static DWORD SetUseAndSlot(DWORD state, int use, int slot);
    // The extended palette slot of BG n: 2 for BG0 with bank item State bit 4, 3 for BG1
    // with bit 5, else n.
    static int GetExtendedPaletteSlot(int bg, DWORD bankItemState);

    // Screen area in dots of a layer (State kind bits 2-3) for a screen of screenSizeX x
    // screenSizeY dots shown from (startX, startY): a text layer 256 or 512 each way, any other
    // layer a square of 128, 256, 512 or 1024.
    static SIZE GetScreenAreaSize(DWORD layerState, int screenSizeX, int screenSizeY, int startX, int startY);
    // Video memory bytes of that area's map: one byte a cell for a plain affine layer, else two.
    static DWORD GetScreenVramSize(DWORD layerState, SIZE area);
    // DataSize of a palette file: two bytes a colour.
    static DWORD GetPaletteDataSize(int width, int height);
    // DataSize of a screen file: one byte a cell for a plain affine layer, else two.
    static DWORD GetScreenDataSize(DWORD layerState, int widthCells, int heightCells);
    // DataSize of a character file of width x height dots, halved for 16 colours.
    static DWORD GetCharacterDataSize(int widthDots, int heightDots, bool colors256);
    // The most character bytes a BG layer (State) can show: 64 bytes a character with the
    // 256-colour bit (0x2000), else 32, times 256 characters for a plain affine layer, else 1024.
    static DWORD GetBgCharacterLimit(DWORD layerState);
    // The most screen bytes a BG layer can show: 0x4000 plain affine, 0x2000 text, else 0x8000.
    static DWORD GetBgScreenLimit(DWORD layerState);
    // The most character bytes the OBJ layer (State, mapping bits 10-12) can show: 0x8000 for
    // 2D and 1D 32 KB, 0x10000, 0x20000 and 0x40000 for 1D 64, 128 and 256 KB; 0 otherwise.
    static DWORD GetObjCharacterLimit(DWORD cellState);
    // TRUE for a plain affine layer (kind 4 without the extended flag).
    static bool IsPlainAffine(DWORD layerState) { return (layerState & 0xC) == 4 && (layerState & 2) == 0; }
};
