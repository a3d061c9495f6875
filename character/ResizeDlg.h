// ResizeDlg.h - CResizeDlg, the "Resize" dialog that asks for a new size of a floating
// selection, either in dots or in per cent of its starting size. The caller sets the
// starting size, runs DoModal and, after OK, reads the result size.
#pragma once

#include "platform/Dialog.h"

class CResizeDlg : public CDialog
{
    DECLARE_DYNAMIC(CResizeDlg)
public:
    // The largest result the dialog takes without asking: 65536 characters of 8 x 8 dots.
    static constexpr long long kLargeDots = 0x3FFFFF;
    // The number of characters the question about a large result names.
    static constexpr int kLargeCharacters = 65536;

    // The dialog over the resize template (or nIDTemplate), owned by pParent; starting
    // size 0, mode dots, new size 1 x 1, per cents 100.
    explicit CResizeDlg(CWnd* pParent = nullptr, UINT nIDTemplate = 0);

    // Sets the mode (0 dots, 1 per cent), the starting and new width and height, and the
    // per cents shown.
    virtual void SetValues(int mode, int width, int height, float widthPercent, float heightPercent);
    // The mode, the new width and height and the per cents as the dialog last read them.
    void GetValues(int& mode, int& width, int& height, float& widthPercent, float& heightPercent) const;
    // After OK: the result width and height in dots (the starting size before).
    int GetResultWidth() const { return m_startWidth; }
    int GetResultHeight() const { return m_startHeight; }

    // Ends at once with Cancel when the starting width or height is 0; otherwise shows the
    // starting size and the values.
    BOOL OnInitDialog() override;
    // Reads the values; a result of 0 or less in either direction shows message 403 and
    // keeps the dialog; more than kLargeDots dots asks question 311 (Cancel keeps the
    // dialog); otherwise stores the result as the starting size and ends with OK.
    void OnOK() override;
    // Exchanges the mode and the edits of the mode; writes the other mode's edits from them
    // and enables only the edits of the mode.
    void DoDataExchange(CDataExchange* pDX) override;

    int m_startWidth = 0;         // set by the caller; the result width after OK
    int m_startHeight = 0;        // set by the caller; the result height after OK
    int m_mode = 0;               // 0 "Dots", 1 "Percentage (%)"
    int m_newWidth = 1;           // dots (2037)
    int m_newHeight = 1;          // dots (2104)
    float m_widthPercent = 100;   // per cent (2038)
    float m_heightPercent = 100;  // per cent (2105)

protected:
    // A radio button was clicked: the values follow the new mode.
    void OnModeClicked();
    // A value edit changed: the values are read again when the edits of the mode hold
    // numbers (a field being retyped is left alone until it does).
    void OnValueChanged();
    // True when the edits of the current mode hold numbers the exchange can read.
    bool ModeEditsReadable() const;
    // Writes text into a control unless it shows it already.
    void SetItemTextIfChanged(int id, const CString& text);
    DECLARE_MESSAGE_MAP()

    bool m_exchanging = false;  // set while the dialog writes its own edits
};

// The per cent text of the resize dialog: "%f" without trailing zeros and then without a
// trailing point (150.000000 -> "150", 33.333333 stays).
CString FormatResizePercent(double value);
// The result of a size in per cent, truncated toward zero and kept within the int range.
int ScaleByPercent(int size, double percent);
