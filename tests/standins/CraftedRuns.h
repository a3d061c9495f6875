// Runs of wire messages crafted byte by byte from the target stand-in's own table of the wire,
// without the editor's wire code, for the tests that drive the simulated target directly:
// each message is kept apart, so that a test feeds them one by one and knows which one a
// violation was logged for.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "standins/TargetMachine.h"
#include "standins/TargetWire.h"

// The window and effect registers of a run.
struct CraftedEffects {
    WORD inside = 0, outside = 0;
    DWORD horizontal = 0, vertical = 0;
    WORD effect = 0, alpha = 0, brightness = 0, mosaic = 0, master = 0;
};

class CraftedRun
{
public:
    void Start() { Message(TargetWire::kStart, {}); }
    // A register write of size bytes (2, 4 or 8) of value's low bytes.
    void Register(DWORD address, DWORD size, unsigned long long value)
    {
        TargetWire::Bytes body;
        body.U32(address);
        body.U32(size);
        for (DWORD i = 0; i < size; ++i)
            body.U8((BYTE)(value >> (8 * i)));
        Message(TargetWire::kRegisterWrite, body.Get());
    }
    // Memory writes of data cut into pieces of the largest size, each at address + its offset.
    void Memory(DWORD address, const std::vector<BYTE>& data)
    {
        for (size_t at = 0; at < data.size(); at += TargetWire::kMaxMemoryPiece) {
            const size_t n = data.size() - at < TargetWire::kMaxMemoryPiece ? data.size() - at
                                                                            : TargetWire::kMaxMemoryPiece;
            TargetWire::Bytes body;
            body.U32(address + (DWORD)at);
            body.U32((DWORD)n);
            body.Append(data.data() + at, n);
            Message(TargetWire::kMemoryWrite, body.Get());
        }
    }
    // Start, the display control with the layers hidden, the nine bank usage messages (bank A
    // in slot 0) and the window and effect registers.
    void Head(DWORD display, const CraftedEffects& effects = CraftedEffects())
    {
        Start();
        Register(TargetWire::kDisplayControl, 4, display & ~0x1F00u);
        for (WORD slot = 0; slot < 9; ++slot) {
            TargetWire::Bytes body;
            body.U16(slot);
            body.U16(slot == 0 ? 1 : 0);
            Message(TargetWire::kBankUsage, body.Get());
        }
        Register(TargetWire::kInsideWindow, 2, effects.inside);
        Register(TargetWire::kOutsideWindow, 2, effects.outside);
        Register(TargetWire::kWindowHorizontal, 4, effects.horizontal);
        Register(TargetWire::kWindowVertical, 4, effects.vertical);
        Register(TargetWire::kColourEffect, 2, effects.effect);
        Register(TargetWire::kAlphaBlending, 2, effects.alpha);
        Register(TargetWire::kBrightness, 2, effects.brightness);
        Register(TargetWire::kMosaic, 2, effects.mosaic);
        Register(TargetWire::kMasterBrightness, 2, effects.master);
    }
    // A text BG's scroll offset: x and y as 9-bit two's-complement halves.
    void Scroll(int bg, int x, int y)
    {
        Register(TargetWire::kBgScrollOffset + 4 * bg, 4, (DWORD)((x & 0x1FF) | ((y & 0x1FF) << 16)));
    }
    // An affine BG's reference point in whole dots.
    void Reference(int bg, int x, int y)
    {
        const DWORD at = TargetWire::kBg2ReferenceX + (DWORD)(bg - 2) * 0x10;
        Register(at, 4, (DWORD)(x * 256) & 0x0FFFFFFF);
        Register(at + 4, 4, (DWORD)(y * 256) & 0x0FFFFFFF);
    }
    // The animation list: four runtime file names and records of (number, multi-cell).
    void List(const std::string (&names)[4], const std::vector<std::pair<WORD, WORD>>& records)
    {
        TargetWire::Bytes body;
        for (const std::string& name : names) {
            std::string field = name.substr(0, TargetWire::kRuntimeNameLength);
            field.resize(TargetWire::kRuntimeNameLength, '\0');
            body.Append(field.data(), field.size());
        }
        body.U16((WORD)records.size());
        for (size_t r = 0; r < records.size(); ++r) {
            body.U16((WORD)r);
            body.U16(records[r].first);
            body.U16(records[r].second);
        }
        Message(TargetWire::kAnimationList, body.Get());
    }
    void Placement(short x, short y, WORD index)
    {
        TargetWire::Bytes body;
        body.U16((WORD)x);
        body.U16((WORD)y);
        body.U16(index);
        Message(TargetWire::kAnimationPlacement, body.Get());
    }
    // The eight affine parameters (A and D of BG2 and BG3 1.0, B and C 0), the full display
    // control and the BG controls.
    void Tail(DWORD display, const WORD controls[4])
    {
        const DWORD order[8] = {0x20, 0x30, 0x24, 0x34, 0x22, 0x32, 0x26, 0x36};
        for (int i = 0; i < 8; ++i)
            Register(TargetWire::kRegisterBase + order[i], 2, (i < 2 || i >= 6) ? 0x100 : 0);
        Register(TargetWire::kDisplayControl, 4, display);
        Register(TargetWire::kBgControl, 8,
                 controls[0] | ((unsigned long long)controls[1] << 16) |
                     ((unsigned long long)controls[2] << 32) | ((unsigned long long)controls[3] << 48));
    }

    const std::vector<std::vector<BYTE>>& Messages() const { return m_messages; }
    size_t Count() const { return m_messages.size(); }

    // Feeds every message to the machine; the violation of each, in order.
    std::vector<std::string> Feed(CTargetMachine& machine) const
    {
        std::vector<std::string> violations;
        for (const std::vector<BYTE>& message : m_messages) {
            TargetOutcome outcome;
            machine.Receive(message.data(), message.size(), outcome);
            violations.push_back(outcome.violation);
        }
        return violations;
    }

private:
    void Message(WORD type, const std::vector<BYTE>& body)
    {
        TargetWire::Bytes message;
        message.U16(type);
        message.U16((WORD)(TargetWire::kHeadSize + body.size()));
        message.Append(body.data(), body.size());
        m_messages.push_back(message.Get());
    }

    std::vector<std::vector<BYTE>> m_messages;
};
