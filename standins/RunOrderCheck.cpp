// RunOrderCheck.cpp - the order of a preview run at the target.
#include "RunOrderCheck.h"

#include "standins/TargetWire.h"
#include "standins/ViewerStandin.h"

namespace {
using namespace TargetWire;

// Follows a preview run through its phases and returns a text for each message that does not fit
// the current one. Next is a state machine: m_phase names the group of messages due and m_step the
// place within a counted group or register table. Layer data goes through InLayerData to m_layers,
// whose Begin, Next and End are called as that phase starts, runs and ends. The last two writes
// supply the display control and BG controls with which Judge examines the collected layers. An
// unexpected message leaves phase and step alone, so the same message is still awaited.
const DWORD kLayersShown = 0x1F00;  // display control bits 8-12

// The window and effect registers in the order a run writes them.
const Register kEffects[9] = {{kInsideWindow, 2},   {kOutsideWindow, 2}, {kWindowHorizontal, 4},
                              {kWindowVertical, 4}, {kColourEffect, 2},  {kAlphaBlending, 2},
                              {kBrightness, 2},     {kMosaic, 2},        {kMasterBrightness, 2}};
// The affine parameters in the order a run writes them: A, C, B, D, each of BG2 then BG3.
const Register kAffine[8] = {{kBg2AffineA, 2},        {kBg2AffineA + 0x10, 2}, {kBg2AffineA + 4, 2},
                             {kBg2AffineA + 0x14, 2}, {kBg2AffineA + 2, 2},    {kBg2AffineA + 0x12, 2},
                             {kBg2AffineA + 6, 2},    {kBg2AffineA + 0x16, 2}};

bool IsPositionRegister(DWORD address, DWORD n)
{
    const bool scroll = address >= kBgScrollOffset && address < kBgScrollOffset + 16 && address % 4 == 0;
    const bool reference = address == kBg2ReferenceX || address == kBg2ReferenceX + 4 ||
                           address == kBg2ReferenceX + 0x10 || address == kBg2ReferenceX + 0x14;
    // The size counts as well: a 2-byte write to one of these addresses is no position.
    return n == 4 && (scroll || reference);
}

std::string Expected(const char* what, WORD type, DWORD address, DWORD n)
{
    return ViewerStandin::Format("order: expected %s, got type %u at 0x%08lX (%lu bytes)", what,
                                 (unsigned)type, (unsigned long)address, (unsigned long)n);
}
}  // namespace

std::string CRunOrderCheck::Next(WORD type, DWORD address, DWORD n, const BYTE* data, DWORD count)
{
    // Shorter or absent data gives 0; the phases that use the value first require n == 4.
    const DWORD value = data != nullptr && n >= 4 ? U32(data) : 0;
    // Accepted in every phase. The layer state is not reset here but when the effects are through.
    if (type == kStart) {
        // A run may follow an unfinished one: the editor's Retry sends the whole run again.
        m_phase = HideDisplay;
        m_step = 0;
        return std::string();
    }
    switch (m_phase) {
    case Idle:
        if (type == kMemoryWrite || type == kRegisterRead || type == kAnimationPositionRead)
            return std::string();
        return Expected("a memory write, a read or a start between runs", type, address, n);
    case HideDisplay:
        if (type != kRegisterWrite || address != kDisplayControl || n != 4)
            return Expected("the display control", type, address, n);
        m_phase = BankUsage;
        m_step = 0;
        // The phase has already moved on, so showing layers is reported without holding up the
        // run. A value of 0x0100 sets bit 8 and is reported.
        return (value & kLayersShown) != 0 ? "order: the first display control shows layers" : std::string();
    case BankUsage:
        if (type != kBankUsage)
            return Expected("a bank usage message", type, address, n);
        if (++m_step == 9) {
            m_phase = Effects;
            m_step = 0;
        }
        return std::string();
    case Effects:
        // m_step indexes the table, so address and size must both match the entry that is due.
        if (type != kRegisterWrite || address != kEffects[m_step].address || n != kEffects[m_step].size)
            return Expected("the next window or effect register", type, address, n);
        if (++m_step == 9) {
            m_phase = LayerData;
            // Clears what an earlier or broken-off run left in m_layers. m_step needs no reset,
            // because InLayerData sets it before the affine phase.
            m_layers.Begin();
        }
        return std::string();
    case LayerData: return InLayerData(type, address, n, count);
    case Affine:
        if (type != kRegisterWrite || address != kAffine[m_step].address || n != kAffine[m_step].size)
            return Expected("the next affine parameter", type, address, n);
        if (++m_step == 8)
            m_phase = ShowDisplay;
        return std::string();
    case ShowDisplay:
        if (type != kRegisterWrite || address != kDisplayControl || n != 4)
            return Expected("the full display control", type, address, n);
        m_phase = BgControl;
        // Kept for Judge, which can run only after the BG controls arrive with the next message.
        m_display = value;
        return std::string();
    case BgControl: {
        if (type != kRegisterWrite || address != kBgControl || n != 8)
            return Expected("the BG controls", type, address, n);
        m_phase = Idle;
        // Counts runs that reached their last write, even when Judge then finds faults.
        ++m_completedRuns;
        // The 8 bytes hold four 16-bit controls, indexed by BG number: BG 3's lies at offset 6.
        const WORD controls[4] = {U16(data), U16(data + 2), U16(data + 4), U16(data + 6)};
        return m_layers.Judge(m_display, controls);
    }
    }
    return std::string();
}

std::string CRunOrderCheck::InLayerData(WORD type, DWORD address, DWORD n, DWORD count)
{
    if (type == kMemoryWrite || type == kAnimationList || type == kAnimationPlacement ||
        (type == kRegisterWrite && IsPositionRegister(address, n)))
        return m_layers.Next(type, address, n, count);
    // The first affine parameter also marks the end of the layer data. It is entry 0 of kAffine,
    // so the next one due is entry 1.
    if (type == kRegisterWrite && address == kAffine[0].address && n == kAffine[0].size) {
        m_phase = Affine;
        m_step = 1;
        return m_layers.End();
    }
    return Expected("layer data, a position, the animation list or the affine parameters", type, address, n);
}
