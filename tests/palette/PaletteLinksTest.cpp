// The palette lookups the character bitmaps use, without the editor's application: the
// current palette comes from the first colour palette view, links resolve beside the file
// that holds them, and nothing is found or opened by path.
#include <gtest/gtest.h>

#include "PalDocTestSupport.h"
#include "palette/PaletteLinks.h"

TEST(PaletteLinksTest, TheCurrentPaletteIsTheOneTheFirstViewShows)
{
    CPaletteLinks links;
    EXPECT_EQ(nullptr, links.GetCurrentPaletteDocument());
    TestPalDoc doc;
    {
        RegisteredViews second(SecondColorPaletteViewId);
        second->m_current = &doc;
        EXPECT_EQ(nullptr, links.GetCurrentPaletteDocument());
        RegisteredViews first(FirstColorPaletteViewId);
        first->m_current = &doc;
        EXPECT_EQ(static_cast<IPaletteColors*>(&doc), links.GetCurrentPaletteDocument());
    }
    EXPECT_EQ(nullptr, links.GetCurrentPaletteDocument());
}

TEST(PaletteLinksTest, LinksResolveBesideTheirFile)
{
    CPaletteLinks links;
    const struct {
        const char* stored;
        const char* folder;
        const char* expected;
    } cases[] = {
        {"pal.zcl", "C:\\art", "C:\\art\\pal.zcl"},
        {"pal.zcl", "C:\\art\\", "C:\\art\\pal.zcl"},
        {"D:\\other\\pal.zcl", "C:\\art", "D:\\other\\pal.zcl"},
        {"\\root\\pal.zcl", "C:\\art", "\\root\\pal.zcl"},
        {"pal.zcl", "", "pal.zcl"},
        {"", "C:\\art", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.expected, links.ResolveLinkedFilePath(c.stored, c.folder)) << c.stored;
}

TEST(PaletteLinksTest, NoPaletteIsFoundWhereNoneIsOpen)
{
    CPaletteLinks links;
    EXPECT_EQ(nullptr, links.FindPaletteDocument("C:\\art\\none.zcl"));
    EXPECT_EQ(nullptr, links.FindPaletteDocument(nullptr));
    EXPECT_FALSE(links.IsPaletteFileAvailable("C:\\art\\none.zcl"));
    links.OpenReferencedFile("C:\\art\\none.zcl", "chr.zcg");  // nothing to open with
}
