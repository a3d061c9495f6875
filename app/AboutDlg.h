// CTessarinAboutDlg: the About box. It shows three texts the caller sets: the version, the
// product name and the legal notice, which FillFromVersionInfo takes from the program
// file's version resource.
#pragma once

#include "app/ShellFloor.h"

#include "platform/Dialog.h"

class CVersionInfo;

class CTessarinAboutDlg : public CDialog
{
    DECLARE_DYNAMIC(CTessarinAboutDlg)
public:
    // The dialog over the About template, owned by pParent (the main window when nullptr).
    explicit CTessarinAboutDlg(CWnd* pParent = nullptr);

    CString m_version;  // "Version 1.00" and the like; empty when unknown
    CString m_product;  // the product name; empty when unknown
    CString m_legal;    // the legal notice; empty when unknown

    // The version text of a file version: "Version %u.%02u.%04u" (strings 233) with the
    // third number when the least significant half is not 0, else "Version %u.%02u" (232).
    static CString FormatVersion(DWORD mostSignificant, DWORD leastSignificant);
    // Fills the three texts from info (a text that cannot be read stays empty).
    void FillFromVersionInfo(const CVersionInfo& info);

    // Shows the three texts in their controls.
    BOOL OnInitDialog() override;
};
