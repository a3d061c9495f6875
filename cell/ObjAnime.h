// CObjAnime: the playback canvas of the cell animation window. It shows one frame of the
// window's animation (the frame's cell drawn with its rotation, scale and translation) and
// plays the animation on the application's 16 ms tick: a frame stays for its duration in
// ticks, frames of duration 0 are skipped, playback runs forwards or in reverse and wraps
// at the end when the animation loops or repeating is forced, else stops on the last frame.
// The canvas also zooms and hand-scrolls, and prints the frame tables of all animations.
#pragma once

#include "AnimeCanvasInput.h"
#include "AnimeCanvasPlayback.h"
#include "AnimeListingPrint.h"
#include "ObjViewBase.h"

class CAnimeSequence;
class CCellAnimeChildFrmBase;
class CCellDocBase;

class CObjAnime : public CObjViewBase, public CAnimeCanvasPlayback, public CAnimeCanvasInput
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

    // --- printing the frame tables of all animations (ObjAnimePrint.cpp) ---------------------------
    // While printing: the page laid out by OnPrint; otherwise the canvas.
    void OnDraw(CDC* pDC) override;
    // The pages the frame tables took at the last print (0: nothing fits a page).
    int GetPrintPageCount() const { return m_listing.GetPageCount(); }

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Pages past the count are skipped; each page counts the pages again and prints its own.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // "CELL" with the document's path and "CHARACTER" with its linked character path.
    BOOL PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine2(CDC* pDC, CPrintInfo* pInfo) override;

    CCellAnimeChildFrmBase* GetAnimeFrame() const;
    CCellDocBase* GetCellDocument() const;
    CCellAnimeChildFrmBase* GetPlaybackFrame() const override { return GetAnimeFrame(); }
    CCellDocBase* GetPlaybackDocument() const override { return GetCellDocument(); }
    void RepaintCanvas() override { Repaint(); }
    void Repaint();

    // The canvas's mouse and keys (CAnimeCanvasInput) before the message map.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    CCadScrollView& GetInputView() override { return *this; }
    CCellAnimeChildFrmBase* GetInputFrame() const override { return GetAnimeFrame(); }
    void ZoomCanvas(int n, const POINT* centre) override { SetZoom(n, centre); }
    void ShowCanvasStatus(CPoint point) override { ShowPointerStatus(point); }

    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CAnimeListingPrint m_listing;
};
