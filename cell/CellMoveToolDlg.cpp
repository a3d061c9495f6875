// CCellMoveToolDlg: the offsets exchanged with the two edit boxes as whole numbers.
#include "CellMoveToolDlg.h"

#include "platform/DataExchange.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CCellMoveToolDlg, CDialog)

CCellMoveToolDlg::CCellMoveToolDlg(CWnd* pParent) : CDialog(IDD_CELL_MOVE_TOOL, pParent) {}

void CCellMoveToolDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MOVE_X, m_x);
    DDX_Text(pDX, IDC_MOVE_Y, m_y);
}
