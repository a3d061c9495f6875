// CControlBar: the base of every bar that sits on an edge of a frame window or floats in a
// small frame of its own (tool bars, the status bar, dialog bars, rebars and dock bars).
// Provides the bar style bits (alignment, borders, tool tips, fly-by help, sizing,
// gripper, floating), the docking fields a frame and its dock bars work with, the fixed
// and dynamic size calculation with the LM_* modes, the share of the frame's client area
// a bar takes during layout (WM_SIZEPARENT), the idle update of its items through CCmdUI
// (WM_IDLEUPDATECMDUI), delayed showing and hiding, fly-by status text, border and
// gripper drawing, and deletion of the object when its window is gone (m_bAutoDelete).
//
// Bar style bits are given together with the window style to Create/CreateEx; the bar
// keeps them in m_dwStyle and removes them from the window style (several share values
// with window style bits).
#pragma once

#include "platform/Platform.h"
#include "platform/Wnd.h"

#include <windows.h>

class CFrameWnd;
class CDockBar;
class CDockContext;

// --- Bar style bits (m_dwStyle) -------------------------------------------------------
#define CBRS_ALIGN_LEFT 0x1000L    // docked on the left edge
#define CBRS_ALIGN_TOP 0x2000L     // docked on the top edge
#define CBRS_ALIGN_RIGHT 0x4000L   // docked on the right edge
#define CBRS_ALIGN_BOTTOM 0x8000L  // docked on the bottom edge
#define CBRS_ALIGN_ANY 0xF000L     // any edge (for EnableDocking)
#define CBRS_BORDER_LEFT 0x0100L   // a border line on the left side
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L      // tool tips for the bar's items
#define CBRS_FLYBY 0x0020L         // the status bar shows an item's prompt while the mouse is on it
#define CBRS_FLOAT_MULTI 0x0040L   // several bars may share one floating frame
#define CBRS_BORDER_3D 0x0080L     // borders drawn raised instead of as lines
#define CBRS_HIDE_INPLACE 0x0008L  // hidden while an in-place item is active (kept for the style set)
#define CBRS_SIZE_DYNAMIC 0x0004L  // the bar changes its shape when floating (CalcDynamicLayout)
#define CBRS_SIZE_FIXED 0x0002L    // the bar keeps its shape (wraps are fixed)
#define CBRS_FLOATING 0x0001L      // the bar floats in a mini frame
#define CBRS_GRIPPER 0x00400000L   // a gripper is drawn at the leading side of a docked bar

#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
// Every bit the bar keeps; the others stay in the window style.
#define CBRS_ALL 0x0040FFFFL

#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// --- Modes of CalcDynamicLayout ----------------------------------------------------------
#define LM_STRETCH 0x01   // stretch to the whole length (docked in a full row)
#define LM_HORZ 0x02      // the length is a width (else a height)
#define LM_MRUWIDTH 0x04  // use the most recently used floating width
#define LM_HORZDOCK 0x08  // the size when docked horizontally
#define LM_VERTDOCK 0x10  // the size when docked vertically
#define LM_LENGTHY 0x20   // nLength is a height rather than a width
#define LM_COMMIT 0x40    // remember the result as the most recently used width

// --- Messages between frames, bars and their floating frames --------------------------
// WM_SIZEPARENT, WM_IDLEUPDATECMDUI, WM_SETMESSAGESTRING and WM_RECALCPARENT are in Wnd.h.
#ifndef WM_FLOATSTATUS
// Sent to floating frames when the main frame's activation changes (wParam: FS_* flags).
#define WM_FLOATSTATUS 0x036D
#define FS_SHOW 0x01
#define FS_HIDE 0x02
#define FS_ACTIVATE 0x04
#define FS_DEACTIVATE 0x08
#define FS_ENABLE 0x10
#define FS_DISABLE 0x20
#define FS_SYNCACTIVE 0x40
#endif

// --- Standard ids of bar items and their texts -------------------------------------------
#ifndef ID_SEPARATOR
#define ID_SEPARATOR 0  // a separator in tool bars; the message pane in status bars
#endif
#ifndef ID_INDICATOR_CAPS
#define ID_INDICATOR_EXT 0xE700  // status bar indicators; their string is the pane text
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
#define ID_INDICATOR_OVR 0xE704
#define ID_INDICATOR_REC 0xE705
#define ID_INDICATOR_KANA 0xE706
#endif
#ifndef AFX_IDS_IDLEMESSAGE
// String the status bar's message pane shows when no prompt is shown ("Ready"); the
// program's resources provide it.
#define AFX_IDS_IDLEMESSAGE 0xE001
#endif
#ifndef AFX_IDW_CONTROLBAR_FIRST
#define AFX_IDW_CONTROLBAR_FIRST 0xE800  // ids of bars a frame lays out: first
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF   // and last
#endif

// Base of the bars: a child window of a frame (or of a dock bar) that takes a side of the
// frame's client area during layout. Not created by itself: derived bars create it.
class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    // Deletes the dock context; the window is destroyed by CWnd when still there.
    ~CControlBar() override;

    // --- Style and borders -------------------------------------------------------------------
    // The bar style bits (CBRS_*).
    DWORD GetBarStyle();
    // Replaces the bar style bits, calls OnBarStyleChange when they changed and repaints
    // the borders. Bits outside CBRS_ALL are ignored.
    void SetBarStyle(DWORD dwStyle);
    // Sets the inside margins (pixels) between the window edge and the bar's items.
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    void SetBorders(LPCRECT lpRect);
    // The inside margins as (left, top, right, bottom).
    CRect GetBorders() const;
    // Called after SetBarStyle changed the style; does nothing here.
    virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle);

    // --- State --------------------------------------------------------------------------------
    // Number of items (buttons, panes) of the bar.
    int GetCount() const;
    // The frame the bar docks in: the dock site when docking was enabled, else the
    // parent frame. nullptr when the bar has no frame.
    CFrameWnd* GetDockingFrame() const;
    // TRUE when the bar floats (sits in a floating dock bar or has CBRS_FLOATING).
    BOOL IsFloating() const;
    // TRUE when the window is visible or a delayed show is pending (and no delayed hide).
    virtual BOOL IsVisible() const;
    // TRUE for dock bars (CDockBar overrides it).
    virtual BOOL IsDockBar() const;

    // --- Layout -------------------------------------------------------------------------------
    // The size the bar needs: bStretch stretches it to the whole side (32767 on the long
    // side), bHorz chooses a horizontal bar. The base adds the borders to an empty inside.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // The size for a length and LM_* mode; the base answers CalcFixedLayout with
    // LM_STRETCH and LM_HORZ.
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // Shrinks rect (a client rectangle of the bar) by the borders and the gripper; bHorz
    // tells the bar's orientation.
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;

    // --- Showing and docking -----------------------------------------------------------------
    // Shows or hides the bar at the next layout (the frame's RecalcLayout); FALSE/TRUE
    // cancel each other.
    virtual void DelayShow(BOOL bShow);
    // Carries out a pending delayed show or hide during a layout; returns the style bits
    // the bar will have after it (WS_VISIBLE when it will be visible).
    DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);
    // Lets the bar be docked on the edges in dwDockStyle (CBRS_ALIGN_*, CBRS_FLOAT_MULTI);
    // creates the bar's dock context when there is none (a derived bar may put its own
    // into m_pDockContext before calling). 0 disables docking.
    void EnableDocking(DWORD dwDockStyle);

    // --- Command UI and status --------------------------------------------------------------
    // Updates the bar's items through CCmdUI with pTarget as the route (called at idle).
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    // Shows the prompt of item nHit (a command id; -1 for none) in the status bar of the
    // frame (fly-by); TRUE when the text changed.
    virtual BOOL SetStatusText(INT_PTR nHit);
    // The timer that checks whether the mouse left the bar while a bar shows its prompt and
    // the system cannot tell it (see WatchPointerLeaving). It changes no command state: its
    // ticks start no idle work.
    static const UINT_PTR FlyByTimerId = 0xE000;
    // The command under a point in client coordinates: the id, or -1 when none (tool bars
    // answer their button's id). Used by fly-by help and tool tips.
    virtual INT_PTR HitTestCommand(CPoint point) const;

    // --- Drawing --------------------------------------------------------------------------
    // Paints the bar's inside (the base draws borders and gripper).
    virtual void DoPaint(CDC* pDC);
    // Draws the CBRS_BORDER_* lines (or 3-D edges) of the bar on rect (the window
    // rectangle at 0,0) and shrinks rect by them.
    virtual void DrawBorders(CDC* pDC, CRect& rect);
    // Draws the gripper (when CBRS_GRIPPER and the bar is docked) at the leading side of rect.
    virtual void DrawGripper(CDC* pDC, const CRect& rect);

    // --- Overrides ----------------------------------------------------------------------------
    // Creates the window keeping the bar style bits out of the window style.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Fly-by help on mouse moves and the keyboard route of the owner.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Messages a bar's controls send (WM_COMMAND, WM_NOTIFY, owner drawing, colours) go
    // on to the owner (the frame) after reflection.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Deletes the object when m_bAutoDelete.
    void PostNcDestroy() override;

    // --- Fields the frame, dock bars and dock contexts use --------------------------------
    int m_cxLeftBorder = 6, m_cxRightBorder = 6;  // inside margins
    int m_cyTopBorder = 2, m_cyBottomBorder = 2;
    int m_cxDefaultGap = 2;                  // gap between bars in a dock row
    UINT m_nMRUWidth = 32767;                // most recently used width when floating
    BOOL m_bAutoDelete = FALSE;              // delete the object in PostNcDestroy
    DWORD m_dwStyle = 0;                     // bar style (CBRS_*)
    DWORD m_dwDockStyle = 0;                 // edges the bar may dock on (0: not dockable)
    CFrameWnd* m_pDockSite = nullptr;        // frame the bar docks in (set by EnableDocking)
    CDockBar* m_pDockBar = nullptr;          // dock bar holding the bar, or nullptr
    CDockContext* m_pDockContext = nullptr;  // drag context (owned), created by EnableDocking

    // Bits of m_nStateFlags.
    enum StateFlags {
        delayHide = 0x0001,  // hide at the next layout
        delayShow = 0x0002,  // show at the next layout
        tempHide = 0x0004,   // hidden for a while by the frame (kept visible in records)
        statusSet = 0x0008,  // this bar put a fly-by text in the status bar
    };
    UINT m_nStateFlags = 0;

protected:
    // The items of derived bars (tool bar buttons, status panes): m_nCount of them.
    int m_nCount = 0;
    void* m_pData = nullptr;  // derived bars' item array (owned by them)

    // Registers the bar with its parent frame (RegisterWithFrame).
    int OnCreate(LPCREATESTRUCT lpcs);
    // When the parent is a frame: makes it the dock site and adds the bar to its bars.
    void RegisterWithFrame();
    // WM_SIZEPARENT: takes the bar's side of the free rectangle, moves the bar there.
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    // WM_IDLEUPDATECMDUI: delayed show or hide, then the items' update through the
    // owner frame (else the parent frame) while the bar (and its dock bar) is visible.
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // Asks to be told when the pointer leaves window (the bar or a child of it), whose
    // prompt the bar shows; the fly-by timer checks instead while that cannot be asked.
    void WatchPointerLeaving(HWND window);
    // True when the system tells window when the pointer leaves it.
    static bool IsPointerLeaveWatched(HWND window);
    // Timer of the fly-by help: clears the status text once the mouse left the bar.
    void OnTimer(UINT_PTR nIDEvent);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    // WM_NCPAINT: borders and gripper around the client area.
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    // Starts a drag of a dockable bar.
    void OnLButtonDown(UINT nFlags, CPoint point);
    // Toggles a dockable bar between docked and floating.
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnWindowPosChanging(WINDOWPOS* lpWndPos);
    void OnCancelMode();
    // Removes the bar from its frame's list and the fly-by text it put up.
    void OnDestroy();
    // Tool tips: the "\n" part of a command's string (TTN_NEEDTEXT).
    BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    // Deletes m_pDockContext (beside the dock context's class, which bars do not include).
    void DeleteDockContext();
    // The frame whose route updates the bar's items and shows its prompts, or nullptr.
    CFrameWnd* CommandFrame() const;
    // TRUE when the mouse cursor is over this bar's window.
    BOOL IsCursorOverBar() const;
    // The size of the borders (left+right, top+bottom) plus the gripper for bHorz.
    CSize BorderSize(BOOL bHorz) const;
    // The fixed size of a bar whose contents take content: content plus the borders, the
    // long side 32767 when bStretch.
    CSize SizeAroundContent(CSize content, BOOL bStretch, BOOL bHorz) const;
    // Creates the bar's window of the common-control class className (the caller makes
    // sure the class is registered), keeping the bar styles of dwStyle in m_dwStyle and
    // passing the rest with dwCtrlStyle to the control. FALSE when the window is not made.
    BOOL CreateBarWindow(LPCTSTR className, CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID);
    // Fly-by: the command whose prompt is shown (-1 none).
    INT_PTR m_nFlyByHit = -1;
};

// Text of a command for bars: the command's string from the string table split at the
// first "\n" into the prompt (status bar) and the tip (tool tip). Both empty when the
// command has no string. Returns TRUE when the string exists.
BOOL AfxGetCommandTexts(UINT nID, CString* pPrompt, CString* pTip);
