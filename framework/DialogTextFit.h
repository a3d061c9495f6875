// DialogTextFit: the texts of a dialog's controls shown whole in the font each control draws
// with. A dialog template lays its controls out in dialog units of the template's font, but a
// control may draw in another face (one a page gives its controls, or the one the system
// resolves a face name to), whose letters can be wider: a label or a check box caption then
// loses its last letters. FitDialogTexts measures every visible label, check box, radio button,
// push button and group box caption in the control's own font and widens the controls that are
// too narrow.
#pragma once

#include <windows.h>

// Widens each visible text control of dialog whose text (its widest line) does not fit: a
// left-aligned one to the right, a centred one on both sides, a right-aligned one to the left.
// A control grows into the free room beside it, up to the edge of the group box it lies in
// (or of the dialog); the controls to its right on the same row move along when that leaves
// too little room and they have room themselves. Returns the number of controls changed.
int FitDialogTexts(HWND dialog);
