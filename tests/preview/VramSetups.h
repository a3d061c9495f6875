// Setups the bank assignment and report tests build: BG layers on given BG numbers with their
// character files and sizes, the OBJ layer, banks reserved for 3D, and the uses of the seven
// banks as one short text.
#pragma once

#include "preview/PreviewDetail.h"
#include "preview/VideoBanks.h"

#include <string>

struct VramSetupBank {
    enum { A, B, C, D, E, F, G };
};

namespace VramSetups {

// No BG layers, BG group shown, OBJ layer hidden, every bank free.
inline void Clear(CPreviewDetail& setup)
{
    setup.m_group.RemoveAllScreens();
    setup.m_group.SetState(CPreviewScreenGroup::StateEnabled);
    setup.m_cell.SetState(0);
}

// A shown layer on BG bg with extra State bits; a 256 x 256-dot screen (2 KB for a text
// layer) and characterSize bytes of characters in characterFile.
inline CPreviewScreenItem* AddTextLayer(CPreviewDetail& setup, int bg, const char* characterFile,
                                        int characterSize, DWORD state = 0)
{
    CPreviewScreenItem* layer = setup.m_group.AddScreen();
    layer->SetState(CPreviewScreenItem::StateShown | state);
    layer->m_bgSurface = bg;
    layer->m_characterFile.m_fileName = characterFile;
    layer->m_characterFile.m_dataSize = characterSize;
    layer->m_screenSizeX = layer->m_screenSizeY = 256;
    return layer;
}

// The OBJ layer shown with characterSize bytes of characters and a 512-byte palette.
inline void ShowObj(CPreviewDetail& setup, int characterSize, DWORD state)
{
    setup.m_cell.SetState(CPreviewCellItem::StateShown | state);
    setup.m_cell.m_characterFile.m_dataSize = characterSize;
    setup.m_cell.m_colorPaletteFile.m_dataSize = 512;
}

// Bank reserved for 3D.
inline void Reserve(CPreviewDetail& setup, int bank)
{
    CPreviewVramItem* vram = setup.m_rambank.GetVram(bank);
    vram->SetState(CVideoBanks::SetUseAndSlot(vram->GetState(), BankUse3D, 0));
}

// Per bank A-G: '-' free, 'B' BG, 'O' OBJ, 'X' BG extended palette, 'P' OBJ extended palette,
// 'R' reserved.
inline std::string Uses(const CPreviewDetail& setup)
{
    std::string uses;
    for (int bank = 0; bank < setup.m_rambank.GetVramCount(); ++bank)
        uses += "-BOXPR??"[CVideoBanks::GetUse(setup.m_rambank.GetVram(bank)->GetState())];
    return uses;
}

}  // namespace VramSetups
