// Animation entries of the OBJ layer: finding their animation by label and by number, and
// the OBJ layer's files that follow each other.
#include "PreviewTestSupport.h"

#include "preview/PreviewDetail.h"

namespace {

// Checks how an animation entry of the OBJ layer finds its animation in the open cell or
// multi-cell file, and how the OBJ layer takes its other files from the multi-cell file. The
// fixture opens a cell document with three animations, the third being current, and names it as
// the cell file. The tests then set the entry's label and number by hand, resolve them, and look
// at the resulting label, number, comment and not-found state.
class AnimationItem : public PreviewModelFixture
{
protected:
    void SetUp() override
    {
        PreviewModelFixture::SetUp();
        CPreviewCellFacts& cell = m_docs.OpenCell("C:\\p\\o.zce");
        cell.animations.labels = {"Idle", "Walk", "Jump"};
        cell.animations.comments = {"c0", "c1", "c2"};
        cell.animations.current = 2;
        m_detail.m_cell.m_cellFile.m_fileName = "C:\\p\\o.zce";
        m_entry = m_detail.m_cell.GetAnimation(0);
    }
    CPreviewDetail m_detail;
    CPreviewAnimationItem* m_entry = nullptr;
};

TEST_F(AnimationItem, ALabelFoundElsewhereGivesItsNumber)
{
    m_entry->m_labelName = "Walk";
    m_entry->m_labelId = 0;
    // The label wins over the number: Walk is index 1, so the stored 0 is replaced. The result is
    // 0 when the label is found and 1 when it is not.
    EXPECT_EQ(0, m_entry->ResolveLabel(false));
    EXPECT_EQ(1, m_entry->m_labelId);
    EXPECT_EQ(CString("c1"), m_entry->m_comment);
    EXPECT_FALSE(m_entry->HasState(CPreviewAnimationItem::StateLabelNotFound));
}

TEST_F(AnimationItem, ANumberFoundGivesItsLabel)
{
    // The number counts only once the label fails. Labels match by case, so "walk" misses Walk,
    // and -1 stands for the current animation, index 2, which gives Jump.
    const struct {
        const char* label;
        int id;
        const char* found;
    } cases[] = {{"Gone", 2, "Jump"}, {"", 0, "Idle"}, {"walk", -1, "Jump"}};
    for (const auto& c : cases) {
        m_entry->m_labelName = c.label;
        m_entry->m_labelId = c.id;
        EXPECT_EQ(1, m_entry->ResolveLabel(false));
        EXPECT_EQ(CString(c.found), m_entry->m_labelName);
        EXPECT_FALSE(m_entry->HasState(CPreviewAnimationItem::StateLabelNotFound));
    }
}

TEST_F(AnimationItem, NeitherFoundFlagsTheEntry)
{
    m_entry->m_labelName = "Gone";
    // The indexes run from 0 to 2, so 3 is one past the end.
    m_entry->m_labelId = 3;
    EXPECT_EQ(1, m_entry->ResolveLabel(false));
    EXPECT_TRUE(m_entry->HasState(CPreviewAnimationItem::StateLabelNotFound));
    EXPECT_EQ(CString("Gone"), m_entry->m_labelName);
    // No open multi-cell file: flagged as well.
    m_entry->m_labelId = 0;
    EXPECT_EQ(1, m_entry->ResolveLabel(true));
    EXPECT_TRUE(m_entry->HasState(CPreviewAnimationItem::StateLabelNotFound));
}

TEST_F(AnimationItem, TheShownCommentIsTheOpenAnimationsComment)
{
    m_entry->m_labelId = -1;
    m_entry->m_comment = "stored";
    EXPECT_EQ(CString("c2"), m_entry->GetDisplayComment());
    // No animation has index 7, so the comment stored in the entry is shown.
    m_entry->m_labelId = 7;
    EXPECT_EQ(CString("stored"), m_entry->GetDisplayComment());
}

TEST_F(AnimationItem, TheObjFilesFollowFromTheMultiCellFile)
{
    m_docs.OpenPalette("C:\\p\\o.zcl", 256, 16, 2);
    m_docs.OpenCharacter("C:\\p\\o.zcg", 8, 32, 32, "C:\\p\\o.zcl");
    CPreviewCellFacts& cell = m_docs.OpenCell("C:\\p\\o.zce");
    cell.characterPath = "C:\\p\\o.zcg";
    cell.twoDimensional = false;
    cell.mappingIndex = 2;
    cell.fileUnits = true;
    CPreviewMultiCellFacts& multi = m_docs.OpenMultiCell("C:\\p\\m.zmc");
    multi.cellPath = "C:\\p\\o.zce";
    multi.animations.labels = {"MC"};
    multi.animations.comments = {"mc"};
    CPreviewCellItem& obj = m_detail.m_cell;
    obj.m_cellFile.m_fileName = " ";
    obj.m_multiCellFile.m_fileName = "C:\\p\\m.zmc";
    // With this state the label is looked for in the multi-cell file, where MC is index 0; the
    // stale number 4 is replaced.
    m_entry->ModifyState(CPreviewAnimationItem::StateMultiCell, CPreviewAnimationItem::StateMultiCell);
    m_entry->m_labelName = "MC";
    m_entry->m_labelId = 4;

    // The files follow in a chain: the multi-cell file names the cell file, that names the
    // character file, and that names the palette.
    obj.RefreshMultiCellFile(true, true);
    EXPECT_EQ(0, m_entry->m_labelId);
    EXPECT_TRUE(obj.HasState(CPreviewCellItem::StateMultiCellOpen));
    EXPECT_EQ(CString("C:\\p\\o.zce"), obj.m_cellFile.m_fileName);
    EXPECT_EQ(CString("C:\\p\\o.zcg"), obj.m_characterFile.m_fileName);
    EXPECT_EQ(CString("C:\\p\\o.zcl"), obj.m_colorPaletteFile.m_fileName);
    // The mapping index is held plus one, from bit 10 up: index 2 becomes 3.
    EXPECT_EQ(3u << 10, obj.GetState() & CPreviewCellItem::StateMappingMask);
    EXPECT_TRUE(obj.HasState(CPreviewCellItem::StateFileUnits));
    EXPECT_TRUE(obj.HasState(CPreviewCellItem::StateExtendedPalette));
    EXPECT_TRUE(obj.HasState(CPreviewCellItem::State256Colors));
    // 256 * 16 * 2 = 8192, from the numbers given to OpenPalette.
    EXPECT_EQ(8192, obj.m_colorPaletteFile.m_dataSize);
    // One-dimensional mapping: the character size is the cell document's to tell.
    EXPECT_EQ(0, obj.m_characterFile.m_dataSize);
}

}  // namespace
