// The frame side of control bars: the list of the frame's bars, showing and finding them,
// delayed layout, the status bar's message pane and the fly-by prompts of menu items.
#include "platform/Frame.h"
#include "platform/ControlBar.h"

BOOL AfxGetCommandTexts(UINT nID, CString* pPrompt, CString* pTip)
{
    CString full;
    BOOL found = nID != 0 && full.LoadString(nID);
    int newline = full.Find('\n');
    if (pPrompt != nullptr)
        *pPrompt = newline < 0 ? full : full.Left(newline);
    if (pTip != nullptr)
        *pTip = newline < 0 ? CString() : full.Mid(newline + 1);
    return found;
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // A bar registered both by its creation and by its owner must appear once: a second
    // entry would outlive the bar and be used after it is deleted.
    if (pBar != nullptr && m_listControlBars.Find(pBar) == nullptr)
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    POSITION pos = m_listControlBars.Find(pBar);
    if (pos == nullptr)
        return;
    POSITION before = pos;
    m_listControlBars.GetPrev(before);
    CControlBar* previous =
        before != nullptr ? static_cast<CControlBar*>(m_listControlBars.GetAt(before)) : nullptr;
    m_listControlBars.RemoveAt(pos);
    OnControlBarRemoved(pBar, previous);
}

void CFrameWnd::OnControlBarRemoved(CControlBar*, CControlBar*) {}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0)
        return nullptr;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (bar->GetSafeHwnd() != nullptr && (UINT)bar->GetDlgCtrlID() == nID)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CFrameWnd* frame = pBar->GetParentFrame();
    if (bDelay) {
        pBar->DelayShow(bShow);
        if (frame != nullptr)
            frame->DelayRecalcLayout();
    } else {
        pBar->DelayShow(bShow);
        pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        pBar->m_nStateFlags &= ~(CControlBar::delayHide | CControlBar::delayShow);
        if (frame != nullptr)
            frame->RecalcLayout();
        if (frame != this)
            RecalcLayout();
    }
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify) { m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0); }

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    AfxGetCommandTexts(nID, &rMessage, nullptr);
}

CWnd* CFrameWnd::GetMessageBar()
{
    if (CWnd* bar = GetDlgItem(AFX_IDW_STATUS_BAR))
        return bar;
    // Child frames (MDI children, frames inside docking windows) show their prompts in
    // the main frame's status bar.
    CFrameWnd* top = GetTopLevelFrame();
    if (top != nullptr && top != this)
        return top->GetMessageBar();
    return nullptr;
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText); }

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID, 0); }

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT last = m_nIDLastMessage;
    m_nIDLastMessage = (UINT)wParam;
    CWnd* bar = GetMessageBar();
    if (bar == nullptr)
        return last;
    CString text;
    if (wParam != 0) {
        // Commands and strings share the string table: the prompt part of the id's string.
        if (wParam == AFX_IDS_IDLEMESSAGE)
            text.LoadString(AFX_IDS_IDLEMESSAGE);
        else
            GetMessageString((UINT)wParam, text);
    } else if (lParam != 0) {
        text = reinterpret_cast<LPCTSTR>(lParam);
    }
    // Pane 0 of the status bar is its message pane; the status bar keeps the text.
    bar->SendMessage(WM_SETTEXT, 0, (LPARAM)(LPCTSTR)text);
    m_nIDTracking = (UINT)wParam;
    return last;
}

namespace {
// The status-bar prompt of system command sc (SC_SIZE ... SC_TASKLIST) is the program's string
// kSystemCommandTexts + (sc - SC_SIZE) / 16: the system ids themselves are taken by other texts.
const UINT kSystemCommandTexts = 0xEF00;
}  // namespace

LRESULT CFrameWnd::OnMenuSelectBars(WPARAM wParam, LPARAM lParam)
{
    Default();
    UINT nItemID = LOWORD(wParam);
    UINT nFlags = HIWORD(wParam);
    HMENU hMenu = (HMENU)lParam;
    CFrameWnd* top = GetTopLevelFrame();
    if (top == nullptr)
        top = this;
    if (nFlags == 0xFFFF && hMenu == nullptr) {
        // The menu closed: back to the idle text.
        top->m_nIDTracking = AFX_IDS_IDLEMESSAGE;
        top->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        return 0;
    }
    if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)) != 0)
        top->m_nIDTracking = 0;  // nothing to say for separators and popups
    else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
        top->m_nIDTracking = kSystemCommandTexts + ((nItemID - 0xF000) >> 4);
    else if (nItemID >= AFX_IDM_FIRST_MDICHILD)
        top->m_nIDTracking = 0;  // the MDI window list
    else
        top->m_nIDTracking = nItemID;
    // Shown at once: a menu loop may not give the frame its WM_ENTERIDLE under every system.
    if (top->m_nIDTracking != top->m_nIDLastMessage)
        top->SendMessage(WM_SETMESSAGESTRING, (WPARAM)top->m_nIDTracking);
    return 0;
}

LRESULT CFrameWnd::OnEnterIdleBars(WPARAM wParam, LPARAM)
{
    LRESULT result = Default();
    if (wParam == MSGF_MENU && m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, (WPARAM)m_nIDTracking);
    if (HasOwnedPopupBelow())
        RaiseOwnedPopups();
    return result;
}

void CFrameWnd::UpdateControlBarsAtIdle()
{
    // Bars inside the frame get the idle message with the frame's descendants; floating
    // bars live in frames of their own, which are reached here with all they hold (their
    // pending layouts included).
    CPtrList floatingFrames;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        HWND hBar = bar->GetSafeHwnd();
        if (hBar == nullptr || ::IsChild(m_hWnd, hBar))
            continue;
        CFrameWnd* holder = bar->GetParentFrame();
        if (holder == nullptr || holder == this) {
            bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        } else if (floatingFrames.Find(holder) == nullptr) {
            floatingFrames.AddTail(holder);
        }
    }
    for (POSITION pos = floatingFrames.GetHeadPosition(); pos != nullptr;) {
        auto* holder = static_cast<CFrameWnd*>(floatingFrames.GetNext(pos));
        holder->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        holder->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
    if (m_nIdleFlags & idleLayout) {
        BOOL notify = (m_nIdleFlags & idleNotify) != 0;
        m_nIdleFlags &= ~(idleLayout | idleNotify);
        RecalcLayout(notify);
    }
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int key = pCmdUI->m_nID == ID_INDICATOR_CAPS  ? VK_CAPITAL
              : pCmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK
                                                  : VK_SCROLL;
    pCmdUI->Enable((::GetKeyState(key) & 1) != 0);
}
