// CPreviewDockFrame: the rebar of the preview setup window and the two layout sizes.
#include "preview/PreviewDockFrame.h"

#include "framework/ControlBarEx.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "framework/MDIDockFrameWnd.h"
#include "platform/CmdTarget.h"
#include "platform/WinApp.h"
#include "preview/AbbreviableComboBox.h"
#include "preview/PreviewDetailView.h"
#include "res/PreviewSetupIds.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CPreviewDockFrame, CDockFrame)

BEGIN_MESSAGE_MAP(CPreviewDockFrame, CDockFrame)
    ON_WM_CREATE()
    ON_UPDATE_COMMAND_UI(IDC_PREVIEW_FILE_COMBO, &CPreviewDockFrame::OnUpdateFileCombo)
END_MESSAGE_MAP()

namespace {
const UINT kReBarId = 0xE804;
const UINT kToolBarId = 0xE800;
const COLORREF kImageMask = RGB(255, 0, 255);
const UINT kBars[3] = {IDR_PREVIEW_FILE_BAR, IDR_PREVIEW_RUN_BAR, IDR_PREVIEW_FOLD_BAR};
const int kPreviewButtonWidth = 48;

// The docking-window record of the preview setup window.
CDockFrameWndContext* FindSetupContext()
{
    auto* main = dynamic_cast<CMDIDockFrameWnd*>(AfxGetMainWnd());
    CDockWindowInfo* window = main != nullptr ? main->FindDockingWindow(ID_VIEW_PREVIEW_SETUP) : nullptr;
    return window != nullptr ? window->GetFrameContext() : nullptr;
}

// The system's border allowances: horizontal, and vertical with the caption.
void BorderAllowances(int& horizontal, int& vertical)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        horizontal = metrics.iScrollWidth + 2 * metrics.iBorderWidth;
        vertical = metrics.iBorderWidth + metrics.iScrollHeight + metrics.iCaptionHeight;
    } else {
        horizontal = ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXBORDER);
        vertical = ::GetSystemMetrics(SM_CYBORDER) + ::GetSystemMetrics(SM_CYHSCROLL) +
                   ::GetSystemMetrics(SM_CYCAPTION);
    }
}
// The height of the floating window's rectangle for the full or folded layout: folded, the
// tool bars stay, since their fold button is the way back. 0 when the system's metrics cannot
// be read.
int FloatingHeight(BOOL full, int viewHeight, int rebarHeight)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return 0;
    return full ? viewHeight + metrics.iCaptionHeight + rebarHeight + metrics.iScrollHeight +
                      metrics.iBorderWidth
                : metrics.iBorderWidth + metrics.iCaptionHeight + rebarHeight + 8;
}

// Moves the hidden floating window so that, at size, it lies inside the work area of its
// monitor.
void KeepFloatingFrameOnMonitor(CWnd& floating, CSize size)
{
    CRect rect;
    floating.GetWindowRect(&rect);
    rect = CRect(rect.TopLeft(), size);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoA(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const CRect placed = KeepRectOnWorkArea(rect, CRect(monitor.rcWork), TRUE, 0);
    if (placed.TopLeft() != rect.TopLeft())
        floating.SetWindowPos(nullptr, placed.left, placed.top, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
}  // namespace

CPreviewDockFrame::CPreviewDockFrame() = default;

CPreviewDockFrame::~CPreviewDockFrame() { delete m_combo; }

int CPreviewDockFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CDockFrame::OnCreate(lpcs) == -1)
        return -1;
    if (!m_reBar.Create(this, RBS_BANDBORDERS,
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_TOP, kReBarId))
        return -1;
    // The window is made narrow and wide by the user: its bars must come back into one row.
    m_reBar.SetRejoinOnResize(true);
    const DWORD barStyle =
        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    for (int i = 0; i < 3; ++i)
        if (!m_toolBars[i].CreateBar(kBars[i], this, TBSTYLE_FLAT, barStyle, kImageMask, CRect(0, 0, 0, 0),
                                     kToolBarId))
            return -1;
    // The Preview button is wide enough for its caption.
    TBBUTTONINFOA run = {};
    run.cbSize = sizeof run;
    run.dwMask = TBIF_SIZE;
    run.cx = kPreviewButtonWidth;
    m_toolBars[1].GetToolBarCtrl().SetButtonInfo(IDC_PREVIEW_RUN, &run);
    // The file combo takes the place of its button: a separator as wide as the combo.
    CToolBar& files = m_toolBars[0];
    const int comboIndex = files.CommandToIndex(IDC_PREVIEW_FILE_COMBO);
    if (comboIndex < 0)
        return 0;
    files.SetButtonInfo(comboIndex, IDC_PREVIEW_FILE_COMBO, TBBS_SEPARATOR, kComboWidth);
    CRect place;
    files.GetItemRect(comboIndex, &place);
    place.DeflateRect(1, 1);
    place.bottom += kComboDropHeight;
    m_combo = new CAbbreviableComboBox;
    if (!m_combo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS |
                             CBS_AUTOHSCROLL,
                         place, &files, IDC_PREVIEW_FILE_COMBO)) {
        delete m_combo;
        m_combo = nullptr;
        return 0;
    }
    m_combo->SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    for (CNearToolBar& bar : m_toolBars)
        if (!m_reBar.AddBar(&bar, nullptr, nullptr, RBBS_NOGRIPPER))
            return -1;
    LayOutBands();
    return 0;
}

void CPreviewDockFrame::LayOutBands()
{
    if (m_reBar.GetSafeHwnd() == nullptr)
        return;
    // The combo bar and the Preview bar keep their own widths in one row; the fold bar takes
    // the rest of it.
    CReBarCtrl& bands = m_reBar.GetReBarCtrl();
    for (UINT i = 0; i < 3; ++i) {
        REBARBANDINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = RBBIM_STYLE | RBBIM_CHILDSIZE | RBBIM_SIZE;
        if (!bands.GetBandInfo(i, &info))
            continue;
        info.fStyle &= ~RBBS_BREAK;
        info.fMask = RBBIM_STYLE | RBBIM_SIZE | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        // A bar is as wide as its buttons reach.
        CToolBar& bar = m_toolBars[i];
        const int count = (int)bar.SendMessage(TB_BUTTONCOUNT);
        RECT last = {};
        if (count > 0 && bar.GetSafeHwnd() != nullptr)
            bar.GetItemRect(count - 1, &last);
        info.cxMinChild = (UINT)last.right;
        info.cxIdeal = (UINT)last.right;
        info.cx = (UINT)last.right + 12;
        bands.SetBandInfo(i, &info);
    }
    bands.MaximizeBand(2);
}

CPreviewDetailView* CPreviewDockFrame::GetDetailView() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CPreviewDetailView, GetDlgItem(AFX_IDW_PANE_FIRST));
}

CPreviewDockFrame* CPreviewDockFrame::FromView(const CWnd* wnd)
{
    for (CWnd* parent = wnd != nullptr && wnd->GetSafeHwnd() != nullptr ? wnd->GetParent() : nullptr;
         parent != nullptr; parent = parent->GetParent()) {
        if (auto* frame = DYNAMIC_DOWNCAST(CPreviewDockFrame, parent))
            return frame;
    }
    return nullptr;
}

void CPreviewDockFrame::MeasureLayouts(CPreviewDetailView* view)
{
    if (view == nullptr || view->GetSafeHwnd() == nullptr || FindSetupContext() == nullptr)
        return;
    int horizontal = 0, vertical = 0;
    BorderAllowances(horizontal, vertical);
    const int rebarHeight = GetRebarSize().cy;
    // Corners of the markers in the frame's client coordinates, as if the view were not
    // scrolled.
    const CPoint scrolled = view->GetScrollPosition();
    auto corner = [&](int id, bool bottom) {
        CPoint point(0, 0);
        if (CWnd* marker = view->GetDlgItem(id)) {
            CRect rect;
            marker->GetWindowRect(&rect);
            ScreenToClient(&rect);
            point = CPoint(rect.right + scrolled.x, (bottom ? rect.bottom : rect.top) + scrolled.y);
        }
        return point;
    };
    const CPoint full = corner(IDC_PREVIEW_FULL_MARKER, true);
    const CPoint folded = corner(IDC_PREVIEW_FOLD_MARKER, false);
    m_fullSize = CSize(full.x - horizontal, full.y - rebarHeight - vertical);
    m_foldedSize = CSize(folded.x - horizontal, std::max(1L, (long)(folded.y - rebarHeight - vertical)));
}

void CPreviewDockFrame::ApplyLayout(CPreviewDetailView* view, BOOL full)
{
    CDockFrameWndContext* context = FindSetupContext();
    if (view == nullptr || view->GetSafeHwnd() == nullptr || context == nullptr ||
        context->GetPageCount() >= 2)
        return;
    CControlBarEx* bar = context->GetControlBar();
    if (bar == nullptr)
        return;
    if (full && m_unfoldedSize.cx > 0 && bar->IsFloating() && context->GetFloatingFrame() != nullptr &&
        context->IsVisible() && ShowsPages(m_unfoldedSize)) {
        // Unfolded again: the size the user left the pages at, which scroll over the full form.
        m_applying = true;
        RecalcLayout();
        MeasureLayouts(view);
        view->SetScrollSizes(MM_TEXT, m_fullSize);
        LayOutBands();
        // The floating frame adds its own edges to the rectangle it is given: what it added is
        // taken off again, so that the window itself is as large as it was.
        CRect rect(context->GetFloatRect().TopLeft(), m_unfoldedSize);
        for (int pass = 0; pass < 2; ++pass) {
            context->SetFloatRect(rect);
            context->Show(TRUE);
            CRect shown;
            context->GetFloatingFrame()->GetWindowRect(&shown);
            if (shown.Size() == m_unfoldedSize)
                break;
            rect.right -= shown.Width() - m_unfoldedSize.cx;
            rect.bottom -= shown.Height() - m_unfoldedSize.cy;
        }
        context->KeepOnScreen();
        RecalcLayout();
        m_applying = false;
        return;
    }
    // Measured again each time: the view sits under the bars only once the frame laid them out.
    m_applying = true;
    RecalcLayout();
    MeasureLayouts(view);
    const CSize size = full ? m_fullSize : m_foldedSize;
    view->SetScrollSizes(MM_TEXT, size);
    // The bars may wrap at the old width and lie in one row at the new one: the height is
    // worked out again once the width took effect.
    for (int pass = 0; pass < 2; ++pass) {
        const int rebarHeight = GetRebarSize().cy;
        CRect rect = context->GetFloatRect();
        rect.right = rect.left + size.cx;
        rect.bottom = rect.top + size.cy;
        LayOutBands();
        CWnd* floating = context->GetFloatingFrame();
        if (floating != nullptr && bar->IsFloating()) {
            ::EnableScrollBar(floating->GetSafeHwnd(), SB_BOTH, ESB_DISABLE_BOTH);
            NONCLIENTMETRICSA metrics = {};
            metrics.cbSize = sizeof metrics;
            if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
                rect.right += metrics.iScrollWidth + 2 * metrics.iBorderWidth;
                rect.bottom = rect.top + FloatingHeight(full, size.cy, rebarHeight);
            }
        }
        context->SetFloatRect(rect);
        if (!context->IsVisible()) {
            // The floating window takes the new size when it shows, where it stands now:
            // placed so that all of it, the tool bars with it, will be on its monitor.
            if (floating != nullptr && bar->IsFloating())
                KeepFloatingFrameOnMonitor(*floating, rect.Size());
            // Its bars lie out at the new width only then: the full layout's height follows
            // their rows once it shows.
            m_shownRebarHeight = full && floating != nullptr && bar->IsFloating() ? rebarHeight : 0;
            break;
        }
        context->Show(TRUE);
        // A window grown past the screen's edge comes back onto it.
        context->KeepOnScreen();
        RecalcLayout();
        if (GetRebarSize().cy == rebarHeight)
            break;
    }
    m_applying = false;
}

void CPreviewDockFrame::RememberUnfoldedSize()
{
    CDockFrameWndContext* context = FindSetupContext();
    CControlBarEx* bar = context != nullptr ? context->GetControlBar() : nullptr;
    CWnd* floating = context != nullptr ? context->GetFloatingFrame() : nullptr;
    if (bar == nullptr || !bar->IsFloating() || floating == nullptr || !context->IsVisible() ||
        context->GetPageCount() >= 2)
        return;
    CRect rect;
    floating->GetWindowRect(&rect);
    if (ShowsPages(rect.Size()))
        m_unfoldedSize = rect.Size();
}

bool CPreviewDockFrame::ShowsPages(CSize size) const
{
    // Only a window that shows some of the pages has a size worth keeping; one as low as its
    // bars is folded already.
    const int foldedHeight = FloatingHeight(FALSE, 0, GetRebarSize().cy);
    return foldedHeight > 0 && size.cy > foldedHeight;
}

void CPreviewDockFrame::RestoreLayout(CPreviewDetailView* view, BOOL full)
{
    CDockFrameWndContext* context = FindSetupContext();
    CControlBarEx* bar = context != nullptr ? context->GetControlBar() : nullptr;
    if (full && view != nullptr && view->GetSafeHwnd() != nullptr && bar != nullptr && bar->IsFloating() &&
        context->GetPageCount() < 2) {
        // A stored window taller than its bars shows some of the pages: that height is the
        // user's, kept from the last start; only the built-in layout, which cannot know the
        // form's size in pixels, leaves it as low as the bars.
        RecalcLayout();
        MeasureLayouts(view);
        const int foldedHeight = FloatingHeight(FALSE, 0, GetRebarSize().cy);
        if (foldedHeight > 0 && context->GetFloatRect().Height() > foldedHeight) {
            view->SetScrollSizes(MM_TEXT, m_fullSize);
            LayOutBands();
            return;
        }
    }
    ApplyLayout(view, full);
}

void CPreviewDockFrame::FollowShownRebarHeight()
{
    CDockFrameWndContext* context = FindSetupContext();
    if (m_applying || m_shownRebarHeight == 0 || context == nullptr || !context->IsVisible())
        return;
    const int expected = m_shownRebarHeight;
    m_shownRebarHeight = 0;
    CControlBarEx* bar = context->GetControlBar();
    CPreviewDetailView* view = GetDetailView();
    const int rebarHeight = GetRebarSize().cy;
    if (bar == nullptr || !bar->IsFloating() || view == nullptr || view->IsFolded() ||
        rebarHeight == expected)
        return;
    CRect rect = context->GetFloatRect();
    rect.bottom += rebarHeight - expected;
    m_applying = true;
    context->SetFloatRect(rect);
    context->Show(TRUE);
    context->KeepOnScreen();
    m_applying = false;
}

void CPreviewDockFrame::FollowRebarHeight()
{
    // A folded floating window is as tall as its bars: when the user makes it narrower or
    // wider and the bars wrap or rejoin, it grows or shrinks with them, so that no button
    // is cut off below its bottom edge.
    CPreviewDetailView* view = GetDetailView();
    CDockFrameWndContext* context = FindSetupContext();
    if (m_applying || view == nullptr || !view->IsFolded() || context == nullptr ||
        context->GetPageCount() >= 2 || !context->IsVisible())
        return;
    CControlBarEx* bar = context->GetControlBar();
    if (bar == nullptr || !bar->IsFloating() || context->GetFloatingFrame() == nullptr)
        return;
    CRect rect = context->GetFloatRect();
    const int height = FloatingHeight(FALSE, 0, GetRebarSize().cy);
    if (height <= 0 || rect.Height() == height)
        return;
    rect.bottom = rect.top + height;
    m_applying = true;
    context->SetFloatRect(rect);
    context->Show(TRUE);
    context->KeepOnScreen();
    m_applying = false;
}

CSize CPreviewDockFrame::GetRebarSize() const
{
    if (m_reBar.GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CRect rect;
    m_reBar.GetWindowRect(&rect);
    return rect.Size();
}

void CPreviewDockFrame::RecalcLayout(BOOL bNotify)
{
    if (m_reBar.GetSafeHwnd() != nullptr)
        m_reBar.GetReBarCtrl().MaximizeBand(2);
    CDockFrame::RecalcLayout(bNotify);
    FollowRebarHeight();
    FollowShownRebarHeight();
}

BOOL CPreviewDockFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The bars' commands and the combo's notices belong to the setup view, also while the
    // frame is not the active one.
    if (CPreviewDetailView* view = GetDetailView())
        if (view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return CDockFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CPreviewDockFrame::OnUpdateFileCombo(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
