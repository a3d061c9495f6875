// Command targets: message-map lookup, command dispatch, command-UI updates.
#include "platform/CmdTarget.h"
#include "platform/Menu.h"
#include "platform/Wnd.h"

// Routes commands, notifications and update requests to handlers found in static message maps.
// OnCmdMsg turns the command code into an entry kind, FindEntry walks the maps from the derived
// class to the root, and DispatchCmdEntry calls the entry's thunk. CCmdUI::DoUpdate sends itself
// down the same route as the extra data, so that a handler can enable, check or rename the element
// it stands for. The hourglass functions share one nesting count for the whole program, whichever
// object they are called on.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    // The End entry stops the inner loop of FindEntry and the null base below stops the outer one;
    // both are needed for a search to finish.
    static const MessageMapEntry entries[] = {{MessageEntryKind::End, 0, 0, 0, 0, nullptr, nullptr}};
    static const MessageMap map = {nullptr, &entries[0]};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

// The table holds the variable's address, so the number is read at each lookup and may be
// registered after the table is built.
UINT EntryMessage(const MessageMapEntry& entry)
{
    if (entry.registeredMessage)
        return *entry.registeredMessage;
    return entry.message;
}

bool EntryMatches(const MessageMapEntry& entry, MessageEntryKind kind, UINT message, UINT code, UINT id)
{
    switch (kind) {
    case MessageEntryKind::WindowMessage:
        if (entry.kind == MessageEntryKind::WindowMessage)
            return entry.message == message;
        // A registered message whose variable is still 0 matches nothing.
        return entry.kind == MessageEntryKind::RegisteredMessage && message != 0 &&
               EntryMessage(entry) == message;
    case MessageEntryKind::ThreadMessage:
        if (entry.kind == MessageEntryKind::ThreadMessage)
            return entry.message == message;
        return entry.kind == MessageEntryKind::RegisteredThreadMessage && message != 0 &&
               EntryMessage(entry) == message;
    case MessageEntryKind::Command:
        // A button's BN_CLICKED (code 0) is a command like a menu item's.
        if (entry.kind != MessageEntryKind::Command &&
            !(entry.kind == MessageEntryKind::ControlNotify && entry.code == 0))
            return false;
        // The code is not compared for commands, only the id range, whose two ends both belong to
        // it.
        return id >= entry.firstId && id <= entry.lastId;
    case MessageEntryKind::UpdateCommandUI:
    case MessageEntryKind::ControlNotify:
    case MessageEntryKind::Notify:
        // Only the low 16 bits of the code are compared, because OnCmdMsg passes on a LOWORD.
        // NM_CLICK is 0xFFFFFFFE in the map but arrives as 0xFFFE, and the mask makes the two
        // equal.
        return entry.kind == kind && (entry.code & 0xFFFF) == (code & 0xFFFF) && id >= entry.firstId &&
               id <= entry.lastId;
    case MessageEntryKind::ReflectedNotify:
    case MessageEntryKind::ReflectedControl:
        // No id is tested: a reflected notification is looked up in the map of the control that
        // sent it.
        return entry.kind == kind && (entry.code & 0xFFFF) == (code & 0xFFFF);
    case MessageEntryKind::ReflectedMessage: return entry.kind == kind && entry.message == message;
    default: return false;
    }
}

}  // namespace

const MessageMapEntry* CCmdTarget::FindEntry(const MessageMap* map, MessageEntryKind kind, UINT message,
                                             UINT code, UINT id)
{
    // The first match ends the search, so a derived entry hides a base entry for the same message,
    // even if its handler then declines.
    for (; map != nullptr; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->kind != MessageEntryKind::End; ++entry) {
            if (EntryMatches(*entry, kind, message, code, id))
                return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    MessageEntryKind kind;
    UINT code = 0;
    // The two plain codes are tested before the packed ones. A packed BN_CLICKED is MAKELONG(0,
    // WM_COMMAND), which is not 0, so it becomes a ControlNotify with code 0 rather than a
    // Command.
    if (nCode == CN_COMMAND) {
        kind = MessageEntryKind::Command;
    } else if (nCode == CN_UPDATE_COMMAND_UI) {
        kind = MessageEntryKind::UpdateCommandUI;
        code = (UINT)CN_UPDATE_COMMAND_UI;
    } else if (HIWORD((UINT)nCode) == WM_NOTIFY) {
        kind = MessageEntryKind::Notify;
        code = LOWORD((UINT)nCode);
    } else {
        kind = MessageEntryKind::ControlNotify;
        code = LOWORD((UINT)nCode);
    }
    const MessageMapEntry* entry = FindEntry(GetMessageMap(), kind, WM_COMMAND, code, nID);
    if (!entry)
        return FALSE;
    // With pHandlerInfo the caller is only asking, so the target is reported and no handler runs.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    return DispatchCmdEntry(entry, nID, nCode, pExtra);
}

BOOL CCmdTarget::DispatchCmdEntry(const MessageMapEntry* entry, UINT nID, int nCode, void* pExtra)
{
    MessageCall call;
    call.message = WM_COMMAND;
    call.id = nID;
    call.extra = pExtra;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        // pExtra must be a CCmdUI pointer for this code, as the cast cannot check it.
        CCmdUI* ui = static_cast<CCmdUI*>(pExtra);
        ui->m_bContinueRouting = FALSE;
        entry->thunk(this, call);
        // The thunk's result is ignored for updates. A handler that called ContinueRouting makes
        // this return FALSE, so the caller can try the next target.
        return !ui->m_bContinueRouting;
    }
    // ON_COMMAND thunks return 1, while ON_COMMAND_EX thunks pass on the handler's answer, so a
    // FALSE there leaves the command unhandled.
    return entry->thunk(this, call) != 0;
}

namespace {
HCURSOR g_cursorBeforeWait = nullptr;
int g_waitDepth = 0;
}  // namespace

void CCmdTarget::BeginWaitCursor()
{
    HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // Only the outermost call saves the cursor; a nested one would save the hourglass itself. Two
    // begins take the depth to 2, and the second end brings the saved cursor back.
    if (g_waitDepth++ == 0)
        g_cursorBeforeWait = previous;
}

void CCmdTarget::EndWaitCursor()
{
    // An end without a begin is ignored, which keeps the depth from going below 0.
    if (g_waitDepth == 0)
        return;
    // SetCursor reports null when no cursor was shown before, and the arrow then stands in.
    if (--g_waitDepth == 0)
        ::SetCursor(g_cursorBeforeWait ? g_cursorBeforeWait : ::LoadCursor(nullptr, IDC_ARROW));
}

void CCmdTarget::RestoreWaitCursor()
{
    if (g_waitDepth > 0)
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}

// A temporary target is enough, because the depth and the saved cursor are globals that outlive
// it.
CWaitCursor::CWaitCursor() { CCmdTarget().BeginWaitCursor(); }

CWaitCursor::~CWaitCursor() { CCmdTarget().EndWaitCursor(); }

void CWaitCursor::Restore() { CCmdTarget().RestoreWaitCursor(); }

// ---------------------------------------------------------------------------
// CCmdUI

CCmdUI::CCmdUI() = default;

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr && m_pParentMenu == nullptr) {
            // The popup itself is updated through its first item; its own entry is in m_pMenu.
        }
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther != nullptr && m_pOther->GetSafeHwnd() != nullptr) {
        // A window losing its enabled state must not keep the focus.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
            HWND parent = ::GetParent(m_pOther->m_hWnd);
            if (parent)
                ::SendMessageA(parent, WM_NEXTDLGCTL, 0, FALSE);
        }
        m_pOther->EnableWindow(bOn);
    }
    // Tells DoUpdate that the handler has decided the state, so its fallback leaves the element
    // alone even if the handler also called ContinueRouting.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;  // popups cannot be checked
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther != nullptr && m_pOther->GetSafeHwnd() != nullptr) {
        // BM_SETCHECK has its meaning for buttons, so the window is first asked whether it is one.
        // nCheck goes through unchanged, which lets 2 show as indeterminate.
        if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)
            m_pOther->SendMessage(BM_SETCHECK, (WPARAM)nCheck);
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;
        // First, last and checked item are the same index, so just this item gets a bullet. Other
        // items of a group keep theirs until their own update clears it.
        if (bOn)
            ::CheckMenuRadioItem(m_pMenu->m_hMenu, m_nIndex, m_nIndex, m_nIndex, MF_BYPOSITION);
        else
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | MF_UNCHECKED);
    } else {
        SetCheck(bOn ? 1 : 0);
    }
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (lpszText == nullptr)
        lpszText = "";
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING;
        // The structure wants a non-const pointer, but setting the text only reads from it.
        info.dwTypeData = const_cast<LPSTR>(lpszText);
        ::SetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
    } else if (m_pOther != nullptr && m_pOther->GetSafeHwnd() != nullptr) {
        m_pOther->SetWindowText(lpszText);
    }
}

void CCmdUI::ContinueRouting() { m_bContinueRouting = TRUE; }

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF || pTarget == nullptr)
        return TRUE;  // separators and invalid ids are never updated
    // Cleared for each update, since one object may serve several items in turn.
    m_bEnableChanged = FALSE;
    BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // Reached when no update handler took the element. The second query passes info, so the
    // command is looked up but not run, and the element is enabled if a command handler exists and
    // disabled if not.
    if (!handled && bDisableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info = {nullptr};
        BOOL hasHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(hasHandler);
    }
    return handled;
}
