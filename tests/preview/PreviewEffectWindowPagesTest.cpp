// The Effect and Window pages of the preview setup view on a host window of their own: their
// sections moved between the controls and a setup, the per-BG boxes only while the setup keeps
// them per BG number, the enabling rules of the master boxes, and how typed numbers are read.
#include <gtest/gtest.h>

#include "platform/Wnd.h"
#include "preview/PreviewDetail.h"
#include "preview/PreviewDetailEffectPage.h"
#include "preview/PreviewDetailWindowPage.h"
#include "res/PreviewEffectPageIds.h"
#include "res/PreviewWindowPageIds.h"
#include "support/WindowShot.h"

#include <cstdlib>

#include <string>

namespace {

// Puts both pages on one host window, without the view they normally belong to. The tests set
// controls directly, move them with StoreSectionsInto and ShowSectionsOf, and call the Update
// functions themselves where a click would have done so.
class PagesOnHost : public testing::Test
{
protected:
    void SetUp() override
    {
        // Win32 takes a system colour as a class brush when 1 is added to its index.
        LPCTSTR className =
            CWnd::RegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
        ASSERT_TRUE(
            m_host.CreateEx(0, className, "Pages", WS_POPUP | WS_VISIBLE, 0, 0, 900, 900, nullptr, nullptr));
        ASSERT_TRUE(m_effect.Create(IDD_PREVIEW_EFFECT_PAGE, &m_host));
        ASSERT_TRUE(m_window.Create(IDD_PREVIEW_WINDOW_PAGE, &m_host));
        // The effect page needs SetUpControls before its first reset. Enabling comes last on both
        // pages, because it depends on which master boxes are checked after the reset.
        m_effect.SetUpControls();
        m_effect.ResetControls();
        m_window.ResetControls();
        m_effect.EnableControls(TRUE);
        m_window.EnableControls(TRUE);
    }
    void TearDown() override
    {
        // The pages go before the host: destroying a parent window destroys its children too, and
        // the pages' own calls would then come too late.
        m_effect.DestroyWindow();
        m_window.DestroyWindow();
        m_host.DestroyWindow();
    }

    static void Check(CWnd& page, int id, bool on = true)
    {
        // CheckDlgButton changes the mark without sending a click notice, so no handler of the
        // page runs and no other button of a group is cleared. Tests therefore uncheck the old
        // kind and call the Update functions by hand.
        page.CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
    }
    static bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static std::string Text(CWnd& page, int id)
    {
        CString text;
        page.GetDlgItemText(id, text);
        return text.GetString();
    }

    CWnd m_host;
    CPreviewDetailEffectPage m_effect{nullptr};
    CPreviewDetailWindowPage m_window{nullptr};
};

TEST_F(PagesOnHost, TheColourEffectGoesIntoTheSetupAndComesBack)
{
    Check(m_effect, IDC_EFFECT_ON);
    // The kinds exclude each other, but setting a check from code does not clear the previous one,
    // so None is unchecked explicitly.
    Check(m_effect, IDC_EFFECT_NONE, false);
    Check(m_effect, IDC_EFFECT_DARKER);
    Check(m_effect, IDC_EFFECT_FIRST_BG0 + 1);
    Check(m_effect, IDC_EFFECT_FIRST_OBJ);
    Check(m_effect, IDC_EFFECT_FIRST_BACKDROP);
    Check(m_effect, IDC_EFFECT_SECOND_BG0 + 3);
    Check(m_effect, IDC_EFFECT_SECOND_BACKDROP);
    // The position in the list is the value itself: entry 5 stores 5 and entry 16 stores 16.
    m_effect.SendDlgItemMessage(IDC_EFFECT_ALPHA_FIRST, CB_SETCURSEL, 5);
    m_effect.SendDlgItemMessage(IDC_EFFECT_ALPHA_SECOND, CB_SETCURSEL, 16);
    m_effect.SendDlgItemMessage(IDC_EFFECT_BRIGHTNESS, CB_SETCURSEL, 9);
    CPreviewDetail setup;
    m_effect.StoreSectionsInto(CPreviewDetailEffectPage::SectionColorEffect, setup);
    // Bit 19 comes from the new setup, 0x1 is the master box and 0x6 the darker kind. First
    // targets start at bit 20, so BG1 is bit 21; second targets start at bit 24, so BG3 is bit 27.
    EXPECT_EQ(0x80000u | 0x1u | 0x6u | (1u << 21) | (1u << 27), setup.m_effect.GetState());
    // The OBJ targets are kept in the cell item, 0x8 for the first and 0x10 for the second, and
    // the backdrop targets in the BG group under 0xC. A colour effect is therefore spread over
    // three parts of the setup.
    EXPECT_TRUE(setup.m_cell.HasState(0x8));
    EXPECT_FALSE(setup.m_cell.HasState(0x10));
    EXPECT_EQ(0xC, (int)(setup.m_group.GetState() & 0xC));
    EXPECT_EQ(5, setup.m_effect.m_alphaCoefficient0);
    EXPECT_EQ(16, setup.m_effect.m_alphaCoefficient1);
    EXPECT_EQ(9, setup.m_effect.m_brightCoefficient);

    // After the reset, whatever the controls show can only have come from the setup.
    m_effect.ResetControls();
    m_effect.ShowSectionsOf(CPreviewDetailEffectPage::SectionColorEffect, setup);
    EXPECT_EQ(BST_CHECKED, m_effect.IsDlgButtonChecked(IDC_EFFECT_DARKER));
    EXPECT_EQ(BST_UNCHECKED, m_effect.IsDlgButtonChecked(IDC_EFFECT_NONE));
    EXPECT_EQ(BST_CHECKED, m_effect.IsDlgButtonChecked(IDC_EFFECT_SECOND_BG0 + 3));
    EXPECT_EQ(BST_CHECKED, m_effect.IsDlgButtonChecked(IDC_EFFECT_FIRST_OBJ));
    EXPECT_EQ(BST_CHECKED, m_effect.IsDlgButtonChecked(IDC_EFFECT_SECOND_BACKDROP));
    EXPECT_EQ("16 / 16", Text(m_effect, IDC_EFFECT_ALPHA_SECOND));
    // 17 entries, for the values 0 to 16.
    EXPECT_EQ(17, (int)m_effect.SendDlgItemMessage(IDC_EFFECT_BRIGHTNESS, CB_GETCOUNT));
}

TEST_F(PagesOnHost, BgBoxesTakePartOnlyWhileTheSetupKeepsThemPerBgNumber)
{
    CPreviewDetail setup;
    // Bits 20 to 31 are four first targets, four second targets and four mosaic bits, one for each
    // BG number. All are set here, so a box that wrongly followed them would show a check.
    setup.m_effect.SetState(0xFFF00000 & ~0x80000u);  // BG targets and mosaic set, per-BG bit clear
    setup.m_window.SetState(0xFFFF0000);              // per-BG bit 15 clear
    m_effect.ShowSectionsOf(
        CPreviewDetailEffectPage::SectionColorEffect | CPreviewDetailEffectPage::SectionMosaic, setup);
    // 0x1E00 is the four areas together: 0x200 and 0x400 for windows 0 and 1, 0x800 for the OBJ
    // window and 0x1000 for the outside.
    m_window.ShowSectionsOf(0x1E00, setup);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(BST_UNCHECKED, m_effect.IsDlgButtonChecked(IDC_EFFECT_FIRST_BG0 + n));
        EXPECT_EQ(BST_UNCHECKED, m_effect.IsDlgButtonChecked(IDC_MOSAIC_BG0 + n));
        EXPECT_EQ(BST_UNCHECKED, m_window.IsDlgButtonChecked(IDC_WINDOW0_BG0 + n));
    }
    Check(m_effect, IDC_EFFECT_SECOND_BG0);
    Check(m_window, IDC_OUTSIDE_BG0 + 2);
    // Nearly all BG boxes are unchecked while their bits are set. If storing used the boxes, those
    // bits would be cleared; they have to come through untouched.
    m_effect.StoreSectionsInto(0x180, setup);
    m_window.StoreSectionsInto(0x1E00, setup);
    EXPECT_EQ(0xFFF00000u & ~0x80000u, setup.m_effect.GetState() & 0xFFF00000u);
    EXPECT_EQ(0xFFFF0000u, setup.m_window.GetState() & 0xFFFF0000u);
}

// The sizes are stored as the boxes hold them, read by the one rule of typed numbers (an empty
// box holds 0); what lies outside 0-15 never gets that far (the assembled program's tests).
TEST_F(PagesOnHost, TheMosaicSizesAreReadAsNumbers)
{
    Check(m_effect, IDC_MOSAIC_ON);
    Check(m_effect, IDC_MOSAIC_BG);
    Check(m_effect, IDC_MOSAIC_BG0 + 2);
    Check(m_effect, IDC_MOSAIC_OBJ);
    m_effect.SetDlgItemText(IDC_MOSAIC_BG_X, "15");
    m_effect.SetDlgItemText(IDC_MOSAIC_BG_Y, "");
    // Blanks around the number are ignored and a 0x prefix is read as hexadecimal, so this stores
    // 4.
    m_effect.SetDlgItemText(IDC_MOSAIC_OBJ_X, " 0x4 ");
    m_effect.SetDlgItemText(IDC_MOSAIC_OBJ_Y, "7");
    CPreviewDetail setup;
    m_effect.StoreSectionsInto(CPreviewDetailEffectPage::SectionMosaic, setup);
    // 0x8, 0x10 and 0x20 are the mosaic, BG and OBJ boxes. The mosaic bits of the BGs start at bit
    // 28, so BG2 is bit 30.
    EXPECT_EQ(0x80000u | 0x8u | 0x10u | 0x20u | (1u << 30), setup.m_effect.GetState());
    EXPECT_EQ(15, setup.m_effect.m_bgMosaicSizeX);
    EXPECT_EQ(0, setup.m_effect.m_bgMosaicSizeY);
    EXPECT_EQ(4, setup.m_effect.m_objMosaicSizeX);
    EXPECT_EQ(7, setup.m_effect.m_objMosaicSizeY);
}

TEST_F(PagesOnHost, TheEffectControlsFollowTheirMasterAndTheKind)
{
    // Effect off: the kinds and everything below them are disabled.
    EXPECT_FALSE(Enabled(m_effect, IDC_EFFECT_ALPHA));
    EXPECT_FALSE(Enabled(m_effect, IDC_EFFECT_FIRST_BG0));
    Check(m_effect, IDC_EFFECT_ON);
    Check(m_effect, IDC_EFFECT_NONE, false);
    Check(m_effect, IDC_EFFECT_ALPHA);
    Check(m_effect, IDC_EFFECT_SECOND_BG0 + 1);
    // Stands in for the click on the master box; until it runs, the controls keep the state they
    // got in SetUp.
    m_effect.UpdateEffectControls();
    EXPECT_TRUE(Enabled(m_effect, IDC_EFFECT_NONE));
    EXPECT_TRUE(Enabled(m_effect, IDC_EFFECT_SECOND_BG0 + 1));
    // Alpha blending uses the two factors and the second targets, but not the brightness.
    EXPECT_TRUE(Enabled(m_effect, IDC_EFFECT_ALPHA_SECOND));
    EXPECT_FALSE(Enabled(m_effect, IDC_EFFECT_BRIGHTNESS));
    // Alpha blending to brighter: the second targets and the blending factors go grey but keep
    // their values.
    Check(m_effect, IDC_EFFECT_ALPHA, false);
    Check(m_effect, IDC_EFFECT_BRIGHTER);
    m_effect.UpdateEffectKindControls();
    EXPECT_TRUE(Enabled(m_effect, IDC_EFFECT_FIRST_BACKDROP));
    EXPECT_FALSE(Enabled(m_effect, IDC_EFFECT_SECOND_BG0 + 1));
    EXPECT_FALSE(Enabled(m_effect, IDC_EFFECT_ALPHA_FIRST));
    EXPECT_TRUE(Enabled(m_effect, IDC_EFFECT_BRIGHTNESS));
    EXPECT_EQ(BST_CHECKED, m_effect.IsDlgButtonChecked(IDC_EFFECT_SECOND_BG0 + 1));
    // No current document: the master boxes themselves are disabled, and with them the rest.
    m_effect.EnableControls(FALSE);
    EXPECT_FALSE(Enabled(m_effect, IDC_EFFECT_ON));
    EXPECT_FALSE(Enabled(m_effect, IDC_EFFECT_BRIGHTNESS));
    EXPECT_FALSE(Enabled(m_effect, IDC_EFFECT_DEFAULTS));

    // Mosaic: the BG and OBJ boxes follow it, the sizes their own box.
    m_effect.EnableControls(TRUE);
    EXPECT_FALSE(Enabled(m_effect, IDC_MOSAIC_BG));
    Check(m_effect, IDC_MOSAIC_ON);
    Check(m_effect, IDC_MOSAIC_OBJ);
    m_effect.UpdateMosaicControls();
    EXPECT_TRUE(Enabled(m_effect, IDC_MOSAIC_BG));
    // The BG box is unchecked, so its sizes and BG numbers stay disabled, while the checked OBJ
    // box enables its own sizes.
    EXPECT_FALSE(Enabled(m_effect, IDC_MOSAIC_BG_X));
    EXPECT_FALSE(Enabled(m_effect, IDC_MOSAIC_BG0 + 3));
    EXPECT_TRUE(Enabled(m_effect, IDC_MOSAIC_OBJ_Y));
}

TEST_F(PagesOnHost, EachWindowAreaGoesIntoItsBits)
{
    const struct {
        UINT section;
        int on, firstLayer, effect;
        DWORD windowBits;  // shown, BG1 and effect
        DWORD objBit;
    } cases[] = {
        {0x0800, IDC_OBJWINDOW_ON, IDC_OBJWINDOW_BG0, IDC_OBJWINDOW_EFFECT, 0x1 | (1u << 17) | 0x10, 0x20},
        {0x0200, IDC_WINDOW0_ON, IDC_WINDOW0_BG0, IDC_WINDOW0_EFFECT, 0x2 | (1u << 21) | 0x20, 0x40},
        {0x0400, IDC_WINDOW1_ON, IDC_WINDOW1_BG0, IDC_WINDOW1_EFFECT, 0x4 | (1u << 25) | 0x40, 0x80},
        {0x1000, IDC_OUTSIDE_ON, IDC_OUTSIDE_BG0, IDC_OUTSIDE_EFFECT, 0x8 | (1u << 29) | 0x80, 0x100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        m_window.ResetControls();
        // The outside box is disabled, and stored as clear, unless one of the windows is on. For
        // the other areas this check changes nothing in the result, since only the section
        // c.section is stored.
        Check(m_window, IDC_WINDOW0_ON);  // the outside can be used
        m_window.UpdateWindow0Controls();
        Check(m_window, c.on);
        Check(m_window, c.firstLayer + 1);
        // The control ids of an area run on from BG0: plus 1 is BG1 and plus 4 is OBJ. Renumbering
        // them would break this.
        Check(m_window, c.firstLayer + 4);
        Check(m_window, c.effect);
        CPreviewDetail setup;
        m_window.StoreSectionsInto(c.section, setup);
        // For window 0 this is 0x8000, 0x2, bit 21 and 0x20, together 0x208022.
        EXPECT_EQ(0x8000u | c.windowBits, setup.m_window.GetState());
        EXPECT_EQ(c.objBit, setup.m_cell.GetState() & 0x1E0);

        m_window.ResetControls();
        // The effect box is cleared by hand after the reset, so the check expected below has to
        // come from the setup.
        Check(m_window, c.effect, false);
        m_window.ShowSectionsOf(c.section, setup);
        EXPECT_EQ(BST_CHECKED, m_window.IsDlgButtonChecked(c.on));
        EXPECT_EQ(BST_CHECKED, m_window.IsDlgButtonChecked(c.firstLayer + 1));
        // The neighbour that was not checked stays clear, which catches layer bits that are off by
        // one or all set together.
        EXPECT_EQ(BST_UNCHECKED, m_window.IsDlgButtonChecked(c.firstLayer + 2));
        EXPECT_EQ(BST_CHECKED, m_window.IsDlgButtonChecked(c.firstLayer + 4));
        EXPECT_EQ(BST_CHECKED, m_window.IsDlgButtonChecked(c.effect));
    }
}

// Each edge takes the screen's coordinates (x 0-255, top 0-191, bottom 0-192), and the four
// are stored as the boxes hold them.
TEST_F(PagesOnHost, TheRectanglesTakeTheScreenAndAreStored)
{
    const struct {
        int id;
        const char* text;
        int maximum;
    } edges[] = {{IDC_WINDOW1_LEFT, "255", 255},   {IDC_WINDOW1_TOP, "12", 191},
                 {IDC_WINDOW1_RIGHT, "0x10", 255}, {IDC_WINDOW1_BOTTOM, "192", 192},
                 {IDC_WINDOW0_TOP, "", 191},       {IDC_WINDOW0_BOTTOM, "", 192}};
    for (const auto& edge : edges) {
        // The limit depends on the edge: the bottom may be 192, one more than the top, while left
        // and right share 255.
        EXPECT_EQ(CPreviewDetailWindowPage::GetRectEditMaximum(edge.id), edge.maximum) << edge.id;
        m_window.SetDlgItemText(edge.id, edge.text);
    }
    CPreviewDetail setup;
    m_window.StoreSectionsInto(CPreviewDetailWindowPage::SectionWindow1, setup);
    const RECT& rect = setup.m_window.m_windowRect[1];
    // Left is 255 and right 16, and both are stored as typed: the edges are neither swapped nor
    // put in order.
    EXPECT_EQ(255, rect.left);
    EXPECT_EQ(12, rect.top);
    EXPECT_EQ(16, rect.right);
    EXPECT_EQ(192, rect.bottom);
    // Only the section of window 1 was stored, so window 0 keeps the values of a new setup.
    EXPECT_EQ(0, setup.m_window.m_windowRect[0].right);
}

TEST_F(PagesOnHost, TheOutsideIsUsableOnlyWhileAWindowIsOn)
{
    // Both boxes show a check while the three windows are off, so the disabled state below comes
    // from the rule and not from empty boxes.
    Check(m_window, IDC_OUTSIDE_ON);
    Check(m_window, IDC_OUTSIDE_BG0);
    m_window.UpdateOutsideControls();
    EXPECT_FALSE(Enabled(m_window, IDC_OUTSIDE_ON));
    EXPECT_FALSE(Enabled(m_window, IDC_OUTSIDE_BG0));
    EXPECT_FALSE(Enabled(m_window, IDC_OUTSIDE_EFFECT));
    // Stored clear while its box is disabled, though it shows a check.
    CPreviewDetail setup;
    m_window.StoreSectionsInto(CPreviewDetailWindowPage::SectionOutside, setup);
    EXPECT_FALSE(setup.m_window.HasState(0x8));

    // Each window alone is enough to make the outside usable. It is unchecked again at the end of
    // the round, so the next one is tested by itself.
    for (int master : {IDC_OBJWINDOW_ON, IDC_WINDOW0_ON, IDC_WINDOW1_ON}) {
        Check(m_window, master);
        // EnableControls works out all dependent controls from the current checks, so it serves
        // here in place of the single Update functions.
        m_window.EnableControls(TRUE);
        EXPECT_TRUE(Enabled(m_window, IDC_OUTSIDE_ON)) << master;
        EXPECT_TRUE(Enabled(m_window, IDC_OUTSIDE_BG0 + 4)) << master;
        Check(m_window, master, false);
        m_window.EnableControls(TRUE);
        EXPECT_FALSE(Enabled(m_window, IDC_OUTSIDE_ON)) << master;
    }

    // Unchecking window 0 greys its rectangle but keeps the values.
    Check(m_window, IDC_WINDOW0_ON);
    m_window.SetDlgItemText(IDC_WINDOW0_RIGHT, "40");
    m_window.UpdateWindow0Controls();
    EXPECT_TRUE(Enabled(m_window, IDC_WINDOW0_RIGHT));
    Check(m_window, IDC_WINDOW0_ON, false);
    m_window.UpdateWindow0Controls();
    EXPECT_FALSE(Enabled(m_window, IDC_WINDOW0_RIGHT));
    EXPECT_FALSE(Enabled(m_window, IDC_WINDOW0_TOPLEFT));
    EXPECT_EQ("40", Text(m_window, IDC_WINDOW0_RIGHT));
}

// Each page, shown alone on the host, paints itself: its picture shows more than the bare page
// colour and differs from the other's. The pictures are written to be looked at, into the
// folder TESSARIN_PAGE_SHOTS names or the temporary folder.
TEST_F(PagesOnHost, EachPagePaintsItsControls)
{
    Check(m_effect, IDC_EFFECT_ON);
    Check(m_effect, IDC_EFFECT_NONE, false);
    Check(m_effect, IDC_EFFECT_ALPHA);
    Check(m_effect, IDC_MOSAIC_ON);
    Check(m_effect, IDC_MOSAIC_BG);
    m_effect.EnableControls(TRUE);
    Check(m_window, IDC_WINDOW0_ON);
    m_window.EnableControls(TRUE);
    std::string folder;
    if (const char* named = std::getenv("TESSARIN_PAGE_SHOTS")) {
        // The backslash is added only for the named folder, because GetTempPathA already returns
        // its path with one at the end.
        folder = std::string(named) + "\\";
    } else {
        char temp[MAX_PATH] = "";
        ::GetTempPathA(MAX_PATH, temp);
        folder = temp;
    }
    WindowPicture pictures[2];
    int index = 0;
    // The casts give both pages one common type, which the braced list needs. Only one page is
    // visible at a time, so each picture of the host shows that page alone.
    for (CWnd* page : {static_cast<CWnd*>(&m_effect), static_cast<CWnd*>(&m_window)}) {
        m_effect.ShowWindow(page == &m_effect ? SW_SHOW : SW_HIDE);
        m_window.ShowWindow(page == &m_window ? SW_SHOW : SW_HIDE);
        ::RedrawWindow(m_host.GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
        MSG msg;
        // RDW_UPDATENOW paints at once, but posted messages still have to be dispatched. Twenty
        // rounds with 20 ms of sleep give them at least 400 ms before the picture is taken.
        for (int i = 0; i < 20; ++i) {
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageA(&msg);
            ::Sleep(20);
        }
        ASSERT_TRUE(ReadWindowPicture(m_host.GetSafeHwnd(), pictures[index]));
        // A page that drew nothing would leave only the background, so more than two colours show
        // that its controls were painted.
        EXPECT_GT(pictures[index].ColourCount(), 2u) << index;
        const std::string name = page == &m_effect ? "effect-page.bmp" : "window-page.bmp";
        EXPECT_TRUE(SaveWindowShot(m_host.GetSafeHwnd(), (folder + name).c_str()));
        ++index;
    }
    EXPECT_NE(pictures[0], pictures[1]);
}

}  // namespace
