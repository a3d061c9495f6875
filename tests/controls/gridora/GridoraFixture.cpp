// The hosted grid control and real-input helpers of the control tests.
#include "GridoraFixture.h"

#include "support/MessagePump.h"

// The order matters: the entries must be allocated before they are filled, because writes to an
// index outside the palette size are ignored.
CHostedGrid::CHostedGrid(int left, int top, long style, int size)
{
    control = new CGridoraCtrl;
    container = std::make_unique<CTestContainer>(size, size);
    SetWindowPos(container->Host(), HWND_TOP, left, top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    container->Attach(static_cast<IDispatch*>(control));
    control->Release();
    // The control is given the address of a member of this object, so it must be detached before
    // that member goes away.
    control->SetTimerSource(&timer);
    control->SetPaletteSize(256);
    control->SetViewPort(16, 16, 0);
    control->SetStyle(style);
    for (int i = 0; i < 256; ++i) {
        // The offset keeps every stored value nonzero, so an entry cannot be mistaken for an index
        // out of range, which reads as 0.
        control->SetPalette(static_cast<short>(i), 0x1000 + i);
        control->SetWindowsPalette(static_cast<short>(i), RGB(i, 255 - i, 7));
    }
    UpdateWindow(container->Host());
    PumpMessages();
}

// Members die in reverse order, the timer before the container. Detaching the timer and resetting
// the container here means the control never holds a dead clock.
CHostedGrid::~CHostedGrid()
{
    control->SetTimerSource(nullptr);
    container.reset();
}

RECT CHostedGrid::Grid() const
{
    RECT client;
    control->GetClientRect(&client);
    return control->GetGridRect(client);
}

// Valid for 16 x 16 grids only, as the divisor is fixed. With a grid starting at 2 and cells of 12
// pixels, column 3 has its centre at 2 + 36 + 6 = 44.
POINT CHostedGrid::CellPoint(int c, int r) const
{
    RECT g = Grid();
    const int w = (g.right - g.left) / 16, h = (g.bottom - g.top) / 16;
    return {g.left + c * w + w / 2, g.top + r * h + h / 2};
}

POINT CHostedGrid::ScreenPoint(int c, int r) const
{
    POINT p = CellPoint(c, r);
    ClientToScreen(Window(), &p);
    return p;
}

void CHostedGrid::Send(UINT msg, POINT client, WPARAM keys) const
{
    SendMessageA(Window(), msg, keys, MAKELPARAM(client.x, client.y));
}

// Stock events have negative DISPIDs, so the sign alone separates them from the control's own.
std::vector<DISPID> CHostedGrid::CustomEvents() const
{
    std::vector<DISPID> ids;
    for (const RecordedEvent& e : container->Sink()->events)
        if (e.id > 0)
            ids.push_back(e.id);
    return ids;
}

// Taking the offset off again gives 0, 1, 2, ... for an untouched grid, so after a move each
// number names the entry it came from.
std::vector<long> CHostedGrid::Colours(int n) const
{
    std::vector<long> v;
    for (int i = 0; i < n; ++i)
        v.push_back(control->GetPalette(static_cast<short>(i)) - 0x1000);
    return v;
}

void InputMoveTo(POINT screen)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    // Absolute input spans 65536 units per primary screen axis. The extra unit offsets truncation
    // on the way back: x = 100 at width 1920 gives 3413, which would map to 99, while 3414 maps to
    // 100.
    in.mi.dx = MulDiv(screen.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
    in.mi.dy = MulDiv(screen.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

// Ctrl goes down before the button and comes up after it, so it is held for the whole drag. A
// press with ctrl set needs a release with ctrl set, or the key stays down.
void InputLeft(bool down, bool ctrl)
{
    INPUT in[2] = {};
    int n = 0;
    if (ctrl && down) {
        in[n].type = INPUT_KEYBOARD;
        in[n].ki.wVk = VK_CONTROL;
        ++n;
    }
    in[n].type = INPUT_MOUSE;
    in[n].mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    ++n;
    if (ctrl && !down) {
        in[n].type = INPUT_KEYBOARD;
        in[n].ki.wVk = VK_CONTROL;
        in[n].ki.dwFlags = KEYEVENTF_KEYUP;
        ++n;
    }
    SendInput(n, in, sizeof in[0]);
}

bool PumpUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 200; ++i) {
        PumpMessages();
        if (done())
            return true;
        Sleep(10);
    }
    // One last check, since the condition may have come true during the final sleep.
    return done();
}
