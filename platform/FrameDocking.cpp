// The docking side of CFrameWnd: dock bars on the frame's edges, docking and floating of
// control bars, the dock-bar test of a drag outline and the dock state.
#include "platform/Frame.h"

#include "platform/ControlBar.h"
#include "platform/DockBar.h"
#include "platform/DockContext.h"
#include "platform/DockState.h"
#include "platform/MiniFrameWnd.h"

#include <algorithm>
#include <vector>

namespace {

// Keeps one dock bar per frame edge and moves control bars between those edges and small floating
// frames, each with a floating dock bar of its own. EnableDocking has to come first: docking, hit
// testing and restoring look up an edge's dock bar by id through GetControlBar and pass over an
// edge that has none. GetDockState writes the layout as records, dock bars before other bars.
// SetDockState rebuilds rows and floating frames from the first kind, then applies widths,
// positions and visibility from the second. Walks over the edges follow kSides, so its order
// decides which edge wins.
struct DockSide {
    DWORD align;
    UINT id;
};

// The sides in the order dock bars are made and searched.
const DockSide kSides[] = {
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT},
};

// Accepts nullptr, so the result of GetControlBar can be passed straight in. The static_cast
// relies on IsDockBar being true for CDockBar objects alone.
CDockBar* AsDockBar(CControlBar* bar)
{
    return bar != nullptr && bar->IsDockBar() ? static_cast<CDockBar*>(bar) : nullptr;
}

// Fills the record of an ordinary bar; dock bars write their own through GetBarInfo. The bar needs
// a window, which GetDockState checks before calling.
void FillBarInfo(CControlBar* bar, CControlBarInfo* info)
{
    info->m_nBarID = (UINT)bar->GetDlgCtrlID();
    info->m_bVisible = bar->IsVisible();
    info->m_bFloating = bar->IsFloating();
    info->m_bHorz = (bar->m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    info->m_bDockBar = FALSE;
    info->m_bDocking = bar->m_pDockContext != nullptr;
    info->m_nMRUWidth = (int)bar->m_nMRUWidth;
    // The position is kept in the dock bar's client coordinates, so it stays right when the frame
    // moves. A bar outside a dock bar leaves m_pointPos as the record's constructor set it.
    if (bar->m_pDockBar != nullptr && bar->m_pDockBar->GetSafeHwnd() != nullptr) {
        CRect rect;
        bar->GetWindowRect(&rect);
        bar->m_pDockBar->ScreenToClient(&rect);
        info->m_pointPos = rect.TopLeft();
    }
    if (CDockContext* context = bar->m_pDockContext) {
        info->m_uMRUDockID = context->m_uMRUDockID;
        info->m_rectMRUDockPos = context->m_rectMRUDockPos;
        info->m_dwMRUFloatStyle = context->m_dwMRUFloatStyle;
        info->m_ptMRUFloatPos = context->m_ptMRUFloatPos;
    }
}

// Whether the bar record of id in state shows the bar (a bar without a record counts as shown).
bool IsRecordedVisible(const CDockState& state, UINT id)
{
    // The first matching record decides. Dock bar records are passed over, so the id is compared
    // with ordinary bars only.
    for (INT_PTR i = 0; i < state.GetCount(); i++) {
        const CControlBarInfo* info = state.GetAt(i);
        if (!info->m_bDockBar && info->m_nBarID == id)
            return info->m_bVisible != FALSE;
    }
    return true;
}

// The floating frame that a hidden floating record can take over instead of making a fresh
// one: the frame of site in which the record's one existing bar floats alone now, hidden, with
// the bar style a fresh frame would get (style). A frame that nobody sees need not be made
// again only to be moved; nullptr when the record shows a bar or another frame is needed.
CMiniDockFrameWnd* ReusableFloatingFrame(CFrameWnd* site, const CDockState& state,
                                         const CControlBarInfo* info, const std::vector<CControlBar*>& listed,
                                         DWORD style)
{
    // The tests run from cheap to specific, and each one that fails sends the caller to
    // CreateFloatingFrame. A record that shows its bar gets a fresh frame.
    if (info->m_bVisible)
        return nullptr;
    CControlBar* bar = nullptr;
    for (CControlBar* each : listed) {
        if (each == nullptr)
            continue;
        // A second existing bar rules reuse out. Null entries, which stand for row breaks and bars
        // that do not exist here, do not count.
        if (bar != nullptr)
            return nullptr;
        bar = each;
    }
    // The bar's own record must hide it too. Without a record it counts as shown, and then the
    // frame is not reused.
    if (bar == nullptr || IsRecordedVisible(state, (UINT)bar->GetDlgCtrlID()))
        return nullptr;
    CDockBar* dockBar = bar->m_pDockBar;
    if (dockBar == nullptr || !dockBar->m_bFloating || dockBar->m_pDockSite != site ||
        dockBar->GetDockedCount() != 1)
        return nullptr;
    // Only these style bits are compared, since they are what a reused frame has to share with a
    // fresh one; other differences in m_dwStyle do not matter.
    const DWORD kept = CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI | CBRS_SIZE_DYNAMIC;
    if ((dockBar->m_dwStyle & kept) != (style & kept))
        return nullptr;
    auto* frame = dynamic_cast<CMiniDockFrameWnd*>(dockBar->GetParent());
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr || (frame->GetStyle() & WS_VISIBLE))
        return nullptr;
    return frame;
}

}  // namespace

// EnableDocking turns on m_bAutoDelete for the bar it gets here, so the object must come from new.
CDockBar* CFrameWnd::NewDockBar() { return new CDockBar; }

// Can be called again to add edges: an edge whose dock bar is already listed is left alone. With
// top and left enabled, a later call for top and right makes only the right one.
void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    for (const DockSide& side : kSides) {
        if (!(dwDockStyle & side.align) || GetControlBar(side.id) != nullptr)
            continue;
        CDockBar* dockBar = NewDockBar();
        dockBar->m_bAutoDelete = TRUE;
        if (!dockBar->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | side.align,
                             side.id)) {
            delete dockBar;
            AfxThrowResourceException();
        }
    }
}

// Returns a frame with a window or throws, so FloatControlBar and SetDockState use the result
// without a null test. A class set in m_pFloatingFrameClass must be creatable at run time and
// derive from CMiniDockFrameWnd, or the cast gives nullptr and the call throws.
CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle)
{
    CRuntimeClass* cls =
        m_pFloatingFrameClass != nullptr ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    CObject* object = cls->CreateObject();
    auto* frame = dynamic_cast<CMiniDockFrameWnd*>(object);
    if (frame == nullptr) {
        delete object;
        AfxThrowResourceException();
    }
    if (!frame->Create(this, dwStyle)) {
        // A frame whose window exists deletes itself with it.
        if (frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
        else
            delete frame;
        AfxThrowResourceException();
    }
    return frame;
}

// Id 0 leaves the choice of edge to the overload below. Another id must name an existing dock bar;
// otherwise the bar stays where it is.
void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    CDockBar* dockBar = nullptr;
    if (nDockBarID != 0) {
        dockBar = AsDockBar(GetControlBar(nDockBarID));
        if (dockBar == nullptr)
            return;
    }
    DockControlBar(pBar, dockBar, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    if (pDockBar == nullptr) {
        // Takes the first edge in kSides order that the bar's m_dwDockStyle allows and that has a
        // dock bar. A bar allowed left and right in a frame with only a right dock bar goes right.
        // A dock bar passed by the caller is not tested against m_dwDockStyle here.
        for (const DockSide& side : kSides) {
            if (pBar->m_dwDockStyle & side.align) {
                pDockBar = AsDockBar(GetControlBar(side.id));
                if (pDockBar != nullptr)
                    break;
            }
        }
        if (pDockBar == nullptr)
            return;
    }
    pDockBar->DockControlBar(pBar, lpRect);
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    // The position and style are remembered before the dynamic-size adjustment below, so the
    // context holds the alignment the caller asked for.
    if (pBar->m_pDockContext != nullptr) {
        pBar->m_pDockContext->m_ptMRUFloatPos = point;
        pBar->m_pDockContext->m_dwMRUFloatStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
    }
    if (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) {
        // A bar that changes its shape floats laid out horizontally at its own width.
        dwStyle |= CBRS_SIZE_DYNAMIC;
        if (dwStyle & CBRS_ORIENT_VERT)
            dwStyle = (dwStyle & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP;
    }
    // Three things must hold to reuse the present frame: the dock bar floats, it holds this bar
    // alone, and its alignment shares a bit with the wanted style. Changing from a horizontal to a
    // vertical float therefore needs a new frame.
    CDockBar* current = pBar->m_pDockBar;
    if (current != nullptr && current->m_bFloating && current->GetDockedCount() == 1 &&
        (current->m_dwStyle & dwStyle & CBRS_ALIGN_ANY) != 0) {
        // Floating alone already: the frame only moves.
        if (auto* frame = dynamic_cast<CMiniDockFrameWnd*>(current->GetParent())) {
            frame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            frame->RecalcLayout(TRUE);
            frame->UpdateWindow();
            return;
        }
    }
    // The new frame is placed and given its owner before the bar moves in, and it is laid out
    // before it is shown, so it does not appear at a wrong place or size. A hidden bar leaves its
    // frame hidden.
    CMiniDockFrameWnd* frame = CreateFloatingFrame(dwStyle);
    frame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame->SetOwner(pBar);
    frame->GetDockBar()->DockControlBar(pBar);
    frame->RecalcLayout(TRUE);
    if (pBar->GetStyle() & WS_VISIBLE) {
        frame->ShowWindow(SW_SHOWNA);
        frame->UpdateWindow();
    }
    RecalcLayout();
}

// Returns the alignment of the first allowed edge that rect overlaps, or 0. Top and bottom are
// tried before left and right, so an outline over the top left corner docks at the top. *ppDockBar
// is written only on a hit, so the caller has to set it beforehand.
DWORD CFrameWnd::CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar)
{
    for (const DockSide& side : kSides) {
        if (!(dwDockStyle & side.align))
            continue;
        CDockBar* dockBar = AsDockBar(GetControlBar(side.id));
        if (dockBar == nullptr || dockBar->m_bFloating || !(dockBar->GetStyle() & WS_VISIBLE))
            continue;
        // All in screen coordinates, so rect must be too. A flat top bar from y 100 to 100 is
        // tested as 100 to 100 + kDockReach; one already deeper than kDockReach keeps its real
        // size.
        CRect edge;
        dockBar->GetWindowRect(&edge);
        // An edge reaches a little into the frame, so that an empty (flat) one can be hit.
        switch (side.align) {
        case CBRS_ALIGN_TOP: edge.bottom = std::max(edge.bottom, edge.top + (LONG)kDockReach); break;
        case CBRS_ALIGN_BOTTOM: edge.top = std::min(edge.top, edge.bottom - (LONG)kDockReach); break;
        case CBRS_ALIGN_LEFT: edge.right = std::max(edge.right, edge.left + (LONG)kDockReach); break;
        default: edge.left = std::min(edge.left, edge.right - (LONG)kDockReach); break;
        }
        CRect overlap;
        if (overlap.IntersectRect(&edge, &rect)) {
            if (ppDockBar != nullptr)
                *ppDockBar = dockBar;
            return side.align;
        }
    }
    return 0;
}

void CFrameWnd::GetDockState(CDockState& state) const
{
    state.Clear();
    state.m_sizeScreen = CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    // Dock bars first: putting the rows back moves the bars before their own records apply.
    for (int pass = 0; pass < 2; pass++) {
        // Called before the walk with nullptr and then after each list entry, including the ones
        // this pass skips, so that extra records can be put in at any place in the list order.
        AddWaitingBarInfo(state, nullptr, pass == 0);
        for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;) {
            auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
            if (bar == nullptr || bar->GetSafeHwnd() == nullptr ||
                (pass == 0) != (bar->IsDockBar() != FALSE)) {
                AddWaitingBarInfo(state, bar, pass == 0);
                continue;
            }
            auto* info = new CControlBarInfo;
            if (pass == 0)
                static_cast<CDockBar*>(bar)->GetBarInfo(info);
            else
                FillBarInfo(bar, info);
            state.Add(info);
            AddWaitingBarInfo(state, bar, pass == 0);
        }
    }
}

// Adds nothing here. The last argument is TRUE in the pass for dock bars and FALSE in the pass for
// other bars.
void CFrameWnd::AddWaitingBarInfo(CDockState&, const CControlBar*, BOOL) const {}

// Does nothing here. SetDockState calls it for a floating record before dropping it, when none of
// its bars exist in this frame.
void CFrameWnd::OnFloatingRecordWithoutBars(const CControlBarInfo*) {}

void CFrameWnd::SetDockState(const CDockState& state)
{
    // Converts screen positions saved on a screen of another size. Positions inside a dock bar are
    // client coordinates and are not passed through it.
    const auto scale = [&state](CPoint point) { return CDockState::ToThisScreen(point, state.m_sizeScreen); };
    for (INT_PTR i = 0; i < state.GetCount(); i++) {
        const CControlBarInfo* info = state.GetAt(i);
        if (!info->m_bDockBar)
            continue;
        // The bars the record names that exist here.
        std::vector<CControlBar*> listed;
        // One entry is pushed per id, nullptr included, so listed and m_arrBarID keep the same
        // indexes. The loop that fills the rows depends on this to tell a row break (id 0) from a
        // bar that does not exist.
        for (INT_PTR k = 0; k < info->m_arrBarID.GetSize(); k++) {
            UINT id = info->m_arrBarID[k];
            CControlBar* bar = id != 0 ? GetControlBar(id) : nullptr;
            if (bar != nullptr && bar->IsDockBar())
                bar = nullptr;
            listed.push_back(bar);
        }
        CDockBar* target = nullptr;
        if (info->m_bFloating) {
            // The first existing bar becomes the frame's owner and decides whether the frame is
            // dynamically sized.
            CControlBar* first = nullptr;
            for (CControlBar* bar : listed)
                if (bar != nullptr && first == nullptr)
                    first = bar;
            if (first == nullptr) {
                OnFloatingRecordWithoutBars(info);
                continue;  // a floating frame none of whose bars exist is not made
            }
            DWORD style =
                (info->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT) | (first->m_dwStyle & CBRS_SIZE_DYNAMIC);
            CPoint point = scale(info->m_pointPos);
            CMiniDockFrameWnd* frame = ReusableFloatingFrame(this, state, info, listed, style);
            if (frame != nullptr) {
                // Taken over as a fresh frame would come: on top of the others and last
                // among the bars, so that the dock state keeps its order.
                CDockBar* floating = frame->GetDockBar();
                RemoveControlBar(floating);
                AddControlBar(floating);
                ::SetWindowPos(frame->GetSafeHwnd(), HWND_TOP, point.x, point.y, 0, 0,
                               SWP_NOSIZE | SWP_NOACTIVATE);
            } else {
                frame = CreateFloatingFrame(style);
                frame->SetWindowPos(nullptr, point.x, point.y, 0, 0,
                                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            frame->SetOwner(first);
            target = frame->GetDockBar();
        } else {
            target = AsDockBar(GetControlBar(info->m_nBarID));
            if (target == nullptr || target->m_bFloating)
                continue;
        }
        // The rows as recorded; bars that sat here and are not named stay, in a last row.
        std::vector<CControlBar*> previous;
        // The present bars must be collected before the array is emptied, or the ones the record
        // does not name would be lost from the rows.
        for (INT_PTR k = 0; k < target->m_arrBars.GetSize(); k++)
            if (CControlBar* bar = target->GetDockedControlBar((int)k))
                previous.push_back(bar);
        target->m_arrBars.RemoveAll();
        target->m_arrBars.Add(nullptr);
        // Ids 0, 5, 7, 0 put a row break, bars 5 and 7 side by side, and another break after the
        // leading nullptr. A missing bar leaves no gap, and an id listed twice is placed once.
        for (INT_PTR k = 0; k < (INT_PTR)listed.size(); k++) {
            CControlBar* bar = listed[(size_t)k];
            if (info->m_arrBarID[k] == 0) {
                target->m_arrBars.Add(nullptr);
                continue;
            }
            if (bar == nullptr || target->FindBar(bar) >= 0)
                continue;
            // The old dock bar has to let go before this one takes the bar, or both would list it.
            // When the bar was already here, the emptied array has done that.
            CDockBar* from = bar->m_pDockBar;
            if (from != nullptr && from != target)
                from->RemoveControlBar(bar);
            target->m_arrBars.Add(bar);
            target->TakeBar(bar);
        }
        target->m_arrBars.Add(nullptr);
        // An unnamed bar is kept only if it still belongs to this dock bar. Each one gets a row to
        // itself.
        for (CControlBar* bar : previous) {
            if (target->FindBar(bar) < 0 && bar->m_pDockBar == target) {
                target->m_arrBars.Add(bar);
                target->m_arrBars.Add(nullptr);
            }
        }
        target->Normalize();
    }

    for (INT_PTR i = 0; i < state.GetCount(); i++) {
        const CControlBarInfo* info = state.GetAt(i);
        if (info->m_bDockBar)
            continue;
        CControlBar* bar = GetControlBar(info->m_nBarID);
        if (bar == nullptr || bar->IsDockBar())
            continue;
        bar->m_nMRUWidth = (UINT)info->m_nMRUWidth;
        if (CDockContext* context = bar->m_pDockContext) {
            context->m_uMRUDockID = info->m_uMRUDockID;
            context->m_rectMRUDockPos = info->m_rectMRUDockPos;
            context->m_dwMRUFloatStyle = info->m_dwMRUFloatStyle;
            // (-1, -1) marks a position not yet known and is copied unscaled so that it stays
            // recognizable.
            context->m_ptMRUFloatPos = info->m_ptMRUFloatPos == CPoint(-1, -1) ? info->m_ptMRUFloatPos
                                                                               : scale(info->m_ptMRUFloatPos);
        }
        // Applied only to bars on an edge; a floating bar gets its place from its frame. This runs
        // after the rows are rebuilt, when m_pDockBar is final.
        if (bar->m_pDockBar != nullptr && !bar->m_pDockBar->m_bFloating && info->m_pointPos != CPoint(-1, -1))
            bar->SetWindowPos(nullptr, info->m_pointPos.x, info->m_pointPos.y, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // A show or hide still waiting from ShowControlBar is dropped, or it would later override
        // the restored visibility.
        bar->m_nStateFlags &= ~(CControlBar::delayHide | CControlBar::delayShow);
        bar->ShowWindow(info->m_bVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
    }

    // Floating frames follow their bars: sized around them, shown while one is visible.
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        CDockBar* dockBar = AsDockBar(static_cast<CControlBar*>(m_listControlBars.GetNext(pos)));
        if (dockBar == nullptr || !dockBar->m_bFloating || dockBar->GetSafeHwnd() == nullptr)
            continue;
        auto* frame = dynamic_cast<CMiniDockFrameWnd*>(dockBar->GetParent());
        if (frame != nullptr && dockBar->GetDockedCount() != 0)
            frame->RecalcLayout();
    }
    RecalcLayout();
}
