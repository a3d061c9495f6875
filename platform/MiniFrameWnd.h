// CMiniFrameWnd and CMiniDockFrameWnd: small tool-window frames. CMiniFrameWnd is a popup
// frame with a small caption whose MFS_* styles choose how it sizes (thick frame, sides
// only, move only); CMiniDockFrameWnd is the floating host of control bars: it holds one
// floating dock bar, sizes itself around it, starts a drag of its bar from its caption,
// a resize from its borders, docks the bar again on a caption double-click and shows its
// caption active or inactive as WM_FLOATSTATUS tells it.
#pragma once

#include "platform/Frame.h"
#include "platform/ControlBar.h"

class CDockBar;

// Mini frame styles (kept in the window style's class-specific low word).
#define MFS_SYNCACTIVE 0x00000100L    // the caption follows the main frame's activation
#define MFS_4THICKFRAME 0x00000200L   // sizable at its four sides but not at its corners
#define MFS_THICKFRAME 0x00000400L    // sizable at sides and corners
#define MFS_MOVEFRAME 0x00000800L     // not sizable: the borders move the frame like the caption
#define MFS_BLOCKSYSMENU 0x00001000L  // no system menu on the caption

class CMiniFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd();
    ~CMiniFrameWnd() override;

    // Creates the mini frame as a popup owned by pParentWnd with a small caption; dwStyle
    // holds WS_* and MFS_* bits (MFS_THICKFRAME / MFS_4THICKFRAME make it sizable). FALSE on failure.
    virtual BOOL Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd = nullptr, UINT nID = 0);

    // Grows a client rectangle to the window rectangle of a mini frame with the given
    // window style (WS_THICKFRAME, WS_CAPTION) and extended style; the small caption of a
    // tool window is used.
    static void CalcBorders(LPRECT lpClientRect, DWORD dwStyle = WS_THICKFRAME | WS_CAPTION,
                            DWORD dwExStyle = 0);

    // TRUE while the caption is drawn active.
    BOOL IsCaptionActive() const { return m_bActive; }

    // Hides the frame now and destroys it once the current message is done (posted), so
    // that a caller inside one of its handlers is never left with a deleted object.
    void DestroyLater();

protected:
    // Hit test: MFS_4THICKFRAME turns the corners into sides, MFS_MOVEFRAME the sizing
    // borders into caption.
    LRESULT OnNcHitTest(CPoint point);
    // WM_NCACTIVATE: the caption shows m_bActive; with MFS_SYNCACTIVE the system's
    // activation change sets it only when no WM_FLOATSTATUS decided it.
    BOOL OnNcActivate(BOOL bActive);
    // WM_FLOATSTATUS: FS_ACTIVATE / FS_DEACTIVATE set the caption state; FS_SHOW / FS_HIDE.
    LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyLater(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bActive = FALSE;
};

class CMiniDockFrameWnd : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    ~CMiniDockFrameWnd() override;

    // Creates the floating frame owned by pParent (the frame whose bars float in it) and
    // its floating dock bar with dwBarStyle (CBRS_ALIGN_*, CBRS_SIZE_DYNAMIC makes the frame
    // sizable at its four sides). FALSE on failure.
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    // The floating dock bar (AFX_IDW_DOCKBAR_FLOAT) inside.
    CDockBar* GetDockBar() const { return m_pDockBar; }
    // The first bar of the dock bar (the bar the frame floats), or nullptr.
    CControlBar* GetFloatingBar() const;
    // Sizes the frame around its dock bar's layout; hides it when no bar is visible.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The caption texts follow the floating bar's window text.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

protected:
    // The dock bar object the frame creates (a derived frame may give its own class).
    virtual CDockBar* NewDockBar();

    // Caption: a drag of the bar; sizing borders: a resize of a dynamic bar.
    LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
    // Caption double-click: the bar docks again (its dock context's ToggleDocking).
    LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
    // The close box hides the bars (they stay floating here, hidden).
    void OnClose();
    DECLARE_MESSAGE_MAP()

    CDockBar* m_pDockBar = nullptr;  // child window, deleted with the frame
};
