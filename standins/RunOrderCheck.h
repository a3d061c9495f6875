// RunOrderCheck.h - CRunOrderCheck, the order of a preview run as the target expects it: the
// start, the hiding display control write, the nine bank usage messages, the window and
// effect registers, the layer data with positions and the animation list (CLayerDataCheck),
// the eight affine parameters, the full display control and the BG controls. Between runs
// only memory writes (edits resent), register and position reads and a new start may come.
#pragma once

#include <windows.h>

#include <string>

#include "standins/LayerDataCheck.h"

class CRunOrderCheck
{
public:
    // Takes the next message: its type; for register and memory writes its address, n and
    // data (n bytes); for a bank usage message the slot as address; for an animation list its
    // k and for a placement its index as count. Returns why it is out of order, or an empty
    // text.
    std::string Next(WORD type, DWORD address, DWORD n, const BYTE* data, DWORD count);
    // Runs that ended with their BG control write.
    int GetCompletedRuns() const { return m_completedRuns; }

private:
    enum Phase { Idle, HideDisplay, BankUsage, Effects, LayerData, Affine, ShowDisplay, BgControl };

    std::string InLayerData(WORD type, DWORD address, DWORD n, DWORD count);

    Phase m_phase = Idle;
    int m_step = 0;
    DWORD m_display = 0;  // the full display control of the run
    CLayerDataCheck m_layers;
    int m_completedRuns = 0;
};
