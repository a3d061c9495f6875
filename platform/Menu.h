// CMenu: a menu handle wrapper. A CMenu that created, loaded or attached a menu owns it
// and destroys it on destruction unless it was detached (detach a menu handed to a
// window: the window destroys its menu). FromHandle gives temporary, non-owning wrappers
// that live until the next idle time. Menus load in the program's chosen resource
// language (English fallback), not by thread locale.
#pragma once

#include "platform/Platform.h"

#include <windows.h>

class CWnd;

class CMenu : public CObject
{
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu() = default;
    // Destroys an owned menu.
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;  // the menu, or nullptr

    // A temporary wrapper of hMenu (freed at idle); nullptr for a null handle.
    static CMenu* FromHandle(HMENU hMenu);
    // Frees this thread's temporary wrappers (called at idle time).
    static void DeleteTempMap();
    // m_hMenu, or nullptr when called through a null pointer.
    HMENU GetSafeHmenu() const;
    operator HMENU() const { return GetSafeHmenu(); }
    // Takes ownership of hMenu; FALSE when null or this object already holds a menu.
    BOOL Attach(HMENU hMenu);
    // Gives up the menu without destroying it; returns it.
    HMENU Detach();

    BOOL CreateMenu();       // an empty menu bar; FALSE on failure
    BOOL CreatePopupMenu();  // an empty popup; FALSE on failure
    // Loads menu nIDResource in the chosen language (English fallback); FALSE when missing.
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL LoadMenuIndirect(const void* lpMenuTemplate);
    // Destroys the menu now; FALSE when there was none.
    BOOL DestroyMenu();

    // --- Items: system calls of the same name on m_hMenu (FALSE or (UINT)-1 on failure) ---
    UINT GetMenuItemCount() const;       // (UINT)-1 on failure
    UINT GetMenuItemID(int nPos) const;  // 0 separator, (UINT)-1 popup or failure
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
    BOOL SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
    // The popup at position nPos as a temporary wrapper; nullptr when it is not a popup.
    CMenu* GetSubMenu(int nPos) const;
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    // Returns the previous state (MF_ENABLED/MF_GRAYED/MF_DISABLED) or (UINT)-1.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    // Returns the previous check state or (UINT)-1.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
    // Shows the popup and tracks it; returns the command with TPM_RETURNCMD, else nonzero
    // on success. The owner receives WM_INITMENUPOPUP and WM_COMMAND.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

private:
    bool m_bTemporary = false;
};
