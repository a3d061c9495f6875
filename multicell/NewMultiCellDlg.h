// CZertaNewMultiCellDlg: the modal dialog that asks for the cell file a new multi-cell
// document refers to. The caller presets the link, runs DoModal and reads it after OK.
#pragma once

#include "framework/FileLinkCtrl.h"
#include "platform/Dialog.h"

class CZertaNewMultiCellDlg : public CDialog
{
    DECLARE_DYNAMIC(CZertaNewMultiCellDlg)
public:
    // The dialog over the new-multi-cell template, owned by pParent (the main window when
    // nullptr), with no link.
    explicit CZertaNewMultiCellDlg(CWnd* pParent = nullptr);

    CString m_cellPath;  // the linked cell file; empty for none

    // Fills the link list with the open cell documents, m_cellPath selected.
    BOOL OnInitDialog() override;
    // Commits the link and ends with OK.
    void OnOK() override;

    // Runs the dialog for File New of a multi-cell document: FALSE when it was cancelled;
    // cellFile gets the chosen cell file (may be empty). Fits CMultiCellDoc's chooser hook.
    static BOOL ChooseNewMultiCell(CString& cellFile);

protected:
    // Reset: a blank link.
    void OnReset();

    CFileLinkCtrl m_link;
    DECLARE_MESSAGE_MAP()
};
