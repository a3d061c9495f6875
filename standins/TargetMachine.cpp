// TargetMachine.cpp - the simulated target: state, checks and replies.
#include "TargetMachine.h"

#include <cstring>

#include "preview/ViewerWire.h"
#include "standins/RuntimeFile.h"
#include "standins/ViewerStandin.h"

namespace {
const DWORD kRegisterBase = 0x04000000;
const DWORD kRegisterSpan = 0x70;
const size_t kListHead = 1042;  // body bytes before the records: four names and k

struct KnownRegister {
    DWORD address;
    DWORD size;
};
const KnownRegister kRegisters[] = {
    {0x04000000, 4}, {0x04000008, 8}, {0x04000010, 4}, {0x04000014, 4}, {0x04000018, 4}, {0x0400001C, 4},
    {0x04000020, 2}, {0x04000022, 2}, {0x04000024, 2}, {0x04000026, 2}, {0x04000028, 4}, {0x0400002C, 4},
    {0x04000030, 2}, {0x04000032, 2}, {0x04000034, 2}, {0x04000036, 2}, {0x04000038, 4}, {0x0400003C, 4},
    {0x04000040, 4}, {0x04000044, 4}, {0x04000048, 2}, {0x0400004A, 2}, {0x0400004C, 2}, {0x04000050, 2},
    {0x04000052, 2}, {0x04000054, 2}, {0x0400006C, 2}};

bool IsKnownRegister(DWORD address, DWORD size)
{
    for (const KnownRegister& known : kRegisters)
        if (known.address == address && known.size == size)
            return true;
    return false;
}

bool IsBankControl(DWORD address)
{
    return address == CViewerWire::kBankControlAD || address == CViewerWire::kBankControlEG ||
           address == CViewerWire::kBankControlHI;
}

WORD U16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }
DWORD U32(const BYTE* p)
{
    return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
}

std::string Hex(DWORD value) { return ViewerStandin::Format("\"0x%08lX\"", (unsigned long)value); }

// A name field of the animation list: up to 260 characters, a terminator when shorter.
std::string NameField(const BYTE* field)
{
    size_t length = 0;
    while (length < (size_t)CViewerWire::kRuntimeNameLength && field[length] != 0)
        ++length;
    return std::string(reinterpret_cast<const char*>(field), length);
}

// The text of a name for a JSON string: quotes, backslashes and control bytes escaped.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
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
    m_areas.push_back({CViewerWire::kBgPalette, std::vector<BYTE>(0x2000, 0)});
    m_areas.push_back({CViewerWire::kBgVramBase, std::vector<BYTE>(0x100000, 0)});
    m_areas.push_back({CViewerWire::kObjCharacters, std::vector<BYTE>(0x40000, 0)});
    m_areas.push_back({CViewerWire::kBgExtendedPalette, std::vector<BYTE>(0xA000, 0)});
}

void CTargetMachine::AddViolation(TargetOutcome& out, const std::string& text)
{
    if (text.empty())
        return;
    out.violation += (out.violation.empty() ? "" : "; ") + text;
}

void CTargetMachine::Receive(const BYTE* message, size_t size, TargetOutcome& out)
{
    out = TargetOutcome();
    CByteReader reader(message, size);
    WireMessageView view;
    if (!CViewerWire::ReadMessage(reader, view)) {
        out.fields = ViewerStandin::Format("\"type\":%u,\"length\":%u",
                                           size >= 2 ? (unsigned)U16(message) : 0u, (unsigned)size);
        AddViolation(
            out, ViewerStandin::Format("the length field does not match the %u bytes read", (unsigned)size));
        return;
    }
    out.fields =
        ViewerStandin::Format("\"type\":%u,\"length\":%u", (unsigned)view.type, (unsigned)view.length);
    if (reader.Remaining() > 0)
        AddViolation(out, ViewerStandin::Format("%u bytes after the message", (unsigned)reader.Remaining()));
    const size_t bodySize = view.length - 4u;
    switch (view.type) {
    case WireStart:
        if (bodySize != 0)
            AddViolation(out, "a start message longer than 4 bytes");
        break;
    case WireRegisterWrite:
    case WireMemoryWrite: ReceiveWrite(view.type, view.body, bodySize, out); return;
    case WireRegisterRead: ReceiveRegisterRead(view.body, bodySize, out); break;
    case WireBankUsage: ReceiveBankUsage(view.body, bodySize, out); return;
    case WireAnimationList: ReceiveAnimationList(view.body, bodySize, out); break;
    case WireAnimationPlacement: ReceivePlacement(view.body, bodySize, out); break;
    case WireAnimationPositionRead: ReceivePositionRead(view.body, bodySize, out); break;
    default: AddViolation(out, "unknown message type"); return;
    }
    if (view.type != WireBankUsage && m_nextBankSlot != 0) {
        AddViolation(out, "the bank usage messages stopped before slot 8");
        m_nextBankSlot = 0;
    }
    AddViolation(out, m_order.Next(view.type, 0, 0, 0));
}

void CTargetMachine::ReceiveWrite(WORD type, const BYTE* body, size_t bodySize, TargetOutcome& out)
{
    if (bodySize < 8) {
        AddViolation(out, "a write shorter than its head");
        return;
    }
    const DWORD address = U32(body), n = U32(body + 4);
    const BYTE* data = body + 8;
    const DWORD crc = ViewerStandin::Crc32(data, bodySize - 8);
    out.fields += ",\"address\":" + Hex(address) + ViewerStandin::Format(",\"n\":%lu", (unsigned long)n) +
                  ",\"crc\":" + Hex(crc);
    if (m_nextBankSlot != 0) {
        AddViolation(out, "the bank usage messages stopped before slot 8");
        m_nextBankSlot = 0;
    }
    if (n != bodySize - 8) {
        AddViolation(out, "the length does not match n");
        return;
    }
    DWORD value = 0;
    std::memcpy(&value, data, n < 4 ? n : 4);
    AddViolation(out, m_order.Next(type, address, n, value));
    if (type == WireRegisterWrite) {
        if (IsBankControl(address))
            AddViolation(out, "a register write to a bank control register");
        else if (!IsKnownRegister(address, n))
            AddViolation(out, "an unknown register or size");
        else
            std::memcpy(&m_registers[address - kRegisterBase], data, n);
        return;
    }
    if (n > CViewerWire::kMaxMemoryPiece)
        AddViolation(out, "a memory write of more than 8160 bytes");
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
    const BOOL known = IsKnownRegister(address, size) && size <= 4 && ReadRegister(address, size, value);
    if (!known)
        AddViolation(out, "a read of an unknown register or size");
    CByteWriter reply;
    const DWORD valueSize = size <= 8 ? size : 0;
    reply.PutU16(WireRegisterReadReply);
    reply.PutU16((WORD)(10 + valueSize));
    reply.PutU32(size);
    reply.PutU16(known ? m_replyResult : 1);
    for (DWORD i = 0; i < valueSize; ++i)
        reply.PutU8(i < 4 ? (BYTE)(value >> (8 * i)) : 0);
    out.hasReply = true;
    out.reply.assign(reply.Data(), reply.Data() + reply.Size());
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
    m_nextBankSlot = slot < 8 ? slot + 1 : 0;
    AddViolation(out, m_order.Next(WireBankUsage, slot, 0, 0));
}

void CTargetMachine::ReceiveAnimationList(const BYTE* body, size_t bodySize, TargetOutcome& out)
{
    if (bodySize < kListHead) {
        AddViolation(out, "an animation list shorter than its head");
        return;
    }
    const WORD k = U16(body + 1040);
    out.fields += ViewerStandin::Format(",\"k\":%u", (unsigned)k);
    if (bodySize != kListHead + 6u * k) {
        AddViolation(out, "the length does not match k");
        return;
    }
    TargetAnimationList list;
    const RuntimeKind kinds[4] = {RuntimeCell, RuntimeCellAnimation, RuntimeMultiCell,
                                  RuntimeMultiCellAnimation};
    for (int i = 0; i < 4; ++i) {
        list.names[i] = NameField(body + i * CViewerWire::kRuntimeNameLength);
        out.fields += ViewerStandin::Format(",\"name%d\":", i) + Quoted(list.names[i]);
        if (list.names[i].empty() && i >= 2)
            continue;
        const std::string fault =
            list.names[i].empty() ? "missing" : CRuntimeFile::CheckRuntime(list.names[i], kinds[i]);
        if (!fault.empty())
            AddViolation(out, ViewerStandin::Format("runtime file %d: ", i) + fault);
    }
    if (list.names[2].empty() != list.names[3].empty())
        AddViolation(out, "only one of the two multi-cell runtime files");
    for (WORD r = 0; r < k; ++r) {
        const BYTE* record = body + kListHead + 6u * r;
        list.records.insert(list.records.end(), {U16(record), U16(record + 2), U16(record + 4)});
        if (U16(record) != r)
            AddViolation(
                out, ViewerStandin::Format("record %u has the index %u", (unsigned)r, (unsigned)U16(record)));
    }
    m_list = list;
    m_placements.clear();
    CByteWriter reply;
    reply.PutU16(m_listReplyType);
    reply.PutU16(8);
    reply.PutU16(0);
    reply.PutU16(k);
    out.hasReply = true;
    out.reply.assign(reply.Data(), reply.Data() + reply.Size());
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
    for (const auto* table : {&m_placementOverrides, &m_placements}) {
        const auto found = table->find(index);
        if (position == nullptr && found != table->end())
            position = &found->second;
    }
    const bool known = position != nullptr;
    CByteWriter reply;
    reply.PutU16(WireAnimationPositionReply);
    reply.PutU16(20);
    reply.PutU16(known ? m_replyResult : 1);
    reply.PutU16(index);
    reply.PutU16(known ? (WORD)position->first : 0);
    reply.PutU16(known ? (WORD)position->second : 0);
    reply.PutZeros(8);
    out.hasReply = true;
    out.reply.assign(reply.Data(), reply.Data() + reply.Size());
}

std::string CTargetMachine::DescribeReply(const BYTE* reply, size_t size)
{
    if (size < 4)
        return ViewerStandin::Format("\"length\":%u", (unsigned)size);
    std::string fields =
        ViewerStandin::Format("\"type\":%u,\"length\":%u", (unsigned)U16(reply), (unsigned)size);
    if (size >= 10 && U16(reply) == WireRegisterReadReply)
        fields += ViewerStandin::Format(",\"size\":%lu,\"result\":%u", (unsigned long)U32(reply + 4),
                                        (unsigned)U16(reply + 8)) +
                  ",\"crc\":" + Hex(ViewerStandin::Crc32(reply + 10, size - 10));
    else if (size >= 12 && U16(reply) == WireAnimationPositionReply)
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
    m_listReplyType = WireAnimationListReply;
}

BOOL CTargetMachine::ReadRegister(DWORD address, DWORD size, DWORD& value) const
{
    if (address < kRegisterBase || size == 0 || size > 4 || address - kRegisterBase + size > kRegisterSpan)
        return FALSE;
    const auto overridden = m_registerOverrides.find(address);
    if (overridden != m_registerOverrides.end()) {
        value = size == 4 ? overridden->second : overridden->second & ((1u << (8 * size)) - 1);
        return TRUE;
    }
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
    return const_cast<MemoryArea*>(static_cast<const CTargetMachine*>(this)->FindArea(address, n));
}

const CTargetMachine::MemoryArea* CTargetMachine::FindArea(DWORD address, DWORD n) const
{
    for (const MemoryArea& area : m_areas)
        if (address >= area.base && address - area.base <= area.bytes.size() &&
            n <= area.bytes.size() - (address - area.base))
            return &area;
    return nullptr;
}
