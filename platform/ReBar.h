// Rebars: CReBarCtrl (the system's rebar control: bands holding child windows) and CReBar
// (a control bar made of that control, id AFX_IDW_REBAR, that holds tool bars, combo
// boxes and other windows as bands with optional texts such as "Calc:", and tells its
// frame to lay out again when its height changes).
#pragma once

#include "platform/Platform.h"
#include "platform/ControlBar.h"

#include <windows.h>
#include <commctrl.h>

#include <set>

class CBitmap;

// The system's rebar control. Members send the control's messages to m_hWnd and return
// its answer (FALSE/-1/0 on failure, as the control answers).
class CReBarCtrl : public CWnd
{
    DECLARE_DYNAMIC(CReBarCtrl)
public:
    CReBarCtrl();
    // Creates the control (dwStyle: window and RBS_/CCS_ bits). FALSE on failure.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    UINT GetBandCount() const;
    // Band data of band uBand (fMask says which fields); FALSE for a bad index.
    BOOL GetBandInfo(UINT uBand, REBARBANDINFOA* prbbi) const;
    BOOL SetBandInfo(UINT uBand, REBARBANDINFOA* prbbi);
    // Inserts a band before uIndex (-1 at the end); FALSE on failure.
    BOOL InsertBand(UINT uIndex, REBARBANDINFOA* prbbi);
    BOOL DeleteBand(UINT uBand);
    // Gives band uBand its full (ideal) width, shrinking the others of its row.
    void MaximizeBand(UINT uBand);
    void MinimizeBand(UINT uBand);
    // The index of the band with id uBandID, -1 when none.
    int IDToIndex(UINT uBandID) const;
    // Height of all rows.
    UINT GetBarHeight() const;
    UINT GetRowCount() const;
    // The band's rectangle in the control's client coordinates; FALSE for a bad index.
    BOOL GetRect(UINT uBand, LPRECT prc) const;
};

class CReBar : public CControlBar
{
    DECLARE_DYNAMIC(CReBar)
public:
    CReBar();

    // Creates the bar (dwCtrlStyle: RBS_*; dwStyle: window and CBRS_* bits). FALSE on failure.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                        UINT nID = AFX_IDW_REBAR);

    // Adds pBar (a tool bar or any window; it becomes a child of the rebar) as a new band
    // with an optional text and background bitmap and band style dwStyle (RBBS_*, e.g.
    // RBBS_NOGRIPPER). The band's minimum and ideal sizes come from the window (a control
    // bar's own horizontal size). FALSE when pBar has no window or the control refused.
    BOOL AddBar(CWnd* pBar, LPCTSTR pszText = nullptr, CBitmap* pbmp = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    // Same with text and background colours instead of a bitmap.
    BOOL AddBar(CWnd* pBar, COLORREF clrFore, COLORREF clrBack, LPCTSTR pszText = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS);

    // The bar's rebar control (the same window).
    CReBarCtrl& GetReBarCtrl() const;

    // Height of the bands (plus borders); the whole width stretched.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    // The bands' windows get their own idle update with the frame's descendants.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // Clears the row breaks the control gave bands without grippers when it wrapped them at
    // a narrower width, so that they lie side by side again wherever the width allows. Breaks
    // the program asked for (RBBS_BREAK given with the band's style) stay. Runs by itself
    // whenever the bar's width changes, once a bar has asked for it.
    void RejoinWrappedBands();
    // Has the bar rejoin wrapped bands by itself on every change of its width. Off by
    // default: bars whose frames size themselves by their rows keep the rows they have.
    void SetRejoinOnResize(bool rejoin) { m_rejoinOnResize = rejoin; }

protected:
    // Notes the row breaks the program asks for, and rejoins wrapped bands after the control
    // took a new width.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL AddBarCommon(CWnd* pBar, REBARBANDINFOA& info);
    // RBN_HEIGHTCHANGE: the frame lays out again.
    void OnHeightChange(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void NoteAskedBreak(const REBARBANDINFOA* info, HWND child);

    // The windows of the bands whose row break the program asked for.
    std::set<HWND> m_askedBreaks;
    // The width the bands were last rejoined at, and whether the bar is rejoining now.
    int m_layoutWidth = -1;
    bool m_rejoining = false;
    bool m_rejoinOnResize = false;
};
