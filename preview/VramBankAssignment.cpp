// CVramBankAssignment: the orders, the four layer steps and the BG data layout.
#include "preview/VramBankAssignment.h"

#include "preview/VideoBanks.h"

#include <algorithm>

namespace {

// Shares the video memory banks A to G among the BG layers, the OBJ characters and their extended
// palettes by a backtracking search. AssignVramBanks walks a chain of orders; RunSteps nests the
// steps of an order, and each step's cursor remembers the next combination, so a failure further
// in resumes the step before it. The steps meet in the bank states: a bank placed by one step is
// unusable for the others, so the sequence decides who chooses first. Offsets, blocks and flags
// are written along the way, hence the snapshot that is put back when no order succeeds.
const LONGLONG k2K = 0x800, k16K = 0x4000, k64K = 0x10000, k128K = 0x20000;
const int kBankE = 4, kBankF = 5, kBankG = 6;

// Bank index (A = 0) at offset slot 0-3 as a field of a combination word.
constexpr DWORD At(int bank, int slot) { return (DWORD)(1u << slot) << (4 * bank); }
// One hexadecimal digit per bank with one bit per slot, so combinations of different banks can be
// joined with OR. A0 | C1 is 0x201: digit 0 holds 1 (slot 0) and digit 2 holds 2 (slot 1).
constexpr DWORD A0 = At(0, 0), A1 = At(0, 1), B0 = At(1, 0), B1 = At(1, 1), C0 = At(2, 0), C1 = At(2, 1),
                C2 = At(2, 2), D0 = At(3, 0), D1 = At(3, 1), D2 = At(3, 2), E0 = At(4, 0), F0 = At(5, 0),
                F2 = At(5, 2), G0 = At(6, 0), G1 = At(6, 1), G2 = At(6, 2), G3 = At(6, 3);
// A to D fill the low 16 bits and E to G the next 12, so a big-bank and a small-bank combination
// never overlap.
const DWORD kBanksAD = 0xFFFF, kBanksEG = 0xFFF0000;

// The result is the slot bit, not the slot number: for 0x201 and bank C it is 2, which SlotOf
// turns into slot 1. Zero means that the bank is not part of the combination.
int Field(DWORD combination, int bank) { return (int)((combination >> (4 * bank)) & 0xF); }
bool Holds(DWORD combination, int bank) { return Field(combination, bank) != 0; }
// A field of 0 also gives slot 0, so callers test Holds first.
int SlotOf(int field) { return field == 8 ? 3 : field == 4 ? 2 : field == 2 ? 1 : 0; }
LONGLONG BankSize(int bank) { return (LONGLONG)CVideoBanks::GetBank(bank)->maxSize; }
// A size read from a file or a document; a negative one counts as nothing.
LONGLONG SizeOf(int bytes) { return bytes > 0 ? (LONGLONG)bytes : 0; }
// Needs a size that is not negative. 20000 bytes in steps of 0x4000 become 0x8000, and 0 stays 0.
LONGLONG RoundUp(LONGLONG bytes, LONGLONG step) { return (bytes + step - 1) / step * step; }
bool IsAtEnd(const CVramBankAssignment::ListCursor& cursor)
{
    // The end is recognised by kListEnd and not by 0, because 0 is a real entry of the BG lists:
    // no bank from that group.
    return cursor.list[cursor.position] == CVramBankAssignment::kListEnd;
}
// Leaves the cursor past its end, so that the step's next call fails.
void SetAtEnd(CVramBankAssignment::ListCursor& cursor)
{
    while (!IsAtEnd(cursor))
        ++cursor.position;
}

}  // namespace

// Within an entry the slots run on from 0 in bank order, so the banks form one continuous range.
// The leading 0 lets the small banks be tried without any big one.
const DWORD CVramBankAssignment::kBgMainGrowing[] = {
    0,       D0,      C0,           C0 | D1,      B0,      A0,           B0 | D1,      A0 | D1,
    B0 | C1, A0 | C1, B0 | C1 | D2, A0 | C1 | D2, A0 | B1, A0 | B1 | D2, A0 | B1 | C2, kListEnd};
// The same combinations as in the growing list, with those of three banks first and 0 last.
const DWORD CVramBankAssignment::kBgMainShrinking[] = {
    B0 | C1 | D2, A0 | C1 | D2, A0 | B1 | D2, A0 | B1 | C2, C0 | D1, B0 | D1, A0 | D1, B0 | C1,
    A0 | C1,      A0 | B1,      D0,           C0,           B0,      A0,      0,       kListEnd};
// Slot 2 of F or G lies 64 KB into BG memory, directly behind E in slot 0, and slot 3 lies 16 KB
// further. E0 | F2 | G3 is therefore one continuous range.
const DWORD CVramBankAssignment::kBgSmallGrowing[] = {0,       E0,      F0,           G0,      E0 | F2,
                                                      E0 | G2, F0 | G2, E0 | F2 | G3, kListEnd};
const DWORD CVramBankAssignment::kBgSmallShrinking[] = {E0 | F2 | G3, E0 | F2, E0 | G2, E0,      F0 | G2,
                                                        F0,           G0,      0,       kListEnd};
// There is no 0 here, since OBJ characters that are shown need a bank, and C and D do not occur in
// either OBJ list.
const DWORD CVramBankAssignment::kObjGrowing[] = {A0,      B0,      A0 | B1, E0,           F0,      G0,
                                                  E0 | F2, E0 | G2, F0 | G1, E0 | F2 | G3, kListEnd};
const DWORD CVramBankAssignment::kObjShrinking[] = {A0 | B1, A0,      B0, E0 | F2 | G3, E0 | F2, E0 | G2,
                                                    E0,      F0 | G1, F0, G0,           kListEnd};
// F and G together are tried before E, which leaves the larger E for other uses as long as both
// are free.
const DWORD CVramBankAssignment::kBgExtPalette[] = {F0 | G1, E0, kListEnd};
const DWORD CVramBankAssignment::kObjExtPalette[] = {G0, F0, kListEnd};

// What the BG layers need: character and screen totals after the blocks were handed out.
struct CVramBankAssignment::BgLayout {
    // Both totals are in bytes. A character file shared by several layers is counted once.
    LONGLONG characters = 0;
    LONGLONG screens = 0;
};

// Everything the search may change, so that a setup that cannot be placed keeps its banks.
struct CVramBankAssignment::Snapshot {
    // The group state belongs here because the BG extended palette step clears a flag in the
    // group.
    DWORD bankItemState = 0;
    DWORD groupState = 0;
    int characterBaseOffset = 0, screenBaseOffset = 0;
    int characterBaseBlock[4] = {}, screenBaseBlock[4] = {};
    std::vector<std::pair<DWORD, int>> banks;  // State and CurrentSize
};

CVramBankAssignment::CVramBankAssignment(CPreviewDetail& setup) : m_setup(setup), m_banks(setup.m_rambank) {}

// From order 0 the chain is 0, 1, 3, 5, or 0, 2, 4, 6 with OBJ priority. The priority matters only
// at order 0; a search started at a later order stays on that order's branch. Orders 5 and 6 end
// the chain with -1.
int CVramBankAssignment::GetNextOrder(int order, bool objPriority)
{
    switch (order) {
    case 0: return objPriority ? 2 : 1;
    case 1: return 3;
    case 2: return 4;
    case 3: return 5;
    case 4: return 6;
    default: return -1;
    }
}

// Returns 1 with the banks placed by the first order that works, or 0 with the earlier banks put
// back. An order outside 0 to 6 is clamped, so -3 starts at 0 and 9 at 6.
int CVramBankAssignment::AssignVramBanks(int order)
{
    // Must be taken before the loop, which frees banks even for an order that then fails.
    const Snapshot before = Save();
    const bool objPriority = m_banks.HasState(CPreviewRambankItem::StateObjPriority);
    const DWORD notAllocated =
        CPreviewRambankItem::StateBgNotAllocated | CPreviewRambankItem::StateObjNotAllocated;
    m_ordersTried.clear();
    for (order = std::min(std::max(order, 0), 6); order >= 0; order = GetNextOrder(order, objPriority)) {
        m_ordersTried.push_back(order);
        // Each order starts from free banks, so nothing left by a failed order blocks it. Banks
        // used for 3D keep their use, and IsUsable then rejects every combination that contains
        // them.
        for (int bank = 0; bank < m_banks.GetVramCount(); ++bank)
            if (CVideoBanks::GetUse(m_banks.GetVram(bank)->GetState()) != BankUse3D)
                Place(bank, BankUseNone, 0, 0);
        if (!RunOrder(order))
            continue;
        // Order 5 places only BG data and order 6 only OBJ data, so the other side is marked as
        // not allocated. After orders 0 to 4 both marks are cleared.
        m_banks.ModifyState(notAllocated, order == 5   ? CPreviewRambankItem::StateObjNotAllocated
                                          : order == 6 ? CPreviewRambankItem::StateBgNotAllocated
                                                       : 0);
        return 1;
    }
    Restore(before);
    // Has to follow Restore, which writes back the whole state and would wipe out the marks.
    m_banks.ModifyState(notAllocated, notAllocated);
    return 0;
}

bool CVramBankAssignment::RunOrder(int order)
{
    // In order 0 both layers choose before either extended palette; in the other orders a layer's
    // extended palette comes directly after the layer. The palette steps leave their flags at the
    // defaults, as CallStep does not pass any on for them.
    static const OrderStep kOrders[7][4] = {
        {{StepBg, false, true}, {StepObj, false, true}, {StepBgExtPalette}, {StepObjExtPalette}},
        {{StepObj, true, false}, {StepObjExtPalette}, {StepBg, false, true}, {StepBgExtPalette}},
        {{StepBg, true, false}, {StepBgExtPalette}, {StepObj, false, true}, {StepObjExtPalette}},
        {{StepBg, true, false}, {StepBgExtPalette}, {StepObj, true, false}, {StepObjExtPalette}},
        {{StepObj, true, false}, {StepObjExtPalette}, {StepBg, true, false}, {StepBgExtPalette}},
        {{StepBg, true, false}, {StepBgExtPalette}},
        {{StepObj, true, false}, {StepObjExtPalette}},
    };
    // The rows of orders 5 and 6 hold only two real steps; the count keeps the unused rest of the
    // row from being run.
    return RunSteps(kOrders[order], order >= 5 ? 2 : 4, 0);
}

// The step at index with every combination in turn, each with the inner steps restarted.
bool CVramBankAssignment::RunSteps(const OrderStep* steps, int count, int index)
{
    // The cursors are local to this call. When an outer step moves to its next combination, the
    // inner steps therefore begin their lists again.
    BgCursor bg;
    ListCursor list;
    const OrderStep& step = steps[index];
    bg.main.list = step.shrinking ? kBgMainShrinking : kBgMainGrowing;
    bg.small.list = step.shrinking ? kBgSmallShrinking : kBgSmallGrowing;
    list.list = step.step == StepObj            ? (step.shrinking ? kObjShrinking : kObjGrowing)
                : step.step == StepBgExtPalette ? kBgExtPalette
                                                : kObjExtPalette;
    // A step that returns 1 has placed its banks. If the steps after it fail, the loop calls it
    // again for its next combination; success at the last step returns through all levels and
    // leaves every placement standing.
    while (CallStep(step, bg, list))
        if (index + 1 == count || RunSteps(steps, count, index + 1))
            return true;
    return false;
}

int CVramBankAssignment::CallStep(const OrderStep& step, BgCursor& bg, ListCursor& list)
{
    switch (step.step) {
    case StepBg: return AssignBgBanks(bg, step.mustFit);
    case StepObj: return AssignObjBanks(list, step.mustFit);
    case StepBgExtPalette: return AssignBgExtPaletteBanks(list);
    default: return AssignObjExtPaletteBanks(list);
    }
}

// A bank counts as free only while its use is BankUseNone, and a bank that the setup does not have
// makes the combination unusable. An empty combination passes, so the BG step tests for 0 itself.
bool CVramBankAssignment::IsUsable(DWORD combination) const
{
    for (int bank = 0; bank < CPreviewRambankItem::BankCount; ++bank) {
        if (!Holds(combination, bank))
            continue;
        const CPreviewVramItem* vram = m_banks.GetVram(bank);
        if (vram == nullptr || CVideoBanks::GetUse(vram->GetState()) != BankUseNone)
            return false;
    }
    return true;
}

// Adds up the full sizes of the banks. The slots play no part, so moving a bank to another slot
// does not change the result.
LONGLONG CVramBankAssignment::GetCapacity(DWORD combination)
{
    LONGLONG capacity = 0;
    for (int bank = 0; bank < CPreviewRambankItem::BankCount; ++bank)
        if (Holds(combination, bank))
            capacity += BankSize(bank);
    return capacity;
}

// Frees what the step's previous call placed. Without this, IsUsable would reject those banks for
// the step's own next combination.
void CVramBankAssignment::Release(int use)
{
    for (int bank = 0; bank < m_banks.GetVramCount(); ++bank) {
        CPreviewVramItem* vram = m_banks.GetVram(bank);
        if (CVideoBanks::GetUse(vram->GetState()) == use)
            Place(bank, BankUseNone, 0, 0);
    }
}

void CVramBankAssignment::Place(int bank, int use, int slot, LONGLONG size)
{
    CPreviewVramItem* vram = m_banks.GetVram(bank);
    vram->SetState(CVideoBanks::SetUseAndSlot(vram->GetState(), use, slot));
    // The size may be larger than the bank when the data does not fit; only the limit of int is
    // enforced here.
    vram->m_currentSize = (int)std::min<LONGLONG>(size, 0x7FFFFFFF);
}

// A disabled group needs no banks even when its layers are marked as shown.
bool CVramBankAssignment::IsBgNeeded() const
{
    if (!m_setup.m_group.HasState(CPreviewScreenGroup::StateEnabled))
        return false;
    for (const auto& layer : m_setup.m_group.m_screens)
        if (layer->HasState(CPreviewScreenItem::StateShown))
            return true;
    return false;
}

// Each call goes on behind the combination that the last call accepted, with the big banks as the
// inner loop and the small banks as the outer one. Only the small cursor shows the end, because
// the main one wraps around.
int CVramBankAssignment::AssignBgBanks(BgCursor& cursor, bool mustFit)
{
    if (IsAtEnd(cursor.small))
        return 0;
    if (!IsBgNeeded()) {
        // A layer group that needs nothing succeeds exactly once: the cursor is put at its end, so
        // a retry fails and the search goes back to the step before.
        SetAtEnd(cursor.small);
        return 1;
    }
    Release(BankUseBg);
    m_banks.ModifyState(
        CPreviewRambankItem::StateBgCharacterTooLarge | CPreviewRambankItem::StateBgScreenTooLarge, 0);
    // The layout does not depend on the banks, so it is worked out once for all combinations of
    // this call.
    const BgLayout layout = LayOutBgData();
    while (!IsAtEnd(cursor.small)) {
        DWORD combination = cursor.small.list[cursor.small.position] | cursor.main.list[cursor.main.position];
        // The cursor moves on before the combination is tested, so that both a rejected and an
        // accepted one are behind it. With the main list used up, it restarts and the small list
        // advances.
        if (cursor.main.list[++cursor.main.position] == kListEnd) {
            cursor.main.position = 0;
            ++cursor.small.position;
        }
        // The slot changes below keep the set of banks, so testing for free banks here is enough.
        if (combination == 0 || !IsUsable(combination))
            continue;
        const bool withAD = (combination & kBanksAD) != 0, withEG = (combination & kBanksEG) != 0;
        // The small banks lie below the big ones when both are taken.
        if (withAD && withEG)
            combination = (combination & kBanksEG) | ((combination & kBanksAD) << 1);
        // F0 | G2 leaves a gap between the two banks. Below the big banks G moves to slot 1,
        // directly behind F.
        if (withAD && Holds(combination, kBankF) && Field(combination, kBankG) == 4 &&
            !Holds(combination, kBankE))
            combination = (combination & ~At(kBankG, 2)) | At(kBankG, 1);
        const LONGLONG capacity = GetCapacity(combination);
        // Characters and screens start at base offsets that are 64 KB or more apart, so a range of
        // 64 KB or less cannot hold both parts.
        if (capacity <= k64K)
            continue;
        LONGLONG characterCapacity, screenCapacity;
        bool charactersFirst;
        int characterOffset = 0, screenOffset = 0;
        if (withAD && withEG) {
            // The whole multiples of 128 KB go to characters and the rest to screens. A of 128 KB
            // with E of 64 KB gives 128 KB for characters from offset 2, and 64 KB for screens
            // from offset 0.
            characterCapacity = capacity / k128K * k128K;
            screenCapacity = capacity - characterCapacity;
            characterOffset = 2;
            charactersFirst = true;
        } else if (withAD) {
            // Screens get the first 64 KB and characters all that follows, so their offset is 1.
            // One bank of 128 KB gives 64 KB to each.
            characterCapacity = capacity - k64K;
            screenCapacity = k64K;
            characterOffset = 1;
            charactersFirst = false;
        } else {
            const bool withE = Holds(combination, kBankE);
            const LONGLONG x = withE ? k64K : k16K;
            // The second part begins at 64 KB. Behind E it is 16 KB with F or G alone and 32 KB
            // with both.
            const LONGLONG y =
                withE && Holds(combination, kBankF) && Holds(combination, kBankG) ? 2 * k16K : k16K;
            const LONGLONG larger = std::max(x, y), smaller = std::min(x, y);
            // Characters get the larger part when they are at least as big as the screens, or when
            // they would overflow even that part. 16 KB of characters and 30 KB of screens put the
            // screens first, in the 64 KB part.
            charactersFirst = larger < layout.characters || layout.screens <= layout.characters;
            characterCapacity = charactersFirst ? larger : smaller;
            screenCapacity = charactersFirst ? smaller : larger;
            characterOffset = charactersFirst ? 0 : 1;
            screenOffset = charactersFirst ? 1 : 0;
        }
        // Without mustFit the combination is accepted as it is, and FillBgBanks marks what is too
        // large.
        if (mustFit && (layout.characters > characterCapacity || layout.screens > screenCapacity))
            continue;
        // The block numbers from LayOutBgData count from these offsets, so the two belong
        // together.
        m_banks.m_characterBaseOffset = characterOffset;
        m_banks.m_screenBaseOffset = screenOffset;
        FillBgBanks(combination, layout, characterCapacity, screenCapacity, charactersFirst);
        return 1;
    }
    return 0;
}

// The character and screen blocks of BG0-BG3; layers with one character file share its block.
CVramBankAssignment::BgLayout CVramBankAssignment::LayOutBgData()
{
    // Blocks are handed out in the order of the BG numbers from running totals. A first file of
    // 20000 bytes takes two character blocks of 16 KB, so the next different file starts at block
    // 2. A BG without a layer keeps its old block numbers.
    BgLayout layout;
    const CPreviewScreenItem* layers[4] = {};
    for (int n = 0; n < 4; ++n) {
        const CPreviewScreenItem* layer = layers[n] = m_setup.m_group.GetScreenByBg(n, false);
        if (layer == nullptr)
            continue;
        int shared = -1;
        // File names are compared without regard to case, and the lowest BG with the same name is
        // taken. A sharing layer adds nothing to the total.
        for (int lower = 0; lower < n && shared < 0; ++lower)
            if (layers[lower] != nullptr && layers[lower]->m_characterFile.m_fileName.CompareNoCase(
                                                layer->m_characterFile.m_fileName) == 0)
                shared = lower;
        if (shared >= 0) {
            m_banks.m_characterBaseBlock[n] = m_banks.m_characterBaseBlock[shared];
        } else {
            const LONGLONG size = std::min(RoundUp(SizeOf(layer->m_characterFile.m_dataSize), k16K),
                                           (LONGLONG)CVideoBanks::GetBgCharacterLimit(layer->GetState()));
            m_banks.m_characterBaseBlock[n] = (int)(layout.characters / k16K);
            layout.characters += size;
        }
        const LONGLONG screen = std::min(RoundUp((LONGLONG)layer->GetScreenVramSize(), k2K),
                                         (LONGLONG)CVideoBanks::GetBgScreenLimit(layer->GetState()));
        m_banks.m_screenBaseBlock[n] = (int)(layout.screens / k2K);
        layout.screens += screen;
    }
    return layout;
}

// Hands the characters and screens to the banks A-G of the combination; a bank that takes
// nothing is left free.
void CVramBankAssignment::FillBgBanks(DWORD combination, const BgLayout& layout, LONGLONG characterCapacity,
                                      LONGLONG screenCapacity, bool charactersFirst)
{
    // Banks are served from A upwards, and these two hold what is still to be placed. For 8 KB of
    // screens and 160 KB of characters in A and B of 128 KB each, A gets 8 + 64 KB and B the other
    // 96 KB.
    LONGLONG characters = layout.characters, screens = layout.screens;
    // All that remains when it exceeds the capacity left (marked too large), else up to most.
    auto take = [this](LONGLONG& remaining, LONGLONG& capacity, LONGLONG most, DWORD tooLarge) {
        LONGLONG taken = std::min(remaining, most);
        // Compares with the capacity of all remaining banks, not of this one. When the rest cannot
        // fit, this bank takes all of it, so its size can exceed the bank and the capacity can go
        // below zero.
        if (remaining > capacity) {
            taken = remaining;
            m_banks.ModifyState(tooLarge, tooLarge);
        }
        remaining -= taken;
        capacity -= taken;
        return taken;
    };
    const DWORD charactersTooLarge = CPreviewRambankItem::StateBgCharacterTooLarge;
    const DWORD screensTooLarge = CPreviewRambankItem::StateBgScreenTooLarge;
    for (int bank = 0; bank < CPreviewRambankItem::BankCount; ++bank) {
        if (!Holds(combination, bank))
            continue;
        const LONGLONG size = BankSize(bank);
        LONGLONG taken = 0;
        if (charactersFirst) {
            if (characters > 0)
                taken = take(characters, characterCapacity, size, charactersTooLarge);
            else if (screens > 0)
                taken = take(screens, screenCapacity, size, screensTooLarge);
        } else if (screens > 0) {
            taken = take(screens, screenCapacity, size, screensTooLarge);
            // The bank also takes characters when at least 64 KB lie behind the part kept for
            // screens. With 8 KB of screens placed in a bank of 128 KB, 56 KB stay reserved, and
            // 128 - 56 = 72 KB passes the test.
            if (size - screenCapacity >= k64K && characters > 0)
                taken += take(characters, characterCapacity, k64K, charactersTooLarge);
        } else if (characters > 0) {
            taken = take(characters, characterCapacity, size, charactersTooLarge);
        }
        if (taken > 0)
            Place(bank, BankUseBg, SlotOf(Field(combination, bank)), taken);
    }
}

// Returns 1 for each combination accepted and 0 when the list is used up. OBJ data that is not
// shown succeeds once without a bank.
int CVramBankAssignment::AssignObjBanks(ListCursor& cursor, bool mustFit)
{
    if (IsAtEnd(cursor))
        return 0;
    const CPreviewCellItem& obj = m_setup.m_cell;
    if (!obj.HasState(CPreviewCellItem::StateShown)) {
        SetAtEnd(cursor);
        return 1;
    }
    Release(BankUseObj);
    m_banks.ModifyState(CPreviewRambankItem::StateObjCharacterTooLarge, 0);
    // A file larger than the OBJ limit counts only up to that limit, so the excess neither rejects
    // a combination nor sets the too-large mark.
    const LONGLONG need = std::min(SizeOf(obj.m_characterFile.m_dataSize),
                                   (LONGLONG)CVideoBanks::GetObjCharacterLimit(obj.GetState()));
    while (!IsAtEnd(cursor)) {
        const DWORD combination = cursor.list[cursor.position++];
        // Without mustFit the first free combination is taken, whatever its size.
        if (!IsUsable(combination) || (mustFit && GetCapacity(combination) < need))
            continue;
        FillObjBanks(combination, need);
        return 1;
    }
    return 0;
}

void CVramBankAssignment::FillObjBanks(DWORD combination, LONGLONG need)
{
    // The last bank has to be known beforehand because it takes whatever is left. 200 KB in A and
    // B of 128 KB each become 128 and 72 KB; 300 KB would give B 172 KB and set the too-large
    // mark.
    int last = -1;
    for (int bank = 0; bank < CPreviewRambankItem::BankCount; ++bank)
        if (Holds(combination, bank))
            last = bank;
    for (int bank = 0; bank <= last; ++bank) {
        if (!Holds(combination, bank))
            continue;
        const LONGLONG given = bank == last ? need : std::min(need, BankSize(bank));
        need -= given;
        if (given > BankSize(bank))
            m_banks.ModifyState(CPreviewRambankItem::StateObjCharacterTooLarge,
                                CPreviewRambankItem::StateObjCharacterTooLarge);
        // A bank that gets no characters stays free for the later steps.
        if (given > 0)
            Place(bank, BankUseObj, SlotOf(Field(combination, bank)), given);
    }
}

int CVramBankAssignment::AssignBgExtPaletteBanks(ListCursor& cursor)
{
    if (IsAtEnd(cursor))
        return 0;
    bool needed = false, extended[4] = {};
    int count = 0;
    // One layer that is both shown and extended makes the step necessary; the loop further down
    // then counts extended layers by BG number.
    for (const auto& layer : m_setup.m_group.m_screens)
        needed |= layer->HasState(CPreviewScreenItem::StateShown) &&
                  layer->HasState(CPreviewScreenItem::StateExtended);
    if (!needed) {
        SetAtEnd(cursor);
        return 1;
    }
    Release(BankUseBgExtendedPalette);
    for (int n = 0; n < 4; ++n) {
        const CPreviewScreenItem* layer = m_setup.m_group.GetScreenByBg(n, false);
        extended[n] = layer != nullptr && layer->HasState(CPreviewScreenItem::StateExtended);
        count += extended[n] ? 1 : 0;
    }
    // The lower half is palette slots 0 and 1, the upper half slots 2 and 3. Two extended layers
    // of which one is BG2 or BG3 count as upper only; from three on, both halves are needed.
    const bool lower = count >= 3 || !(extended[2] || extended[3]);
    const bool upper = count >= 3 || extended[2] || extended[3];
    while (!IsAtEnd(cursor)) {
        const DWORD combination = cursor.list[cursor.position++];
        // With both halves needed, four slots of 8 KB have to be covered, so 16 KB is not enough.
        if (!IsUsable(combination) || (lower && upper && GetCapacity(combination) <= k16K))
            continue;
        m_setup.m_group.ModifyState(CPreviewScreenGroup::StateExchangeBg01, 0);
        PlaceBgExtPalettes(combination, count, lower, upper);
        DWORD exchange = 0;
        // BG0 beside BG3 goes to slot 2 and BG1 beside BG2 to slot 3, so that both layers of the
        // pair have their palettes in the upper half.
        if (count == 2 && extended[0] && extended[3])
            exchange = CPreviewRambankItem::StateBg0Slot2;
        else if (count == 2 && extended[1] && extended[2])
            exchange = CPreviewRambankItem::StateBg1Slot3;
        // Both flags are in the mask, so an exchange chosen for an earlier combination does not
        // remain.
        m_banks.ModifyState(CPreviewRambankItem::StateBg0Slot2 | CPreviewRambankItem::StateBg1Slot3,
                            exchange);
        return 1;
    }
    return 0;
}

// Eight kilobytes an extended BG; F holds the first two when it is there.
void CVramBankAssignment::PlaceBgExtPalettes(DWORD combination, int count, bool lower, bool upper)
{
    const bool withF = Holds(combination, kBankF), withG = Holds(combination, kBankG);
    const LONGLONG k8K = 0x2000;
    if (Holds(combination, kBankE))
        Place(kBankE, BankUseBgExtendedPalette, 0, count * k8K);
    // Next to G, F is always the lower half; alone it moves to slot 1 when the upper half is the
    // one needed.
    if (withF)
        Place(kBankF, BankUseBgExtendedPalette, !withG && upper ? 1 : 0, std::min(count, 2) * k8K);
    // Three extended layers give F 16 KB and G 8 KB. With two, G gets size 0 but is still assigned
    // to the palettes.
    if (withG)
        Place(kBankG, BankUseBgExtendedPalette, !withF && lower ? 0 : 1,
              std::max(0, withF ? count - 2 : count) * k8K);
}

int CVramBankAssignment::AssignObjExtPaletteBanks(ListCursor& cursor)
{
    if (IsAtEnd(cursor))
        return 0;
    const CPreviewCellItem& obj = m_setup.m_cell;
    if (!obj.HasState(CPreviewCellItem::StateShown) ||
        !obj.HasState(CPreviewCellItem::StateExtendedPalette)) {
        SetAtEnd(cursor);
        return 1;
    }
    Release(BankUseObjExtendedPalette);
    while (!IsAtEnd(cursor)) {
        const DWORD combination = cursor.list[cursor.position++];
        if (!IsUsable(combination))
            continue;
        // Each entry of the list is a single bank, so the palette size is given out once.
        for (int bank = 0; bank < CPreviewRambankItem::BankCount; ++bank)
            if (Holds(combination, bank))
                Place(bank, BankUseObjExtendedPalette, 0, SizeOf(obj.m_colorPaletteFile.m_dataSize));
        return 1;
    }
    return 0;
}

CVramBankAssignment::Snapshot CVramBankAssignment::Save() const
{
    Snapshot snapshot;
    snapshot.bankItemState = m_banks.GetState();
    snapshot.groupState = m_setup.m_group.GetState();
    snapshot.characterBaseOffset = m_banks.m_characterBaseOffset;
    snapshot.screenBaseOffset = m_banks.m_screenBaseOffset;
    for (int n = 0; n < 4; ++n) {
        snapshot.characterBaseBlock[n] = m_banks.m_characterBaseBlock[n];
        snapshot.screenBaseBlock[n] = m_banks.m_screenBaseBlock[n];
    }
    // The banks are stored by position, so the list of banks must keep its length and order until
    // Restore.
    for (const auto& vram : m_banks.m_vrams)
        snapshot.banks.emplace_back(vram->GetState(), vram->m_currentSize);
    return snapshot;
}

// Writes whole states back instead of single flags, which also undoes the flags that the steps
// changed on the way.
void CVramBankAssignment::Restore(const Snapshot& snapshot)
{
    m_banks.SetState(snapshot.bankItemState);
    m_setup.m_group.SetState(snapshot.groupState);
    m_banks.m_characterBaseOffset = snapshot.characterBaseOffset;
    m_banks.m_screenBaseOffset = snapshot.screenBaseOffset;
    for (int n = 0; n < 4; ++n) {
        m_banks.m_characterBaseBlock[n] = snapshot.characterBaseBlock[n];
        m_banks.m_screenBaseBlock[n] = snapshot.screenBaseBlock[n];
    }
    for (size_t i = 0; i < snapshot.banks.size(); ++i) {
        m_banks.m_vrams[i]->SetState(snapshot.banks[i].first);
        m_banks.m_vrams[i]->m_currentSize = snapshot.banks[i].second;
    }
}
