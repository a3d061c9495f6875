// Building the run record from a preview setup: the BG part by BG number (exchange included),
// the OBJ layer and its entries, and every register value, checked against values worked
// out by hand from the register rules.
#include "PreviewTestSupport.h"

#include "preview/PreviewDetail.h"
#include "preview/PreviewRunRecord.h"

namespace {

class RunRecordBuild : public PreviewModelFixture
{
protected:
    CPreviewScreenItem* AddLayer(DWORD state, const char* name)
    {
        CPreviewScreenItem* layer = m_detail.m_group.AddScreen();
        layer->SetState(state);
        layer->m_screenFile.m_fileName = CString("C:\\p\\") + name + ".zsc";
        layer->m_characterFile.m_fileName = CString("C:\\p\\") + name + ".zcg";
        layer->m_comment = CString("stored ") + name;
        return layer;
    }
    void SetBank(int i, DWORD use, DWORD slot)
    {
        m_detail.m_rambank.GetVram(i)->ModifyState(0x607, use | (slot << 9));
    }

    CPreviewDetail m_detail;
    CPreviewRunRecord m_record;
};

TEST_F(RunRecordBuild, NullRecordIsRefused) { EXPECT_EQ(0, m_detail.BuildRunRecord(nullptr)); }

TEST_F(RunRecordBuild, NewSetupGivesTheDefaultRegistersAndOneUnshownEntry)
{
    m_detail.m_comment = "setup";
    ASSERT_EQ(1, m_detail.BuildRunRecord(&m_record));
    EXPECT_EQ(CString("setup"), m_record.m_comment);
    EXPECT_EQ(0x10000u, m_record.m_displayControl);
    const DWORD banks[3] = {0x80808080, 0x03808080, 0};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(banks[i], m_record.m_bankControl[i]) << i;
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(0, m_record.m_bgControl[n]) << n;
        EXPECT_EQ(0, m_record.m_bg.shown[n]) << n;
        EXPECT_TRUE(m_record.m_bg.screenFile[n].path.IsEmpty()) << n;
    }
    EXPECT_EQ(0, m_record.m_bg.enabled);
    // Unset names (" ") are no file in the record.
    EXPECT_TRUE(m_record.m_bg.normalPaletteFile.path.IsEmpty());
    EXPECT_TRUE(m_record.m_objLayers.cellFile.path.IsEmpty());
    ASSERT_EQ(1u, m_record.m_objLayers.entries.size());
    const PreviewRunAnimationEntry& entry = m_record.m_objLayers.entries[0];
    EXPECT_EQ(0, entry.shown);
    EXPECT_EQ(0, entry.animationNumber);
    EXPECT_EQ(128, entry.x);
    EXPECT_EQ(96, entry.y);
    EXPECT_EQ(0, m_record.m_alphaBlending);
    EXPECT_EQ(0, m_record.m_colorEffect);
}

TEST_F(RunRecordBuild, FullSetupFillsEveryFieldByBgNumber)
{
    // Four shown layers in list order: text (BG0), affine (BG2), extended affine (BG3),
    // extended text (BG1); automatic priorities 0-3 in list order.
    m_detail.m_group.RemoveAllScreens();
    CPreviewScreenItem* text = AddLayer(0x1 | 0x2000, "t0");
    text->m_positionX = 10;
    text->m_positionY = -3;
    text->m_startPositionX = 16;
    text->m_startPositionY = 8;
    text->m_screenSizeX = 512 + 16;  // 66 cells wide from 2 cells on: 512 dots
    text->m_screenSizeY = 256;
    text->m_screenFile.m_dataSize = 4224;
    text->m_characterFile.m_dataSize = 0x8000;
    m_docs.OpenScreen("C:\\p\\t0.zsc", false, 66, 32, "", "document comment");
    CPreviewScreenItem* affine = AddLayer(0x1 | 0x4, "a2");
    affine->m_positionX = 10;
    affine->m_positionY = 20;
    affine->m_affine.rotate = 90;
    affine->m_screenSizeX = affine->m_screenSizeY = 256;
    CPreviewScreenItem* extended = AddLayer(0x1 | 0x4 | 0x2 | 0x2000, "x3");
    extended->m_affine.scaleX = 2;
    extended->m_affine.scaleY = 0.5;
    extended->m_screenSizeX = extended->m_screenSizeY = 1024;
    extended->m_extPaletteFile.m_fileName = "C:\\p\\x3.zcl";
    CPreviewScreenItem* extText = AddLayer(0x1 | 0x2, "e1");
    extText->m_positionX = -1;
    extText->m_positionY = 3;
    extText->m_screenSizeX = extText->m_screenSizeY = 256;
    m_detail.m_group.SetState(0x1B);  // on, automatic priority and files, backdrop second target
    m_detail.m_group.UpdateBgAssignment();
    m_detail.m_group.m_normalPaletteFile.m_fileName = "C:\\p\\bg.zcl";

    // Banks: A BG, B OBJ at slot 1, C free, D BG extended palette, E OBJ extended palette,
    // F 3D, G an unused code.
    SetBank(0, 1, 0);
    SetBank(1, 2, 1);
    SetBank(3, 3, 0);
    SetBank(4, 4, 0);
    SetBank(5, 5, 0);
    SetBank(6, 6, 0);
    CPreviewRambankItem& rambank = m_detail.m_rambank;
    rambank.SetState(0x20);  // BG1 uses extended palette slot 3
    rambank.m_characterBaseOffset = 1;
    rambank.m_screenBaseOffset = 2;
    const int characterBlocks[4] = {1, 2, 3, 4}, screenBlocks[4] = {8, 9, 10, 31};
    for (int n = 0; n < 4; ++n) {
        rambank.m_characterBaseBlock[n] = characterBlocks[n];
        rambank.m_screenBaseBlock[n] = screenBlocks[n];
    }

    // OBJ: shown, extended palettes, first target, in window 0 and outside, 1D 128 KB mapping.
    m_detail.m_cell.SetState(0x4D4D);
    m_detail.m_cell.m_cellFile.m_fileName = "C:\\p\\obj.zce";
    m_detail.m_cell.RemoveAllAnimations();
    CPreviewAnimationItem* first = m_detail.m_cell.AddAnimation();
    first->SetState(0x1);
    first->m_labelId = 2;
    first->m_positionX = 10;
    first->m_positionY = 20;
    first->m_comment = "first";
    m_detail.m_cell.AddAnimation()->SetState(0x1 | 0x4);  // label not found: left out
    CPreviewAnimationItem* third = m_detail.m_cell.AddAnimation();
    third->SetState(0x1 | 0x2);
    third->m_labelId = -1;
    third->m_positionX = -5;
    third->m_positionY = 7;
    third->m_comment = "third";

    // Effect: alpha blending on, mosaic of BG and OBJ, BG2 mosaic, first targets BG1 and
    // BG3, second target BG0.
    CPreviewEffectItem& effect = m_detail.m_effect;
    effect.SetState(0x80000 | 0x3 | 0x38 | 0xA00000 | 0x1000000 | 0x40000000);
    effect.m_alphaCoefficient0 = 0x21;
    effect.m_alphaCoefficient1 = 16;
    effect.m_brightCoefficient = 0x25;
    effect.m_bgMosaicSizeX = 3;
    effect.m_bgMosaicSizeY = 4;
    effect.m_objMosaicSizeX = 5;
    effect.m_objMosaicSizeY = 0x16;
    // Windows: window 0 on with the effect, BG0 and BG2 in window 0, BG3 in window 1, BG1
    // outside (in force, with the effect), BG0 in the OBJ window.
    CPreviewWindowItem& window = m_detail.m_window;
    window.SetState(0x8000 | 0x2 | 0x20 | 0x8 | 0x80 | 0x10000 | 0x500000 | 0x8000000 | 0x20000000);
    window.m_windowRect[0] = {16, 8, 240, 160};
    window.m_windowRect[1] = {300, 1, 2, 3};

    ASSERT_EQ(1, m_detail.BuildRunRecord(&m_record));

    const CPreviewRunBgSet& bg = m_record.m_bg;
    EXPECT_EQ(1, bg.enabled);
    EXPECT_EQ(CString("C:\\p\\bg.zcl"), bg.normalPaletteFile.path);
    const struct {
        const char* name;
        int usesExtended, slot, priority, scrollX, scrollY;
        double referenceX, referenceY;
        int startX, startY, characterSize, screenSize;
        const char* text;
    } layers[4] = {
        {"t0", 0, 0, 0, -10, 3, 0, 0, 16, 8, 0x8000, 4224, "document comment"},
        {"e1", 1, 3, 3, 1, -3, 0, 0, 0, 0, 0, 0, "stored e1"},
        {"a2", 0, 2, 1, 0, 0, 12, 234, 0, 0, 0, 0, "stored a2"},
        {"x3", 1, 3, 2, 0, 0, 64, -96, 0, 0, 0, 0, "stored x3"},
    };
    for (int n = 0; n < 4; ++n) {
        const auto& l = layers[n];
        SCOPED_TRACE(n);
        EXPECT_EQ(1, bg.shown[n]);
        EXPECT_EQ(CString("C:\\p\\") + l.name + ".zsc", bg.screenFile[n].path);
        EXPECT_EQ(CString("C:\\p\\") + l.name + ".zcg", bg.characterFile[n].path);
        EXPECT_EQ(l.usesExtended, bg.usesExtendedPalette[n]);
        EXPECT_EQ(n, bg.bgNumber[n]);
        EXPECT_EQ(l.slot, bg.extPaletteSlot[n]);
        EXPECT_EQ(l.priority, bg.priority[n]);
        EXPECT_EQ(l.scrollX, bg.scroll[n].x);
        EXPECT_EQ(l.scrollY, bg.scroll[n].y);
        EXPECT_NEAR(l.referenceX, bg.referenceX[n], 1e-9);
        EXPECT_NEAR(l.referenceY, bg.referenceY[n], 1e-9);
        EXPECT_EQ(l.startX, bg.start[n].x);
        EXPECT_EQ(l.startY, bg.start[n].y);
        EXPECT_EQ(l.characterSize, bg.characterDataSize[n]);
        EXPECT_EQ(l.screenSize, bg.screenDataSize[n]);
        EXPECT_EQ(CString(l.text), bg.text[n]);
    }
    EXPECT_EQ(CString("C:\\p\\x3.zcl"), bg.extPaletteFile[3].path);
    EXPECT_TRUE(bg.extPaletteFile[0].path.IsEmpty());

    const CPreviewRunObjLayer& obj = m_record.m_objLayers;
    EXPECT_EQ(1, obj.shown);
    EXPECT_EQ(1, obj.usesExtendedPalette);
    EXPECT_EQ(CString("C:\\p\\obj.zce"), obj.cellFile.path);
    EXPECT_TRUE(obj.multiCellFile.path.IsEmpty());
    ASSERT_EQ(2u, obj.entries.size());
    EXPECT_EQ(1, obj.entries[0].shown);
    EXPECT_EQ(2, obj.entries[0].animationNumber);
    EXPECT_EQ(10, obj.entries[0].x);
    EXPECT_EQ(20, obj.entries[0].y);
    EXPECT_EQ(CString("first"), obj.entries[0].text);
    EXPECT_EQ(0, obj.entries[0].multiCell);
    EXPECT_EQ(-1, obj.entries[1].animationNumber);
    EXPECT_EQ(-5, obj.entries[1].x);
    EXPECT_EQ(7, obj.entries[1].y);
    EXPECT_EQ(CString("third"), obj.entries[1].text);
    EXPECT_EQ(1, obj.entries[1].multiCell);

    // Mode 4 | 1D | BG0-3 | OBJ | window 0 | graphics | mapping 2 | offsets 1, 2 | extended palettes.
    EXPECT_EQ(0xD1213F14u, m_record.m_displayControl);
    const WORD bgControls[4] = {0x4884, 0x290B, 0x4A4D, 0xDF12};
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(bgControls[n], m_record.m_bgControl[n]) << n;
    // BG2 turned 90 degrees; BG3 scaled by 2 and 0.5.
    const WORD affineValues[8] = {0x0000, 0x0080, 0xFEFF, 0x0000, 0x0100, 0x0000, 0x0000, 0x0200};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(affineValues[i], m_record.m_affine[i]) << i;
    EXPECT_EQ(0x84808A81u, m_record.m_bankControl[0]);
    EXPECT_EQ(0x03008385u, m_record.m_bankControl[1]);
    EXPECT_EQ(0u, m_record.m_bankControl[2]);
    EXPECT_EQ(0x0835, m_record.m_insideWindow);
    EXPECT_EQ(0x0132, m_record.m_outsideWindow);
    EXPECT_EQ(0x10F0, m_record.m_windowHorizontal[0]);
    EXPECT_EQ(0x08A0, m_record.m_windowVertical[0]);
    EXPECT_EQ(0x2C02, m_record.m_windowHorizontal[1]);
    EXPECT_EQ(0x0103, m_record.m_windowVertical[1]);
    EXPECT_EQ(0x215A, m_record.m_colorEffect);
    EXPECT_EQ(0x1001, m_record.m_alphaBlending);
    EXPECT_EQ(0x0005, m_record.m_brightness);
    EXPECT_EQ(0x6543, m_record.m_mosaicSize);
    EXPECT_EQ(0, m_record.m_masterBrightness);
}

TEST_F(RunRecordBuild, ExchangeSwapsBg0AndBg1AndAnEmptyBgStaysCleared)
{
    m_detail.m_group.RemoveAllScreens();
    CPreviewScreenItem* onZero = AddLayer(0x1, "s0");
    onZero->m_bgSurface = 0;
    onZero->m_positionX = 1;
    CPreviewScreenItem* onOne = AddLayer(0x1, "s1");
    onOne->m_bgSurface = 1;
    onOne->m_positionX = 2;
    m_detail.m_group.SetState(0x1 | 0x20);
    m_detail.m_rambank.SetState(0x10);  // BG0 uses extended palette slot 2
    // What an earlier run left must not survive.
    m_record.m_bg.shown[2] = 1;
    m_record.m_bg.bgNumber[2] = 7;
    m_record.m_affine[0] = 0x1234;
    m_record.m_objLayers.entries.resize(3);

    ASSERT_EQ(1, m_detail.BuildRunRecord(&m_record));
    EXPECT_EQ(CString("C:\\p\\s1.zsc"), m_record.m_bg.screenFile[0].path);
    EXPECT_EQ(-2, m_record.m_bg.scroll[0].x);
    EXPECT_EQ(2, m_record.m_bg.extPaletteSlot[0]);
    EXPECT_EQ(CString("C:\\p\\s0.zsc"), m_record.m_bg.screenFile[1].path);
    EXPECT_EQ(-1, m_record.m_bg.scroll[1].x);
    EXPECT_EQ(1, m_record.m_bg.extPaletteSlot[1]);
    for (int n = 2; n < 4; ++n) {
        EXPECT_EQ(0, m_record.m_bg.shown[n]) << n;
        EXPECT_EQ(0, m_record.m_bg.bgNumber[n]) << n;
        EXPECT_TRUE(m_record.m_bg.screenFile[n].path.IsEmpty()) << n;
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(0, m_record.m_affine[i]) << i;
    EXPECT_EQ(1u, m_record.m_objLayers.entries.size());
    // Display bits 8-9 for BG0 and BG1 only.
    EXPECT_EQ(0x10300u, m_record.m_displayControl);
}

}  // namespace
