// TargetMachine.h - CTargetMachine, the target at the far end of the viewer stream as the
// simulator keeps it: the register file, the palette and video memory images, the nine bank
// masks, the last animation list and the placements. It takes one wire message at a time,
// checks it against the protocol and the order of a run, updates its state, says what the
// simulator's log records of it and builds the reply, if the message asks for one. It does
// no input or output, so that a test can drive it directly.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "standins/RunOrderCheck.h"
#include "standins/RuntimeScene.h"

// What one received message gave: the log fields, the violations found and the reply.
struct TargetOutcome {
    std::string fields;     // JSON members without braces: "type":259,"length":16,...
    std::string violation;  // empty when the message is sound
    bool hasReply = false;
    std::vector<BYTE> reply;
};

// The last animation list received, with what its runtime files held when it came.
struct TargetAnimationList {
    std::string names[4];
    std::vector<WORD> records;  // three words a record: index, number, multi-cell
    RuntimeScene scene;
};

class CTargetMachine
{
public:
    CTargetMachine();

    // Takes one message of size bytes as read from the stream.
    void Receive(const BYTE* bytes, size_t size, TargetOutcome& out);
    // The log fields of a reply the simulator sends.
    static std::string DescribeReply(const BYTE* reply, size_t size);

    // ---- overrides a test sets ----
    // The value a read of the register returns from now on, whatever the editor writes.
    void OverrideRegister(DWORD address, DWORD value);
    // The position a position read of index returns from now on.
    void OverridePlacement(WORD index, short x, short y);
    // The result the replies 386 and 647 carry from now on (0: success).
    void SetReplyResult(WORD result) { m_replyResult = result; }
    // The type of the reply to an animation list (388 by default; another type is dropped by
    // the editor).
    void SetListReplyType(WORD type) { m_listReplyType = type; }
    // Ends every override.
    void ClearOverrides();

    // ---- state ----
    // The register value of size 1, 2 or 4 bytes at address as a read returns it; FALSE for
    // an address outside the register file.
    BOOL ReadRegister(DWORD address, DWORD size, DWORD& value) const;
    // n bytes of memory from address (palettes, BG and OBJ video memory, extended palettes);
    // FALSE when they do not lie inside one memory area.
    BOOL ReadMemory(DWORD address, DWORD n, std::vector<BYTE>& out) const;
    const WORD* GetBankMasks() const { return m_bankMasks; }
    const TargetAnimationList& GetAnimationList() const { return m_list; }
    // The placements of the last animation list: index to x and y (overrides left out).
    const std::map<WORD, std::pair<short, short>>& GetPlacements() const { return m_placements; }
    // Runs whose last message (the BG control write) arrived.
    int GetCompletedRuns() const { return m_order.GetCompletedRuns(); }

private:
    struct MemoryArea {
        DWORD base;
        std::vector<BYTE> bytes;
    };

    void ReceiveWrite(WORD type, const BYTE* body, size_t bodySize, TargetOutcome& out);
    void ReceiveRegisterRead(const BYTE* body, size_t bodySize, TargetOutcome& out);
    void ReceiveBankUsage(const BYTE* body, size_t bodySize, TargetOutcome& out);
    void ReceiveAnimationList(const BYTE* body, size_t bodySize, TargetOutcome& out);
    void ReceivePlacement(const BYTE* body, size_t bodySize, TargetOutcome& out);
    void ReceivePositionRead(const BYTE* body, size_t bodySize, TargetOutcome& out);
    MemoryArea* FindArea(DWORD address, DWORD n);
    const MemoryArea* FindArea(DWORD address, DWORD n) const;
    static void AddViolation(TargetOutcome& out, const std::string& text);

    std::vector<BYTE> m_registers;
    std::map<DWORD, DWORD> m_registerOverrides;
    std::vector<MemoryArea> m_areas;
    WORD m_bankMasks[9] = {};
    int m_nextBankSlot = 0;
    TargetAnimationList m_list;
    std::map<WORD, std::pair<short, short>> m_placements;
    std::map<WORD, std::pair<short, short>> m_placementOverrides;
    WORD m_replyResult = 0;
    WORD m_listReplyType = 388;
    CRunOrderCheck m_order;
};
