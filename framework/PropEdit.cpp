// CPropEdit: the comment editor's keys, mouse and commit.
#include "framework/PropEdit.h"

#include "platform/OpenEditEnd.h"

IMPLEMENT_DYNAMIC(CPropEdit, CEdit)

void CPropEdit::SetHint(const CString& hint)
{
    m_hint = hint;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CPropEdit::DrawHint()
{
    if (m_hint.IsEmpty() || GetSafeHwnd() == nullptr || GetWindowTextLength() != 0 || ::GetFocus() == m_hWnd)
        return;
    // The text area the box formats its lines in, so that the hint stands where typing starts.
    RECT area = {};
    SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextA(dc, m_hint.GetString(), m_hint.GetLength(), &area,
                DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
}

void CPropEdit::Commit()
{
    if (m_pPane == nullptr || m_pPane->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return;
    CString text;
    GetWindowText(text);
    // Taken: what the pane shows next is the document's again.
    SetModify(FALSE);
    m_pPane->SendMessage(WM_USER + 1, MAKEWPARAM(m_labelItem + 1, 1), (LPARAM)text.GetString());
}

bool CPropEdit::IsTextTallerThanBox()
{
    CRect client;
    GetClientRect(&client);
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    const int lines = static_cast<int>(SendMessage(EM_GETLINECOUNT));
    return lines * static_cast<int>(metrics.tmHeight) > client.Height();
}

void CPropEdit::FitScrollBar()
{
    if (m_fitting || GetSafeHwnd() == nullptr)
        return;
    // Showing or hiding the bar resizes the text and comes back here: it is decided once.
    m_fitting = true;
    const bool shown = (GetStyle() & WS_VSCROLL) != 0;
    const bool taller = IsTextTallerThanBox();
    if (shown != taller)
        ShowScrollBar(SB_VERT, taller);
    m_fitting = false;
}

LRESULT CPropEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A command that saves, asks, closes, prints or previews takes the comment first, as the
    // focus leaving the box would.
    if (message == OpenEditEndMessage()) {
        Commit();
        return OpenEditEnded;
    }
    switch (message) {
    case WM_SETTEXT:
    case WM_SETFONT:
    case WM_SIZE:
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL: {
        // Every change of the text or the box decides the scroll bar again.
        if (message == WM_KEYDOWN && wParam == VK_ESCAPE)
            return 0;
        if (message == WM_CHAR && wParam == 27)
            return 0;
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        FitScrollBar();
        return result;
    }
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | CEdit::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
        // A shift or control press must not extend the selection of the box.
        wParam &= ~(WPARAM)(MK_SHIFT | MK_CONTROL);
        break;
    case WM_KILLFOCUS: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        Commit();
        // The hint comes back when the box was left empty.
        if (GetSafeHwnd() != nullptr)
            Invalidate();
        return result;
    }
    case WM_SETFOCUS: {
        // The hint goes while the user types.
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        Invalidate();
        return result;
    }
    case WM_PAINT: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        DrawHint();
        return result;
    }
    default: break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
