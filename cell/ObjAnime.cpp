// CObjAnime: the playback canvas of the cell animation window.
#include "ObjAnime.h"

#include "AnimePaneSupport.h"
#include "CellAnimeChildFrmBase.h"
#include "CellAnimeViewBase.h"
#include "CellDocBase.h"
#include "ObjAnimeChildFrm.h"

#include "docbase/EditorContext.h"
#include "docbase/Settings.h"
#include "graphics/AnimeSequence.h"
#include "res/resource.h"

// Tells the canvas base what to draw from the animation's shown frame, and repaints when a
// document hint or a playback step changes it. The cell, the offset and the transform are looked
// up separately, so each lookup checks the animation and the frame's range for itself. The clock
// learns of the view when it is activated and is told to forget it in OnDestroy and again in the
// destructor. Mouse and key input is offered to the canvas input handler before the message map
// sees it.
IMPLEMENT_DYNCREATE(CObjAnime, CObjViewBase)

BEGIN_MESSAGE_MAP(CObjAnime, CObjViewBase)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CObjAnime::CObjAnime()
{
    // A stored magnification outside MinZoom to MaxZoom is ignored, and m_nMag keeps the value the
    // base gave it.
    if (const CSettings* settings = EditorSettings()) {
        const int m = settings->m_defaultWindow[CSettings::DwAnimeMagnification];
        if (m >= MinZoom && m <= MaxZoom)
            m_nMag = m;
    }
    m_drawSelection = 0;
    m_rangeShown = 0;
}

CObjAnime::~CObjAnime()
{
    // OnDestroy does this too, but a view deleted without ever having a window gets no WM_DESTROY.
    if (IAnimationClock* clock = EditorAnimationClock())
        clock->ForgetAnimationTarget(this);
}

CCellAnimeChildFrmBase* CObjAnime::GetAnimeFrame() const
{
    return dynamic_cast<CCellAnimeChildFrmBase*>(GetParentFrame());
}

CCellDocBase* CObjAnime::GetCellDocument() const { return dynamic_cast<CCellDocBase*>(m_pDocument); }

void CObjAnime::Repaint()
{
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

// --- the shown frame ----------------------------------------------------------------------------

int CObjAnime::GetCurrentCell()
{
    CAnimeSequence* animation = GetAnimation();
    const int shown = GetShownFrame();
    if (animation == nullptr || shown < 0 || shown >= animation->GetFrameCount())
        return -1;
    return animation->GetFrame(shown).cell;
}

void CObjAnime::GetDrawOffset(POINT& offset)
{
    CAnimeSequence* animation = GetAnimation();
    if (animation == nullptr) {
        offset = POINT{-1, -1};
        return;
    }
    const int shown = GetShownFrame();
    if (shown < 0 || shown >= animation->GetFrameCount()) {
        offset = POINT{0, 0};
        return;
    }
    offset = POINT{animation->GetFrame(shown).x, animation->GetFrame(shown).y};
}

void CObjAnime::GetDrawTransform(DrawTransform& transform)
{
    CAnimeSequence* animation = GetAnimation();
    const int shown = GetShownFrame();
    // Without a shown frame the caller's transform is left untouched, not reset.
    if (animation == nullptr || shown < 0 || shown >= animation->GetFrameCount())
        return;
    // Cleared before the frame puts its values in, so that nothing from the caller's earlier
    // transform stays.
    transform.Clear();
    animation->GetFrame(shown).PutTransform(transform);
}

// --- playback ------------------------------------------------------------------------------------

void CObjAnime::OnTimer(UINT_PTR) { OnTick(); }

// --- view life -------------------------------------------------------------------------------------

void CObjAnime::OnInitialUpdate()
{
    CObjViewBase::OnInitialUpdate();
    if (auto* frame = dynamic_cast<CObjAnimeChildFrm*>(GetParentFrame()))
        frame->RestorePaneLayout();
}

void CObjAnime::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    SetCanvasActive(bActivate != FALSE);
    // The properties are taken over only when this view is itself the one activated, while the
    // clock hears of activation and deactivation alike.
    if (bActivate && pActivateView == this)
        AnimePaneSupport::TakeOverProperties(this);
    if (IAnimationClock* clock = EditorAnimationClock())
        clock->SetActiveAnimationView(this, bActivate);
    CObjViewBase::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CObjAnime::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    switch (lHint) {
    case 4:
        // The hint object is no object but a cell index packed into the pointer, so it must not be
        // dereferenced. With cell 5 changed, the canvas repaints only while its shown frame uses
        // cell 5.
        if (static_cast<int>(reinterpret_cast<INT_PTR>(pHint)) == GetCurrentCell())
            Repaint();
        break;
    case 2:
    case 5: Repaint(); break;
    case 16:
        // Playback does not advance while the initial update is pending, and a tick for which
        // Advance returns false costs no repaint.
        if (!m_initialUpdatePending && m_playback.Advance(GetAnimation()))
            Repaint();
        break;
    default: break;
    }
}

void CObjAnime::OnDestroy()
{
    // The clock lets go of the view before the base handles the destruction, so no tick is aimed
    // at a window that is going away.
    if (IAnimationClock* clock = EditorAnimationClock()) {
        clock->SetActiveAnimationView(this, FALSE);
        clock->ForgetAnimationTarget(this);
    }
    AnimePaneSupport::ReleaseProperties(this);
    CObjViewBase::OnDestroy();
}

// --- mouse and keys ---------------------------------------------------------------------------------

BOOL CObjAnime::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A message the canvas input takes stops here: the base class and the message map do not see
    // it.
    return HandleCanvasInput(message, wParam, lParam, pResult) ||
           CObjViewBase::OnWndMsg(message, wParam, lParam, pResult);
}
