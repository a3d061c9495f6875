// OptionBarBands: what the option bars of the cell and multi-cell windows are built of: the
// rebar across the top of the frame, tool bars whose pictures have green as the transparent
// colour, the drop-down combo that sits on a separator in the place of a command, the wide
// animation button with its text beside the picture, the bands without grippers, and the
// combo refilled without flicker.
#pragma once

#include "platform/Controls.h"
#include "platform/ReBar.h"
#include "platform/ToolBar.h"

#include <vector>

// The rebar window in pParent: top-aligned, band borders, a border below, the framework's
// rebar id; wrapped bands rejoin when it is widened. FALSE when it cannot be created.
BOOL CreateOptionReBar(CReBar& rebar, CWnd* pParent);
// Tool bar nIDResource as bar barId in the rebar: flat buttons (with the text beside the
// picture when listStyle), tool tips and fly-by help. FALSE on failure.
BOOL CreateOptionToolBar(CToolBar& bar, UINT nIDResource, CReBar& rebar, UINT barId, bool listStyle);
// The button of command id becomes a separator width pixels wide and combo (a drop-down
// list with a vertical scroll bar, strings and horizontal scrolling, id id, the system's
// default GUI font) is created over it: the separator's rectangle one pixel narrower at the
// left and at the right, dropHeight pixels of list below. FALSE when the bar has no such
// button or the combo cannot be created.
BOOL CreateComboOverCommand(CToolBar& bar, CComboBox& combo, UINT id, int width, int dropHeight);
// The width to give CreateComboOverCommand for its combo to show the widest of texts whole
// in the combo's font beside its drop-down button; at least minimum.
int ComboWidthFor(const std::vector<CString>& texts, int minimum);
// The animation bar's one wide button shows its text (the string table's animation button
// text) beside its picture. FALSE when the bar has no button.
BOOL ShowAnimationButtonText(CToolBar& bar);
// The bars as bands of the rebar in this order, without grippers, the last one maximised.
BOOL AddOptionBands(CReBar& rebar, CToolBar* const bars[], int count);
// Empties the combo, redrawing off meanwhile (nothing before it exists).
void ResetComboQuietly(CComboBox& combo);
// Appends an entry to the combo, redrawing off meanwhile (nothing before it exists).
void AddComboItemQuietly(CComboBox& combo, LPCTSTR text);
