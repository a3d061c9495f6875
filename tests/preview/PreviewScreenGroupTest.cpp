// BG layers: the BG numbers, priorities, the BG mode and the exchange of BG0 and BG1.
#include "PreviewTestSupport.h"

#include "preview/PreviewDetail.h"
#include "res/resource.h"

#include <vector>

namespace {

using Screen = CPreviewScreenItem;
// Short names keep the case tables readable. Shown without a kind is used for plain text layers,
// so {Shown, Shown | Affine} means one text layer and one affine layer.
const DWORD Text = Screen::StateKindText;
const DWORD Affine = Screen::StateKindAffine;
const DWORD Ext = Screen::StateExtended;
const DWORD Shown = Screen::StateShown;

// Each test gets a fresh fixture, so the flags, numbers and priorities set on the group in one
// test do not reach the next.
class ScreenGroup : public PreviewModelFixture
{
protected:
    // A group whose layers have the States given, in list order.
    void Layers(const std::vector<DWORD>& states)
    {
        // A new group already holds a layer, so the list is emptied first to make index i match
        // states[i]. Fetch layer pointers after this call, because the earlier layers leave the
        // group here.
        m_detail.m_group.RemoveAllScreens();
        for (DWORD state : states)
            m_detail.m_group.AddScreen()->SetState(state);
    }
    // Reads the stored numbers in list order, without the BG0/BG1 exchange; -1 means that the
    // layer has no BG.
    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (const auto& layer : m_detail.m_group.m_screens)
            numbers.push_back(layer->m_bgSurface);
        return numbers;
    }
    CPreviewDetail m_detail;
};

TEST_F(ScreenGroup, BgNumbersGoToExtendedAffineThenAffineThenTextLayers)
{
    // In the first case the extended affine layer takes 3, the affine one 2, and the two text
    // layers 0 and 1 in list order. With five text layers the last gets -1, because there are four
    // BGs. In the third case affine takes 3, extended text 2 and plain text 1, while the hidden
    // layer gets -1. A shown layer with bit 0x8 gets no number and uses none up: the text layer
    // beside it still gets 3.
    const struct {
        std::vector<DWORD> layers;
        std::vector<int> numbers;
    } cases[] = {
        {{Shown | Text, Shown | Affine, Shown | Affine | Ext, Shown | Text}, {0, 2, 3, 1}},
        {{Shown, Shown, Shown, Shown, Shown}, {0, 1, 2, 3, -1}},
        {{Shown | Text | Ext, Shown | Text, Text, Shown | Affine}, {2, 1, -1, 3}},
        {{Shown | 0x8, Shown | Text}, {-1, 3}},
        {{Text, Affine}, {-1, -1}},
    };
    for (const auto& c : cases) {
        Layers(c.layers);
        m_detail.m_group.AssignBgNumbers();
        EXPECT_EQ(c.numbers, Numbers());
    }
}

TEST_F(ScreenGroup, AutomaticPrioritiesFollowTheShownLayers)
{
    Layers({Shown, Text, Shown, Shown});
    // The value 9 is one that automatic numbering would not give to these layers, so it shows
    // which of them were written.
    for (auto& layer : m_detail.m_group.m_screens)
        layer->m_priority = 9;
    m_detail.m_group.UpdateBgAssignment();
    std::vector<int> priorities;
    for (const auto& layer : m_detail.m_group.m_screens)
        priorities.push_back(layer->m_priority);
    // Shown layers count up from 0 in list order. The hidden second layer keeps 9 and uses up no
    // priority, so the third layer gets 1 and not 2.
    EXPECT_EQ(std::vector<int>({0, 9, 1, 2}), priorities);

    m_detail.m_group.ModifyState(CPreviewScreenGroup::StateAutoPriority, 0);
    m_detail.m_group.GetScreen(1)->m_priority = 7;
    m_detail.m_group.UpdateBgAssignment();
    EXPECT_EQ(7, m_detail.m_group.GetScreen(1)->m_priority);
}

TEST_F(ScreenGroup, BgModeFromTheLayersOnBg2AndBg3)
{
    // The mode depends on what AssignBgNumbers puts on BG2 and BG3. For {Shown, Shown | Affine |
    // Ext} the extended layer lands on BG3 and the text layer on BG2, which gives mode 3; with a
    // plain affine layer on BG2 instead it is mode 4. An empty group gives mode 0, not -1.
    const struct {
        std::vector<DWORD> layers;  // shown in list order; numbered by the rules
        int mode;
    } cases[] = {
        {{Shown, Shown, Shown, Shown}, 0},
        {{Shown, Shown, Shown | Affine}, 1},
        {{Shown, Shown | Affine, Shown | Affine}, 2},
        {{Shown, Shown | Affine | Ext}, 3},
        {{Shown | Affine, Shown | Affine | Ext}, 4},
        {{Shown | Affine | Ext, Shown | Affine | Ext}, 5},
        {{}, 0},
    };
    for (const auto& c : cases) {
        Layers(c.layers);
        m_detail.m_group.AssignBgNumbers();
        EXPECT_EQ(c.mode, m_detail.m_group.GetBgMode());
    }
    // An extended affine BG2 under a plain affine BG3 has no mode.
    Layers({Shown | Affine | Ext, Shown | Affine});
    // The numbers are set by hand because AssignBgNumbers would put the extended layer on BG3 and
    // the plain one on BG2, which is the valid mode 4.
    m_detail.m_group.GetScreen(0)->m_bgSurface = 2;
    m_detail.m_group.GetScreen(1)->m_bgSurface = 3;
    EXPECT_EQ(-1, m_detail.m_group.GetBgMode());
}

TEST_F(ScreenGroup, ExchangeSwapsBg0AndBg1OnlyWhenAsked)
{
    Layers({Shown, Shown, Shown, Shown});
    m_detail.m_group.AssignBgNumbers();
    CPreviewScreenItem* first = m_detail.m_group.GetScreen(0);
    CPreviewScreenItem* second = m_detail.m_group.GetScreen(1);
    EXPECT_EQ(first, m_detail.m_group.GetScreenByBg(0, true));
    // Passing the flag twice sets it; passing the flag and 0 clears it.
    m_detail.m_group.ModifyState(CPreviewScreenGroup::StateExchangeBg01,
                                 CPreviewScreenGroup::StateExchangeBg01);
    EXPECT_EQ(second, m_detail.m_group.GetScreenByBg(0, true));
    EXPECT_EQ(first, m_detail.m_group.GetScreenByBg(1, true));
    // With false the lookup goes by the stored numbers, which the exchange leaves as they were.
    EXPECT_EQ(first, m_detail.m_group.GetScreenByBg(0, false));
    // The exchange touches BG0 and BG1 alone, so BG2 keeps its number even when the exchange is
    // applied.
    EXPECT_EQ(2, m_detail.m_group.GetScreen(2)->GetBgNumber(true));
    EXPECT_EQ(nullptr, m_detail.m_group.GetScreenByBg(4, true));
}

TEST_F(ScreenGroup, SwapsExchangeTwoLayers)
{
    Layers({Shown, Text});
    CPreviewScreenItem* first = m_detail.m_group.GetScreen(0);
    m_detail.m_group.SwapScreens(0, 1);
    EXPECT_EQ(first, m_detail.m_group.GetScreen(1));
    // Index 5 is past the end of the two-layer list, so the call must leave the order alone.
    m_detail.m_group.SwapScreens(0, 5);
    EXPECT_EQ(first, m_detail.m_group.GetScreen(1));
}

}  // namespace

namespace {

TEST_F(ScreenGroup, CheckFilesListsTheNamedFilesThatAreNotOpen)
{
    m_docs.OpenScreen("C:\\p\\open.zsc", false, 32, 32);
    m_detail.m_group.ModifyState(CPreviewScreenGroup::StateEnabled, CPreviewScreenGroup::StateEnabled);
    m_detail.m_group.m_normalPaletteFile.m_fileName = "C:\\p\\closed.zcl";
    // Layers replaces the layer objects, so it has to run before their file names are set. The
    // normal palette belongs to the group and survives the call.
    Layers({Shown, Shown | Affine | Ext, Text});
    m_detail.m_group.GetScreen(0)->m_screenFile.m_fileName = "C:\\p\\open.zsc";
    m_detail.m_group.GetScreen(0)->m_characterFile.m_fileName = "C:\\p\\closed.zcg";
    m_detail.m_group.GetScreen(1)->m_extPaletteFile.m_fileName = "C:\\p\\closed.zcl";
    m_detail.m_group.GetScreen(2)->m_screenFile.m_fileName = "C:\\p\\hidden.zsc";  // not shown
    // Missing files are reported by BG number, not list index: the extended affine layer becomes
    // BG3 and the text layer BG2, hence the 2 and 3 expected below.
    m_detail.m_group.AssignBgNumbers();
    m_detail.m_cell.m_cellFile.m_fileName = "C:\\p\\closed.zce";  // the OBJ layer is off

    CString message;
    MissingFileFlags flags;
    // The result is 0 when a file is missing and 1 when none is.
    EXPECT_EQ(0, m_detail.CheckFiles(message, flags));
    CString expected, line;
    // Each line names the file that is not open.
    line.LoadString(IDS_PREVIEW_MISSING_NORMAL_PALETTE);
    expected.AppendFormat(line.GetString(), "C:\\p\\closed.zcl");
    expected += "\n";
    line.LoadString(IDS_PREVIEW_MISSING_BG_CHARACTER);
    expected.AppendFormat(line.GetString(), 2, "C:\\p\\closed.zcg");
    expected += "\n";
    line.LoadString(IDS_PREVIEW_MISSING_EXT_PALETTE);
    expected.AppendFormat(line.GetString(), 3, "C:\\p\\closed.zcl");
    expected += "\n";
    EXPECT_EQ(expected, message);
    // If the resource strings failed to load, both texts could match without holding a path; this
    // search would catch that.
    EXPECT_NE(-1, message.Find("C:\\p\\closed.zcg")) << message.GetString();
    EXPECT_EQ(1, flags.normalPalette);
    EXPECT_EQ(1, flags.character[2]);
    EXPECT_EQ(0, flags.screen[2]);
    EXPECT_EQ(1, flags.extPalette[3]);
    EXPECT_EQ(0, flags.cell);

    // With the group disabled, neither its palette nor its layers' files are checked.
    m_detail.m_group.ModifyState(CPreviewScreenGroup::StateEnabled, 0);
    m_detail.m_cell.ModifyState(CPreviewCellItem::StateShown, CPreviewCellItem::StateShown);
    m_detail.m_cell.GetAnimation(0)->SetState(CPreviewAnimationItem::StateShown);
    EXPECT_EQ(0, m_detail.CheckFiles(message, flags));
    EXPECT_EQ(1, flags.cell);
    EXPECT_EQ(0, flags.normalPalette);
    // A single space stands for "no file", so nothing is missing. The message must come back empty
    // although the same string held text from the call before.
    m_detail.m_cell.m_cellFile.m_fileName = " ";
    EXPECT_EQ(1, m_detail.CheckFiles(message, flags));
    EXPECT_TRUE(message.IsEmpty());
}

}  // namespace
