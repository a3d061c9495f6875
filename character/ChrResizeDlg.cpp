// CChrResizeDlg: the two size edits and their range.
#include "ChrResizeDlg.h"

#include "platform/DataExchange.h"
#include "res/resource.h"

// Passes width and height between the dialog's edits and its members, both held to the same range.
IMPLEMENT_DYNAMIC(CChrResizeDlg, CDialog)

CChrResizeDlg::CChrResizeDlg(CWnd* pParent, UINT nIDTemplate) : CDialog(nIDTemplate, pParent) {}

void CChrResizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CHR_RESIZE_WIDTH, m_width);
    // Runs after the exchange, since it checks the value just read.
    DDV_MinMaxInt(pDX, m_width, kMinSize, m_maxSize);
    DDX_Text(pDX, IDC_CHR_RESIZE_HEIGHT, m_height);
    DDV_MinMaxInt(pDX, m_height, kMinSize, m_maxSize);
}
