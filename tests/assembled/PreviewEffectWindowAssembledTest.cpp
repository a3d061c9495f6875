// The Effect and Window pages of the preview setup window as a user works them in the
// assembled program: clicks on their boxes and numbers typed into their edits change the
// setup (numbers beyond their range are refused with the range as they are typed), F5 sends
// the setup, and the simulated target then holds the colour effect, mosaic and window
// registers those edits gave; Default Settings returns the page without marking the setup
// modified.
#include "support/PreviewSetupProgram.h"
#include "support/ViewerStandins.h"

#include "preview/DisplayRegisters.h"
#include "preview/PreviewDetailEffectPage.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDetailWindowPage.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewDockFrame.h"
#include "preview/PreviewLink.h"
#include "preview/ViewerValueReader.h"
#include "res/PreviewEffectPageIds.h"
#include "res/PreviewSetupIds.h"
#include "res/PreviewWindowPageIds.h"
#include "res/FrameworkIds.h"
#include "res/resource.h"

#include <string>

namespace {

class PreviewEffectWindowPages : public PreviewSetupProgram
{
protected:
    // A setup written by the program, opened through File > Open, the window unfolded and the
    // page of tab index shown by a click on its tab.
    CPreviewDoc* OpenSetupOnTab(int index)
    {
        const std::string path = m_folder.Path("pages.zpv");
        {
            auto* doc = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
            if (doc == nullptr || !doc->OnSaveDocument(path.c_str()))
                return nullptr;
            doc->OnCloseDocument();
            Settle();
        }
        CPreviewDoc* doc = dynamic_cast<CPreviewDoc*>(OpenThroughMenu(path));
        CPreviewDetailView* view = SetupView();
        if (doc == nullptr || view == nullptr)
            return nullptr;
        UnfoldSetupWindow();
        ShowPage(index);
        return doc;
    }
    // The page of tab index shown by a click on its tab.
    static void ShowPage(int index)
    {
        RECT tab = {};
        SetupView()->GetTabCtrl().GetItemRect(index, &tab);
        Click(SetupView()->GetTabCtrl().GetSafeHwnd(),
              POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
        Settle();
    }
    // Clicks into edit id of page, empties it and types digits.
    static void TypeInto(CWnd* page, int id, const char* digits)
    {
        ClickNearLeftEnd(page, id);
        for (int i = 0; i < 4; ++i) {
            system_input::PressKey(VK_END);
            system_input::PressKey(VK_BACK);
        }
        for (const char* c = digits; *c != '\0'; ++c)
            system_input::PressKey((WORD)*c);
        Settle(100);
    }
    static std::string TextOf(CWnd* page, int id)
    {
        CString text;
        page->GetDlgItemText(id, text);
        return text.GetString();
    }
    // Clicks into edit id of page, empties it and types text with the keys that type it (what
    // a key brings about, a refusal included, comes before the next key: the program's own
    // messages go before input).
    static void TypeKeysInto(CWnd* page, int id, const char* text)
    {
        ClickNearLeftEnd(page, id);
        system_input::PressKey(VK_END);
        for (int length = page->GetDlgItem(id)->GetWindowTextLength(); length > 0; --length)
            system_input::PressKey(VK_BACK);
        for (const char* c = text; *c != '\0'; ++c) {
            Settle(30);
            system_input::PressKey(LOBYTE(::VkKeyScanA(*c)));
        }
        Settle();
    }
    int ReadTargetRegister(DWORD address, DWORD size)
    {
        CPreviewLink* link = dynamic_cast<CPreviewLink*>(App().GetPreviewSession().GetLink());
        return link != nullptr ? CViewerValueReader(*link).ReadRegister(address, size) : -1;
    }

    ViewerPackage m_package;
};

TEST_F(PreviewEffectWindowPages, EditsOnBothPagesReachTheRegistersOfTheNextRun)
{
    ASSERT_TRUE(m_package.StartTarget());
    CPreviewDoc* doc = OpenSetupOnTab(CPreviewDetailView::PageEffect);
    ASSERT_NE(nullptr, doc);
    CPreviewDetailEffectPage* effect = SetupView()->GetEffectPage();
    ASSERT_TRUE(effect->IsWindowVisible());
    EXPECT_FALSE(effect->GetDlgItem(IDC_EFFECT_ALPHA)->IsWindowEnabled());

    ClickNearLeftEnd(effect, IDC_EFFECT_ON);
    EXPECT_TRUE(effect->GetDlgItem(IDC_EFFECT_ALPHA)->IsWindowEnabled());
    ClickNearLeftEnd(effect, IDC_EFFECT_ALPHA);
    EXPECT_TRUE(effect->GetDlgItem(IDC_EFFECT_SECOND_BACKDROP)->IsWindowEnabled());
    ClickNearLeftEnd(effect, IDC_EFFECT_SECOND_BACKDROP);
    ClickNearLeftEnd(effect, IDC_MOSAIC_ON);
    ClickNearLeftEnd(effect, IDC_MOSAIC_BG);
    TypeInto(effect, IDC_MOSAIC_BG_X, "15");
    EXPECT_EQ("15", TextOf(effect, IDC_MOSAIC_BG_X));
    const CPreviewDetail& setup = doc->GetDetail();
    EXPECT_EQ(0x1u | 0x2u, setup.m_effect.GetState() & 0x7);
    EXPECT_TRUE(setup.m_group.HasState(0x8));
    EXPECT_EQ(15, setup.m_effect.m_bgMosaicSizeX);
    EXPECT_TRUE(doc->IsModified());

    ShowPage(CPreviewDetailView::PageWindow);
    CPreviewDetailWindowPage* window = SetupView()->GetWindowPage();
    ASSERT_TRUE(window->IsWindowVisible());
    EXPECT_FALSE(window->GetDlgItem(IDC_OUTSIDE_ON)->IsWindowEnabled());
    ClickNearLeftEnd(window, IDC_WINDOW0_ON);
    EXPECT_TRUE(window->GetDlgItem(IDC_OUTSIDE_ON)->IsWindowEnabled());
    TypeInto(window, IDC_WINDOW0_RIGHT, "255");
    EXPECT_EQ("255", TextOf(window, IDC_WINDOW0_RIGHT));
    TypeInto(window, IDC_WINDOW0_BOTTOM, "192");
    EXPECT_EQ("192", TextOf(window, IDC_WINDOW0_BOTTOM));
    EXPECT_TRUE(setup.m_window.HasState(0x2));
    EXPECT_EQ(255, setup.m_window.m_windowRect[0].right);
    EXPECT_EQ(192, setup.m_window.m_windowRect[0].bottom);

    Key(VK_F5);
    for (int i = 0; i < 200 && m_package.Command("status").find("runs=1") == std::string::npos; ++i)
        Settle(20);
    ASSERT_TRUE(m_package.WaitForRecords("in", 30, 5000));
    Settle(300);
    const PreviewRegisterInputs inputs = setup.GetRegisterInputs();
    const int colorEffect = ReadTargetRegister(0x04000050, 2);
    EXPECT_EQ(CDisplayRegisters::GetColorEffectControl(inputs), colorEffect);
    EXPECT_EQ(0x40, colorEffect & 0xC0);      // alpha blending
    EXPECT_EQ(0x2000, colorEffect & 0x2000);  // the backdrop as second target
    const int mosaic = ReadTargetRegister(0x0400004C, 2);
    EXPECT_EQ(0xF, mosaic & 0xF);
    const int horizontal = ReadTargetRegister(0x04000040, 4);
    EXPECT_EQ(0xFF, horizontal & 0xFF);
    EXPECT_EQ(0xC0, ReadTargetRegister(0x04000044, 4) & 0xFF);
}

// A key that takes a coordinate or a mosaic size outside what its box holds, or makes its
// text no whole number, is refused with a message naming the range, and the box shows the
// number it held before, selected for the next one typed; the setup holds what the box shows.
// So 300 in an x edge ends as 30 after one refusal, and "-5" and "1e300" are no longer cut to
// 5 and 130 without a word.
TEST_F(PreviewEffectWindowPages, NumbersOutsideWhatABoxHoldsAreRefusedAsTheyAreTyped)
{
    CPreviewDoc* doc = OpenSetupOnTab(CPreviewDetailView::PageWindow);
    ASSERT_NE(nullptr, doc);
    CPreviewDetailWindowPage* window = SetupView()->GetWindowPage();
    ASSERT_TRUE(window->IsWindowVisible());
    ClickNearLeftEnd(window, IDC_WINDOW0_ON);
    const RECT& rect = doc->GetDetail().m_window.m_windowRect[0];
    const struct {
        int id;
        const char* keys;
        const char* highest;  // of the range the refusals name
        size_t refusals;
        const char* shown;
        const LONG* stored;
    } cases[] = {
        {IDC_WINDOW0_RIGHT, "300", "255", 1, "30", &rect.right},
        {IDC_WINDOW0_LEFT, "-5", "255", 1, "5", &rect.left},
        {IDC_WINDOW0_LEFT, "1e300", "255", 2, "30", &rect.left},
        {IDC_WINDOW0_TOP, "192", "191", 1, "19", &rect.top},
        {IDC_WINDOW0_BOTTOM, "192", "192", 0, "192", &rect.bottom},
    };
    for (const auto& c : cases) {
        m_boxes.Clear();
        TypeKeysInto(window, c.id, c.keys);
        EXPECT_EQ(m_boxes.Count(), c.refusals) << c.keys;
        CString expected;
        AfxFormatString2(expected, IDS_FW_PARSE_INT_RANGE, "0", c.highest);
        for (const MessageBoxRequest& request : m_boxes.Requests())
            EXPECT_STREQ(request.text.GetString(), expected.GetString()) << c.keys;
        EXPECT_EQ(TextOf(window, c.id), c.shown) << c.keys;
        EXPECT_EQ(std::to_string(*c.stored), c.shown) << c.keys;
    }

    ShowPage(CPreviewDetailView::PageEffect);
    CPreviewDetailEffectPage* effect = SetupView()->GetEffectPage();
    ASSERT_TRUE(effect->IsWindowVisible());
    ClickNearLeftEnd(effect, IDC_MOSAIC_ON);
    ClickNearLeftEnd(effect, IDC_MOSAIC_BG);
    m_boxes.Clear();
    TypeKeysInto(effect, IDC_MOSAIC_BG_X, "16");
    ASSERT_EQ(m_boxes.Count(), 1u);
    CString expected;
    AfxFormatString2(expected, IDS_FW_PARSE_INT_RANGE, "0", "15");
    EXPECT_STREQ(m_boxes.Last().text.GetString(), expected.GetString());
    EXPECT_EQ("1", TextOf(effect, IDC_MOSAIC_BG_X));
    EXPECT_EQ(1, doc->GetDetail().m_effect.m_bgMosaicSizeX);
}

TEST_F(PreviewEffectWindowPages, DefaultSettingsClearTheEffectWithoutMarkingTheSetupModified)
{
    CPreviewDoc* doc = OpenSetupOnTab(CPreviewDetailView::PageEffect);
    ASSERT_NE(nullptr, doc);
    CPreviewDetailEffectPage* effect = SetupView()->GetEffectPage();
    ClickNearLeftEnd(effect, IDC_EFFECT_ON);
    ClickNearLeftEnd(effect, IDC_EFFECT_FIRST_OBJ + 0);
    ClickNearLeftEnd(effect, IDC_MOSAIC_ON);
    ClickNearLeftEnd(effect, IDC_MOSAIC_OBJ);
    TypeInto(effect, IDC_MOSAIC_OBJ_Y, "7");
    EXPECT_EQ(7, doc->GetDetail().m_effect.m_objMosaicSizeY);
    doc->SetModifiedFlag(FALSE);

    ClickNearLeftEnd(effect, IDC_EFFECT_DEFAULTS);
    const CPreviewDetail& setup = doc->GetDetail();
    EXPECT_EQ(0x80000u, setup.m_effect.GetState());
    EXPECT_EQ(0, setup.m_effect.m_objMosaicSizeY);
    EXPECT_FALSE(setup.m_cell.HasState(0x8));
    EXPECT_EQ(BST_UNCHECKED, effect->IsDlgButtonChecked(IDC_EFFECT_ON));
    EXPECT_EQ("0", TextOf(effect, IDC_MOSAIC_OBJ_Y));
    EXPECT_FALSE(effect->GetDlgItem(IDC_MOSAIC_OBJ_Y)->IsWindowEnabled());
    EXPECT_FALSE(doc->IsModified());
}

}  // namespace
