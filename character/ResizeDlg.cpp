// CResizeDlg: the resize dialog's two modes, its checks and its result.
#include "ResizeDlg.h"

#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

// Takes a size in dots or in per cent and shows the matching values in the other pair of edits.
// The mode decides which pair is input: an edit or a click runs the reading exchange, which
// derives the other pair from the starting size and writes it. Those writes change edits too, so
// m_exchanging keeps the handlers from starting another exchange. OnOK checks the result and only
// then puts it in the starting size, where the caller reads it.
IMPLEMENT_DYNAMIC(CResizeDlg, CDialog)

BEGIN_MESSAGE_MAP(CResizeDlg, CDialog)
    ON_BN_CLICKED(IDC_RESIZE_DOTS, &CResizeDlg::OnModeClicked)
    ON_BN_CLICKED(IDC_RESIZE_PERCENT, &CResizeDlg::OnModeClicked)
    ON_EN_CHANGE(IDC_RESIZE_WIDTH, &CResizeDlg::OnValueChanged)
    ON_EN_CHANGE(IDC_RESIZE_HEIGHT, &CResizeDlg::OnValueChanged)
    ON_EN_CHANGE(IDC_RESIZE_WIDTH_PERCENT, &CResizeDlg::OnValueChanged)
    ON_EN_CHANGE(IDC_RESIZE_HEIGHT_PERCENT, &CResizeDlg::OnValueChanged)
END_MESSAGE_MAP()

CString FormatResizePercent(double value)
{
    CString text;
    text.Format("%f", value);
    std::string digits = text.GetString();
    // Only zeros behind a point are dropped, then the point itself: 12.500000 becomes 12.5, and
    // 100.000000 stops at "100." and becomes 100.
    if (digits.find('.') != std::string::npos) {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (!digits.empty() && digits.back() == '.')
            digits.pop_back();
    }
    return CString(digits.c_str());
}

int ScaleByPercent(int size, double percent)
{
    // Cuts the fraction: 7 at 50 per cent is 3.5 and gives 3.
    const double scaled = std::trunc(size * percent * 0.01);
    // Converting a double outside the int range is undefined, so infinite and too large values are
    // replaced by a limit before the cast.
    if (!std::isfinite(scaled))
        return scaled < 0 ? INT_MIN : INT_MAX;
    if (scaled >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (scaled <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(scaled);
}

CResizeDlg::CResizeDlg(CWnd* pParent, UINT nIDTemplate)
    : CDialog(nIDTemplate != 0 ? nIDTemplate : static_cast<UINT>(IDD_RESIZE), pParent)
{}

void CResizeDlg::SetValues(int mode, int width, int height, float widthPercent, float heightPercent)
{
    m_mode = mode;
    m_startWidth = m_newWidth = width;
    m_startHeight = m_newHeight = height;
    m_widthPercent = widthPercent;
    m_heightPercent = heightPercent;
}

void CResizeDlg::GetValues(int& mode, int& width, int& height, float& widthPercent,
                           float& heightPercent) const
{
    mode = m_mode;
    width = m_newWidth;
    height = m_newHeight;
    widthPercent = m_widthPercent;
    heightPercent = m_heightPercent;
}

// Setting the text of an edit sends EN_CHANGE and moves the caret, so equal text is left alone.
void CResizeDlg::SetItemTextIfChanged(int id, const CString& text)
{
    CString shown;
    GetDlgItemText(id, shown);
    if (shown != text)
        SetDlgItemText(id, text);
}

void CResizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    const bool wasExchanging = m_exchanging;
    m_exchanging = true;
    // A field that cannot be read leaves the exchange by an exception. Without the restore
    // m_exchanging would stay true, and later edits and clicks would be ignored.
    try {
        DDX_Radio(pDX, IDC_RESIZE_DOTS, m_mode);
        if (m_mode == 1) {
            DDX_Text(pDX, IDC_RESIZE_WIDTH_PERCENT, m_widthPercent);
            DDX_Text(pDX, IDC_RESIZE_HEIGHT_PERCENT, m_heightPercent);
            CString text;
            text.Format("%d", ScaleByPercent(m_startWidth, m_widthPercent));
            SetItemTextIfChanged(IDC_RESIZE_WIDTH, text);
            text.Format("%d", ScaleByPercent(m_startHeight, m_heightPercent));
            SetItemTextIfChanged(IDC_RESIZE_HEIGHT, text);
        } else {
            DDX_Text(pDX, IDC_RESIZE_WIDTH, m_newWidth);
            DDX_Text(pDX, IDC_RESIZE_HEIGHT, m_newHeight);
            // A starting size of 0 has no ratio and shows 0; going from 64 to 96 gives 150.
            const double widthPercent = m_startWidth != 0 ? m_newWidth * 100.0 / m_startWidth : 0.0;
            const double heightPercent = m_startHeight != 0 ? m_newHeight * 100.0 / m_startHeight : 0.0;
            SetItemTextIfChanged(IDC_RESIZE_WIDTH_PERCENT, FormatResizePercent(widthPercent));
            SetItemTextIfChanged(IDC_RESIZE_HEIGHT_PERCENT, FormatResizePercent(heightPercent));
        }
        const BOOL dots = m_mode != 1;
        for (int id : {IDC_RESIZE_WIDTH, IDC_RESIZE_HEIGHT})
            if (CWnd* edit = GetDlgItem(id))
                edit->EnableWindow(dots);
        for (int id : {IDC_RESIZE_WIDTH_PERCENT, IDC_RESIZE_HEIGHT_PERCENT})
            if (CWnd* edit = GetDlgItem(id))
                edit->EnableWindow(!dots);
    } catch (...) {
        m_exchanging = wasExchanging;
        throw;
    }
    m_exchanging = wasExchanging;
}

BOOL CResizeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_startWidth == 0 || m_startHeight == 0) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    CString text;
    text.Format("%d", m_startWidth);
    SetDlgItemText(IDC_RESIZE_ORIGINAL_WIDTH, text);
    text.Format("%d", m_startHeight);
    SetDlgItemText(IDC_RESIZE_ORIGINAL_HEIGHT, text);
    return TRUE;
}

// Tests both edits before OnValueChanged reads them, so a half-typed value such as an empty field
// or a lone minus does not run into a failed exchange at each keystroke.
bool CResizeDlg::ModeEditsReadable() const
{
    const bool percent = IsDlgButtonChecked(IDC_RESIZE_PERCENT) == BST_CHECKED;
    const int ids[2] = {percent ? IDC_RESIZE_WIDTH_PERCENT : IDC_RESIZE_WIDTH,
                        percent ? IDC_RESIZE_HEIGHT_PERCENT : IDC_RESIZE_HEIGHT};
    for (int id : ids) {
        CString text;
        GetDlgItemText(id, text);
        const char* start = text.GetString();
        char* end = nullptr;
        errno = 0;
        if (percent)
            std::strtod(start, &end);
        else
            std::strtol(start, &end, 10);
        if (end == start || errno == ERANGE)
            return false;
        // Blanks after the number are accepted, other text is not: "12 " passes and "12a" does
        // not.
        while (*end == ' ' || *end == '\t')
            ++end;
        if (*end != '\0')
            return false;
    }
    return true;
}

// The newly chosen edits already show values derived in the other mode, so reading them carries
// the size over: 96 dots from 64 become 150 per cent.
void CResizeDlg::OnModeClicked()
{
    if (!m_exchanging)
        UpdateData(TRUE);
}

void CResizeDlg::OnValueChanged()
{
    if (!m_exchanging && ModeEditsReadable())
        UpdateData(TRUE);
}

void CResizeDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    int width = m_newWidth, height = m_newHeight;
    if (m_mode == 1) {
        // In per cent mode the exchange does not refresh m_newWidth and m_newHeight, so the result
        // is computed from the starting size.
        width = ScaleByPercent(m_startWidth, m_widthPercent);
        height = ScaleByPercent(m_startHeight, m_heightPercent);
    }
    // Each side on its own: two negative sides would multiply to a positive size.
    if (width <= 0 || height <= 0) {
        AfxMessageBox(IDS_RESIZE_TOO_SMALL, MB_ICONERROR);
        return;
    }
    if (static_cast<long long>(width) * height > kLargeDots) {
        CString question;
        question.Format(static_cast<UINT>(IDS_RESIZE_TOO_LARGE), kLargeCharacters);
        if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return;
    }
    // Stored after the last question, because the per cents need the unchanged starting size while
    // the dialog stays open.
    m_startWidth = width;
    m_startHeight = height;
    EndDialog(IDOK);
}
