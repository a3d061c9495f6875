// Runs of wire messages in the order the target expects, built by the editor's wire code,
// for the tests of the target stand-in.
#pragma once

#include <windows.h>

#include "platform/ByteReader.h"
#include "preview/ViewerWire.h"

// The start of a run up to its layer data: start, the display control with the layers
// hidden, the nine bank usage messages (bank A enabled in mode 0) and the nine window and
// effect registers.
inline void PutRunHead(CByteWriter& out, DWORD display)
{
    CViewerWire::BuildStartMessage(out);
    const DWORD hidden = display & ~0x1F00u;
    CViewerWire::BuildRegisterWrite(out, CViewerWire::kDisplayControl, 4, &hidden);
    const DWORD banks[3] = {0x81, 0, 0};
    CViewerWire::BuildRegisterWrite(out, CViewerWire::kBankControlAD, 12, banks);
    const DWORD zero = 0;
    const DWORD effects[9][2] = {{0x04000048, 2}, {0x0400004A, 2}, {0x04000040, 4},
                                 {0x04000044, 4}, {0x04000050, 2}, {0x04000052, 2},
                                 {0x04000054, 2}, {0x0400004C, 2}, {0x0400006C, 2}};
    for (const auto& effect : effects)
        CViewerWire::BuildRegisterWrite(out, effect[0], effect[1], &zero);
}

// The end of a run: the affine parameters (A and D of BG2 and BG3 set to scale, B and C 0),
// the full display control and the BG controls.
inline void PutRunTail(CByteWriter& out, DWORD display, const WORD controls[4], WORD scale = 0x100)
{
    const WORD zero = 0;
    const DWORD affine[8] = {0x04000020, 0x04000030, 0x04000024, 0x04000034,
                             0x04000022, 0x04000032, 0x04000026, 0x04000036};
    for (int i = 0; i < 8; ++i)
        CViewerWire::BuildRegisterWrite(out, affine[i], 2, (i < 2 || i >= 6) ? &scale : &zero);
    CViewerWire::BuildRegisterWrite(out, CViewerWire::kDisplayControl, 4, &display);
    CViewerWire::BuildRegisterWrite(out, CViewerWire::kBgControl, 8, controls);
}
