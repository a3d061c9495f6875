// The transparency table of placed selections: made from the palette grid's flags (through
// the installed reader), and colours flagged there are not written where a moved selection
// lands, while every colour is written without a reader.
#include "ChrDocTestSupport.h"

#include "character/ChrTransparency.h"

namespace {

bool g_readerWorks = true;
std::vector<int> g_flagged;

bool ReadFlags(bool flagged[256])
{
    for (int i : g_flagged)
        flagged[i] = true;
    return g_readerWorks;
}

class ChrTransparency : public testing::Test
{
public:
    void SetUp() override
    {
        g_readerWorks = true;
        g_flagged.clear();
        m_previous = SetChrColorFlagsReader(&ReadFlags);
        MakeNewDocument(m_doc, 7);
        // Row 0: colours 1 to 8 of palette 0; row 1: colour 9 everywhere.
        for (int x = 0; x < 8; ++x) {
            m_doc.GetImage()->SetPixelIndexLinked(x, 0, 0, x + 1);
            m_doc.GetImage()->SetPixelIndexLinked(x, 1, 0, 9);
        }
        m_doc.PushUndo(false);
    }
    void TearDown() override { SetChrColorFlagsReader(m_previous); }
    int ColourAt(int x, int y)
    {
        int palette = -1, colour = -1;
        m_doc.GetImage()->GetPixelIndex(x, y, &palette, &colour);
        return colour;
    }
    // Lifts row 0's eight dots, moves them one row down and ends the selection.
    void MoveRowDown()
    {
        ASSERT_EQ(m_doc.BeginFloatingSelection(0, 0, 7, 0), 1);
        m_doc.NudgeSelection(VK_DOWN);
        ASSERT_EQ(m_doc.EndFloatingSelection(true), 1);
    }

    ChrColorFlagsReader m_previous = nullptr;
    OnePaletteLinks m_links;
    ChosenColor m_colour;
    TestChrDoc m_doc;
};

TEST_F(ChrTransparency, TheTableHidesExactlyTheFlaggedColours)
{
    // Nothing flagged, a reader that fails and no reader: every colour is written.
    EXPECT_TRUE(MakeChrTransparencyTable().empty());
    g_flagged = {3};
    g_readerWorks = false;
    EXPECT_TRUE(MakeChrTransparencyTable().empty());
    g_readerWorks = true;
    SetChrColorFlagsReader(nullptr);
    EXPECT_TRUE(MakeChrTransparencyTable().empty());
    SetChrColorFlagsReader(&ReadFlags);
    g_flagged = {3, 19, 255};
    const std::vector<int> table = MakeChrTransparencyTable();
    ASSERT_EQ(table.size(), 257u);
    EXPECT_EQ(table[0], 256);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(table[1 + i], (i == 3 || i == 19 || i == 255) ? 0 : 1) << i;
    EXPECT_EQ(m_doc.GetTransparencyTable(), table);
}

TEST_F(ChrTransparency, FlaggedColoursLeaveTheDotsUnderAMovedSelection)
{
    // Colour 3 of palette 0 (colour number 3) and colour 6 of palette 1 (number 22, not
    // in the selection) are flagged.
    g_flagged = {3, 22};
    MoveRowDown();
    for (int x = 0; x < 8; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(ColourAt(x, 1), x == 2 ? 9 : x + 1);
        EXPECT_EQ(ColourAt(x, 0), 0);  // lifting leaves colour 0 behind
    }
}

TEST_F(ChrTransparency, WithoutFlagsEveryColourOfTheSelectionIsWritten)
{
    MoveRowDown();
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(ColourAt(x, 1), x + 1) << x;
}

}  // namespace
