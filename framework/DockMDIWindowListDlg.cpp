// The window list dialog of the docking main frame.
#include "framework/DockMDIWindowListDlg.h"

#include "framework/MDIDockFrameWnd.h"
#include "res/DockingIds.h"

IMPLEMENT_DYNAMIC(CDockMDIWindowListDlg, CDialog)

BEGIN_MESSAGE_MAP(CDockMDIWindowListDlg, CDialog)
    ON_LBN_DBLCLK(IDC_DOCK_WINDOW_LIST, &CDockMDIWindowListDlg::OnListDoubleClick)
END_MESSAGE_MAP()

CDockMDIWindowListDlg::CDockMDIWindowListDlg(CMDIDockFrameWnd* mainFrame)
    : CDialog(IDD_DOCK_WINDOW_LIST, mainFrame), m_pMainFrame(mainFrame)
{}

BOOL CDockMDIWindowListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HWND list = ::GetDlgItem(m_hWnd, IDC_DOCK_WINDOW_LIST);
    if (list != nullptr && m_pMainFrame != nullptr) {
        for (HWND child : m_pMainFrame->VisibleMDIChildren()) {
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
    if (window != nullptr && ::IsWindow(window) && m_pMainFrame != nullptr) {
        CWnd* child = CWnd::FromHandle(window);
        if (child->IsIconic())
            m_pMainFrame->MDIRestore(child);
        m_pMainFrame->MDIActivate(child);
    }
    EndDialog(IDOK);
}

void CDockMDIWindowListDlg::OnListDoubleClick() { OnOK(); }
