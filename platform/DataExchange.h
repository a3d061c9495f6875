// Dialog data exchange: CDataExchange and the DDX_/DDV_ functions that move values
// between a dialog's members and its controls and check them. A value that does not
// parse or is out of range is reported with the layer's own message (in the chosen
// language) through the program's message-box function; then the focus goes to the
// control (its text selected) and the exchange stops with a CUserException, which
// UpdateData turns into FALSE so that the dialog stays open.
#pragma once

#include "platform/Platform.h"

#include <windows.h>

class CWnd;

class CDataExchange
{
public:
    // An exchange with the controls of pDlgWnd: save and validate (TRUE) or load (FALSE).
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // The control nIDC, remembered as the one a later DDV check and Fail refer to.
    // Throws CInvalidArgException when the dialog has no such control.
    HWND PrepareCtrl(int nIDC);
    // Same for an edit control (Fail then selects its text).
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus on the last prepared control and ends the exchange (CUserException).
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;  // TRUE: controls -> members, with checks
    CWnd* m_pDlgWnd;          // the dialog (or form view)
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// Text of an edit (or any) control as a number or a string. Parse errors report
// "Please enter an integer." / "Please enter a number." / "Please enter a positive integer.".
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// Check box state: 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Index of the checked radio button in the group starting at nIDC (-1 when none).
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Selected index of a combo box (-1 when none).
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Text of a combo box; loading selects the first item starting with the text (or sets
// the edit text of a drop-down combo box when none does).
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
// Selected index of a list box (-1 when none).
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// Attaches (subclasses) the control nIDC to rControl the first time.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Range checks of the value just exchanged; "Please enter an integer between %1 and %2."
// or "Please enter a number between %1 and %2." when outside.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
// At most nChars characters; loading limits the edit control to nChars.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
