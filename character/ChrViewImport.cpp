// CChrView: the conversion of an imported picture, started by the view's first drawing.
#include "ChrView.h"

#include "ChrDoc.h"

#include <vector>

namespace {
// One conversion runs at a time: the progress window dispatches messages while it runs, and
// the views of other imports (files dropped together) are drawn meanwhile. Their windows
// wait here and are told again when the running conversion ends.
bool g_converting = false;
std::vector<HWND> g_waiting;

void WakeWaitingViews()
{
    std::vector<HWND> waiting;
    waiting.swap(g_waiting);
    for (HWND view : waiting)
        if (::IsWindow(view))
            ::PostMessageA(view, CChrView::RunPendingImportMessage, 0, 0);
}
}  // namespace

void CChrView::SchedulePendingImport()
{
    CChrDoc* doc = GetDocument();
    if (m_importPosted || doc == nullptr || !doc->HasPendingImport() || GetSafeHwnd() == nullptr)
        return;
    m_importPosted = PostMessage(RunPendingImportMessage) != FALSE;
}

LRESULT CChrView::OnRunPendingImport(WPARAM, LPARAM)
{
    CChrDoc* doc = GetDocument();
    if (doc == nullptr || !doc->HasPendingImport())
        return 0;
    if (g_converting) {
        g_waiting.push_back(m_hWnd);
        return 0;
    }
    // The progress window's message loop may close the document meanwhile: it stays until
    // the conversion has returned, and this view is known by its handle.
    const HWND self = m_hWnd;
    CDocument::CKeepAlive keepDocument(doc);
    bool done = false;
    {
        // However the conversion ends, the imports waiting for it run next.
        struct Converting {
            Converting() { g_converting = true; }
            ~Converting()
            {
                g_converting = false;
                WakeWaitingViews();
            }
        } converting;
        done = doc->RunPendingImport(this);
    }
    if (doc->IsClosed() || !IsWindowOf(self, this))
        return 0;
    if (!done) {
        // The document was made for the import alone: it goes with its window, and this
        // view with it; nothing of the view is touched afterwards.
        doc->OnCloseDocument();
        return 0;
    }
    doc->UpdateAllViews(nullptr, 0);
    if (CFrameWnd* frame = GetParentFrame())
        frame->ActivateFrame();
    return 0;
}
