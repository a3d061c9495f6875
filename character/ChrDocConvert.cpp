// CChrDoc: the operations that convert the character bitmap as a whole: duplicated character
// optimisation with the renumbering of the screens that use the file, Resize Edit Area with
// the renumbering of screens and cells, colour remaps, palette reorders, bit change tables
// and the bitmap saved as a BMP file.
#include "BitChangeView.h"
#include "ChrCompDialog.h"
#include "ChrDoc.h"
#include "ChrDrawServices.h"
#include "ScrDoc.h"

#include "docbase/FileReporting.h"
#include "docbase/EditorContext.h"
#include "platform/WinApp.h"
#include "docbase/OpenDocumentRegistry.h"
#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"
#include "platform/CommonDialogs.h"
#include "res/resource.h"

#include <algorithm>
#include <array>

namespace {
// Numbers a map leaves alone.
constexpr int kKeep = -1;

bool SamePathNoCase(const CString& a, const CString& b)
{
    return !a.IsEmpty() && !b.IsEmpty() && _stricmp(a.GetString(), b.GetString()) == 0;
}

// The map of a colour remap table (first 256 entries): a permutation names, per new
// position, the old number and is inverted over the entries in 0..255; a table in which a
// number occurs twice (combining duplicate colours) already maps old to new and inverting
// it would lose colours, so it is taken as it is.
std::vector<int> ColourMapOf(const std::vector<int>& table)
{
    std::array<int, 256> seen{};
    bool repeated = false;
    for (int i = 0; i < 256; ++i)
        if (table[i] >= 0 && table[i] < 256 && ++seen[table[i]] > 1)
            repeated = true;
    std::vector<int> map(256, kKeep);
    for (int i = 0; i < 256; ++i) {
        const int v = table[i];
        if (v < 0 || v > 255)
            continue;
        if (repeated)
            map[i] = v;
        else
            map[v] = i;
    }
    return map;
}

// The new (colour, palette) of one dot through map; shift 0 maps colour numbers (the
// palette stays), else the combined number palette << shift | colour.
void MapDot(const std::vector<int>& map, int shift, int& colour, int& palette)
{
    const int number = shift ? (palette << shift) | colour : colour;
    if (number < 0 || number >= static_cast<int>(map.size()) || map[number] < 0)
        return;
    const int mapped = map[number];
    if (shift) {
        colour = mapped & ((1 << shift) - 1);
        palette = (mapped >> shift) & 0x0F;
    } else {
        colour = mapped & 0xFF;
    }
}

// Maps selection dots (two bytes a dot: colour, palette) through map; with a palette, only
// dots of that palette. Dots of palette 255 are never written and stay.
void MapDotList(std::vector<BYTE>& dots, const std::vector<int>& map, int shift, int palette)
{
    for (size_t i = 0; i + 1 < dots.size(); i += 2) {
        int colour = dots[i], dotPalette = dots[i + 1];
        if (dotPalette == 255 || (palette >= 0 && dotPalette != palette))
            continue;
        MapDot(map, shift, colour, dotPalette);
        dots[i] = static_cast<BYTE>(colour);
        dots[i + 1] = static_cast<BYTE>(dotPalette);
    }
}
}  // namespace

// ---------------------------------------------------------------------------------------
// the application's side

std::vector<CScrDoc*> CChrDoc::GetLinkedScreens()
{
    std::vector<CScrDoc*> linked;
    COpenDocumentRegistry* documents = EditorDocuments();
    for (CScrDoc* screen :
         DocumentsOfClass<CScrDoc>(documents ? documents->GetTemplateOfKind(kindScreen) : nullptr))
        if (SamePathNoCase(screen->GetLinkedCharacterPath(), GetPathName()))
            linked.push_back(screen);
    return linked;
}

bool CChrDoc::AskOptimizeChoice(ChrOptimizeChoice& choice, bool selection)
{
    CChrCompDialog dialog(AfxGetMainWnd());
    dialog.SetRegionAvailable(selection);
    if (dialog.DoModal() != IDOK)
        return false;
    choice.compress = dialog.GetCompress();
    choice.deleteDuplicates = dialog.GetDeleteDuplicates();
    choice.useFlip = dialog.GetUseFlip();
    choice.deleteUnused = dialog.GetDeleteUnused();
    choice.regionOnly = dialog.GetRegionOnly();
    return true;
}

CString CChrDoc::AskBmpSavePath()
{
    CFileDialog dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_CREATEPROMPT,
                       "BMP files (*.bmp)|*.bmp|");
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

int CChrDoc::GetCurrentPalette(int mode) const
{
    return GetChrColorSource().GetCurrentColorPos(mode).palette;
}

void CChrDoc::OnOptimizeCharacters()
{
    if (!m_image)
        return;
    ChrOptimizeChoice choice;
    if (AskOptimizeChoice(choice, HasFloatingSelection()))
        OptimizeCharacters(choice);
}

void CChrDoc::OnSaveAsBmp() { SaveAsBmp(); }

bool CChrDoc::SaveAsBmp()
{
    if (!m_image)
        return false;
    const CString path = AskBmpSavePath();
    if (path.IsEmpty())
        return false;
    if (!AskReplaceExistingFile(path))
        return false;
    CWaitCursor wait;
    return WriteBitmapBmp(path);
}

void CChrDoc::OnUpdateConvertCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(m_image && HasLinkedPalette()); }

// ---------------------------------------------------------------------------------------
// optimisation and Resize Edit Area

std::vector<BYTE> CChrDoc::CollectUsedCharacters()
{
    // One byte per character the bitmap has: a screen may hold numbers beyond it (drawn as
    // blank characters), which the screen skips instead of writing past the table.
    std::vector<BYTE> used(m_image ? static_cast<size_t>(m_image->GetTileCount()) : 0, 0);
    for (CScrDoc* screen : GetLinkedScreens())
        screen->MarkUsedCharacters(used.data(), used.size());
    return used;
}

bool CChrDoc::OptimizeCharacters(const ChrOptimizeChoice& choice)
{
    if (!m_image)
        return false;
    const bool hadSelection = HasFloatingSelection();
    const RECT remembered = m_selectionRect;
    EndFloatingSelection(true);
    std::vector<BYTE> used;
    if (choice.deleteUnused)
        used = CollectUsedCharacters();
    // The selection rectangle is inclusive: its last dot lies in character right / 8.
    RECT region{remembered.left / 8, remembered.top / 8, remembered.right / 8 + 1, remembered.bottom / 8 + 1};
    const bool useRegion = choice.regionOnly && hadSelection;
    std::unique_ptr<CChrImage> optimized;
    std::vector<RenumberEntry> renumber;
    if (!m_image->BuildOptimizedCopy(
            optimized, renumber, choice.useFlip, choice.deleteUnused ? used.data() : nullptr,
            useRegion ? &region : nullptr, !choice.compress, choice.deleteDuplicates))
        return false;
    optimized->SetComment(m_image->GetComment());
    m_image = std::move(optimized);
    m_image->SetDisplayFromDots(true);
    m_lastPointValid = false;
    UpdateFreeSizeFlag();
    m_image->RefreshDisplay(true, nullptr);
    if (hadSelection)
        BeginFloatingSelection(remembered.left, remembered.top, remembered.right, remembered.bottom);
    PushUndo();
    for (CScrDoc* screen : GetLinkedScreens())
        screen->ApplyRenumber(renumber);
    UpdateAllViews(nullptr, HintRedrawAll);
    return true;
}

// ---------------------------------------------------------------------------------------
// colour remaps, palette reorders and bit change tables

bool CChrDoc::MapImageNumbers(const std::vector<int>& map, int shift, int palette)
{
    bool any = false;
    for (int index = 0; index < m_image->GetTileCount(); ++index) {
        ChrTile tile = m_image->GetTile(index);
        if (palette >= 0 && tile.palette != palette)
            continue;
        if (shift && tile.palette > 15)
            continue;
        // A character has one palette: it takes the one most of its visible dots (colour
        // other than 0) go to, the present one when it is among them.
        std::array<int, 16> votes{};
        std::array<BYTE, 64> colours{};
        for (int i = 0; i < 64; ++i) {
            int colour = tile.pixels[i], dotPalette = tile.palette;
            MapDot(map, shift, colour, dotPalette);
            colours[i] = static_cast<BYTE>(colour);
            if (colour != 0)
                ++votes[dotPalette & 0x0F];
        }
        int newPalette = tile.palette;
        if (shift) {
            int best = tile.palette;
            for (int p = 0; p < 16; ++p)
                if (votes[p] > votes[best])
                    best = p;
            newPalette = best;
        }
        if (newPalette == tile.palette && std::equal(colours.begin(), colours.end(), tile.pixels))
            continue;
        std::copy(colours.begin(), colours.end(), tile.pixels);
        tile.palette = static_cast<BYTE>(newPalette);
        tile.flags = m_image->GetEditMark();
        m_image->SetTile(index, tile, true);
        any = true;
    }
    return any;
}

void CChrDoc::FinishConversion()
{
    m_image->RefreshDisplay(false, nullptr);
    PushUndo();
    UpdateAllViews(nullptr, HintRedrawAll);
}

bool CChrDoc::RemapColors(const std::vector<int>& table, int palette)
{
    if (!m_image || table.size() < 256)
        return false;
    const std::vector<int> map = ColourMapOf(table);
    const int mode = m_image->GetMode();
    const int shift = mode == 7 ? 4 : 0;
    const int only = mode == 8 ? palette : -1;
    MapImageNumbers(map, shift, only);
    // The selection's dots and the dots under it are remapped the same way.
    for (std::vector<BYTE>* dots : {&m_selectionDots.Edit(), &m_unrotatedDots, &m_underDots.Edit()})
        MapDotList(*dots, map, shift, only);
    FinishConversion();
    return true;
}

void CChrDoc::RemapColors(const std::vector<int>& table) { RemapColors(table, GetCurrentPalette(8)); }

bool CChrDoc::ReorderPalettesTo(const std::vector<int>& order)
{
    if (!m_image || order.size() < 16)
        return false;
    std::array<int, 16> position{};
    position.fill(-1);
    for (int i = 0; i < 16; ++i) {
        if (order[i] < 0 || order[i] > 15 || position[order[i]] >= 0)
            return false;
        position[order[i]] = i;
    }
    if (m_image->GetMode() == 6) {
        // One palette: its 16 groups of 16 colours are reordered instead.
        std::vector<int> table(256);
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 16; ++j)
                table[i * 16 + j] = order[i] * 16 + j;
        return RemapColors(table, 0);
    }
    for (int index = 0; index < m_image->GetTileCount(); ++index) {
        ChrTile tile = m_image->GetTile(index);
        if (tile.palette > 15 || position[tile.palette] == tile.palette)
            continue;
        tile.palette = static_cast<BYTE>(position[tile.palette]);
        tile.flags = m_image->GetEditMark();
        m_image->SetTile(index, tile, true);
    }
    for (std::vector<BYTE>* dots : {&m_selectionDots.Edit(), &m_unrotatedDots, &m_underDots.Edit()})
        for (size_t i = 1; i < dots->size(); i += 2)
            if ((*dots)[i] < 16)
                (*dots)[i] = static_cast<BYTE>(position[(*dots)[i]]);
    FinishConversion();
    return true;
}

bool CChrDoc::ApplyBitChangeTable(const std::vector<int>& table, int palette)
{
    if (!m_image || table.empty() || table[0] < 1 || static_cast<size_t>(table[0]) >= table.size())
        return false;
    const std::vector<int> map(table.begin() + 1, table.begin() + 1 + table[0]);
    const int mode = m_image->GetMode();
    const int shift = mode == 7 ? 4 : mode == 8 ? 8 : 0;
    if (palette < 0) {
        if (!HasFloatingSelection())
            return false;
        // A floating selection's dots lie in the bitmap: they are lifted, changed and laid
        // down again, so that the selection shows its new colours at once.
        m_untouched = 0;
        RestoreUnderSelection();
        MapDotList(m_selectionDots.Edit(), map, shift, -1);
        MapDotList(m_unrotatedDots, map, shift, -1);
        PlaceSelection();
    } else {
        MapImageNumbers(map, shift, mode == 8 ? palette : -1);
    }
    FinishConversion();
    return true;
}

void CChrDoc::ApplyBitChange(const std::vector<int>& table, const std::vector<DWORD>& palette)
{
    (void)palette;
    if (m_image)
        ApplyBitChangeTable(table, std::max(0, GetCurrentPalette(m_image->GetMode())));
}

bool CChrDoc::WriteBitmapBmp(const char* path)
{
    if (!m_image || !path || !*path)
        return false;
    return m_image->WriteBmp(path);
}

// ---------------------------------------------------------------------------------------
// the bit change panel

CBitChangeView* CChrDoc::GetBitChangePanel(bool show)
{
    if (show)
        if (IMainWindowServices* main = EditorMainWindow())
            main->ShowDockingWindow(ID_VIEW_BIT_CHANGE);
    return CBitChangeView::GetPanel();
}

bool CChrDoc::RegisterInBitChange()
{
    if (!m_image || !HasFloatingSelection())
        return false;
    CBitChangeView* panel = GetBitChangePanel(true);
    if (!panel)
        return false;
    const int mode = m_image->GetMode();
    // Numbers as the panel counts them: colour (mode 6), palette x 16 + colour (mode 7),
    // palette x 256 + colour (mode 8).
    std::vector<bool> used(mode == 8 ? 4096 : 256, false);
    const std::vector<BYTE>& dots = m_selectionDots.Get();
    for (size_t i = 0; i + 1 < dots.size(); i += 2) {
        const int colour = dots[i], palette = dots[i + 1];
        if (palette == 255)
            continue;
        const int number = mode == 6   ? colour
                           : mode == 7 ? (palette & 0x0F) * 16 + (colour & 0x0F)
                                       : (palette & 0x0F) * 256 + colour;
        used[static_cast<size_t>(number)] = true;
    }
    panel->SetColorMode(mode);
    panel->DeleteAllRows();
    for (int n = 0; n < static_cast<int>(used.size()); ++n)
        if (used[static_cast<size_t>(n)])
            panel->AddPair(n, n);
    panel->UpdateScrollSizes();
    panel->MoveCursorTo(0, TRUE);
    if (panel->GetSafeHwnd())
        panel->Invalidate(FALSE);
    return true;
}

bool CChrDoc::ApplyBitChangeFromPanel()
{
    CBitChangeView* panel = GetBitChangePanel(false);
    if (!panel || !HasFloatingSelection())
        return false;
    return ApplyBitChangeTable(panel->BuildTable(), -1);
}

void CChrDoc::OnApplyBitChange() { ApplyBitChangeFromPanel(); }

void CChrDoc::OnRegisterInBitChange() { RegisterInBitChange(); }

void CChrDoc::OnUpdateBitChangeCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasLinkedPalette() && HasFloatingSelection());
}
