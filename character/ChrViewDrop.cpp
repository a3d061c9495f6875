// The character view as the source and the target of drag and drop: a press inside the
// floating selection drags it out with its header and dots; a drag of copied characters
// over the view shows where they would land, and a drop pastes them there (a drag of the
// view's own selection without Ctrl moves it).
#include "ChrView.h"

#include "ChrDoc.h"
#include "ChrSelectionBlock.h"

#include "canvas/ChrViewHost.h"
#include "framework/EditViewActivation.h"
#include "graphics/CadDataSource.h"
#include "platform/OleDataObject.h"

#include <algorithm>

int CChrView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMeasureView::OnCreate(lpcs) == -1)
        return -1;
    // Without OLE (a view made outside the program) the view is simply no drop target.
    m_dropTarget.Register(this);
    return 0;
}

void CChrView::OnDestroy()
{
    m_dropTarget.Revoke();
    CMeasureView::OnDestroy();
    EditViewDestroyed(this);
}

void CChrView::StartSelectionDrag(POINT grab)
{
    CChrDoc* doc = GetDocument();
    if (doc == nullptr || !doc->HasFloatingSelection())
        return;
    CCadDataSource source;
    if (!doc->PutSelectionData(source) || !doc->PutSelectionHeader(source, grab))
        return;
    EndCapture();
    doc->SetDraggingSelf(true);
    const DWORD effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    doc->SetDraggingSelf(false);
    // Rearranged characters stand at their new place once moved: nothing floats there.
    if (effect == DROPEFFECT_MOVE && EffectiveTool() == ID_TOOL_REARRANGE && doc->HasFloatingSelection()) {
        doc->DropFloatingSelection();
        doc->UpdateAllViews(nullptr, CChrDoc::HintRedrawAll);
    }
    Invalidate(FALSE);
    source.FreeCachedGlobals();
}

RECT CChrView::DropRectAt(CPoint point) const
{
    const POINT dot = DotAtClient(point);
    const int x = dot.x, y = dot.y;
    RECT r;
    if (IsCharacterUnits()) {
        r.left = (m_dropHeader.grabX / 8 + x / 8) * 8;
        r.top = (m_dropHeader.grabY / 8 + y / 8) * 8;
    } else {
        r.left = x + m_dropHeader.grabX;
        r.top = y + m_dropHeader.grabY;
    }
    r.right = r.left + m_dropHeader.width1;
    r.bottom = r.top + m_dropHeader.height1;
    return r;
}

DWORD CChrView::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    m_dropImage.reset();
    CChrDoc* doc = GetDocument();
    if (doc == nullptr || pDataObject == nullptr ||
        !doc->ReadOwnSelectionHeader(*pDataObject, m_dropHeader) || !pDataObject->IsDataAvailable(CF_DIB))
        return DROPEFFECT_NONE;
    auto image = std::make_unique<CChrClipImage>();
    // Data that cannot be read shows no feedback and cannot be dropped.
    if (!image->PasteFromDataObject(*pDataObject) ||
        CChrDoc::DotBlockSize(*pDataObject) < static_cast<size_t>(image->GetWidth()) * image->GetHeight() * 2)
        return DROPEFFECT_NONE;
    const std::vector<int> table = doc->GetTransparencyTable();
    if (!table.empty())
        image->HideFilteredPixels(table);
    m_dropImage = std::move(image);
    return OnDragOver(pDataObject, dwKeyState, point);
}

DWORD CChrView::OnDragOver(COleDataObject* /*pDataObject*/, DWORD dwKeyState, CPoint point)
{
    CChrDoc* doc = GetDocument();
    if (!m_dropImage || doc == nullptr || m_dropHeader.kind == 2)
        return DROPEFFECT_NONE;
    const RECT r = DropRectAt(point);
    if (!EqualRect(&r, &m_dropRect)) {
        InvalidateDots(m_dropRect);
        m_dropRect = r;
        InvalidateDots(m_dropRect);
    }
    if (r.left >= GetCanvasWidth() || r.top >= GetCanvasHeight())
        return DROPEFFECT_NONE;
    const bool ctrl = (dwKeyState & MK_CONTROL) != 0;
    return doc->IsDraggingSelf() && !ctrl ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

void CChrView::OnDragLeave()
{
    m_dropImage.reset();
    InvalidateDots(m_dropRect);
    m_dropRect = RECT{0, 0, -1, -1};
}

BOOL CChrView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    const DWORD effect = OnDragOver(pDataObject, (dropEffect & DROPEFFECT_MOVE) ? 0 : MK_CONTROL, point);
    const bool feedback = m_dropImage != nullptr;
    OnDragLeave();
    CChrDoc* doc = GetDocument();
    if (!feedback || doc == nullptr || pDataObject == nullptr || effect == DROPEFFECT_NONE)
        return FALSE;
    const bool moveOwn = (dropEffect & DROPEFFECT_MOVE) && doc->IsDraggingSelf();
    const RECT from = doc->GetLiftedRect();
    if (doc->HasFloatingSelection()) {
        if (moveOwn) {
            // The selection leaves its old place: what lay under it comes back.
            doc->RestoreUnderSelection();
            doc->DropFloatingSelection();
        } else {
            doc->EndFloatingSelection(false);
        }
    }
    const RECT r = DropRectAt(point);
    // Characters moved with Rearrange Characters take their references along (a copy
    // leaves the references where they were).
    if (moveOwn && EffectiveTool() == ID_TOOL_REARRANGE)
        doc->ReorderCharacters(RECT{from.left / 8, from.top / 8, from.right / 8, from.bottom / 8}, r.left / 8,
                               r.top / 8);
    const SIZE size{m_dropHeader.width1, m_dropHeader.height1};
    const bool pasted = doc->PasteFromData(*pDataObject, r.left, r.top, &size) != 0;
    if (pasted)
        doc->PushUndo(false);
    if (GetChrViewHost().GetOptions().activateOnDrop)
        if (CFrameWnd* frame = GetParentFrame())
            frame->ActivateFrame();
    doc->UpdateAllViews(nullptr, CChrDoc::HintRedrawAll);
    return pasted ? TRUE : FALSE;
}

void CChrView::InvalidateDots(const RECT& dots)
{
    if (GetSafeHwnd() == nullptr || dots.right < dots.left || dots.bottom < dots.top)
        return;
    const int m = static_cast<int>(m_nMag);
    const CPoint s = GetScrollPosition();
    const RECT area{dots.left * m - s.x - 8, dots.top * m - s.y - 8, (dots.right + 1) * m - s.x + 8,
                    (dots.bottom + 1) * m - s.y + 8};
    InvalidateRect(&area, FALSE);
}

void CChrView::PaintDropFeedback(HDC dc, const RECT& area)
{
    if (!m_dropImage || m_dropRect.right < m_dropRect.left)
        return;
    const int m = static_cast<int>(m_nMag);
    const RECT to{m_dropRect.left * m - area.left, m_dropRect.top * m - area.top,
                  (m_dropRect.right + 1) * m - area.left, (m_dropRect.bottom + 1) * m - area.top};
    const RECT from{0, 0, m_dropImage->GetWidth(), m_dropImage->GetHeight()};
    m_dropImage->SetDirectDraw(true);
    m_dropImage->Draw(dc, to, from, SRCCOPY);
    CRectTracker tracker(RECT{to.left + 1, to.top + 1, to.right, to.bottom},
                         CRectTracker::dottedLine | CRectTracker::resizeOutside | CRectTracker::hatchInside);
    tracker.Draw(dc);
}
