// CMultiCellAnime: the playback canvas of the multi-cell animation window. It shows the
// multi-cell of the shown frame of the window's animation, translated, scaled and rotated
// by the frame, with every placement playing its own cell animation: a placement whose
// Reset is 1 follows the frame time (its cell animation starts again with every frame), one
// whose Reset is 0 the running time (it runs on across frames). Playback runs on the
// application's 16 ms tick (see CAnimeCanvasPlayback); the canvas zooms and hand-scrolls,
// and prints the listing of all multi-cell animations (MultiCellAnimePrint.cpp).
#pragma once

#include "MultiCellViewBase.h"

#include "cell/AnimeCanvasInput.h"
#include "cell/AnimeCanvasPlayback.h"
#include "cell/AnimeListingPrint.h"

class CMultiCellAnime : public CMultiCellViewBase, public CAnimeCanvasPlayback, public CAnimeCanvasInput
{
    DECLARE_DYNCREATE(CMultiCellAnime)
public:
    // The base's canvas without selection marks and origin markers; stopped, ready, times 0.
    CMultiCellAnime();
    ~CMultiCellAnime() override;

    HWND GetAnimationWindow() const override { return GetSafeHwnd(); }

    // --- what the canvas shows -----------------------------------------------------------------
    // The multi-cell of the shown frame; -1 without an animation or for a frame out of range.
    virtual int GetAnimeMultiCell();
    // The shown frame's translation; (0, 0) out of range, (-1, -1) without an animation.
    virtual POINT GetAnimeOffset();
    // The shown frame's rotation (cut to whole degrees) and scales; flags 0 without a frame.
    virtual DrawTransform GetAnimeTransform();
    // The window's animation index, -1 without a window.
    virtual int GetCurrentAnimation() { return GetAnimationIndex(); }
    int GetCurrentMultiCell() override { return GetAnimeMultiCell(); }
    POINT GetViewOffset() override { return GetAnimeOffset(); }
    DrawTransform GetGroupTransform() override { return GetAnimeTransform(); }

    // --- playback (the window's commands) --------------------------------------------------------
    // Stop: frame 0, times 0; Stop where it stands; step the frame table while stopped.
    void RewindPlayback() { StopAndRewind(); }
    void StopPlayback() { Stop(); }
    void StepNextFrame() { StepForward(); }
    void StepPreviousFrame() { StepBackward(); }
    // The window's animation or, when it gives none (-1), the document's current one.
    int GetAnimationIndex() override;

    // --- printing the listing (MultiCellAnimePrint.cpp) ------------------------------------------
    // Pages past the count are skipped; each page counts the pages again and prints its own.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine2(CDC* pDC, CPrintInfo* pInfo) override;

    // --- framework ----------------------------------------------------------------------------
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    // The listing of the document's animations, as the cell animation canvas prints it.
    CAnimeListingPrint m_listing;
    // The pages the listing took at the last print (0: nothing fits a page).
    int m_printPages = 0;

protected:
    CCellAnimeChildFrmBase* GetPlaybackFrame() const override;
    CCellDocBase* GetPlaybackDocument() const override;
    void RepaintCanvas() override;
    // The base's two times follow the playback's.
    void SyncTimes();
    // The canvas's mouse and keys (CAnimeCanvasInput) before the message map.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    CCadScrollView& GetInputView() override { return *this; }
    CCellAnimeChildFrmBase* GetInputFrame() const override { return GetPlaybackFrame(); }
    void ZoomCanvas(int n, const POINT* centre) override { SetMagnification(n, centre); }
    // The read-out of the multi-cell shown, without a position.
    void ShowCanvasStatus(CPoint point) override { ShowPointerStatus(point, false); }

    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
