// What the panes of an animation window do alike.
#include "AnimePaneSupport.h"

#include "CellAnimeChildFrmBase.h"
#include "CellDocBase.h"

#include "docbase/EditorContext.h"
#include "canvas/ChrViewHost.h"
#include "framework/CadHost.h"
#include "framework/PopupMenus.h"
#include "framework/PropInfo.h"
#include "framework/PropView.h"
#include "platform/ResourceLoader.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "res/resource.h"

namespace AnimePaneSupport {

// Gives the panes of an animation window their shared behaviour: input held back until the
// document's links are ready, property rows, context menus, common keys, and printing and ticking
// passed to the canvas pane. The functions keep no state of their own; they find the document,
// frame window or canvas from the pane or window they are given. When the expected document or
// frame type isn't there, they mostly do nothing.
bool SwallowsWhileNotLinked(CDocument* doc, UINT message)
{
    auto* cellDoc = dynamic_cast<CCellDocBase*>(doc);
    if (cellDoc == nullptr || cellDoc->IsLinkReady())
        return false;
    // The range takes in mouse moves and the left and right buttons with their double clicks.
    // Wheel and middle button messages lie above it and pass, as do key releases.
    return message == WM_KEYDOWN || (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK);
}

void TakeOverProperties(CView* view)
{
    // Nothing is taken over while a batch is open, even if the view has rows to show.
    if (view == nullptr || IsCadBatchOpen())
        return;
    auto* owner = dynamic_cast<IPropertyRowsOwner*>(view->GetDocument());
    if (owner != nullptr && owner->GetPropertyRows() != nullptr)
        CPropView::ActivateForView(view, owner->GetPropertyRows(), owner->GetPropertyRowCount());
}

void ReleaseProperties(CView* view) { CPropView::ViewDestroyed(view); }

void ShowContextMenu(CWnd* target, UINT menuId, POINT point, UINT lastItem)
{
    if (target == nullptr || target->GetSafeHwnd() == nullptr)
        return;
    // The popup belongs to the loaded menu, so destroying the menu frees both; the popup must not
    // be used after that.
    HMENU menu = LoadMenuForLanguage(menuId);
    HMENU popup = menu != nullptr ? ::GetSubMenu(menu, 0) : nullptr;
    if (popup == nullptr) {
        if (menu != nullptr)
            ::DestroyMenu(menu);
        return;
    }
    if (lastItem != 0) {
        int count = ::GetMenuItemCount(popup);
        for (int i = 0; i < count; ++i)
            if (::GetMenuItemID(popup, i) == lastItem) {
                // Items move up as one is deleted, so the same position is deleted until lastItem
                // is the final entry. If lastItem isn't found, the popup stays whole.
                while (::GetMenuItemCount(popup) > i + 1)
                    ::DeleteMenu(popup, i + 1, MF_BYPOSITION);
                break;
            }
    }
    // Done after the cut, so only items that will be shown are updated.
    UpdatePopupMenuItems(popup, *target);
    POINT screen = point;
    // Windows sends -1, -1 when the menu is opened from the keyboard; it then appears near the
    // target's upper left corner.
    if (screen.x == -1 && screen.y == -1) {
        screen = POINT{5, 5};
        ::ClientToScreen(target->GetSafeHwnd(), &screen);
    }
    CWnd* main = AfxGetMainWnd();
    const HWND owner =
        main != nullptr && main->GetSafeHwnd() != nullptr ? main->GetSafeHwnd() : target->GetSafeHwnd();
    const UINT chosen = TrackPopupMenuForCommand(popup, screen, owner);
    ::DestroyMenu(menu);
    if (chosen == 0)
        return;
    // The target gets the command first, and the main window only if the target didn't handle it.
    if (!target->OnCmdMsg(chosen, CN_COMMAND, nullptr, nullptr) && main != nullptr)
        main->SendMessage(WM_COMMAND, chosen);
}

// Tab, comma and period answer true even without a frame, so they count as used either way.
// Control answers false like any other key, although it may refresh the zoom cursor.
bool HandlePaneKeyDown(CCellAnimeChildFrmBase* frame, UINT key, UINT flags, int tabPane)
{
    switch (key) {
    case VK_TAB:
        if (frame != nullptr)
            frame->FocusPane(tabPane);
        return true;
    case VK_CONTROL:
        if ((flags & 0x4000) == 0)
            HandlePaneKeyUp(key);
        return false;
    case VK_OEM_COMMA:
        if (frame != nullptr)
            frame->PreviousFrame();
        return true;
    case VK_OEM_PERIOD:
        if (frame != nullptr)
            frame->NextFrame();
        return true;
    default: return false;
    }
}

void HandlePaneKeyUp(UINT key)
{
    if (key == VK_CONTROL)
        GetChrViewHost().RefreshZoomToolCursor();
}

}  // namespace AnimePaneSupport

// Print commands given in another pane go to the canvas. Other commands answer FALSE at once,
// leaving them to the caller's own routing.
BOOL AnimePaneSupport::RouteToCanvas(CView* pane, UINT nID, int nCode, void* pExtra,
                                     AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID != ID_FILE_PRINT && nID != ID_FILE_PRINT_PREVIEW)
        return FALSE;
    auto* frame = dynamic_cast<CCellAnimeChildFrmBase*>(pane->GetParentFrame());
    CView* canvas = frame != nullptr ? frame->GetCanvasPane() : nullptr;
    return canvas != nullptr && canvas->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The clock is given the canvas and not the pane that called, so activating a neighbouring pane
// registers the canvas too.
void AnimePaneSupport::RegisterCanvasTick(CView* pane, BOOL active)
{
    auto* frame = dynamic_cast<CCellAnimeChildFrmBase*>(pane->GetParentFrame());
    IAnimationClock* clock = EditorAnimationClock();
    if (frame != nullptr && clock != nullptr && frame->GetCanvasPane() != nullptr)
        clock->SetActiveAnimationView(frame->GetCanvasPane(), active);
}
