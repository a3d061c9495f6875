// CColorPaletteDockFrame: the frame of one colour palette window (docking windows 32802
// and 32806). Above the palette view it carries three rebars: the first holds the document
// bar (the palette-document drop-down list 1003 with the up, down, save and close buttons),
// the second the edit bar (edit modes, arranging, gradations, verifying), the third the flip
// bar (mask selection, flips) and the panel bar (edit panel, the other window). It also
// gives the window its caption.
#pragma once

#include "framework/DockFrame.h"
#include "platform/Controls.h"
#include "platform/ReBar.h"
#include "platform/ToolBar.h"

class CColorPaletteView;

class CColorPaletteDockFrame : public CDockFrame
{
    DECLARE_DYNCREATE(CColorPaletteDockFrame)
public:
    CColorPaletteDockFrame();
    // Deletes the drop-down list.
    ~CColorPaletteDockFrame() override;

    // The palette-document drop-down list; nullptr before creation or when it failed.
    CComboBox* GetPaletteDocCombo() const { return m_pDocCombo; }
    // Sets the caption of the view's docking window: "Color Palette %d" (1 for 32802, 2
    // otherwise), with " ( Base )" for the application's current colour palette view, from
    // the string table of the chosen language. Nothing when the window is not registered.
    static void UpdateCaption(CColorPaletteView* view);
    // Width of the first rebar and the summed height of the three rebars; (0, 0) before creation.
    CSize GetBarsExtent() const;
    // The width every button of the bars needs: the widest rebar with its bands side by side
    // (borders included); 0 before creation. The form alone may be narrower (its dialog units
    // follow the language's font), which would cut the bars' last buttons.
    int GetBarsNeededWidth() const;
    // The bars' commands go to the window's palette view first, then to the frame.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The tool bars: the document list's (list, up, down, save, close), the edit bar, the
    // flip bar and the panel's. Windowless before creation.
    CToolBar& GetDocToolBar() { return m_docToolBar; }
    CToolBar& GetEditToolBar() { return m_editToolBar; }
    CToolBar& GetFlipToolBar() { return m_flipToolBar; }
    CToolBar& GetPanelToolBar() { return m_panelToolBar; }
    // Rebar 0, 1 or 2 (top to bottom).
    CReBar& GetReBar(int index) { return m_rebars[index]; }
    // Which panels of the view's form a measured size is for.
    enum PanelSize {
        PanelsNeither,       // neither the sub-palette nor the edit panel shown
        PanelsSubPalette,    // only the sub-palette panel
        PanelsEditPanel,     // only the colour edit panel
        PanelsBoth,          // both panels
        PanelsPrintPreview,  // print preview (wins over the panels)
        PanelSizeCount
    };
    // Fills the five panel sizes from the hidden fold labels of the view's form: each is the
    // label's bottom-right corner in the form's own (unscrolled) coordinates. A label the
    // form lacks leaves its size as it was.
    void MeasurePanels(CColorPaletteView* view);
    // The measured size of one PanelSize; (0, 0) before measuring or for a bad index.
    CSize GetPanelSize(int panels) const;
    // Gives the view's scroll area the measured size of the panels shown (the print-preview
    // size while previewing; the panels are measured first if they were not). When the
    // window has its frame to itself and a bar, the float rectangle is sized to that size
    // (at least as wide as the bars need) (with the floating frame's borders, caption and scroll bars when it
    // floats) and a visible window is laid out anew. Nothing without the view's frame.
    static void FitToPanels(CColorPaletteView* view, bool subPalette, bool editPanel, bool printPreview);
    // The frame of a view: the first parent window of this class, or nullptr.
    static CColorPaletteDockFrame* FromView(CWnd* view);

protected:
    // The rebars, the tool bars and the list; FALSE when any fails.
    BOOL MakeContents() override;
    // Creates one of the rebars; FALSE on failure.
    BOOL CreateReBar(CReBar& rebar);
    // Creates and loads one flat tool bar from resource id; FALSE on failure.
    BOOL CreateToolBar(CToolBar& bar, UINT id);
    // The list's selection change selects that document in the view.
    void OnPaletteDocSelChange();
    // The list taking the focus has the view read its grid's selection again.
    void OnPaletteDocSetFocus();
    DECLARE_MESSAGE_MAP()

    CReBar m_rebars[3];
    CToolBar m_docToolBar;
    CToolBar m_editToolBar;
    CToolBar m_flipToolBar;
    CToolBar m_panelToolBar;
    CComboBox* m_pDocCombo = nullptr;
    CSize m_panelSizes[PanelSizeCount];
    bool m_panelsMeasured = false;
};
