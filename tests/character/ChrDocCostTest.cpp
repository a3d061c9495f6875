// What a character document costs beyond its dots: no display copy of the bitmap (the views
// draw the dots with the palette's colours), and undo steps that keep no more than the
// dots their edits changed.
#include "ChrDocTestSupport.h"
#include "ChrViewFixture.h"

#include "support/TempFiles.h"

namespace {
// A 256-colour document of 128 x 128 characters with a dot of another colour at every fifth
// column of every third row.
void MakeDottedDocument(TestChrDoc& doc)
{
    MakeNewDocument(doc, 6, 128, 128);
    for (int y = 0; y < 1024; y += 3)
        for (int x = 0; x < 1024; x += 5)
            doc.GetImage()->SetPixelIndexLinked(x, y, 0, 1 + (x * 7 + y) % 250);
    doc.PushUndo(false);
}

COLORREF Shown(CChrDoc& doc, int x, int y)
{
    const RGBQUAD q = doc.GetImage()->GetPixelColor(x, y);
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}
}  // namespace

TEST(ChrDocCost, TheBitmapKeepsNoDisplayCopy)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TempFolder folder;
    const std::string path = folder.Path("dots.zcg");
    for (int mode : {7, 6, 8}) {
        SCOPED_TRACE(mode);
        TestChrDoc made;
        MakeNewDocument(made, mode, 64, 48);
        EXPECT_FALSE(made.GetImage()->HoldsDisplayCopy());
        colour.m_color = ChrColorPos{9, mode == 6 ? 0 : 3};
        made.DrawPrimitive(CChrDoc::DrawRemember, POINT{2, 2});
        made.DrawPrimitive(CChrDoc::DrawBoxFill, POINT{40, 30});
        made.PushUndo(false);
        ASSERT_TRUE(made.OnSaveDocument(path.c_str()));

        TestChrDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
        EXPECT_FALSE(doc.GetImage()->HoldsDisplayCopy());
        const DWORD nine = links.m_palette.GetColorFor(9, mode == 6 ? 0 : 3, mode);
        const DWORD blank = links.m_palette.GetColorFor(0, 0, mode);
        EXPECT_EQ(Shown(doc, 20, 20), nine);
        colour.m_color = ChrColorPos{4, mode == 6 ? 0 : 1};
        doc.DrawPrimitive(CChrDoc::DrawFloodFill, POINT{100, 100});
        doc.DrawPrimitive(CChrDoc::DrawLine, POINT{5, 5});
        doc.PushUndo(false);
        const DWORD four = links.m_palette.GetColorFor(4, mode == 6 ? 0 : 1, mode);
        EXPECT_EQ(Shown(doc, 100, 100), four);
        EXPECT_EQ(Shown(doc, 20, 20), nine);
        ASSERT_TRUE(doc.Undo(true));
        EXPECT_EQ(Shown(doc, 100, 100), blank);
        ASSERT_TRUE(doc.Redo());
        EXPECT_EQ(Shown(doc, 100, 100), four);
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
        EXPECT_FALSE(doc.GetImage()->HoldsDisplayCopy());
        // Colours changed in the palette show at once.
        links.m_palette.m_colours[mode == 6 ? 4 : mode == 7 ? 16 + 4 : 256 + 4] = 0x00123456;
        EXPECT_EQ(Shown(doc, 100, 100), 0x00123456u);
        links.m_palette = DistinctPalette();
    }
}

TEST(ChrDocCost, AStepKeepsNoMoreThanTheDotsItChanged)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TestChrDoc doc;
    MakeDottedDocument(doc);
    const std::vector<BYTE> before = TileContents(doc);
    const size_t held = doc.GetUndoChangeBytes();
    // A fill of the whole canvas, then a box over it, as one step.
    colour.m_color = ChrColorPos{200, 0};
    doc.DrawPrimitive(CChrDoc::DrawFloodFill, POINT{1, 1});
    doc.DrawPrimitive(CChrDoc::DrawRemember, POINT{0, 0});
    doc.DrawPrimitive(CChrDoc::DrawBoxFill, POINT{1023, 1023});
    ASSERT_TRUE(doc.PushUndo(false));
    const std::vector<BYTE> after = TileContents(doc);
    size_t changed = 0;
    for (size_t i = 0; i < after.size(); ++i)
        changed += after[i] != before[i];
    ASSERT_GT(changed, 1000000u);
    EXPECT_LE(doc.GetUndoChangeBytes() - held, changed);
    // A dot: a few bytes.
    doc.DrawPrimitive(CChrDoc::DrawDot, POINT{500, 500});
    const size_t beforeDot = doc.GetUndoChangeBytes();
    ASSERT_TRUE(doc.PushUndo(false));
    EXPECT_LE(doc.GetUndoChangeBytes() - beforeDot, 32u);
    // Exact both ways.
    ASSERT_TRUE(doc.Undo(true));
    EXPECT_EQ(TileContents(doc), after);
    ASSERT_TRUE(doc.Undo(true));
    EXPECT_EQ(TileContents(doc), before);
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(TileContents(doc), after);
}

TEST_F(ChrViewTest, PaintingTheDotsKeepsNoDisplayCopy)
{
    m_colour.m_color = ChrColorPos{11, 2};
    m_doc->DrawPrimitive(CChrDoc::DrawRemember, POINT{4, 4});
    m_doc->DrawPrimitive(CChrDoc::DrawBoxFill, POINT{20, 12});
    m_doc->PushUndo(false);
    for (int m : {1, 4, 16}) {
        SCOPED_TRACE(m);
        const POINT centre{16, 12};
        m_view->SetZoom(m, &centre);
        m_view->Invalidate(FALSE);
        const DWORD eleven = m_links.m_palette.GetColorFor(11, 2, 7);
        EXPECT_EQ(PaintedDot(10, 9), eleven);
        EXPECT_EQ(ImageColour(10, 9), eleven);
        EXPECT_EQ(PaintedDot(28, 18), m_links.m_palette.GetColorFor(0, 0, 7));
        EXPECT_FALSE(m_doc->GetImage()->HoldsDisplayCopy());
    }
}
