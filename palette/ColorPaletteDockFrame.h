// CColorPaletteDockFrame: the frame of one colour palette window (docking windows 32802
// and 32806). Above the palette view it carries two rebars: the document bar holds the
// palette-document drop-down list 1003 with the up, down, save and close buttons, the panel
// bar the edit-panel and other-window buttons. It also gives the window its caption.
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
    // Width of the first rebar and the summed height of the rebars.
    CSize GetBarsExtent() const;
    // The bars' commands go to the window's palette view first, then to the frame.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The tool bar of the document list (list, up, down, save, close) and of the panel.
    CToolBar& GetDocToolBar() { return m_docToolBar; }
    CToolBar& GetPanelToolBar() { return m_panelToolBar; }
    // Sizes the float rectangle of the view's docking window to the view's form and the
    // bars above it (with the floating frame's borders, caption and scroll bars when it
    // floats) and lays a visible window out anew; nothing when the window shares its frame
    // with another page or has no bar.
    static void FitToPanels(CColorPaletteView* view);
    // The frame of a view: the first parent window of this class, or nullptr.
    static CColorPaletteDockFrame* FromView(CWnd* view);

protected:
    // The docking frame's creation, then the rebar, its tool bar and the list; -1 when any fails.
    int OnCreate(LPCREATESTRUCT lpcs);
    // The list's selection change selects that document in the view.
    void OnPaletteDocSelChange();
    DECLARE_MESSAGE_MAP()

    CReBar m_docBar;
    CToolBar m_docToolBar;
    CReBar m_panelBar;
    CToolBar m_panelToolBar;
    CComboBox* m_pDocCombo = nullptr;
};
