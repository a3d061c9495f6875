// CStatusBar: the frame's status bar, a control bar made of the system's status control.
// Provides panes from a list of indicator ids (ID_SEPARATOR is a pane whose text the
// program sets, the first of them the message pane where menu and button prompts and the
// idle text appear; other ids show their string, e.g. "NUM", while their update handler
// enables them), pane widths with one or more panes stretching over the free width
// (SBPS_STRETCH), pane texts and styles, and the idle update of indicators through CCmdUI.
// WM_SETTEXT sets the message pane (the frame's WM_SETMESSAGESTRING ends there).
#pragma once

#include "platform/Platform.h"
#include "platform/ControlBar.h"
#include "platform/String.h"

#include <windows.h>
#include <commctrl.h>
#include <vector>

// Pane styles of SetPaneInfo/SetPaneStyle.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS SBT_NOBORDERS  // no sunken edge
#define SBPS_POPOUT SBT_POPOUT        // raised edge (a checked indicator)
#define SBPS_OWNERDRAW SBT_OWNERDRAW  // the owner draws the pane (WM_DRAWITEM)
#define SBPS_DISABLED 0x04000000      // the text is not shown (an indicator that is off)
#define SBPS_STRETCH 0x08000000       // the pane takes a share of the free width

class CStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();

    // Creates the bar on pParentWnd (dwStyle: window and CBRS_* bits). FALSE on failure.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);
    // Same, with the status control's own style bits (SBARS_SIZEGRIP...).
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);

    // One pane per id: ID_SEPARATOR panes start empty (the first one, the message pane,
    // stretches, has no border and shows the AFX_IDS_IDLEMESSAGE text); an indicator's text and width come
    // from its string. FALSE when an indicator has no string (the panes are still made, that one empty).
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    // The pane showing command/indicator nIDFind, -1 when none.
    int CommandToIndex(UINT nIDFind) const;
    // The id of pane nIndex (0 for a bad index).
    UINT GetItemID(int nIndex) const;
    // The pane's rectangle in the bar's client coordinates (empty for a bad index).
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // Id, style (SBPS_*) and width (the text width, without the edges) of pane nIndex.
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    // Replaces them (nothing for a bad index) and lays the panes out again.
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    // The pane's text ("" for a bad index).
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const;
    // Sets the pane's text (shown at once with bUpdate). FALSE for a bad index.
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);

    // The text width of s in the bar's font.
    int TextWidth(LPCTSTR s) const;

    // --- Overrides ------------------------------------------------------------------------
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Enables (shows), checks (pops out) and renames the indicator panes through the route.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    struct Pane {
        UINT nID = 0;
        UINT nStyle = 0;
        int cxText = 0;
        CString strText;
    };
    std::vector<Pane> m_panes;

    // Sends the pane edges and texts to the control.
    void UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
