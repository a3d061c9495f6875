// CColorPaletteDockFrame: the rebars with their tool bars and the palette-document list, and
// the window caption.
#include "palette/ColorPaletteDockFrame.h"

#include "docbase/EditorContext.h"
#include "platform/WinApp.h"
#include "framework/ControlBarEx.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "framework/MDIDockFrameWnd.h"
#include "palette/ColorPaletteView.h"
#include "res/resource.h"

#include <algorithm>

// Notifications of the list arrive through OnCmdMsg, which offers them to the palette view first;
// these handlers run only when the view does not take them.
IMPLEMENT_DYNCREATE(CColorPaletteDockFrame, CDockFrame)

BEGIN_MESSAGE_MAP(CColorPaletteDockFrame, CDockFrame)
    ON_CBN_SELCHANGE(IDC_PALETTE_DOC_COMBO, &CColorPaletteDockFrame::OnPaletteDocSelChange)
    ON_CONTROL(CBN_SETFOCUS, IDC_PALETTE_DOC_COMBO, &CColorPaletteDockFrame::OnPaletteDocSetFocus)
END_MESSAGE_MAP()

namespace {
// Width of the list's place on the tool bar, and how far it drops down.
const int kListWidth = 194;
const int kListDrop = 100;
}  // namespace

CColorPaletteDockFrame::CColorPaletteDockFrame() = default;

// The frame owns the list; MakeContents resets the pointer after a failed creation so that it is
// not deleted twice.
CColorPaletteDockFrame::~CColorPaletteDockFrame() { delete m_pDocCombo; }

BOOL CColorPaletteDockFrame::CreateReBar(CReBar& rebar)
{
    return rebar.Create(this, RBS_BANDBORDERS,
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_TOP |
                            CBRS_BORDER_BOTTOM,
                        0xE804);
}

BOOL CColorPaletteDockFrame::CreateToolBar(CToolBar& bar, UINT id)
{
    const DWORD barStyle =
        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    return bar.CreateEx(this, TBSTYLE_FLAT, barStyle, CRect(0, 0, 0, 0), 0xE800) && bar.LoadToolBar(id);
}

// Builds from the outside in: rebars, document bar with its list, the other tool bars, and last
// the bands, which need finished bars to hold. The first failure returns FALSE and leaves what
// already exists in place.
BOOL CColorPaletteDockFrame::MakeContents()
{
    for (CReBar& rebar : m_rebars)
        if (!CreateReBar(rebar))
            return FALSE;
    if (!CreateToolBar(m_docToolBar, IDR_PALETTE_DOC_BAR))
        return FALSE;
    // The list's place: its button becomes a separator as wide as the list.
    const int place = m_docToolBar.CommandToIndex(IDC_PALETTE_DOC_COMBO);
    if (place < 0)
        return FALSE;
    // For a separator the last argument is a width in pixels. It has to be set before GetItemRect,
    // whose rectangle becomes the list's.
    m_docToolBar.SetButtonInfo(place, IDC_PALETTE_DOC_COMBO, TBBS_SEPARATOR, kListWidth);
    CRect rect;
    m_docToolBar.GetItemRect(place, &rect);
    // One pixel goes at each side, so 194 becomes 192. The height given to a drop-down list
    // includes its open part, hence the extra 100 at the bottom.
    rect.DeflateRect(1, 0);
    rect.bottom += kListDrop;
    m_pDocCombo = new CComboBox;
    if (!m_pDocCombo->Create(CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_AUTOHSCROLL | WS_VSCROLL | WS_CHILD |
                                 WS_VISIBLE,
                             rect, &m_docToolBar, IDC_PALETTE_DOC_COMBO)) {
        delete m_pDocCombo;
        m_pDocCombo = nullptr;
        return FALSE;
    }
    m_pDocCombo->SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    if (!CreateToolBar(m_editToolBar, IDR_PALETTE_EDIT_BAR) ||
        !CreateToolBar(m_flipToolBar, IDR_PALETTE_FLIP_BAR) ||
        !CreateToolBar(m_panelToolBar, IDR_PALETTE_PANEL_BAR))
        return FALSE;
    // Bands without grippers: the document bar, the edit bar, then the flip and panel bars
    // side by side.
    if (!m_rebars[0].AddBar(&m_docToolBar, nullptr, nullptr, RBBS_NOGRIPPER) ||
        !m_rebars[1].AddBar(&m_editToolBar, nullptr, nullptr, RBBS_NOGRIPPER) ||
        !m_rebars[2].AddBar(&m_flipToolBar, nullptr, nullptr, RBBS_NOGRIPPER) ||
        !m_rebars[2].AddBar(&m_panelToolBar, nullptr, nullptr, RBBS_NOGRIPPER))
        return FALSE;
    return TRUE;
}

void CColorPaletteDockFrame::OnPaletteDocSelChange()
{
    CDockWindowInfo* window = GetDockingWindow();
    // The cast gives null for a window without a view as well as for a view of another class, and
    // the change is then dropped.
    auto* view = window != nullptr ? dynamic_cast<CColorPaletteView*>(window->GetView()) : nullptr;
    if (view != nullptr)
        view->OnPaletteDocComboSelChange();
}

void CColorPaletteDockFrame::OnPaletteDocSetFocus()
{
    // Coming to the list, the user sees the shown document's colour and rows as they are now.
    CDockWindowInfo* window = GetDockingWindow();
    auto* view = window != nullptr ? dynamic_cast<CColorPaletteView*>(window->GetView()) : nullptr;
    if (view != nullptr)
        view->OnGridSelectionChanged(TRUE);
}

CSize CColorPaletteDockFrame::GetBarsExtent() const
{
    // Before the first rebar exists there is nothing to measure. Afterwards its width stands for
    // all, while heights add up: three rebars of 28 give 84.
    if (m_rebars[0].GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CRect rect;
    m_rebars[0].GetWindowRect(&rect);
    CSize extent(rect.Width(), 0);
    for (const CReBar& rebar : m_rebars)
        if (rebar.GetSafeHwnd() != nullptr) {
            rebar.GetWindowRect(&rect);
            extent.cy += rect.Height();
        }
    return extent;
}

namespace {
// The summed width of a tool bar's buttons and separators, wherever the bar wraps them.
int ToolBarButtonsWidth(HWND bar)
{
    const int count = (int)::SendMessage(bar, TB_BUTTONCOUNT, 0, 0);
    int width = 0;
    for (int i = 0; i < count; ++i) {
        RECT item = {};
        // Hidden buttons have no rectangle and fail the message, so they add nothing.
        if (::SendMessage(bar, TB_GETITEMRECT, i, (LPARAM)&item))
            width += item.right - item.left;
    }
    return width;
}
}  // namespace

int CColorPaletteDockFrame::GetBarsNeededWidth() const
{
    int widest = 0;
    for (const CReBar& rebar : m_rebars) {
        const HWND hwnd = rebar.GetSafeHwnd();
        if (hwnd == nullptr)
            continue;
        CRect window, client;
        ::GetWindowRect(hwnd, &window);
        ::GetClientRect(hwnd, &client);
        // Starts with the rebar's own border. Each band then adds its two side borders and its
        // buttons as if all stood in one row: 4 + (4 + 4 + 100) + (4 + 4 + 80) gives 200.
        int width = window.Width() - client.Width();
        const int bands = (int)::SendMessage(hwnd, RB_GETBANDCOUNT, 0, 0);
        for (int i = 0; i < bands; ++i) {
            // Structure and message are both the ANSI kind, so they match in any build;
            // RBBIM_CHILD asks only for the band's child window.
            REBARBANDINFOA info = {};
            info.cbSize = sizeof info;
            info.fMask = RBBIM_CHILD;
            if (!::SendMessage(hwnd, RB_GETBANDINFOA, i, (LPARAM)&info) || info.hwndChild == nullptr)
                continue;
            RECT borders = {};
            ::SendMessage(hwnd, RB_GETBANDBORDERS, i, (LPARAM)&borders);
            width += borders.left + borders.right + ToolBarButtonsWidth(info.hwndChild);
        }
        widest = std::max(widest, width);
    }
    return widest;
}

BOOL CColorPaletteDockFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The bars' commands belong to the palette view of this window.
    CDockWindowInfo* window = GetDockingWindow();
    CView* view = window != nullptr ? window->GetView() : nullptr;
    // A view whose window is gone or not yet made is passed over; what the view declines goes on
    // to the frame's own handling.
    if (view != nullptr && view->GetSafeHwnd() != nullptr && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CDockFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CColorPaletteDockFrame* CColorPaletteDockFrame::FromView(CWnd* view)
{
    // The walk begins at the parent and stops at the nearest palette frame, however many windows
    // lie between.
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
    IEditorShell* shell = EditorShell();
    CView* current = shell != nullptr ? shell->GetCurrentColorPaletteView(FALSE) : nullptr;
    // Without a shell, current is null and view is not, so neither window is titled as the base
    // palette.
    bool provider = current == view;
    // Before any editor asked for a palette window, the first one is the one they start with.
    if (current == nullptr && shell != nullptr)
        provider = number == 1;

    CString format;
    // Both strings serve as formats for one int, so each needs a single integer placeholder such
    // as %d.
    format.LoadString(provider ? IDS_COLOR_PALETTE_BASE_CAPTION : IDS_COLOR_PALETTE_CAPTION);
    CString caption;
    caption.Format(format, number);
    window->SetCaptionTemplate(caption);
}

void CColorPaletteDockFrame::MeasurePanels(CColorPaletteView* view)
{
    if (view == nullptr || view->GetSafeHwnd() == nullptr)
        return;
    // The labels mark the lower right corners of the layouts; their order here has to follow the
    // indexes FitToPanels uses for m_panelSizes.
    static const int kLabels[PanelSizeCount] = {IDC_FOLD_NEITHER, IDC_FOLD_SUB_PALETTE, IDC_FOLD_EDIT_PANEL,
                                                IDC_FOLD_BOTH, IDC_FOLD_PRINT_PREVIEW};
    const CPoint scrolled = view->GetScrollPosition();
    for (int i = 0; i < PanelSizeCount; ++i) {
        CWnd* label = view->GetDlgItem(kLabels[i]);
        if (label == nullptr)
            continue;
        CRect rect;
        label->GetWindowRect(&rect);
        view->ScreenToClient(&rect);
        // Client coordinates shift with scrolling, so the offset is added back: a label edge at
        // 300 in a view scrolled by 50 really lies at 350.
        m_panelSizes[i] = CSize(rect.right + scrolled.x, rect.bottom + scrolled.y);
    }
    // Set even when a label was absent, whose size stays as it was; FitToPanels then measures no
    // second time.
    m_panelsMeasured = true;
}

CSize CColorPaletteDockFrame::GetPanelSize(int panels) const
{
    return panels >= 0 && panels < PanelSizeCount ? m_panelSizes[panels] : CSize(0, 0);
}

void CColorPaletteDockFrame::FitToPanels(CColorPaletteView* view, bool subPalette, bool editPanel,
                                         bool printPreview)
{
    if (view == nullptr || view->GetSafeHwnd() == nullptr)
        return;
    CColorPaletteDockFrame* frame = FromView(view);
    if (frame == nullptr)
        return;
    if (!frame->m_panelsMeasured)
        frame->MeasurePanels(view);
    // Print preview overrides the two panel flags; otherwise the sub palette alone, for example,
    // picks PanelsSubPalette.
    const int panels = printPreview ? PanelsPrintPreview
                       : subPalette ? (editPanel ? PanelsBoth : PanelsSubPalette)
                                    : (editPanel ? PanelsEditPanel : PanelsNeither);
    const CSize size = frame->m_panelSizes[panels];
    // The scroll area follows the panels even in a shared frame, so that a shown panel can
    // always be scrolled to.
    view->SetScrollSizes(MM_TEXT, size);
    auto* main = dynamic_cast<CMDIDockFrameWnd*>(AfxGetMainWnd());
    CDockWindowInfo* window = main != nullptr ? main->FindDockingWindow(view->GetDockingWindowId()) : nullptr;
    CDockFrameWndContext* context = window != nullptr ? window->GetFrameContext() : nullptr;
    // With two or more pages the floating frame is shared, so one view does not resize it for the
    // others.
    if (context == nullptr || context->GetPageCount() >= 2)
        return;
    CControlBarEx* bar = context->GetControlBar();
    if (bar == nullptr)
        return;
    CRect rect = context->GetFloatRect();
    // The wider of panels and bars decides: panels of 300 under bars needing 340 give 340. The
    // height is the sum of both.
    rect.right = rect.left + std::max<int>(size.cx, frame->GetBarsNeededWidth());
    rect.bottom = rect.top + size.cy + frame->GetBarsExtent().cy;
    CWnd* floating = context->GetFloatingFrame();
    if (floating != nullptr && bar->IsFloating()) {
        ::EnableScrollBar(floating->GetSafeHwnd(), SB_BOTH, ESB_DISABLE_BOTH);
        NONCLIENTMETRICSA metrics = {};
        metrics.cbSize = sizeof metrics;
        if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
            // Room for the frame's parts: with scroll bars of 17, a border of 1 and a caption of
            // 22 the width grows by 19 and the height by 40. If the query fails, none is added.
            rect.right += metrics.iScrollWidth + 2 * metrics.iBorderWidth;
            rect.bottom += metrics.iCaptionHeight + metrics.iScrollHeight + metrics.iBorderWidth;
        }
    }
    context->SetFloatRect(rect);
    // A hidden window gets the new rectangle but is not brought up by this call.
    if (context->IsVisible())
        context->Show(TRUE);
}
