// CMultiCellAnime: the playback canvas of the multi-cell animation window.
#include "MultiCellAnime.h"

#include "MultiCellAnimeChildFrm.h"
#include "MultiCellDoc.h"

#include "app/Settings.h"
#include "app/TessarinApp.h"
#include "cell/AnimePaneSupport.h"
#include "cell/CellAnimeChildFrmBase.h"
#include "graphics/AnimeSequence.h"
#include "res/ToolCursorsIds.h"
#include "res/ToolIds.h"
#include "res/resource.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CMultiCellAnime, CMultiCellViewBase)

BEGIN_MESSAGE_MAP(CMultiCellAnime, CMultiCellViewBase)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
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
    if (CTessarinApp* app = GetTessarinApp())
        app->ForgetAnimationTarget(this);
}

CCellAnimeChildFrmBase* CMultiCellAnime::GetPlaybackFrame() const
{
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
    const CAnimeFrame& frame = animation->GetFrame(shown);
    transform.angle = static_cast<int>(std::trunc(frame.rotation));
    transform.scaleX = frame.scaleX;
    transform.scaleY = frame.scaleY;
    if (transform.angle != 0)
        transform.flags |= DrawRotate;
    if (frame.scaleX != 1.0f || frame.scaleY != 1.0f)
        transform.flags |= DrawScale;
    return transform;
}

// --- view life -------------------------------------------------------------------------------------

void CMultiCellAnime::OnTimer(UINT_PTR) { OnTick(); }

void CMultiCellAnime::OnDraw(CDC* pDC)
{
    if (m_printing) {
        PrintAnimationPage(pDC);
        return;
    }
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
    if (CTessarinApp* app = GetTessarinApp())
        app->SetActiveAnimationView(this, bActivate);
    m_active = bActivate;
    CMultiCellViewBase::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CMultiCellAnime::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    switch (lHint) {
    case CMultiCellDoc::HintRepaint:
    case 5:
    case CMultiCellDoc::HintPlacementsChanged: RepaintCanvas(); break;
    case CMultiCellDoc::HintSelectionChanged:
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
    if (CTessarinApp* app = GetTessarinApp()) {
        app->SetActiveAnimationView(this, FALSE);
        app->ForgetAnimationTarget(this);
    }
    CMultiCellViewBase::OnDestroy();
}

// --- mouse and keys ---------------------------------------------------------------------------------

namespace {

int EffectiveTool()
{
    CTessarinApp* app = GetTessarinApp();
    return app != nullptr ? app->GetEffectiveTool() : 0;
}

bool KeyHeld(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

void CMultiCellAnime::ZoomAt(CPoint point, bool out)
{
    const CPoint scroll = GetScrollPosition();
    const POINT centre{(scroll.x + point.x) / (int)m_nMag, (scroll.y + point.y) / (int)m_nMag};
    SetMagnification((int)m_nMag + (out ? -1 : 1), &centre);
}

void CMultiCellAnime::OnLButtonDown(UINT, CPoint point)
{
    if (m_leftPressed)
        return;
    SetFocus();
    SetCapture();
    m_leftPressed = TRUE;
    if (KeyHeld(VK_SPACE)) {
        m_mouseState = 1;
        DragScroll(1, point);
    } else if (EffectiveTool() == ID_TOOL_ZOOM) {
        ZoomAt(point, KeyHeld(VK_CONTROL));
        ::ReleaseCapture();
        m_leftPressed = FALSE;
    } else if (EffectiveTool() == ID_TOOL_HAND) {
        DragScroll(1, point);
    }
}

void CMultiCellAnime::OnLButtonUp(UINT, CPoint point)
{
    if (!m_leftPressed)
        return;
    ::ReleaseCapture();
    m_leftPressed = FALSE;
    if (m_mouseState == 1) {
        m_mouseState = 0;
        DragScroll(2, point);
    } else if (EffectiveTool() == ID_TOOL_HAND) {
        DragScroll(2, point);
    }
}

void CMultiCellAnime::OnLButtonDblClk(UINT, CPoint point)
{
    if (EffectiveTool() != ID_TOOL_ZOOM)
        return;
    ZoomAt(point, KeyHeld(VK_CONTROL));
    ::ReleaseCapture();
    m_leftPressed = FALSE;
}

void CMultiCellAnime::OnRButtonDown(UINT, CPoint point)
{
    CTessarinApp* app = GetTessarinApp();
    if (EffectiveTool() == ID_TOOL_ZOOM && app != nullptr && app->m_rButtonOption[CSettings::RButtonZoomOut])
        ZoomAt(point, true);
}

void CMultiCellAnime::OnMouseMove(UINT, CPoint point)
{
    if (m_leftPressed && (m_mouseState == 1 || EffectiveTool() == ID_TOOL_HAND))
        DragScroll(2, point);
    if (m_active && EffectiveTool() == ID_TOOL_ZOOM && ::GetFocus() != GetSafeHwnd())
        SetFocus();
}

BOOL CMultiCellAnime::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        UINT cursor = 0;
        if (KeyHeld(VK_SPACE) || EffectiveTool() == ID_TOOL_HAND)
            cursor = IDC_CURSOR_HAND;
        else if (EffectiveTool() == ID_TOOL_ZOOM)
            cursor = KeyHeld(VK_CONTROL) ? IDC_CURSOR_ZOOM_OUT : IDC_CURSOR_ZOOM_IN;
        if (cursor != 0)
            if (HCURSOR handle = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(cursor))) {
                ::SetCursor(handle);
                return TRUE;
            }
    }
    return CMultiCellViewBase::OnSetCursor(pWnd, nHitTest, message);
}

void CMultiCellAnime::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Tab, ',' and '.' are the window's; every key then goes on to the canvas keys.
    AnimePaneSupport::HandlePaneKeyDown(GetPlaybackFrame(), nChar, nFlags, 0);
    CMultiCellViewBase::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CMultiCellAnime::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    AnimePaneSupport::HandlePaneKeyUp(nChar);
    CMultiCellViewBase::OnKeyUp(nChar, nRepCnt, nFlags);
}
