// CDockContextEx: the drag context of a CControlBarEx. It keeps the platform's drag
// rectangles, dock-bar test and final docking or floating, and adds what frame contexts
// need: a drop onto another docking frame context's caption strip, tab strip or pages
// merges the dragged pages there as tabs; a frame context that may not dock only floats;
// the outline of a dock spans the whole dock bar when it would start a new row or column;
// after every drag or resize the main frame drops emptied frame contexts, redraws the
// captions, lays itself out and stores the docked sizes. Losing the mouse capture ends a
// drag or resize as if the button had been released.
#pragma once

#include "platform/Platform.h"
#include "platform/DockContext.h"

class CControlBarEx;
class CDockFrameWndContext;
class CDockFrameSite;

class CDockContextEx : public CDockContext
{
public:
    // The context of pBar (not owned); the bar owns the context.
    explicit CDockContextEx(CControlBar* pBar);
    ~CDockContextEx() override;

    // Starts a drag from screen point pt as the platform does, then tracks it.
    void StartDrag(CPoint pt) override;
    // The frame context that would take the dragged pages at screen point pt (the window
    // right under it: a mini frame, a tab strip or its tab view, or a docked bar's caption
    // strip), or nullptr; *pTabPos (when given) becomes the tab under pt, -1 for none.
    CDockFrameWndContext* FindDropFrame(CPoint pt, int* pTabPos = nullptr) const;
    // Finds the merge target under the pointer (none for a frame context that may not dock
    // and so floats), then draws the outline as the platform does and keeps what it drew.
    void DrawFocusRect(BOOL bRemoveRect = FALSE) override;
    // Ends a drag: merges into the drop frame, or docks or floats the bar; then the main
    // frame drops empty frame contexts and lays itself out. The context may be deleted on
    // return (its bar's frame context was emptied): callers touch nothing of it afterwards.
    void EndDrag() override;

    // Starts sizing a floating bar by the border nHitTest from screen point pt.
    void StartResize(int nHitTest, CPoint pt) override;
    // Ends a resize: the bar keeps the new width and floats where the outline was; the
    // floating rectangle is kept in its frame context.
    void EndResize() override;

    // The platform's toggle between docked and floating; the bar then places its client.
    void ToggleDocking() override;

    // --- What the loop showed last (read by tests and by the end of a drag) -----------------
    // The frame context the outline showed as a merge target, or nullptr.
    CDockFrameWndContext* GetMergeTarget() const { return m_pMergeTarget; }
    // The last rectangle drawn (screen), kept after it is erased.
    CRect GetDrawnRect() const { return m_rectDrawn; }
    // TRUE when it was drawn with the halftone brush (a floating outcome).
    BOOL WasDrawnHalftone() const { return m_bDrawnHalftone; }

protected:
    // The loop ends without a release (the capture went elsewhere): it ends the drag or
    // resize as the release would (a floating window only clicked stays), redraws the screen
    // and returns TRUE.
    BOOL OnTrackingLost() override;
    // Keys go to a drag as on the platform (Escape cancels); a resize ignores them.
    BOOL OnTrackingKey(const MSG& msg) override;
    // A floating window's caption only clicked: its frame context is activated.
    void OnClickedInPlace() override;
    // The drop frame's tab view for a merge; else the platform's outline, a docked one
    // spanning the dock bar when it starts a new row or column; a frame border thick.
    void GetOutline(CRect* pRect, CSize* pSize, BOOL* pDither) override;
    // White for docking or merging, halftone for floating.
    CBrush* GetOutlineBrush(BOOL bDither) override;
    // Widens (heightens) a docked outline to the whole dock bar under it when its middle lies
    // outside the dock bar's rows (columns).
    void SpanNewRowOrColumn(CRect* pRect);

    // The bar as a CControlBarEx, or nullptr.
    CControlBarEx* GetBarEx() const;
    // The bar's frame context, or nullptr.
    CDockFrameWndContext* GetBarContext() const;
    // The main frame of the bar's frame context (else the dock site when it is the docking
    // main frame) as the docking family's site, or nullptr.
    CDockFrameSite* GetSite() const;
    // The drop frame under the pointer when it takes the dragged pages, else nullptr.
    CDockFrameWndContext* FindMergeTarget(int* pTabPos) const;
    // The end of every drag: the main frame drops emptied frame contexts, redraws the
    // captions, lays itself out and stores the docked sizes; a docked result gets the focus
    // on its selected page. Static: the drag context itself may be gone by then.
    static void TidyUpAfterDrag(CDockFrameSite* site, CDockFrameWndContext* result);

    CDockFrameWndContext* m_pMergeTarget = nullptr;
    CRect m_rectDrawn;
    BOOL m_bDrawnHalftone = FALSE;
};
