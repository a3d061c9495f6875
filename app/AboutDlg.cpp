// CTessarinAboutDlg: the About box and the texts it takes from the version resource.
#include "app/AboutDlg.h"

#include "platform/VersionInfo.h"
#include "res/resource.h"

// Turns the numbers and strings of a version resource into three texts and copies them into the
// dialog's controls. FillFromVersionInfo has to run before the dialog opens, because OnInitDialog
// passes the members to the controls just once.
IMPLEMENT_DYNAMIC(CTessarinAboutDlg, CDialog)

CTessarinAboutDlg::CTessarinAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent) {}

CString CTessarinAboutDlg::FormatVersion(DWORD mostSignificant, DWORD leastSignificant)
{
    CString format;
    CString text;
    const unsigned major = HIWORD(mostSignificant);
    const unsigned minor = LOWORD(mostSignificant);
    if (leastSignificant != 0) {
        format.LoadString(IDS_ABOUT_VERSION3);
        text.Format(format, major, minor, static_cast<unsigned>(HIWORD(leastSignificant)));
    } else {
        format.LoadString(IDS_ABOUT_VERSION2);
        text.Format(format, major, minor);
    }
    return text;
}

void CTessarinAboutDlg::FillFromVersionInfo(const CVersionInfo& info)
{
    DWORD most = 0, least = 0;
    m_version.Empty();
    if (info.GetFileVersion(most, least))
        m_version = FormatVersion(most, least);
    CString query;
    if (query.LoadString(IDS_ABOUT_PRODUCT_QUERY))
        info.QueryString(query, m_product);
    if (query.LoadString(IDS_ABOUT_LEGAL_QUERY))
        info.QueryString(query, m_legal);
}

BOOL CTessarinAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_ABOUT_VERSION, m_version);
    SetDlgItemText(IDC_ABOUT_PRODUCT, m_product);
    SetDlgItemText(IDC_ABOUT_LEGAL, m_legal);
    return TRUE;
}
