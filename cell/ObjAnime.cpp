// CObjAnime: the playback canvas of the cell animation window.
#include "ObjAnime.h"

#include "AnimePaneSupport.h"
#include "CellAnimeChildFrmBase.h"
#include "CellAnimeViewBase.h"
#include "CellDocBase.h"
#include "ObjAnimeChildFrm.h"

#include "app/Settings.h"
#include "app/TessarinApp.h"
#include "graphics/AnimeSequence.h"
#include "res/ToolCursorsIds.h"
#include "res/ToolIds.h"
#include "res/resource.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CObjAnime, CObjViewBase)

BEGIN_MESSAGE_MAP(CObjAnime, CObjViewBase)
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

CObjAnime::CObjAnime()
{
    if (CTessarinApp* app = GetTessarinApp()) {
        const int m = app->m_defaultWindow[CSettings::DwAnimeMagnification];
        if (m >= MinZoom && m <= MaxZoom)
            m_nMag = m;
    }
    m_drawSelection = 0;
    m_rangeShown = 0;
}

CObjAnime::~CObjAnime()
{
    if (CTessarinApp* app = GetTessarinApp())
        app->ForgetAnimationTarget(this);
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
    if (animation == nullptr || shown < 0 || shown >= animation->GetFrameCount())
        return;
    const CAnimeFrame& frame = animation->GetFrame(shown);
    transform.Clear();
    transform.angle = static_cast<int>(std::trunc(frame.rotation));
    transform.scaleX = frame.scaleX;
    transform.scaleY = frame.scaleY;
    transform.flags = 0;
    if (transform.angle != 0)
        transform.flags |= DrawRotate;
    if (frame.scaleX != 1.0f || frame.scaleY != 1.0f)
        transform.flags |= DrawScale;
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
    m_active = bActivate ? 1 : 0;
    if (bActivate && pActivateView == this)
        AnimePaneSupport::TakeOverProperties(this);
    if (CTessarinApp* app = GetTessarinApp())
        app->SetActiveAnimationView(this, bActivate);
    CObjViewBase::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CObjAnime::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    switch (lHint) {
    case 4:
        if (static_cast<int>(reinterpret_cast<INT_PTR>(pHint)) == GetCurrentCell())
            Repaint();
        break;
    case 2:
    case 5: Repaint(); break;
    case 16:
        if (!m_initialUpdatePending && m_playback.Advance(GetAnimation()))
            Repaint();
        break;
    default: break;
    }
}

void CObjAnime::OnDestroy()
{
    if (CTessarinApp* app = GetTessarinApp()) {
        app->SetActiveAnimationView(this, FALSE);
        app->ForgetAnimationTarget(this);
    }
    AnimePaneSupport::ReleaseProperties(this);
    CObjViewBase::OnDestroy();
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

void CObjAnime::ZoomAt(CPoint point, bool out)
{
    const CPoint scroll = GetScrollPosition();
    const POINT centre{(scroll.x + point.x) / (int)m_nMag, (scroll.y + point.y) / (int)m_nMag};
    SetZoom((int)m_nMag + (out ? -1 : 1), &centre);
}

void CObjAnime::OnLButtonDown(UINT, CPoint point)
{
    if (m_buttonDown)
        return;
    SetFocus();
    SetCapture();
    m_buttonDown = 1;
    if (KeyHeld(VK_SPACE)) {
        m_handScroll = 1;
        DragScroll(1, point);
    } else if (EffectiveTool() == ID_TOOL_ZOOM) {
        ZoomAt(point, KeyHeld(VK_CONTROL));
        ::ReleaseCapture();
        m_buttonDown = 0;
    } else if (EffectiveTool() == ID_TOOL_HAND) {
        DragScroll(1, point);
    }
}

void CObjAnime::OnLButtonUp(UINT, CPoint point)
{
    if (!m_buttonDown)
        return;
    ::ReleaseCapture();
    m_buttonDown = 0;
    if (m_handScroll) {
        m_handScroll = 0;
        DragScroll(2, point);
    } else if (EffectiveTool() == ID_TOOL_HAND) {
        DragScroll(2, point);
    }
}

void CObjAnime::OnLButtonDblClk(UINT, CPoint point)
{
    if (EffectiveTool() != ID_TOOL_ZOOM)
        return;
    ZoomAt(point, KeyHeld(VK_CONTROL));
    ::ReleaseCapture();
    m_buttonDown = 0;
}

void CObjAnime::OnRButtonDown(UINT, CPoint point)
{
    CTessarinApp* app = GetTessarinApp();
    if (EffectiveTool() == ID_TOOL_ZOOM && app != nullptr && app->m_rButtonOption[CSettings::RButtonZoomOut])
        ZoomAt(point, true);
}

void CObjAnime::OnMouseMove(UINT, CPoint point)
{
    ShowPointerStatus(point);
    if (m_buttonDown && (m_handScroll || EffectiveTool() == ID_TOOL_HAND))
        DragScroll(2, point);
    if (m_active && EffectiveTool() == ID_TOOL_ZOOM && ::GetFocus() != GetSafeHwnd())
        SetFocus();
}

BOOL CObjAnime::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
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
    return CObjViewBase::OnSetCursor(pWnd, nHitTest, message);
}

void CObjAnime::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Tab, ',' and '.' are the window's; every key then goes on to the canvas keys.
    AnimePaneSupport::HandlePaneKeyDown(GetAnimeFrame(), nChar, nFlags, 0);
    CObjViewBase::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CObjAnime::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    AnimePaneSupport::HandlePaneKeyUp(nChar);
    CObjViewBase::OnKeyUp(nChar, nRepCnt, nFlags);
}
