// The grid palette control's property page.
#include "GridoraPropPage.h"
#include "GridoraResource.h"

#include <cstdlib>
#include <new>

namespace {

// The style bits of the boxes, in the order of the members.
const long kMarkerBits[4] = {0x001, 0x002, 0x004, 0x008};  // left, top, right, bottom
// Index i means the same side in all four tables, so one loop can serve the bits and the boxes.
const long kNumberBits[4] = {0x010, 0x020, 0x040, 0x080};
// The resource identifiers run left, right, top, bottom, unlike the bits, so an identifier cannot
// be computed as the first one plus i: top is index 1 but 203.
const int kMarkerIds[4] = {IDC_PPG_MARKER_LEFT, IDC_PPG_MARKER_TOP, IDC_PPG_MARKER_RIGHT,
                           IDC_PPG_MARKER_BOTTOM};
const int kNumberIds[4] = {IDC_PPG_NUMBER_LEFT, IDC_PPG_NUMBER_TOP, IDC_PPG_NUMBER_RIGHT,
                           IDC_PPG_NUMBER_BOTTOM};

}  // namespace

CGridoraPropPage::CGridoraPropPage() : COlePropertyPage(IDD_PROPPAGE_GRIDORA, IDS_GRIDORA_PPG_CAPTION) {}

// Returns null when the allocation fails, since the nothrow form of new does not throw.
IUnknown* CGridoraPropPage::CreateObject()
{
    return static_cast<IPropertyPage2*>(new (std::nothrow) CGridoraPropPage);
}

void CGridoraPropPage::DoDataExchange(CDataExchange* pDX)
{
    CString text;
    // The style is fetched when the page is being filled. If that fails, the boxes show what the
    // members already hold.
    if (!pDX->m_bSaveAndValidate && GetPropText("style", &text)) {
        // For example 60 is 0x3C, that is 0x04 + 0x08 + 0x10 + 0x20: the right and bottom markers
        // and the left and top numbers are checked. Text that is no number gives 0 and clears the
        // boxes.
        const long style = std::strtol(text.GetString(), nullptr, 10);
        for (int i = 0; i < 4; ++i) {
            m_markers[i] = (style & kMarkerBits[i]) ? 1 : 0;
            m_numbers[i] = (style & kNumberBits[i]) ? 1 : 0;
        }
        m_readOnly = (style & 0x100) ? 1 : 0;
        m_lineLimit = (style & 0x200) ? 1 : 0;
        m_dropLimit = (style & 0x400) ? 1 : 0;
    }
    for (int i = 0; i < 4; ++i)
        DDX_Check(pDX, kMarkerIds[i], m_markers[i]);
    for (int i = 0; i < 4; ++i)
        DDX_Check(pDX, kNumberIds[i], m_numbers[i]);
    // When the page is filled, DDP brings the property into the member and DDX then shows the
    // member, so the DDP line has to stay first in these pairs.
    DDP_Check(pDX, IDC_PPG_LINE_FRAME, m_lineFrame, "EnableLineDraw");
    DDX_Check(pDX, IDC_PPG_LINE_FRAME, m_lineFrame);
    DDX_Check(pDX, IDC_PPG_READ_ONLY, m_readOnly);
    DDX_Check(pDX, IDC_PPG_LINE_LIMIT, m_lineLimit);
    // The identifier names the first button of the group; the member holds the index of the
    // checked button, not an identifier.
    DDP_Radio(pDX, IDC_PPG_SELECT_RECT, m_selectMode, "SelectMode");
    DDX_Radio(pDX, IDC_PPG_SELECT_RECT, m_selectMode);
    DDP_Check(pDX, IDC_PPG_INSERT_MODE, m_insertMode, "EnableInsertMode");
    DDX_Check(pDX, IDC_PPG_INSERT_MODE, m_insertMode);
    DDP_Check(pDX, IDC_PPG_SHADOW, m_shadow, "EnableShadowPalette");
    DDX_Check(pDX, IDC_PPG_SHADOW, m_shadow);
    DDP_Radio(pDX, IDC_PPG_KEEP_RESET, m_keepSelection, "nKeepSelection");
    DDX_Radio(pDX, IDC_PPG_KEEP_RESET, m_keepSelection);
    DDX_Check(pDX, IDC_PPG_DROP_LIMIT, m_dropLimit);
    if (pDX->m_bSaveAndValidate) {
        // Only the bits the boxes show survive.
        long style = 0;
        for (int i = 0; i < 4; ++i) {
            if (m_markers[i])
                style |= kMarkerBits[i];
            if (m_numbers[i])
                style |= kNumberBits[i];
        }
        if (m_readOnly)
            style |= 0x100;
        if (m_lineLimit)
            style |= 0x200;
        if (m_dropLimit)
            style |= 0x400;
        VARIANT v;
        VariantInit(&v);
        V_VT(&v) = VT_I4;
        V_I4(&v) = style;
        SetPropValue("style", v);
    }
    // Runs in both directions, so the enabled state follows a load as well as a click.
    UpdateEnables();
}

// The insert box counts in mode 1, and the line limit needs insert mode on top of that, the same
// conditions under which ModeWord() sets its 0x80 and 0x40 bits.
void CGridoraPropPage::UpdateEnables()
{
    if (!GetHwnd())
        return;
    EnableWindow(GetDlgItem(GetHwnd(), IDC_PPG_INSERT_MODE), m_selectMode == 1);
    EnableWindow(GetDlgItem(GetHwnd(), IDC_PPG_LINE_LIMIT), m_selectMode == 1 && m_insertMode != 0);
}

BOOL CGridoraPropPage::OnCommand(WORD id, WORD code, HWND control)
{
    COlePropertyPage::OnCommand(id, code, control);
    // The rectangle and column buttons belong here too: choosing one of them leaves mode 1 and has
    // to disable both boxes.
    if (code == BN_CLICKED && (id == IDC_PPG_SELECT_RECT || id == IDC_PPG_SELECT_ROW ||
                               id == IDC_PPG_SELECT_COLUMN || id == IDC_PPG_INSERT_MODE)) {
        UpdateData(TRUE);
        return TRUE;
    }
    return FALSE;
}
