// The window list dialog of the docking main frame.
#include "framework/DockMDIWindowListDlg.h"

#include "framework/DockFrameSite.h"
#include "platform/Frame.h"
#include "res/DockingIds.h"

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
            const LRESULT index = ::SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)text);
            if (index >= 0)
                ::SendMessageA(list, LB_SETITEMDATA, (WPARAM)index, (LPARAM)child);
        }
    }
    const LRESULT count = list != nullptr ? ::SendMessageA(list, LB_GETCOUNT, 0, 0) : 0;
    if (count > 0)
        ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    else
        ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
    return TRUE;
}

void CDockMDIWindowListDlg::OnOK()
{
    HWND list = ::GetDlgItem(m_hWnd, IDC_DOCK_WINDOW_LIST);
    const LRESULT selection = list != nullptr ? ::SendMessageA(list, LB_GETCURSEL, 0, 0) : LB_ERR;
    if (selection == LB_ERR)
        return;
    HWND window = (HWND)::SendMessageA(list, LB_GETITEMDATA, (WPARAM)selection, 0);
    // The list was filled when the dialog opened: the window may have gone since.
    if (window != nullptr && ::IsWindow(window) && m_pSite != nullptr) {
        CWnd* child = CWnd::FromHandle(window);
        if (child->IsIconic())
            m_pSite->GetDockFrame()->MDIRestore(child);
        m_pSite->GetDockFrame()->MDIActivate(child);
    }
    EndDialog(IDOK);
}

void CDockMDIWindowListDlg::OnListDoubleClick() { OnOK(); }
