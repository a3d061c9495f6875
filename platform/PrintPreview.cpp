// CPrintPreviewWnd: page bitmaps of a view shown one at a time with page buttons.
#include "platform/PrintPreview.h"

#include "platform/Frame.h"
#include "platform/View.h"
#include "res/FrameworkIds.h"

#include <algorithm>
#include <map>

// Shows the finished pages of a bitmap print target in a window of their own, one preview for each
// view. Open registers the window under its view, hooks the frame's close procedure and creates
// the controls. Buttons and keys change the page through ShowPage, which keeps the number in range
// and asks for a repaint. The buttons, Escape, the window's close box and the frame's hook all end
// in ClosePreview, which unregisters the preview, tells the view and destroys the window.
// PostNcDestroy then deletes the object, so nothing may use a preview after ClosePreview.
IMPLEMENT_DYNAMIC(CPrintPreviewWnd, CWnd)

BEGIN_MESSAGE_MAP(CPrintPreviewWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_CLOSE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// The open previews by view (one per view).
std::map<CView*, CPrintPreviewWnd*>& Previews()
{
    static std::map<CView*, CPrintPreviewWnd*> previews;
    return previews;
}

const int kButtonHeight = 24;
const int kButtonWidth = 96;
const int kMargin = 6;

}  // namespace

CPrintPreviewWnd* CPrintPreviewWnd::FindForView(CView* pView)
{
    auto found = Previews().find(pView);
    return found != Previews().end() ? found->second : nullptr;
}

void CPrintPreviewWnd::CloseForView(CView* pView)
{
    if (CPrintPreviewWnd* preview = FindForView(pView))
        preview->ClosePreview();
}

CPrintPreviewWnd* CPrintPreviewWnd::Open(CView* pView, std::unique_ptr<CPrintInfo> info)
{
    // Only a bitmap target has pages that can be shown. On this return info is destroyed, along
    // with a target it owns.
    if (pView == nullptr || info == nullptr || dynamic_cast<CBitmapPrintTarget*>(info->m_pTarget) == nullptr)
        return nullptr;
    // The map has one place for each view; an older preview left open would lose its entry to the
    // new one.
    CloseForView(pView);
    auto* preview = new CPrintPreviewWnd;
    preview->m_pView = pView;
    preview->m_pFrame = pView->GetParentFrame();
    preview->m_info = std::move(info);
    CWnd* top = pView->GetTopLevelParent();
    CRect rect(0, 0, 640, 720);
    if (top != nullptr) {
        top->GetWindowRect(&rect);
        // Opens over the top-level window, at least 480 x 400: a window of 300 x 900 gives a
        // preview of 480 x 900.
        rect.right = rect.left + std::max<LONG>(rect.Width(), 480);
        rect.bottom = rect.top + std::max<LONG>(rect.Height(), 400);
    }
    CString title;
    title.LoadString(IDS_FW_PREVIEW_TITLE);
    LPCTSTR cls = RegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                   (HBRUSH)(COLOR_APPWORKSPACE + 1));
    if (!preview->CreateEx(0, cls, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect.left, rect.top,
                           rect.Width(), rect.Height(), top != nullptr ? top->GetSafeHwnd() : nullptr,
                           nullptr)) {
        delete preview;
        return nullptr;
    }
    // Registered only once the window exists, so a failed creation leaves no entry behind.
    Previews()[pView] = preview;
    if (preview->m_pFrame != nullptr)
        preview->m_pFrame->m_lpfnCloseProc = &CPrintPreviewWnd::CloseProcedure;

    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    // If this fails m_font stays null, and WM_SETFONT with null selects the system font.
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        preview->m_font = ::CreateFontIndirectA(&metrics.lfMessageFont);
    // Both arrays share the order of m_buttons, where ShowPage expects Next at index 1 and
    // Previous at index 2.
    const UINT texts[4] = {IDS_FW_PREVIEW_PRINT, IDS_FW_PREVIEW_NEXT, IDS_FW_PREVIEW_PREV,
                           IDS_FW_PREVIEW_CLOSE};
    const int ids[4] = {IDC_PREVIEW_PRINT, IDC_PREVIEW_NEXT, IDC_PREVIEW_PREV, IDC_PREVIEW_CLOSE};
    for (int i = 0; i < 4; ++i) {
        CString text;
        text.LoadString(texts[i]);
        // Each button starts 102 pixels after the one before, at 6, 108, 210 and 312; the label
        // follows at 414.
        preview->m_buttons[i] =
            ::CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                              kMargin + i * (kButtonWidth + kMargin), kMargin, kButtonWidth, kButtonHeight,
                              preview->GetSafeHwnd(), (HMENU)(INT_PTR)ids[i], nullptr, nullptr);
        ::SendMessageA(preview->m_buttons[i], WM_SETFONT, (WPARAM)preview->m_font, FALSE);
    }
    preview->m_pageLabel =
        ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE,
                          kMargin + 4 * (kButtonWidth + kMargin), kMargin, 200, kButtonHeight,
                          preview->GetSafeHwnd(), nullptr, nullptr, nullptr);
    ::SendMessageA(preview->m_pageLabel, WM_SETFONT, (WPARAM)preview->m_font, FALSE);
    // Comes after the controls are created, because it sets the label's text and enables or
    // disables the page buttons.
    preview->ShowPage(1);
    preview->ShowWindow(SW_SHOW);
    preview->UpdateWindow();
    return preview;
}

CBitmapPrintTarget* CPrintPreviewWnd::GetPages() const
{
    return m_info != nullptr ? dynamic_cast<CBitmapPrintTarget*>(m_info->m_pTarget) : nullptr;
}

int CPrintPreviewWnd::GetPageCount() const
{
    CBitmapPrintTarget* pages = GetPages();
    return pages != nullptr ? pages->GetPageCount() : 0;
}

CString CPrintPreviewWnd::GetPageText() const
{
    CString text;
    if (GetPageCount() > 0)
        text.Format(IDS_FW_PREVIEW_PAGE, (unsigned)m_nPage, (unsigned)GetPageCount());
    return text;
}

void CPrintPreviewWnd::ShowPage(int nPage)
{
    const int count = GetPageCount();
    // Pages count from 1. With no pages the inner min gives 0 and max lifts it to 1, so m_nPage
    // alone does not prove that a page exists; OnPaint checks the count too.
    m_nPage = std::max(1, std::min(nPage, count));
    if (m_buttons[1] != nullptr) {
        ::EnableWindow(m_buttons[1], m_nPage < count);
        ::EnableWindow(m_buttons[2], m_nPage > 1);
    }
    if (m_pageLabel != nullptr)
        ::SetWindowTextA(m_pageLabel, GetPageText());
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

CRect CPrintPreviewWnd::PageRect() const
{
    CRect client;
    GetClientRect(&client);
    // Leaves the button row free: the area starts 42 pixels down, with 12 pixels at the sides and
    // bottom.
    CRect area(client.left + kMargin * 2, client.top + kButtonHeight + kMargin * 3,
               client.right - kMargin * 2, client.bottom - kMargin * 2);
    CBitmapPrintTarget* pages = GetPages();
    if (pages == nullptr || area.Width() <= 0 || area.Height() <= 0)
        return CRect(0, 0, 0, 0);
    const CSize page = pages->GetPageSize();
    // The page keeps its proportions inside the area, centred.
    int width = area.Width();
    // Fits the width first, then the height if the page is too tall. In an area of 400 x 300, a
    // page of 794 x 1123 would be 566 high, so it becomes 212 x 300, with 94 pixels free on the
    // left. The target keeps both page sizes at 1 or more, so neither division is by zero.
    int height = ::MulDiv(width, page.cy, page.cx);
    if (height > area.Height()) {
        height = area.Height();
        width = ::MulDiv(height, page.cx, page.cy);
    }
    const int left = area.left + (area.Width() - width) / 2;
    const int top = area.top + (area.Height() - height) / 2;
    return CRect(left, top, left + width, top + height);
}

BOOL CPrintPreviewWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    ::FillRect(pDC->GetSafeHdc(), &client, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    // TRUE tells Windows that the background is done.
    return TRUE;
}

void CPrintPreviewWnd::OnPaint()
{
    // Constructed before the early return, since its BeginPaint validates the window; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    CBitmapPrintTarget* pages = GetPages();
    const CRect page = PageRect();
    if (pages == nullptr || page.Width() <= 0 || GetPageCount() == 0)
        return;
    // A shadow, then the page scaled down from its bitmap.
    CRect shadow(page.left + 4, page.top + 4, page.right + 4, page.bottom + 4);
    ::FillRect(dc.GetSafeHdc(), &shadow, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    HDC source = ::CreateCompatibleDC(dc.GetSafeHdc());
    // A bitmap can be selected into only one DC at a time; this works because the target's EndPage
    // took it out of its own. The target counts pages from 0.
    HGDIOBJ old = ::SelectObject(source, pages->GetPageBitmap(m_nPage - 1));
    const CSize size = pages->GetPageSize();
    ::SetStretchBltMode(dc.GetSafeHdc(), HALFTONE);
    ::SetBrushOrgEx(dc.GetSafeHdc(), 0, 0, nullptr);
    ::StretchBlt(dc.GetSafeHdc(), page.left, page.top, page.Width(), page.Height(), source, 0, 0, size.cx,
                 size.cy, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

// The page's place and scale depend on the whole client area, so all of it is redrawn.
void CPrintPreviewWnd::OnSize(UINT, int, int) { Invalidate(TRUE); }

void CPrintPreviewWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_NEXT || nChar == VK_RIGHT)
        ShowPage(m_nPage + 1);
    else if (nChar == VK_PRIOR || nChar == VK_LEFT)
        ShowPage(m_nPage - 1);
    else if (nChar == VK_ESCAPE)
        ClosePreview();
}

BOOL CPrintPreviewWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_PREVIEW_NEXT: ShowPage(m_nPage + 1); return TRUE;
    case IDC_PREVIEW_PREV: ShowPage(m_nPage - 1); return TRUE;
    case IDC_PREVIEW_CLOSE: ClosePreview(); return TRUE;
    case IDC_PREVIEW_PRINT: {
        // Copied first, because ClosePreview deletes this object; after it only the local variable
        // may be used.
        CView* view = m_pView;
        ClosePreview();
        if (view != nullptr && view->GetSafeHwnd() != nullptr)
            view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        return TRUE;
    }
    default: return CWnd::OnCommand(wParam, lParam);
    }
}

void CPrintPreviewWnd::OnClose() { ClosePreview(); }

// Takes the preview down in a fixed order: out of the map, off the frame, the view's end call,
// then the window.
void CPrintPreviewWnd::ClosePreview()
{
    if (m_bClosing)
        return;
    // Set before the view is called and the window destroyed, so a call that comes back in from
    // there returns at once.
    m_bClosing = TRUE;
    Previews().erase(m_pView);
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()) &&
        m_pFrame->m_lpfnCloseProc == &CPrintPreviewWnd::CloseProcedure) {
        // This preview has already left the map, so the loop finds only others. The hook stays
        // while one of them uses the same frame.
        bool otherPreview = false;
        for (auto& entry : Previews())
            if (entry.second->m_pFrame == m_pFrame)
                otherPreview = true;
        if (!otherPreview)
            m_pFrame->m_lpfnCloseProc = nullptr;
    }
    // Called while the window, the job state and the target's DC still exist, so the view can use
    // them all.
    if (m_pView != nullptr && m_info != nullptr && m_info->m_pTarget != nullptr)
        m_pView->OnEndPrintPreview(m_info->m_pTarget->GetDC(), m_info.get(), CPoint(0, 0), this);
    m_pView = nullptr;
    // Must stay last: destroying the window reaches PostNcDestroy, which deletes this object.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CPrintPreviewWnd::CloseProcedure(CFrameWnd* pFrame)
{
    // Collected first, because ClosePreview erases from the map and would invalidate the iterator
    // of a loop over it.
    std::vector<CPrintPreviewWnd*> closing;
    for (auto& entry : Previews())
        if (entry.second->m_pFrame == pFrame)
            closing.push_back(entry.second);
    for (CPrintPreviewWnd* preview : closing)
        preview->ClosePreview();
    // Also clears the hook when no registered preview was found for the frame.
    if (pFrame->m_lpfnCloseProc == &CPrintPreviewWnd::CloseProcedure)
        pFrame->m_lpfnCloseProc = nullptr;
    return FALSE;  // the preview closes, the frame stays
}

void CPrintPreviewWnd::PostNcDestroy()
{
    if (m_font != nullptr)
        ::DeleteObject(m_font);
    // Reached without ClosePreview when the window is destroyed directly, for example with its
    // owner; the entry must go, or FindForView would return a deleted object.
    if (!m_bClosing)
        Previews().erase(m_pView);
    delete this;
}
