// CMultiCellAnime: the playback canvas of the multi-cell animation window.
#include "MultiCellAnime.h"

#include "MultiCellAnimeChildFrm.h"
#include "MultiCellDoc.h"

#include "docbase/EditorContext.h"
#include "cell/CellAnimeChildFrmBase.h"
#include "graphics/AnimeSequence.h"
#include "res/resource.h"

// Plays a multi-cell animation in a view, using the animation number that the parent frame or the
// document gives. Ticks move the playback on; the getters look up the shown frame and give its
// multi-cell number, offset and transform. The playback's times are copied into the view's own
// fields before the canvas is drawn. The view tells a shared animation clock when it becomes
// active or inactive, and the clock has to forget it before it goes.
IMPLEMENT_DYNCREATE(CMultiCellAnime, CMultiCellViewBase)

BEGIN_MESSAGE_MAP(CMultiCellAnime, CMultiCellViewBase)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMultiCellAnime::CMultiCellAnime()
{
    m_selectionMarksShown = FALSE;
    m_originMarkersShown = FALSE;
    // The placements play inside a frame, so every tick changes the picture.
    m_repaintEveryTick = true;
}

CMultiCellAnime::~CMultiCellAnime()
{
    // Repeats the removal done in OnDestroy, which does not run for a view whose window was never
    // created; the clock must not keep a pointer to a dead view.
    if (IAnimationClock* clock = EditorAnimationClock())
        clock->ForgetAnimationTarget(this);
}

CCellAnimeChildFrmBase* CMultiCellAnime::GetPlaybackFrame() const
{
    // Gives null when the parent is missing or is another kind of frame, so callers have to test
    // the result.
    return dynamic_cast<CCellAnimeChildFrmBase*>(GetParentFrame());
}

CCellDocBase* CMultiCellAnime::GetPlaybackDocument() const { return GetMultiCellDocument(); }

int CMultiCellAnime::GetAnimationIndex()
{
    CCellAnimeChildFrmBase* frame = GetPlaybackFrame();
    if (frame == nullptr)
        return -1;
    const int index = frame->GetCurrentAnimation();
    CCellDocBase* doc = GetPlaybackDocument();
    // Only a frame answer of exactly -1 falls back to the document's current animation; without a
    // frame the result is -1 even if a document exists.
    return index == -1 && doc != nullptr ? doc->GetCurrentAnimation() : index;
}

void CMultiCellAnime::SyncTimes()
{
    m_runningTime = m_playback.GetRunningTime();
    m_frameTime = m_playback.GetFrameTime();
}

void CMultiCellAnime::RepaintCanvas()
{
    SyncTimes();
    if (GetSafeHwnd() != nullptr) {
        Invalidate(TRUE);
        // Paints at once instead of leaving the invalidated area to a later paint message.
        UpdateWindow();
    }
}

// --- the shown frame ----------------------------------------------------------------------------

int CMultiCellAnime::GetAnimeMultiCell()
{
    CAnimeSequence* animation = GetAnimation();
    const int shown = GetShownFrame();
    if (animation == nullptr || shown < 0 || shown >= animation->GetFrameCount())
        return -1;
    return animation->GetFrame(shown).cell;
}

POINT CMultiCellAnime::GetAnimeOffset()
{
    CAnimeSequence* animation = GetAnimation();
    // The two failures differ: no animation gives (-1, -1), while an animation without a valid
    // shown frame gives (0, 0).
    if (animation == nullptr)
        return POINT{-1, -1};
    const int shown = GetShownFrame();
    if (shown < 0 || shown >= animation->GetFrameCount())
        return POINT{0, 0};
    return POINT{animation->GetFrame(shown).x, animation->GetFrame(shown).y};
}

DrawTransform CMultiCellAnime::GetAnimeTransform()
{
    DrawTransform transform;
    transform.Clear();
    CAnimeSequence* animation = GetAnimation();
    const int shown = GetShownFrame();
    if (animation == nullptr || shown < 0 || shown >= animation->GetFrameCount())
        return transform;
    animation->GetFrame(shown).PutTransform(transform);
    return transform;
}

// --- view life -------------------------------------------------------------------------------------

void CMultiCellAnime::OnTimer(UINT_PTR) { OnTick(); }

void CMultiCellAnime::OnDraw(CDC* pDC)
{
    if (m_listing.IsPrinting()) {
        m_listing.DrawPage(pDC);
        return;
    }
    // A plain window repaint does not pass through RepaintCanvas, so the times are copied here
    // too.
    SyncTimes();
    CMultiCellViewBase::OnDraw(pDC);
}

void CMultiCellAnime::OnInitialUpdate()
{
    CMultiCellViewBase::OnInitialUpdate();
    if (auto* frame = dynamic_cast<CMultiCellAnimeChildFrm*>(GetParentFrame()))
        frame->RestorePaneLayout();
}

void CMultiCellAnime::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (IAnimationClock* clock = EditorAnimationClock())
        clock->SetActiveAnimationView(this, bActivate);
    SetCanvasActive(bActivate != FALSE);
    CMultiCellViewBase::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CMultiCellAnime::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    switch (lHint) {
    case CMultiCellDoc::HintRepaint:
    case 5:
    case CMultiCellDoc::HintPlacementsChanged: RepaintCanvas(); break;
    case CMultiCellDoc::HintSelectionChanged:
        // The hint pointer carries a multi-cell number, not an object, and must not be
        // dereferenced; a number other than the shown one causes no repaint.
        if (static_cast<int>(reinterpret_cast<INT_PTR>(pHint)) == GetAnimeMultiCell())
            RepaintCanvas();
        break;
    case 16:
        // The document's advance notice: one tick without the timer, wrapping at the end.
        if (!m_initialUpdatePending && m_playback.Advance(GetAnimation()))
            RepaintCanvas();
        break;
    default: break;
    }
}

void CMultiCellAnime::OnDestroy()
{
    if (IAnimationClock* clock = EditorAnimationClock()) {
        clock->SetActiveAnimationView(this, FALSE);
        clock->ForgetAnimationTarget(this);
    }
    CMultiCellViewBase::OnDestroy();
}

// --- mouse and keys ---------------------------------------------------------------------------------

BOOL CMultiCellAnime::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The base class sees a message only when the canvas has not handled it.
    return HandleCanvasInput(message, wParam, lParam, pResult) ||
           CMultiCellViewBase::OnWndMsg(message, wParam, lParam, pResult);
}
