// CListViewEx input: creation and activation, keys, mouse (clicks, column dividers, the
// start of a drag), scrolling, and the commands of the view.
#include "framework/ListViewEx.h"

#include "graphics/CadDataSource.h"

#include <cstdlib>

// Translates window messages into cursor moves, selection changes, editor toggles and column
// resizing. A mouse gesture runs through three handlers: a move without the button notes the
// divider under the pointer, the press chooses between divider and cell and takes the capture, and
// the release completes the click. m_hoveredDivider, m_buttonDown and the modifier flags saved at
// the press carry that state between them. Keys change the cursor first and repaint once at the
// end.
BEGIN_MESSAGE_MAP(CListViewEx, CCadScrollView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_VSCROLL()
    ON_WM_TIMER()
    ON_COMMAND(ID_LISTVIEW_DELETE, &CListViewEx::OnEditDelete)
    ON_UPDATE_COMMAND_UI(ID_LISTVIEW_DELETE, &CListViewEx::OnUpdateEditDelete)
    ON_COMMAND(ID_EDIT_CUT, &CListViewEx::OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, &CListViewEx::OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, &CListViewEx::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CListViewEx::OnUpdateEditCutCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CListViewEx::OnUpdateEditCutCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CListViewEx::OnUpdateEditPaste)
    ON_EN_CHANGE(CListViewEx::EditorEdit, &CListViewEx::OnEditBoxChange)
    ON_EN_KILLFOCUS(CListViewEx::EditorEdit, &CListViewEx::OnEditBoxKillFocus)
    ON_LBN_SELCHANGE(CListViewEx::EditorList, &CListViewEx::OnListBoxSelChange)
    ON_LBN_DBLCLK(CListViewEx::EditorList, &CListViewEx::OnListBoxDblClk)
    ON_CONTROL(LBN_KILLFOCUS, CListViewEx::EditorList, &CListViewEx::OnListBoxKillFocus)
    ON_CBN_SELCHANGE(CListViewEx::EditorCombo, &CListViewEx::OnComboSelChange)
    ON_CBN_SELENDOK(CListViewEx::EditorCombo, &CListViewEx::OnComboSelEndOk)
    ON_CBN_KILLFOCUS(CListViewEx::EditorCombo, &CListViewEx::OnComboKillFocus)
    ON_CBN_SELENDCANCEL(CListViewEx::EditorCombo, &CListViewEx::OnComboSelEndCancel)
END_MESSAGE_MAP()

namespace {

// Resource id of the column-divider cursor.
const int kDividerCursor = 149;

}  // namespace

int CListViewEx::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CCadScrollView::OnCreate(lpcs) == -1)
        return -1;
    m_dropTarget.Register(this);  // without OLE the view still works, only without drops
    return 0;
}

void CListViewEx::OnDestroy()
{
    // Revoked before the base class handles the destruction, while the window still exists: OLE
    // ties a drop registration to the window handle.
    m_dropTarget.Revoke();
    CCadScrollView::OnDestroy();
}

void CListViewEx::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CCadScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    m_active = bActivate;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The divider tested here was found by an earlier OnMouseMove, since the system sends WM_SETCURSOR
// before the move it belongs to. Returning TRUE stops default processing from setting the class
// cursor again.
BOOL CListViewEx::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CCadScrollView::OnSetCursor(pWnd, nHitTest, message);
    if (m_hoveredDivider != -1) {
        HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDividerCursor));
        ::SetCursor(cursor != nullptr ? cursor : ::LoadCursorA(nullptr, (LPCSTR)IDC_SIZEWE));
        return TRUE;
    }
    ::SetCursor(::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW));
    return TRUE;
}

void CListViewEx::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CCadScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
    // Stands for "repaint the whole view". Arrow keys leave it true even at an edge where the
    // cursor stays put; the editor, Delete and unknown keys clear it.
    bool moved = true;
    switch (nChar) {
    case VK_RETURN:
        ToggleEditor();
        moved = false;
        break;
    case VK_F2:
        // F2 opens the cursor cell's editor, as in the system's list views; it never closes one.
        if (!IsEditorShown())
            ToggleEditor();
        moved = false;
        break;
    case VK_ESCAPE:
        m_selection.clear();
        MoveCursorTo(m_cursorRow, m_selectCursorRowOnRestore);
        break;
    case VK_LEFT:
        if (m_cursorColumn > 0)
            MoveCursorLeft();
        break;
    case VK_UP:
        if (m_cursorRow > 0)
            MoveCursorPrev();
        break;
    case VK_RIGHT:
        if (m_cursorColumn + 1 < GetColumnCount())
            MoveCursorRight();
        break;
    case VK_DOWN:
        if (m_cursorRow < GetCellCount(m_cursorColumn))
            MoveCursorNext();
        break;
    case VK_DELETE:
        // Sent as the menu command, so key and menu share one handler; SendMessage returns after
        // the deletion, before UpdateWindow below.
        SendMessage(WM_COMMAND, ID_LISTVIEW_DELETE);
        moved = false;
        break;
    default: moved = false; break;
    }
    if (moved)
        Invalidate(FALSE);
    UpdateWindow();
}

void CListViewEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_buttonDown)
        return;
    m_downPoint = point;
    m_ctrlAtDown = (nFlags & MK_CONTROL) != 0;
    m_shiftAtDown = (nFlags & MK_SHIFT) != 0;
    // An editor that cannot be committed swallows the click: without capture and m_buttonDown, the
    // release will do nothing either.
    if (!CommitOpenEditor())
        return;
    if (m_hoveredDivider == -1) {
        // A plain or Shift press clicks the cell now, while a Ctrl press waits for OnLButtonUp.
        // When ClickAt answers false the gesture ends here, with no drag to follow.
        if (!m_ctrlAtDown && !ClickAt(point.x, point.y)) {
            Invalidate(FALSE);
            return;
        }
        Invalidate(FALSE);
    }
    // The capture brings the release here even when the pointer has left the window; without it
    // m_buttonDown could stay set and block later presses.
    SetCapture();
    m_buttonDown = TRUE;
}

void CListViewEx::OnMouseMove(UINT nFlags, CPoint point)
{
    CCadScrollView::OnMouseMove(nFlags, point);
    const CPoint scroll = GetScrollPosition();
    if (!m_buttonDown) {
        m_hoveredDivider = -1;
        if (point.y < m_fontHeight + 4) {
            int right = m_rowNumbers ? m_rowNumberWidth : 0;
            for (int c = 0; c < GetColumnCount(); ++c) {
                right += GetColumnWidth(c) + 1;
                // Compares in scrolled coordinates. Without row numbers, columns of 50 and 80 have
                // their edges at 51 and 132, so unscrolled x from 48 to 54 takes divider 0. The
                // first match wins.
                if (std::abs(point.x + scroll.x - right) <= 3) {
                    m_hoveredDivider = c;
                    break;
                }
            }
        }
        return;
    }
    if (point == m_downPoint)
        return;
    if (m_hoveredDivider != -1) {
        // Pointer 140, scroll 20 and a column starting at 51 give a width of 140 + 20 - 51 = 109.
        SetColumnWidth(m_hoveredDivider, point.x + scroll.x - GetColumnLeft(m_hoveredDivider));
        UpdateWindow();
        return;
    }
    // Movement of up to 3 pixels still counts as a click: pressed at x 100, the drag starts at
    // 104, not at 103.
    if (m_dragSource && (std::abs(point.x - m_downPoint.x) > 3 || std::abs(point.y - m_downPoint.y) > 3))
        StartDragOut(point);
}

void CListViewEx::OnLButtonUp(UINT nFlags, CPoint point)
{
    CCadScrollView::OnLButtonUp(nFlags, point);
    if (!m_buttonDown)
        return;
    m_buttonDown = FALSE;
    if (m_hoveredDivider == -1) {
        if (m_ctrlAtDown) {
            ClickAt(point.x, point.y);
        } else if (!m_shiftAtDown) {
            // The selection shrinks to the cursor row only at the release, so a drag started from
            // the press runs before it is cleared. After a Shift click it stays as the press left
            // it.
            m_selection.clear();
            MoveCursorTo(m_cursorRow, TRUE);
        }
        Invalidate(FALSE);
    }
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
}

void CListViewEx::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CCadScrollView::OnLButtonDblClk(nFlags, point);
    int row = -1, column = -1;
    HitTest(point.x, point.y, row, column);
    if (row != -1 && column != -1)
        ToggleEditor();
}

void CListViewEx::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HideEditor();
    CCadScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
}

// --- Commands ------------------------------------------------------------------------------

void CListViewEx::OnEditDelete() { DeleteSelection(); }

void CListViewEx::OnUpdateEditDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(HasSelection()); }

void CListViewEx::OnEditCut()
{
    if (!HasSelection())
        return;
    auto* source = new CCadDataSource;
    if (CutSelection(source) && source->SetClipboard())
        return;
    delete source;
}

void CListViewEx::OnEditCopy()
{
    if (!HasSelection())
        return;
    auto* source = new CCadDataSource;
    // On success the source is left alive for the clipboard; if either step fails, nothing else
    // holds it and it is deleted below.
    if (CopyForClipboard(source) && source->SetClipboard())
        return;
    delete source;
}

void CListViewEx::OnEditPaste()
{
    // Asked again because the clipboard can change between the menu update and the command.
    if (CanPaste())
        Paste();
}

void CListViewEx::OnUpdateEditCutCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_clipboardCommands && HasSelection());
}

void CListViewEx::OnUpdateEditPaste(CCmdUI* pCmdUI) { pCmdUI->Enable(m_clipboardCommands && CanPaste()); }
