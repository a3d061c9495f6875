// A BG layer's refresh rules: sizes and kinds from the open documents, the start position
// clamp and the related files that follow or are cleared.
#include "PreviewTestSupport.h"

#include "preview/PreviewDetail.h"

namespace {

class ScreenItem : public PreviewModelFixture
{
protected:
    // The base SetUp installs the fake documents and has to run before a test refreshes anything.
    // m_detail is already constructed by then, and its group starts with one layer.
    void SetUp() override
    {
        PreviewModelFixture::SetUp();
        m_layer = m_detail.m_group.GetScreen(0);
    }
    CPreviewDetail m_detail;
    // Points into m_detail's group, so it is valid only while that layer stays in the list.
    CPreviewScreenItem* m_layer = nullptr;
};

TEST_F(ScreenItem, AnOpenScreenGivesKindSizesCommentAndDataSize)
{
    m_docs.OpenScreen("C:\\p\\a.zsc", true, 16, 16, "", "line 1\r\nline 2");
    m_layer->m_screenFile.m_fileName = "C:\\p\\a.zsc";
    m_layer->RefreshScreenFile(false);
    EXPECT_EQ(CPreviewScreenItem::StateKindAffine, m_layer->GetKind());
    // Screen sizes are opened in cells and kept in dots: 16 cells of 8 dots make 128.
    EXPECT_EQ(128, m_layer->m_screenSizeX);
    // The line break is dropped without a space in its place.
    EXPECT_EQ(CString("line 1line 2"), m_layer->m_comment);
    // A plain affine screen takes one byte per cell: 16 x 16 = 256.
    EXPECT_EQ(256, m_layer->m_screenFile.m_dataSize);
    EXPECT_FALSE(m_layer->m_screenFile.HasState(CPreviewFileItem::StateNotOpen));

    m_layer->ModifyState(CPreviewScreenItem::StateExtended, CPreviewScreenItem::StateExtended);
    // The refresh works out the data size again for the new flag: extended cells take two bytes,
    // so 16 x 16 x 2 = 512.
    m_layer->RefreshScreenFile(false);
    EXPECT_EQ(512, m_layer->m_screenFile.m_dataSize);
}

TEST_F(ScreenItem, AScreenThatIsNotOpenKeepsItsSizesUntilItIsUnnamed)
{
    // This path is named but never opened in m_docs, so the refresh has no facts to copy. It marks
    // the file as not open and keeps the values from before.
    m_layer->m_screenFile.m_fileName = "C:\\p\\closed.zsc";
    m_layer->m_screenSizeX = 256;
    m_layer->m_comment = "kept";
    m_layer->SetState(CPreviewScreenItem::StateKindAffine);
    m_layer->RefreshScreenFile(false);
    EXPECT_EQ(256, m_layer->m_screenSizeX);
    EXPECT_EQ(CString("kept"), m_layer->m_comment);
    EXPECT_TRUE(m_layer->m_screenFile.HasState(CPreviewFileItem::StateNotOpen));

    // A single space is the "no file" name. Unlike a closed file, it resets the sizes, the comment
    // and the kind.
    m_layer->m_screenFile.m_fileName = " ";
    m_layer->RefreshScreenFile(false);
    EXPECT_EQ(0, m_layer->m_screenSizeX);
    EXPECT_EQ(CString(""), m_layer->m_comment);
    EXPECT_EQ(0u, m_layer->GetKind());
}

TEST_F(ScreenItem, TheStartPositionStaysInsideAnOpenScreen)
{
    m_docs.OpenScreen("C:\\p\\a.zsc", false, 32, 32);
    m_layer->m_screenFile.m_fileName = "C:\\p\\a.zsc";
    m_layer->m_startPositionX = 500;
    m_layer->m_startPositionY = -3;
    // The screen is 32 x 8 = 256 dots wide, and the largest start is one cell less, 248. So 500
    // comes down to 248 and -3 goes up to 0.
    m_layer->ClampStartPosition();
    EXPECT_EQ(248, m_layer->m_startPositionX);
    EXPECT_EQ(0, m_layer->m_startPositionY);
}

TEST_F(ScreenItem, CharacterColourModesSetTheColourBitsAndSize)
{
    // Mode 7 packs two dots into a byte, so 128 x 64 dots take 4096 bytes. Modes 6 and 8 use a
    // byte per dot, 8192 in all, and mode 8 also marks the layer as extended.
    const struct {
        int mode;
        bool wide, extended;
        int size;
    } cases[] = {{7, false, false, 128 * 64 / 2}, {6, true, false, 128 * 64}, {8, true, true, 128 * 64}};
    for (const auto& c : cases) {
        // Opening the same path again overwrites its facts, so each pass sees the new colour mode.
        m_docs.OpenCharacter("C:\\p\\a.zcg", c.mode, 128, 64);
        m_layer->m_characterFile.m_fileName = "C:\\p\\a.zcg";
        m_layer->RefreshCharacterFile(false);
        EXPECT_EQ(c.wide, m_layer->HasState(CPreviewScreenItem::State256Colors));
        EXPECT_EQ(c.extended, m_layer->HasState(CPreviewScreenItem::StateExtended));
        EXPECT_EQ(c.size, m_layer->m_characterFile.m_dataSize);
        EXPECT_EQ(128, m_layer->m_characterSizeX);
    }
}

TEST_F(ScreenItem, RelatedFilesFollowTheScreenDownToThePalette)
{
    m_docs.OpenPalette("C:\\p\\n.zcl", 16, 16, 0);
    m_docs.OpenCharacter("C:\\p\\a.zcg", 7, 64, 64, "C:\\p\\n.zcl");
    m_docs.OpenScreen("C:\\p\\a.zsc", false, 32, 32, "C:\\p\\a.zcg");
    m_layer->m_screenFile.m_fileName = "C:\\p\\a.zsc";
    // With true the links are followed: the screen's facts name the character file, and that
    // file's facts name the palette. The layer is not extended, so the palette goes to the group's
    // normal palette and not to the layer's own.
    m_layer->RefreshScreenFile(true);
    EXPECT_EQ(CString("C:\\p\\a.zcg"), m_layer->m_characterFile.m_fileName);
    EXPECT_EQ(CString("C:\\p\\n.zcl"), m_detail.m_group.m_normalPaletteFile.m_fileName);
    // 16 x 16 colours of two bytes each make 512.
    EXPECT_EQ(512, m_detail.m_group.m_normalPaletteFile.m_dataSize);

    // Off: nothing follows.
    CPreviewScreenItem* other = m_detail.m_group.AddScreen();
    // The group flag overrides the true passed below, so the character name stays at the single
    // space of a layer without a file.
    m_detail.m_group.ModifyState(CPreviewScreenGroup::StateAutoRelated, 0);
    other->m_screenFile.m_fileName = "C:\\p\\a.zsc";
    other->RefreshScreenFile(true);
    EXPECT_EQ(CString(" "), other->m_characterFile.m_fileName);
}

TEST_F(ScreenItem, ClearingTheCharacterClearsThePaletteOfTheLayersKind)
{
    const struct {
        bool extended;
        bool normalCleared, extCleared;
    } cases[] = {{true, false, true}, {false, true, false}};
    for (const auto& c : cases) {
        // Both palettes are named again in each pass, because the pass before has cleared one of
        // them.
        m_detail.m_group.m_normalPaletteFile.m_fileName = "C:\\p\\n.zcl";
        m_layer->m_extPaletteFile.m_fileName = "C:\\p\\x.zcl";
        m_layer->SetState(c.extended ? CPreviewScreenItem::StateExtended : 0);
        m_layer->m_characterFile.m_fileName = " ";
        m_layer->RefreshCharacterFile(true);
        EXPECT_EQ(c.normalCleared, m_detail.m_group.m_normalPaletteFile.m_fileName == " ");
        EXPECT_EQ(c.extCleared, m_layer->m_extPaletteFile.m_fileName == " ");
        // Clearing the character also drops the extended flag, so the palette to clear has to be
        // chosen by the flag's value from before.
        EXPECT_FALSE(m_layer->HasState(CPreviewScreenItem::StateExtended));
    }
}

TEST_F(ScreenItem, PointsRotateAboutTheCentre)
{
    const CPreviewPosition centre{10, 10};
    // Angles are in degrees. The offset (10, 0) from the centre turns into (0, 10), giving (10,
    // 20). The tolerance is needed because the cosine of 90 degrees does not come out as exactly 0
    // in floating point.
    CPreviewPosition turned = m_layer->RotatePoint({20, 10}, centre, 90);
    EXPECT_NEAR(10.0, turned.x, 1e-9);
    EXPECT_NEAR(20.0, turned.y, 1e-9);
    turned = m_layer->RotatePoint({20, 10}, centre, 0);
    EXPECT_EQ(20.0, turned.x);
    // The centre has a zero offset, so it stays exactly in place at any angle and can be compared
    // without a tolerance.
    turned = m_layer->RotatePoint(centre, centre, 45);
    EXPECT_EQ(10.0, turned.y);
}

}  // namespace
