// AppHelpers.cpp - the program folder, profile strings and window placement texts.
#include "framework/AppHelpers.h"

#include "framework/PropertyList.h"
#include "platform/CenterPopup.h"
#include "platform/CmdTarget.h"
#include "platform/CommonControls.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/FolderPicker.h"
#include "platform/Menu.h"
#include "platform/Profile.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Gathers independent helpers for the windows of an application: locating the program, reading
// settings, keeping window placements, finding open documents, and updating menus and controls.
// Settings go to a property list when the caller passes one and otherwise to the registry, either
// through a given store or through that of the application object. A placement travels as one
// text: it is formatted and written on one side, then read, parsed and, on request, moved back
// onto the screen on the other. The document search walks every template and compares full paths,
// so different spellings of one path can meet.
CString GetProgramFolder()
{
    // Paths may be longer than MAX_PATH: grow the buffer until the name fits.
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        DWORD length = GetModuleFileNameA(NULL, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return CString();
        // A cut-off name returns the full buffer size, so only a smaller length means that the
        // name and its NUL fitted.
        if (length < buffer.size())
            break;
        // Doubling from 260 reaches 33280 at the seventh step; a name that does not fit even then
        // gives an empty result.
        if (buffer.size() >= 32768)
            return CString();
        buffer.resize(buffer.size() * 2);
    }
    // Each part can be at most as long as the whole path, so buffers of the same size are enough.
    // For "C:\Tools\Ed.exe" the parts are "C:" and "\Tools\", and the name and extension are not
    // asked for.
    std::vector<char> drive(buffer.size()), folder(buffer.size());
    _splitpath_s(buffer.data(), drive.data(), drive.size(), folder.data(), folder.size(), NULL, 0, NULL, 0);
    CString result;
    result.Format("%s%s", drive.data(), folder.data());
    return result;
}

CString ProfileGetString(const CProfileStore& profile, LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue,
                         const CPropertyList* list)
{
    // A list replaces the registry altogether: an entry missing from it gives the default, not the
    // registry's value.
    if (list != nullptr) {
        CString fallback(defaultValue);
        return list->GetString(section, key, fallback);
    }
    return profile.GetProfileString(section, key, defaultValue);
}

CString ProfileGetString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, const CPropertyList* list)
{
    // The list is tried before the application object, so reading from a list works without one.
    if (list != nullptr) {
        CString fallback(defaultValue);
        return list->GetString(section, key, fallback);
    }
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return CString(defaultValue);
    return ProfileGetString(app->GetProfileStore(), section, key, defaultValue, nullptr);
}

CString FormatWindowPlacement(const WINDOWPLACEMENT& placement)
{
    CString text;
    // The order of the fields must stay the same as in ParseWindowPlacement, and changing it would
    // misread placements already stored. A normal window might give
    // "0:1:-1:-1:-1:-1:100:80:900:680".
    text.Format(
        "%i:%i:%i:%i:%i:%i:%i:%i:%i:%i", static_cast<int>(placement.flags),
        static_cast<int>(placement.showCmd), static_cast<int>(placement.ptMinPosition.x),
        static_cast<int>(placement.ptMinPosition.y), static_cast<int>(placement.ptMaxPosition.x),
        static_cast<int>(placement.ptMaxPosition.y), static_cast<int>(placement.rcNormalPosition.left),
        static_cast<int>(placement.rcNormalPosition.top), static_cast<int>(placement.rcNormalPosition.right),
        static_cast<int>(placement.rcNormalPosition.bottom));
    return text;
}

BOOL ParseWindowPlacement(LPCTSTR text, WINDOWPLACEMENT& placement)
{
    if (text == nullptr || text[0] == '\0')
        return FALSE;
    // The numbers go into a local array first, so a text that breaks off early leaves placement
    // untouched.
    int v[10];
    // %i also accepts other bases, so a hand-written "010" is read as 8; FormatWindowPlacement
    // writes no leading zeros, and its numbers come back unchanged. Text after the tenth number is
    // ignored.
    if (sscanf(text, "%i:%i:%i:%i:%i:%i:%i:%i:%i:%i", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
               &v[8], &v[9]) < 10)
        return FALSE;
    placement.flags = static_cast<UINT>(v[0]);
    placement.showCmd = static_cast<UINT>(v[1]);
    placement.ptMinPosition.x = v[2];
    placement.ptMinPosition.y = v[3];
    placement.ptMaxPosition.x = v[4];
    placement.ptMaxPosition.y = v[5];
    placement.rcNormalPosition.left = v[6];
    placement.rcNormalPosition.top = v[7];
    placement.rcNormalPosition.right = v[8];
    placement.rcNormalPosition.bottom = v[9];
    return TRUE;
}

RECT GetPlacementFitArea()
{
    RECT area;
    // The origin can be negative when a monitor lies left of or above the primary one: a left of
    // -1920 and a width of 3840 give a right of 1920.
    area.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    area.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    area.right = area.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    area.bottom = area.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    return area;
}

void FitRectToArea(RECT& normal, const RECT& area)
{
    // A minimised window's worth of the restored window stays on screen to grab.
    LONG right = area.right - GetSystemMetrics(SM_CXMINIMIZED);
    LONG bottom = area.bottom - GetSystemMetrics(SM_CYMINIMIZED);
    // With an area ending at 1920 and a minimised width of 160 the limit is 1760, so a left of
    // 2000 moves by -240. The right side moves along with it and may still reach past the area.
    if (normal.left >= right)
        OffsetRect(&normal, right - normal.left, 0);
    if (normal.top >= bottom)
        OffsetRect(&normal, 0, bottom - normal.top);
}

BOOL ReadWindowPlacement(const CProfileStore& profile, LPCTSTR section, LPCTSTR key,
                         WINDOWPLACEMENT* placement, const CPropertyList* list, BOOL fit, const RECT* fitArea)
{
    if (placement == nullptr)
        return FALSE;
    // The empty default makes a missing entry fail in ParseWindowPlacement, so the caller gets
    // FALSE and can keep its own placement.
    CString text = ProfileGetString(profile, section, key, "", list);
    if (!ParseWindowPlacement(text, *placement))
        return FALSE;
    // Fitting comes after parsing and touches the normal rectangle only; the minimised and
    // maximised positions stay as stored.
    if (fit)
        FitRectToArea(placement->rcNormalPosition, fitArea != nullptr ? *fitArea : GetPlacementFitArea());
    return TRUE;
}

BOOL ReadWindowPlacement(LPCTSTR section, LPCTSTR key, WINDOWPLACEMENT* placement, const CPropertyList* list,
                         BOOL fit, const RECT* fitArea)
{
    if (placement == nullptr)
        return FALSE;
    CString text = ProfileGetString(section, key, "", list);
    if (!ParseWindowPlacement(text, *placement))
        return FALSE;
    if (fit)
        FitRectToArea(placement->rcNormalPosition, fitArea != nullptr ? *fitArea : GetPlacementFitArea());
    return TRUE;
}

BOOL WriteWindowPlacement(CProfileStore& profile, LPCTSTR section, LPCTSTR key,
                          const WINDOWPLACEMENT* placement, CPropertyList* list)
{
    if (placement == nullptr)
        return FALSE;
    CString text = FormatWindowPlacement(*placement);
    // With a list the registry is not written, which mirrors the choice made on reading.
    if (list != nullptr)
        return list->SetString(section, key, text);
    return profile.WriteProfileString(section, key, text);
}

BOOL WriteWindowPlacement(LPCTSTR section, LPCTSTR key, const WINDOWPLACEMENT* placement, CPropertyList* list)
{
    if (placement == nullptr)
        return FALSE;
    if (list != nullptr)
        return list->SetString(section, key, FormatWindowPlacement(*placement));
    // The application is needed only for the registry, so writing to a list succeeds without one.
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    return WriteWindowPlacement(app->GetProfileStore(), section, key, placement, nullptr);
}

CDocument* FindDocumentInTemplate(CDocTemplate* pTemplate, LPCTSTR path)
{
    if (pTemplate == nullptr || path == nullptr || path[0] == '\0')
        return nullptr;
    POSITION pos = pTemplate->GetFirstDocPosition();
    while (pos != nullptr) {
        // GetNextDoc also moves pos on, and pos becomes null after the last document. The paths
        // are compared as they stand, so a relative path does not match the full path of the same
        // file here.
        CDocument* document = pTemplate->GetNextDoc(pos);
        if (document != nullptr && document->GetPathName().CompareNoCase(path) == 0)
            return document;
    }
    return nullptr;
}

namespace {
// The full form of path; the path as given when the system cannot expand it.
CString FullPathOrSame(LPCTSTR path)
{
    char buffer[MAX_PATH * 2];
    DWORD length = GetFullPathNameA(path, sizeof(buffer), buffer, NULL);
    // On success the length leaves out the NUL; when the buffer is too small it is the size
    // needed. Both a failure and a path too long for the buffer therefore fall back to the path as
    // given.
    if (length == 0 || length >= sizeof(buffer))
        return CString(path);
    return CString(buffer);
}
}  // namespace

CDocument* FindOpenDocument(const CDocManager* pManager, LPCTSTR path)
{
    if (pManager == nullptr || path == nullptr || path[0] == '\0')
        return nullptr;
    // Expanded once before the loops, since it is the same for every document; a relative path is
    // taken from the current directory.
    CString wanted = FullPathOrSame(path);
    if (wanted.IsEmpty())
        return nullptr;
    POSITION templatePos = pManager->GetFirstDocTemplatePosition();
    while (templatePos != nullptr) {
        CDocTemplate* docTemplate = pManager->GetNextDocTemplate(templatePos);
        if (docTemplate == nullptr)
            continue;
        POSITION pos = docTemplate->GetFirstDocPosition();
        while (pos != nullptr) {
            CDocument* document = docTemplate->GetNextDoc(pos);
            // A document that has no path yet cannot be the file looked for.
            if (document == nullptr || document->GetPathName().IsEmpty())
                continue;
            if (FullPathOrSame(document->GetPathName()).CompareNoCase(wanted) == 0)
                return document;
        }
    }
    return nullptr;
}

CDocument* FindOpenDocument(LPCTSTR path)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return nullptr;
    return FindOpenDocument(app->m_pDocManager, path);
}

UINT UpdateMenuCommandUI(CCmdTarget* pTarget, CMenu* pMenu, BOOL disableIfNoHandler)
{
    if (pTarget == nullptr || pMenu == nullptr || pMenu->m_hMenu == nullptr)
        return 0;
    HMENU menu = pMenu->m_hMenu;
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = static_cast<UINT>(GetMenuItemCount(menu));
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        // The submenu is handled by a call of its own with a separate state, so the position in
        // this menu is not disturbed.
        HMENU subMenu = GetSubMenu(menu, static_cast<int>(state.m_nIndex));
        if (subMenu != nullptr)
            UpdateMenuCommandUI(pTarget, CMenu::FromHandle(subMenu), disableIfNoHandler);

        UINT id = GetMenuItemID(menu, static_cast<int>(state.m_nIndex));
        // One state object serves all the items, so what a handler set for the item before must be
        // cleared here.
        state.m_nID = id;
        state.m_pSubMenu = nullptr;
        state.m_bEnableChanged = FALSE;
        state.m_bContinueRouting = FALSE;
        // Separators have the id 0 and items that open a submenu report -1; neither is a command
        // to route.
        if (id != 0 && LOWORD(id) != 0xFFFF) {
            // A control's own update handler comes before the ordinary route.
            int reflected = static_cast<int>(MAKELONG(0xFFFF, WM_COMMAND + WM_REFLECT_BASE));
            // When the reflected request is handled the ordinary update is skipped, and with it
            // the disabling of items without a handler.
            if (!pTarget->OnCmdMsg(id, reflected, &state, nullptr))
                state.DoUpdate(pTarget, disableIfNoHandler);
        }
        // A handler may have put items in or taken them out (the recent-file lists do).
        UINT count = static_cast<UINT>(GetMenuItemCount(menu));
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= (state.m_nIndexMax - count);
            while (state.m_nIndex < count && GetMenuItemID(menu, static_cast<int>(state.m_nIndex)) == id)
                ++state.m_nIndex;
        }
        // The limit follows the menu, so items that were added are visited too and the returned
        // count is the current one.
        state.m_nIndexMax = count;
    }
    return state.m_nIndexMax;
}

int FitComboDropWidth(HWND combo)
{
    if (combo == nullptr || !IsWindow(combo))
        return 0;
    int widest = 0;
    HDC dc = GetDC(combo);
    if (dc != nullptr) {
        HFONT font = reinterpret_cast<HFONT>(SendMessageA(combo, WM_GETFONT, 0, 0));
        // A fresh device context measures in the system font, so the combo box's own font must be
        // selected before the metrics and widths are taken. Without a font set, the system font is
        // the right one.
        HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
            // An entry whose length cannot be read is left out of the measuring.
            if (length == CB_ERR)
                continue;
            // The reported length does not count the NUL, hence the extra byte.
            std::vector<char> text(static_cast<size_t>(length) + 1);
            SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
            SIZE extent = {};
            GetTextExtentPoint32A(dc, text.data(), static_cast<int>(strlen(text.data())), &extent);
            int width = extent.cx + metrics.tmAveCharWidth;
            if (width > widest)
                widest = width;
        }
        // The old font goes back before the context is released, so the combo box's font is not
        // left selected in it.
        if (oldFont != nullptr)
            SelectObject(dc, oldFont);
        ReleaseDC(combo, dc);
    }
    // For example, a text of 120 with an average character of 7, edges of 2 and a scroll bar of 17
    // gives 127 + 4 + 17 = 148.
    int dropWidth = widest + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
    SendMessageA(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(dropWidth), 0);
    return dropWidth;
}

int FitComboDropWidth(CWnd* combo) { return combo != nullptr ? FitComboDropWidth(combo->GetSafeHwnd()) : 0; }

void SetUpCheckList(CListCtrl& list, UINT headingId)
{
    CRect client;
    list.GetClientRect(&client);
    CString heading;
    LoadResourceString(headingId, heading);
    // Leaving out the scroll bar's width keeps a long list from also needing a horizontal one. The
    // width is taken from the client area as it is now, so the list should have its final size
    // before this call.
    list.InsertColumn(0, heading, LVCFMT_LEFT, client.Width() - GetSystemMetrics(SM_CXVSCROLL));
    // The new styles are added to those the list already has.
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
}

BOOL BrowseForFolder(HWND owner, LPCTSTR title, CString& folder, BOOL startAtFolder)
{
    // Asked for from a floating tool window, the picker belongs to the main window, over
    // which it lies and which it disables while it runs.
    const HWND pickerOwner = OwnerBeyondToolWindows(owner);
    const CString startFolder = folder;
    // The choice is collected apart from folder, which is assigned only after the picker has
    // succeeded.
    std::string chosen;
    if (!PickFolder(pickerOwner, title, startAtFolder ? static_cast<LPCTSTR>(startFolder) : nullptr, chosen))
        return FALSE;
    folder = chosen.c_str();
    return TRUE;
}

CString SystemErrorText(DWORD error)
{
    // With the allocate flag the system makes the buffer itself and stores its address here, hence
    // the cast of a pointer to the pointer. It stays null when there is no text. Inserts are
    // ignored because no arguments are passed for marks such as %1.
    char* buffer = nullptr;
    ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                         FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
    CString text(buffer != nullptr ? buffer : "");
    // The text has been copied by now, and the system's buffer must be freed with LocalFree.
    if (buffer != nullptr)
        ::LocalFree(buffer);
    text.TrimRight();
    return text;
}
