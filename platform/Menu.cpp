// CMenu: menu handle ownership, temporary wrappers, language-aware loading.
#include "platform/Menu.h"
#include "platform/ResourceLoader.h"
#include "platform/Wnd.h"
#include "platform/WndHandleMap.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {
using MenuMap = HandleMap<CMenu, HMENU>;
// Each thread has its own map, so a wrapper is found only on the thread that registered it.
MenuMap& Map() { return ThreadHandleMap<CMenu, HMENU>(); }
}  // namespace

// A temporary wrapper must leave the handle alone, since the menu belongs to someone else.
CMenu::~CMenu()
{
    if (m_hMenu != nullptr && !m_bTemporary)
        DestroyMenu();
}

// The permanent map is asked first, so an owned menu yields its owning object and not a second
// wrapper. Repeated calls for a foreign handle return the same temporary until DeleteTempMap runs,
// so the pointer must not be kept beyond that.
CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    if (CMenu* permanent = Map().LookupPermanent(hMenu))
        return permanent;
    if (CMenu* temporary = Map().LookupTemporary(hMenu))
        return temporary;
    return Map().AddTemporary(hMenu, [hMenu] {
        auto menu = std::make_unique<CMenu>();
        menu->m_hMenu = hMenu;
        menu->m_bTemporary = true;
        return menu;
    });
}

void CMenu::DeleteTempMap()
{
    // The handle is cleared before the wrapper goes, so its destructor finds nothing to destroy.
    Map().DeleteTemporaries([](CMenu* menu) { menu->m_hMenu = nullptr; });
}

HMENU CMenu::GetSafeHmenu() const
{
    const CMenu* self = this;
    // Callers may ask through a null pointer; keep the compiler from assuming otherwise.
    asm("" : "+r"(self));
    return self ? self->m_hMenu : nullptr;
}

// A second menu is refused because the first would lose its owner. The create and load methods
// below pass their system result straight in, so a failed call arrives as null and comes out as
// FALSE.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = hMenu;
    m_bTemporary = false;
    Map().SetPermanent(hMenu, this);
    return TRUE;
}

// The map entry is removed while the handle is still known; afterwards FromHandle no longer finds
// this object for it.
HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu != nullptr)
        Map().RemovePermanent(hMenu, this);
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
BOOL CMenu::LoadMenu(UINT nIDResource) { return Attach(LoadMenuForLanguage(nIDResource)); }
BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) { return Attach(LoadMenuForLanguage(lpszResourceName)); }
BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate)
{
    return Attach(::LoadMenuIndirectA(lpMenuTemplate));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach runs first, so the map holds no entry for a handle value that the system may give to
    // another menu later.
    return ::DestroyMenu(Detach());
}

UINT CMenu::GetMenuItemCount() const { return (UINT)::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // Holds up to 511 characters plus the terminator; longer item texts are cut. Starting empty
    // means a failed call gives an empty rString along with length 0.
    char buffer[512] = "";
    int length = ::GetMenuStringA(m_hMenu, nIDItem, buffer, sizeof buffer, nFlags);
    rString = buffer;
    return length;
}

// The caller fills in cbSize and fMask beforehand, as the system call requires.
BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::GetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

BOOL CMenu::SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::SetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

// With MF_POPUP, nIDNewItem is the handle of a popup, which this menu then destroys along with
// itself. A CMenu that owns the popup has to Detach it. The same holds for InsertMenu and
// ModifyMenu.
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

// Takes the item out but leaves its popup alive, unlike DeleteMenu, which destroys the popup too.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }

// lpRect is not passed on, because the system ignores that parameter.
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    (void)lpRect;
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), nullptr);
}
