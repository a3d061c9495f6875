// CellFrameLayout: column widths, layout keys and windows of the cell-style frames.
#include "CellFrameLayout.h"

#include "docbase/EditorContext.h"
#include "docbase/Settings.h"
#include "framework/CadHost.h"
#include "framework/ListViewEx.h"
#include "framework/PropertyList.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

// Helpers that carry splitter column widths between a frame's window and a section of a property
// list, and that open, place and query frames. Stored widths read by ReadPaneWidthKeys fit
// SetStoredColumnWidths, since both take a negative width to mean that none is stored;
// SplitterColumnWidth and WritePaneWidthKeys serve the way back. A restored section takes another
// path: KeepRestoredLayoutCopy hangs a copy on the frame, and WriteBackRestoredLayout returns it
// to the list for as long as the frame holds it. The functions keep no state of their own.
int VerticalScrollBarWidth() { return ::GetSystemMetrics(SM_CXVSCROLL); }

bool ShowsVerticalScrollBar(CWnd* wnd)
{
    return wnd != nullptr && wnd->GetSafeHwnd() != nullptr && (wnd->GetStyle() & WS_VSCROLL) != 0;
}

int CellListThumbnailSize()
{
    const CSettings* s = EditorSettings();
    return s != nullptr ? s->m_animationOption[CSettings::AnimThumbnailSize] : 64;
}

void KeepRestoredLayoutCopy(CCadChildWnd& frame, LPCTSTR section, const CPropertyList* list)
{
    if (list == nullptr || section == nullptr || !IsCadBatchOpen())
        return;
    auto copy = std::make_unique<CPropertyList>();
    copy->CopySectionAsBackup(section, *list);
    // The unique_ptr gives the copy up here and no longer deletes it; from now on the frame holds
    // it.
    frame.SetLayoutCopy(copy.release());
}

bool WriteBackRestoredLayout(CCadChildWnd& frame, LPCTSTR section, CPropertyList& list)
{
    // The copy itself is the flag: once the frame has none, this path is off and the result is
    // false.
    CPropertyList* copy = frame.GetLayoutCopy();
    if (copy == nullptr)
        return false;
    list.RestoreSectionBackup(section, *copy);
    return true;
}

void ReadPaneWidthKeys(const CPropertyList& list, LPCTSTR section, int count, int columnSize[],
                       int paneWidth[])
{
    for (int i = 0; i < count; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "ColumnSize%d", i);
        columnSize[i] = list.GetInt(section, key, -1);
        std::snprintf(key, sizeof key, "PaneWidth%d", i);
        paneWidth[i] = list.GetInt(section, key, -1);
    }
}

void WritePaneWidthKeys(CPropertyList& list, LPCTSTR section, const int widths[], int count)
{
    for (int i = 0; i < count; ++i) {
        char key[300];
        std::snprintf(key, sizeof key, "PaneWidth%d", i);
        list.SetInt(section, key, widths[i]);
        // The older key would be read again beside the new one: it goes.
        std::snprintf(key, sizeof key, "%s.ColumnSize%d", section, i);
        list.RemoveEntry(key);
    }
}

int SplitterColumnWidth(const CCadSplitterWnd& splitter, int column)
{
    int width = 100, minimum = 0;
    if (splitter.GetSafeHwnd() != nullptr)
        splitter.GetColumnInfo(column, width, minimum);
    return width;
}

int WidthShowingListTitles(CWnd* pane)
{
    auto* list = dynamic_cast<CListViewEx*>(pane);
    if (list == nullptr || list->GetSafeHwnd() == nullptr)
        return 0;
    CRect window, client;
    list->GetWindowRect(&window);
    list->GetClientRect(&client);
    // The frame around the client area, without a vertical bar the list shows now: room for
    // one is added whether or not it shows, so that rows added later leave the titles whole.
    const int verticalBar = ShowsVerticalScrollBar(list) ? VerticalScrollBarWidth() : 0;
    // With a window 204 wide, a client area of 183 and a shown bar of 17, the edges are 4; without
    // the bar the client area is 200 and the edges are 4 again.
    const int edges = window.Width() - client.Width() - verticalBar;
    return list->GetWidthToLastTitle() + edges + VerticalScrollBarWidth();
}

void SetStoredColumnWidths(CCadSplitterWnd& splitter, const int stored[], int count, bool widenByScrollBars,
                           int listColumns, int applied[])
{
    for (int i = 0; i < count; ++i)
        applied[i] = -1;
    if (splitter.GetSafeHwnd() == nullptr)
        return;
    for (int i = 0; i < count; ++i) {
        if (stored[i] < 0)
            continue;
        int width = stored[i];
        if (widenByScrollBars && ShowsVerticalScrollBar(splitter.GetPane(0, i)))
            width += VerticalScrollBarWidth();
        // A width still 0 here stays 0, so that a closed column is not opened by its titles; a
        // pane that is no list yields 0 and changes nothing.
        if (i < listColumns && width > 0)
            width = std::max(width, WidthShowingListTitles(splitter.GetPane(0, i)));
        splitter.SetColumnInfo(i, width, 0);
        applied[i] = width;
    }
}

void OpenAnotherWindow(CFrameWnd& frame)
{
    CDocument* doc = frame.GetActiveDocument();
    CDocTemplate* docTemplate = doc != nullptr ? doc->GetDocTemplate() : nullptr;
    if (docTemplate == nullptr)
        return;
    if (CFrameWnd* another = docTemplate->CreateNewFrame(doc, &frame))
        docTemplate->InitialUpdateFrame(another, doc, TRUE);
}

WINDOWPLACEMENT ReadWindowPlacement(const CWnd& wnd)
{
    WINDOWPLACEMENT wp;
    std::memset(&wp, 0, sizeof wp);
    // Windows needs the length set before the call; the zeroed fields are what the caller sees if
    // the call fails.
    wp.length = sizeof wp;
    wnd.GetWindowPlacement(&wp);
    return wp;
}

void KeepInsideParentClient(const CWnd& frame, RECT& normal)
{
    const HWND parent = frame.GetSafeHwnd() != nullptr ? ::GetParent(frame.GetSafeHwnd()) : nullptr;
    if (parent == nullptr)
        return;
    RECT client;
    ::GetClientRect(parent, &client);
    if (normal.right <= client.right)
        return;
    // In a parent 800 wide, a frame from 700 to 1000 moves by 200 to 500..800; one from 100 to
    // 1000 can move by just 100, to 0..900, and is then cut at 800.
    const LONG shift = std::min(normal.right - client.right, std::max(normal.left - client.left, 0L));
    normal.left -= shift;
    normal.right -= shift;
    normal.right = std::min(normal.right, client.right);
}

bool IsActiveChildMaximised(CMDIChildWnd& frame)
{
    BOOL maximised = FALSE;
    // The flag describes whichever child is active, which need not be the given frame; it stays
    // FALSE without a main frame.
    if (CMDIFrameWnd* main = frame.GetMDIFrame())
        main->MDIGetActive(&maximised);
    return maximised != FALSE;
}
