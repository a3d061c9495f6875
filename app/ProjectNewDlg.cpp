// ProjectNewDlg.cpp - the new-project question.
#include "app/ProjectNewDlg.h"

#include "platform/DataExchange.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CProjectNewDlg, CDialog)

CProjectNewDlg::CProjectNewDlg(CWnd* pParent) : CDialog(IDD_PROJECT_NEW, pParent) {}

BOOL CProjectNewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (HWND options = ::GetDlgItem(GetSafeHwnd(), IDC_PROJECT_NEW_OPTIONS))
        ::EnableWindow(options, FALSE);
    return TRUE;
}

void CProjectNewDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_PROJECT_NEW_CREATE, m_nChoice);
    DDX_Check(pDX, IDC_PROJECT_NEW_NO_ASK, m_bNoAsk);
}
