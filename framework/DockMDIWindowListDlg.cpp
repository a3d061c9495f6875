// The window list dialog of the docking main frame.
#include "framework/DockMDIWindowListDlg.h"

#include "framework/DockFrameSite.h"
#include "platform/Frame.h"
#include "res/DockingIds.h"

#include <algorithm>

// Lets the user pick one of the visible MDI children by its caption. OnInitDialog fills the list
// box and ties each item to its window handle; FitToTitles then measures the items the list really
// holds, so it has to run after the filling. The button and the double click both end in OnOK,
// which goes from the selected item back to the handle and activates that window through the
// site's frame.
IMPLEMENT_DYNAMIC(CDockMDIWindowListDlg, CDialog)

BEGIN_MESSAGE_MAP(CDockMDIWindowListDlg, CDialog)
    ON_LBN_DBLCLK(IDC_DOCK_WINDOW_LIST, &CDockMDIWindowListDlg::OnListDoubleClick)
END_MESSAGE_MAP()

CDockMDIWindowListDlg::CDockMDIWindowListDlg(CDockFrameSite* site)
    : CDialog(IDD_DOCK_WINDOW_LIST, site != nullptr ? site->GetDockFrame() : nullptr), m_pSite(site)
{}

BOOL CDockMDIWindowListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HWND list = ::GetDlgItem(m_hWnd, IDC_DOCK_WINDOW_LIST);
    if (list != nullptr && m_pSite != nullptr) {
        for (HWND child : m_pSite->VisibleMDIChildren()) {
            char text[512] = {};
            ::GetWindowTextA(child, text, sizeof(text));
            // The list box itself tells where the item went, since a sorting list may insert it
            // anywhere. An error is negative, and then there is no item to tie the handle to.
            const LRESULT index = ::SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)text);
            if (index >= 0)
                ::SendMessageA(list, LB_SETITEMDATA, (WPARAM)index, (LPARAM)child);
        }
    }
    if (list != nullptr)
        FitToTitles(list);
    const LRESULT count = list != nullptr ? ::SendMessageA(list, LB_GETCOUNT, 0, 0) : 0;
    if (count > 0)
        ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    else
        ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
    return TRUE;
}

void CDockMDIWindowListDlg::FitToTitles(HWND list)
{
    // The widest title in the list's font, with the pixel the list leaves before an item's text
    // and the edges of the focus frame.
    HDC dc = ::GetDC(list);
    // A fresh DC holds the system font; the widths would be wrong without the list's own font.
    HGDIOBJ old = ::SelectObject(dc, (HFONT)::SendMessageA(list, WM_GETFONT, 0, 0));
    int widest = 0;
    const LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[512] = {};
        // LB_GETTEXT takes no buffer size, so a text that would not fit with its terminating null
        // is left out of the measurement.
        if (::SendMessageA(list, LB_GETTEXTLEN, (WPARAM)i, 0) >= (LRESULT)sizeof(text))
            continue;
        const LRESULT length = ::SendMessageA(list, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
        SIZE size = {0, 0};
        if (length > 0 && ::GetTextExtentPoint32A(dc, text, (int)length, &size))
            widest = std::max<int>(widest, size.cx);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    const int needed = widest + 4;
    // Whatever the dialog cannot show scrolls sideways.
    ::SendMessageA(list, LB_SETHORIZONTALEXTENT, (WPARAM)needed, 0);
    CRect client;
    ::GetClientRect(list, &client);
    if (needed <= client.Width())
        return;
    // The dialog widens by what the titles lack, as far as the screen's work area allows, the
    // list with it and the buttons beside it.
    CRect dialog;
    GetWindowRect(&dialog);
    MONITORINFO monitor = {sizeof monitor};
    ::GetMonitorInfoA(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const int room = (monitor.rcWork.right - monitor.rcWork.left) - dialog.Width();
    // Titles needing 500 pixels in a client area of 300, with 120 of room, give min(200, 120) =
    // 120; the other 80 scroll. A dialog wider than the work area makes room negative, which
    // counts as 0 and leaves its size alone.
    const int grow = std::min(needed - client.Width(), std::max(room, 0));
    if (grow <= 0)
        return;
    CRect box;
    ::GetWindowRect(list, &box);
    ScreenToClient(&box);
    ::SetWindowPos(list, nullptr, 0, 0, box.Width() + grow, box.Height(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const int id : {IDOK, IDCANCEL})
        if (HWND button = ::GetDlgItem(m_hWnd, id)) {
            CRect place;
            ::GetWindowRect(button, &place);
            // GetWindowRect answers in screen coordinates, but a child window is placed in its
            // parent's client coordinates.
            ScreenToClient(&place);
            ::SetWindowPos(button, nullptr, place.left + grow, place.top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    SetWindowPos(nullptr, 0, 0, dialog.Width() + grow, dialog.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // SWP_NOMOVE kept the top left corner, so all the growth went to the right; centring evens it
    // out.
    CenterWindow();
}

void CDockMDIWindowListDlg::OnOK()
{
    HWND list = ::GetDlgItem(m_hWnd, IDC_DOCK_WINDOW_LIST);
    const LRESULT selection = list != nullptr ? ::SendMessageA(list, LB_GETCURSEL, 0, 0) : LB_ERR;
    // Without a selection the dialog stays open.
    if (selection == LB_ERR)
        return;
    HWND window = (HWND)::SendMessageA(list, LB_GETITEMDATA, (WPARAM)selection, 0);
    // The list was filled when the dialog opened: the window may have gone since.
    if (window != nullptr && ::IsWindow(window) && m_pSite != nullptr) {
        CWnd* child = CWnd::FromHandle(window);
        // Activation alone would leave a minimised child minimised.
        if (child->IsIconic())
            m_pSite->GetDockFrame()->MDIRestore(child);
        m_pSite->GetDockFrame()->MDIActivate(child);
    }
    // The dialog also ends when the chosen window no longer exists.
    EndDialog(IDOK);
}

void CDockMDIWindowListDlg::OnListDoubleClick() { OnOK(); }
