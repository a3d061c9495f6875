// CDockContext: the drag context of a dockable control bar. It runs the modal loops that
// move a bar between the frame's edges and floating (StartDrag) and that size a floating
// bar by its frame's borders (StartResize), drawing the outline of the outcome on the
// screen as it goes (CDC::DrawDragRect, halftone brush); it finds the dock bar under the
// dragged outline, lets the Ctrl key force floating and Escape or the right button cancel,
// and docks or floats the bar when the left button is released. It also toggles a bar
// between docked and floating (double-click), remembering where the bar was last docked
// and where it last floated. The steps are virtual so that a derived context can take over
// some and keep the others.
#pragma once

#include "platform/ControlBar.h"
#include "platform/Gdi.h"

class CDockBar;

class CDockContext
{
public:
    // The context of pBar (not owned); the bar owns the context.
    explicit CDockContext(CControlBar* pBar);
    virtual ~CDockContext();
    CDockContext(const CDockContext&) = delete;
    CDockContext& operator=(const CDockContext&) = delete;

    // --- Drag --------------------------------------------------------------------------------
    // Starts dragging the bar from screen point pt: the outlines of the docked-horizontal,
    // docked-vertical and floating outcomes are made from the bar's window rectangle and
    // its dynamic sizes, the first outline is drawn and Track runs until the button is up.
    // A floating bar released before the pointer left the system's drag distance around pt
    // was only clicked: it stays where it floats (OnClickedInPlace), wherever its outline lay.
    virtual void StartDrag(CPoint pt);
    // The outlines follow the pointer to pt (screen); the dock bar under them is looked up
    // (none while Ctrl forces floating); the outline is redrawn.
    void Move(CPoint pt);
    // Ends a drag: docks the bar in the dock bar under the outline, or floats it at the
    // outline's top-left; remembers that place. Track calls it at the release.
    virtual void EndDrag();

    // --- Resize of a floating bar ------------------------------------------------------------
    // Starts sizing the floating bar by the border nHitTest (HTLEFT...HTBOTTOMRIGHT) from pt.
    virtual void StartResize(int nHitTest, CPoint pt);
    // The dragged border follows pt; the bar's dynamic layout gives the size; an outline
    // that would leave the virtual screen entirely is not taken.
    void Stretch(CPoint pt);
    // Ends a resize: the bar keeps the new width and floats at the outline's place. Track
    // calls it at the release.
    virtual void EndResize();

    // --- Double-click ---------------------------------------------------------------------------
    // Floats a docked bar at its remembered float position, or docks a floating bar where
    // it was last docked (else on the first side it may dock on).
    virtual void ToggleDocking();

    // --- The loop and its drawing --------------------------------------------------------------
    // The modal tracking loop: captures the mouse on the bar and handles moves, keys and the
    // release (EndDrag or EndResize). TRUE when the drag or resize ended with the release;
    // FALSE when another window had the capture, the user cancelled or a quit message came
    // (it is posted again); when the capture was lost, what OnTrackingLost returns.
    virtual BOOL Track();
    // Prepares a loop (screen DC, nothing drawn yet).
    void InitLoop();
    // Erases the outline, gives the capture and the screen DC back.
    void CancelLoop();
    // Draws the outline of the current outcome (GetOutline) in place of the last one with
    // the brush GetOutlineBrush gives (bRemoveRect: only erases the last one).
    virtual void DrawFocusRect(BOOL bRemoveRect = FALSE);
    // Ctrl down forces floating, up lets the bar dock again; redraws.
    void OnKey(int nChar, BOOL bDown);
    // The CBRS_ALIGN_* side of the dock bar the current outline can dock on, 0 for none.
    DWORD CanDock();
    // The dock bar of side dwOverDockStyle under the current outline, or nullptr.
    CDockBar* GetDockBar(DWORD dwOverDockStyle);

    // --- State (public so that a derived context and the frame can use it) -----------------
    CControlBar* m_pBar;          // the bar
    CFrameWnd* m_pDockSite;       // the frame it docks in
    DWORD m_dwDockStyle = 0;      // sides it may dock on (CBRS_ALIGN_*, CBRS_FLOAT_MULTI)
    DWORD m_dwOverDockStyle = 0;  // side under the outline now (0: floating)
    DWORD m_dwStyle = 0;          // the bar's style when the loop started
    BOOL m_bFlip = FALSE;         // the floating outline is the vertical one
    BOOL m_bForceFrame = FALSE;   // Ctrl is down: float whatever lies under the outline
    BOOL m_bDragging = FALSE;     // the loop drags (FALSE: it resizes)
    BOOL m_bTracking = FALSE;     // the loop runs
    BOOL m_bHeldInPlace = FALSE;  // a floating bar's drag has not left the drag distance yet
    CPoint m_ptStart;             // where the drag started (screen)
    int m_nHitTest = 0;           // border being dragged in a resize

    CPoint m_ptLast;             // last pointer position (screen)
    CRect m_rectLast;            // the outline drawn last (screen)
    CSize m_sizeLast;            // its thickness
    BOOL m_bDitherLast = FALSE;  // it was drawn with the halftone brush
    CRect m_rectDragHorz;        // outline of the bar docked horizontally (screen)
    CRect m_rectDragVert;        // docked vertically
    CRect m_rectFrameDragHorz;   // floating frame, horizontal (screen)
    CRect m_rectFrameDragVert;   // floating frame, vertical
    CRect m_rectRequestedSize;   // resize: the bar's rectangle as the pointer asks it
    CRect m_rectActualSize;      // resize: the bar's rectangle its layout gives
    CRect m_rectFrameBorders;    // resize: the frame's borders around the bar

    // Remembered places.
    UINT m_uMRUDockID = 0;                     // dock bar the bar was last docked in (0: none yet)
    CRect m_rectMRUDockPos;                    // its rectangle there (dock-bar client coordinates)
    DWORD m_dwMRUFloatStyle = CBRS_ALIGN_TOP;  // style it last floated with
    CPoint m_ptMRUFloatPos;                    // screen point it last floated at; (-1,-1): none yet

protected:
    // --- Steps of the loop and of the drawing that a derived context may change --------------
    // The loop ends without a release: the bar lost the capture or the loop was stopped. Here
    // it cancels (outline erased, nothing moved) and returns FALSE; Track returns the result.
    virtual BOOL OnTrackingLost();
    // A key message inside the loop; FALSE cancels the loop. Here Escape cancels a drag or a
    // resize and the other keys go to OnKey during a drag.
    virtual BOOL OnTrackingKey(const MSG& msg);
    // A floating bar's drag ended by a release within the drag distance: the loop was
    // cancelled and nothing moved. Here nothing more.
    virtual void OnClickedInPlace();
    // The drag of a floating bar whose pointer has not yet left the drag distance of its start.
    BOOL IsHeldInPlace() const { return m_bDragging && m_bHeldInPlace; }
    // The outline of the current outcome (screen), its thickness, and whether it is the
    // floating kind (*pDither). Here the docked outlines are 2 pixels thick and the floating
    // one (and a resize's) a frame border thick.
    virtual void GetOutline(CRect* pRect, CSize* pSize, BOOL* pDither);
    // The brush of an outline of the given kind. Here always the halftone brush.
    virtual CBrush* GetOutlineBrush(BOOL bDither);

    // The screen DC the outline is drawn on while the loop runs.
    CDC* m_pDC = nullptr;
    // Screen point of a mouse message of the loop (its coordinates are the bar's client ones).
    CPoint PointOf(const MSG& msg) const;
};
