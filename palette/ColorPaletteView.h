// CColorPaletteView: the form (dialog 301) of a colour palette window. Every open palette
// document is in its list (and in its dock frame's drop-down list 1003, in the same order);
// the view shows one of them in the hosted grid palette control 1002. The first window's
// view is the palette provider of the editor: the others ask it for the shown document and
// the current colour position. The view keeps six layout flags in the profile.
#pragma once

#include "docbase/DocumentServices.h"
#include "framework/ProfileLayoutView.h"
#include "palette/ColorCtrl.h"
#include "palette/ColorPickerField.h"
#include "palette/Gridoractrl.h"
#include "palette/PaletteDropPlan.h"
#include "palette/PalettePrintLayout.h"
#include "palette/PaletteWorkBuffer.h"
#include "palette/PaletteDocViews.h"
#include "platform/FormView.h"
#include "platform/OleControlSite.h"

#include <vector>

class CComboBox;
class CPalDoc;

class CColorPaletteView : public CFormView,
                          public IPaletteDocViews,
                          public IDocumentNoticeListener,
                          public CProfileLayoutView,
                          public COleEventSinkOwner
{
    DECLARE_DYNCREATE(CColorPaletteView)
public:
    CColorPaletteView();
    // Unregisters the view from the palette documents; the documents stay open.
    ~CColorPaletteView() override;

    // The six persisted flags, in stored order.
    enum LayoutFlag {
        FlagEditPanel,   // colour edit panel shown (command 33004)
        FlagSubPalette,  // sub-palette panel (always 0)
        FlagRealTime,    // real-time mode (33148)
        FlagSelectLine,  // select-line mode (33150)
        FlagDotsOff,     // character-dot arrangement off (33161)
        FlagEditMode,    // 0 copy, 1 replace, 2 arrange, 3 combine
        LayoutFlagCount
    };

    // Sets the docking-window id (32802 or 32806), registers the view for the palette
    // documents under it (the previous id is unregistered) and sets the window's caption.
    void SetDockingWindowId(int id);
    // The docking-window id; 0 before the main frame set it.
    int GetDockingWindowId() const { return m_dockingWindowId; }
    // The grid wrapper (its window is the hosted control after the first update).
    CGridoractrl& GetGrid() { return m_grid; }
    // The dock frame's palette-document list, or nullptr outside a colour palette frame.
    CComboBox* GetPaletteDocCombo() const;

    // --- Document list -------------------------------------------------------------------
    // The shown document: the cached one, else the list entry at the list box's current
    // index (then cached); nullptr without a list box or for an index outside the list.
    CPalDoc* GetCurrentPaletteDoc() override;
    // Appends doc; selects it when select is set or it is the first. FALSE without a
    // window, for a null doc or when the list box refused it.
    bool AddPaletteDoc(CPalDoc* doc, bool select);
    // Removes doc; with reselect the grid reloads when the shown document changed; the
    // last one gone empties the grid. FALSE when the list box refused.
    bool RemovePaletteDoc(CPalDoc* doc, bool reselect);
    // Rebuilds the list box from the list and selects the last entry; reloads the grid.
    void FillPaletteDocCombo();
    // Refreshes doc's list text; TRUE when the view lists it.
    BOOL UpdatePaletteDocEntry(CPalDoc* doc);
    // Number of listed documents, and the one at index (-1: the list box's current); nullptr out of range.
    int GetPaletteDocCount() const { return (int)m_docs.size(); }
    CPalDoc* GetPaletteDocAt(int index) const;
    // Index of the first document whose path equals path ignoring case; -1 when none.
    int FindPaletteDoc(LPCTSTR path) const;
    // Selects list entry index (flags: 4 previous, 2 next, 0x20 act even without a change);
    // returns the count (nothing changes) for an index below -1 or past the list.
    int SelectPaletteDocIndex(int index, int flags);
    // Shows the document with that path (ignoring case); false when it is not listed.
    bool SelectPaletteDocByPath(LPCTSTR path);
    // Shows list entry index (as a choice in the list box) and marks its document modified
    // (a palette made by an import has never been saved).
    void SelectPaletteDocModified(int index);
    // The list box's selection changed: that document is shown and told of its activation.
    void OnPaletteDocComboSelChange();
    // A scene was opened or closed (its documents were listed without being shown): a view
    // showing no document starts again empty, then the list box is filled again from the
    // list, its last document shown.
    void OnSceneChanged() override;

    // --- Grid ----------------------------------------------------------------------------
    // Writes the shown document's colours into the grid (256 entries) and refreshes the swatch.
    void ReloadGrid();
    // Re-reads the grid's selection and refreshes the swatch (rebuild: also the panel ranges).
    void OnGridSelectionChanged(BOOL rebuild);
    // The current colour position for a colour mode: n = selector 0 (-1 read as 0); mode
    // 6 (n, 0), mode 7 (n mod 16, n / 16), mode 8 (n, the shown extended palette); other
    // modes as mode 6.
    CPoint GetCurrentColorPos(int colorMode);
    // Selects entry column + 16 x row (extended: entry column of palette row) and reloads the grid.
    void SetCurrentColor(int column, int row, BOOL extended);
    // The shown extended palette (0..15) of a 256 x 16 document.
    int GetExtendedPalette() const { return m_extendedPalette; }
    // Sets the panel's gradient mode from a palette kind (1 stays 1, 16 gives 2, else 0).
    void SetPanelMode(int kind);
    int GetPanelMode() const { return m_panelMode; }
    // Sets the caption of the dock frame's window (with " ( Base )" for the provider).
    void UpdateDockCaption();
    // Folds the form to the measured size of the panels shown and sizes the view's docking
    // window to it and its bars.
    void ApplyDockLayout();

    // --- Layout ----------------------------------------------------------------------------
    // Reads the six flags from the profile's binary value section/entry (a property list
    // "ColorPaletteLayout.ColorPaletteViewFlag" for window 32802, "ColorPaletteLayout2.
    // ColorPaletteViewFlag2" otherwise, "%i,%i,%i,%i,%i,%i"); fewer than six numbers read
    // as all 0; the sub-palette flag and the edit mode always reset to 0. FALSE when there
    // is no value or it cannot be read.
    BOOL LoadLayoutFromProfile(LPCSTR section, LPCSTR entry) override;
    // Writes the six flags the same way; FALSE when the profile refused.
    BOOL SaveLayoutToProfile(LPCSTR section, LPCSTR entry) override;
    // One layout flag.
    int GetLayoutFlag(LayoutFlag flag) const { return m_flags[flag]; }
    void SetLayoutFlag(LayoutFlag flag, int value) { m_flags[flag] = value; }

    // --- IPaletteDocViews -------------------------------------------------------------------
    bool HasPaletteDoc(CPalDoc* doc) override;
    bool AddPaletteDoc(CPalDoc* doc) override { return AddPaletteDoc(doc, false); }
    bool RemovePaletteDoc(CPalDoc* doc) override { return RemovePaletteDoc(doc, true); }
    void RefreshPaletteDocEntry(CPalDoc* doc) override { UpdatePaletteDocEntry(doc); }
    void ReloadGridIfShown(CPalDoc* doc) override;
    void RefreshSelectionPanel(CPalDoc* doc) override;
    void WriteColorsToGrid(CPalDoc* doc) override { ReloadGridIfShown(doc); }
    const DWORD* GetGridColors() override;
    int GetShownExtendedPalette() override;

    // --- Colour edit panel (ColorPaletteViewPanel.cpp) --------------------------------------
    // The rows of the panel, in the order of their notify ids.
    enum PanelRow {
        RowRed,
        RowGreen,
        RowBlue,
        RowHue,
        RowSaturation,
        RowBrightness,
        RowGradation,
        RowStep,
        RowPaletteNumber,
        PanelRowCount
    };
    // One row's controller (its widgets exist after the first update).
    CColorCtrl& GetPanelRow(PanelRow row) { return m_rows[row]; }
    // The two-dimensional colour field.
    CColorPickerField& GetColorField() { return m_field; }
    // TRUE while the selection is one entry (or none): the rows show that colour; FALSE
    // while several entries are selected: the rows show changes applied to all of them.
    bool IsSingleColor() const { return m_singleColor; }
    // The component the colour field keeps fixed: 1 hue, 2 saturation, 0 brightness.
    int GetHsbKey() const { return m_hsbKey; }
    // The brightness mode: 0 "L" (the lightness of the HLS model; the start), 1 "B" (the
    // brightness of the HSB model). No control of the form selects it.
    int GetBrightnessMode() const { return m_brightnessMode; }
    // The middle of the brightness scale of the mode: 128 in "L", 255 in "B".
    int GetBrightnessReference() const { return m_brightnessMode != 0 ? 255 : 128; }
    // Switches the brightness mode (any mode other than 0 is "B"): a live edit is stored
    // first; the hue, saturation and brightness rows, the colour field, the brightness
    // row's label ("L" or "B") and the hue, saturation and brightness sort keys follow, and
    // the rows show the current colour in the new model. Nothing when the mode is unchanged.
    void SetBrightnessMode(int mode);
    // The notify id of the panel control whose change is shown live; 0 when none.
    int GetLiveEditControl() const { return m_liveControl; }
    // Ends a running live edit: the grid is stored into the shown document with one undo
    // step and the other views follow. Nothing without a live edit.
    void EndLiveEdit();
    // Stores the 256 grid colours into the shown document (with undo: one snapshot first),
    // copies them to its alternate array, reloads the other view and refreshes both list
    // entries, then the palette users. Nothing without a document.
    void StoreGridIntoDocument(bool undo);
    // Writes 256 colours into the grid; with commit also stores them (one undo step) and
    // resends them to the preview, refreshing the palette users when refreshUsers is set.
    void StoreGridColors(const DWORD* colours, bool commit, bool refreshUsers);
    // With refreshUsers the application refreshes every editor that uses the active palette.
    // With resend the shown document goes to the application's preview transfer map: 8192
    // bytes and the shown extended palette for a 256 x 16 document, else 512 bytes and -1.
    // Nothing is resent without a document or a map, or while a resend is under way.
    void NotifyPaletteChanged(bool refreshUsers, bool resend);
    // The grid entries taking part in an edit: the one entry of a single colour, the line of
    // the line modes, else the selection rectangle row by row. Empty without a document.
    std::vector<int> GetSelectedEntries();
    // Shows the colour edit panel when a document is shown and the panel flag is set,
    // hides it otherwise; the form folds to the matching size.
    void ShowPanel();
    // Ends a live edit and shows or hides the colour edit panel (command 33004, swatch clicks).
    void OnToggleEditPanel();
    // Shift+F10 and the menu key open the context menu; Enter in a row's edit commits it and
    // moves to the next row's edit, Escape restores the row's value; everything else goes
    // to the form.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Asked to end its open edit before a command (OpenEditEndMessage), the row whose box has
    // the focus takes the typed value.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Panel reports first (value changes, the palette number), then the rows' own
    // notifications, then the view's map and the document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // --- Editing (ColorPaletteViewEditing.cpp) -----------------------------------------------
    // The entries taking part in an operation: GetSelectedEntries, or with columnMajor the
    // rectangle column by column; groupSize (may be null) receives the entries per row (per
    // column with columnMajor; the whole list for a line).
    std::vector<int> GetSelectionList(bool columnMajor, int* groupSize);
    // TRUE in arrange mode or select-line mode (the selection is a line of entries).
    bool IsLineMode() const;
    // The grid's select mode and insert mode for the edit mode; the panel follows.
    void ApplyEditMode();
    // The grid's KeyDown event: Backspace and Delete delete, Escape goes back to the caret,
    // Ctrl+C copies, Ctrl+V pastes, Ctrl+X cuts, Ctrl+Z undoes and Ctrl+Y redoes.
    void OnGridKeyDown(short key, short shift);
    // The old-to-new entry table of the last Combine Duplicate Colors (empty before).
    const std::vector<int>& GetLastCombineRemap() const { return m_lastCombineRemap; }

    // --- Clipboard and block events (ColorPaletteViewTransfer.cpp) --------------------------
    // Where the block being pasted or dropped came from and where it goes.
    struct DropRecord {
        CPalDoc* sourceDoc = nullptr;  // compared only, never used to reach the document
        int sourcePalette = 0;
        PaletteArea source;
        PaletteArea target;
        bool fromClipboard = false;
        bool plainCopy = true;  // the block is copied over the target
        bool combine = false;   // the source merges into the target
    };
    // The grid is about to write a block (drop 1 for a drop) at (column, row); *result 0
    // cancels. A block whose header is no area of a palette grid is refused. A drop inside
    // the grid in replace or combine mode asks first when the areas overlap or leave the grid.
    void OnGridPrePaste(long* result, short column, short row, const long* block, long drop);
    // The grid wrote the block: a copy is stored as it is; a swap or combine exchanges or
    // merges the areas, and the character dots follow when their arrangement is on.
    void OnGridPasted(short column, short row);
    // The grid moved a run of entries (arrange mode); mapping[i] is the entry now at i.
    void OnGridMoved(const long* mapping);
    // Thumb 5 picks a palette row: the last editing view gets that palette's command.
    void OnGridThumbMove(short thumb, short entry);
    // Rearranges the sixteen palettes: new position i takes old palette order[i] (an order
    // with a number outside 0..15 changes nothing); one undo step; the documents that use
    // the palette follow the numbers while the character-dot arrangement is on.
    void ApplyPaletteOrder(const int* order);
    // The record of the last copy, paste or drop.
    const DropRecord& GetDropRecord() const { return m_drop; }

    // --- Printing (ColorPaletteViewPrint.cpp) ------------------------------------------------
    // One page: the print dialog (or the installed target) with the page count 1.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // The header block, then the grids of the shown document (nothing without one).
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // The preview flag goes off, the dock frame lays itself out for the panels again and
    // the view is redrawn.
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPrintPreviewWnd* pWnd) override;
    // Printing draws in device units from the page's top-left and stops after page 1.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // The header block: the file line, and the palette kind when the second header switch is on.
    virtual void PrintHeader(CDC* pDC, CPrintInfo* pInfo);
    // "ColorPalette    : " and the path (full with the eighth header switch, else as shown
    // in the project). TRUE.
    virtual BOOL PrintFileLine(CDC* pDC, CPrintInfo* pInfo);
    // "Propaty         : " and the palette kind (an empty line for other shapes). TRUE.
    virtual BOOL PrintTypeLine(CDC* pDC, CPrintInfo* pInfo);
    // The layout of the last printed page.
    const CPalettePrintLayout& GetPrintLayout() const { return m_printLayout; }
    // The blink cycles of the last Verify Selected Colors.
    int GetVerifyCycles() const { return m_verifyCycles; }
    // True while the view's print preview runs.
    bool IsPrintPreview() const { return m_printPreview; }

    // --- Context menu (ColorPaletteViewMenu.cpp) ----------------------------------------------
    // Opens the first submenu of menu 245 with its items brought up to date, at screen (from
    // the keyboard: at the view's top-left corner plus 5 pixels; from the mouse the grid takes
    // the focus when the point is over it), owned by the parent frame, which then routes the
    // chosen command. Returns that command; 0 when nothing was chosen, or nothing opened
    // because a window outside the view holds the mouse capture.
    UINT ShowContextMenu(CPoint screen, bool fromKeyboard);
    // TRUE for Shift+F10 or the menu key pressed in the view or a window inside it.
    bool IsContextMenuKey(const MSG& msg) const;

    // --- View ------------------------------------------------------------------------------
    // Once: the form's update, then the grid set-up and the caption.
    void OnInitialUpdate() override;
    // Activation: the properties pane shows the shown document's rows (none without one);
    // deactivation empties it when it shows this view's rows.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // Hint 1 clears the cached document; every hint redraws.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // The control's events of the grid.
    const OleEventSinkEntry* GetEventSinkEntries(int* count) const override;

    // Grid event handlers (the event-sink table calls them).
    void OnGridMouseDown();
    void OnGridMouseUp();
    void OnGridClickPalette(short entry);
    // The mouse at (x, y) of the grid: the entry under it gives the status position.
    void OnGridMouseMove(long x, long y);
    // Stores the status position (row, column; -1, -1 outside the grid) in the shown
    // document when it differs, and writes the four status texts to the status panes.
    void SetStatusPosition(int row, int column);

protected:
    // The swatch 1006 takes the colour of selector 0's entry.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDestroy();
    // Outside the grid the status position is (-1, -1).
    void OnMouseMove(UINT nFlags, CPoint point);
    // A right click (or the keyboard's menu request passed up by a control): the context menu.
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    // New Palette: the document manager makes a new ".zcl" document.
    void OnNewPalette();
    // A change of the system colours or theme: the panel's strips are drawn anew.
    LRESULT OnSystemColoursChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
    // The properties pane takes the shown document's rows when this view fills it.
    void ShowPropertyRows(bool activating);

    // TRUE when the grid control is there.
    bool HasGrid() const { return m_grid.GetSafeHwnd() != nullptr; }
    // The grid set-up of the first update.
    void SetUpGrid();
    // Empties the grid (every entry black) when no document is shown.
    void ClearGrid();

    // Panel set-up of the first update: the rows, the colour field, the row layout.
    bool SetUpPanel();
    void StackPanelRows();
    // The ranges of the rows for a single colour or for several; the HSB key buttons.
    void ApplyPanelRanges();
    // The rows, the field and the swatch from the current colour (zero offsets for several).
    void RefreshPanelValues();
    // Re-renders the colour field for the key's fixed value and places its marker.
    void RefreshColorField();
    // A code-5 report of a row or the field.
    void OnPanelValue(int id, int detail, int value, int extra);
    // The single colour changed by a report; FALSE when the report changes nothing.
    bool ChangeSingleColor(int id, int value, int extra, COLORREF& colour);
    // Writes one grid entry (both colour calls) and keeps the copy.
    void WriteGridEntry(int entry, COLORREF colour);
    // The live part of an edit while the value is dragged: the document shows the grid.
    void ShowLive(int id);
    void OnHsbKey(UINT id);
    // Commands 33001 and 33002: the document above or below in the list (enabled while
    // there is one); 33210: the main frame shows or hides the other colour palette window.
    void OnPreviousPalette();
    void OnNextPalette();
    void OnUpdatePreviousPalette(CCmdUI* pCmdUI);
    void OnUpdateNextPalette(CCmdUI* pCmdUI);
    void OnOtherWindow();
    // Enabled while a document is shown.
    void OnUpdateNeedsDocument(CCmdUI* pCmdUI);
    // Undo and redo of the shown document (a running live edit is stored first); the grids
    // that show it reload.
    void UndoOrRedo(bool redo);
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    // Delete: the selected entries become black. Select All: the whole grid, or back to
    // the caret when it is selected already.
    void OnDeleteColors();
    void OnSelectAll();
    void OnUpdateNeedsSelector(CCmdUI* pCmdUI);
    // The four edit modes, select-line mode, the character-dot arrangement and real time.
    void OnEditMode(UINT id);
    void OnUpdateEditMode(CCmdUI* pCmdUI);
    void OnSelectLineMode();
    void OnUpdateSelectLineMode(CCmdUI* pCmdUI);
    void OnToggleDots();
    void OnUpdateToggleDots(CCmdUI* pCmdUI);
    void OnToggleRealTime();
    void OnUpdateRealTime(CCmdUI* pCmdUI);
    void OnUpdateNeedsSeveral(CCmdUI* pCmdUI);
    void OnUpdateNeedsSeveralNotLine(CCmdUI* pCmdUI);
    // The question before a reordering that touches colour 0 or spans palettes while the
    // character dots follow; TRUE to go on.
    bool AskBeforeReorder(UINT question);
    // Stores a sort or reversal; the character dots follow when the arrangement is on.
    void StoreReordered(const class CPaletteSorter& sorter);
    void OnSort(UINT id);
    void OnReverse(UINT id);
    void OnEffect(UINT id);
    void OnCombineDuplicates();
    void OnGradation(UINT id);
    void OnUpdateToggleEditPanel(CCmdUI* pCmdUI);
    // Copy puts the selection on the clipboard and remembers the source; Cut also deletes;
    // Paste writes the clipboard's block at selector 0 (enabled while one is there).
    void OnCopyColors();
    void OnCutColors();
    void OnPasteColors();
    void OnUpdatePaste(CCmdUI* pCmdUI);
    // Print Preview: the dock frame lays itself out for the preview, then the preview runs.
    void OnFilePrintPreviewCommand();
    // The path as the header shows it.
    CString PrintPath(const CString& path) const;
    // Verify Selected Colors: the selected entries blink against a contrasting colour until
    // a key or mouse button is pressed; the palette's own colours are shown at the end.
    void OnVerifyColors();
    // Toggles the mask (check) mark of selector 0's cell, or of the selection holding it.
    void OnMaskSelection();
    // Arrange Color Palette (enabled for a document more than one palette high).
    void OnArrangePalettes();
    void OnUpdateArrangePalettes(CCmdUI* pCmdUI);
    // The palette number of the shown colours: the extended palette of a 256 x 16 document, else 0.
    int ShownPaletteNumber();
    // The 256 colours the grid holds now (the view's copy when the grid cannot be read).
    void ReadGridColors(DWORD* colours);
    // The application refreshes every editor that uses the active palette, and the shown
    // palette is resent to the preview (NotifyPaletteChanged (true, true)).
    void NotifyPaletteUsers();
    // In real-time mode the document shows the grid's colours to the other editors, which
    // are refreshed at once.
    void ShowGridInRealTime();
    // The colour model of the panel (1 HSB, 0 HLS).
    int PanelModel() const { return m_brightnessMode ? 1 : 0; }
    // The selector 0 entry (0 when none or outside the grid).
    int CurrentEntry();

    CPaletteWorkBuffer m_workBuffer;
    int m_gradationKind = 0;
    std::vector<int> m_lastCombineRemap;
    DropRecord m_drop;
    CPalettePrintLayout m_printLayout;
    bool m_printPreview = false;
    int m_headerFontHeight = 0;
    int m_verifyCycles = 0;
    bool m_resendBusy = false;
    int m_brightnessMode = 0;  // 0 "L" (HLS, reference 128), 1 "B" (HSB, reference 255)
    int m_hsbKey = 1;
    CColorCtrl m_rows[PanelRowCount];
    CColorPickerField m_field;
    bool m_panelReady = false;
    int m_liveControl = 0;
    CGridoractrl m_grid;
    int m_flags[LayoutFlagCount] = {0, 0, 0, 0, 0, 0};
    int m_dockingWindowId = 0;
    bool m_initialUpdateDone = false;
    bool m_singleColor = true;
    int m_panelMode = 0;
    int m_extendedPalette = 0;
    CPalDoc* m_pCachedDoc = nullptr;
    std::vector<CPalDoc*> m_docs;
    DWORD m_gridColors[256] = {};
    HBRUSH m_swatchBrush = nullptr;
};
