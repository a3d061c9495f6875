// CPrintPreviewWnd: the print preview of a view. The view's pages are drawn into page
// bitmaps first (the view's own print loop with the preview flag set); the window then
// shows one page at a time, scaled to fit, under a row of buttons: Print (closes the
// preview and prints), Next Page, Previous Page and Close, with the page number beside
// them. While it is open, closing the view's frame closes the preview instead; the view's
// OnEndPrintPreview is called when the preview closes.
#pragma once

#include "platform/Platform.h"
#include "platform/Print.h"
#include "platform/Wnd.h"

#include <memory>

class CView;
class CFrameWnd;

class CPrintPreviewWnd : public CWnd
{
    DECLARE_DYNAMIC(CPrintPreviewWnd)
public:
    // Ids of the preview's buttons.
    enum { IDC_PREVIEW_PRINT = 101, IDC_PREVIEW_NEXT = 102, IDC_PREVIEW_PREV = 103, IDC_PREVIEW_CLOSE = 104 };

    // Opens the preview of pView over its frame with the pages already drawn into the
    // bitmap target of info (closing any preview of that view first). nullptr when the
    // window cannot be made (info then goes).
    static CPrintPreviewWnd* Open(CView* pView, std::unique_ptr<CPrintInfo> info);
    // The open preview of pView, or nullptr.
    static CPrintPreviewWnd* FindForView(CView* pView);
    // Closes the preview of pView when one is open.
    static void CloseForView(CView* pView);

    // Number of pages drawn, and the page shown (1-based).
    int GetPageCount() const;
    int GetCurrentPage() const { return m_nPage; }
    // Shows page nPage (clamped to 1..count) and updates the buttons.
    void ShowPage(int nPage);
    // The pages' target (owned by the preview's print information).
    CBitmapPrintTarget* GetPages() const;
    // The page number text shown beside the buttons.
    CString GetPageText() const;
    // Closes the preview: the view hears OnEndPrintPreview, the frame's close procedure is
    // cleared and the window destroyed.
    void ClosePreview();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

protected:
    CPrintPreviewWnd() = default;
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnClose();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    // The rectangle the page is drawn into, fitted to the client area below the buttons.
    CRect PageRect() const;
    // Runs through the frame's close procedure: closes the preview of that frame.
    static BOOL CloseProcedure(CFrameWnd* pFrame);

    CView* m_pView = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    std::unique_ptr<CPrintInfo> m_info;
    int m_nPage = 1;
    HWND m_buttons[4] = {};
    HWND m_pageLabel = nullptr;
    HFONT m_font = nullptr;
    BOOL m_bClosing = FALSE;
};
