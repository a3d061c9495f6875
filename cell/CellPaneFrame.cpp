// CCellPaneFrame: the layout, title and canvas commands the cell and multi-cell windows share.
#include "CellPaneFrame.h"

#include "CellFrameLayout.h"

#include "framework/CadHost.h"
#include "framework/CadScrollView.h"
#include "framework/PropertyList.h"
#include "platform/Document.h"

IMPLEMENT_DYNAMIC(CCellPaneFrame, CCadChildWnd)

CCellPaneFrame::CCellPaneFrame(const PaneScheme& scheme)
    : m_sideWidth(scheme.defaultSideWidth), m_scheme(scheme)
{}

CCellPaneFrame::~CCellPaneFrame() = default;

CCadScrollView* CCellPaneFrame::GetLayoutPane(int column) const
{
    if (m_splitter.GetSafeHwnd() == nullptr || column < 0 || column >= m_scheme.columns)
        return nullptr;
    return DYNAMIC_DOWNCAST(CCadScrollView, m_splitter.GetPane(0, column));
}

// --- relayout ---------------------------------------------------------------------------------

bool CCellPaneFrame::CanLayOutColumns()
{
    for (int column = 0; column < m_scheme.columns; ++column)
        if (m_splitter.GetSafeHwnd() == nullptr || m_splitter.GetPane(0, column) == nullptr)
            return false;
    return true;
}

void CCellPaneFrame::RecalcLayout(BOOL bNotify)
{
    const WINDOWPLACEMENT wp = ReadWindowPlacement(*this);
    const bool minimised = wp.showCmd == SW_SHOWMINIMIZED || IsIconic();
    const bool maximised = !minimised && (wp.showCmd == SW_SHOWMAXIMIZED || IsZoomed());
    if (minimised) {
        m_backFromMinimised = true;
    } else if (CanLayOutColumns()) {
        if (maximised) {
            // The frame fills the main window: the columns keep their widths, the side pane
            // stays as shown or hidden and the canvas takes the rest (the splitter would give
            // it all to the side pane).
            CRect window;
            GetWindowRect(&window);
            LayOutColumns(window);
        } else {
            // The user changed the layout: the frame no longer saves the lines it was
            // restored from.
            if (!IsCadBatchOpen())
                DeleteLayoutCopy();
            if (m_backFromMinimised)
                m_backFromMinimised = false;  // the widths of before stay as they were
            else
                LayOutColumns(wp.rcNormalPosition);
        }
    }
    CCadChildWnd::RecalcLayout(bNotify);
}

void CCellPaneFrame::ApplyColumnWidths(const int widths[], bool widenByScrollBars)
{
    int applied[MaxColumns];
    // At their first size the lists before the canvas show their titles whole, in the language
    // and font in use; the side pane keeps its width.
    SetStoredColumnWidths(m_splitter, widths, m_scheme.columns, widenByScrollBars,
                          m_builtInLayout ? m_scheme.canvasColumn : 0, applied);
    OnColumnWidthsApplied(applied);
    m_splitter.RecalcLayout();
    RecalcLayout();
}

void CCellPaneFrame::OnColumnWidthsApplied(const int applied[])
{
    if (applied[m_scheme.columns - 1] >= 0)
        m_pendingSideWidth = applied[m_scheme.columns - 1];
}

void CCellPaneFrame::ApplyLayoutWidths()
{
    if (m_paneWidth[0] != -1)
        ApplyColumnWidths(m_paneWidth, false);
    else if (m_columnSize[0] != -1)
        ApplyColumnWidths(m_columnSize, true);
    else
        RecalcLayout();
}

bool CCellPaneFrame::IsUnplacedWindow()
{
    return !m_bLayoutApplied && !IsCadBatchOpen() && !IsActiveChildMaximised(*this);
}

void CCellPaneFrame::FitToCanvas(CCadScrollView& canvas)
{
    canvas.ResizeParentToFit(TRUE);
    canvas.SetDefaultScrollSizes();
    canvas.RestoreScrollPosition();
}

void CCellPaneFrame::ResizeForSideColumn(WINDOWPLACEMENT& wp, int oldColumn, int newColumn, bool show)
{
    m_pendingSideWidth = newColumn;
    // Maximised, the frame keeps its place and size: the side pane is shown or hidden inside
    // it, the canvas taking the difference; restored, the frame has the size it had.
    if (wp.showCmd == SW_SHOWMAXIMIZED || IsZoomed()) {
        RecalcLayout();
        return;
    }
    // The frame stays inside the main window: what it could not grow by came off the canvas,
    // which gets it back when the side pane is hidden again.
    wp.rcNormalPosition.right += newColumn - oldColumn + (show ? 0 : m_sideCutWidth);
    const LONG wanted = wp.rcNormalPosition.right - wp.rcNormalPosition.left;
    KeepInsideParentClient(*this, wp.rcNormalPosition);
    m_sideCutWidth =
        show ? static_cast<int>(wanted - (wp.rcNormalPosition.right - wp.rcNormalPosition.left)) : 0;
    SetWindowPlacement(&wp);
    RecalcLayout();
}

// --- the layout of the workspace -----------------------------------------------------------------

BOOL CCellPaneFrame::LoadLayout(LPCTSTR lpszSection, CPropertyList* pList, BOOL bShow)
{
    KeepRestoredLayoutCopy(*this, lpszSection, pList);
    const BOOL result = CCadChildWnd::LoadLayout(lpszSection, pList, bShow);
    if (pList == nullptr || lpszSection == nullptr)
        return result;
    ReadPaneWidthKeys(*pList, lpszSection, m_scheme.columns, m_columnSize, m_paneWidth);
    m_builtInLayout = IsDefaultSection(lpszSection);
    const bool restoring = IsCadBatchOpen() && !IsWindowVisible();
    if (restoring && m_paneWidth[0] != -1)
        ApplyColumnWidths(m_paneWidth, false);
    m_sideWidth = pList->GetInt(lpszSection, m_scheme.sideWidthKey, m_scheme.defaultSideWidth);
    const CString section = lpszSection;
    for (int column = 0; column < m_scheme.columns; ++column)
        if (CCadScrollView* pane = GetLayoutPane(column))
            pane->LoadLayout(section + m_scheme.paneSections[column], pList);
    if (restoring) {
        if (m_paneWidth[0] != -1)
            ApplyColumnWidths(m_paneWidth, false);
        else if (m_columnSize[0] != -1)
            ApplyColumnWidths(m_columnSize, true);
    }
    return result;
}

int CCellPaneFrame::GetSavedColumnWidth(int column) const { return SplitterColumnWidth(m_splitter, column); }

void CCellPaneFrame::SaveLayout(LPCTSTR lpszSection, CPropertyList* pList)
{
    if (pList == nullptr || lpszSection == nullptr)
        return;
    // Untouched since a scene restored it: the lines go back exactly as they came.
    if (WriteBackRestoredLayout(*this, lpszSection, *pList))
        return;
    CCadChildWnd::SaveLayout(lpszSection, pList);
    int widths[MaxColumns];
    for (int column = 0; column < m_scheme.columns; ++column)
        widths[column] = GetSavedColumnWidth(column);
    WritePaneWidthKeys(*pList, lpszSection, widths, m_scheme.columns);
    pList->SetInt(lpszSection, m_scheme.sideWidthKey, m_sideWidth);
    const CString section = lpszSection;
    for (int column = 0; column < m_scheme.columns; ++column)
        if (CCadScrollView* pane = GetLayoutPane(column))
            pane->SaveLayout(section + m_scheme.paneSections[column], pList);
}

// --- title and commands ---------------------------------------------------------------------------

void CCellPaneFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (bAddToTitle && GetActiveDocument() != nullptr && GetActiveView() != nullptr) {
        const CString title = BuildFrameTitle();
        CString current;
        GetWindowText(current);
        if (current != title)
            SetWindowText(title);
    }
    if (CMDIFrameWnd* main = GetMDIFrame())
        main->OnUpdateFrameTitle(TRUE);
}

BOOL CCellPaneFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCadScrollView::IsZoomOrGridCommand(nID))
        if (CCadScrollView* canvas = GetLayoutPane(m_scheme.canvasColumn))
            if (canvas->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                return TRUE;
    return CCadChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
