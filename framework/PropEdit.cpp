// CPropEdit: the comment editor's keys, mouse and commit.
#include "framework/PropEdit.h"

IMPLEMENT_DYNAMIC(CPropEdit, CEdit)

void CPropEdit::Commit()
{
    if (m_pPane == nullptr || m_pPane->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return;
    CString text;
    GetWindowText(text);
    m_pPane->SendMessage(WM_USER + 1, MAKEWPARAM(m_labelItem + 1, 1), (LPARAM)text.GetString());
}

LRESULT CPropEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | CEdit::WindowProc(message, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            return 0;
        break;
    case WM_CHAR:
        if (wParam == 27)
            return 0;
        break;
    case WM_LBUTTONDOWN:
        // A shift or control press must not extend the selection of the box.
        wParam &= ~(WPARAM)(MK_SHIFT | MK_CONTROL);
        break;
    case WM_KILLFOCUS: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        Commit();
        return result;
    }
    default: break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
