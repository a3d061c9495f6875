// Dialog data exchange and validation with the layer's own messages.
#include "platform/DataExchange.h"

#include "platform/Dialog.h"
#include "platform/Wnd.h"
#include "res/FrameworkIds.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

CString ControlText(HWND control)
{
    CString text;
    const int length = ::GetWindowTextLengthA(control);
    char* buffer = text.GetBuffer(length + 1);
    ::GetWindowTextA(control, buffer, length + 1);
    text.ReleaseBuffer();
    return text;
}

void SetControlText(HWND control, const char* text)
{
    // Unchanged texts are not set again, so an edit keeps its caret and undo state.
    if (ControlText(control) != text)
        ::SetWindowTextA(control, text);
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// Reads a whole text as a signed number in [minValue, maxValue]; blanks around it are allowed.
bool ParseSigned(const CString& text, long long minValue, long long maxValue, long long& out)
{
    const char* start = text;
    while (IsBlank(*start))
        ++start;
    if (*start == '\0')
        return false;
    char* end = nullptr;
    errno = 0;
    const long long value = strtoll(start, &end, 10);
    if (end == start || errno == ERANGE)
        return false;
    while (IsBlank(*end))
        ++end;
    if (*end != '\0' || value < minValue || value > maxValue)
        return false;
    out = value;
    return true;
}

bool ParseReal(const CString& text, double& out)
{
    const char* start = text;
    while (IsBlank(*start))
        ++start;
    if (*start == '\0')
        return false;
    char* end = nullptr;
    errno = 0;
    const double value = strtod(start, &end);
    if (end == start || errno == ERANGE || !std::isfinite(value))
        return false;
    while (IsBlank(*end))
        ++end;
    if (*end != '\0')
        return false;
    out = value;
    return true;
}

[[noreturn]] void FailWith(CDataExchange* pDX, UINT messageId)
{
    AfxMessageBox(messageId, MB_ICONEXCLAMATION);
    pDX->Fail();
}

[[noreturn]] void FailRange(CDataExchange* pDX, UINT messageId, const CString& low, const CString& high)
{
    CString prompt;
    AfxFormatString2(prompt, messageId, low, high);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

template <class T>
void ExchangeSigned(CDataExchange* pDX, int nIDC, T& value, long long minValue, long long maxValue)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseSigned(ControlText(control), minValue, maxValue, parsed))
            FailWith(pDX, IDS_FW_PARSE_INT);
        value = (T)parsed;
    } else {
        CString text;
        text.Format("%lld", (long long)value);
        SetControlText(control, text);
    }
}

template <class T>
void ExchangeUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long maxValue)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseSigned(ControlText(control), 0, (long long)maxValue, parsed))
            FailWith(pDX, IDS_FW_PARSE_UINT);
        value = (T)parsed;
    } else {
        CString text;
        text.Format("%llu", (unsigned long long)value);
        SetControlText(control, text);
    }
}

CString FormatReal(double value, int digits)
{
    CString text;
    text.Format("%.*g", digits, value);
    return text;
}

} // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND control = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (control == nullptr)
        AfxThrowInvalidArgException();
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND control = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        // The user lands on the control that needs correcting.
        CDialog* dialog = DYNAMIC_DOWNCAST(CDialog, m_pDlgWnd);
        if (dialog != nullptr)
            ::SendMessageA(dialog->GetSafeHwnd(), WM_NEXTDLGCTL, (WPARAM)m_hWndLastControl, TRUE);
        else
            ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeSigned(pDX, nIDC, value, INT_MIN, INT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { ExchangeSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeUnsigned(pDX, nIDC, value, UINT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value) { ExchangeUnsigned(pDX, nIDC, value, ULONG_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { ExchangeUnsigned(pDX, nIDC, value, UCHAR_MAX); }

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double parsed = 0;
        if (!ParseReal(ControlText(control), parsed))
            FailWith(pDX, IDS_FW_PARSE_REAL);
        value = parsed;
    } else {
        SetControlText(control, FormatReal(value, DBL_DIG));
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double parsed = 0;
        if (!ParseReal(ControlText(control), parsed) || std::fabs(parsed) > FLT_MAX)
            FailWith(pDX, IDS_FW_PARSE_REAL);
        value = (float)parsed;
    } else {
        SetControlText(control, FormatReal(value, FLT_DIG));
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ControlText(control);
    else
        SetControlText(control, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageA(control, BM_GETCHECK, 0, 0);
    else
        ::SendMessageA(control, BM_SETCHECK, (WPARAM)value, 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from nIDC to the next control with WS_GROUP; only radio buttons count.
    int index = 0;
    do {
        if ((::SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED && value < 0)
                    value = index;
            } else {
                ::SendMessageA(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++index;
        }
        control = ::GetWindow(control, GW_HWNDNEXT);
    } while (control != nullptr && (::GetWindowLongA(control, GWL_STYLE) & WS_GROUP) == 0);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(control, CB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(control, CB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = ControlText(control);
        return;
    }
    if (::SendMessageA(control, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(const char*)value) == CB_ERR &&
        (::GetWindowLongA(control, GWL_STYLE) & 3) != CBS_DROPDOWNLIST)
        ::SetWindowTextA(control, value);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(control, LB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(control, LB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.GetSafeHwnd() != nullptr)
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(control))
        AfxThrowNotSupportedException();
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString low, high;
    low.Format("%d", minVal);
    high.Format("%d", maxVal);
    FailRange(pDX, IDS_FW_PARSE_INT_RANGE, low, high);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString low, high;
    low.Format("%ld", minVal);
    high.Format("%ld", maxVal);
    FailRange(pDX, IDS_FW_PARSE_INT_RANGE, low, high);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString low, high;
    low.Format("%u", minVal);
    high.Format("%u", maxVal);
    FailRange(pDX, IDS_FW_PARSE_INT_RANGE, low, high);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    FailRange(pDX, IDS_FW_PARSE_REAL_RANGE, FormatReal(minVal, DBL_DIG), FormatReal(maxVal, DBL_DIG));
}

void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    FailRange(pDX, IDS_FW_PARSE_REAL_RANGE, FormatReal(minVal, FLT_DIG), FormatReal(maxVal, FLT_DIG));
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        if (pDX->m_hWndLastControl != nullptr && pDX->m_bEditLastControl)
            ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
        return;
    }
    if (value.GetLength() <= nChars)
        return;
    CString limit;
    limit.Format("%d", nChars);
    CString prompt;
    AfxFormatString1(prompt, IDS_FW_PARSE_STRING_SIZE, limit);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}
