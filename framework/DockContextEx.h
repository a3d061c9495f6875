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
class CMDIDockFrameWnd;

class CDockContextEx : public CDockContext {
public:
    // The context of pBar (not owned); the bar owns the context.
    explicit CDockContextEx(CControlBar* pBar);
    ~CDockContextEx() override;

    // Starts a drag from screen point pt as the platform does, then tracks it.
    void StartDrag(CPoint pt) override;
    // The rectangles follow the pointer to pt (screen); the dock side under them is found
    // again; the outline is redrawn.
    void Move(CPoint pt);
    // The frame context that would take the dragged pages at screen point pt (the window
    // right under it: a mini frame, a tab strip or its tab view, or a docked bar's caption
    // strip), or nullptr; *pTabPos (when given) becomes the tab under pt, -1 for none.
    CDockFrameWndContext* FindDropFrame(CPoint pt, int* pTabPos = nullptr) const;
    // Draws the outline of the outcome under the pointer in place of the last one: the drop
    // frame's tab view for a merge, the dock outline (spanning the dock bar when it starts a
    // new row or column), else the floating frame; white for docking or merging, halftone
    // for floating. bRemoveRect erases it.
    void DrawFocusRect(BOOL bRemoveRect = FALSE) override;
    // The modal loop. FALSE (nothing done) when another window holds the capture, the user
    // cancelled (Escape, right button) or a quit message came (it is posted again); TRUE when
    // the drag or resize ended by the release or by the loss of the capture.
    BOOL Track() override;
    // Ends a drag: merges into the drop frame, or docks or floats the bar; then the main
    // frame drops empty frame contexts and lays itself out. The context may be deleted on
    // return (its bar's frame context was emptied): callers touch nothing of it afterwards.
    void EndDrag();

    // Starts sizing a floating bar by the border nHitTest from screen point pt.
    void StartResize(int nHitTest, CPoint pt) override;
    // The dragged border follows pt; an outline off the virtual screen is not taken.
    void Stretch(CPoint pt);
    // Ends a resize: the bar keeps the new width and floats where the outline was; the
    // floating rectangle is kept in its frame context.
    void EndResize();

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
    // The bar as a CControlBarEx, or nullptr.
    CControlBarEx* GetBarEx() const;
    // The bar's frame context, or nullptr.
    CDockFrameWndContext* GetBarContext() const;
    // The main frame of the bar's frame context, or nullptr.
    CMDIDockFrameWnd* GetMainFrame() const;
    // The drop frame under the pointer when it takes the dragged pages, else nullptr.
    CDockFrameWndContext* FindMergeTarget(int* pTabPos) const;

    CDockFrameWndContext* m_pMergeTarget = nullptr;
    CRect m_rectDrawn;
    BOOL m_bDrawnHalftone = FALSE;
};
