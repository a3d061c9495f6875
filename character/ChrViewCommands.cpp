// The character view's context menus, Jump to Reference and the lifting of one character
// asked for by another window.
#include "ChrView.h"

#include "ChrDoc.h"

#include "canvas/ChrViewHost.h"
#include "platform/CmdTarget.h"
#include "platform/Frame.h"
#include "platform/Menu.h"
#include "platform/WinApp.h"
#include "res/resource.h"

#include <algorithm>

// Besides choosing the menu, this leaves the hit code in m_trackerHit, or -1 when nothing floats.
// The right press calls it as well, to learn whether the click fell on the selection.
UINT CChrView::ContextMenuAt(CPoint point)
{
    CChrDoc* doc = GetDocument();
    int hit = -1;
    if (doc != nullptr && doc->HasFloatingSelection()) {
        const CPoint s = GetScrollPosition();
        // The tracker is laid out for the present magnification and scroll position first, because
        // the hit test compares it with a point in window pixels.
        doc->PlaceTracker(static_cast<int>(m_nMag), s.x, s.y);
        if (const CRectTracker* tracker = doc->GetTracker())
            hit = tracker->HitTest(point);
    }
    m_trackerHit = hit;
    // Code 8 is CRectTracker's hitMiddle. A point on a sizing handle (0 to 7) or off the selection
    // (-1) gets the view's menu.
    return hit == 8 && EffectiveTool() == ID_TOOL_SELECT ? IDR_CHR_SELECTION_MENU : IDR_CHR_VIEW_MENU;
}

void CChrView::ShowContextMenu(CPoint point)
{
    const UINT id = ContextMenuAt(point);
    CMenu menu;
    if (!menu.LoadMenu(id))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    m_lastContextMenu = id;
    CWnd* owner = AfxGetMainWnd();
    // The owner receives the menu's commands: the main window if it exists, else the parent frame,
    // else this view.
    if (owner == nullptr || !::IsWindow(owner->GetSafeHwnd()))
        owner = GetParentFrame();
    if (owner == nullptr)
        owner = this;
    CPoint screen = point;
    ClientToScreen(&screen);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, owner);
}

void CChrView::OnJumpToReference()
{
    CChrDoc* doc = GetDocument();
    if (doc == nullptr || !doc->HasLinkedPalette())
        return;
    POINT at;
    // A floating selection gives its top-left dot, wherever the mouse is; otherwise the dot under
    // the cursor counts.
    if (doc->HasFloatingSelection()) {
        const RECT r = doc->GetSelectionRect();
        at = POINT{r.left, r.top};
    } else {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        at = DotAt(cursor);
    }
    doc->PickColor(at);
    GetChrViewHost().ActivatePaletteWindow(doc);
}

void CChrView::OnUpdateJumpToReference(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetDocument() != nullptr && GetDocument()->HasLinkedPalette());
}

void CChrView::SelectCharacter(int number)
{
    CChrDoc* doc = GetDocument();
    const int across = doc != nullptr ? doc->GetWidthInCharacters() : 0;
    const int down = doc != nullptr ? doc->GetHeightInCharacters() : 0;
    // A missing document leaves across at 0 and ends here too, so doc is not null below.
    if (number < 0 || across <= 0 || number >= across * down)
        return;
    GetChrViewHost().SetTool(ID_TOOL_SELECT);
    // Characters are numbered row by row, 8 dots square: in a document 16 across, number 35 is
    // column 3, row 2, so x = 24, y = 16 and the lift covers 24 to 31 by 16 to 23.
    const int x = number % across * 8, y = number / across * 8;
    doc->EndFloatingSelection(false);
    doc->BeginFloatingSelection(x, y, x + 7, y + 7);
    doc->PushUndo(false);
    // The character's top-left goes to the window's top-left (as far as scrolling allows).
    const int m = static_cast<int>(m_nMag);
    ScrollToPosition(POINT{x * m, y * m});
    Invalidate(FALSE);
    doc->UpdateAllViews(nullptr, CChrDoc::HintRedrawAll);
    if (CMDIChildWnd* child = dynamic_cast<CMDIChildWnd*>(GetParentFrame())) {
        if (child->IsIconic())
            child->MDIRestore();
        child->MDIActivate();
    }
}

// The first character view of the document takes the request and the search stops there. The
// result 1 says that a view was found; SelectCharacter ignores a number out of range without
// reporting it.
int CChrDoc::ShowCharacter(int number)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* next = GetNextView(pos);
        if (CChrView* view = DYNAMIC_DOWNCAST(CChrView, next)) {
            view->SelectCharacter(number);
            return 1;
        }
    }
    return 0;
}
