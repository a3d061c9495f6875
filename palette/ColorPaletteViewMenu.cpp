// CColorPaletteView: the context menu (right click, Shift+F10 or the menu key) with the
// edit, invert, sort and effect commands and New Palette, each item enabled as the view's
// tool bars enable it, and New Palette itself.
#include "palette/ColorPaletteView.h"

#include "docbase/EditorContext.h"
#include "framework/PopupMenus.h"
#include "platform/Frame.h"
#include "platform/ResourceLoader.h"
#include "platform/WinApp.h"
#include "res/PaletteMenuIds.h"
#include "res/resource.h"

namespace {

// The view or a window inside it.
bool IsViewOrInside(const CWnd& view, HWND window)
{
    return window == view.GetSafeHwnd() || ::IsChild(view.GetSafeHwnd(), window);
}

}  // namespace

void CColorPaletteView::OnContextMenu(CWnd* pWnd, CPoint pos)
{
    (void)pWnd;
    ShowContextMenu(pos, pos.x == -1 && pos.y == -1);
}

bool CColorPaletteView::IsContextMenuKey(const MSG& msg) const
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    if (!IsViewOrInside(*this, msg.hwnd))
        return false;
    return msg.wParam == VK_APPS || (msg.wParam == VK_F10 && (::GetKeyState(VK_SHIFT) & 0x8000) != 0);
}

UINT CColorPaletteView::ShowContextMenu(CPoint screen, bool fromKeyboard)
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    OnGridSelectionChanged(TRUE);
    if (fromKeyboard) {
        CRect window;
        GetWindowRect(&window);
        screen = CPoint(window.left + 5, window.top + 5);
    } else {
        // A window that holds the mouse is in the middle of something of its own.
        const HWND capture = ::GetCapture();
        if (capture != nullptr && !IsViewOrInside(*this, capture))
            return 0;
        if (HasGrid()) {
            CRect grid;
            m_grid.GetWindowRect(&grid);
            if (grid.PtInRect(screen))
                m_grid.SetFocus();
        }
    }
    HMENU menu = LoadMenuForLanguage(IDR_PALETTE_CONTEXT_MENU);
    HMENU popup = menu != nullptr ? ::GetSubMenu(menu, 0) : nullptr;
    if (popup == nullptr) {
        if (menu != nullptr)
            ::DestroyMenu(menu);
        return 0;
    }
    UpdatePopupMenuItems(popup, *this);
    CWnd* owner = GetParentFrame();
    if (owner == nullptr)
        owner = this;
    const UINT chosen = TrackPopupMenuForCommand(popup, screen, owner->GetSafeHwnd());
    ::DestroyMenu(menu);
    // The owner routes the command as it routes its tool bars' (the view first).
    if (chosen != 0 && ::IsWindow(owner->GetSafeHwnd()))
        owner->SendMessage(WM_COMMAND, chosen, 0);
    return chosen;
}

void CColorPaletteView::OnNewPalette()
{
    if (IMainWindowServices* main = EditorMainWindow())
        main->NewDocumentByExtension(".zcl");
}
