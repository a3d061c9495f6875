// CGridoractrl: the editor's wrapper of the grid palette control hosted in the colour
// palette form (control 1002). Every operation is one automation call by DISPID; a call
// that fails (no control behind the window, or the control refused it) throws a
// COleException.
#pragma once

#include "platform/Wnd.h"

class CGridoractrl : public CWnd
{
    DECLARE_DYNCREATE(CGridoractrl)
public:
    CGridoractrl();

    // Shows columns x rows entries starting at entry first.
    void SetViewPort(short columns, short rows, short first);
    // Sets the number of entries; the control's answer.
    BOOL SetPaletteSize(short count);
    // The colour (0x00BBGGRR) of an entry.
    long GetPalette(short entry);
    // Sets the colour of an entry.
    void SetPalette(short entry, long colour);
    // The shown columns and rows; returns the first entry shown.
    short GetViewPort(short* columns, short* rows);
    // Sets selector 0 to 3 to an entry (-2 clears it); the control's answer.
    BOOL SetSelection(short selector, short entry);
    // The entry of a selector (-1 none).
    short GetSelection(short selector);
    // Selects the cells left..right x top..bottom; the control's answer.
    BOOL SetSelections(short left, short top, short right, short bottom);
    // The selected cells; FALSE when nothing is selected.
    BOOL GetSelections(short* left, short* top, short* right, short* bottom);
    // Copies the selected block to the clipboard; the control's answer.
    BOOL CopyToClipboard();
    // TRUE when the clipboard holds a block the control can paste.
    BOOL CanPaste();
    // Pastes the clipboard's block at (column, row); the control's answer.
    BOOL Paste(short column, short row);
    // The entry under the pixel (x, y) of the control; -1 outside.
    short HitTest(long x, long y);
    // The flag word of an entry (bit 0 = check mark).
    long GetFlag(short entry);
    // Inverts the check marks of the selection, from (column, row).
    void InvertCheckSelections(short column, short row);
    // Sets the display colour of an entry.
    void SetWindowsPalette(short entry, unsigned long colour);
    // The selected line; FALSE when there is none.
    BOOL GetSelectLine(short* start, short* length);
    // Insert mode on or off.
    void SetEnableInsertMode(BOOL on);
    // The control's style word (property "style").
    long Getstyle();
    void Setstyle(long style);
    // Row frames on or off.
    void SetEnableLineDraw(BOOL on);
    // Selection mode (0 rectangle, 1 line).
    void SetSelectMode(short mode);
    // What a drag leaves selected (0 reset, 1 the source, 2 the target).
    void SetnKeepSelection(short keep);
};
