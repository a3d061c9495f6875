// CTreeListCombo: the full path behind the shown file name, and its tip.
#include "framework/TreeListCombo.h"

#include <shellapi.h>

#include <cstdlib>

// Holds a full path in m_fullPath while the edit field shows either that path or just the file
// name. Focus, typing and list choices arrive in OnChildNotify and keep field and path in step,
// while WindowProc takes dropped files and answers the tip's request for text. The tip is made
// late, on the first colour request.
IMPLEMENT_DYNAMIC(CTreeListCombo, CComboBox)

CString CTreeListCombo::ShownName(const char* path)
{
    char drive[_MAX_DRIVE] = "", folder[_MAX_DIR] = "", name[_MAX_FNAME] = "", ext[_MAX_EXT] = "";
    const CString full = path ? path : "";
    _splitpath(full, drive, folder, name, ext);
    CString shown = name[0] != '\0' ? CString(name) + ext : full;
    return shown + " ";
}

void CTreeListCombo::SetFullPath(const char* path)
{
    m_fullPath = path ? path : "";
    ShowName();
}

void CTreeListCombo::ShowName()
{
    if (GetSafeHwnd() != nullptr)
        SetWindowText(ShownName(m_fullPath));
}

void CTreeListCombo::CreateTip()
{
    if (m_tipCreated)
        return;
    // Set before the attempt, so a failed creation is not repeated at each colour message.
    m_tipCreated = true;
    if (!m_tip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX))
        return;
    TTTOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.uFlags = TTF_IDISHWND | TTF_CENTERTIP | TTF_TRANSPARENT;
    info.hwnd = m_hWnd;
    info.uId = (UINT_PTR)m_hWnd;
    // The tip asks for its text whenever it is about to show, through TTN_NEEDTEXTA in WindowProc,
    // so a changed path needs no update here.
    info.lpszText = LPSTR_TEXTCALLBACKA;
    m_tip.AddTool(&info);
    m_tip.Activate(TRUE);
}

BOOL CTreeListCombo::PreTranslateMessage(MSG* msg)
{
    // The tool is registered without TTF_SUBCLASS, so the tip sees the mouse only through these
    // relayed messages.
    if (m_tip.GetSafeHwnd() != nullptr && msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST)
        m_tip.RelayEvent(msg);
    return CComboBox::PreTranslateMessage(msg);
}

BOOL CTreeListCombo::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        switch (HIWORD(wParam)) {
        case CBN_SETFOCUS:
            // The whole path must be in the field before typing starts: CBN_EDITCHANGE copies the
            // field into m_fullPath, and with the short name there the folder would be lost.
            SetWindowText(m_fullPath);
            SetEditSel(0, -1);
            break;
        case CBN_KILLFOCUS: ShowName(); break;
        case CBN_EDITCHANGE: GetWindowText(m_fullPath); break;
        case CBN_SELENDOK: {
            const int index = GetCurSel();
            if (index != CB_ERR) {
                GetLBText(index, m_fullPath);
                // The list shows the chosen text after this notification: the name follows then.
                PostMessage(WM_USER + 100);
            }
            break;
        }
        default: break;
        }
    }
    // The control (the parent) hears of the notification too.
    CComboBox::OnChildNotify(message, wParam, lParam, result);
    return FALSE;
}

LRESULT CTreeListCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_USER + 100: ShowName(); return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: CreateTip(); break;
    case WM_NOTIFY: {
        auto* header = (NMHDR*)lParam;
        if (header != nullptr && header->code == TTN_NEEDTEXTA) {
            auto* info = (NMTTDISPINFOA*)lParam;
            if ((info->uFlags & TTF_IDISHWND) != 0 && ::GetDlgCtrlID((HWND)header->idFrom) != 0) {
                // The tip gets a pointer into m_fullPath, not a copy made here.
                info->lpszText = const_cast<char*>(m_fullPath.GetString());
                return 0;
            }
        }
        break;
    }
    case WM_DROPFILES: {
        auto drop = (HDROP)wParam;
        char path[MAX_PATH] = "";
        // Index 0 takes the first dropped file; the others are ignored.
        if (::DragQueryFileA(drop, 0, path, MAX_PATH) > 0)
            SetFullPath(path);
        ::DragFinish(drop);
        return 0;
    }
    default: break;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}
