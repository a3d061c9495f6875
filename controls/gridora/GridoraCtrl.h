// GridoraCtrl.h: CGridoraCtrl, the grid palette control: a palette of colour entries shown
// as a grid of cells with markers, row and column numbers, check marks, selector frames
// and a selection outline. It holds the per-entry arrays (host colour values, display
// colours, flags, move mapping), maps entries onto cells, computes its layout and paints.
#pragma once

#include <windows.h>
#include <cstdint>
#include <vector>

#include "GridoraBlock.h"
#include "platform/OleControl.h"
#include "platform/OleDataSource.h"
#include "platform/OleDropTarget.h"

class CGridoraCtrl;

// The one-shot timer a press on a cell starts (the 500 ms drag arm). The control starts and
// kills it through this object so that a test can take the place of the clock.
class CGridoraTimer
{
public:
    virtual ~CGridoraTimer() = default;
    // Starts timer id of the window to fire WM_TIMER after ms milliseconds.
    virtual void Start(HWND window, UINT_PTR id, UINT ms) { ::SetTimer(window, id, ms, nullptr); }
    // Stops timer id of the window; nothing when it is not running.
    virtual void Kill(HWND window, UINT_PTR id) { ::KillTimer(window, id); }
};

// The control's drop target: hands the drag of a colour block to its control.
class CGridoraDropTarget : public COleDropTarget
{
public:
    // A target serving owner (which outlives it).
    explicit CGridoraDropTarget(CGridoraCtrl* owner) : m_owner(owner) {}
    // Reads and checks the dragged block (CGridoraCtrl::DragEnter); the effect, or none.
    DWORD OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    // Moves the drop position (CGridoraCtrl::DragOver); the effect, or none.
    DWORD OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    // Restores what the drag showed and frees the block copy.
    void OnDragLeave(CWnd* window) override;
    // Commits the drop (CGridoraCtrl::Drop); FALSE when the control is read-only.
    BOOL OnDrop(CWnd* window, COleDataObject* data, DWORD effect, CPoint point) override;
    // A drop no step accepts cleans up as a leave does.
    DWORD OnDropEx(CWnd* window, COleDataObject* data, DWORD effect, DWORD allowed, CPoint point) override;

private:
    CGridoraCtrl* m_owner;
};

class CGridoraCtrl : public COleControl
{
public:
    // Hit-area codes of a point (see HitArea).
    enum HitCode {
        hitNone = 0,
        hitCell = 1,
        hitFrame = 2,
        hitLeftMarker = 3,
        hitTopMarker = 4,
        hitRightMarker = 5,
        hitBottomMarker = 6,
        hitLeftNumbers = 7,
        hitTopNumbers = 8,
        hitRightNumbers = 9,
        hitBottomNumbers = 10
    };

    // A new control with the defaults: no entries, no grid, style 60, selectors -1.
    CGridoraCtrl();
    ~CGridoraCtrl() override;
    // Creates a control for the class factory; its reference count is 1.
    static IUnknown* CreateObject();

    // ---- model ----
    // Reallocates the four per-entry arrays for max entries (colours, display colours and
    // flags zero, mapping the identity); FALSE, leaving no entries, when max < 1 or out of memory.
    BOOL SetPaletteSize(short max);
    // Number of entries.
    short GetPaletteSize() const { return static_cast<short>(m_max); }
    // Host colour value of entry i; 0 for an index outside the entries.
    long GetPalette(short i) const;
    // Sets the host colour value of entry i; ignored outside the entries. No repaint.
    void SetPalette(short i, long value);
    // Display colour (0x00BBGGRR) of entry i; 0 outside the entries.
    OLE_COLOR GetWindowsPalette(short i) const;
    // Sets the display colour of entry i; ignored outside the entries. No repaint.
    void SetWindowsPalette(short i, OLE_COLOR value);
    // Flag word of entry no (bit 0: check mark); 0 outside the entries.
    long GetFlag(short no) const;
    // Sets the flag word of entry no; FALSE outside the entries. No repaint.
    BOOL SetFlag(short no, long flag);
    // Old index of the entry now at i after a move (identity otherwise); 0 outside.
    long GetMapping(int i) const;
    // Grid size and first entry shown; recomputes the layout, no repaint.
    void SetViewPort(short columns, short rows, short offset);
    // Writes columns and rows through non-null pointers; returns the first entry shown.
    short GetViewPort(short* columns, short* rows) const;
    // 256 random grey entries in a 16 x 16 grid with every marker and number; FALSE when
    // the entries cannot be allocated.
    BOOL SetDefault();
    // A new GDI palette of the display colours owned by the caller; null without entries.
    HPALETTE CreatePalette() const;

    // ---- cells and entries ----
    // Entry shown in cell (c, r), or -1 outside the grid.
    int CellToEntry(int c, int r) const;
    // Entry of cell (c, r) with c and r clamped into the grid and the result into the entries.
    int CellToEntryClamped(int c, int r) const;
    // Cell of an entry: (index mod columns, index div columns); (-1, -1) without columns.
    POINT EntryToCell(int index) const;
    // Row-major index to column-major; -1 without a grid.
    int RowToColumnMajor(int i) const;
    // Column-major index to row-major; -1 without a grid or when j falls outside it.
    int ColumnToRowMajor(int j) const;

    // ---- selection (methods of the automation interface) ----
    // Sets selector 0..3 to an entry (-1 none, -2 not in use); selector 0 also becomes the
    // anchor and end. FALSE for a bad selector or entry. No repaint.
    BOOL SetSelection(short selector, short no);
    // A selector's value; -1 for a selector outside 0..3.
    short GetSelection(short selector) const;
    // Sets the selection rectangle by cells; FALSE when a cell lies outside the grid. No repaint.
    BOOL SetSelections(short left, short top, short right, short bottom);
    // The selection rectangle by cells through non-null pointers; FALSE without a selection.
    BOOL GetSelections(short* left, short* top, short* right, short* bottom) const;
    // Sets a line selection of len entries from start in the mode's order; FALSE for bad values.
    BOOL SetSelectLine(short start, short len);
    // The line selection (first entry and length) through non-null pointers; FALSE without one.
    BOOL GetSelectLine(short* start, short* len) const;
    // Whether cell (x, y) lies inside the selection in the current mode.
    BOOL IsSelect(short x, short y) const;
    // Toggles the check marks of the selection when cell (x, y) is in it, else of that cell
    // alone; only entries that exist are touched. No repaint.
    void InvertCheckSelections(short x, short y);
    // Entry under a point of the client area, -1 when the point is not on a cell.
    short HitTest(long x, long y) const;

    // ---- colour block transfer ----
    // Puts the selection on the clipboard as a colour block and fires Copied; FALSE when
    // there is no selection or the clipboard refuses it.
    BOOL CopyToClipboard();
    // Whether the clipboard offers a colour block in global memory.
    BOOL CanPaste();
    // Fires PrePaste and writes the clipboard's block at cell (x, y) with selection; FALSE
    // when no valid block is there or the host vetoed. A malformed block is refused unread.
    BOOL Paste(short x, short y);
    // The mode word a block written by this control carries.
    int ModeWord() const;
    // Writes the selection as a colour block into new global memory (the caller owns it);
    // null without a selection or memory.
    HGLOBAL WriteBlock() const;
    // Writes a validated block's entries at cell (x, y), with selection when select is set,
    // and fires Pasted when anything was written; whether anything was written.
    bool WriteBlockAt(const CGridoraBlock& block, int x, int y, bool select);
    // Drag-and-drop steps of the drop target (kind 1 with Ctrl, else 2); the point is in
    // client coordinates. Enter and over return the effect the drop would have.
    DWORD DragEnter(COleDataObject* data, DWORD keyState, POINT point);
    DWORD DragOver(DWORD keyState, POINT point);
    void DragLeave();
    BOOL Drop(POINT point);
    // Starts the drag of the selection (the pointer left the pressed cell); runs the
    // drag-and-drop loop and applies `nKeepSelection`.
    void StartDrag();
    // The drop cell of the block being dragged or armed.
    POINT GetDropCell() const { return {m_dropColumn, m_dropRow}; }
    // Whether a drag is armed (a press inside the selection or a held press).
    bool IsDragArmed() const { return m_dragArmed != 0; }
    // Whether a move inside the control is under way (a snapshot exists).
    bool IsMoving() const { return !m_moveSnapshot.empty(); }
    // Replaces the clock of the drag arm (null: the window's timer); the caller keeps it.
    void SetTimerSource(CGridoraTimer* timer) { m_timer = timer ? timer : &m_windowTimer; }
    // The current capture mode (0 none, 1 cells, 2 check toggling, 3..6 markers).
    int GetCaptureMode() const { return m_captureMode; }

    // ---- layout ----
    // Recomputes the markers, margins and number strips from the client size and style,
    // and the numbers' font. Nothing without a grid.
    void RecalcLayout();
    // The control rectangle (whole cells) within client.
    RECT GetControlRect(const RECT& client) const;
    // The grid rectangle: the control rectangle less margins and frame.
    RECT GetGridRect(const RECT& client) const;
    // Hit area of a point; value gets the entry (cell), the row or the column the area
    // reports, cell the entry's cell. A cell that shows no entry counts as no area.
    int HitArea(POINT pt, int* value, POINT* cell) const;

    // ---- properties ----
    // `style` bits (markers, numbers, drop and line limits).
    long GetStyle() const { return m_style; }
    // Sets `style`: marks modified, recomputes the layout, repaints.
    void SetStyle(long style);
    // `SelectMode`: 0 rectangle, 1 horizontal line, 2 vertical line.
    short GetSelectMode() const { return m_selectMode; }
    // Sets `SelectMode`: repaints, marks modified.
    void SetSelectMode(short mode);
    // `EnableShadowPalette`: raised cells on deep-colour displays.
    BOOL GetEnableShadowPalette() const { return m_enableShadowPalette; }
    // Sets `EnableShadowPalette` (shown at the next paint).
    void SetEnableShadowPalette(BOOL v) { m_enableShadowPalette = v; }
    // `EnableLineDraw`: the band round selector 0's row.
    BOOL GetEnableLineDraw() const { return m_enableLineDraw; }
    // Sets `EnableLineDraw`: repaints, marks modified.
    void SetEnableLineDraw(BOOL v);
    // `EnableInsertMode`.
    BOOL GetEnableInsertMode() const { return m_enableInsertMode; }
    // Sets `EnableInsertMode` (no repaint).
    void SetEnableInsertMode(BOOL v) { m_enableInsertMode = v; }
    // `bRestoreSelections` as last set.
    BOOL GetRestoreSelections() const { return m_bRestoreSelections; }
    // Sets `bRestoreSelections`; `nKeepSelection` becomes 2 for TRUE, 0 for FALSE; marks modified.
    void SetRestoreSelections(BOOL v);
    // `nKeepSelection`: selection after a drag (0 reset, 1 keep the source, 2 the drop target).
    short GetKeepSelection() const { return m_nKeepSelection; }
    // Sets `nKeepSelection`; marks modified.
    void SetKeepSelection(short v);

    // ---- layout metrics of the last RecalcLayout (read by tests and the mouse code) ----
    // Width of a marker gutter and triangle.
    int GetMarkerWidth() const { return m_markerWidth; }
    // Height of a marker gutter and triangle.
    int GetMarkerHeight() const { return m_markerHeight; }
    // Width of a row-number strip.
    int GetNumberColumnWidth() const { return m_numberColumnWidth; }
    // Height of a column-number strip.
    int GetNumberRowHeight() const { return m_numberRowHeight; }
    // The left, top, right and bottom margins as a RECT's four fields.
    RECT GetMargins() const { return {m_marginLeft, m_marginTop, m_marginRight, m_marginBottom}; }
    // The numbers' font: face name into face (LF_FACESIZE) and height in points x 100.
    void GetNumberFont(char* face, int* pointsX100) const;
    // The placeholder's point size for a client width.
    static int PlaceholderPointSize(int clientWidth);
    // Whether the last paint drew raised cells (the off-screen bitmap was deep-colour).
    bool WasDeepColor() const { return m_deepColor; }
    // Sets the anchor and end of the selection directly (the mouse code's path).
    void SetSelectionRange(int anchor, int end)
    {
        m_selAnchor = anchor;
        m_selEnd = end;
    }

    // ---- events of the event interface (nothing happens while events are frozen) ----
    // Pointer arguments are lent to the sinks for the duration of the call only.
    void FireCopied(short x, short y, short width, short height);
    void FirePasted(short x, short y);
    void FireThumbMove(short idThumb, short no);
    void FireClickPalette(short no);
    void FireMoved(long* mapping);
    void FireDblClickSelections();
    void FirePrePaste(int* result, short x, short y, int* ole, long bDrop);
    void FirePreMove(int* result, long* mapping);

    // ---- COleControl: the control's identity, table, paint and window ----
    const COleDispatchTable& GetDispatchTable() const override;
    REFIID GetDispatchIID() const override;
    REFIID GetEventIID() const override;
    void GetTypeLibID(GUID* libId, WORD* major, WORD* minor, LCID* lcid) const override;
    STDMETHODIMP GetClassID(CLSID* clsid) override;
    UINT GetUserTypeNameID() const override;
    DWORD GetMiscStatus() const override;
    int GetPropPageIDs(CLSID* pages, int max) const override;
    void OnDraw(HDC dc, const RECT& bounds, const RECT& invalid) override;
    // Loads or saves the state of version 1.4 (older versions load with defaults for what
    // they lack; another major version, damaged or out-of-range values load defaults).
    void DoPropExchange(CPropExchange* px) override;
    void AboutBox() override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    struct MoveEntry {
        uint32_t colour;
        COLORREF display;
        int index;
    };
    struct Geometry;
    LRESULT OnLButtonDown(WPARAM wp, LPARAM lp);
    LRESULT OnMouseMove(WPARAM wp, LPARAM lp);
    LRESULT OnLButtonUp(WPARAM wp, LPARAM lp);
    LRESULT OnLButtonDblClk(WPARAM wp, LPARAM lp);
    LRESULT OnOtherButtonDown(UINT msg, WPARAM wp, LPARAM lp);
    void OnArmTimer();
    bool CellUnder(POINT pt, POINT* cell, int* entry) const;
    POINT UnclampedCell(POINT pt) const;
    int LineOfPoint(POINT pt, bool byRow) const;
    void MarkerMoveTo(int mode, int value);
    void FinishToggle(POINT cellUnderPointer);
    DWORD DragOverStep(POINT point, int kind);
    void UpdateDropPosition(POINT point);
    // The linear position of the drop cell in the selection's order (rows or columns first).
    int DropLinear() const;
    // A run of n entries starting at linear, moved to lie inside the grid, or inside the drop
    // row when the style keeps moves within their row.
    int ClampRunStart(int linear, int n) const;
    void EndDragOver();
    void RestoreSnapshot();
    void PutEntry(int position, uint32_t colour, COLORREF display);
    void PutMapping(int position, int value);
    static void ReleaseClipboardSource();  // the rectangles and cell size of one paint
    void FreeArrays();
    void ApplyRowLimit();
    void ToggleEntry(int index);
    void DrawPlaceholder(HDC dc, const RECT& client);
    void DrawGrid(HDC dc, const RECT& client);
    void DrawFrameRings(HDC dc, const RECT& grid);
    void DrawMarkersAndNumbers(HDC dc, const Geometry& g);
    void DrawNumbers(HDC dc, const Geometry& g);
    void DrawCells(HDC dc, const Geometry& g);
    void DrawSelectors(HDC dc, const Geometry& g);
    void DrawSelectionOutline(HDC dc, const Geometry& g, POINT start, POINT end, int count, COLORREF colour,
                              short mode);
    RECT CellRect(const Geometry& g, int c, int r) const;
    Geometry MakeGeometry(const RECT& client) const;

    // Per-entry arrays, sized max together.
    std::vector<uint32_t> m_colors;
    std::vector<COLORREF> m_winColors;
    std::vector<int32_t> m_flags;
    std::vector<int32_t> m_mapping;

    int m_numberColumnWidth = 0;
    int m_numberRowHeight = 0;
    int m_markerWidth = 0;
    int m_markerHeight = 0;
    int m_marginLeft = 0, m_marginTop = 0, m_marginRight = 0, m_marginBottom = 0;
    int m_selEnd = -1;
    int m_selAnchor = -1;
    int m_captureMode = 0;
    int m_offset = 0;
    int m_max = 0;
    int m_columns = 0, m_rows = 0;
    int m_selectors[4] = {-1, -1, -1, -1};
    short m_blockSelectMode = 0;
    int m_dragArmed = 0, m_dragOver = 0;
    int m_grabColumn = 0, m_grabRow = 0, m_dropColumn = 0, m_dropRow = 0;
    int m_blockWidth = 0, m_blockHeight = 0;
    bool m_deepColor = false;
    BOOL m_enableInsertMode = FALSE;
    BOOL m_enableShadowPalette = TRUE;
    long m_style = 60;
    BOOL m_enableLineDraw = FALSE;
    short m_selectMode = 0;
    BOOL m_bRestoreSelections = FALSE;
    short m_nKeepSelection = 0;
    short m_frameWidth = 2;
    bool m_ctrlToggled = false;
    POINT m_ctrlCell = {-1, -1};
    std::vector<BYTE> m_blockCopy;          // the dragged block's header and entries
    std::vector<MoveEntry> m_moveSnapshot;  // positions 0..g - 1 when a move entered
    CGridoraTimer m_windowTimer;
    CGridoraTimer* m_timer = &m_windowTimer;
    COleDataSource m_dataSource;
    CGridoraDropTarget m_dropTarget{this};
    HFONT m_numberFont = nullptr;  // owned
    LOGFONTA m_numberLogFont = {};
};
