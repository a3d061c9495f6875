// CReplacePaletteDlg: the Arrange Color Palette dialog.
#include "palette/ReplacePaletteDlg.h"

#include "platform/DataExchange.h"
#include "res/resource.h"

#include <cstdio>

// Connects the palette row list, a list of fixed numbers and the exchange check box. The number
// list is attached through DoDataExchange, the row list by subclassing in OnInitDialog. The order
// lives in an array of m_rowList and not in the control, so GetOrder still works once the window
// is closed.
IMPLEMENT_DYNAMIC(CReplacePaletteDlg, CDialog)

BEGIN_MESSAGE_MAP(CReplacePaletteDlg, CDialog)
    ON_BN_CLICKED(IDC_ARRANGE_EXCHANGE_MODE, &CReplacePaletteDlg::OnExchangeMode)
END_MESSAGE_MAP()

namespace {
// A control some versions of the template carry; it is never shown.
const int kHiddenControl = 2032;
}  // namespace

CReplacePaletteDlg::CReplacePaletteDlg(CWnd* pParent) : CDialog(IDD_ARRANGE_PALETTES, pParent) {}

void CReplacePaletteDlg::SetColor(int index, COLORREF colour)
{
    // Index 37 goes to palette 2, entry 5.
    if (index >= 0 && index < 256)
        m_colors[index / 16][index % 16] = colour;
}

COLORREF CReplacePaletteDlg::GetColor(int row, int column) const
{
    return row >= 0 && row < 16 && column >= 0 && column < 16 ? m_colors[row][column] : 0;
}

void CReplacePaletteDlg::GetOrder(int* out) const
{
    const int* order = m_rowList.GetOrder();
    for (int k = 0; k < CPaletteRowListBox::rowCount; ++k)
        out[k] = order[k];
}

void CReplacePaletteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ARRANGE_NUMBERS, m_numberList);
}

BOOL CReplacePaletteDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_numberList; the handle test below
    // depends on it.
    CDialog::OnInitDialog();
    if (CWnd* hidden = GetDlgItem(kHiddenControl))
        hidden->ShowWindow(SW_HIDE);
    // Subclassing comes first because registering and filling both need the list's window.
    // FillRows also discards the order left by an earlier run.
    if (m_rowList.SubclassDlgItem(IDC_ARRANGE_ROWS, this)) {
        m_rowList.RegisterDropTarget();
        m_rowList.FillRows();
    }
    if (m_numberList.GetSafeHwnd() != nullptr) {
        m_numberList.ResetContent();
        for (int i = 0; i < 16; ++i) {
            char text[16];
            // These numbers stay put while the palette rows move, so they mark positions, not
            // palettes.
            std::snprintf(text, sizeof text, " %2X", (unsigned)i);
            m_numberList.AddString(text);
        }
    }
    return TRUE;
}

void CReplacePaletteDlg::OnExchangeMode()
{
    m_exchangeMode = IsDlgButtonChecked(IDC_ARRANGE_EXCHANGE_MODE) == BST_CHECKED;
    m_rowList.SetExchangeMode(m_exchangeMode);
}
