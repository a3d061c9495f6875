// The path box control's property page.
#include "WayfieldPropPage.h"
#include "WayfieldResource.h"
#include "platform/OleControlModule.h"

#include <commctrl.h>

#include <cstdlib>
#include <new>

namespace {

// The style boxes with their bits, in the order of the page.
struct StyleBox {
    int id;
    long bit;
    int CWayfieldPropPage::*member;
};
// One row drives all three uses in DoDataExchange: loading the bit, exchanging the check box and
// saving the bit. The sort row is the exception, as its bit is saved separately.
const StyleBox kStyleBoxes[] = {
    {IDC_WPG_SORT, 0x100, &CWayfieldPropPage::m_sort},
    {IDC_WPG_VSCROLL, 0x200000, &CWayfieldPropPage::m_vscroll},
    {IDC_WPG_FREE_HEIGHT, 0x400, &CWayfieldPropPage::m_freeHeight},
    {IDC_WPG_OEM, 0x80, &CWayfieldPropPage::m_oem},
    {IDC_WPG_HSCROLL, 0x40, &CWayfieldPropPage::m_hscroll},
    {IDC_WPG_ALWAYS_SCROLL, 0x800, &CWayfieldPropPage::m_alwaysScroll},
};

}  // namespace

CWayfieldPropPage::CWayfieldPropPage() : COlePropertyPage(IDD_PROPPAGE_WAYFIELD, IDS_WAYFIELD_PPG_CAPTION) {}

IUnknown* CWayfieldPropPage::CreateObject()
{
    // The cast picks one interface of the page, and through it one IUnknown. When memory runs out,
    // new gives null and so does this method.
    return static_cast<IPropertyPage2*>(new (std::nothrow) CWayfieldPropPage);
}

void CWayfieldPropPage::OnInitDialog()
{
    HWND list = GetDlgItem(GetHwnd(), IDC_WPG_TYPE);
    HINSTANCE module = COleControlModule::GetInstance();
    // The three text identifiers must stay consecutive and in this order, because a text's
    // position in the list is the index that m_type holds.
    for (UINT id = IDS_WAYFIELD_TYPE_SIMPLE; id <= IDS_WAYFIELD_TYPE_LIST; ++id) {
        char text[64] = {};
        LoadStringA(module, id, text, sizeof text);
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendDlgItemMessageA(GetHwnd(), IDC_WPG_WIDTH_SPIN, UDM_SETRANGE32, 0, 0x7FFF);
}

void CWayfieldPropPage::DoDataExchange(CDataExchange* pDX)
{
    CString text;
    // The style is read only on loading, before the exchanges below show the members in the
    // controls. If the property cannot be read, the members keep their values.
    if (!pDX->m_bSaveAndValidate && GetPropText("dwStyle", &text)) {
        const long style = std::strtol(text.GetString(), nullptr, 10);
        // Both low bits are compared together, since 3 also contains the bit of 2; 0 and 1 both
        // give the simple type.
        m_type = (style & 3) == 3 ? 2 : (style & 3) == 2 ? 1 : 0;
        for (const StyleBox& box : kStyleBoxes)
            this->*box.member = (style & box.bit) ? 1 : 0;
    }
    DDX_CBIndex(pDX, IDC_WPG_TYPE, m_type);
    for (const StyleBox& box : kStyleBoxes)
        DDX_Check(pDX, box.id, this->*box.member);
    // For each property the DDP call comes before its DDX call, so on loading the member holds the
    // property's value before the control shows it.
    DDP_Text(pDX, IDC_WPG_CAPTION, m_caption, "strButton");
    DDX_Text(pDX, IDC_WPG_CAPTION, m_caption);
    DDP_Text(pDX, IDC_WPG_WIDTH, m_width, "nButtonWidth");
    DDX_Text(pDX, IDC_WPG_WIDTH, m_width);
    DDP_Radio(pDX, IDC_WPG_MODE_OPEN, m_mode, "nMode");
    DDX_Radio(pDX, IDC_WPG_MODE_OPEN, m_mode);
    DDP_Text(pDX, IDC_WPG_EXT, m_ext, "strExt");
    DDX_Text(pDX, IDC_WPG_EXT, m_ext);
    DDP_Text(pDX, IDC_WPG_FILTER, m_filter, "strFilter");
    DDX_Text(pDX, IDC_WPG_FILTER, m_filter);
    DDP_Check(pDX, IDC_WPG_DROP, m_drop, "bAcceptDropFile");
    DDX_Check(pDX, IDC_WPG_DROP, m_drop);
    DDP_Check(pDX, IDC_WPG_RELATIVE, m_relative, "bRelative");
    DDX_Check(pDX, IDC_WPG_RELATIVE, m_relative);
    DDP_Text(pDX, IDC_WPG_DIR, m_dir, "strDir");
    DDX_Text(pDX, IDC_WPG_DIR, m_dir);
    DDP_Text(pDX, IDC_WPG_PATH, m_path, "strPath");
    DDX_Text(pDX, IDC_WPG_PATH, m_path);
    if (pDX->m_bSaveAndValidate) {
        long style = m_type == 2 ? 3 : m_type == 1 ? 2 : 1;
        // The two constants differ only in 0x100, the sort bit, which is why the loop below skips
        // that row. A sorted drop-down list with vertical scrolling gives 3 | 0x40000310 |
        // 0x200000 = 0x40200313.
        style |= m_sort ? 0x40000310 : 0x40000210;
        for (const StyleBox& box : kStyleBoxes)
            if (box.bit != 0x100 && this->*box.member)
                style |= box.bit;
        VARIANT v;
        VariantInit(&v);
        V_VT(&v) = VT_I4;
        V_I4(&v) = style;
        SetPropValue("dwStyle", v);
    }
}
