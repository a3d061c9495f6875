// CPreviewScreenItem: one BG layer of a preview setup: its screen, character and extended
// palette files, the BG number it is shown on, its scroll and start positions, its affine
// parameters, priority, sizes and comment, with the rules that keep the sizes, kind and
// colour flags in step with the open documents and, while the group's automatic related
// files are on, follow the links from the screen down to the palette.
#pragma once

#include "preview/DisplayRegisters.h"
#include "preview/PreviewFileItem.h"

class CPreviewScreenGroup;

class CPreviewScreenItem : public CPreviewItem
{
public:
    enum : DWORD {
        StateShown = 0x1,
        StateExtended = 0x2,
        StateKindMask = 0xC,
        StateKindText = 0x0,
        StateKindAffine = 0x4,
        StateFirstTarget = 0x10,
        StateSecondTarget = 0x20,
        StateMosaic = 0x40,
        State256Colors = 0x2000,
        StateSelected = 0x4000
    };

    // A layer after Reset.
    CPreviewScreenItem();

    // Every field to its default except the comment; State 0; the three file names " ".
    void Reset() override;
    // State, the three file items, the integers, the affine texts ("%.2lf", "%.2lf",
    // "%.0lf"), the sizes and the escaped comment.
    int Write(CPropertyList* list, const char* parentKey) const override;
    // The same entries; an affine text that is missing leaves its value, a scale that reads
    // as 0 (at two decimals) becomes 1.0. Then the screen, character and extended palette
    // refreshes without following related files.
    int Read(const CPropertyList* list, const char* parentKey) override;

    // BgSurface; with exchange and the group's BG0/BG1 exchange on, 0 and 1 swapped.
    int GetBgNumber(bool exchange) const;
    // The comment of the open screen document, else the stored comment.
    CString GetScreenComment() const;
    // The layer kind (State AND 0xC).
    DWORD GetKind() const { return m_state & StateKindMask; }
    // True for an affine layer without the extended bit.
    bool IsPlainAffine() const { return GetKind() == StateKindAffine && !HasState(StateExtended); }
    // True for an affine layer with the extended bit.
    bool IsExtendedAffine() const { return GetKind() == StateKindAffine && HasState(StateExtended); }

    // The layer's fields as the register values read them (present, State, priority, positions,
    // screen size and affine parameters).
    PreviewLayerValues GetLayerValues() const;
    // The scale and rotation of the layer.
    CPreviewAffineParam GetAffineParam() const { return m_affine; }
    // The affine reference point in dots for the layer's position, scale and rotation.
    CPreviewPosition GetReferencePoint() const;
    // The position whose reference point is minus v (coordinates truncated toward zero).
    POINT PositionFromReferencePoint(const CPreviewPosition& v) const;
    // The screen area in dots the layer needs from its start position on (see CVideoBanks).
    SIZE GetScreenAreaSize() const;
    // The video memory bytes of that area's map.
    DWORD GetScreenVramSize() const;

    // While the screen document is open: the start position kept inside the screen.
    void ClampStartPosition();
    // Kind, sizes, comment and DataSize from the open screen document; with follow and
    // automatic related files its character file follows. A shown layer renumbers the BGs.
    void RefreshScreenFile(bool follow);
    // Colour bits, bitmap size and DataSize from the open character document; with follow
    // and automatic related files its palette follows (extended or normal palette).
    void RefreshCharacterFile(bool follow);
    // DataSize of the extended palette from its open document.
    void RefreshExtPaletteFile();

    CPreviewFileItem m_screenFile;
    CPreviewFileItem m_characterFile;
    CPreviewFileItem m_extPaletteFile;
    int m_bgSurface = -1;
    int m_positionX = 0;
    int m_positionY = 0;
    int m_startPositionX = 0;
    int m_startPositionY = 0;
    CPreviewAffineParam m_affine;
    int m_priority = 0;
    int m_screenSizeX = 0;
    int m_screenSizeY = 0;
    int m_characterSizeX = 0;
    int m_characterSizeY = 0;
    CString m_comment;

private:
    CPreviewScreenGroup* GetGroup() const;
    bool IsFollowing(bool follow) const;
    // Reads one affine text into value; 0 (value unchanged) when missing.
    int ReadAffine(const CPropertyList* list, const CString& key, double& value, bool scale) const;
};
