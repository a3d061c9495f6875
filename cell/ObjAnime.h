// CObjAnime: the playback canvas of the cell animation window. It shows one frame of the
// window's animation (the frame's cell drawn with its rotation, scale and translation) and
// plays the animation on the application's 16 ms tick: a frame stays for its duration in
// ticks, frames of duration 0 are skipped, playback runs forwards or in reverse and wraps
// at the end when the animation loops or repeating is forced, else stops on the last frame.
// The canvas also zooms and hand-scrolls, and prints the frame tables of all animations.
#pragma once

#include "AnimeCanvasPlayback.h"
#include "ObjViewBase.h"

class CAnimeSequence;
class CCellAnimeChildFrmBase;
class CCellDocBase;

class CObjAnime : public CObjViewBase, public CAnimeCanvasPlayback
{
    DECLARE_DYNCREATE(CObjAnime)
public:
    CObjAnime();
    ~CObjAnime() override;

    // --- the tick target ----------------------------------------------------------------------
    HWND GetAnimationWindow() const override { return GetSafeHwnd(); }

    // --- what the canvas shows ---------------------------------------------------------------
    // The cell of the shown frame (while playing the current one, else the frame list's
    // cursor row); -1 without an animation or for a frame out of range.
    int GetCurrentCell() override;
    // The shown frame's translation; (0, 0) out of range, (-1, -1) without an animation.
    void GetDrawOffset(POINT& offset) override;
    // The shown frame's rotation (truncated to whole degrees) and scales.
    void GetDrawTransform(DrawTransform& transform) override;

    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

protected:
    CCellAnimeChildFrmBase* GetAnimeFrame() const;
    CCellDocBase* GetCellDocument() const;
    CCellAnimeChildFrmBase* GetPlaybackFrame() const override { return GetAnimeFrame(); }
    CCellDocBase* GetPlaybackDocument() const override { return GetCellDocument(); }
    void RepaintCanvas() override { Repaint(); }
    void Repaint();

    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Zooms in (out with Ctrl) about the canvas point under the client point.
    void ZoomAt(CPoint point, bool out);
    DECLARE_MESSAGE_MAP()

    int m_buttonDown = 0;
    int m_active = 0;
};
