// The docking main frame's bars that wait until they are first shown: a hidden tool window
// (or another bar made on first need, AddWaitingBar) whose layout keeps its bar floating alone
// in a hidden frame gets neither until it is shown, but its records keep their places among
// the listed bars, so that the dock state is written as it would be with the bar made, and
// the bar made later is listed, placed and remembered as the layout would have left it.
#include "framework/MDIDockFrameWnd.h"

#include "framework/ControlBarEx.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockingLayout.h"
#include "platform/Exceptions.h"
#include "platform/ControlBar.h"
#include "platform/DockBar.h"
#include "platform/DockState.h"

#include <algorithm>

namespace {

// Whether ids is the one row [0, id, 0] of a floating frame that holds only that bar.
bool IsAloneRow(const CUIntArray& ids, UINT id)
{
    return ids.GetSize() == 3 && ids[0] == 0 && ids[1] == id && ids[2] == 0;
}

}  // namespace

BOOL CMDIDockFrameWnd::CanKeepHostWaiting(const CDockState& state, int frameId, int dockingState) const
{
    if (dockingState != CDockFrameWndContext::stateDocking &&
        dockingState != CDockFrameWndContext::stateFloating)
        return FALSE;
    if (const_cast<CMDIDockFrameWnd*>(this)->GetControlBar((UINT)frameId) != nullptr)
        return FALSE;
    return CanKeepBarWaiting(state, (UINT)frameId);
}

BOOL CMDIDockFrameWnd::CanKeepBarWaiting(const CDockState& state, UINT barId)
{
    int barRecords = 0, frameRecords = 0;
    for (INT_PTR i = 0; i < state.GetCount(); ++i) {
        const CControlBarInfo* info = state.GetAt(i);
        if (!info->m_bDockBar) {
            if (info->m_nBarID != barId)
                continue;
            // Shown, or docked at an edge, it needs its bar now.
            if (info->m_bVisible || !info->m_bFloating)
                return FALSE;
            ++barRecords;
            continue;
        }
        bool names = false;
        for (INT_PTR k = 0; k < info->m_arrBarID.GetSize(); ++k)
            names = names || info->m_arrBarID[k] == barId;
        if (!names)
            continue;
        // Only a hidden frame of its own, laid out as the bar floats when it is made: such a
        // frame is the one the bar floats in first, taken over by the dock state.
        if (!info->m_bFloating || info->m_bVisible || !info->m_bHorz || !IsAloneRow(info->m_arrBarID, barId))
            return FALSE;
        ++frameRecords;
    }
    return barRecords == 1 && frameRecords == 1;
}

void CMDIDockFrameWnd::PlanWaitingHosts(CArchive& ar, const char* header)
{
    m_plannedWaiting.clear();
    CDockingLayout layout;
    try {
        if (!layout.Read(ar, header, TRUE))  // the load itself tells the user what is wrong
            return;
    } catch (CException* e) {
        e->Delete();
        return;
    }
    // The load keeps hosts waiting only with a dock state it applies.
    if (!layout.m_bStateUsable || layout.m_bStateTooLarge)
        return;
    for (const CDockFrameLayout& frame : layout.m_frames)
        if (frame.pageIds.size() == 1 &&
            CanKeepHostWaiting(layout.m_state, frame.nFrameId, frame.nDockingState))
            m_plannedWaiting.emplace_back(frame.nFrameId, frame.pageIds[0]);
}

BOOL CMDIDockFrameWnd::IsHostPlannedToWait(int frameId, int dockingWindowId) const
{
    return std::find(m_plannedWaiting.begin(), m_plannedWaiting.end(),
                     std::make_pair(frameId, dockingWindowId)) != m_plannedWaiting.end();
}

int CMDIDockFrameWnd::GetWaitingHostCount() const
{
    int count = 0;
    for (CDockFrameWndContext* context : m_contexts)
        if (context->IsHostWaitingForShow())
            ++count;
    return count;
}

void CMDIDockFrameWnd::MakeWaitingHosts()
{
    for (CDockFrameWndContext* context : std::vector<CDockFrameWndContext*>(m_contexts))
        if (IsFrameContext(context) && context->IsHostWaitingForShow())
            context->MakePendingHost();
}

CControlBar* CMDIDockFrameWnd::LastListedBar() const
{
    return m_listControlBars.IsEmpty() ? nullptr : static_cast<CControlBar*>(m_listControlBars.GetTail());
}

void CMDIDockFrameWnd::TakeBarRecord(WaitingBar& waiting, const CDockState& state)
{
    waiting.screen = state.m_sizeScreen;
    for (INT_PTR i = 0; i < state.GetCount(); ++i) {
        const CControlBarInfo* info = state.GetAt(i);
        if (!info->m_bDockBar && info->m_nBarID == waiting.barId)
            waiting.info.CopyFrom(*info);
    }
}

void CMDIDockFrameWnd::OnHostKeptWaiting(CDockFrameWndContext* context)
{
    // The bar would be made now, last in the list; its record is the dock state's.
    auto waiting = std::make_unique<WaitingBar>();
    waiting->barId = (UINT)context->GetFrameId();
    waiting->after = LastListedBar();
    waiting->dockBar = FALSE;
    if (m_pLoadingState != nullptr)
        TakeBarRecord(*waiting, *m_pLoadingState);
    m_waiting.push_back(std::move(waiting));
}

void CMDIDockFrameWnd::OnFloatingRecordWithoutBars(const CControlBarInfo* info)
{
    CMDIFrameWnd::OnFloatingRecordWithoutBars(info);
    if (info->m_arrBarID.GetSize() != 3)
        return;
    const UINT barId = info->m_arrBarID[1];
    CDockFrameWndContext* context = FindFrameContext((int)barId);
    auto maker = std::find_if(m_barMakers.begin(), m_barMakers.end(),
                              [barId](const BarMaker& each) { return each.barId == barId; });
    if (maker != m_barMakers.end()) {
        // The frame the bar floats in would now come on top of the other windows: the mark
        // takes that place in the z-order, which windows made or raised later go above.
        if (maker->zMark == nullptr)
            maker->zMark = ::CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 0, 0, m_hWnd, nullptr,
                                             ::GetModuleHandleA(nullptr), nullptr);
    } else if (context == nullptr || !context->IsHostWaitingForShow()) {
        return;
    }
    // The frame the bar floats in would be taken over now, moving last in the list.
    auto waiting = std::make_unique<WaitingBar>();
    waiting->barId = barId;
    waiting->after = LastListedBar();
    waiting->dockBar = TRUE;
    waiting->screen = m_pLoadingState != nullptr ? m_pLoadingState->m_sizeScreen : CSize();
    waiting->info.CopyFrom(*info);
    m_waiting.push_back(std::move(waiting));
}

void CMDIDockFrameWnd::AddWaitingBarInfo(CDockState& state, const CControlBar* after, BOOL dockBars) const
{
    for (const std::unique_ptr<WaitingBar>& waiting : m_waiting) {
        if (waiting->after != after || waiting->dockBar != dockBars || !waiting->read)
            continue;
        auto* info = new CControlBarInfo;
        if (dockBars) {
            // What the hidden frame's dock bar reports: where the frame was put, its one row.
            info->m_nBarID = AFX_IDW_DOCKBAR_FLOAT;
            info->m_bDockBar = TRUE;
            info->m_bFloating = TRUE;
            info->m_bHorz = waiting->info.m_bHorz;
            info->m_bVisible = FALSE;
            info->m_pointPos = CDockState::ToThisScreen(waiting->info.m_pointPos, waiting->screen);
            for (INT_PTR k = 0; k < waiting->info.m_arrBarID.GetSize(); ++k)
                info->m_arrBarID.Add(waiting->info.m_arrBarID[k]);
        } else {
            // What the hidden bar reports once the dock state gave it its remembered places.
            info->CopyFrom(waiting->info);
            info->m_arrBarID.RemoveAll();
            if (info->m_ptMRUFloatPos != CPoint(-1, -1))
                info->m_ptMRUFloatPos = CDockState::ToThisScreen(info->m_ptMRUFloatPos, waiting->screen);
        }
        state.Add(info);
    }
}

void CMDIDockFrameWnd::OnControlBarRemoved(CControlBar* pBar, CControlBar* previous)
{
    CMDIFrameWnd::OnControlBarRemoved(pBar, previous);
    // Records that followed the bar now follow the one before it.
    for (std::unique_ptr<WaitingBar>& waiting : m_waiting)
        if (waiting->after == pBar)
            waiting->after = previous;
}

HWND CMDIDockFrameWnd::GetWaitingHostParent()
{
    // A hidden pop-up owned by the main window: what waits there is neither the main
    // window's descendant nor on the screen, and goes with the main window at the latest.
    if (m_hWaitingParent == nullptr || !::IsWindow(m_hWaitingParent))
        m_hWaitingParent = ::CreateWindowExA(0, "Static", "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0, m_hWnd,
                                             nullptr, ::GetModuleHandleA(nullptr), nullptr);
    return m_hWaitingParent;
}

LRESULT CMDIDockFrameWnd::OnIdleUpdateWithWaiting(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = OnIdleUpdateCmdUI(wParam, lParam);
    if (m_hWaitingParent != nullptr && ::IsWindow(m_hWaitingParent) && GetWaitingHostCount() > 0)
        if (CWnd* parking = CWnd::FromHandle(m_hWaitingParent))
            parking->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    return result;
}

void CMDIDockFrameWnd::ForgetWaitingHost(CDockFrameWndContext* context)
{
    ForgetWaitingBar((UINT)context->GetFrameId());
}

void CMDIDockFrameWnd::ForgetWaitingBar(UINT barId)
{
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                   [barId](const std::unique_ptr<WaitingBar>& waiting) {
                                       return waiting->barId == barId;
                                   }),
                    m_waiting.end());
}

void CMDIDockFrameWnd::OnWaitingHostMade(CDockFrameWndContext* context)
{
    PlaceMadeBar((UINT)context->GetFrameId(), context->GetControlBar(), nullptr);
}

void CMDIDockFrameWnd::AddWaitingBar(UINT barId, std::function<BOOL()> make)
{
    // Listed where the bar would be listed if it were made now: last. Its floating frame's
    // dock bar would follow it until a layout takes the frame over.
    auto waiting = std::make_unique<WaitingBar>();
    waiting->barId = barId;
    waiting->after = LastListedBar();
    waiting->dockBar = FALSE;
    waiting->read = FALSE;
    m_waiting.push_back(std::move(waiting));
    BarMaker maker;
    maker.barId = barId;
    maker.make = std::move(make);
    m_barMakers.push_back(std::move(maker));
}

BOOL CMDIDockFrameWnd::IsBarWaiting(UINT barId) const
{
    return std::any_of(m_barMakers.begin(), m_barMakers.end(),
                       [barId](const BarMaker& maker) { return maker.barId == barId; });
}

BOOL CMDIDockFrameWnd::MakeWaitingBar(UINT barId)
{
    auto found = std::find_if(m_barMakers.begin(), m_barMakers.end(),
                              [barId](const BarMaker& maker) { return maker.barId == barId; });
    if (found == m_barMakers.end())
        return TRUE;
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    BarMaker maker = std::move(*found);
    m_barMakers.erase(found);
    CControlBar* bar = nullptr;
    try {
        if (maker.make())
            bar = GetControlBar(barId);
    } catch (CException* e) {
        e->Delete();
    }
    PlaceMadeBar(barId, bar, maker.zMark);
    if (maker.zMark != nullptr && ::IsWindow(maker.zMark))
        ::DestroyWindow(maker.zMark);
    return bar != nullptr;
}

void CMDIDockFrameWnd::MakeWaitingBars(int which)
{
    std::vector<UINT> ids;
    for (const BarMaker& maker : m_barMakers) {
        const bool placed = std::any_of(m_waiting.begin(), m_waiting.end(),
                                        [&maker](const std::unique_ptr<WaitingBar>& waiting) {
                                            return waiting->barId == maker.barId && waiting->read;
                                        });
        if (which & (placed ? waitingBarsPlaced : waitingBarsUnplaced))
            ids.push_back(maker.barId);
    }
    for (UINT id : ids)
        MakeWaitingBar(id);
}

void CMDIDockFrameWnd::KeepOrMakeWaitingBars(const CDockState& state, BOOL defer)
{
    std::vector<UINT> ids;
    for (const BarMaker& maker : m_barMakers)
        ids.push_back(maker.barId);
    for (UINT id : ids) {
        if (!defer || !CanKeepBarWaiting(state, id)) {
            MakeWaitingBar(id);
            continue;
        }
        // Its own record as the layout gives it; its frame's comes as the dock state meets it.
        for (std::unique_ptr<WaitingBar>& waiting : m_waiting) {
            if (waiting->barId != id || waiting->dockBar)
                continue;
            TakeBarRecord(*waiting, state);
            waiting->read = TRUE;
        }
    }
}

void CMDIDockFrameWnd::PlaceMadeBar(UINT barId, CControlBar* bar, HWND zMark)
{
    // The records leave the waiting list first: putting the bar where they say moves bars.
    std::vector<size_t> places;
    for (size_t i = 0; i < m_waiting.size(); ++i)
        if (m_waiting[i]->barId == barId)
            places.push_back(i);
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr) {
        ForgetWaitingBar(barId);
        return;
    }
    // The dock state of the layout, as far as it concerns this bar: its floating frame
    // taken over and moved, its remembered places, hidden.
    CDockState replay;
    bool frameRecord = false;
    for (size_t i : places) {
        frameRecord = frameRecord || m_waiting[i]->dockBar;
        if (!m_waiting[i]->read)
            continue;
        replay.m_sizeScreen = m_waiting[i]->screen;
        auto* info = new CControlBarInfo;
        info->CopyFrom(m_waiting[i]->info);
        replay.Add(info);
    }
    // Dock bar records first, as a dock state holds them.
    std::stable_sort(replay.m_arrBarInfo.GetData(), replay.m_arrBarInfo.GetData() + replay.GetCount(),
                     [](void* a, void* b) {
                         return static_cast<CControlBarInfo*>(a)->m_bDockBar &&
                                !static_cast<CControlBarInfo*>(b)->m_bDockBar;
                     });
    // Each made window takes the place of its record: later records of the same place now
    // follow it.
    std::vector<std::pair<const CControlBar*, BOOL>> anchors;
    for (size_t i : places)
        anchors.emplace_back(m_waiting[i]->after, m_waiting[i]->dockBar);
    std::vector<BOOL> follows(m_waiting.size(), FALSE);
    for (size_t n = 0; n < places.size(); ++n) {
        for (size_t j = places[n] + 1; j < m_waiting.size(); ++j)
            if (m_waiting[j]->barId != barId && m_waiting[j]->after == anchors[n].first)
                follows[j] = (BOOL)(n + 1);  // 1-based index of the record it now follows
    }
    std::vector<std::unique_ptr<WaitingBar>> kept;
    std::vector<BOOL> keptFollows;
    for (size_t j = 0; j < m_waiting.size(); ++j) {
        if (m_waiting[j]->barId == barId)
            continue;
        keptFollows.push_back(follows[j]);
        kept.push_back(std::move(m_waiting[j]));
    }
    m_waiting = std::move(kept);
    if (replay.GetCount() > 0)
        SetDockState(replay);
    // The windows that took the records' places, listed in the records' order.
    std::vector<CControlBar*> made;
    for (size_t n = 0; n < anchors.size(); ++n) {
        CControlBar* window = bar;
        if (anchors[n].second) {
            CDockBar* floating = bar->m_pDockBar;
            window = floating != nullptr && floating->m_bFloating ? floating : nullptr;
        }
        made.push_back(window);
        if (window == nullptr)
            continue;
        POSITION pos = m_listControlBars.Find(window);
        if (pos == nullptr)
            continue;
        m_listControlBars.RemoveAt(pos);
        // After the anchor, or after a window of an earlier record of the same place.
        const CControlBar* after = anchors[n].first;
        for (size_t m = 0; m < n; ++m)
            if (anchors[m].first == anchors[n].first && made[m] != nullptr)
                after = made[m];
        POSITION at = after != nullptr ? m_listControlBars.Find(const_cast<CControlBar*>(after)) : nullptr;
        if (after == nullptr)
            m_listControlBars.AddHead(window);
        else if (at != nullptr)
            m_listControlBars.InsertAfter(at, window);
        else
            m_listControlBars.AddTail(window);
    }
    for (size_t j = 0; j < m_waiting.size(); ++j)
        if (keptFollows[j] && made[keptFollows[j] - 1] != nullptr)
            m_waiting[j]->after = made[keptFollows[j] - 1];
    CDockBar* floating =
        bar->m_pDockBar != nullptr && bar->m_pDockBar->m_bFloating ? bar->m_pDockBar : nullptr;
    if (floating != nullptr && !frameRecord) {
        // No layout took the frame over yet: its dock bar follows the bar, as when it floats
        // the bar at once.
        POSITION pos = m_listControlBars.Find(floating);
        POSITION at = m_listControlBars.Find(bar);
        if (pos != nullptr && at != nullptr) {
            m_listControlBars.RemoveAt(pos);
            m_listControlBars.InsertAfter(m_listControlBars.Find(bar), floating);
        }
    }
    if (floating != nullptr && zMark != nullptr && ::IsWindow(zMark))
        if (CWnd* frame = floating->GetParent())
            ::SetWindowPos(frame->GetSafeHwnd(), zMark, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
