// TargetMachine.cpp - the simulated target: state, checks and replies.
#include "TargetMachine.h"

#include <cstring>

#include "standins/RuntimeFile.h"
#include "standins/TargetWire.h"
#include "standins/ViewerStandin.h"

namespace {
using namespace TargetWire;

// Takes wire messages one at a time: Receive splits off the head, then a handler chosen by type
// adds log fields, violations and sometimes a reply to the outcome. Most violations are reported
// without stopping the message, so state can change on a message that is also faulted. Writes and
// bank usage messages pass themselves to the run order checker, while Receive does it for the
// other known types after their handler. Registers, memory, bank masks, the list and the
// placements last from message to message. Overrides are kept apart from them and take precedence
// when a register or position is read.
std::string Hex(DWORD value) { return ViewerStandin::Format("\"0x%08lX\"", (unsigned long)value); }

// A name field of the animation list: up to 260 characters, a terminator when shorter.
std::string NameField(const BYTE* field)
{
    // The bound is tested before the byte, so a name filling all 260 bytes stops there without
    // reading into the next field.
    size_t length = 0;
    while (length < kRuntimeNameLength && field[length] != 0)
        ++length;
    return std::string(reinterpret_cast<const char*>(field), length);
}

// The text of a name for a JSON string: quotes, backslashes and control bytes escaped.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    // The unsigned type matters: as signed chars, bytes from 0x80 up would be negative, pass the
    // test for control bytes and be escaped. Here they go out unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c < 0x20)
            out += ViewerStandin::Format("\\u%04x", c);
        else
            out += (char)c;
    }
    return out + "\"";
}
}  // namespace

CTargetMachine::CTargetMachine() : m_registers(kRegisterSpan, 0)
{
    // The type is qualified because the class has a MemoryArea of its own, which holds bytes where
    // the table's holds a size.
    for (const TargetWire::MemoryArea& area : MemoryAreas())
        m_areas.push_back({area.base, std::vector<BYTE>(area.size, 0)});
}

// Joins violations with "; ". An empty text means no fault, so the results of checks can be passed
// in without testing them first.
void CTargetMachine::AddViolation(TargetOutcome& out, const std::string& text)
{
    if (text.empty())
        return;
    out.violation += (out.violation.empty() ? "" : "; ") + text;
}

void CTargetMachine::Receive(const BYTE* bytes, size_t size, TargetOutcome& out)
{
    out = TargetOutcome();
    Message message;
    const std::string broken = Decode(bytes, size, message);
    if (!broken.empty()) {
        // A broken message can be shorter than its type field, so the type is read from two bytes
        // or more and logged as 0 otherwise.
        out.fields = ViewerStandin::Format("\"type\":%u,\"length\":%u", size >= 2 ? (unsigned)U16(bytes) : 0u,
                                           (unsigned)size);
        AddViolation(out, broken);
        return;
    }
    out.fields =
        ViewerStandin::Format("\"type\":%u,\"length\":%u", (unsigned)message.type, (unsigned)message.length);
    const BYTE* body = message.body;
    const size_t bodySize = message.bodySize;
    DWORD count = 0;
    switch (message.type) {
    case kStart:
        if (bodySize != 0)
            AddViolation(out, "a start message longer than 4 bytes");
        break;
    case kRegisterWrite:
    case kMemoryWrite: ReceiveWrite(message.type, body, bodySize, out); return;
    case kRegisterRead: ReceiveRegisterRead(body, bodySize, out); break;
    case kBankUsage: ReceiveBankUsage(body, bodySize, out); return;
    case kAnimationList:
        ReceiveAnimationList(body, bodySize, out);
        // The record count is taken again from the last two bytes of the list head for the order
        // checker, even when the handler refused the list for its length.
        count = bodySize >= kListHeadSize ? U16(body + kListHeadSize - 2) : 0;
        break;
    case kAnimationPlacement:
        ReceivePlacement(body, bodySize, out);
        // For a placement, the count handed to the order checker is the index it places.
        count = bodySize >= 6 ? U16(body + 4) : 0;
        break;
    case kAnimationPositionRead: ReceivePositionRead(body, bodySize, out); break;
    default: AddViolation(out, "unknown message type"); return;
    }
    // A slot other than 0 means a round of bank usage messages is open, and this message
    // interrupts it. The reset makes the break count once, not again for each message that
    // follows.
    if (m_nextBankSlot != 0) {
        AddViolation(out, "the bank usage messages stopped before slot 8");
        m_nextBankSlot = 0;
    }
    AddViolation(out, m_order.Next(message.type, 0, 0, nullptr, count));
}

void CTargetMachine::ReceiveWrite(WORD type, const BYTE* body, size_t bodySize, TargetOutcome& out)
{
    if (bodySize < 8) {
        AddViolation(out, "a write shorter than its head");
        return;
    }
    const DWORD address = U32(body), n = U32(body + 4);
    const BYTE* data = body + 8;
    // The checksum covers the bytes that really came, not n, so it can be logged before n is known
    // to be right.
    const DWORD crc = ViewerStandin::Crc32(data, bodySize - 8);
    out.fields += ",\"address\":" + Hex(address) + ViewerStandin::Format(",\"n\":%lu", (unsigned long)n) +
                  ",\"crc\":" + Hex(crc);
    if (m_nextBankSlot != 0) {
        AddViolation(out, "the bank usage messages stopped before slot 8");
        m_nextBankSlot = 0;
    }
    // After this check n equals the bytes present, so neither the copies below nor the order
    // checker is given a length reaching past the message.
    if (n != bodySize - 8) {
        AddViolation(out, "the length does not match n");
        return;
    }
    AddViolation(out, m_order.Next(type, address, n, data, 0));
    if (type == kRegisterWrite) {
        // Bank control addresses are not in the register table, so they are tested first to get
        // their own text instead of that for an unknown register.
        if (IsBankControl(address))
            AddViolation(out, "a register write to a bank control register");
        else if (!IsRegister(address, n))
            AddViolation(out, "an unknown register or size");
        else
            std::memcpy(&m_registers[address - kRegisterBase], data, n);
        return;
    }
    // An oversized piece is reported, yet still stored below if it fits its area.
    if (n > kMaxMemoryPiece)
        AddViolation(out, "a memory write of more than 8160 bytes");
    // FindArea accepts an empty range at the very end of an area, such as n = 0 at 0x05002000 in
    // the palettes. The offset then equals the size of the area, hence the n > 0 test before the
    // element is addressed.
    MemoryArea* area = FindArea(address, n);
    if (area == nullptr)
        AddViolation(out, "a memory write outside the target's memory");
    else if (n > 0)
        std::memcpy(&area->bytes[address - area->base], data, n);
}

void CTargetMachine::ReceiveRegisterRead(const BYTE* body, size_t bodySize, TargetOutcome& out)
{
    if (bodySize != 8) {
        AddViolation(out, "a register read not 12 bytes long");
        return;
    }
    const DWORD address = U32(body), size = U32(body + 4);
    out.fields +=
        ",\"address\":" + Hex(address) + ViewerStandin::Format(",\"size\":%lu", (unsigned long)size);
    DWORD value = 0;
    // The table lists the BG controls as one entry of 8 bytes, but a read yields at most a DWORD,
    // so reading that entry whole is refused.
    const BOOL known = IsRegister(address, size) && size <= 4 && ReadRegister(address, size, value);
    if (!known)
        AddViolation(out, "a read of an unknown register or size");
    Bytes reply;
    // The reply carries as many value bytes as were asked for, up to 8, even on failure: a read of
    // 2 bytes gives 10 + 2 = 12 in all. A larger size gets no value bytes.
    const DWORD valueSize = size <= 8 ? size : 0;
    reply.U16(kRegisterReadReply);
    reply.U16((WORD)(10 + valueSize));
    reply.U32(size);
    reply.U16(known ? m_replyResult : 1);
    // Bytes from the fifth on are zero, since shifting a DWORD by 32 bits or more is undefined.
    for (DWORD i = 0; i < valueSize; ++i)
        reply.U8(i < 4 ? (BYTE)(value >> (8 * i)) : 0);
    out.hasReply = true;
    out.reply = reply.Get();
}

void CTargetMachine::ReceiveBankUsage(const BYTE* body, size_t bodySize, TargetOutcome& out)
{
    if (bodySize != 4) {
        AddViolation(out, "a bank usage message not 8 bytes long");
        return;
    }
    const WORD slot = U16(body), mask = U16(body + 2);
    out.fields += ViewerStandin::Format(",\"slot\":%u,\"mask\":\"0x%03X\"", (unsigned)slot, (unsigned)mask);
    if (slot != m_nextBankSlot)
        AddViolation(out, ViewerStandin::Format("bank usage slot %u where slot %d was due", (unsigned)slot,
                                                m_nextBankSlot));
    if (slot < 9)
        m_bankMasks[slot] = mask;
    // The next slot due follows the one that came, not the one expected: if slot 5 comes where 4
    // was due, that is one violation and 6 is due next. Slot 8 closes the round by going back to
    // 0.
    m_nextBankSlot = slot < 8 ? slot + 1 : 0;
    AddViolation(out, m_order.Next(kBankUsage, slot, 0, nullptr, 0));
}

void CTargetMachine::ReceiveAnimationList(const BYTE* body, size_t bodySize, TargetOutcome& out)
{
    if (bodySize < kListHeadSize) {
        AddViolation(out, "an animation list shorter than its head");
        return;
    }
    const WORD k = U16(body + kListHeadSize - 2);
    out.fields += ViewerStandin::Format(",\"k\":%u", (unsigned)k);
    // An exact match keeps the record reads below inside the body: k = 2 needs 1042 + 12 = 1054
    // bytes.
    if (bodySize != kListHeadSize + kListRecordSize * k) {
        AddViolation(out, "the length does not match k");
        return;
    }
    TargetAnimationList list;
    const RuntimeKind kinds[4] = {RuntimeCell, RuntimeCellAnimation, RuntimeMultiCell,
                                  RuntimeMultiCellAnimation};
    for (int i = 0; i < 4; ++i) {
        list.names[i] = NameField(body + i * kRuntimeNameLength);
        out.fields += ViewerStandin::Format(",\"name%d\":", i) + Quoted(list.names[i]);
        // The first two names are required, while the two multi-cell names may be empty.
        if (list.names[i].empty() && i >= 2)
            continue;
        // What the files hold is taken now: the editor deletes them before its next run.
        std::vector<BYTE> contents;
        std::string fault = list.names[i].empty()
                                ? "missing"
                                : CRuntimeFile::CheckRuntime(list.names[i], kinds[i], &contents);
        // Contents are parsed only if the file check found no fault. All the files read into the
        // same scene, which thus gathers the whole list.
        if (fault.empty() && !RuntimeContents::Read(kinds[i], contents.data(), contents.size(), list.scene))
            fault = "its contents are damaged";
        if (!fault.empty())
            AddViolation(out, ViewerStandin::Format("runtime file %d: ", i) + fault);
    }
    if (list.names[2].empty() != list.names[3].empty())
        AddViolation(out, "only one of the two multi-cell runtime files");
    for (WORD r = 0; r < k; ++r) {
        const BYTE* record = body + kListHeadSize + kListRecordSize * r;
        list.records.insert(list.records.end(), {U16(record), U16(record + 2), U16(record + 4)});
        // Records must be numbered by their position, from 0. One that is not is reported but
        // stays in the list.
        if (U16(record) != r)
            AddViolation(
                out, ViewerStandin::Format("record %u has the index %u", (unsigned)r, (unsigned)U16(record)));
    }
    // The new list replaces the old one even if violations were found. A list refused for its
    // length returned earlier and leaves the old list and its placements in place.
    m_list = list;
    // Placements refer to indices of the list just replaced, so they go with it. Overrides set by
    // a test remain.
    m_placements.clear();
    Bytes reply;
    reply.U16(m_listReplyType);
    reply.U16(8);
    reply.U16(0);
    reply.U16(k);
    out.hasReply = true;
    out.reply = reply.Get();
}

void CTargetMachine::ReceivePlacement(const BYTE* body, size_t bodySize, TargetOutcome& out)
{
    if (bodySize != 6) {
        AddViolation(out, "an animation placement not 10 bytes long");
        return;
    }
    const short x = (short)U16(body), y = (short)U16(body + 2);
    const WORD index = U16(body + 4);
    out.fields += ViewerStandin::Format(",\"x\":%d,\"y\":%d,\"index\":%u", x, y, (unsigned)index);
    // Each record is three words, so with two records (6 words) index 1 gives 3 and passes, while
    // index 2 gives 6 and is reported. The placement is stored either way.
    if (index * 3u >= m_list.records.size())
        AddViolation(out, "a placement of an index the animation list does not hold");
    m_placements[index] = std::make_pair(x, y);
}

void CTargetMachine::ReceivePositionRead(const BYTE* body, size_t bodySize, TargetOutcome& out)
{
    if (bodySize != 2) {
        AddViolation(out, "a position read not 6 bytes long");
        return;
    }
    const WORD index = U16(body);
    out.fields += ViewerStandin::Format(",\"index\":%u", (unsigned)index);
    const std::pair<short, short>* position = nullptr;
    // The overrides come first and the first hit is kept, so an override wins over a received
    // placement and also answers for an index that was not placed.
    for (const auto* table : {&m_placementOverrides, &m_placements}) {
        const auto found = table->find(index);
        if (position == nullptr && found != table->end())
            position = &found->second;
    }
    const bool known = position != nullptr;
    Bytes reply;
    reply.U16(kAnimationPositionReply);
    reply.U16(20);
    // An index without a position is answered with result 1 and zero coordinates, and no violation
    // is added.
    reply.U16(known ? m_replyResult : 1);
    reply.U16(index);
    reply.U16(known ? (WORD)position->first : 0);
    reply.U16(known ? (WORD)position->second : 0);
    reply.Zeros(8);
    out.hasReply = true;
    out.reply = reply.Get();
}

// Picks the fields by reply type, with a minimum size for each layout so that no read passes the
// end. Other types, and replies too short for their own layout, are described by the general form
// if they have 8 bytes.
std::string CTargetMachine::DescribeReply(const BYTE* reply, size_t size)
{
    if (size < 4)
        return ViewerStandin::Format("\"length\":%u", (unsigned)size);
    std::string fields =
        ViewerStandin::Format("\"type\":%u,\"length\":%u", (unsigned)U16(reply), (unsigned)size);
    if (size >= 10 && U16(reply) == kRegisterReadReply)
        fields += ViewerStandin::Format(",\"size\":%lu,\"result\":%u", (unsigned long)U32(reply + 4),
                                        (unsigned)U16(reply + 8)) +
                  ",\"crc\":" + Hex(ViewerStandin::Crc32(reply + 10, size - 10));
    else if (size >= 12 && U16(reply) == kAnimationPositionReply)
        fields +=
            ViewerStandin::Format(",\"result\":%u,\"index\":%u,\"x\":%d,\"y\":%d", (unsigned)U16(reply + 4),
                                  (unsigned)U16(reply + 6), (short)U16(reply + 8), (short)U16(reply + 10));
    else if (size >= 8)
        fields += ViewerStandin::Format(",\"result\":%u,\"accepted\":%u", (unsigned)U16(reply + 4),
                                        (unsigned)U16(reply + 6));
    return fields;
}

void CTargetMachine::OverrideRegister(DWORD address, DWORD value) { m_registerOverrides[address] = value; }

void CTargetMachine::OverridePlacement(WORD index, short x, short y)
{
    m_placementOverrides[index] = std::make_pair(x, y);
}

void CTargetMachine::ClearOverrides()
{
    m_registerOverrides.clear();
    m_placementOverrides.clear();
    m_replyResult = 0;
    m_listReplyType = kAnimationListReply;
}

BOOL CTargetMachine::ReadRegister(DWORD address, DWORD size, DWORD& value) const
{
    if (address < kRegisterBase || size == 0 || size > 4 || address - kRegisterBase + size > kRegisterSpan)
        return FALSE;
    // Overrides are found by exact address: one set at 0x04000000 does not affect a read at
    // 0x04000002.
    const auto overridden = m_registerOverrides.find(address);
    if (overridden != m_registerOverrides.end()) {
        // Size 4 is kept out of the mask because a shift by 32 bits is undefined. Size 2 gives the
        // mask 0xFFFF.
        value = size == 4 ? overridden->second : overridden->second & ((1u << (8 * size)) - 1);
        return TRUE;
    }
    // Clearing first leaves the upper bytes zero when fewer than 4 are copied.
    value = 0;
    std::memcpy(&value, &m_registers[address - kRegisterBase], size);
    return TRUE;
}

BOOL CTargetMachine::ReadMemory(DWORD address, DWORD n, std::vector<BYTE>& out) const
{
    const MemoryArea* area = FindArea(address, n);
    if (area == nullptr)
        return FALSE;
    out.assign(area->bytes.begin() + (address - area->base),
               area->bytes.begin() + (address - area->base) + n);
    return TRUE;
}

CTargetMachine::MemoryArea* CTargetMachine::FindArea(DWORD address, DWORD n)
{
    // The const overload does the search. Casting const away is allowed because this object is not
    // const here.
    return const_cast<MemoryArea*>(static_cast<const CTargetMachine*>(this)->FindArea(address, n));
}

const CTargetMachine::MemoryArea* CTargetMachine::FindArea(DWORD address, DWORD n) const
{
    // Comparing n with the room left avoids address + n, which could wrap at 32 bits. In the
    // palettes, 0x05001FF0 leaves 0x10 bytes, so n = 0x10 fits and 0x11 does not.
    for (const MemoryArea& area : m_areas)
        if (address >= area.base && address - area.base <= area.bytes.size() &&
            n <= area.bytes.size() - (address - area.base))
            return &area;
    return nullptr;
}
