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

// Reads a whole text with convert (strtoll or strtod in form); blanks around the number are
// allowed, nothing else. False for a blank text, other bytes or a value out of its range.
template <class T, class Convert>
bool ParseWhole(const CString& text, Convert convert, T& out)
{
    const char* start = text;
    while (IsBlank(*start))
        ++start;
    if (*start == '\0')
        return false;
    char* end = nullptr;
    errno = 0;
    const T value = convert(start, &end);
    if (end == start || errno == ERANGE)
        return false;
    while (IsBlank(*end))
        ++end;
    if (*end != '\0')
        return false;
    out = value;
    return true;
}

// Reads a whole text as a signed number in [minValue, maxValue]; blanks around it are allowed.
bool ParseSigned(const CString& text, long long minValue, long long maxValue, long long& out)
{
    long long value = 0;
    if (!ParseWhole(
            text, [](const char* start, char** end) { return strtoll(start, end, 10); }, value) ||
        value < minValue || value > maxValue)
        return false;
    out = value;
    return true;
}

// Reads a whole text as a finite real number; blanks around it are allowed.
bool ParseReal(const CString& text, double& out)
{
    double value = 0;
    if (!ParseWhole(
            text, [](const char* start, char** end) { return strtod(start, end); }, value) ||
        !std::isfinite(value))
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

// Exchanges a whole number with an edit control; on saving, a text that is not a number in
// [minValue, maxValue] fails with messageId.
template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, long long minValue, long long maxValue,
                     UINT messageId)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseSigned(ControlText(control), minValue, maxValue, parsed))
            FailWith(pDX, messageId);
        value = (T)parsed;
    } else {
        // Every exchanged type, unsigned ones included, fits in a long long unchanged.
        CString text;
        text.Format("%lld", (long long)value);
        SetControlText(control, text);
    }
}

CString FormatReal(double value, int digits)
{
    CString text;
    text.Format("%.*g", digits, value);
    return text;
}

// Exchanges a real number with an edit control, shown with digits significant digits; on
// saving, a text that is not a finite number of at most maxMagnitude fails.
template <class T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int digits, double maxMagnitude)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double parsed = 0;
        if (!ParseReal(ControlText(control), parsed) || std::fabs(parsed) > maxMagnitude)
            FailWith(pDX, IDS_FW_PARSE_REAL);
        value = (T)parsed;
    } else {
        SetControlText(control, FormatReal(value, digits));
    }
}

// Exchanges a number a control answers to getMessage and takes with setMessage (as wParam).
void ExchangeByMessage(CDataExchange* pDX, int nIDC, int& value, UINT getMessage, UINT setMessage)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageA(control, getMessage, 0, 0);
    else
        ::SendMessageA(control, setMessage, (WPARAM)value, 0);
}

// The value written with a printf format.
template <class T>
CString FormatNumber(const char* format, T value)
{
    CString text;
    text.Format(format, value);
    return text;
}

// On saving, fails with messageId and the bounds as toText writes them when value is outside
// [minVal, maxVal].
template <class T, class ToText>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, UINT messageId, ToText toText)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    FailRange(pDX, messageId, toText(minVal), toText(maxVal));
}

}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{}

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

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX, IDS_FW_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeInteger(pDX, nIDC, value, LONG_MIN, LONG_MAX, IDS_FW_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    ExchangeInteger(pDX, nIDC, value, SHRT_MIN, SHRT_MAX, IDS_FW_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeInteger(pDX, nIDC, value, 0, UINT_MAX, IDS_FW_PARSE_UINT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    ExchangeInteger(pDX, nIDC, value, 0, ULONG_MAX, IDS_FW_PARSE_UINT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    ExchangeInteger(pDX, nIDC, value, 0, UCHAR_MAX, IDS_FW_PARSE_UINT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    ExchangeReal(pDX, nIDC, value, DBL_DIG, DBL_MAX);
}
void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    ExchangeReal(pDX, nIDC, value, FLT_DIG, FLT_MAX);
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
    ExchangeByMessage(pDX, nIDC, value, BM_GETCHECK, BM_SETCHECK);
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
    ExchangeByMessage(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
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
    ExchangeByMessage(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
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
    CheckRange(pDX, value, minVal, maxVal, IDS_FW_PARSE_INT_RANGE,
               [](int bound) { return FormatNumber("%d", bound); });
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, IDS_FW_PARSE_INT_RANGE,
               [](long bound) { return FormatNumber("%ld", bound); });
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, IDS_FW_PARSE_INT_RANGE,
               [](UINT bound) { return FormatNumber("%u", bound); });
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, IDS_FW_PARSE_REAL_RANGE,
               [](double bound) { return FormatReal(bound, DBL_DIG); });
}

void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, IDS_FW_PARSE_REAL_RANGE,
               [](float bound) { return FormatReal(bound, FLT_DIG); });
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
