// AskSaveDialog.h - CAskSaveDialog, the save-changes question that can be answered for
// all documents at once (dialog 305): Yes, No, Save All or Cancel, with the document
// type's icon. Enter answers Save All.
#pragma once

#include "platform/Dialog.h"

class CAskSaveDialog : public CDialog
{
    DECLARE_DYNAMIC(CAskSaveDialog)
public:
    // The answers DoModal returns (the ids of the dialog's buttons).
    enum Answer { answerSaveAll = 1, answerCancel = 2, answerYes = 6, answerNo = 7 };

    // A question owned by pParent (the main window when nullptr).
    explicit CAskSaveDialog(CWnd* pParent = nullptr);

    // Shows the question and the icon (the icon of the dialog resource when m_nIconID is 0
    // or that icon cannot be loaded) and puts the focus on Save All. Returns FALSE: the
    // focus is set here.
    BOOL OnInitDialog() override;

    CString m_strQuestion;  // the question, filled by the caller
    UINT m_nIconID = 0;     // the icon resource to show; 0 = the dialog's own

protected:
    void OnYes();
    void OnNo();

    DECLARE_MESSAGE_MAP()
};
