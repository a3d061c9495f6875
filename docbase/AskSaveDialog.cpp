// AskSaveDialog.cpp - the save-changes question with Save All.
#include "docbase/AskSaveDialog.h"

#include "platform/Controls.h"
#include "platform/Resources.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CAskSaveDialog, CDialog)

BEGIN_MESSAGE_MAP(CAskSaveDialog, CDialog)
    ON_COMMAND(IDC_ASK_SAVE_YES, &CAskSaveDialog::OnYes)
    ON_COMMAND(IDC_ASK_SAVE_NO, &CAskSaveDialog::OnNo)
END_MESSAGE_MAP()

CAskSaveDialog::CAskSaveDialog(CWnd* pParent) : CDialog(IDD_ASK_SAVE, pParent) {}

BOOL CAskSaveDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_ASK_SAVE_TEXT, m_strQuestion);
    // The dialog resource lays out its own icon; the document type's replaces it.
    HICON icon = m_nIconID != 0 ? ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIconID)) : nullptr;
    if (icon != nullptr)
        SendDlgItemMessage(IDC_ASK_SAVE_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon));
    // Enter answers Save All.
    if (CWnd* saveAll = GetDlgItem(IDC_ASK_SAVE_ALL))
        GotoDlgCtrl(saveAll);
    return FALSE;
}

void CAskSaveDialog::OnYes() { EndDialog(answerYes); }

void CAskSaveDialog::OnNo() { EndDialog(answerNo); }
