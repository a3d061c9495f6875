// GridoraFixture.h: a grid palette control hosted in a test container, set up as a 16 x 16
// grid of distinct entries, with helpers that find cells on screen and drive the control
// with mouse messages or real input.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "TestContainer.h"
#include "controls/gridora/GridoraCtrl.h"

// The control's events by their DISPIDs.
enum : DISPID {
    evCopied = 1,
    evPasted,
    evThumbMove,
    evClickPalette,
    evLineCopied,
    evMoved,
    evDblClick,
    evPrePaste,
    evPreMove
};

// A clock for the drag arm that never fires by itself: the test fires it.
class CManualTimer : public CGridoraTimer
{
public:
    int starts = 0;
    int kills = 0;
    UINT lastDelay = 0;
    void Start(HWND, UINT_PTR, UINT ms) override
    {
        ++starts;
        lastDelay = ms;
    }
    void Kill(HWND, UINT_PTR) override { ++kills; }
};

// One control in its own container window at a screen position.
class CHostedGrid
{
public:
    // A 16 x 16 control of 256 entries (entry i: colour value 0x1000 + i, display colour
    // RGB(i, 255 - i, 7)) with `style` style, at (left, top) on the screen, size x size.
    CHostedGrid(int left, int top, long style = 0, int size = 196);
    ~CHostedGrid();
    CGridoraCtrl* control = nullptr;
    std::unique_ptr<CTestContainer> container;
    CManualTimer timer;
    // The control's window.
    HWND Window() const { return container->ControlWindow(); }
    // Centre of cell (c, r) in client coordinates.
    POINT CellPoint(int c, int r) const;
    // Centre of cell (c, r) on the screen.
    POINT ScreenPoint(int c, int r) const;
    // The grid rectangle in client coordinates.
    RECT Grid() const;
    // Sends a mouse message at a client point with the given key state.
    void Send(UINT msg, POINT client, WPARAM keys = 0) const;
    // IDs of the custom (non-stock) events received so far.
    std::vector<DISPID> CustomEvents() const;
    // The colour values of entries 0..n - 1.
    std::vector<long> Colours(int n = 16) const;
};

// Real input: moves the pointer to a screen point, presses or releases the left button.
void InputMoveTo(POINT screen);
void InputLeft(bool down, bool ctrl = false);
// Pumps messages until done() holds or about two seconds went by; done()'s last answer.
bool PumpUntil(const std::function<bool()>& done);
