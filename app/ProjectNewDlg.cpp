// ProjectNewDlg.cpp - the new-project question.
#include "app/ProjectNewDlg.h"

#include "platform/DataExchange.h"
#include "res/resource.h"

// Asks the new-project question and keeps the answer in two members that the data exchange moves
// to and from the controls. The options button runs a callback and shows its result in the same
// controls.
IMPLEMENT_DYNAMIC(CProjectNewDlg, CDialog)

CProjectNewDlg::CProjectNewDlg(CWnd* pParent) : CDialog(IDD_PROJECT_NEW, pParent) {}

BEGIN_MESSAGE_MAP(CProjectNewDlg, CDialog)
    ON_BN_CLICKED(IDC_PROJECT_NEW_OPTIONS, &CProjectNewDlg::OnOptionsButton)
END_MESSAGE_MAP()

BOOL CProjectNewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (HWND options = ::GetDlgItem(GetSafeHwnd(), IDC_PROJECT_NEW_OPTIONS))
        ::EnableWindow(options, m_runOptions ? TRUE : FALSE);
    return TRUE;
}

void CProjectNewDlg::OnOptionsButton()
{
    // Working on copies leaves the members unchanged when the sheet is cancelled.
    int choice = m_nChoice, noAsk = m_bNoAsk;
    if (!m_runOptions || !m_runOptions(choice, noAsk))
        return;
    // Any value but choiceDoNothing becomes choiceCreateFolders, so the radio index stays 0 or 1.
    m_nChoice = choice == choiceDoNothing ? choiceDoNothing : choiceCreateFolders;
    m_bNoAsk = noAsk ? TRUE : FALSE;
    UpdateData(FALSE);
}

void CProjectNewDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_PROJECT_NEW_CREATE, m_nChoice);
    DDX_Check(pDX, IDC_PROJECT_NEW_NO_ASK, m_bNoAsk);
}
