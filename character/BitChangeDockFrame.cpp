// CBitChangeDockFrame: the rebar, the tool bar and the Apply button of the bit change window.
#include "BitChangeDockFrame.h"

#include "BitChangeView.h"

#include "platform/CmdTarget.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CBitChangeDockFrame, CDockFrame)

BEGIN_MESSAGE_MAP(CBitChangeDockFrame, CDockFrame)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
// The transparent colour of the bar's images, and the ids of the rebar and the bar.
const COLORREF kImageMask = RGB(255, 0, 255);
const UINT kReBarId = 0xE804;
const UINT kToolBarId = 0xE800;
}  // namespace

CBitChangeDockFrame::CBitChangeDockFrame() = default;

CBitChangeDockFrame::~CBitChangeDockFrame() = default;

int CBitChangeDockFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CDockFrame::OnCreate(lpcs) == -1)
        return -1;
    if (!m_reBar.Create(this, RBS_BANDBORDERS,
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_TOP |
                            CBRS_BORDER_BOTTOM,
                        kReBarId))
        return -1;
    const DWORD barStyle =
        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (!m_toolBar.CreateBar(IDR_BIT_CHANGE_BAR, this, TBSTYLE_FLAT, barStyle, kImageMask, CRect(0, 0, 0, 0),
                             kToolBarId))
        return -1;
    // The Apply button's place: its button becomes a separator as wide as the button.
    const int place = m_toolBar.CommandToIndex(CBitChangeView::CmdApply);
    if (place < 0)
        return -1;
    m_toolBar.SetButtonInfo(place, CBitChangeView::CmdApply, TBBS_SEPARATOR, kApplyWidth);
    CRect rect;
    m_toolBar.GetItemRect(place, &rect);
    rect.DeflateRect(1, 1);
    CString text;
    text.LoadString(IDS_BIT_CHANGE_APPLY);
    m_apply = std::make_unique<CButton>();
    if (!m_apply->Create(text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rect, &m_toolBar,
                         CBitChangeView::CmdApply)) {
        m_apply.reset();
        return -1;
    }
    m_apply->SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    if (!m_reBar.AddBar(&m_toolBar, nullptr, nullptr, RBBS_NOGRIPPER))
        return -1;
    return 0;
}
