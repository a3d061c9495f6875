// Command targets: objects that receive commands and window messages through a
// table-driven message map, the command-UI update object (CCmdUI), and the standard
// command and window ids the program shares with its resources.
//
// A message map is a static table per class that chains to the map of the base class.
// Each entry holds what it answers (message, notification code, id range) and a small
// function that calls the handler with the message's parameters unpacked. Handlers are
// named with the standard C++ pointer-to-member form: ON_COMMAND(ID_X, &CMyView::OnX).
// The WM_* entries (ON_WM_PAINT() ...) call the CWnd member of the same name.
#pragma once

#include "platform/Platform.h"

#include <windows.h>

class CCmdTarget;
class CCmdUI;
class CWnd;
class CMenu;
class CDC;
class CScrollBar;

// ---------------------------------------------------------------------------
// Standard command ids (the values the resources and the documents rely on).
#ifndef ID_FILE_NEW
#define ID_FILE_NEW 0xE100   // 57600
#define ID_FILE_OPEN 0xE101  // 57601
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_PAGE_SETUP 0xE105
#define ID_FILE_PRINT_SETUP 0xE106  // 57606
#define ID_FILE_PRINT 0xE107        // 57607
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109  // 57609
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_FIRST 0xE110
#define ID_FILE_MRU_LAST 0xE11F
#define ID_EDIT_CLEAR 0xE120  // 57632
#define ID_EDIT_CLEAR_ALL 0xE121
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_FIND 0xE124
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_PASTE_LINK 0xE126
#define ID_EDIT_PASTE_SPECIAL 0xE127
#define ID_EDIT_REPEAT 0xE128
#define ID_EDIT_REPLACE 0xE129
#define ID_EDIT_SELECT_ALL 0xE12A
#define ID_EDIT_UNDO 0xE12B
#define ID_EDIT_REDO 0xE12C   // 57644
#define ID_WINDOW_NEW 0xE130  // 57648
#define ID_WINDOW_ARRANGE 0xE131
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
#define ID_WINDOW_SPLIT 0xE135
#define ID_APP_ABOUT 0xE140  // 57664
#define ID_APP_EXIT 0xE141   // 57665
#define ID_HELP_INDEX 0xE142
#define ID_HELP_FINDER 0xE143
#define ID_HELP_USING 0xE144
#define ID_CONTEXT_HELP 0xE145
#define ID_HELP 0xE146
#define ID_DEFAULT_HELP 0xE147
#define ID_NEXT_PANE 0xE150
#define ID_PREV_PANE 0xE151
#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801
#define ID_VIEW_REBAR 0xE804
#endif

// Standard window ids of frame parts.
#ifndef AFX_IDW_PANE_FIRST
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_PREVIEW_BAR 0xE802
#define AFX_IDW_RESIZE_BAR 0xE803
#define AFX_IDW_REBAR 0xE804
#define AFX_IDW_DIALOGBAR 0xE805
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
#define AFX_IDW_SIZE_BOX 0xEA20
#define AFX_IDM_FIRST_MDICHILD 0xFF00
#endif

// Command codes passed to OnCmdMsg. Control notifications and WM_NOTIFY codes travel
// as MAKELONG(notification code, WM_COMMAND or WM_NOTIFY).
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((int)(-1))

// Extra data of a WM_NOTIFY routed through OnCmdMsg (pExtra points at one).
struct AFX_NOTIFY {
    LRESULT* pResult;  // where the handler writes the notification's answer
    NMHDR* pNMHDR;     // the notification itself
};

// Filled by OnCmdMsg when the caller only asks whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;  // the object that holds the handler
};

// ---------------------------------------------------------------------------
// Message-map machinery.

// One dispatch: the raw message plus the routing data of commands.
struct MessageCall {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT id = 0;            // command or control id (commands, notifications)
    void* extra = nullptr;  // CCmdUI* for updates, AFX_NOTIFY* for notifications
};

// What an entry answers.
enum class MessageEntryKind : unsigned char {
    End,                // end of a table
    WindowMessage,      // a window message by number (ON_WM_*, ON_MESSAGE)
    RegisteredMessage,  // a window message whose number is in a variable (ON_REGISTERED_MESSAGE)
    ThreadMessage,      // a message posted to the thread (ON_THREAD_MESSAGE)
    RegisteredThreadMessage,
    Command,           // WM_COMMAND from a menu, accelerator or button in an id range
    UpdateCommandUI,   // update of a command's user-interface element in an id range
    ControlNotify,     // WM_COMMAND notification code from a child control in an id range
    Notify,            // WM_NOTIFY code from a child control in an id range
    ReflectedNotify,   // WM_NOTIFY sent back to the child that sent it
    ReflectedControl,  // WM_COMMAND notification sent back to the control that sent it
    ReflectedMessage,  // other parent messages reflected to the child (WM_CTLCOLOR, WM_DRAWITEM...)
};

// The handler call of an entry: returns the message result (for commands and
// notifications nonzero means handled).
using MessageThunk = LRESULT (*)(CCmdTarget* target, MessageCall& call);

struct MessageMapEntry {
    MessageEntryKind kind;
    UINT message;                   // message number (or the reflected parent message)
    UINT code;                      // notification code for notify/control entries
    UINT firstId;                   // first id of the range
    UINT lastId;                    // last id of the range
    const UINT* registeredMessage;  // the variable that holds a registered message number
    MessageThunk thunk;
};

struct MessageMap {
    const MessageMap* (*base)();  // the base class's map, or nullptr at the root
    const MessageMapEntry* entries;
};

// Offset added to a parent's message when it is reflected to the child control.
#define WM_REFLECT_BASE 0xBC00

// Declares the map of a class (inside the class body).
#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const MessageMap* GetThisMessageMap();                                                            \
    const MessageMap* GetMessageMap() const override;                                                        \
                                                                                                             \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }                        \
    const MessageMap* theClass::GetThisMessageMap()                                                          \
    {                                                                                                        \
        typedef theClass ThisClass;                                                                          \
        typedef baseClass TheBaseClass;                                                                      \
        static_assert(sizeof(ThisClass) > 0, "complete class");                                              \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                                                    \
    {                                                                                                        \
        MessageEntryKind::End, 0, 0, 0, 0, nullptr, nullptr                                                  \
    }                                                                                                        \
    }                                                                                                        \
    ;                                                                                                        \
    static const MessageMap map = {&TheBaseClass::GetThisMessageMap, &entries[0]};                           \
    return &map;                                                                                             \
    }

#define TESSARIN_MSG_THUNK(body)                                                                             \
    [](CCmdTarget* target_, MessageCall& call_) -> LRESULT {                                                 \
        ThisClass* self_ = static_cast<ThisClass*>(target_);                                                 \
        (void)self_;                                                                                         \
        (void)call_;                                                                                         \
        body                                                                                                 \
    }

// --- Commands and their update handlers ------------------------------------
// void handler()
#define ON_COMMAND(nID_, memberFxn)                                                                          \
    {                                                                                                        \
        MessageEntryKind::Command, WM_COMMAND, CN_COMMAND, (UINT)(nID_), (UINT)(nID_), nullptr,              \
            TESSARIN_MSG_THUNK((self_->*(memberFxn))(); return 1;)                                           \
    }                                                                                                        \
    ,
// void handler(UINT id)
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn)                                                         \
    {                                                                                                        \
        MessageEntryKind::Command, WM_COMMAND, CN_COMMAND, (UINT)(idFirst), (UINT)(idLast), nullptr,         \
            TESSARIN_MSG_THUNK((self_->*(memberFxn))(call_.id); return 1;)                                   \
    }                                                                                                        \
    ,
// BOOL handler(UINT id): FALSE lets the command go on to the next target.
#define ON_COMMAND_EX(nID_, memberFxn)                                                                       \
    {                                                                                                        \
        MessageEntryKind::Command, WM_COMMAND, CN_COMMAND, (UINT)(nID_), (UINT)(nID_), nullptr,              \
            TESSARIN_MSG_THUNK(return (self_->*(memberFxn))(call_.id) ? 1 : 0;)                              \
    }                                                                                                        \
    ,
#define ON_COMMAND_EX_RANGE(idFirst, idLast, memberFxn)                                                      \
    {                                                                                                        \
        MessageEntryKind::Command, WM_COMMAND, CN_COMMAND, (UINT)(idFirst), (UINT)(idLast), nullptr,         \
            TESSARIN_MSG_THUNK(return (self_->*(memberFxn))(call_.id) ? 1 : 0;)                              \
    }                                                                                                        \
    ,
// void handler(CCmdUI*)
#define ON_UPDATE_COMMAND_UI(nID_, memberFxn)                                                                \
    {                                                                                                        \
        MessageEntryKind::UpdateCommandUI, WM_COMMAND, (UINT)CN_UPDATE_COMMAND_UI, (UINT)(nID_),             \
            (UINT)(nID_), nullptr,                                                                           \
            TESSARIN_MSG_THUNK((self_->*(memberFxn))(static_cast<CCmdUI*>(call_.extra)); return 1;)          \
    }                                                                                                        \
    ,
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, memberFxn)                                               \
    {                                                                                                        \
        MessageEntryKind::UpdateCommandUI, WM_COMMAND, (UINT)CN_UPDATE_COMMAND_UI, (UINT)(idFirst),          \
            (UINT)(idLast), nullptr,                                                                         \
            TESSARIN_MSG_THUNK((self_->*(memberFxn))(static_cast<CCmdUI*>(call_.extra)); return 1;)          \
    }                                                                                                        \
    ,

// --- Plain, registered and thread messages ------------------------------------------
// LRESULT handler(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn)                                                                       \
    {                                                                                                        \
        MessageEntryKind::WindowMessage, (UINT)(message), 0, 0, 0, nullptr,                                  \
            TESSARIN_MSG_THUNK(return (self_->*(memberFxn))(call_.wParam, call_.lParam);)                    \
    }                                                                                                        \
    ,
#define ON_REGISTERED_MESSAGE(messageVariable, memberFxn)                                                    \
    {                                                                                                        \
        MessageEntryKind::RegisteredMessage, 0, 0, 0, 0, &(messageVariable),                                 \
            TESSARIN_MSG_THUNK(return (self_->*(memberFxn))(call_.wParam, call_.lParam);)                    \
    }                                                                                                        \
    ,
// void handler(WPARAM, LPARAM)
#define ON_THREAD_MESSAGE(message, memberFxn)                                                                \
    {                                                                                                        \
        MessageEntryKind::ThreadMessage, (UINT)(message), 0, 0, 0, nullptr,                                  \
            TESSARIN_MSG_THUNK((self_->*(memberFxn))(call_.wParam, call_.lParam); return 1;)                 \
    }                                                                                                        \
    ,
#define ON_REGISTERED_THREAD_MESSAGE(messageVariable, memberFxn)                                             \
    {                                                                                                        \
        MessageEntryKind::RegisteredThreadMessage, 0, 0, 0, 0, &(messageVariable),                           \
            TESSARIN_MSG_THUNK((self_->*(memberFxn))(call_.wParam, call_.lParam); return 1;)                 \
    }                                                                                                        \
    ,

// --- Notifications from child controls ---------------------------------------------
// void handler(NMHDR*, LRESULT*)
#define ON_NOTIFY(code, nID_, memberFxn)                                                                     \
    {                                                                                                        \
        MessageEntryKind::Notify, WM_NOTIFY, (UINT)(code), (UINT)(nID_), (UINT)(nID_), nullptr,              \
            TESSARIN_MSG_THUNK(AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(call_.extra);                       \
                               (self_->*(memberFxn))(n_->pNMHDR, n_->pResult); return 1;)                    \
    }                                                                                                        \
    ,
// void handler(UINT id, NMHDR*, LRESULT*)
#define ON_NOTIFY_RANGE(code, idFirst, idLast, memberFxn)                                                    \
    {                                                                                                        \
        MessageEntryKind::Notify, WM_NOTIFY, (UINT)(code), (UINT)(idFirst), (UINT)(idLast), nullptr,         \
            TESSARIN_MSG_THUNK(AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(call_.extra);                       \
                               (self_->*(memberFxn))(call_.id, n_->pNMHDR, n_->pResult); return 1;)          \
    }                                                                                                        \
    ,
// BOOL handler(NMHDR*, LRESULT*): FALSE lets the parent see it too (in the control's map).
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                   \
    {                                                                                                        \
        MessageEntryKind::ReflectedNotify, WM_NOTIFY, (UINT)(code), 0, 0, nullptr,                           \
            TESSARIN_MSG_THUNK(AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(call_.extra);                       \
                               (self_->*(memberFxn))(n_->pNMHDR, n_->pResult); return 1;)                    \
    }                                                                                                        \
    ,
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                                \
    {                                                                                                        \
        MessageEntryKind::ReflectedNotify, WM_NOTIFY, (UINT)(code), 0, 0, nullptr,                           \
            TESSARIN_MSG_THUNK(AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(call_.extra);                       \
                               return (self_->*(memberFxn))(n_->pNMHDR, n_->pResult) ? 1 : 0;)               \
    }                                                                                                        \
    ,
// void handler() for a WM_COMMAND notification code of control id.
#define ON_CONTROL(code, nID_, memberFxn)                                                                    \
    {                                                                                                        \
        MessageEntryKind::ControlNotify, WM_COMMAND, (UINT)(code), (UINT)(nID_), (UINT)(nID_), nullptr,      \
            TESSARIN_MSG_THUNK((self_->*(memberFxn))(); return 1;)                                           \
    }                                                                                                        \
    ,
// void handler(UINT id)
#define ON_CONTROL_RANGE(code, idFirst, idLast, memberFxn)                                                   \
    {                                                                                                        \
        MessageEntryKind::ControlNotify, WM_COMMAND, (UINT)(code), (UINT)(idFirst), (UINT)(idLast), nullptr, \
            TESSARIN_MSG_THUNK((self_->*(memberFxn))(call_.id); return 1;)                                   \
    }                                                                                                        \
    ,
// void handler() in the control's own map.
#define ON_CONTROL_REFLECT(code, memberFxn)                                                                  \
    {                                                                                                        \
        MessageEntryKind::ReflectedControl, WM_COMMAND, (UINT)(code), 0, 0, nullptr,                         \
            TESSARIN_MSG_THUNK((self_->*(memberFxn))(); return 1;)                                           \
    }                                                                                                        \
    ,
// BOOL handler(): FALSE lets the parent see the notification too.
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                                               \
    {                                                                                                        \
        MessageEntryKind::ReflectedControl, WM_COMMAND, (UINT)(code), 0, 0, nullptr,                         \
            TESSARIN_MSG_THUNK(return (self_->*(memberFxn))() ? 1 : 0;)                                      \
    }                                                                                                        \
    ,

#define ON_BN_CLICKED(nID_, memberFxn) ON_CONTROL(BN_CLICKED, nID_, memberFxn)
#define ON_BN_DOUBLECLICKED(nID_, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, nID_, memberFxn)
#define ON_EN_CHANGE(nID_, memberFxn) ON_CONTROL(EN_CHANGE, nID_, memberFxn)
#define ON_EN_UPDATE(nID_, memberFxn) ON_CONTROL(EN_UPDATE, nID_, memberFxn)
#define ON_EN_KILLFOCUS(nID_, memberFxn) ON_CONTROL(EN_KILLFOCUS, nID_, memberFxn)
#define ON_EN_SETFOCUS(nID_, memberFxn) ON_CONTROL(EN_SETFOCUS, nID_, memberFxn)
#define ON_CBN_SELCHANGE(nID_, memberFxn) ON_CONTROL(CBN_SELCHANGE, nID_, memberFxn)
#define ON_CBN_SELENDOK(nID_, memberFxn) ON_CONTROL(CBN_SELENDOK, nID_, memberFxn)
#define ON_CBN_SELENDCANCEL(nID_, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, nID_, memberFxn)
#define ON_CBN_CLOSEUP(nID_, memberFxn) ON_CONTROL(CBN_CLOSEUP, nID_, memberFxn)
#define ON_CBN_DROPDOWN(nID_, memberFxn) ON_CONTROL(CBN_DROPDOWN, nID_, memberFxn)
#define ON_CBN_EDITCHANGE(nID_, memberFxn) ON_CONTROL(CBN_EDITCHANGE, nID_, memberFxn)
#define ON_CBN_KILLFOCUS(nID_, memberFxn) ON_CONTROL(CBN_KILLFOCUS, nID_, memberFxn)
#define ON_LBN_SELCHANGE(nID_, memberFxn) ON_CONTROL(LBN_SELCHANGE, nID_, memberFxn)
#define ON_LBN_DBLCLK(nID_, memberFxn) ON_CONTROL(LBN_DBLCLK, nID_, memberFxn)
#define ON_STN_CLICKED(nID_, memberFxn) ON_CONTROL(STN_CLICKED, nID_, memberFxn)
#define ON_CBN_SELCHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(CBN_SELCHANGE, memberFxn)
#define ON_CBN_DROPDOWN_REFLECT(memberFxn) ON_CONTROL_REFLECT(CBN_DROPDOWN, memberFxn)
#define ON_CBN_CLOSEUP_REFLECT(memberFxn) ON_CONTROL_REFLECT(CBN_CLOSEUP, memberFxn)
#define ON_CBN_SELENDOK_REFLECT(memberFxn) ON_CONTROL_REFLECT(CBN_SELENDOK, memberFxn)

// --- Standard window messages: each calls the CWnd member of the same name ---------
#define TESSARIN_WM_ENTRY(msg, body)                                                                         \
    {MessageEntryKind::WindowMessage, (UINT)(msg), 0, 0, 0, nullptr, TESSARIN_MSG_THUNK(body)},
#define TESSARIN_POINT_OF(lp) CPoint((int)(short)LOWORD(lp), (int)(short)HIWORD(lp))

#define ON_WM_CREATE()                                                                                       \
    TESSARIN_WM_ENTRY(WM_CREATE,                                                                             \
                      return (LRESULT)self_->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call_.lParam));)
#define ON_WM_DESTROY() TESSARIN_WM_ENTRY(WM_DESTROY, self_->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() TESSARIN_WM_ENTRY(WM_NCDESTROY, self_->OnNcDestroy(); return 0;)
#define ON_WM_PAINT() TESSARIN_WM_ENTRY(WM_PAINT, self_->OnPaint(); return 0;)
#define ON_WM_SIZE()                                                                                         \
    TESSARIN_WM_ENTRY(WM_SIZE, self_->OnSize((UINT)call_.wParam, (int)(short)LOWORD(call_.lParam),           \
                                             (int)(short)HIWORD(call_.lParam));                              \
                      return 0;)
#define ON_WM_MOVE()                                                                                         \
    TESSARIN_WM_ENTRY(WM_MOVE,                                                                               \
                      self_->OnMove((int)(short)LOWORD(call_.lParam), (int)(short)HIWORD(call_.lParam));     \
                      return 0;)
#define ON_WM_CLOSE() TESSARIN_WM_ENTRY(WM_CLOSE, self_->OnClose(); return 0;)
#define ON_WM_TIMER() TESSARIN_WM_ENTRY(WM_TIMER, self_->OnTimer((UINT_PTR)call_.wParam); return 0;)
#define ON_WM_SHOWWINDOW()                                                                                   \
    TESSARIN_WM_ENTRY(WM_SHOWWINDOW, self_->OnShowWindow((BOOL)call_.wParam, (UINT)call_.lParam); return 0;)
#define TESSARIN_MOUSE_ENTRY(msg, fn)                                                                        \
    TESSARIN_WM_ENTRY(msg, self_->fn((UINT)call_.wParam, TESSARIN_POINT_OF(call_.lParam)); return 0;)
#define ON_WM_MOUSEMOVE() TESSARIN_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() TESSARIN_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() TESSARIN_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() TESSARIN_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() TESSARIN_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() TESSARIN_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() TESSARIN_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() TESSARIN_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() TESSARIN_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEWHEEL()                                                                                   \
    TESSARIN_WM_ENTRY(WM_MOUSEWHEEL, return (LRESULT)self_->OnMouseWheel((UINT)LOWORD(call_.wParam),         \
                                                                         (short)HIWORD(call_.wParam),        \
                                                                         TESSARIN_POINT_OF(call_.lParam));)
#define ON_WM_MOUSELEAVE() TESSARIN_WM_ENTRY(WM_MOUSELEAVE, self_->OnMouseLeave(); return 0;)
#define TESSARIN_KEY_ENTRY(msg, fn)                                                                          \
    TESSARIN_WM_ENTRY(msg,                                                                                   \
                      self_->fn((UINT)call_.wParam, (UINT)LOWORD(call_.lParam), (UINT)HIWORD(call_.lParam)); \
                      return 0;)
#define ON_WM_KEYDOWN() TESSARIN_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() TESSARIN_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() TESSARIN_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() TESSARIN_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() TESSARIN_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_CONTEXTMENU()                                                                                  \
    TESSARIN_WM_ENTRY(WM_CONTEXTMENU, self_->OnContextMenu(CWnd::FromHandle((HWND)call_.wParam),             \
                                                           TESSARIN_POINT_OF(call_.lParam));                 \
                      return 0;)
#define ON_WM_SETCURSOR()                                                                                    \
    TESSARIN_WM_ENTRY(WM_SETCURSOR, return (LRESULT)self_->OnSetCursor(CWnd::FromHandle((HWND)call_.wParam), \
                                                                       (UINT)LOWORD(call_.lParam),           \
                                                                       (UINT)HIWORD(call_.lParam));)
#define ON_WM_ERASEBKGND()                                                                                   \
    TESSARIN_WM_ENTRY(WM_ERASEBKGND, return (LRESULT)self_->OnEraseBkgnd(CDC::FromHandle((HDC)call_.wParam));)
#define ON_WM_DROPFILES() TESSARIN_WM_ENTRY(WM_DROPFILES, self_->OnDropFiles((HDROP)call_.wParam); return 0;)
#define ON_WM_INITMENUPOPUP()                                                                                \
    TESSARIN_WM_ENTRY(WM_INITMENUPOPUP,                                                                      \
                      self_->OnInitMenuPopup(CMenu::FromHandle((HMENU)call_.wParam),                         \
                                             (UINT)LOWORD(call_.lParam), (BOOL)HIWORD(call_.lParam));        \
                      return 0;)
#define ON_WM_ACTIVATE()                                                                                     \
    TESSARIN_WM_ENTRY(WM_ACTIVATE,                                                                           \
                      self_->OnActivate((UINT)LOWORD(call_.wParam), CWnd::FromHandle((HWND)call_.lParam),    \
                                        (BOOL)HIWORD(call_.wParam));                                         \
                      return 0;)
// For an MDI child: wParam is the child losing activation, lParam the one gaining it.
#define ON_WM_MDIACTIVATE()                                                                                  \
    TESSARIN_WM_ENTRY(WM_MDIACTIVATE, self_->OnMDIActivate((HWND)call_.lParam == self_->GetSafeHwnd(),       \
                                                           CWnd::FromHandle((HWND)call_.lParam),             \
                                                           CWnd::FromHandle((HWND)call_.wParam));            \
                      return 0;)
#define ON_WM_SETFOCUS()                                                                                     \
    TESSARIN_WM_ENTRY(WM_SETFOCUS, self_->OnSetFocus(CWnd::FromHandle((HWND)call_.wParam)); return 0;)
#define ON_WM_KILLFOCUS()                                                                                    \
    TESSARIN_WM_ENTRY(WM_KILLFOCUS, self_->OnKillFocus(CWnd::FromHandle((HWND)call_.wParam)); return 0;)
#define ON_WM_HSCROLL()                                                                                      \
    TESSARIN_WM_ENTRY(WM_HSCROLL,                                                                            \
                      self_->OnHScroll((UINT)LOWORD(call_.wParam), (UINT)HIWORD(call_.wParam),               \
                                       reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)call_.lParam))); \
                      return 0;)
#define ON_WM_VSCROLL()                                                                                      \
    TESSARIN_WM_ENTRY(WM_VSCROLL,                                                                            \
                      self_->OnVScroll((UINT)LOWORD(call_.wParam), (UINT)HIWORD(call_.wParam),               \
                                       reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)call_.lParam))); \
                      return 0;)
#define ON_WM_GETMINMAXINFO()                                                                                \
    TESSARIN_WM_ENTRY(WM_GETMINMAXINFO, self_->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call_.lParam)); \
                      return 0;)
#define ON_WM_SYSCOMMAND()                                                                                   \
    TESSARIN_WM_ENTRY(WM_SYSCOMMAND, self_->OnSysCommand((UINT)call_.wParam, call_.lParam); return 0;)
#define ON_WM_WINDOWPOSCHANGED()                                                                             \
    TESSARIN_WM_ENTRY(WM_WINDOWPOSCHANGED,                                                                   \
                      self_->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call_.lParam));                 \
                      return 0;)
#define ON_WM_WINDOWPOSCHANGING()                                                                            \
    TESSARIN_WM_ENTRY(WM_WINDOWPOSCHANGING,                                                                  \
                      self_->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(call_.lParam));                \
                      return 0;)
#define ON_WM_NCHITTEST()                                                                                    \
    TESSARIN_WM_ENTRY(WM_NCHITTEST, return self_->OnNcHitTest(TESSARIN_POINT_OF(call_.lParam));)
#define ON_WM_CAPTURECHANGED()                                                                               \
    TESSARIN_WM_ENTRY(WM_CAPTURECHANGED, self_->OnCaptureChanged(CWnd::FromHandle((HWND)call_.lParam));      \
                      return 0;)
#define ON_WM_CANCELMODE() TESSARIN_WM_ENTRY(WM_CANCELMODE, self_->OnCancelMode(); return 0;)
#define TESSARIN_CTLCOLOR_ENTRY(msg, kind)                                                                   \
    TESSARIN_WM_ENTRY(msg, return (LRESULT)self_->OnCtlColor(CDC::FromHandle((HDC)call_.wParam),             \
                                                             CWnd::FromHandle((HWND)call_.lParam), kind);)
#define ON_WM_CTLCOLOR()                                                                                     \
    TESSARIN_CTLCOLOR_ENTRY(WM_CTLCOLORSTATIC, CTLCOLOR_STATIC)                                              \
    TESSARIN_CTLCOLOR_ENTRY(WM_CTLCOLOREDIT, CTLCOLOR_EDIT)                                                  \
    TESSARIN_CTLCOLOR_ENTRY(WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX)                                            \
    TESSARIN_CTLCOLOR_ENTRY(WM_CTLCOLORBTN, CTLCOLOR_BTN)                                                    \
    TESSARIN_CTLCOLOR_ENTRY(WM_CTLCOLORDLG, CTLCOLOR_DLG)                                                    \
    TESSARIN_CTLCOLOR_ENTRY(WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR)
#define ON_WM_DRAWITEM()                                                                                     \
    TESSARIN_WM_ENTRY(                                                                                       \
        WM_DRAWITEM, self_->OnDrawItem((int)call_.wParam, reinterpret_cast<LPDRAWITEMSTRUCT>(call_.lParam)); \
        return TRUE;)
#define ON_WM_MEASUREITEM()                                                                                  \
    TESSARIN_WM_ENTRY(                                                                                       \
        WM_MEASUREITEM,                                                                                      \
        self_->OnMeasureItem((int)call_.wParam, reinterpret_cast<LPMEASUREITEMSTRUCT>(call_.lParam));        \
        return TRUE;)
#define ON_WM_GETDLGCODE() TESSARIN_WM_ENTRY(WM_GETDLGCODE, return (LRESULT)self_->OnGetDlgCode();)
#define ON_WM_NCACTIVATE()                                                                                   \
    TESSARIN_WM_ENTRY(WM_NCACTIVATE, return (LRESULT)self_->OnNcActivate((BOOL)call_.wParam);)
#define ON_WM_ENABLE() TESSARIN_WM_ENTRY(WM_ENABLE, self_->OnEnable((BOOL)call_.wParam); return 0;)
#define ON_WM_QUERYENDSESSION()                                                                              \
    TESSARIN_WM_ENTRY(WM_QUERYENDSESSION, return (LRESULT)self_->OnQueryEndSession();)
#define ON_WM_ENDSESSION()                                                                                   \
    TESSARIN_WM_ENTRY(WM_ENDSESSION, self_->OnEndSession((BOOL)call_.wParam); return 0;)
#define ON_WM_SETTINGCHANGE()                                                                                \
    TESSARIN_WM_ENTRY(WM_SETTINGCHANGE,                                                                      \
                      self_->OnSettingChange((UINT)call_.wParam, reinterpret_cast<LPCTSTR>(call_.lParam));   \
                      return 0;)
#define ON_WM_SYSCOLORCHANGE() TESSARIN_WM_ENTRY(WM_SYSCOLORCHANGE, self_->OnSysColorChange(); return 0;)
// Reflected WM_CTLCOLOR in the control's own map: HBRUSH CtlColor(CDC*, UINT nCtlColor).
#define ON_WM_CTLCOLOR_REFLECT()                                                                             \
    {                                                                                                        \
        MessageEntryKind::ReflectedMessage, WM_CTLCOLORSTATIC, 0, 0, 0, nullptr,                             \
            TESSARIN_MSG_THUNK(                                                                              \
                return (LRESULT)self_->CtlColor(CDC::FromHandle((HDC)call_.wParam), CTLCOLOR_STATIC);)       \
    }                                                                                                        \
    ,                                                                                                        \
    {                                                                                                        \
        MessageEntryKind::ReflectedMessage, WM_CTLCOLOREDIT, 0, 0, 0, nullptr,                               \
            TESSARIN_MSG_THUNK(                                                                              \
                return (LRESULT)self_->CtlColor(CDC::FromHandle((HDC)call_.wParam), CTLCOLOR_EDIT);)         \
    }                                                                                                        \
    ,                                                                                                        \
    {                                                                                                        \
        MessageEntryKind::ReflectedMessage, WM_CTLCOLORLISTBOX, 0, 0, 0, nullptr,                            \
            TESSARIN_MSG_THUNK(                                                                              \
                return (LRESULT)self_->CtlColor(CDC::FromHandle((HDC)call_.wParam), CTLCOLOR_LISTBOX);)      \
    }                                                                                                        \
    ,                                                                                                        \
    {                                                                                                        \
        MessageEntryKind::ReflectedMessage, WM_CTLCOLORBTN, 0, 0, 0, nullptr,                                \
            TESSARIN_MSG_THUNK(                                                                              \
                return (LRESULT)self_->CtlColor(CDC::FromHandle((HDC)call_.wParam), CTLCOLOR_BTN);)          \
    }                                                                                                        \
    ,
// Reflected owner drawing in the control's own map: void DrawItem(LPDRAWITEMSTRUCT),
// void MeasureItem(LPMEASUREITEMSTRUCT).
#define ON_WM_DRAWITEM_REFLECT()                                                                             \
    {                                                                                                        \
        MessageEntryKind::ReflectedMessage, WM_DRAWITEM, 0, 0, 0, nullptr,                                   \
            TESSARIN_MSG_THUNK(self_->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(call_.lParam));            \
                               return TRUE;)                                                                 \
    }                                                                                                        \
    ,
#define ON_WM_MEASUREITEM_REFLECT()                                                                          \
    {                                                                                                        \
        MessageEntryKind::ReflectedMessage, WM_MEASUREITEM, 0, 0, 0, nullptr,                                \
            TESSARIN_MSG_THUNK(self_->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(call_.lParam));      \
                               return TRUE;)                                                                 \
    }                                                                                                        \
    ,

// ---------------------------------------------------------------------------

// Base of every object that takes commands: documents, windows, the application.
class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    ~CCmdTarget() override;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Looks for a command, update, control-notification or WM_NOTIFY handler for nID and
    // nCode in this object's map chain and calls it (or, with pHandlerInfo, only reports
    // the target that would take it). Returns TRUE when handled. Overrides extend the route.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Shows the hourglass cursor (bBeginWait TRUE) or restores the previous cursor.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The root map of the hierarchy: it has no entries and no base.
    static const MessageMap* GetThisMessageMap();
    // The map of the object's most derived class.
    virtual const MessageMap* GetMessageMap() const;

    // Finds the first entry of the map chain (derived first) that answers the given
    // kind, message, code and id; nullptr when none.
    static const MessageMapEntry* FindEntry(const MessageMap* map, MessageEntryKind kind, UINT message,
                                            UINT code, UINT id);

protected:
    // Calls one command-routed entry: handles update-UI continue-routing. TRUE when handled.
    BOOL DispatchCmdEntry(const MessageMapEntry* entry, UINT nID, int nCode, void* pExtra);
};

// The user-interface element of one command during an update pass: a menu item, a
// tool-bar button or another window. Handlers enable, check or rename it.
class CCmdUI
{
public:
    CCmdUI();
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;               // the command id
    UINT m_nIndex = 0;            // menu position or bar button index
    CMenu* m_pMenu = nullptr;     // the menu holding the item, or nullptr
    CMenu* m_pSubMenu = nullptr;  // the popup this item opens, or nullptr
    CMenu* m_pParentMenu = nullptr;
    CWnd* m_pOther = nullptr;         // the window (bar or control) that shows the element
    UINT m_nIndexMax = 0;             // number of items of the menu or bar being updated
    BOOL m_bEnableChanged = FALSE;    // Enable was called during this update
    BOOL m_bContinueRouting = FALSE;  // ContinueRouting was called by the handler

    // Enables or disables the element (menu item by position, or the other window).
    virtual void Enable(BOOL bOn = TRUE);
    // Sets the check state: 0 unchecked, 1 checked, 2 indeterminate (shown checked in menus).
    virtual void SetCheck(int nCheck = 1);
    // Shows a radio bullet (menus) or a check (other windows).
    virtual void SetRadio(BOOL bOn = TRUE);
    // Replaces the element's text (keeps the menu item's id and state).
    virtual void SetText(LPCTSTR lpszText);
    // Lets the update go on to the next target of the route.
    void ContinueRouting();
    // Runs the update through pTarget's route. When no handler answers and
    // bDisableIfNoHandler is set, the element is disabled unless a command handler
    // exists. Returns TRUE when an update handler answered.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};

// Shows the hourglass while the object lives (restores the cursor on destruction).
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Shows the hourglass again (after a message box replaced it).
    void Restore();
};
