// CPreviewCellItem: the OBJ layer of a preview setup: its multi-cell, cell, character and
// colour palette files and the animation entries it shows, with the rules that keep the
// files' sizes and flags in step with their open documents and, while automatic related
// files are on (bit 14), follow the links from the multi-cell file down to the palette.
#pragma once

#include "preview/PreviewAnimationItem.h"
#include "preview/PreviewFileItem.h"

class CPreviewCellItem : public CPreviewItem
{
public:
    enum : DWORD {
        StateShown = 0x1,
        StateMultiCellOpen = 0x2,
        StateExtendedPalette = 0x4,
        StateFirstTarget = 0x8,
        StateSecondTarget = 0x10,
        StateFileUnits = 0x200,
        StateMappingMask = 0x1C00,
        StateMappingShift = 10,
        State256Colors = 0x2000,
        StateAutoRelated = 0x4000
    };

    // The OBJ layer after Reset.
    CPreviewCellItem();

    // State 0x4000, the four file names " ", the entries replaced by one new entry.
    void Reset() override;
    // State, the four file items, "Animations" and every entry.
    int Write(CPropertyList* list, const char* parentKey) const override;
    // The same, then the refreshes of the four files (neither resolving nor following). An
    // entry count above MaxPreviewAnimations marks the file damaged and reads no entry.
    int Read(const CPropertyList* list, const char* parentKey) override;

    // A new entry (Reset, this layer as parent) appended; returns it.
    CPreviewAnimationItem* AddAnimation();
    // Deletes every entry.
    void RemoveAllAnimations();
    // Exchanges entries i and j (nothing for the same or an invalid index).
    void SwapAnimations(int i, int j);
    // The number of entries and entry i (nullptr outside the list).
    int GetAnimationCount() const { return (int)m_animations.size(); }
    CPreviewAnimationItem* GetAnimation(int i) const;

    // The colour palette's bit 2 and DataSize from its open document.
    void RefreshPaletteFile();
    // Bit 13 and DataSize from the open character document; with follow and bit 14 its
    // linked palette becomes the colour palette.
    void RefreshCharacterFile(bool follow);
    // Mapping bits, file-unit bit and DataSize of the cell file; with resolve the cell
    // entries resolve their labels; with follow and bit 14 the cell document's character
    // file follows. Non-zero when an entry changed.
    int RefreshCellFile(bool resolve, bool follow);
    // Bit 1 and DataSize of the multi-cell file; with resolve the multi-cell entries resolve
    // their labels; with follow and bit 14 the linked cell file follows. Non-zero when an
    // entry changed.
    int RefreshMultiCellFile(bool resolve, bool follow);

    CPreviewFileItem m_multiCellFile;
    CPreviewFileItem m_cellFile;
    CPreviewFileItem m_characterFile;
    CPreviewFileItem m_colorPaletteFile;
    std::vector<std::unique_ptr<CPreviewAnimationItem>> m_animations;

private:
    bool IsFollowing(bool follow) const { return follow && HasState(StateAutoRelated); }
};

// The size in bytes of the file at path; false when its status cannot be read.
bool GetPreviewFileSize(const char* path, int& size);
// Replaces item's name by path when path names an open document of the item's kind and
// differs from the name (case ignored); true when it was replaced.
bool FollowRelatedFile(CPreviewFileItem& item, const CString& path);
