// CPaletteData: the window-free content of a palette document: a rectangular array of
// colours (0x00BBGGRR, stored row by row) with its logical shape, the alternate array that
// other editors read while an edit is shown live, the comment, the undo history of
// whole-palette snapshots, and the palette files ".zcl" (tagged blocks), ".vcl" (raw
// words) and ".kcl" (previous-generation raw 16 x 16), plus the default palettes of the
// "Defaults" folder beside the program.
// Every reader checks the whole file before it touches the palette: a refused file leaves
// colours, shape, comment and undo history exactly as they were.
#pragma once
#include <windows.h>
#include <list>
#include <vector>
#include "platform/String.h"

// One whole-palette undo snapshot.
struct CPaletteSnapshot {
    std::vector<DWORD> m_colors;  // a copy of width x height colours
    int m_id = -1;                // the extended-palette number shown when it was taken
    bool m_closing = false;       // pushed to hold the newest state before an undo
};

class CPaletteData
{
public:
    // The palette shapes the editor creates, as NewPalDocOption numbers them.
    enum PaletteKind { Kind16x16 = 0, Kind256x1 = 1, Kind256x16 = 2 };
    enum { DefaultUndoLevels = 100, MaxUndoLevels = 500 };
    // The most entries a palette may hold (256 x 16).
    enum { MaxEntries = 4096 };

    // An empty palette (0 x 0), no comment, no undo history, not modified, new.
    CPaletteData();
    virtual ~CPaletteData();
    CPaletteData(const CPaletteData&) = delete;
    CPaletteData& operator=(const CPaletteData&) = delete;

    // --- shape ---------------------------------------------------------------------
    // Storage entries per row / rows.
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // The shape chosen at creation or read from the file.
    int GetLogicalWidth() const { return m_logicalWidth; }
    int GetLogicalHeight() const { return m_logicalHeight; }
    // Sets the logical shape (0, 0 clears it, so that the next Resize sets it).
    void SetLogicalSize(int width, int height);
    // Frees the undo history, makes both arrays width x height with the placeholder fill
    // (256 / width) x (256 / height) x column x row, and takes the size as the logical
    // size when that is unset. False (nothing changed) for a size that is not positive,
    // holds more than MaxEntries entries, or cannot be allocated.
    virtual bool Resize(int width, int height);
    // Sets the logical shape of kind (0 16 x 16, 1 256 x 1, 2 256 x 16) and resizes to
    // it; false for another kind or when Resize fails.
    bool CreateShape(int kind);
    // 2 for storage 256 x 16, 1 for 256 x 1 or for 16 x 16 with a logical width of 256,
    // 0 for other 16 x 16, -1 for any other size.
    int GetPaletteType() const;
    // The text of the "Palette Type" property: "Standard Palette (256x1)" for 256 entries
    // when the logical width or the width is 256, "Standard Palette (16x16)" for other
    // 256 entries, "Extended Palette" for 4096 entries (texts of the string table). False
    // with text unchanged for any other entry count.
    bool GetPaletteTypeText(CString& text) const;
    // True when width x height is one of the shapes 16 x 16, 256 x 1 and 256 x 16.
    static bool IsPaletteShape(DWORD width, DWORD height);

    // --- colours -------------------------------------------------------------------
    // The alternate array while a live flag is set, else the colours (width x height
    // entries; nullptr while the palette is empty).
    const DWORD* GetColorArray() const;
    // Number of entries of either array.
    int GetColorCount() const { return m_width * m_height; }
    // Entry index of GetColorArray; 0 outside the array.
    DWORD GetColorAt(int index) const;
    // The colour at (column, row), read like GetColorArray; 0 outside the palette.
    DWORD GetColor(int column, int row) const;
    // Mode 6: entry index; 7: entry palette x 16 + index; 8: entry palette x 256 + index;
    // read like GetColorAt; 0 for other modes and entries outside the array.
    DWORD GetColorByMode(int index, int palette, int mode) const;
    // Stores a colour at (column, row); ignored outside the palette.
    void SetColor(int column, int row, DWORD color);
    // The plain colours, whatever the live flags (nullptr while empty).
    const DWORD* GetColors() const { return m_colors.empty() ? nullptr : m_colors.data(); }
    // The alternate array, for a view to write its live grid colours into (nullptr while empty).
    DWORD* GetAlternateColors() { return m_altColors.empty() ? nullptr : m_altColors.data(); }
    // Copies the colours into the alternate array.
    void CopyColorsToAlternate();
    // The live colours of a view's grid (256 entries) over a fresh copy of the colours: the
    // whole palette for kinds 0 and 1; for kind 2 the 256 entries of the extended palette
    // shown (nothing for a number outside 0 to 15); for any other shape a plain copy.
    void TakeLiveGridColors(const DWORD* gridColors, int extendedPalette);

    // --- live flags (owned by the palette views) -----------------------------------
    // Set while a colour-panel change is being dragged.
    void SetLiveEditFlag(bool on) { m_liveEdit = on; }
    bool IsLiveEdit() const { return m_liveEdit; }
    // Set while a view shows edits in real time.
    void SetLiveViewFlag(bool on) { m_liveView = on; }
    bool IsLiveView() const { return m_liveView; }

    // --- comment -------------------------------------------------------------------
    const CString& GetComment() const { return m_comment; }
    void SetComment(const char* comment) { m_comment = comment ? comment : ""; }

    // --- modified state ------------------------------------------------------------
    // The modified flag; a document that owns its own flag overrides both.
    virtual bool IsPaletteModified() const { return m_modified; }
    virtual void SetPaletteModified(bool modified) { m_modified = modified; }
    // True while the palette was never saved or opened from a file.
    virtual bool IsNewPalette() const { return m_new; }
    void SetNewPalette(bool isNew) { m_new = isNew; }

    // --- undo ----------------------------------------------------------------------
    // Snapshots kept from the current one towards older ones (clamped to 1..500).
    void SetUndoLevels(int levels);
    int GetUndoLevels() const { return m_undoLevels; }
    // Called before an edit: stores the current colours with id as the newest snapshot,
    // after cutting off any redo snapshots (nothing is stored when that leaves only the
    // oldest snapshot, which already holds them; a closing snapshot is replaced), keeps at
    // most the undo levels from the current snapshot back, and marks the palette modified.
    // The first snapshot of an unmodified palette is the saved one. False only when the
    // very first snapshot cannot be made.
    bool PushUndo(int id);
    // Steps back one snapshot, first storing the newest state as a closing snapshot so that
    // Redo can return to it, and restores its colours into both arrays. Returns the id of
    // the snapshot it started from; -1 (nothing done) without a history.
    int Undo();
    // Steps forward one snapshot and restores its colours into both arrays. Returns the id
    // of the snapshot it started from; -1 when there is nothing to redo.
    int Redo();
    // True during a live edit, or when there is a snapshot to go back to.
    bool CanUndo() const;
    // False during a live edit; else true when the current snapshot has a newer one.
    bool CanRedo() const;
    // The id of the current snapshot, -1 when there is none.
    int GetUndoId() const;
    // Frees the whole undo history (no current and no saved snapshot).
    void FreeUndo();
    // Number of snapshots held.
    int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
    // After a successful save: makes the saved state a snapshot when edits were made since
    // the newest one, marks it as the one on disk, clears the modified flag and the new state.
    void MarkSaved();
    // Start Over: a new palette gets its logical shape with the default colours; one with
    // a file re-reads path. Then the undo history, the live-edit flag and the modified flag
    // are cleared. False (palette unchanged) when the file cannot be read.
    bool StartOver(const char* path);

    // --- files ---------------------------------------------------------------------
    // Opens path by its extension: ".vcl" raw, anything else native. True on success, and
    // the palette then counts as one with a file (no longer new).
    bool ReadPalette(const char* path);
    // Writes path by its extension: ".vcl" raw, ".kcl" the ".kcl" form, anything else
    // native. True on success.
    bool WritePalette(const char* path);
    // The bytes WritePalette writes for path's kind; false after the report of a failure.
    bool BuildPaletteFile(const char* path, std::vector<BYTE>& bytes);
    // ".zcl". A file that cannot be opened shows "Color palette file could not be opened.";
    // a wrong header, a wrong block, a shape other than 16 x 16, 256 x 1 and 256 x 16, or
    // colour data of another length shows "<path>\n\nUnknown format or damaged file.".
    // Returns false with the palette unchanged in all those cases.
    bool ReadNativePalette(const char* path);
    // ".zcl": header, "PALT" (the colours shown, so a live edit in progress is saved as
    // seen) and "CMNT". The file is replaced only once the whole content was built. False after the open
    // failure ("<path>\n\nPath does not exist.") or a file error (its own report).
    bool WriteNativePalette(const char* path);
    // ".vcl": 512 bytes open as 16 x 16, 8192 bytes as 256 x 16; any other length is
    // refused as damaged. False with the palette unchanged on failure.
    bool ReadRawPalette(const char* path);
    // ".vcl": the colour words of the stored colours, row by row. False on a file error.
    bool WriteRawPalette(const char* path);
    // ".kcl": the first 512 bytes as a 16 x 16 palette; a shorter file shows "This file
    // cannot be read because it is in a unknown format." and changes nothing. True on success.
    bool ImportKvaPalette(const char* path);
    // ".kcl": the same bytes as WriteRawPalette.
    bool WriteKvaPalette(const char* path);
    // The bytes of the ".zcl" and ".vcl" files; false after the report of a failure.
    bool BuildNativePalette(std::vector<BYTE>& bytes);
    bool BuildRawPalette(std::vector<BYTE>& words);
    // Clears every colour to black, then reads "Color_<logical height>_<logical width>.zcl"
    // from the defaults folder when it exists. Shows no message when it is missing.
    void LoadDefaultPalette();
    // The folder of the default palettes: the program folder followed by "Defaults".
    virtual CString GetDefaultPaletteFolder() const;
    // The file name of the default palette of a logical shape.
    static CString GetDefaultPaletteName(int logicalWidth, int logicalHeight);

private:
    using SnapshotList = std::list<CPaletteSnapshot>;
    using SnapshotPos = SnapshotList::iterator;

    // Replaces shape, colours and comment at once (the readers' last step).
    bool TakeColors(int width, int height, const std::vector<DWORD>& colors);
    bool HasCurrent() const { return m_current != m_undo.end(); }
    bool HasOlder(SnapshotPos pos) const { return pos != m_undo.begin(); }
    bool HasNewer(SnapshotPos pos) const { return std::next(pos) != m_undo.end(); }
    // Frees every snapshot older than the undo levels allow, counted from the current one.
    void TrimUndo();
    // Copies a snapshot's colours into both arrays.
    void RestoreSnapshot(const CPaletteSnapshot& snapshot);

    int m_width = 0;
    int m_height = 0;
    int m_logicalWidth = 0;
    int m_logicalHeight = 0;
    SnapshotList m_undo;    // oldest first
    SnapshotPos m_current;  // the state Undo returns to; m_undo.end() when none
    SnapshotPos m_saved;    // the state on disk; m_undo.end() when none
    bool m_liveEdit = false;
    bool m_liveView = false;
    CString m_comment;
    std::vector<DWORD> m_colors;
    std::vector<DWORD> m_altColors;
    bool m_modified = false;
    bool m_new = true;
    int m_undoLevels = DefaultUndoLevels;
};
