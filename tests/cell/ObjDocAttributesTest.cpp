// The OBJ attributes of a cell set and asked for through the cell document: all OBJs or
// the selected ones, the cell's image marked for the idle refresh, bad indices harmless.
#include "CellTestSupport.h"

#include <functional>

namespace {

class ObjDocAttributesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_doc.AddCell(), 0);
        // Two 8 x 8 OBJs: (0, 0) of palette 1 and (8, 0) of palette 2, the second selected.
        m_doc.GetCell(0)->AddObjValues(0, 0, 0, 1, 1, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        m_doc.GetCell(0)->AddObjValues(0, 8, 0, 2, 2, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        m_doc.GetCell(0)->Select(1);
    }
    // Returns a copy, so each call reads the OBJ as it is at that moment; a change to the result
    // does not reach the document.
    ObjRecord Obj(int i) { return m_doc.GetCell(0)->GetObj(i); }
    TestObjDoc m_doc;
};

// Each row drives a setter and its matching query through the same steps. The rows share one
// document, so attributes set by earlier rows stay on; this works because each row looks at an
// attribute that no earlier row has touched.
TEST_F(ObjDocAttributesTest, SettersReachAllOrTheSelectedObjs)
{
    struct Case {
        const char* name;
        std::function<void(CObjDoc&, bool all)> set;
        std::function<bool(CObjDoc&, bool all)> any;  // true once set
        std::function<bool(const ObjRecord&)> has;
    };
    const Case cases[] = {
        {"mosaic", [](CObjDoc& d, bool all) { d.SetObjMosaic(0, true, all); },
         [](CObjDoc& d, bool all) { return d.AnyObjMosaic(0, 1, all); },
         [](const ObjRecord& r) { return (r.flags & ObjFlagMosaic) != 0; }},
        {"translucent", [](CObjDoc& d, bool all) { d.SetObjMode(0, 1, all); },
         [](CObjDoc& d, bool all) { return d.AnyObjMode(0, 1, all); },
         [](const ObjRecord& r) { return (r.flags & ObjFlagTranslucent) != 0; }},
        {"affine", [](CObjDoc& d, bool all) { d.SetObjAffine(0, true, all); },
         [](CObjDoc& d, bool all) { return d.AnyObjAffine(0, 1, all); },
         [](const ObjRecord& r) { return (r.flags & ObjFlagAffine) != 0; }},
        {"double size", [](CObjDoc& d, bool all) { d.SetObjDoubleSize(0, true, all); },
         [](CObjDoc& d, bool all) { return d.AnyObjDoubleSize(0, 1, all); },
         [](const ObjRecord& r) { return (r.flags & ObjFlagDoubleSize) != 0; }},
        {"palette 9", [](CObjDoc& d, bool all) { d.SetObjPalette(0, 9, all); },
         [](CObjDoc& d, bool all) { return d.AnyObjPalette(0, 9, all); },
         [](const ObjRecord& r) { return r.palette == 9; }},
        {"priority 3", [](CObjDoc& d, bool all) { d.SetObjPriority(0, 3, all); },
         [](CObjDoc& d, bool all) { return d.AnyObjPriority(0, 3, all); },
         [](const ObjRecord& r) { return r.priority == 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither OBJ may have the attribute yet, or the checks after the setter would prove
        // nothing. For the palette row this holds because the fixture uses palettes 1 and 2, not
        // 9.
        EXPECT_FALSE(c.any(m_doc, true));
        c.set(m_doc, false);  // the selected OBJ only
        EXPECT_FALSE(c.has(Obj(0)));
        EXPECT_TRUE(c.has(Obj(1)));
        EXPECT_TRUE(c.any(m_doc, false));
        EXPECT_EQ(m_doc.AreCellImagesPending(), 1);
        // The second OBJ already has the attribute, so the call over all OBJs is judged by the
        // first one.
        c.set(m_doc, true);
        EXPECT_TRUE(c.has(Obj(0)));
    }
}

TEST_F(ObjDocAttributesTest, FlipsAndSizesOfACell)
{
    // The fixture selects only OBJ 1; with OBJ 0 added, the flip of the selected OBJs takes both.
    m_doc.GetCell(0)->Select(0);
    m_doc.FlipObjs(0, 1, false, false);  // both, horizontally within their box (0..16)
    // Within the box 0..16 an 8 dot wide OBJ at x moves to 16 - 8 - x, so 0 becomes 8 and 8
    // becomes 0. The flip flag is set as well, so both position and picture are mirrored.
    EXPECT_EQ(Obj(0).x, 8);
    EXPECT_EQ(Obj(1).x, 0);
    EXPECT_EQ(Obj(0).hflip, 1);
    // Leaves OBJ 1 as the only selected one, so the unchanged size of OBJ 0 shows that the
    // selection is respected.
    m_doc.GetCell(0)->Deselect(0);
    EXPECT_EQ(m_doc.SetObjSize(0, 2, 1), 1);  // the selected OBJ becomes 16 x 16
    EXPECT_EQ(Obj(1).sizeCode, 0x11);
    EXPECT_EQ(Obj(0).sizeCode, 0x00);
}

TEST_F(ObjDocAttributesTest, BadCellIndicesAreHarmless)
{
    // The document has one cell, so -1 lies below the range, 1 is the first index past its end and
    // 4096 is far beyond it.
    for (int index : {-1, 1, 4096}) {
        m_doc.SetObjPalette(index, 5, true);
        m_doc.FlipObjs(index, 1, true, true);
        EXPECT_EQ(m_doc.SetObjSize(index, 2, 1), 0);
        EXPECT_FALSE(m_doc.AnyObjPalette(index, 1, true));
    }
    EXPECT_EQ(m_doc.GetCell(0)->GetObjCount(), 2);
    EXPECT_EQ(Obj(0).palette, 1);
    // A rejected index must not mark any image for the idle refresh either.
    EXPECT_EQ(m_doc.AreCellImagesPending(), 0);
}

}  // namespace
