// CColorPaletteView: the form (dialog 301) of a colour palette window. Every open palette
// document is in its list (and in its dock frame's drop-down list 1003, in the same order);
// the view shows one of them in the hosted grid palette control 1002. The first window's
// view is the palette provider of the editor: the others ask it for the shown document and
// the current colour position. The view keeps six layout flags in the profile.
#pragma once

#include "framework/ProfileLayoutView.h"
#include "palette/Gridoractrl.h"
#include "palette/PaletteDocViews.h"
#include "platform/FormView.h"
#include "platform/OleControlSite.h"

#include <vector>

class CComboBox;
class CPalDoc;

class CColorPaletteView : public CFormView,
                          public IPaletteDocViews,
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
    // The list box's selection changed: that document is shown and told of its activation.
    void OnPaletteDocComboSelChange();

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
    // Sizes the view's docking window to the form and its bars.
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

    // --- View ------------------------------------------------------------------------------
    // Once: the form's update, then the grid set-up and the caption.
    void OnInitialUpdate() override;
    // Hint 1 clears the cached document; every hint redraws.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // The control's events of the grid.
    const OleEventSinkEntry* GetEventSinkEntries(int* count) const override;

    // Grid event handlers (the event-sink table calls them).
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
    DECLARE_MESSAGE_MAP()

    // TRUE when the grid control is there.
    bool HasGrid() const { return m_grid.GetSafeHwnd() != nullptr; }
    // The grid set-up of the first update.
    void SetUpGrid();
    // Enables the grid and the list box while a document is shown and fits the window.
    void ShowPanel();
    // Empties the grid (every entry black) when no document is shown.
    void ClearGrid();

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
