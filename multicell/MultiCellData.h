// CMultiCellData and CellPlacement: one multi-cell, an ordered set of up to 256 placed cell
// animations (placement 0 is drawn last, so it is in front) with a comment and a label
// colour. A placement names an animation of the linked cell file by index only; the data
// knows nothing of that file. Also the two clipboard payloads built from placements: the
// whole multi-cell (MultiCellBlock) and a selection relative to a reference point
// (PlacementBlock). Every block read here may come from another process: its counts are
// checked against its size before anything is taken.
#pragma once

#include "platform/String.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#pragma pack(push, 1)
// One placement, 17 bytes little-endian as stored in clipboard blocks and snapshots.
struct CellPlacement {
    int32_t x;          // -256..255, dots right of the multi-cell origin
    int32_t y;          // -128..127, dots below the origin
    int32_t animation;  // index of a cell animation of the linked cell file
    uint16_t group;     // 0 = no group
    uint8_t Flag;       // 1 on every placement the editor makes; carried, never read
    uint8_t Reset;      // 0 or 1: which playback time of the canvas the placement follows
    uint8_t selected;   // 1 = selected (not stored in files)
};
#pragma pack(pop)
static_assert(sizeof(CellPlacement) == 17, "a placement is a packed 17-byte record");

// A placement record from its fields.
CellPlacement MakePlacement(int x, int y, int animation, int group = 0, int flag = 1, int reset = 0,
                            int selected = 0);

class CMultiCellData
{
public:
    enum { MaxPlacements = 256 };
    enum { MinX = -256, MaxX = 255, MinY = -128, MaxY = 127 };
    // Column kinds of the value operations (the placement table's columns; 5 has none).
    enum { KindAnimation = 0, KindGroup = 1, KindX = 2, KindY = 3, KindReset = 4, KindFlag = 5 };
    // Kinds of FlipSelected.
    enum { FlipVertical = 1, FlipHorizontal = 2 };
    // Bytes of the fixed parts of the clipboard payloads.
    enum {
        MultiCellBlockHead = 1004,
        MultiCellBlockTail = 17,
        CommentField = 1000,
        PlacementBlockHead = 12,
        PlacementBlockTail = 17
    };

    // No placements, label index 0 with the colour of index 0, an empty comment.
    CMultiCellData();

    // --- fields -------------------------------------------------------------------------------
    // Number of placements (0..256).
    int GetCount() const { return static_cast<int>(m_placements.size()); }
    // The placements in drawing order.
    const std::vector<CellPlacement>& GetPlacements() const { return m_placements; }
    // Label index: -1 explicit colour, 0 none, 1..7 a fixed colour.
    int GetLabelIndex() const { return m_labelIndex; }
    // The label colour 0x00BBGGRR.
    COLORREF GetLabelColor() const { return m_labelColor; }
    // Writes the colour word alone (the label index stays).
    void SetLabelColor(COLORREF color) { m_labelColor = color; }
    // Stores the index and its colour: -1 the given colour, 0 the system colour of active
    // borders, 1..7 the fixed table. An index outside -1..7 (only from damaged data) is
    // stored as 0.
    void SetLabel(int index, COLORREF color);
    // The colour of a fixed label index 1..7 (0 for others).
    static COLORREF FixedLabelColor(int index);
    const CString& GetComment() const { return m_comment; }
    void SetComment(const char* text) { m_comment = text ? text : ""; }

    // --- placements ---------------------------------------------------------------------------
    // Appends the record as given (no clamping); its index, or -1 when 256 are held.
    int AppendPlacement(const CellPlacement& record);
    // Inserts the record at index (0..count) and clamps its position; 1, or 0 when 256 are
    // held or the index is outside 0..count.
    int InsertPlacement(int index, const CellPlacement& record);
    // Overwrites the placement and clamps its position; 1, or 0 for an index not below count.
    int SetPlacement(int index, const CellPlacement& record);
    // A copy of the placement; beyond the count a default record (zeros, Flag 1).
    CellPlacement GetPlacement(int index) const;
    // Kind 0 inserts a new placement of animation (value & 0xFFFF) at index; kinds 1, 4, 5
    // set group, Reset, Flag. 1 when done; 0 for other kinds, a bad index, or 256 held.
    int SetPlacementValue(int kind, int index, int value);
    // Kinds 2 and 3: x or y from decimal text, clamped; text that is no number leaves the
    // value and still returns 1. 0 for other kinds, a bad index or 256 held.
    int SetPlacementValueFromText(int kind, int index, const char* text);
    // Removes the placement (nothing for a bad index).
    void DeletePlacement(int index);
    // Removes every selected placement, keeping the order of the others.
    void DeleteSelected();
    // Removes everything (placements only).
    void RemoveAll() { m_placements.clear(); }

    // --- selection and groups -----------------------------------------------------------------
    // Selects the placement and, unless Shift is held now, the rest of its group.
    void SelectPlacement(int index);
    // As above with the Shift state given.
    void SelectPlacement(int index, bool shiftHeld);
    // Clears every mark; 1 when any was set.
    int ClearSelection();
    int GetSelectedCount() const;
    // The lowest selected index (above start); -1 when none.
    int GetFirstSelected() const;
    int GetNextSelected(int start) const;
    // Groups the selection under the lowest unused group number, or ungroups it (0).
    void GroupSelected(bool makeGroup);
    // 1 when a selected placement has a group.
    int IsSelectionGrouped() const;
    // The lowest number at or above start (at least 1) that no placement uses as its group;
    // may exceed 0xFFFF only when start is that high.
    int GetFreeGroupNumber(int start) const;

    // --- moves --------------------------------------------------------------------------------
    // y = -y (FlipVertical) or x = -x (FlipHorizontal) of each selected placement, unclamped.
    void FlipSelected(int kind);
    // Moves all placements, or the selected ones, by (dx, dy): nothing at all when one of
    // them would leave the canvas range. 1 when they moved.
    int MovePlacements(int dx, int dy, bool all);
    // Arrow keys VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN move the selection by 1 (8 with large).
    int MoveSelectedByKey(UINT key, bool large);
    // The selected placements move to indices 0, 1, ...; selected and others each keep
    // their relative order.
    void BringSelectedToFront();

    // --- animation indices --------------------------------------------------------------------
    // Animation a becomes b and b becomes a in every placement.
    void SwapAnimationIndex(int a, int b);
    // Removes every placement of the animation.
    void RemoveAnimationReferences(int animation);
    // Applies one entry of a cell file's index remap notice ((new << 16) | old, new 0xFFFF
    // for a deletion).
    void ApplyRemapEntry(DWORD entry);

    // --- copies and clipboard -----------------------------------------------------------------
    // Makes other an exact copy (placements with their marks, label, comment).
    void CopyTo(CMultiCellData& other) const;
    // The MultiCellBlock bytes: count, the comment in 1000 bytes (cut to 999), the records.
    std::vector<BYTE> BuildClipboardBlock() const;
    // The block in a movable shareable global memory block; nullptr when allocation fails.
    HGLOBAL CreateClipboardBlock() const;
    // Clears the selection and appends the records of a MultiCellBlock of size bytes (those
    // beyond 256 dropped), their positions clamped onto the canvas. False, nothing changed,
    // for a block whose count does not fit its size; nothing appended when 256 are held.
    bool AppendFromClipboardBlock(const BYTE* block, size_t size);
    // The PlacementBlock bytes of the selected placements, positions made relative to (x0, y0).
    std::vector<BYTE> BuildPlacementBlock(int x0, int y0) const;
    // Pastes a PlacementBlock at (x0, y0): groups renumbered to numbers not in use, records
    // inserted at the front or appended, positions clamped onto the canvas either way,
    // arriving with their marks.
    // False, nothing changed, for a damaged block; nothing happens when 256 are held.
    bool PastePlacements(const BYTE* block, size_t size, int x0, int y0, bool atFront);

    // Reads the records of a PlacementBlock of size bytes; false (out untouched) for a block
    // whose count does not fit its bytes or exceeds the 256 placements a multi-cell holds.
    static bool ReadPlacementBlock(const BYTE* block, size_t size, std::vector<CellPlacement>& out);

    // x clamped to -256..255, y to -128..127.
    static void ClampPosition(CellPlacement& record);

private:
    std::vector<CellPlacement> m_placements;
    COLORREF m_labelColor;
    int m_labelIndex = 0;
    CString m_comment;
};
