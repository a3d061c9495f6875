// Tool bars of the editors: the functions that create a tool bar from the layer's tool-bar
// resource and reload its images with another mask colour (plain or 16-bit colour), and
// CToolBarEx, a tool bar whose gripper is a single etched strip on the button face.
#pragma once

#include "platform/ToolBar.h"

// The mask colour of the images as the resources are drawn (light grey).
const COLORREF kToolBarDefaultMask = RGB(192, 192, 192);

// Creates pBar as child barId of pParent (extended creation with ctrlStyle, style and the
// borders) and loads tool-bar resource nIDResource; with any mask other than light grey the
// images are loaded again with that colour transparent (16-bit colour images when
// bHiColor). FALSE when the bar cannot be created or the resource loaded.
BOOL CreateMaskedToolBar(CToolBar* pBar, UINT nIDResource, CWnd* pParent, DWORD ctrlStyle, DWORD style,
                         COLORREF mask, CRect borders, UINT barId, BOOL bHiColor);
// Empties the bar's image list and adds bitmap nIDBitmap with mask transparent. FALSE when
// the bar has no image list or the bitmap cannot be loaded or added.
BOOL ReplaceToolBarImages(CToolBar* pBar, UINT nIDBitmap, COLORREF mask);
// Below 9 bits per pixel on the screen as ReplaceToolBarImages; otherwise the bar gets a new
// list of 16 x 15 images in 16-bit colour with a mask holding bitmap nIDBitmap (mask
// transparent), which the bar keeps until it is destroyed or its images are replaced
// again. FALSE when the bitmap cannot be loaded or added (the bar keeps its images).
BOOL ReplaceToolBarImagesHiColor(CToolBar* pBar, UINT nIDBitmap, COLORREF mask);
// The 16-bit colour list ReplaceToolBarImagesHiColor gave pBar, or nullptr.
HIMAGELIST GetToolBarHiColorImages(const CToolBar* pBar);

// Gives a bar of list style (TBSTYLE_LIST) the text of its button at index, shown beside the
// picture: the bar's buttons are widened to the picture, the text in the bar's font and
// their margins. FALSE when the bar has no such button.
BOOL SetToolBarTextBeside(CToolBar* pBar, int index, LPCTSTR text);

class CToolBarEx : public CToolBar
{
public:
    CToolBarEx() = default;
    // Fills rect with the button face; a docked bar with the gripper style gets an etched
    // strip 3 pixels wide at its leading side.
    void DrawGripper(CDC* pDC, const CRect& rect) override;
};
