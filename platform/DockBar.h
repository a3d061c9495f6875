// CDockBar: the bar along one edge of a frame (or inside a floating mini frame) that holds
// docked control bars in rows (top and bottom edges) or columns (left and right edges).
// The bars are kept in m_arrBars: entry 0 is always NULL, and each row ends with a NULL,
// so an empty dock bar holds the single entry NULL and one bar is {NULL, bar, NULL}.
// The layout (CalcFixedLayout) is virtual so that a derived dock bar can lay its rows out
// its own way with the helpers below; it runs while the frame lays out its bars
// (WM_SIZEPARENT), which also tells the dock bar the rectangle it may fill.
#pragma once

#include "platform/ControlBar.h"
#include "platform/Collections.h"

#include <utility>
#include <vector>

class CControlBarInfo;

class CDockBar : public CControlBar
{
    DECLARE_DYNCREATE(CDockBar)
public:
    // bFloating: the dock bar of a floating mini frame.
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;

    // Creates the dock bar as child nID (AFX_IDW_DOCKBAR_*) of pParentWnd; dwStyle holds the
    // window style and the CBRS_ALIGN_* side. Makes the bar one of the frame's bars (the
    // main frame's, also for a floating dock bar, whose parent is a mini frame). FALSE on failure.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    BOOL m_bFloating;  // this is the dock bar of a floating mini frame
    // The docked bars (CControlBar*) row by row; NULL first and after every row.
    CPtrArray m_arrBars;

    // --- Docking --------------------------------------------------------------------------
    // Docks pBar here: taken out of the dock bar that held it, made a child of this dock bar
    // and given this side's alignment. lpRect (screen) chooses the row and the place in the
    // row by its middle; nullptr puts the bar in a new row after the others. Lays the frame out.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Takes pBar out of the rows (an emptied row disappears); FALSE when it was not here.
    // A floating dock bar left without bars hides its mini frame and has it destroyed
    // shortly after (at the next message), never while its caller still runs.
    BOOL RemoveControlBar(CControlBar* pBar);
    // Where pBar sits in m_arrBars, or -1.
    int FindBar(CControlBar* pBar) const;
    // The bar at index nPos of m_arrBars (nullptr for a row end or a bad index).
    CControlBar* GetDockedControlBar(int nPos) const;
    // Number of bars held (hidden ones too) / of the visible ones.
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    // The index at which a bar dropped at rect (screen) goes: inserts pBar into m_arrBars
    // there (a new row when ptMid lies outside every row) and returns the index.
    int Insert(CControlBar* pBar, CRect rect, CPoint ptMid);

    // --- Layout ----------------------------------------------------------------------------
    // Lays the rows out and answers the dock bar's size: the rows one after the other, each
    // as high (wide) as its largest bar; with bStretch the long side is 32767. Moves the bars
    // unless the frame is only measuring (m_bLayoutQuery).
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Nothing to update: the docked bars update themselves.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // TRUE.
    BOOL IsDockBar() const override;

    // The rectangle of the frame's free area this dock bar was offered in the running layout
    // (client coordinates of the frame).
    CRect m_rectLayout;
    // TRUE while the frame only measures (no window may move).
    BOOL m_bLayoutQuery = FALSE;

    // Fills a dock state record for this dock bar (ids, rows, floating position).
    void GetBarInfo(CControlBarInfo* pInfo) const;
    // Makes pBar this dock bar's: its side's alignment (and CBRS_FLOATING here), its dock bar
    // pointer and its parent window. m_arrBars is not touched.
    void TakeBar(CControlBar* pBar);
    // Makes m_arrBars well formed again: NULL first, no empty rows, NULL at the end.
    void Normalize();

protected:
    // The CalcDynamicLayout mode the layout asks pBar with: floating-sized bars the most
    // recent width, bars of a horizontal dock bar the horizontal dock size, else vertical.
    DWORD LayoutModeFor(const CControlBar* pBar) const;
    // Gives pBar the rectangle (dock-bar client coordinates): the move is collected and done
    // by FlushBarMoves; unless measuring, the rectangle becomes the bar's most recent docked
    // position in its dock context.
    void PlaceBar(CControlBar* pBar, const CRect& rect);
    // Carries out the collected moves (nothing when measuring).
    void FlushBarMoves();

    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    // The floating dock bar keeps its mini frame shown only while it has a visible bar.
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // A bar destroyed while docked here is taken out of the rows.
    LRESULT OnParentNotify(WPARAM wParam, LPARAM lParam);
    // The bars still docked here forget this dock bar.
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

    std::vector<std::pair<CControlBar*, CRect>> m_moves;
};
