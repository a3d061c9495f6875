// CColorPaletteDockFrame: the rebar with the palette-document list and the window caption.
#include "palette/ColorPaletteDockFrame.h"

#include "app/TessarinApp.h"
#include "framework/ControlBarEx.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "framework/MDIDockFrameWnd.h"
#include "palette/ColorPaletteView.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CColorPaletteDockFrame, CDockFrame)

BEGIN_MESSAGE_MAP(CColorPaletteDockFrame, CDockFrame)
    ON_WM_CREATE()
    ON_CBN_SELCHANGE(IDC_PALETTE_DOC_COMBO, &CColorPaletteDockFrame::OnPaletteDocSelChange)
END_MESSAGE_MAP()

namespace {
// Width of the list's place on the tool bar, and how far it drops down.
const int kListWidth = 194;
const int kListDrop = 100;
}  // namespace

CColorPaletteDockFrame::CColorPaletteDockFrame() = default;

CColorPaletteDockFrame::~CColorPaletteDockFrame() { delete m_pDocCombo; }

int CColorPaletteDockFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CDockFrame::OnCreate(lpcs) == -1)
        return -1;
    if (!m_docBar.Create(this, RBS_BANDBORDERS,
                         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_TOP |
                             CBRS_BORDER_BOTTOM,
                         0xE804))
        return -1;
    const DWORD barStyle =
        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (!m_docToolBar.CreateEx(this, TBSTYLE_FLAT, barStyle, CRect(0, 0, 0, 0), 0xE800) ||
        !m_docToolBar.LoadToolBar(IDR_PALETTE_DOC_BAR))
        return -1;
    // The list's place: its button becomes a separator as wide as the list.
    const int place = m_docToolBar.CommandToIndex(IDC_PALETTE_DOC_COMBO);
    if (place < 0)
        return -1;
    m_docToolBar.SetButtonInfo(place, IDC_PALETTE_DOC_COMBO, TBBS_SEPARATOR, kListWidth);
    CRect rect;
    m_docToolBar.GetItemRect(place, &rect);
    rect.DeflateRect(1, 0);
    rect.bottom += kListDrop;
    m_pDocCombo = new CComboBox;
    if (!m_pDocCombo->Create(CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_AUTOHSCROLL | WS_VSCROLL | WS_CHILD |
                                 WS_VISIBLE,
                             rect, &m_docToolBar, IDC_PALETTE_DOC_COMBO)) {
        delete m_pDocCombo;
        m_pDocCombo = nullptr;
        return -1;
    }
    m_pDocCombo->SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    if (!m_docBar.AddBar(&m_docToolBar, nullptr, nullptr, RBBS_NOGRIPPER))
        return -1;
    // The panel bar on a rebar of its own below.
    if (!m_panelBar.Create(this, RBS_BANDBORDERS,
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_TOP |
                               CBRS_BORDER_BOTTOM,
                           0xE804) ||
        !m_panelToolBar.CreateEx(this, TBSTYLE_FLAT, barStyle, CRect(0, 0, 0, 0), 0xE800) ||
        !m_panelToolBar.LoadToolBar(IDR_PALETTE_PANEL_BAR) ||
        !m_panelBar.AddBar(&m_panelToolBar, nullptr, nullptr, RBBS_NOGRIPPER))
        return -1;
    return 0;
}

void CColorPaletteDockFrame::OnPaletteDocSelChange()
{
    CDockWindowInfo* window = GetDockingWindow();
    auto* view = window != nullptr ? dynamic_cast<CColorPaletteView*>(window->GetView()) : nullptr;
    if (view != nullptr)
        view->OnPaletteDocComboSelChange();
}

CSize CColorPaletteDockFrame::GetBarsExtent() const
{
    if (m_docBar.GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CRect rect;
    m_docBar.GetWindowRect(&rect);
    CSize extent(rect.Width(), rect.Height());
    if (m_panelBar.GetSafeHwnd() != nullptr) {
        m_panelBar.GetWindowRect(&rect);
        extent.cy += rect.Height();
    }
    return extent;
}

BOOL CColorPaletteDockFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The bars' commands belong to the palette view of this window.
    CDockWindowInfo* window = GetDockingWindow();
    CView* view = window != nullptr ? window->GetView() : nullptr;
    if (view != nullptr && view->GetSafeHwnd() != nullptr && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CDockFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CColorPaletteDockFrame* CColorPaletteDockFrame::FromView(CWnd* view)
{
    for (CWnd* parent = view != nullptr ? view->GetParent() : nullptr; parent != nullptr;
         parent = parent->GetParent())
        if (auto* frame = dynamic_cast<CColorPaletteDockFrame*>(parent))
            return frame;
    return nullptr;
}

void CColorPaletteDockFrame::UpdateCaption(CColorPaletteView* view)
{
    if (view == nullptr)
        return;
    auto* main = dynamic_cast<CMDIDockFrameWnd*>(AfxGetMainWnd());
    CDockWindowInfo* window = main != nullptr ? main->FindDockingWindow(view->GetDockingWindowId()) : nullptr;
    if (window == nullptr)
        return;
    const int number = view->GetDockingWindowId() == ID_VIEW_COLOR_PALETTE1 ? 1 : 2;
    CTessarinApp* app = GetTessarinApp();
    const bool provider = app != nullptr && app->GetCurrentColorPaletteView(FALSE) == view;
    CString format;
    format.LoadString(provider ? IDS_COLOR_PALETTE_BASE_CAPTION : IDS_COLOR_PALETTE_CAPTION);
    CString caption;
    caption.Format(format, number);
    window->SetCaptionTemplate(caption);
}

void CColorPaletteDockFrame::FitToPanels(CColorPaletteView* view)
{
    if (view == nullptr || view->GetSafeHwnd() == nullptr)
        return;
    auto* main = dynamic_cast<CMDIDockFrameWnd*>(AfxGetMainWnd());
    CDockWindowInfo* window = main != nullptr ? main->FindDockingWindow(view->GetDockingWindowId()) : nullptr;
    CDockFrameWndContext* context = window != nullptr ? window->GetFrameContext() : nullptr;
    if (context == nullptr || context->GetPageCount() >= 2)
        return;
    CControlBarEx* bar = context->GetControlBar();
    if (bar == nullptr)
        return;
    CSize size = view->GetTotalSize();
    if (CColorPaletteDockFrame* frame = FromView(view))
        size.cy += frame->GetBarsExtent().cy;
    CRect rect = context->GetFloatRect();
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    CWnd* floating = context->GetFloatingFrame();
    if (floating != nullptr && bar->IsFloating()) {
        NONCLIENTMETRICSA metrics = {};
        metrics.cbSize = sizeof metrics;
        if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
            rect.right += metrics.iScrollWidth + 2 * metrics.iBorderWidth;
            rect.bottom += metrics.iCaptionHeight + metrics.iScrollHeight + metrics.iBorderWidth;
        }
    }
    context->SetFloatRect(rect);
    if (context->IsVisible())
        context->Show(TRUE);
}
