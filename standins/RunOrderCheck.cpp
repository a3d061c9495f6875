// RunOrderCheck.cpp - the order of a preview run at the target.
#include "RunOrderCheck.h"

#include "standins/ViewerStandin.h"

namespace {
const WORD kStart = 0, kRegisterWrite = 259, kMemoryWrite = 261, kBankUsage = 768, kRegisterRead = 258,
           kList = 512, kPlacement = 519, kPositionRead = 583;
const DWORD kDisplayControl = 0x04000000, kBgControl = 0x04000008;
const DWORD kLayersShown = 0x1F00;  // display control bits 8-12

struct Register {
    DWORD address;
    DWORD size;
};
const Register kEffects[9] = {{0x04000048, 2}, {0x0400004A, 2}, {0x04000040, 4},
                              {0x04000044, 4}, {0x04000050, 2}, {0x04000052, 2},
                              {0x04000054, 2}, {0x0400004C, 2}, {0x0400006C, 2}};
const Register kAffine[8] = {{0x04000020, 2}, {0x04000030, 2}, {0x04000024, 2}, {0x04000034, 2},
                             {0x04000022, 2}, {0x04000032, 2}, {0x04000026, 2}, {0x04000036, 2}};

bool IsPositionRegister(DWORD address, DWORD n)
{
    const bool scroll = address >= 0x04000010 && address <= 0x0400001C && address % 4 == 0;
    const bool reference =
        address == 0x04000028 || address == 0x0400002C || address == 0x04000038 || address == 0x0400003C;
    return n == 4 && (scroll || reference);
}

std::string Expected(const char* what, WORD type, DWORD address, DWORD n)
{
    return ViewerStandin::Format("order: expected %s, got type %u at 0x%08lX (%lu bytes)", what,
                                 (unsigned)type, (unsigned long)address, (unsigned long)n);
}
}  // namespace

std::string CRunOrderCheck::Next(WORD type, DWORD address, DWORD n, DWORD value)
{
    if (type == kStart) {
        // A run may follow an unfinished one: the editor's Retry sends the whole run again.
        m_phase = HideDisplay;
        m_step = 0;
        m_listSent = false;
        return std::string();
    }
    switch (m_phase) {
    case Idle:
        if (type == kMemoryWrite || type == kRegisterRead || type == kPositionRead)
            return std::string();
        return Expected("a memory write, a read or a start between runs", type, address, n);
    case HideDisplay:
        if (type != kRegisterWrite || address != kDisplayControl || n != 4)
            return Expected("the display control", type, address, n);
        m_phase = BankUsage;
        m_step = 0;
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
        if (type != kRegisterWrite || address != kEffects[m_step].address || n != kEffects[m_step].size)
            return Expected("the next window or effect register", type, address, n);
        if (++m_step == 9)
            m_phase = LayerData;
        return std::string();
    case LayerData: return InLayerData(type, address, n);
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
        return std::string();
    case BgControl:
        if (type != kRegisterWrite || address != kBgControl || n != 8)
            return Expected("the BG controls", type, address, n);
        m_phase = Idle;
        ++m_completedRuns;
        return std::string();
    }
    return std::string();
}

std::string CRunOrderCheck::InLayerData(WORD type, DWORD address, DWORD n)
{
    if (type == kMemoryWrite)
        return std::string();
    if (type == kList) {
        m_listSent = true;
        return std::string();
    }
    if (type == kPlacement)
        return m_listSent ? std::string() : "order: a placement before the animation list";
    if (type == kRegisterWrite && IsPositionRegister(address, n))
        return std::string();
    if (type == kRegisterWrite && address == kAffine[0].address && n == kAffine[0].size) {
        m_phase = Affine;
        m_step = 1;
        return std::string();
    }
    return Expected("layer data, a position, the animation list or the affine parameters", type, address, n);
}
