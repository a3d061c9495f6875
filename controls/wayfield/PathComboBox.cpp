// The path box's combo box and edit item.
#include "PathComboBox.h"

#include <commctrl.h>

namespace {

const int kEditItemId = 1001;

// Sends parent a WM_NOTIFY with code from the window from (its own id as the sender's).
void SendNotify(HWND parent, HWND from, UINT code)
{
    NMHDR header = {};
    header.hwndFrom = from;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(from));
    header.code = code;
    SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

}  // namespace

LRESULT CPathEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return CEdit::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    if (message == WM_KEYDOWN) {
        HWND self = m_hWnd;
        LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        if (wParam == VK_RETURN && LOWORD(lParam) == 1 && IsWindow(self))
            SendNotify(::GetParent(self), self, static_cast<UINT>(NM_RETURN));
        return result;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

BOOL CPathComboBox::SubclassBox(HWND hWnd)
{
    if (!IsWindow(hWnd) || !SubclassWindow(hWnd))
        return FALSE;
    HWND edit = ::GetDlgItem(hWnd, kEditItemId);
    if (edit)
        m_edit.SubclassWindow(edit);
    return TRUE;
}

LRESULT CPathComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_DELETE)
            return 0;
        break;
    case WM_MOUSEWHEEL:
        // One arrow key per notch. The system's combo box steps on the wheel by itself as
        // well, so passing the wheel on after the key would move two items per notch.
        ::SendMessageA(m_hWnd, WM_KEYDOWN, GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? VK_DOWN : VK_UP, 0);
        return 0;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == kEditItemId && header->code == static_cast<UINT>(NM_RETURN)) {
            SendNotify(::GetParent(m_hWnd), m_hWnd, header->code);
            return 0;
        }
        break;
    }
    default: break;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}
