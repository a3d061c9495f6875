// The character view's geometry: sizes, zooming, fitting the frame and update hints.
#include "ChrView.h"

#include "ChrDoc.h"

#include "canvas/ChrViewHost.h"
#include "framework/MeasureFrame.h"
#include "platform/CmdTarget.h"
#include "platform/Frame.h"
#include "res/resource.h"

#include <algorithm>

// Ties the character view to its document, its frame and the scroll position. Canvas size times
// magnification gives the scroll range, which is rebuilt when the zoom or the bitmap size changes.
// The document's changes arrive through OnUpdate, which hands the tools the current document and
// then picks the repaint by the hint. The idle hint also passes changed characters on to the host.
// SetZoom, InvalidateCharacters and OnUpdate do nothing while there is no window.
IMPLEMENT_DYNCREATE(CChrView, CMeasureView)

BEGIN_MESSAGE_MAP(CChrView, CMeasureView)
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SETCURSOR()
    ON_COMMAND(ID_EDIT_PASTE, &CChrView::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CChrView::OnUpdateEditPaste)
    ON_COMMAND(CmdSelectAll, &CChrView::OnSelectAllCommand)
    ON_UPDATE_COMMAND_UI(CmdSelectAll, &CChrView::OnUpdateSelectAll)
    ON_COMMAND(ID_JUMP_TO_REFERENCE, &CChrView::OnJumpToReference)
    ON_UPDATE_COMMAND_UI(ID_JUMP_TO_REFERENCE, &CChrView::OnUpdateJumpToReference)
    ON_MESSAGE(RunPendingImportMessage, &CChrView::OnRunPendingImport)
END_MESSAGE_MAP()

CChrView::CChrView() : m_tools(*this)
{
    // The option comes from the host, so it is forced into the range SetZoom accepts.
    m_nMag = std::clamp(GetChrViewHost().GetOptions().defaultMagnification, 1, 16);
    m_bGrid = 1;
}

CChrView::~CChrView()
{
    if (m_offscreen != nullptr)
        DeleteObject(m_offscreen);
}

CChrDoc* CChrView::GetDocument() const { return DYNAMIC_DOWNCAST(CChrDoc, m_pDocument); }

int CChrView::GetCanvasWidth() const
{
    const CChrDoc* doc = GetDocument();
    if (doc == nullptr)
        return 256;
    return doc->GetImage() != nullptr ? doc->GetImage()->GetWidth() : 0;
}

int CChrView::GetCanvasHeight() const
{
    const CChrDoc* doc = GetDocument();
    if (doc == nullptr)
        return 256;
    return doc->GetImage() != nullptr ? doc->GetImage()->GetHeight() : 0;
}

void CChrView::SetDefaultScrollSizes()
{
    const int m = static_cast<int>(m_nMag);
    const CSize total(GetCanvasWidth() * m + 1, GetCanvasHeight() * m + 1);
    SetScrollSizes(MM_TEXT, total, CSize(64 * m, 64 * m), CSize(8 * m, 8 * m));
    // The rulers of either frame: the MDI child or the docking window.
    if (CMeasureRulers* rulers = GetFrameRulers(GetParentFrame())) {
        rulers->ShowScale(!m_bPrinting);
        rulers->SetTickSpacing(8 * m);
        rulers->SetExtent(total.cx, total.cy);
        rulers->SetLabelInterval(m < 3 ? 8 : 1);
    }
}

POINT CChrView::DotAt(POINT client) const { return DotAtClient(client); }

void CChrView::SetZoom(int m, const POINT* centre)
{
    if (m < 1 || m > 16 || m == m_nMag || GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // The centre must be found before m_nMag changes, because the middle of the window is turned
    // into a dot with the old magnification and scroll position.
    POINT c;
    CChrDoc* doc = GetDocument();
    if (centre != nullptr) {
        c = *centre;
    } else if (doc != nullptr && doc->HasFloatingSelection()) {
        c = doc->GetSelectionCenter();
    } else {
        c = DotAt(POINT{client.Width() / 2, client.Height() / 2});
    }
    SetRedraw(FALSE);
    m_nMag = m;
    SetDefaultScrollSizes();
    CMDIChildWnd* child = DYNAMIC_DOWNCAST(CMDIChildWnd, GetParentFrame());
    // A frame that is no MDI child, such as the docking window, counts as not maximised and may be
    // resized.
    const bool maximised = child != nullptr && child->IsZoomed();
    if (!maximised && GetChrViewHost().GetOptions().resizeWhenZooming)
        ResizeParentToFit();
    // Read again, since fitting the frame may have changed the client area.
    GetClientRect(&client);
    // The middle of the dot goes to the middle of the window: dot 100 at magnification 4 in a
    // client 300 wide gives 400 + 2 - 150 = 252.
    int x = c.x * m + m / 2 - client.Width() / 2;
    int y = c.y * m + m / 2 - client.Height() / 2;
    // The order matters: for a bitmap smaller than the window the upper limit is negative, and the
    // outer max turns it into 0.
    x = std::max(std::min(x, GetCanvasWidth() * m - client.Width()), 0);
    y = std::max(std::min(y, GetCanvasHeight() * m - client.Height()), 0);
    ScrollTo(x, y);
    FinishZoom();
}

void CChrView::ResizeParentToFit() { FitParentFrameToCanvas(); }

void CChrView::FitFrameAfterLayout()
{
    // The frame is fitted first, so the kept position is restored against the final window size.
    ResizeParentToFit();
    RestoreScrollPosition();
}

void CChrView::StepOutlinePhase()
{
    // Adding 7 modulo 8 steps down without going below zero: 3 gives 2, 0 gives 7.
    m_outlinePhase = (m_outlinePhase + 7) % 8;
    Invalidate(FALSE);
}

bool CChrView::HasMarchingOutline() const
{
    if (m_selecting && m_band.left >= 0)
        return true;
    const CChrDoc* doc = GetDocument();
    return doc != nullptr && doc->HasFloatingSelection() && doc->GetTracker() != nullptr;
}

void CChrView::InvalidateCharacters(const RECT& band)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const RECT area = CChrDrawTools::CharactersArea(band, static_cast<int>(m_nMag), GetScrollPosition());
    InvalidateRect(&area, FALSE);
}

void CChrView::EndCapture()
{
    m_leftDown = false;
    // Capture is released only when this view holds it, so another window's capture survives.
    if (GetSafeHwnd() != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

int CChrView::EffectiveTool() { return GetChrViewHost().GetEffectiveTool(GetDocument()); }

void CChrView::OnInitialUpdate()
{
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    m_tools.SetDocument(GetDocument());
    CMeasureView::OnInitialUpdate();
    if (CChildFrame* frame = DYNAMIC_DOWNCAST(CChildFrame, GetParentFrame()))
        frame->OnLayoutRestored();
    m_initialUpdateDone = true;
}

CString CChrView::GetFrameKind() const { return CChildFrame::DocumentKindText(IDR_CHARACTER_DOC); }

CString CChrView::GetFrameTitleDetails() const
{
    const CChrDoc* doc = GetDocument();
    if (doc == nullptr || doc->GetImage() == nullptr)
        return CString();
    CString size;
    size.Format(" SIZE:%dx%d", doc->GetImage()->GetWidth(), doc->GetImage()->GetHeight());
    return CChildFrame::PaletteShapeText(doc->GetColorMode()) + size;
}

namespace {
// The idle step: up to ten characters changed since the last step lose their marks for
// other documents and are reported to the host, so that screens and cells using them
// redraw them.
void ReportChangedCharacters(CChrDoc* doc)
{
    CChrImage* image = doc != nullptr ? doc->GetImage() : nullptr;
    if (image == nullptr)
        return;
    // Bits 0 and 1 of a character's mark: changed for other documents.
    const BYTE forOthers = 0x03;
    int numbers[10];
    const int count = image->ListFlaggedTiles(forOthers, numbers, 10);
    if (count <= 0)
        return;
    // Marks are cleared before the host is told, so one set during that call is kept for the next
    // step; characters beyond the ten keep theirs too.
    for (int i = 0; i < count; ++i)
        image->ClearTileFlag(forOthers, numbers[i]);
    GetChrViewHost().CharactersChanged(doc, numbers, count);
}
}  // namespace

void CChrView::OnUpdate(CView* /*pSender*/, LPARAM lHint, CObject* pHint)
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_tools.SetDocument(GetDocument());
    switch (lHint) {
    case CChrDoc::HintRedrawCharacters: {
        const CChrRectHint* hint = dynamic_cast<const CChrRectHint*>(pHint);
        // A missing hint or one of another type gives null here, and the whole view is repainted.
        if (hint == nullptr) {
            Invalidate(FALSE);
            break;
        }
        const int m8 = 8 * static_cast<int>(m_nMag);
        const CPoint s = GetScrollPosition();
        // Right and bottom are inclusive, hence the + 1: character 2 alone at magnification 2,
        // unscrolled, covers 32 to 48 and is widened to 29 to 51.
        const RECT area{hint->m_rect.left * m8 - s.x - 3, hint->m_rect.top * m8 - s.y - 3,
                        (hint->m_rect.right + 1) * m8 - s.x + 3, (hint->m_rect.bottom + 1) * m8 - s.y + 3};
        InvalidateRect(&area, FALSE);
        UpdateWindow();
        break;
    }
    case CChrDoc::HintModifiedState:
        if (CFrameWnd* frame = GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
        break;
    case CChrDoc::HintSizeChanged:
        SetDefaultScrollSizes();
        Invalidate(FALSE);
        UpdateWindow();
        break;
    case CChrDoc::HintIdleRefresh:
        // While the button is held the marks stay set, and the report waits for an idle step after
        // the release.
        if (m_leftDown || GetDocument() == nullptr)
            break;
        ReportChangedCharacters(GetDocument());
        if (GetDocument()->HasFloatingSelection())
            Invalidate(FALSE);
        break;
    default:
        Invalidate(FALSE);
        UpdateWindow();
        break;
    }
}
