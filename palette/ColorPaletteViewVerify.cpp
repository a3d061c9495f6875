// CColorPaletteView: Verify Selected Colors and the mask marks. Verifying blinks the
// selected entries between their colours and a contrasting black or white, four times a
// second, until a key or mouse button is pressed; the other editors follow the blinking as
// in real-time mode. While it waits, timers keep running and every other message stays in
// the queue for afterwards; the key or button that ends it is taken.
#include "palette/ColorPaletteView.h"

#include "palette/PalDoc.h"
#include "palette/PaletteSorter.h"
#include "res/resource.h"

#include <vector>

namespace {

// Half a blink cycle, in milliseconds.
const DWORD kBlinkHalf = 250;

// Whether an input message that ends the blinking is queued for this thread; it is taken.
bool TakeStopInput()
{
    static const UINT ranges[][2] = {{WM_KEYDOWN, WM_KEYDOWN},
                                     {WM_CHAR, WM_SYSDEADCHAR},
                                     {WM_LBUTTONDOWN, WM_LBUTTONDOWN},
                                     {WM_LBUTTONDBLCLK, WM_LBUTTONDBLCLK},
                                     {WM_RBUTTONDOWN, WM_MOUSEWHEEL}};
    MSG msg;
    for (const auto& range : ranges)
        if (::PeekMessageA(&msg, nullptr, range[0], range[1], PM_REMOVE))
            return true;
    return false;
}

// Waits ms milliseconds running only timer messages; true when an input message ended it.
bool WaitDispatchingTimers(DWORD ms)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (TakeStopInput())
            return true;
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
            ::DispatchMessageA(&msg);
        if (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
            ::PostQuitMessage((int)msg.wParam);  // the program's end stays queued
            return true;
        }
        const DWORD waited = ::GetTickCount() - start;
        if (waited >= ms)
            return false;
        // Wakes for what ends or drives the wait only: messages left queued do not spin it.
        const DWORD left = ms - waited;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, left < 20 ? left : 20,
                                    QS_TIMER | QS_KEY | QS_MOUSEBUTTON);
    }
}

}  // namespace

void CColorPaletteView::OnVerifyColors()
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr || !HasGrid())
        return;
    EndLiveEdit();
    SetCapture();
    const int realTime = m_flags[FlagRealTime];
    m_flags[FlagRealTime] = 1;
    HCURSOR oldCursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    const std::vector<int> entries = GetSelectedEntries();
    std::vector<DWORD> own, contrast;
    for (int entry : entries) {
        own.push_back(m_gridColors[entry]);
        contrast.push_back(ContrastColor(m_gridColors[entry]));
    }
    auto show = [&](const std::vector<DWORD>& colours) {
        for (size_t k = 0; k < entries.size(); ++k)
            WriteGridEntry(entries[k], colours[k]);
        m_grid.Invalidate();
        m_grid.UpdateWindow();
        ShowGridInRealTime();
    };
    m_verifyCycles = 0;
    for (bool stop = false; !stop;) {
        show(contrast);
        stop = WaitDispatchingTimers(kBlinkHalf);
        show(own);
        if (!stop)
            stop = WaitDispatchingTimers(kBlinkHalf);
        ++m_verifyCycles;
    }
    m_flags[FlagRealTime] = realTime;
    if (!realTime)
        doc->SetLiveView(m_dockingWindowId, false);
    ReloadGrid();
    OnGridSelectionChanged(TRUE);
    NotifyPaletteUsers();
    ::SetCursor(oldCursor);
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
}

void CColorPaletteView::OnMaskSelection()
{
    if (GetCurrentPaletteDoc() == nullptr || !HasGrid())
        return;
    try {
        const short entry = m_grid.GetSelection(0);
        if (entry >= 0)
            m_grid.InvertCheckSelections((short)(entry % 16), (short)(entry / 16));
    } catch (COleException* e) {
        e->Delete();
    }
    m_grid.Invalidate();
}
