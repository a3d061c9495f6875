// CProgressDlg: the modeless progress window.
#include "ProgressDlg.h"

#include "platform/WinApp.h"
#include "res/resource.h"

#include <algorithm>
#include <commctrl.h>

CProgressDlg::CProgressDlg()
{
    if (!m_caption.LoadString(IDS_PROGRESS) || m_caption.IsEmpty())
        m_caption = "Progress";
}

CProgressDlg::~CProgressDlg() { Close(); }

bool CProgressDlg::Show(CWnd* parent)
{
    if (m_hWnd)
        return true;
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    if (!parent)
        parent = AfxGetMainWnd();
    m_cancelled = false;
    if (!Create(IDD_PROGRESS, parent))
        return false;
    m_owner = parent ? parent->GetSafeHwnd() : nullptr;
    if (m_owner)
        m_ownerWasEnabled = !::EnableWindow(m_owner, FALSE);
    return true;
}

void CProgressDlg::Close()
{
    // The owner comes back before the dialog goes, so that activation returns to it.
    if (m_owner && m_ownerWasEnabled)
        ::EnableWindow(m_owner, TRUE);
    m_owner = nullptr;
    if (m_hWnd)
        DestroyWindow();
}

BOOL CProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Over the window whose work it follows, before it is first shown (its template places it
    // at the screen's corner).
    CenterWindow();
    ::SetWindowTextA(m_hWnd, m_caption.GetString());
    ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETRANGE32, m_lower, m_upper);
    ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETSTEP, m_step, 0);
    m_percent.Empty();
    m_barPart = -1;
    ShowPosition();
    return TRUE;
}

void CProgressDlg::OnCancel() { m_cancelled = true; }

void CProgressDlg::OnOK() { m_cancelled = true; }

void CProgressDlg::SetCaption(const char* caption)
{
    m_caption = caption ? caption : "";
    if (m_hWnd)
        ::SetWindowTextA(m_hWnd, m_caption.GetString());
}

void CProgressDlg::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    m_position = lower;
    if (m_hWnd)
        ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETRANGE32, lower, upper);
    // The bar may have kept its old position inside the new range: both are shown anew.
    m_percent.Empty();
    m_barPart = -1;
    SetPos(lower);
}

void CProgressDlg::SetPos(int position)
{
    m_position = position;
    ShowPosition();
}

void CProgressDlg::SetStep(int step)
{
    m_step = step;
    if (m_hWnd)
        ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETSTEP, step, 0);
}

void CProgressDlg::Step() { SetPos(m_position + m_step); }

void CProgressDlg::SetMessage(const char* text)
{
    if (m_hWnd)
        ::SetDlgItemTextA(m_hWnd, IDC_PROGRESS_MESSAGE, text ? text : "");
}

CString CProgressDlg::PercentText(int position, int lower, int upper)
{
    // An empty range (a picture without blocks) must not divide by zero.
    long long span = static_cast<long long>(upper) - lower;
    long long percent = span == 0 ? 0 : (static_cast<long long>(position) - lower) * 100 / span;
    if (percent != 100)
        percent %= 100;
    CString text;
    text.Format("%d%c", static_cast<int>(percent), '%');
    return text;
}

int CProgressDlg::BarPart(int position, int lower, int upper)
{
    const long long span = static_cast<long long>(upper) - lower;
    if (span <= 0)
        return 0;
    const long long done =
        std::min<long long>(std::max<long long>(position - static_cast<long long>(lower), 0), span);
    return static_cast<int>(done * kBarParts / span);
}

void CProgressDlg::ShowPosition()
{
    // Each change repaints its control at once, and the bar's paint costs several times the
    // text's: a long computation that reports every percent would spend a good share of its
    // time drawing a bar whose chunks look the same. The text follows every change, the bar
    // each further part of its length.
    CString text = PercentText(m_position, m_lower, m_upper);
    if (text != m_percent) {
        m_percent = text;
        if (m_hWnd)
            ::SetDlgItemTextA(m_hWnd, IDC_PROGRESS_PERCENT, text.GetString());
    }
    const int part = BarPart(m_position, m_lower, m_upper);
    if (part != m_barPart && m_hWnd) {
        m_barPart = part;
        ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETPOS, m_position, 0);
    }
}

bool CProgressDlg::PollCancel()
{
    // A request to quit ends the computation; it stays queued for the loop that owns the
    // program.
    MSG msg;
    if (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
        m_cancelled = true;
    // The window's own messages (its keys and Cancel), then the paints and timers of every
    // window. A command or input meant for another window is left queued: it runs once the
    // computation has ended and the program takes input again, never in its middle.
    if (m_hWnd)
        DispatchQueued(m_hWnd, 0, 0);
    DispatchQueued(nullptr, WM_PAINT, WM_PAINT);
    DispatchQueued(nullptr, WM_TIMER, WM_TIMER);
    return m_cancelled;
}

void CProgressDlg::DispatchQueued(HWND window, UINT first, UINT last)
{
    MSG msg;
    // Bounded: a window that stays invalid would otherwise be painted for ever.
    for (int handled = 0; handled < 1000 && ::PeekMessageA(&msg, window, first, last, PM_REMOVE); ++handled) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_cancelled = true;
            return;
        }
        if (!m_hWnd || !::IsDialogMessageA(m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}
