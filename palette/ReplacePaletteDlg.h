// CReplacePaletteDlg: the Arrange Color Palette dialog. It lists the sixteen palettes of a
// palette document by number; the user reorders them by dragging rows (or exchanges blocks
// of rows with Exchange Mode ticked). The caller hands in the colours, runs DoModal and,
// after OK, reads the new order: position k takes the old palette GetOrder()[k].
#pragma once

#include "palette/PaletteRowListBox.h"
#include "platform/Dialog.h"

class CReplacePaletteDlg : public CDialog
{
    DECLARE_DYNAMIC(CReplacePaletteDlg)
public:
    // The dialog over its template, owned by pParent (the main window when nullptr); all
    // colours black, exchange mode off.
    explicit CReplacePaletteDlg(CWnd* pParent = nullptr);

    // Stores colour at palette index / 16, entry index % 16; nothing for an index outside 0..255.
    void SetColor(int index, COLORREF colour);
    // The colour at palette row, entry column (0 outside).
    COLORREF GetColor(int row, int column) const;
    // out[k] = the palette number now in row k (16 entries).
    void GetOrder(int* out) const;
    // Whether exchange mode is ticked.
    bool IsExchangeMode() const { return m_exchangeMode; }
    // The palette rows (valid while the dialog runs).
    CPaletteRowListBox& GetRowList() { return m_rowList; }

    // Binds the number list, subclasses and fills the palette list and registers its drop
    // target; hides control 2032 when the template has it.
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The Exchange Mode box: the dialog and the list follow its state.
    void OnExchangeMode();
    DECLARE_MESSAGE_MAP()

    CPaletteRowListBox m_rowList;
    CListBox m_numberList;
    bool m_exchangeMode = false;
    COLORREF m_colors[16][16] = {};
};
