// The share-mode plan of a run record: BG0 refused in share mode, the first plan's banks and
// display control, the packing of the BG layers into the BG banks left, shared files placed
// once, and what the other tool's banks leave out.
#include "PreviewTestSupport.h"

#include "preview/PreviewRunRecord.h"
#include "preview/ShareModeRefit.h"

namespace {

const WORD kAllBanks = 0x1FF;

WORD AllBut(std::initializer_list<int> taken)
{
    WORD usable = kAllBanks;
    for (int bank : taken)
        usable &= (WORD) ~(1 << bank);
    return usable;
}

int CharacterBlock(WORD control) { return (control >> 2) & 0xF; }
int ScreenBlock(WORD control) { return (control >> 8) & 0x1F; }

class ShareModeRefit : public PreviewModelFixture
{
protected:
    // A shown layer on BG n with its own character and screen files (16 colours, 32 x 32 cells).
    void ShowTextLayer(int n, const std::string& characters, const std::string& screen, int mode = 7)
    {
        m_docs.OpenCharacter(characters, mode, 256, 256);
        m_docs.OpenScreen(screen, false, 32, 32, characters);
        m_record.m_bg.enabled = 1;
        m_record.m_bg.shown[n] = 1;
        m_record.m_bg.bgNumber[n] = n;
        m_record.m_bg.characterFile[n].path = characters.c_str();
        m_record.m_bg.screenFile[n].path = screen.c_str();
    }

    bool Plan(bool shareMode, WORD usable, int affine = 0, int extended = 0)
    {
        return PlanShareModeFit(m_record, affine, extended, shareMode, usable, " Extended Palette", m_fit);
    }

    CPreviewRunRecord m_record;
    ShareModeFit m_fit;
};

TEST_F(ShareModeRefit, ALayerOnBg0InShareModeIsRefusedAndChangesNothing)
{
    ShowTextLayer(0, "c:\\a.zcg", "c:\\a.zsc");
    m_record.m_displayControl = 0x12345678;
    m_record.m_bgControl[0] = 0x4321;
    m_record.m_bankControl[0] = 0x55;
    EXPECT_FALSE(Plan(true, kAllBanks));
    EXPECT_TRUE(m_fit.bg0Reserved);
    EXPECT_EQ(0x12345678u, m_record.m_displayControl);
    EXPECT_EQ(0x4321, m_record.m_bgControl[0]);
    EXPECT_EQ(0x55u, m_record.m_bankControl[0]);

    // Without share mode the same layer is planned.
    EXPECT_TRUE(Plan(false, kAllBanks));
    EXPECT_TRUE(m_fit.allBanksUsable);
}

TEST_F(ShareModeRefit, TheFirstPlanGivesEveryLayerItsOwnBlocksAndTheFixedBanks)
{
    ShowTextLayer(1, "c:\\a.zcg", "c:\\a.zsc", 6);
    ShowTextLayer(2, "c:\\b.zcg", "c:\\b.zsc");
    m_record.m_bg.usesExtendedPalette[2] = 1;
    m_record.m_objLayers.shown = 1;
    m_record.m_objLayers.cellFile.path = "c:\\o.zce";
    CPreviewCellFacts& cell = m_docs.OpenCell("c:\\o.zce");
    cell.twoDimensional = false;
    cell.mappingIndex = 2;
    // Kept bits 7, 13-15, 18, 19 and 23; everything else rebuilt.
    m_record.m_displayControl = 0x008CE0FF;
    m_record.m_bgControl[1] = 0xC0FF;  // screen size 3 kept; colour bit and blocks replaced

    ASSERT_TRUE(Plan(true, kAllBanks, 1, 0));
    EXPECT_TRUE(m_fit.allBanksUsable);
    EXPECT_EQ(0x008CE080u | 1u | 0x10u | 0x600u | 0x1000u | 0x10000u | (2u << 20) | 0x2000000u | 0x40000000u,
              m_record.m_displayControl);
    // 256 colours: bit 7; priority, mosaic and screen size kept; the 256-colour layer takes
    // four character blocks.
    EXPECT_EQ(0xC0C3, m_record.m_bgControl[1]);
    EXPECT_EQ(4, CharacterBlock(m_record.m_bgControl[2]));
    EXPECT_EQ(1, ScreenBlock(m_record.m_bgControl[2]));
    EXPECT_EQ(0x91898182u, m_record.m_bankControl[0]);
    EXPECT_EQ(0x03000084u, m_record.m_bankControl[1]);
    EXPECT_EQ(0u, m_record.m_bankControl[2]);
}

TEST_F(ShareModeRefit, WithBankETakenTwoTextLayersArePackedAndTheExtendedPalettesLeftOut)
{
    ShowTextLayer(1, "c:\\a.zcg", "c:\\a.zsc");
    ShowTextLayer(2, "c:\\b.zcg", "c:\\b.zsc");
    m_record.m_bg.usesExtendedPalette[1] = 1;

    ASSERT_TRUE(Plan(true, AllBut({4})));
    EXPECT_FALSE(m_fit.allBanksUsable);
    EXPECT_EQ("VRAM-E", std::string(m_fit.bankText));
    EXPECT_EQ(0, ScreenBlock(m_record.m_bgControl[1]));
    EXPECT_EQ(1, ScreenBlock(m_record.m_bgControl[2]));
    EXPECT_EQ(1, CharacterBlock(m_record.m_bgControl[1]));
    EXPECT_EQ(3, CharacterBlock(m_record.m_bgControl[2]));
    EXPECT_TRUE(m_fit.cannotShow[ShareModeFit::BgExtendedPalettes]);
    EXPECT_FALSE(m_fit.cannotShow[ShareModeFit::Bg1]);
    EXPECT_TRUE(m_fit.NeedsQuestion());
    EXPECT_EQ("BG Extended Palette", std::string(m_fit.cannotShowText));
    EXPECT_EQ(0u, m_record.m_bankControl[1] & 0xFF);  // bank E not enabled
    EXPECT_EQ(0x600u, m_record.m_displayControl & 0x1F00);
}

TEST_F(ShareModeRefit, TwoLayersShowingOneScreenShareItsBlocks)
{
    ShowTextLayer(1, "c:\\a.zcg", "c:\\a.zsc");
    ShowTextLayer(2, "c:\\A.ZCG", "c:\\A.ZSC");
    ShowTextLayer(3, "c:\\b.zcg", "c:\\b.zsc");
    m_record.m_objLayers.shown = 1;

    ASSERT_TRUE(Plan(true, AllBut({0})));
    EXPECT_EQ(ScreenBlock(m_record.m_bgControl[1]), ScreenBlock(m_record.m_bgControl[2]));
    EXPECT_EQ(CharacterBlock(m_record.m_bgControl[1]), CharacterBlock(m_record.m_bgControl[2]));
    EXPECT_EQ(1, ScreenBlock(m_record.m_bgControl[3]));
    EXPECT_EQ(3, CharacterBlock(m_record.m_bgControl[3]));
    // Bank A held by the other tool: the OBJ layer stays hidden.
    EXPECT_TRUE(m_fit.cannotShow[ShareModeFit::Obj]);
    EXPECT_EQ(0u, m_record.m_displayControl & 0x1000);
    EXPECT_EQ("OBJ", std::string(m_fit.cannotShowText));
    EXPECT_EQ("VRAM-A", std::string(m_fit.bankText));
}

TEST_F(ShareModeRefit, LayersBeyondTheBgBanksLeftAreNamedAndHidden)
{
    // 256-colour layers: 64 KB of characters and 2 KB of screen each; one BG bank of 128 KB.
    ShowTextLayer(1, "c:\\a.zcg", "c:\\a.zsc", 6);
    ShowTextLayer(2, "c:\\b.zcg", "c:\\b.zsc", 6);
    ShowTextLayer(3, "c:\\c.zcg", "c:\\c.zsc", 6);

    ASSERT_TRUE(Plan(true, AllBut({2, 3})));
    EXPECT_EQ("VRAM-C, VRAM-D", std::string(m_fit.bankText));
    EXPECT_FALSE(m_fit.cannotShow[ShareModeFit::Bg1]);
    EXPECT_TRUE(m_fit.cannotShow[ShareModeFit::Bg2]);
    EXPECT_TRUE(m_fit.cannotShow[ShareModeFit::Bg3]);
    EXPECT_EQ(0x200u, m_record.m_displayControl & 0x1F00);
    EXPECT_EQ("BG No.3, BG No.4", std::string(m_fit.cannotShowText));
}

TEST_F(ShareModeRefit, ALayerWhoseFilesAreNotOpenIsNotUsed)
{
    ShowTextLayer(1, "c:\\a.zcg", "c:\\a.zsc");
    m_record.m_bg.shown[2] = 1;
    m_record.m_bg.bgNumber[2] = 2;
    m_record.m_bg.screenFile[2].path = "c:\\closed.zsc";
    ASSERT_TRUE(Plan(false, kAllBanks));
    EXPECT_EQ(0x200u, m_record.m_displayControl & 0x1F00);
}

TEST(ShareModeBanks, CheckBankAvailabilityListsTheEnabledBanksThatAreTaken)
{
    const struct {
        DWORD words[3];
        WORD usable;
        bool all;
        const char* text;
    } cases[] = {
        {{0x91898182, 0x03008584, 0}, kAllBanks, true, ""},
        {{0x91898182, 0x03008584, 0}, AllBut({1, 4}), false, "VRAM-B, VRAM-E"},
        {{0x00000082, 0x03000000, 0x8080}, AllBut({3, 7, 8}), false, "VRAM-H, VRAM-I"},
        // A bank the words do not enable may be taken.
        {{0x01000082, 0x03000004, 0}, AllBut({3, 4}), true, ""},
    };
    for (const auto& c : cases) {
        CString text = "stale";
        EXPECT_EQ(c.all, CheckBankAvailability(c.words, c.usable, text));
        EXPECT_EQ(c.text, std::string(text));
    }
}

TEST(ShareModeBanks, TheBgModeOfTheAffineCounts)
{
    const int expected[3][3] = {{0, 3, 5}, {1, 4, 0}, {2, 0, 0}};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(expected[a][b], GetShareModeBgMode(a, b)) << a << "," << b;
    EXPECT_EQ(0, GetShareModeBgMode(3, 0));
}

}  // namespace
