// CColorPaletteView: Arrange Color Palette. The dialog returns the new order of the sixteen
// palettes (new position i takes old palette order[i]); the view rearranges the colours as
// one undo step and the documents that use the palette follow the new palette numbers.
#include "palette/ColorPaletteView.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "palette/PalDoc.h"
#include "palette/ReplacePaletteDlg.h"
#include "res/resource.h"

#include <vector>

void CColorPaletteView::OnArrangePalettes()
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr || doc->GetLogicalHeight() <= 1)
        return;
    EndLiveEdit();
    CReplacePaletteDlg dialog(this);
    for (int i = 0; i < 256; ++i)
        dialog.SetColor(i, m_gridColors[i]);
    if (dialog.DoModal() != IDOK)
        return;
    int order[16];
    dialog.GetOrder(order);
    ApplyPaletteOrder(order);
}

void CColorPaletteView::ApplyPaletteOrder(const int* order)
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr)
        return;
    for (int i = 0; i < 16; ++i)
        if (order[i] < 0 || order[i] > 15)
            return;  // not an order of the sixteen palettes
    if (doc->GetPaletteType() == 2) {
        // Every palette of an extended document moves: the shown one through the grid (one
        // undo step holds the whole document), the others directly.
        std::vector<DWORD> all(16 * 256);
        for (int p = 0; p < 16; ++p)
            for (int i = 0; i < 256; ++i)
                all[256 * p + i] = doc->GetColor(i, p);
        const int shown = m_extendedPalette;
        StoreGridColors(&all[256 * order[shown]], true, false);
        for (int p = 0; p < 16; ++p)
            if (p != shown)
                for (int i = 0; i < 256; ++i)
                    doc->SetColor(i, p, all[256 * order[p] + i]);
        doc->CopyColorsToAlternate();
    } else {
        DWORD colours[256];
        for (int block = 0; block < 16; ++block)
            for (int k = 0; k < 16; ++k)
                colours[16 * block + k] = m_gridColors[16 * order[block] + k];
        StoreGridColors(colours, true, false);
    }
    OnGridSelectionChanged(TRUE);
    COpenDocumentRegistry* documents = EditorDocuments();
    if (m_flags[FlagDotsOff] != 0)
        NotifyPaletteUsers();
    else if (documents != nullptr)
        documents->RemapPaletteUsers(std::vector<int>(order, order + 16), doc->GetPathName());
}

void CColorPaletteView::OnUpdateArrangePalettes(CCmdUI* pCmdUI)
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    pCmdUI->Enable(doc != nullptr && doc->GetLogicalHeight() > 1);
}
