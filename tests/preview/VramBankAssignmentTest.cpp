// The automatic bank assignment: the orders tried when layers do not fit, banks reserved for
// 3D, the BG data layout with shared character blocks, the extended palette slots, setups
// that cannot be placed and sizes from damaged files.
#include <gtest/gtest.h>

#include "preview/VideoBanks.h"
#include "preview/VramBankAssignment.h"
#include "VramSetups.h"

#include <climits>

namespace {

using Bank = VramSetupBank;

// One row of OrdersFallBackByThePriority: the builder fills a cleared setup, objPriority picks the
// priority, and the remaining members are compared after one full search.
struct FallbackCase {
    const char* name;
    void (*build)(CPreviewDetail&);
    bool objPriority;
    // The complete list of orders tried, in sequence, so it also fixes where the search stops: {0,
    // 1, 3} means order 3 ended it.
    std::vector<int> orders;
    int result;
    DWORD notAllocated;  // bits 0x4 and 0x8 afterwards
};

// BG and OBJ each need an extended palette while bank E is reserved: F and G cannot serve both.
void BuildPaletteClash(CPreviewDetail& setup)
{
    // The layer asks for 32 KB of characters and an extended palette of its own, so the clash is
    // about palettes and not about the amount of data.
    VramSetups::AddTextLayer(setup, 0, "C:\\w\\a.zcg", 0x8000, CPreviewScreenItem::StateExtended);
    VramSetups::ShowObj(setup, 0x4000, CPreviewCellItem::StateExtendedPalette);
    VramSetups::Reserve(setup, Bank::E);
}
// Four 256-colour extended affine BGs of 1024 x 1024 dots (128 KB of screens) and 256 KB of
// 1D OBJ characters: the BG never fits in full.
void BuildTooLargeForBoth(CPreviewDetail& setup)
{
    // Four different names, because layers with the same character file would share one block and
    // need only 64 KB instead of 256 KB.
    const char* files[4] = {"C:\\w\\0.zcg", "C:\\w\\1.zcg", "C:\\w\\2.zcg", "C:\\w\\3.zcg"};
    for (int n = 0; n < 4; ++n) {
        CPreviewScreenItem* layer =
            VramSetups::AddTextLayer(setup, n, files[n], 0x10000,
                                     CPreviewScreenItem::StateKindAffine | CPreviewScreenItem::StateExtended |
                                         CPreviewScreenItem::State256Colors);
        // 1024 dots are 128 characters, so a layer has 128 x 128 = 16384 screen entries of 2
        // bytes, which is 32 KB; four layers make the 128 KB.
        layer->m_screenSizeX = layer->m_screenSizeY = 1024;
    }
    // 0x40000 is the 256 KB of OBJ characters; the value 4 goes into the mapping field of the cell
    // state.
    VramSetups::ShowObj(setup, 0x40000, 4u << CPreviewCellItem::StateMappingShift);
}
// With an OBJ extended palette needed, F and G reserved: the BG extended palette step, which
// has nothing to place, must fail on its second call or the search never ends.
void BuildObjPaletteWithoutBanks(CPreviewDetail& setup)
{
    VramSetups::AddTextLayer(setup, 0, "C:\\w\\a.zcg", 0x8000);
    VramSetups::ShowObj(setup, 0x4000, CPreviewCellItem::StateExtendedPalette);
    // An OBJ extended palette needs F or G, so reserving both leaves it no place in any order.
    VramSetups::Reserve(setup, Bank::F);
    VramSetups::Reserve(setup, Bank::G);
}

TEST(VramBankAssignment, OrdersFallBackByThePriority)
{
    // Only these two bits are compared later. Data that is merely cut to the size of its banks
    // does not set them, which is why the "too large" rows expect 0.
    const DWORD bgLost = CPreviewRambankItem::StateBgNotAllocated,
                objLost = CPreviewRambankItem::StateObjNotAllocated;
    // Both priorities start with order 0 and then part: 1, 3, 5 for BG and 2, 4, 6 for OBJ. Result
    // 1 does not mean that everything was placed: the palette clash returns 1 although one side is
    // marked as not allocated. The single 0 is the row where both sides are lost.
    const FallbackCase cases[] = {
        {"palette clash, BG priority", BuildPaletteClash, false, {0, 1, 3, 5}, 1, objLost},
        {"palette clash, OBJ priority", BuildPaletteClash, true, {0, 2, 4, 6}, 1, bgLost},
        {"too large, BG priority", BuildTooLargeForBoth, false, {0, 1, 3}, 1, 0},
        {"too large, OBJ priority", BuildTooLargeForBoth, true, {0, 2}, 1, 0},
        {"OBJ palette without banks, BG priority",
         BuildObjPaletteWithoutBanks,
         false,
         {0, 1, 3, 5},
         1,
         objLost},
        {"OBJ palette without banks, OBJ priority",
         BuildObjPaletteWithoutBanks,
         true,
         {0, 2, 4, 6},
         0,
         bgLost | objLost},
    };
    for (const FallbackCase& c : cases) {
        // A new setup for each row, because the search writes its result into the setup and would
        // influence the next row.
        CPreviewDetail setup;
        VramSetups::Clear(setup);
        c.build(setup);
        // The first argument is the mask and the second the new value, so passing 0 clears the bit
        // and selects BG priority.
        setup.m_rambank.ModifyState(CPreviewRambankItem::StateObjPriority,
                                    c.objPriority ? CPreviewRambankItem::StateObjPriority : 0);
        CVramBankAssignment assignment(setup);
        EXPECT_EQ(assignment.AssignVramBanks(0), c.result) << c.name;
        // Comparing the whole vector catches a skipped order, a wrong sequence and a search that
        // goes on after it should have stopped.
        EXPECT_EQ(assignment.GetOrdersTried(), c.orders) << c.name;
        EXPECT_EQ(setup.m_rambank.GetState() & (bgLost | objLost), c.notAllocated) << c.name;
    }
}

TEST(VramBankAssignment, ASmallSetupFitsInTheFirstOrder)
{
    CPreviewDetail setup;
    VramSetups::Clear(setup);
    VramSetups::AddTextLayer(setup, 0, "C:\\w\\a.zcg", 0x8000);
    VramSetups::ShowObj(setup, 0x4000, 0);
    CVramBankAssignment assignment(setup);
    // The checks below read the finished assignment and mean nothing without one, so a failure
    // ends the test here.
    ASSERT_EQ(assignment.AssignVramBanks(0), 1);
    EXPECT_EQ(assignment.GetOrdersTried(), std::vector<int>{0});
    // D alone holds the 2 KB screen below 32 KB of characters; A the OBJ characters.
    EXPECT_EQ(VramSetups::Uses(setup), "O--B---");
    // A 256 x 256-dot text screen has 32 x 32 entries of 2 bytes, 0x800 bytes; with 0x8000 bytes
    // of characters D holds 34 KB.
    EXPECT_EQ(setup.m_rambank.GetVram(Bank::D)->m_currentSize, 0x800 + 0x8000);
    EXPECT_EQ(setup.m_rambank.GetVram(Bank::A)->m_currentSize, 0x4000);
    // The screens start at offset 0 and the characters one offset step higher, so the two areas in
    // D do not overlap.
    EXPECT_EQ(setup.m_rambank.m_characterBaseOffset, 1);
    EXPECT_EQ(setup.m_rambank.m_screenBaseOffset, 0);
    // 0x1CC joins the two "not allocated" bits 0x4 and 0x8 with the three "too large" bits 0x1C0;
    // a setup that fits leaves all five clear.
    EXPECT_EQ(setup.m_rambank.GetState() & 0x1CC, 0u);
}

// The layer has data and wants an extended palette, but it is hidden and its group is disabled. It
// must then ask for no bank, and the empty search counts as a success in the first order.
TEST(VramBankAssignment, NothingShownLeavesEveryBankFree)
{
    CPreviewDetail setup;
    VramSetups::Clear(setup);
    VramSetups::AddTextLayer(setup, 0, "C:\\w\\a.zcg", 0x8000, CPreviewScreenItem::StateExtended);
    setup.m_group.ModifyState(CPreviewScreenGroup::StateEnabled, 0);
    setup.m_group.GetScreen(0)->ModifyState(CPreviewScreenItem::StateShown, 0);
    CVramBankAssignment assignment(setup);
    EXPECT_EQ(assignment.AssignVramBanks(0), 1);
    EXPECT_EQ(assignment.GetOrdersTried(), std::vector<int>{0});
    EXPECT_EQ(VramSetups::Uses(setup), "-------");
}

TEST(VramBankAssignment, ReservedBanksAreNeverTouchedNorChosen)
{
    // -1 fills up a set with fewer than three banks; both loops below skip it.
    const int reservedSets[][3] = {
        {Bank::A, Bank::D, -1}, {Bank::E, Bank::F, Bank::G}, {Bank::B, Bank::C, Bank::E}};
    for (const auto& reserved : reservedSets) {
        CPreviewDetail setup;
        VramSetups::Clear(setup);
        VramSetups::AddTextLayer(setup, 0, "C:\\w\\a.zcg", 0x10000, CPreviewScreenItem::StateExtended);
        VramSetups::AddTextLayer(setup, 1, "C:\\w\\b.zcg", 0x10000, CPreviewScreenItem::StateExtended);
        VramSetups::ShowObj(setup, 0x20000, CPreviewCellItem::StateExtendedPalette | (3u << 10));
        for (int bank : reserved)
            if (bank >= 0) {
                VramSetups::Reserve(setup, bank);
                // The value 0x400 and the size 777 are marks: a step that writes to a reserved
                // bank, even if it later gives the bank back, would leave something else. They are
                // set after Reserve, which writes the state itself.
                setup.m_rambank.GetVram(bank)->ModifyState(0x600, 0x400);
                setup.m_rambank.GetVram(bank)->m_currentSize = 777;
            }
        // The result is not checked, since the rule for reserved banks has to hold whether or not
        // the layers find a place.
        CVramBankAssignment(setup).AssignVramBanks(0);
        for (int bank : reserved)
            if (bank >= 0) {
                const CPreviewVramItem* vram = setup.m_rambank.GetVram(bank);
                // The whole state is compared: the fixed bits of the bank, the 3D use with slot 0
                // and the mark. Any additional bit fails the test.
                EXPECT_EQ(vram->GetState(), CVideoBanks::GetBank(bank)->fixedState | BankUse3D | 0x400)
                    << bank;
                EXPECT_EQ(vram->m_currentSize, 777) << bank;
            }
    }
}

TEST(VramBankAssignment, LayersWithOneCharacterFileShareItsBlock)
{
    CPreviewDetail setup;
    VramSetups::Clear(setup);
    VramSetups::AddTextLayer(setup, 0, "C:\\w\\shared.zcg", 0x8000);
    // The same path in different case must count as the same file, so the comparison of names has
    // to ignore case.
    VramSetups::AddTextLayer(setup, 1, "c:\\W\\SHARED.zcg", 0x8000);
    VramSetups::AddTextLayer(setup, 2, "C:\\w\\own.zcg", 0x5000);  // rounded up to 32 KB
    VramSetups::AddTextLayer(setup, 3, "C:\\w\\shared.zcg", 0x8000);
    CVramBankAssignment(setup).AssignVramBanks(0);
    const CPreviewRambankItem& banks = setup.m_rambank;
    EXPECT_EQ(banks.m_characterBaseBlock[0], 0);
    EXPECT_EQ(banks.m_characterBaseBlock[1], 0);
    // The shared 32 KB fill the 16 KB blocks 0 and 1, so the next file starts at block 2.
    EXPECT_EQ(banks.m_characterBaseBlock[2], 2);
    // BG3 finds the shared block again although another file was placed in between; comparing with
    // just the previous layer would not be enough.
    EXPECT_EQ(banks.m_characterBaseBlock[3], 0);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(banks.m_screenBaseBlock[n], n) << n;  // 2 KB each
    // 64 KB of characters and 8 KB of screens: one bank of A-D.
    EXPECT_EQ(VramSetups::Uses(setup), "---B---");
    // 32 KB shared and 32 KB for own.zcg, plus four screens of 2 KB, give 72 KB. Without sharing
    // it would be 128 KB of characters.
    EXPECT_EQ(banks.GetVram(Bank::D)->m_currentSize, 0x10000 + 0x2000);
}

// One setup for the BG extended palette step alone. The slots and sizes count only for banks which
// that step has taken; the zeros for other banks are not compared.
struct SlotCase {
    const char* name;
    // Indexed by BG number: which of the four layers want an extended palette.
    bool extended[4];
    std::vector<int> reserved;
    const char* uses;  // after the step, A-G
    int slots[3];      // E, F, G
    int sizes[3];      // E, F, G in KB
    DWORD exchange;    // bank item bits 0x10 and 0x20
};

TEST(VramBankAssignment, ExtendedPaletteSlots)
{
    // Each BG palette slot takes 8 KB. One BG puts 8 KB in F, two that share put 16 KB there,
    // three need 16 KB in F and 8 KB in G, and four need 32 KB in E. F and G are taken as a pair
    // even if G stays empty, so G is marked X with size 0.
    const SlotCase cases[] = {
        {"BG0 alone", {true, false, false, false}, {}, "-----XX", {0, 0, 1}, {0, 8, 0}, 0},
        {"BG0 and BG3 share the upper slots",
         {true, false, false, true},
         {},
         "-----XX",
         {0, 0, 1},
         {0, 16, 0},
         0x10},
        {"BG1 and BG2 share the upper slots",
         {false, true, true, false},
         {},
         "-----XX",
         {0, 0, 1},
         {0, 16, 0},
         0x20},
        {"three BGs in F and G", {true, true, true, false}, {}, "-----XX", {0, 0, 1}, {0, 16, 8}, 0},
        {"four BGs in E", {true, true, true, true}, {Bank::F}, "----XR-", {0, 0, 0}, {32, 0, 0}, 0},
    };
    for (const SlotCase& c : cases) {
        CPreviewDetail setup;
        VramSetups::Clear(setup);
        for (int n = 0; n < 4; ++n)
            VramSetups::AddTextLayer(setup, n, "C:\\w\\a.zcg", 0x4000,
                                     c.extended[n] ? CPreviewScreenItem::StateExtended : 0);
        for (int bank : c.reserved)
            VramSetups::Reserve(setup, bank);
        // The exchange bits in the group and in the bank item start out set, so the checks at the
        // end show that the step clears old values and does not just add new ones.
        setup.m_group.ModifyState(CPreviewScreenGroup::StateExchangeBg01,
                                  CPreviewScreenGroup::StateExchangeBg01);
        setup.m_rambank.ModifyState(0x30, 0x30);
        CVramBankAssignment assignment(setup);
        // The cursor starts at the first entry of its candidate list. Only this step is called, so
        // the characters of the layers take no bank in the expected texts.
        CVramBankAssignment::ListCursor cursor{CVramBankAssignment::kBgExtPalette, 0};
        ASSERT_EQ(assignment.AssignBgExtPaletteBanks(cursor), 1) << c.name;
        EXPECT_EQ(VramSetups::Uses(setup), c.uses) << c.name;
        for (int i = 0; i < 3; ++i) {
            const CPreviewVramItem* vram = setup.m_rambank.GetVram(Bank::E + i);
            // Reserved or free banks have no palette slot to compare: with four BGs only E gets
            // past this line.
            if (CVideoBanks::GetUse(vram->GetState()) != BankUseBgExtendedPalette)
                continue;
            EXPECT_EQ(CVideoBanks::GetOffsetSlot(vram->GetState()), c.slots[i]) << c.name << " bank " << i;
            EXPECT_EQ(vram->m_currentSize, c.sizes[i] * 1024) << c.name << " bank " << i;
        }
        EXPECT_EQ(setup.m_rambank.GetState() & 0x30, c.exchange) << c.name;
        EXPECT_FALSE(setup.m_group.HasState(CPreviewScreenGroup::StateExchangeBg01)) << c.name;
    }
}

// A search repeats a step to get its next possible placement. With nothing to place, the first
// call must succeed so that the search can go on, and the second must fail so that it can end.
TEST(VramBankAssignment, AStepWithNothingToPlaceSucceedsOnce)
{
    CPreviewDetail setup;
    VramSetups::Clear(setup);
    CVramBankAssignment assignment(setup);
    CVramBankAssignment::ListCursor bgPalette{CVramBankAssignment::kBgExtPalette, 0};
    CVramBankAssignment::ListCursor objPalette{CVramBankAssignment::kObjExtPalette, 0};
    CVramBankAssignment::ListCursor obj{CVramBankAssignment::kObjGrowing, 0};
    // The BG step walks two lists, one of main and one of small banks, so its cursor has a
    // position for each.
    CVramBankAssignment::BgCursor bg{{CVramBankAssignment::kBgMainGrowing, 0},
                                     {CVramBankAssignment::kBgSmallGrowing, 0}};
    EXPECT_EQ(assignment.AssignBgExtPaletteBanks(bgPalette), 1);
    EXPECT_EQ(assignment.AssignBgExtPaletteBanks(bgPalette), 0);
    EXPECT_EQ(assignment.AssignObjExtPaletteBanks(objPalette), 1);
    EXPECT_EQ(assignment.AssignObjExtPaletteBanks(objPalette), 0);
    EXPECT_EQ(assignment.AssignObjBanks(obj, true), 1);
    EXPECT_EQ(assignment.AssignObjBanks(obj, true), 0);
    EXPECT_EQ(assignment.AssignBgBanks(bg, true), 1);
    EXPECT_EQ(assignment.AssignBgBanks(bg, true), 0);
}

TEST(VramBankAssignment, ASetupThatCannotBePlacedKeepsItsAssignment)
{
    CPreviewDetail setup;
    VramSetups::Clear(setup);
    VramSetups::AddTextLayer(setup, 0, "C:\\w\\a.zcg", 0x8000);
    VramSetups::ShowObj(setup, 0x4000, CPreviewCellItem::StateExtendedPalette);
    // Only G stays free, and it cannot take the BG data, the OBJ characters and the OBJ palette
    // together.
    for (int bank = Bank::A; bank <= Bank::F; ++bank)
        VramSetups::Reserve(setup, bank);
    CPreviewVramItem* g = setup.m_rambank.GetVram(Bank::G);
    // An earlier assignment made by hand, with values that are easy to recognise. A failed search
    // has to leave them as they were, although it tried several orders in between.
    g->SetState(CVideoBanks::SetUseAndSlot(g->GetState(), BankUseObj, 1));
    g->m_currentSize = 100;
    setup.m_rambank.m_characterBaseOffset = 3;
    setup.m_rambank.m_screenBaseBlock[2] = 5;
    // One "too large" bit is set and the other two are cleared, so a search that recomputes these
    // bits would be noticed.
    setup.m_rambank.ModifyState(0x1C0, CPreviewRambankItem::StateBgCharacterTooLarge);
    setup.m_group.ModifyState(CPreviewScreenGroup::StateExchangeBg01, CPreviewScreenGroup::StateExchangeBg01);
    // Taken after the last change to G and before the search, so it is the state that must come
    // back.
    const DWORD gState = g->GetState();

    CVramBankAssignment assignment(setup);
    EXPECT_EQ(assignment.AssignVramBanks(0), 0);
    EXPECT_EQ(assignment.GetOrdersTried(), (std::vector<int>{0, 1, 3, 5}));
    EXPECT_EQ(g->GetState(), gState);
    EXPECT_EQ(g->m_currentSize, 100);
    EXPECT_EQ(setup.m_rambank.m_characterBaseOffset, 3);
    EXPECT_EQ(setup.m_rambank.m_screenBaseBlock[2], 5);
    // The failure itself is reported: both "not allocated" bits are new, while the "too large" bit
    // is still the one set before the search.
    EXPECT_EQ(setup.m_rambank.GetState() & 0x1CC,
              (DWORD)(0x4 | 0x8 | CPreviewRambankItem::StateBgCharacterTooLarge));
    EXPECT_TRUE(setup.m_group.HasState(CPreviewScreenGroup::StateExchangeBg01));
}

TEST(VramBankAssignment, SizesFromDamagedFilesStayWithinTheLimits)
{
    // The extremes of int and a value 4 KB below overflow: rounding 0x7FFFF000 up to a multiple of
    // 16 KB would give 0x80000000, which is negative as an int.
    const int sizes[] = {INT_MAX, INT_MIN, -1, 0x7FFFF000};
    for (int size : sizes) {
        CPreviewDetail setup;
        VramSetups::Clear(setup);
        CPreviewScreenItem* layer = VramSetups::AddTextLayer(setup, 0, "C:\\w\\a.zcg", size);
        // Multiplying the two sides as int would overflow, so they have to be limited before the
        // screen size is calculated.
        layer->m_screenSizeX = layer->m_screenSizeY = INT_MAX;
        VramSetups::ShowObj(setup, size, CPreviewCellItem::StateExtendedPalette | (7u << 10));
        // Must follow ShowObj, which sets the palette size to 512.
        setup.m_cell.m_colorPaletteFile.m_dataSize = size;
        // A damaged size is cut to what the hardware can show, so the setup still has to be
        // placed.
        ASSERT_EQ(CVramBankAssignment(setup).AssignVramBanks(0), 1) << size;
        for (int bank = 0; bank < 7; ++bank) {
            // A negative size here would mean that a calculation overflowed or a negative file
            // size came through.
            const int current = setup.m_rambank.GetVram(bank)->m_currentSize;
            EXPECT_GE(current, 0) << size << " bank " << bank;
            // A text layer shows at most 32 KB of characters and 4 KB of screen.
            if (CVideoBanks::GetUse(setup.m_rambank.GetVram(bank)->GetState()) == BankUseBg)
                EXPECT_LE(current, 0x8000 + 0x2000) << size;
        }
    }
}

}  // namespace
