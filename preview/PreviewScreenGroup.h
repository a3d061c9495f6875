// CPreviewScreenGroup: the BG side of a preview setup: the normal BG palette file, the list of
// BG layers (at most four are numbered), the priority of a 3D BG0, and the rules that hand
// out the BG numbers and priorities and derive the BG mode.
#pragma once

#include "preview/PreviewScreenItem.h"

class CPreviewScreenGroup : public CPreviewItem
{
public:
    enum : DWORD {
        StateEnabled = 0x1,
        StateAutoPriority = 0x2,
        StateBackdropFirst = 0x4,
        StateBackdropSecond = 0x8,
        StateAutoRelated = 0x10,
        StateExchangeBg01 = 0x20
    };

    // The group after Reset.
    CPreviewScreenGroup();

    // State 0x12, normal palette " ", the layers replaced by one new layer, 3DPriority 0.
    void Reset() override;
    // State, the normal palette file, "Screens", every layer and "3DPriority".
    int Write(CPropertyList* list, const char* parentKey) const override;
    // The same; then the normal palette refresh and the BG assignment. A layer count above
    // MaxPreviewScreens marks the file damaged and reads no layer.
    int Read(const CPropertyList* list, const char* parentKey) override;

    // A new layer (Reset, this group as parent) appended; returns it.
    CPreviewScreenItem* AddScreen();
    // Deletes every layer.
    void RemoveAllScreens();
    // Exchanges layers i and j (nothing for the same or an invalid index).
    void SwapScreens(int i, int j);
    // The number of layers and layer i (nullptr outside the list).
    int GetScreenCount() const { return (int)m_screens.size(); }
    CPreviewScreenItem* GetScreen(int i) const;

    // The first layer whose GetBgNumber (exchange) is n; nullptr for n outside 0-3 or none.
    CPreviewScreenItem* GetScreenByBg(int n, bool exchange) const;
    // The values of the layers on BG0-BG3 (exchange applied); a BG without a layer is not present.
    void GetLayerValuesByBg(PreviewLayerValues (&bg)[4]) const;
    // The BG mode 0-5 from the layers on BG2 and BG3; -1 for another combination.
    int GetBgMode() const;
    // True when some layer on BG0-BG3 has the extended bit.
    bool UsesExtendedPalette() const;
    // Numbers the first four shown layers from 3 down: extended affine, affine, extended
    // text, then text layers, each pass from the last layer to the first.
    void AssignBgNumbers();
    // Priorities 0, 1, 2... for the shown layers in list order.
    void AssignPriorities();
    // AssignBgNumbers, then AssignPriorities while automatic priority is on.
    void UpdateBgAssignment();
    // DataSize of the normal palette from its open document.
    void RefreshNormalPaletteFile();

    CPreviewFileItem m_normalPaletteFile;
    std::vector<std::unique_ptr<CPreviewScreenItem>> m_screens;
    int m_3dPriority = 0;
};
