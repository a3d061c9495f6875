// CPreviewScreenGroup: the BG layers, their file entries and the BG numbering rules.
#include "preview/PreviewScreenGroup.h"

#include "preview/PreviewDocuments.h"

#include <utility>

// Owns the list of BG layers and decides which BG number and priority each one gets. List order is
// the input: UpdateBgAssignment numbers the shown layers by kind and, with automatic priority on,
// ranks them by position. The results are written into the layers themselves, and the lookups by
// BG number, the BG mode and the extended palette test work from there. Adding, removing or
// swapping layers doesn't renumber them, so the assignment has to be run again afterwards.
CPreviewScreenGroup::CPreviewScreenGroup()
    : CPreviewItem("Bg_", StateAutoPriority | StateAutoRelated),
      m_normalPaletteFile("NormalPaletteFile_", PreviewFilePalette)
{
    m_normalPaletteFile.SetParent(this);
    CPreviewScreenGroup::Reset();
}

void CPreviewScreenGroup::Reset()
{
    m_state = StateAutoPriority | StateAutoRelated;
    m_normalPaletteFile.Reset();
    RemoveAllScreens();
    AddScreen();
    m_3dPriority = 0;
}

int CPreviewScreenGroup::Write(CPropertyList* list, const char* parentKey) const
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Write(list, parentKey);
    result &= m_normalPaletteFile.Write(list, key);
    result &= WriteInt(list, key + "Screens", (long)m_screens.size());
    result &= WriteItems(list, key, m_screens);
    result &= WriteInt(list, key + "3DPriority", m_3dPriority);
    return result;
}

int CPreviewScreenGroup::Read(const CPropertyList* list, const char* parentKey)
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Read(list, parentKey);
    result &= m_normalPaletteFile.Read(list, key);
    int count = 0;
    if (!ReadCount(list, key + "Screens", MaxPreviewScreens, count))
        result = 0;
    // The layers have to exist before ReadItems can fill them, so the old ones are replaced by
    // count new ones; with a rejected count the list ends up empty.
    RemoveAllScreens();
    for (int i = 0; i < count; ++i)
        AddScreen();
    result &= ReadItems(list, key, m_screens);
    result &= ReadInt(list, key + "3DPriority", m_3dPriority);
    RefreshNormalPaletteFile();
    // Runs last because numbering needs the state of the complete list. It overrides the BG
    // numbers read from the file, and the priorities too if they are automatic.
    UpdateBgAssignment();
    return result;
}

CPreviewScreenItem* CPreviewScreenGroup::AddScreen()
{
    m_screens.push_back(std::make_unique<CPreviewScreenItem>());
    CPreviewScreenItem* layer = m_screens.back().get();
    layer->Reset();
    layer->SetParent(this);
    return layer;
}

void CPreviewScreenGroup::RemoveAllScreens() { m_screens.clear(); }

void CPreviewScreenGroup::SwapScreens(int i, int j)
{
    const int count = GetScreenCount();
    if (i == j || i < 0 || j < 0 || i >= count || j >= count)
        return;
    std::swap(m_screens[(size_t)i], m_screens[(size_t)j]);
}

CPreviewScreenItem* CPreviewScreenGroup::GetScreen(int i) const
{
    return i >= 0 && i < GetScreenCount() ? m_screens[(size_t)i].get() : nullptr;
}

CPreviewScreenItem* CPreviewScreenGroup::GetScreenByBg(int n, bool exchange) const
{
    // The range check also keeps -1 from matching a layer that has no number.
    if (n < 0 || n > 3)
        return nullptr;
    for (const auto& layer : m_screens)
        if (layer->GetBgNumber(exchange) == n)
            return layer.get();
    return nullptr;
}

void CPreviewScreenGroup::GetLayerValuesByBg(PreviewLayerValues (&bg)[4]) const
{
    for (int n = 0; n < 4; ++n) {
        const CPreviewScreenItem* layer = GetScreenByBg(n, true);
        bg[n] = layer ? layer->GetLayerValues() : PreviewLayerValues();
    }
}

int CPreviewScreenGroup::GetBgMode() const
{
    PreviewLayerValues bg[4];
    GetLayerValuesByBg(bg);
    return CDisplayRegisters::GetBgMode(bg[2], bg[3]);
}

bool CPreviewScreenGroup::UsesExtendedPalette() const
{
    PreviewLayerValues bg[4];
    GetLayerValuesByBg(bg);
    return CDisplayRegisters::UsesExtendedPalette(bg);
}

void CPreviewScreenGroup::AssignBgNumbers()
{
    std::vector<CPreviewScreenItem*> shown;
    for (auto& layer : m_screens) {
        layer->m_bgSurface = -1;
        // A fifth shown layer keeps -1. A shown layer that none of the passes below accepts also
        // keeps -1, though it has used up one of the four places.
        if (layer->HasState(CPreviewScreenItem::StateShown) && shown.size() < 4)
            shown.push_back(layer.get());
    }
    int next = 3;
    // Each pass continues from the number the previous one left. With shown text layers A and B,
    // neither extended, followed by a plain affine C, C gets 3, then B gets 2 and A gets 1.
    auto pass = [&](bool (*fits)(const CPreviewScreenItem&)) {
        for (auto it = shown.rbegin(); it != shown.rend() && next >= 0; ++it)
            if (fits(**it))
                (*it)->m_bgSurface = next--;
    };
    pass([](const CPreviewScreenItem& layer) { return layer.IsExtendedAffine(); });
    pass([](const CPreviewScreenItem& layer) { return layer.IsPlainAffine(); });
    pass([](const CPreviewScreenItem& layer) {
        return layer.GetKind() == CPreviewScreenItem::StateKindText &&
               layer.HasState(CPreviewScreenItem::StateExtended);
    });
    pass([](const CPreviewScreenItem& layer) {
        return layer.GetKind() == CPreviewScreenItem::StateKindText &&
               !layer.HasState(CPreviewScreenItem::StateExtended);
    });
}

void CPreviewScreenGroup::AssignPriorities()
{
    int priority = 0;
    // Hidden layers keep their old priority and use up no number: shown, hidden, shown gives 0,
    // unchanged, 1.
    for (auto& layer : m_screens)
        if (layer->HasState(CPreviewScreenItem::StateShown))
            layer->m_priority = priority++;
}

void CPreviewScreenGroup::UpdateBgAssignment()
{
    AssignBgNumbers();
    if (HasState(StateAutoPriority))
        AssignPriorities();
}

void CPreviewScreenGroup::RefreshNormalPaletteFile()
{
    m_normalPaletteFile.RefreshOpenState();
    CPreviewPaletteFacts palette;
    // A palette that is named but not open falls through both branches, which keeps the last known
    // size. An open one of 16 by 16 colours takes 512 bytes.
    if (m_normalPaletteFile.IsNamed() &&
        GetPreviewDocuments().GetPalette(m_normalPaletteFile.m_fileName, palette))
        m_normalPaletteFile.m_dataSize = palette.width * palette.height * 2;
    else if (!m_normalPaletteFile.IsNamed())
        m_normalPaletteFile.m_dataSize = 0;
}
