// CColorPaletteDockFrame: the frame of one colour palette window (docking windows 32802
// and 32806). Above the palette view it carries a rebar whose tool bar holds the
// palette-document drop-down list 1003; it also gives the window its caption.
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
    // Width of the rebar and its height.
    CSize GetBarsExtent() const;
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
    CComboBox* m_pDocCombo = nullptr;
};
