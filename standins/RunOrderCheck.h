// RunOrderCheck.h - CRunOrderCheck, the order of a preview run as the target expects it: the
// start, the hiding display control write, the nine bank usage messages, the window and
// effect registers, the layer data with positions and the animation list, the eight affine
// parameters, the full display control and the BG controls. Between runs only memory writes
// (edits resent), register and position reads and a new start may come.
#pragma once

#include <windows.h>

#include <string>

class CRunOrderCheck
{
public:
    // Takes the next message (type, and for register and memory writes its address and n;
    // for a bank usage message the slot as address);
    // returns why it is out of order, or an empty text.
    // value: the first four data bytes of a write (the display control to check).
    std::string Next(WORD type, DWORD address, DWORD n, DWORD value);
    // Runs that ended with their BG control write.
    int GetCompletedRuns() const { return m_completedRuns; }

private:
    enum Phase { Idle, HideDisplay, BankUsage, Effects, LayerData, Affine, ShowDisplay, BgControl };

    std::string InLayerData(WORD type, DWORD address, DWORD n);

    Phase m_phase = Idle;
    int m_step = 0;
    bool m_listSent = false;
    int m_completedRuns = 0;
};
