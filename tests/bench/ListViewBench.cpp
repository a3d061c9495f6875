// Times the list view on a 4096-row, 16-column list in a 1000 x 720 window: painting the
// whole visible page, and scrolling by one page (which repaints it), against one 16 ms
// tick; as a baseline, the same cells drawn with plain FillRect and TextOut into the
// window. Not a test: run it by hand and read the figures it prints.
#include "framework/ListViewEx.h"
#include "platform/Document.h"
#include "platform/Frame.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

class CBenchDoc : public CDocument
{
    DECLARE_DYNCREATE(CBenchDoc)
};
IMPLEMENT_DYNCREATE(CBenchDoc, CDocument)

class CBenchList : public CListViewEx
{
    DECLARE_DYNCREATE(CBenchList)
public:
    CBenchList() { SetOrientation(2); }
    void OnInitialUpdate() override
    {
        EnableLayout(FALSE);
        CListViewEx::OnInitialUpdate();
        for (int c = 0; c < 16; ++c) {
            CString title;
            title.Format("Col %d", c);
            AddColumn(c % 2 == 0 ? EditorEdit : EditorNone, WS_CHILD | WS_BORDER,
                      DT_SINGLELINE | DT_VCENTER | DT_CENTER, 56, title);
        }
        for (int row = 0; row < 4096; ++row)
            for (int c = 0; c < 16; ++c) {
                if (c % 2 == 0) {
                    CString text;
                    text.Format("cell %d.%d", row, c);
                    AddTextCell(c, text);
                } else {
                    AddIntCell(c, row * 16 + c);
                }
            }
        SetRowNumbers(TRUE);
        EnableLayout(TRUE);
        UpdateScrollSizes();
    }
};
IMPLEMENT_DYNCREATE(CBenchList, CListViewEx)

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    return counter.QuadPart * 1000.0 / frequency.QuadPart;
}

// The baseline: the same visible cells, each filled and written with TextOut, straight
// into the window.
void PlainPaint(CBenchList* list, int firstRow)
{
    CRect client;
    list->GetClientRect(&client);
    HDC dc = ::GetDC(list->GetSafeHwnd());
    ::SelectObject(dc, CListViewEx::GetListFont()->GetSafeHandle());
    const int h = list->GetRowHeight();
    HBRUSH white = (HBRUSH)::GetStockObject(WHITE_BRUSH);
    ::FillRect(dc, &client, white);
    for (int y = h, row = firstRow; y < client.bottom; y += h, ++row)
        for (int c = 0; c < 16; ++c) {
            const CRect cell = list->GetCellRect(c, 0);
            RECT rect = {cell.left, y, cell.right, y + h};
            if (rect.left > client.right)
                break;
            ::FillRect(dc, &rect, white);
            CString text;
            list->GetCellText(c, row, text);
            ::TextOutA(dc, rect.left + 2, y + 2, text.GetString(), text.GetLength());
        }
    ::ReleaseDC(list->GetSafeHwnd(), dc);
}

}  // namespace

int main(int argc, char** argv)
{
    ::OleInitialize(nullptr);
    auto* main = new CMDIFrameWnd;
    main->Create(nullptr, "List bench", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 1040, 800));
    main->ShowWindow(SW_SHOW);
    auto* doc = new CBenchDoc;
    doc->m_bAutoDelete = FALSE;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CBenchList);
    context.m_pCurrentDoc = doc;
    auto* frame = new CMDIChildWnd;
    frame->Create(nullptr, "List", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1010, 760), main,
                  &context);
    frame->InitialUpdateFrame(doc, TRUE);
    auto* list = DYNAMIC_DOWNCAST(CBenchList, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    if (list == nullptr) {
        std::printf("no list view\n");
        return 1;
    }
    CRect client;
    list->GetClientRect(&client);
    const int rounds = 200;
    list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ::GdiFlush();

    double start = Now();
    for (int i = 0; i < rounds; ++i)
        list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ::GdiFlush();
    const double paint = (Now() - start) / rounds;

    const int page = (client.Height() / list->GetRowHeight() - 1) * list->GetRowHeight();
    start = Now();
    int scrolls = 0;
    for (int i = 0; i < rounds; ++i, ++scrolls)
        if (!list->OnScrollBy(CSize(0, (i / 40) % 2 == 0 ? page : -page)))
            break;
    ::GdiFlush();
    const double scroll = (Now() - start) / (scrolls > 0 ? scrolls : 1);

    // The system's own repaint of the scroll bars, which the view defers until scrolling pauses.
    start = Now();
    for (int i = 0; i < 20; ++i)
        list->SendMessage(WM_TIMER, CListViewEx::ScrollBarTimer);
    const double bars = (Now() - start) / 20;

    start = Now();
    for (int i = 0; i < rounds; ++i)
        PlainPaint(list, i * 10);
    ::GdiFlush();
    const double plain = (Now() - start) / rounds;

    std::printf("client %d x %d, %d rows of 16 columns, %d rows visible\n", client.Width(), client.Height(),
                list->GetRowCount(), client.Height() / list->GetRowHeight());
    std::printf("full page paint:       %7.3f ms (%s one 16 ms tick)\n", paint,
                paint < 16 ? "within" : "OVER");
    std::printf("scroll by one page:    %7.3f ms (%s one 16 ms tick)\n", scroll,
                scroll < 16 ? "within" : "OVER");
    std::printf("scroll bar repaint:    %7.3f ms (the system's, once scrolling pauses)\n", bars);
    std::printf("plain FillRect+TextOut:%7.3f ms (baseline)\n", plain);
    // "hold": the list stays on screen for a few seconds, scrolled home with a selection
    // and an insertion marker, so that it can be looked at.
    if (argc > 1 && std::strcmp(argv[1], "hold") == 0) {
        list->ScrollToPosition(CPoint(0, 0));
        list->SetCursorColumn(2);
        list->MoveCursorTo(3, TRUE);
        list->SelectRow(5, TRUE);
        list->SelectRow(6, TRUE);
        list->SetInsertRow(9);
        list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const double until = Now() + 8000;
        MSG msg;
        while (Now() < until) {
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            ::Sleep(20);
        }
    }
    main->DestroyWindow();
    delete doc;
    return 0;
}
