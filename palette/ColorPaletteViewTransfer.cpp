// CColorPaletteView: the clipboard and the grid's block events. A copied block remembers
// where it came from; a pasted or dropped block is written by the grid and then stored as
// one undo step. In replace and combine mode a block dragged inside the grid exchanges
// (or merges) the two areas, and the character dots follow the colours; a run moved in
// arrange mode is stored with the grid's own table of where each entry went.
#include "palette/ColorPaletteView.h"

#include "docbase/EditorContext.h"
#include "platform/WinApp.h"
#include "docbase/OpenDocumentRegistry.h"
#include "palette/PalDoc.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <cstdint>

namespace {
// The thumb of the grid that picks a palette row, and the first of the sixteen commands an
// editing view receives for it (palette number added).
const short kPaletteRowThumb = 5;
const UINT kFirstPaletteRowCommand = 32889;
// Header word 0 of a block: the grid window it came from.
const int kBlockSourceWord = 0;
}  // namespace

int CColorPaletteView::ShownPaletteNumber()
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    return doc != nullptr && doc->GetPaletteType() == 2 ? m_extendedPalette : 0;
}

void CColorPaletteView::ReadGridColors(DWORD* colours)
{
    for (int i = 0; i < 256; ++i)
        colours[i] = m_gridColors[i];
    if (!HasGrid())
        return;
    try {
        for (short i = 0; i < 256; ++i)
            colours[i] = (DWORD)m_grid.GetPalette(i);
    } catch (COleException* e) {
        e->Delete();
    }
}

// --- Clipboard -----------------------------------------------------------------------------------

void CColorPaletteView::OnCopyColors()
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr || !HasGrid())
        return;
    try {
        m_grid.CopyToClipboard();
    } catch (COleException* e) {
        e->Delete();
        return;
    }
    m_drop = DropRecord();
    m_drop.sourceDoc = doc;
    m_drop.sourcePalette = ShownPaletteNumber();
    m_drop.fromClipboard = true;
}

void CColorPaletteView::OnCutColors()
{
    if (GetCurrentPaletteDoc() == nullptr || !HasGrid())
        return;
    OnCopyColors();
    OnDeleteColors();
}

void CColorPaletteView::OnPasteColors()
{
    if (GetCurrentPaletteDoc() == nullptr || !HasGrid())
        return;
    try {
        const short entry = m_grid.GetSelection(0);
        if (entry < 0)
            return;
        m_drop.fromClipboard = true;
        m_grid.Paste((short)(entry % 16), (short)(entry / 16));
    } catch (COleException* e) {
        e->Delete();
    }
}

void CColorPaletteView::OnUpdatePaste(CCmdUI* pCmdUI)
{
    BOOL can = FALSE;
    if (GetCurrentPaletteDoc() != nullptr && HasGrid()) {
        try {
            can = m_grid.CanPaste();
        } catch (COleException* e) {
            e->Delete();
        }
    }
    pCmdUI->Enable(can);
}

// --- Grid events ---------------------------------------------------------------------------------

void CColorPaletteView::OnGridPrePaste(long* result, short column, short row, const long* block, long drop)
{
    if (result == nullptr)
        return;
    CPalDoc* doc = GetCurrentPaletteDoc();
    PaletteBlockHeader header;
    // A block whose header does not describe an area of a palette grid, or a target cell
    // outside the grid, is refused before anything changes.
    if (doc == nullptr || !header.Read(block) || column < 0 || column >= 16 || row < 0 || row >= 16) {
        *result = 0;
        return;
    }
    if (drop != 0)
        m_drop = DropRecord();
    m_drop.fromClipboard = drop == 0;
    if (m_drop.sourceDoc == nullptr) {
        m_drop.sourceDoc = doc;
        m_drop.sourcePalette = ShownPaletteNumber();
    }
    const bool line = IsLineMode();
    m_drop.source = PaletteArea::At(line, header.column, header.row, header.width, header.height);
    m_drop.target = PaletteArea::At(line, column, row, header.width, header.height);
    m_drop.plainCopy = true;
    m_drop.combine = false;
    *result = 1;
    const int mode = m_flags[FlagEditMode];
    if (drop == 0 || (mode != 1 && mode != 3))
        return;
    // Only a block dragged inside this grid names entries of this palette: a block from the
    // other palette window is copied like any other.
    const uint32_t self = (uint32_t)(uintptr_t)(HasGrid() ? m_grid.GetSafeHwnd() : nullptr);
    if ((uint32_t)block[kBlockSourceWord] != self)
        return;
    m_drop.combine = mode == 3;
    m_drop.plainCopy = false;
    const PaletteSwapCheck check = CheckPaletteSwap(m_drop.target.Entries(), m_drop.source.Entries());
    if (check == SwapPossible)
        return;
    const UINT question = check == SwapOverlaps ? IDS_PALETTE_SWAP_OVERLAP : IDS_PALETTE_SWAP_OUT_OF_RANGE;
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        m_drop.plainCopy = true;
        m_drop.combine = false;
    } else {
        *result = 0;
    }
}

void CColorPaletteView::OnGridPasted(short, short)
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr || !HasGrid())
        return;
    m_grid.SetFocus();
    DWORD colours[256];
    ReadGridColors(colours);
    const bool swap = m_drop.combine || (!m_drop.plainCopy && m_flags[FlagEditMode] == 1);
    if (!swap) {
        StoreGridColors(colours, true, true);
        OnGridSelectionChanged(TRUE);
        return;
    }
    DWORD old[256];
    std::copy(m_gridColors, m_gridColors + 256, old);
    std::vector<int> mapping(256);
    ApplyPaletteSwap(colours, old, m_drop.target.Entries(), m_drop.source.Entries(), m_drop.combine,
                     mapping.data());
    const bool arrangeDots = m_flags[FlagDotsOff] == 0;
    StoreGridColors(colours, true, !arrangeDots);
    OnGridSelectionChanged(TRUE);
    // The table says where the dots of each entry go (old to new), so it is applied as it
    // stands and never inverted: a combine sends two entries to one.
    COpenDocumentRegistry* documents = EditorDocuments();
    if (arrangeDots && documents != nullptr)
        documents->RemapCharacterDotsAndFree(mapping, std::vector<DWORD>(), "");
}

void CColorPaletteView::OnGridMoved(const long* mapping)
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr)
        return;
    NotifyPaletteUsers();
    DWORD colours[256];
    ReadGridColors(colours);
    const bool arrangeDots = m_flags[FlagDotsOff] == 0;
    StoreGridColors(colours, true, !arrangeDots);
    OnGridSelectionChanged(TRUE);
    COpenDocumentRegistry* documents = EditorDocuments();
    if (!arrangeDots || documents == nullptr || mapping == nullptr)
        return;
    // Entry i now holds the colour of entry table[i]; a value outside the grid keeps i.
    std::vector<int> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = mapping[i] >= 0 && mapping[i] < 256 ? (int)mapping[i] : i;
    documents->RemapCharacterDots(table, doc->GetPathName());
}

void CColorPaletteView::OnGridThumbMove(short thumb, short entry)
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr || thumb != kPaletteRowThumb || doc->GetLogicalHeight() <= 1 || entry < 0 ||
        entry > 255)
        return;
    IMainWindowServices* main = EditorMainWindow();
    CView* editor = main != nullptr ? main->GetLastEditView() : nullptr;
    if (editor == nullptr || editor == this || editor->GetSafeHwnd() == nullptr)
        return;
    editor->SendMessage(WM_COMMAND, kFirstPaletteRowCommand + entry / 16, (LPARAM)GetSafeHwnd());
}
