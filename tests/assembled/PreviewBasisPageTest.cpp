// The preview setup window's Basis page as a user meets it in the assembled program: BG rows
// and animation entries added, edited, moved and deleted through the page's tool bars, list
// cells and buttons with real clicks and keys, files picked from its combo boxes, F11 and F12,
// and every change checked in the setup and in the saved ".zpv" (which entries of the file
// changed, per section of the page).
#include "support/PreviewSetupProgram.h"
#include "support/ViewerStandins.h"
#include "support/WindowShot.h"

#include "CellTestFiles.h"
#include "ClipboardBlocks.h"
#include "cell/ObjDoc.h"
#include "cell/ObjFileZce.h"
#include "cell/ObjView.h"
#include "graphics/ChrImage.h"
#include "framework/TreeListEdit.h"
#include "platform/MessageBox.h"
#include "preview/PreviewBasisCells.h"
#include "preview/PreviewBasisLists.h"
#include "preview/PreviewDetailBasisPage.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDetailWindowPage.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewDockFrame.h"
#include "res/FrameworkIds.h"
#include "res/MainFrameIds.h"
#include "res/PreviewBasisPageIds.h"
#include "res/PreviewSetupIds.h"
#include "res/PreviewWindowPageIds.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <vector>

namespace {

using Entries = std::map<std::string, std::string>;

class PreviewBasisPageAssembled : public PreviewSetupProgram
{
protected:
    void BeforeStart() override
    {
        WriteDistinctPalette(m_folder.Path("bg.zcl"), 3, 1);
        WriteDistinctPalette(m_folder.Path("obj.zcl"), 5, 2);
        // An extended (256 x 16) palette, which no BG takes as its normal palette.
        auto* extended = new CellTestPalDoc;
        extended->m_bAutoDelete = TRUE;
        EXPECT_TRUE(extended->OnNewDocument());
        EXPECT_TRUE(extended->CreateShape(2));
        EXPECT_TRUE(extended->OnSaveDocument(m_folder.Path("ext.zcl").c_str()));
        extended->SetModifiedFlag(FALSE);
        extended->OnCloseDocument();
    }
    // The entries of a combo box of the page.
    static std::vector<std::string> ComboEntries(int id)
    {
        std::vector<std::string> entries;
        auto* combo = static_cast<CComboBox*>(Page().GetDlgItem(id));
        for (int i = 0; combo != nullptr && i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            entries.push_back(text.GetString());
        }
        return entries;
    }

    // A new setup shown in the preview setup window, its Basis page in front.
    CPreviewDoc* NewSetup()
    {
        auto* doc = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
        Settle();
        // Unfolded, in a main window tall enough for the whole page, so that every click lands.
        Frame().MoveWindow(0, 0, 1200, 1000);
        Settle();
        ShowSetupWindowUnfolded();
        return doc;
    }
    static CPreviewDetailBasisPage& Page() { return *SetupView()->GetBasisPage(); }
    // Whether a run has started: one started with "Show BG" on turns the BG tool bar's "Get the
    // Viewer value" on at once.
    static bool RunStarted() { return Page().GetBgToolBar().IsButtonEnabled(IDC_BASIS_BG_VIEWER) != FALSE; }

    // A real click on the tool bar button of command.
    static void ClickTool(CToolBarCtrl& bar, UINT command)
    {
        CRect rect;
        ASSERT_TRUE(bar.GetItemRect(bar.CommandToIndex(command), &rect));
        Click(bar.GetSafeHwnd(), rect.CenterPoint());
    }
    // A real click on a control of the page.
    static void ClickControl(int id)
    {
        CWnd* control = Page().GetDlgItem(id);
        ASSERT_NE(nullptr, control);
        CRect rect;
        control->GetClientRect(&rect);
        Click(control->GetSafeHwnd(), rect.CenterPoint());
    }
    // A real click on the cell (row, column) of a list.
    static void ClickCell(CTreeListCtrl& list, int row, int column)
    {
        CTreeListItem* item = list.GetItemAtRow(row);
        ASSERT_NE(nullptr, item);
        list.EnsureVisible(row, FALSE);
        CRect rect, client;
        ASSERT_TRUE(list.GetCellRect(item->m_id, column, rect, LVIR_BOUNDS));
        // A column beyond the list's width is scrolled into view first, as a user does.
        list.GetClientRect(&client);
        if (rect.right > client.right || rect.left < client.left) {
            list.SendMessage(LVM_SCROLL, rect.left - client.left - 20, 0);
            Settle();
            ASSERT_TRUE(list.GetCellRect(item->m_id, column, rect, LVIR_BOUNDS));
        }
        Click(list.GetSafeHwnd(), rect.CenterPoint());
    }
    // Types text into the open in-place editor and presses Enter (the keys arrive in order:
    // the cell reads the text at Enter).
    static void TypeIntoCell(const char* text)
    {
        Key('A', true);
        for (const char* c = text; *c != '\0'; ++c)
            system_input::PressKey(LOBYTE(::VkKeyScanA(*c)));
        Key(VK_RETURN);
    }

    // Puts text into the open in-place editor from the clipboard (as a copy from another
    // program arrives) over what it holds, and presses Enter.
    static void PasteIntoCell(const char* text)
    {
        ASSERT_TRUE(PutClipboardText(text));
        Key('A', true);
        Key('V', true);
        Key(VK_RETURN);
    }

    // The setup saved to path, as its entries.
    Entries Save(CPreviewDoc* doc, const std::string& name)
    {
        const std::string path = m_folder.Path(name);
        EXPECT_TRUE(doc->OnSaveDocument(path.c_str()));
        Entries entries;
        std::ifstream file(path);
        std::string line;
        while (std::getline(file, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const size_t tab = line.find('\t');
            if (tab == std::string::npos)
                continue;
            const size_t value = line.find('\t', tab + 1);
            entries[line.substr(0, tab)] = value == std::string::npos ? "" : line.substr(value + 1);
        }
        return entries;
    }
    // The names of the entries that differ between two saves.
    static std::set<std::string> Changed(const Entries& before, const Entries& after)
    {
        std::set<std::string> names;
        for (const auto& entry : after) {
            auto found = before.find(entry.first);
            if (found == before.end() || found->second != entry.second)
                names.insert(entry.first);
        }
        for (const auto& entry : before)
            if (after.find(entry.first) == after.end())
                names.insert(entry.first);
        return names;
    }
    // True when every name begins with one of the prefixes.
    static bool AllWithin(const std::set<std::string>& names, std::initializer_list<const char*> prefixes)
    {
        for (const std::string& name : names) {
            bool inside = false;
            for (const char* prefix : prefixes)
                inside = inside || name.rfind(prefix, 0) == 0;
            if (!inside)
                return false;
        }
        return true;
    }
};

TEST_F(PreviewBasisPageAssembled, BgRowsAreAddedEditedMovedAndDeletedAndTheFileFollows)
{
    CPreviewDoc* doc = NewSetup();
    ASSERT_NE(nullptr, doc);
    ASSERT_NE(nullptr, SetupView());
    CPreviewDetail& setup = doc->GetDetail();
    CTreeListCtrl& list = Page().GetBgList();
    ASSERT_EQ(setup.m_group.GetScreenCount(), 1);
    ASSERT_EQ(GetListRowCount(list), 1);
    ClickControl(IDC_BASIS_SHOW_BG);
    EXPECT_TRUE(setup.m_group.HasState(CPreviewScreenGroup::StateEnabled));
    const Entries start = Save(doc, "start.zpv");

    // Add three rows; a fifth is refused with its message and changes nothing.
    for (int i = 0; i < 3; ++i)
        ClickTool(Page().GetBgToolBar(), IDC_BASIS_BG_ADD);
    EXPECT_EQ(setup.m_group.GetScreenCount(), 4);
    EXPECT_EQ(m_boxes.Count(), 0u);
    ClickTool(Page().GetBgToolBar(), IDC_BASIS_BG_ADD);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, (UINT)IDS_PREVIEW_NO_MORE_BGS);
    EXPECT_EQ(setup.m_group.GetScreenCount(), 4);
    const Entries added = Save(doc, "added.zpv");
    EXPECT_EQ(added.at("PreviewDetail_Bg_Screens"), "4");
    // The three new rows are shown, so they need screen space: the bank assignment follows
    // them (three 2 KB text screens in bank D), and nothing outside the BG rows and the banks
    // changes.
    EXPECT_TRUE(AllWithin(Changed(start, added), {"PreviewDetail_Bg_", "PreviewDetail_Rambank_"}));
    EXPECT_EQ(start.at("PreviewDetail_Rambank_0003Vram_CurrentSize"), "0");
    EXPECT_EQ(added.at("PreviewDetail_Rambank_0003Vram_CurrentSize"), "6144");

    // X of row 2 typed as 12; Rotate of row 2 typed as 725 reads 5.
    ClickCell(list, 1, BgColumnX);
    ASSERT_NE(nullptr, list.GetOpenEditor());
    TypeIntoCell("12");
    EXPECT_EQ(setup.m_group.GetScreen(1)->m_positionX, 12);
    ClickCell(list, 1, BgColumnRotate);
    TypeIntoCell("725");
    EXPECT_DOUBLE_EQ(setup.m_group.GetScreen(1)->m_affine.rotate, 5.0);
    EXPECT_EQ(GetListCellText(list, 1, BgColumnRotate), "5");
    // A scale that would be saved as 0.00 is refused with its message and changes nothing.
    ClickCell(list, 1, BgColumnScaleX);
    TypeIntoCell("0.004");
    EXPECT_EQ(m_boxes.Last().stringId, (UINT)IDS_PREVIEW_SCALE_NOT_ZERO);
    EXPECT_DOUBLE_EQ(setup.m_group.GetScreen(1)->m_affine.scaleX, 1.0);
    EXPECT_EQ(GetListCellText(list, 1, BgColumnScaleX), "1.00");
    const Entries edited = Save(doc, "edited.zpv");
    EXPECT_EQ(Changed(added, edited),
              (std::set<std::string>{"PreviewDetail_Bg_0001Screen_PositionX",
                                     "PreviewDetail_Bg_0001Screen_AffineParam_Rotate"}));

    // A picture of the page to look at, when asked for.
    if (const char* shot = std::getenv("TESSARIN_BASIS_SHOT")) {
        Frame().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        Settle();
        EXPECT_TRUE(SaveWindowShot(Frame().GetSafeHwnd(), shot));
    }

    // Row 2 moved up becomes row 1; the layers follow.
    ClickCell(list, 1, BgColumnNumber);
    ClickTool(Page().GetBgToolBar(), IDC_BASIS_BG_UP);
    EXPECT_EQ(setup.m_group.GetScreen(0)->m_positionX, 12);
    EXPECT_EQ(GetListCellText(list, 0, BgColumnX), "12");
    EXPECT_EQ(GetListCellText(list, 0, BgColumnNumber), "1");

    // Row 1 deleted: three rows left, numbered again.
    ClickTool(Page().GetBgToolBar(), IDC_BASIS_BG_DELETE);
    EXPECT_EQ(setup.m_group.GetScreenCount(), 3);
    EXPECT_EQ(GetListCellText(list, 2, BgColumnNumber), "3");
    EXPECT_EQ(setup.m_group.GetScreen(0)->m_positionX, 0);
    const Entries deleted = Save(doc, "deleted.zpv");
    EXPECT_EQ(deleted.at("PreviewDetail_Bg_Screens"), "3");
    EXPECT_TRUE(AllWithin(Changed(edited, deleted), {"PreviewDetail_Bg_", "PreviewDetail_Rambank_"}));
    EXPECT_EQ(deleted.at("PreviewDetail_Rambank_0003Vram_CurrentSize"), "4096");

    // Hiding "Show BG" greys the BG group, list header included.
    ClickControl(IDC_BASIS_SHOW_BG);
    EXPECT_FALSE(setup.m_group.HasState(CPreviewScreenGroup::StateEnabled));
    EXPECT_FALSE(list.IsWindowEnabled());
    EXPECT_FALSE(list.GetHeaderCtrl()->IsWindowEnabled());
    EXPECT_FALSE(Page().GetDlgItem(IDC_BASIS_NORMAL_PALETTE)->IsWindowEnabled());
    EXPECT_FALSE(Page().GetBgToolBar().IsButtonEnabled(IDC_BASIS_BG_ADD));
}

// A whole number typed into the X, Y and start position cells of the two lists outside what
// the cell takes (or what is no whole number) is refused with a message naming the range,
// and the setup keeps its value; inside the range it is taken, read as every table reads a
// typed number ("0x10" is 16); so is a BG's scale beyond what the target carries, or what is
// no number in a scale or a rotation ("12abc" is none, nor is a vertical tab before "5"
// pasted into a cell). The saved file holds what was taken, never a number cut to the edge of
// what a file can hold nor one of hundreds of digits.
TEST_F(PreviewBasisPageAssembled, TypedNumbersOutsideTheirRangeAreRefusedWithTheRange)
{
    CPreviewDoc* doc = NewSetup();
    ASSERT_NE(nullptr, doc);
    ASSERT_NE(nullptr, SetupView());
    ClickControl(IDC_BASIS_SHOW_BG);
    ClickControl(IDC_BASIS_SHOW_OBJ);
    CTreeListCtrl& bgs = Page().GetBgList();
    CTreeListCtrl& animations = Page().GetAnimationList();
    const struct {
        CTreeListCtrl& list;
        int column;
        const char* text;
        const char* low;  // the range named when refused; nullptr: taken
        const char* high;
        const char* entry;  // the entry of the saved file and the value it holds afterwards
        const char* saved;
        UINT range = IDS_FW_PARSE_INT_RANGE;  // the message naming the range
        bool pasted = false;                  // put into the cell with Ctrl+V, not typed
    } cases[] = {
        {bgs, BgColumnX, "-99999999999", "-524288", "524287", "PreviewDetail_Bg_0000Screen_PositionX", "0"},
        {bgs, BgColumnX, "524288", "-524288", "524287", "PreviewDetail_Bg_0000Screen_PositionX", "0"},
        {bgs, BgColumnX, "-524288", nullptr, nullptr, "PreviewDetail_Bg_0000Screen_PositionX", "-524288"},
        {bgs, BgColumnY, "12abc", "-524288", "524287", "PreviewDetail_Bg_0000Screen_PositionY", "0"},
        {bgs, BgColumnY, "-40", nullptr, nullptr, "PreviewDetail_Bg_0000Screen_PositionY", "-40"},
        {bgs, BgColumnStartX, "-1", "0", "65535", "PreviewDetail_Bg_0000Screen_StartPositionX", "0"},
        {bgs, BgColumnStartX, "65536", "0", "65535", "PreviewDetail_Bg_0000Screen_StartPositionX", "0"},
        {bgs, BgColumnStartX, "3", nullptr, nullptr, "PreviewDetail_Bg_0000Screen_StartPositionX", "24"},
        {animations, AnimationColumnX, "40000", "-32768", "32767",
         "PreviewDetail_Cell_0000Animation_PositionX", "128"},
        {animations, AnimationColumnX, "-32768", nullptr, nullptr,
         "PreviewDetail_Cell_0000Animation_PositionX", "-32768"},
        {animations, AnimationColumnY, "-5", nullptr, nullptr, "PreviewDetail_Cell_0000Animation_PositionY",
         "-5"},
        {bgs, BgColumnScaleX, "1e300", "-256", "256", "PreviewDetail_Bg_0000Screen_AffineParam_ScaleX",
         "1.00", IDS_FW_PARSE_REAL_RANGE},
        {bgs, BgColumnScaleX, "-256.5", "-256", "256", "PreviewDetail_Bg_0000Screen_AffineParam_ScaleX",
         "1.00", IDS_FW_PARSE_REAL_RANGE},
        {bgs, BgColumnScaleY, "inf", "-256", "256", "PreviewDetail_Bg_0000Screen_AffineParam_ScaleY", "1.00",
         IDS_FW_PARSE_REAL_RANGE},
        {bgs, BgColumnScaleX, "-256", nullptr, nullptr, "PreviewDetail_Bg_0000Screen_AffineParam_ScaleX",
         "-256.00"},
        {bgs, BgColumnScaleY, "2.5", nullptr, nullptr, "PreviewDetail_Bg_0000Screen_AffineParam_ScaleY",
         "2.50"},
        {bgs, BgColumnX, "12abc", "-524288", "524287", "PreviewDetail_Bg_0000Screen_PositionX", "-524288"},
        {bgs, BgColumnX, "0x10", nullptr, nullptr, "PreviewDetail_Bg_0000Screen_PositionX", "16"},
        {bgs, BgColumnStartY, "0x1F", nullptr, nullptr, "PreviewDetail_Bg_0000Screen_StartPositionY", "248"},
        {bgs, BgColumnY, "\v5", "-524288", "524287", "PreviewDetail_Bg_0000Screen_PositionY", "-40",
         IDS_FW_PARSE_INT_RANGE, true},
        {animations, AnimationColumnY, "0x10", nullptr, nullptr, "PreviewDetail_Cell_0000Animation_PositionY",
         "16"},
        {bgs, BgColumnScaleX, "12abc", "-256", "256", "PreviewDetail_Bg_0000Screen_AffineParam_ScaleX",
         "-256.00", IDS_FW_PARSE_REAL_RANGE},
        {bgs, BgColumnRotate, "12abc", "", "", "PreviewDetail_Bg_0000Screen_AffineParam_Rotate", "0",
         IDS_FW_PARSE_REAL},
        {bgs, BgColumnRotate, "725", nullptr, nullptr, "PreviewDetail_Bg_0000Screen_AffineParam_Rotate", "5"},
        {bgs, BgColumnRotate, "7.5e1abc", "", "", "PreviewDetail_Bg_0000Screen_AffineParam_Rotate", "5",
         IDS_FW_PARSE_REAL},
    };
    int refused = 0;
    for (const auto& c : cases) {
        ClickCell(c.list, 0, c.column);
        ASSERT_NE(nullptr, c.list.GetOpenEditor()) << c.text;
        if (c.pasted)
            PasteIntoCell(c.text);
        else
            TypeIntoCell(c.text);
        EXPECT_EQ(nullptr, c.list.GetOpenEditor()) << c.text;
        if (c.low != nullptr) {
            ++refused;
            ASSERT_EQ(m_boxes.Count(), static_cast<size_t>(refused)) << c.text;
            CString expected;
            if (c.range == IDS_FW_PARSE_REAL)
                expected.LoadString(c.range);
            else
                AfxFormatString2(expected, c.range, c.low, c.high);
            EXPECT_STREQ(m_boxes.Last().text.GetString(), expected.GetString()) << c.text;
        }
        EXPECT_EQ(m_boxes.Count(), static_cast<size_t>(refused)) << c.text;
        EXPECT_EQ(Save(doc, "typed.zpv").at(c.entry), c.saved) << c.text;
    }
}

// Tab in a cell's edit box or choice list ends the edit as Enter does and moves on as Tab
// moves on from the list itself: X typed as 12, Tab, then 20 leaves X at 12 (not 1220), the
// 20 going where the focus went; Shift+Tab goes back the same way; a priority chosen with the
// arrow key is taken by Tab. A number the cell refuses stays refused.
TEST_F(PreviewBasisPageAssembled, TabEndsTheCellEditAndMovesOn)
{
    CPreviewDoc* doc = NewSetup();
    ASSERT_NE(nullptr, doc);
    ASSERT_NE(nullptr, SetupView());
    ClickControl(IDC_BASIS_SHOW_BG);
    CTreeListCtrl& bgs = Page().GetBgList();
    const CPreviewScreenItem* layer = doc->GetDetail().m_group.GetScreen(0);
    ASSERT_NE(nullptr, layer);
    // Where Tab and Shift+Tab lead from the list itself.
    ClickCell(bgs, 0, BgColumnNumber);
    ASSERT_EQ(::GetFocus(), bgs.GetSafeHwnd());
    Key(VK_TAB);
    const HWND next = ::GetFocus();
    ASSERT_NE(next, bgs.GetSafeHwnd());
    ClickCell(bgs, 0, BgColumnNumber);
    system_input::KeyState(VK_SHIFT, true);
    Key(VK_TAB);
    system_input::KeyState(VK_SHIFT, false);
    Settle();
    const HWND previous = ::GetFocus();
    ASSERT_NE(previous, bgs.GetSafeHwnd());

    ClickCell(bgs, 0, BgColumnX);
    ASSERT_NE(nullptr, bgs.GetOpenEditor());
    Key('A', true);
    Key('1');
    Key('2');
    Key(VK_TAB);
    EXPECT_EQ(nullptr, bgs.GetOpenEditor());
    EXPECT_EQ(::GetFocus(), next);
    Key('2');
    Key('0');
    EXPECT_EQ(nullptr, bgs.GetOpenEditor());
    EXPECT_EQ(layer->m_positionX, 12);
    EXPECT_EQ(GetListCellText(bgs, 0, BgColumnX), "12");

    ClickCell(bgs, 0, BgColumnY);
    ASSERT_NE(nullptr, bgs.GetOpenEditor());
    Key('A', true);
    Key('7');
    system_input::KeyState(VK_SHIFT, true);
    Key(VK_TAB);
    system_input::KeyState(VK_SHIFT, false);
    Settle();
    EXPECT_EQ(nullptr, bgs.GetOpenEditor());
    EXPECT_EQ(::GetFocus(), previous);
    EXPECT_EQ(layer->m_positionY, 7);
    EXPECT_EQ(m_boxes.Count(), 0u);

    // A choice list's combo box too: the priority (set by hand once "Auto" is off), the next
    // choice taken with the arrow key, Tab.
    if (Page().IsDlgButtonChecked(IDC_BASIS_AUTO_PRIORITY) == BST_CHECKED)
        ClickControl(IDC_BASIS_AUTO_PRIORITY);
    ASSERT_NE(BST_CHECKED, Page().IsDlgButtonChecked(IDC_BASIS_AUTO_PRIORITY));
    ClickCell(bgs, 0, BgColumnPriority);
    ASSERT_NE(nullptr, bgs.GetOpenEditor());
    ASSERT_NE(nullptr, bgs.GetOpenEditor()->GetCombo());
    Key(VK_DOWN);
    Key(VK_TAB);
    EXPECT_EQ(nullptr, bgs.GetOpenEditor());
    EXPECT_EQ(::GetFocus(), next);
    EXPECT_EQ(GetListCellText(bgs, 0, BgColumnPriority), "1");
    EXPECT_EQ(m_boxes.Count(), 0u);

    // Refused: the message, the cell kept, the focus left on the list.
    ClickCell(bgs, 0, BgColumnStartX);
    ASSERT_NE(nullptr, bgs.GetOpenEditor());
    Key('A', true);
    Key(VK_OEM_MINUS);
    Key('1');
    Key(VK_TAB);
    EXPECT_EQ(nullptr, bgs.GetOpenEditor());
    EXPECT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(GetListCellText(bgs, 0, BgColumnStartX), "0");
    EXPECT_EQ(::GetFocus(), bgs.GetSafeHwnd());
    const Entries saved = Save(doc, "tabbed.zpv");
    EXPECT_EQ(saved.at("PreviewDetail_Bg_0000Screen_PositionX"), "12");
    EXPECT_EQ(saved.at("PreviewDetail_Bg_0000Screen_PositionY"), "7");
    EXPECT_EQ(saved.at("PreviewDetail_Bg_0000Screen_Priority"), "1");
}

// Enter in the setup window ends the edit it is in and runs nothing: after a choice in an
// in-place combo of the BG list, with the focus on a page tab, after a coordinate typed on
// the Window page. The form's default button is its hidden Preview button; a run comes from
// F5, and the target then sees that one run alone. (A run started with "Show BG" on turns
// the BG tool bar's "Get the Viewer value" on at once: nothing started it before F5.)
TEST_F(PreviewBasisPageAssembled, EnterEndsTheEditItIsInAndRunsNothing)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    CPreviewDoc* doc = NewSetup();
    ASSERT_NE(nullptr, doc);
    ASSERT_NE(nullptr, SetupView());

    // The screen file of the first BG row opened in its combo, another entry taken with the
    // keys and Enter, then Enter once more on the list.
    ClickControl(IDC_BASIS_SHOW_BG);
    ASSERT_FALSE(RunStarted());
    CTreeListCtrl& bgs = Page().GetBgList();
    ClickCell(bgs, 0, BgColumnScreen);
    ASSERT_NE(nullptr, bgs.GetOpenEditor());
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(nullptr, bgs.GetOpenEditor());
    EXPECT_FALSE(RunStarted());
    Key(VK_RETURN);
    EXPECT_FALSE(RunStarted());

    // The Window tab clicked and given the focus (as the Tab key brings it there), Enter.
    CTabCtrl& tabs = SetupView()->GetTabCtrl();
    CRect tab;
    ASSERT_TRUE(tabs.GetItemRect(3, &tab));
    Click(tabs.GetSafeHwnd(), tab.CenterPoint());
    ASSERT_EQ(3, tabs.GetCurSel());
    tabs.SetFocus();
    Settle();
    Key(VK_RETURN);
    EXPECT_FALSE(RunStarted());

    // Window 0 on, its left edge typed as 12, Enter: the setup takes 12, nothing runs.
    CPreviewDetailWindowPage* windows = SetupView()->GetWindowPage();
    ASSERT_NE(nullptr, windows);
    ClickNearLeftEnd(windows, IDC_WINDOW0_ON);
    ASSERT_EQ(BST_CHECKED, windows->IsDlgButtonChecked(IDC_WINDOW0_ON));
    ClickNearLeftEnd(windows, IDC_WINDOW0_LEFT);
    CWnd* left = windows->GetDlgItem(IDC_WINDOW0_LEFT);
    ASSERT_EQ(::GetFocus(), left->GetSafeHwnd());
    Key(VK_END);
    for (int length = left->GetWindowTextLength(); length > 0; --length)
        Key(VK_BACK);
    Key('1');
    Key('2');
    Key(VK_RETURN);
    EXPECT_EQ(12, doc->GetDetail().m_window.m_windowRect[0].left);
    EXPECT_FALSE(RunStarted());
    EXPECT_EQ(m_boxes.Count(), 0u);

    // F5: one run reaches the target, and only it.
    Key(VK_F5);
    EXPECT_TRUE(RunStarted());
    auto received = [&](const char* type, unsigned long address) {
        int count = 0;
        for (const TargetLogRecord& record : package.TargetLog())
            count += record.Get("dir") == "in" && record.Get("type") == type &&
                     (address == 0 || record.Number("address") == address);
        return count;
    };
    // The run ends with its write of the BG controls.
    for (int i = 0; i < 300 && received("259", 0x04000008ul) < 1; ++i)
        Settle(20);
    EXPECT_EQ(1, received("259", 0x04000008ul));
    EXPECT_EQ(1, received("0", 0));
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// A scale typed into the BG list and left open, its box holding the focus, is taken by F5 as
// Enter takes it: one that would be saved as 0.00 is refused with its message and nothing is
// run; the next F5 runs.
TEST_F(PreviewBasisPageAssembled, AScaleLeftOpenAndRefusedStopsTheRunWithItsMessage)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    CPreviewDoc* doc = NewSetup();
    ASSERT_NE(nullptr, doc);
    ASSERT_NE(nullptr, SetupView());
    ClickControl(IDC_BASIS_SHOW_BG);
    CTreeListCtrl& bgs = Page().GetBgList();
    ClickCell(bgs, 0, BgColumnScaleX);
    ASSERT_NE(nullptr, bgs.GetOpenEditor());
    Key('A', true);
    for (const char* c = "0.004"; *c != '\0'; ++c)
        Key(LOBYTE(::VkKeyScanA(*c)));
    ASSERT_EQ(::GetFocus(), bgs.GetOpenEditor()->GetSafeHwnd());
    m_boxes.Clear();
    Key(VK_F5);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, static_cast<UINT>(IDS_PREVIEW_SCALE_NOT_ZERO));
    EXPECT_FALSE(RunStarted());
    EXPECT_DOUBLE_EQ(doc->GetDetail().m_group.GetScreen(0)->m_affine.scaleX, 1.0);
    EXPECT_EQ(GetListCellText(bgs, 0, BgColumnScaleX), "1.00");
    Key(VK_F5);
    EXPECT_TRUE(RunStarted());
    EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(PreviewBasisPageAssembled, FilesPickedFromTheCombosAndAnimationEntriesReachTheFile)
{
    CDocument* bgPalette = Open(m_folder.Path("bg.zcl"));
    CDocument* objPalette = Open(m_folder.Path("obj.zcl"));
    CDocument* extPalette = Open(m_folder.Path("ext.zcl"));
    ASSERT_NE(nullptr, bgPalette);
    ASSERT_NE(nullptr, objPalette);
    ASSERT_NE(nullptr, extPalette);
    CPreviewDoc* doc = NewSetup();
    ASSERT_NE(nullptr, doc);
    ASSERT_NE(nullptr, SetupView());
    CPreviewDetail& setup = doc->GetDetail();
    ClickControl(IDC_BASIS_SHOW_BG);
    ClickControl(IDC_BASIS_SHOW_OBJ);
    const Entries start = Save(doc, "start.zpv");

    // The normal palette combo lists the open palettes after the blank entry.
    ClickControl(IDC_BASIS_NORMAL_PALETTE);
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(setup.m_group.m_normalPaletteFile.m_fileName.CompareNoCase(bgPalette->GetPathName()), 0)
        << setup.m_group.m_normalPaletteFile.m_fileName.GetString();
    // The extended palette is offered for the OBJ layer only (a long path may also be listed
    // in its shortened form, the one the combo shows).
    auto lists = [](const std::vector<std::string>& entries, const char* name) {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const std::string& entry) { return entry.find(name) != std::string::npos; });
    };
    const std::vector<std::string> normal = ComboEntries(IDC_BASIS_NORMAL_PALETTE);
    ASSERT_FALSE(normal.empty());
    EXPECT_EQ(" ", normal[0]);
    EXPECT_TRUE(lists(normal, "obj.zcl"));
    EXPECT_FALSE(lists(normal, "ext.zcl"));
    EXPECT_TRUE(lists(ComboEntries(IDC_BASIS_PALETTE), "ext.zcl"));
    const Entries bg = Save(doc, "bg.zpv");
    EXPECT_TRUE(AllWithin(Changed(start, bg), {"PreviewDetail_Bg_NormalPaletteFile_"}));
    EXPECT_EQ(bg.at("PreviewDetail_Bg_NormalPaletteFile_FileName"), "bg.zcl");

    // The colour palette of the OBJ layer: the second palette.
    ClickControl(IDC_BASIS_PALETTE);
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(setup.m_cell.m_colorPaletteFile.m_fileName.CompareNoCase(objPalette->GetPathName()), 0);
    const Entries obj = Save(doc, "obj.zpv");
    EXPECT_TRUE(AllWithin(Changed(bg, obj), {"PreviewDetail_Cell_ColorPaletteFile_"}));

    // Animation entries: one more added, its Y typed, the first moved down, then deleted.
    CTreeListCtrl& animations = Page().GetAnimationList();
    ASSERT_EQ(GetListRowCount(animations), 1);
    ClickTool(Page().GetAnimationToolBar(), IDC_BASIS_ANIM_ADD);
    ASSERT_EQ(setup.m_cell.GetAnimationCount(), 2);
    ClickCell(animations, 1, AnimationColumnY);
    TypeIntoCell("40");
    EXPECT_EQ(setup.m_cell.GetAnimation(1)->m_positionY, 40);
    const Entries entries = Save(doc, "entries.zpv");
    EXPECT_EQ(entries.at("PreviewDetail_Cell_Animations"), "2");
    EXPECT_EQ(entries.at("PreviewDetail_Cell_0001Animation_PositionY"), "40");
    EXPECT_TRUE(AllWithin(Changed(obj, entries),
                          {"PreviewDetail_Cell_Animations", "PreviewDetail_Cell_0001Animation_"}));
    ClickCell(animations, 0, AnimationColumnNumber);
    ClickTool(Page().GetAnimationToolBar(), IDC_BASIS_ANIM_DOWN);
    EXPECT_EQ(setup.m_cell.GetAnimation(0)->m_positionY, 40);
    ClickTool(Page().GetAnimationToolBar(), IDC_BASIS_ANIM_DELETE);
    ASSERT_EQ(setup.m_cell.GetAnimationCount(), 1);
    EXPECT_EQ(setup.m_cell.GetAnimation(0)->m_positionY, 40);
    EXPECT_EQ(Save(doc, "deleted.zpv").at("PreviewDetail_Cell_Animations"), "1");

    // "Hide All" clears every View box of the animation list.
    ClickControl(IDC_BASIS_ANIM_HIDE_ALL);
    EXPECT_FALSE(setup.m_cell.GetAnimation(0)->HasState(CPreviewAnimationItem::StateShown));
}

TEST_F(PreviewBasisPageAssembled, ToolBarTipsAndTheViewerKeysWhileTheirButtonsAreOff)
{
    CPreviewDoc* doc = NewSetup();
    ASSERT_NE(nullptr, doc);
    ASSERT_NE(nullptr, SetupView());
    // Without a preview run the viewer buttons stay off: F11 and F12 change nothing.
    EXPECT_FALSE(Page().GetBgToolBar().IsButtonEnabled(IDC_BASIS_BG_VIEWER));
    EXPECT_FALSE(Page().GetAnimationToolBar().IsButtonEnabled(IDC_BASIS_OBJ_VIEWER));
    doc->SetModifiedFlag(FALSE);
    Page().GetBgList().SetFocus();
    Key(VK_F11);
    Key(VK_F12);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(m_boxes.Count(), 0u);
    // The tip of a tool bar button is its command's text.
    NMTTDISPINFOA tip = {};
    tip.hdr.code = TTN_NEEDTEXTA;
    tip.hdr.idFrom = IDC_BASIS_BG_VIEWER;
    tip.hdr.hwndFrom = Page().GetBgToolBar().GetToolTips();
    Page().SendMessage(WM_NOTIFY, 0, (LPARAM)&tip);
    ASSERT_NE(nullptr, tip.lpszText);
    CString expected;
    expected.LoadString(IDS_PREVIEW_TIP_BG_VIEWER);
    EXPECT_STREQ(tip.lpszText, expected.GetString());
    if (!IsJapanese()) {
        EXPECT_STREQ(tip.lpszText, "Get the Viewer value");
    }
}

// The pixels of the row number ("1") of a list's first row as the screen shows them: how many
// are in the grey text colour and how many in the window's text colour.
struct RowNumberInk {
    int grey = 0;
    int black = 0;
};

RowNumberInk ReadRowNumberInk(CTreeListCtrl& list)
{
    RowNumberInk ink;
    CTreeListItem* item = list.GetItemAtRow(0);
    CRect cell;
    // The row number is the first column of both lists.
    if (item == nullptr || !list.GetCellRect(item->m_id, 0, cell, LVIR_BOUNDS))
        return ink;
    HDC dc = ::GetDC(list.GetSafeHwnd());
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x) {
            const COLORREF pixel = ::GetPixel(dc, x, y);
            ink.grey += pixel == ::GetSysColor(COLOR_GRAYTEXT) ? 1 : 0;
            ink.black += pixel == ::GetSysColor(COLOR_WINDOWTEXT) ? 1 : 0;
        }
    ::ReleaseDC(list.GetSafeHwnd(), dc);
    return ink;
}

// With its master box off a group's list shows its rows in grey text, as the group's other
// controls grey theirs; on again, in the window's text colour.
TEST_F(PreviewBasisPageAssembled, ARowOfAListThatIsOffShowsGreyText)
{
    CPreviewDoc* doc = NewSetup();
    ASSERT_NE(nullptr, doc);
    ASSERT_NE(nullptr, SetupView());
    struct Case {
        const char* name;
        int masterBox;
        CTreeListCtrl& list;
    };
    const Case cases[] = {{"animation list", IDC_BASIS_SHOW_OBJ, Page().GetAnimationList()},
                          {"BG list", IDC_BASIS_SHOW_BG, Page().GetBgList()}};
    for (const Case& c : cases) {
        ASSERT_EQ(IsDlgButtonChecked(Page().GetSafeHwnd(), c.masterBox), BST_UNCHECKED) << c.name;
        ASSERT_FALSE(c.list.IsWindowEnabled()) << c.name;
        ASSERT_GE(GetListRowCount(c.list), 1) << c.name;
        c.list.RedrawWindow();
        Settle();
        const RowNumberInk off = ReadRowNumberInk(c.list);
        EXPECT_GE(off.grey, 4) << c.name;
        EXPECT_EQ(off.black, 0) << c.name;

        ClickControl(c.masterBox);
        ASSERT_TRUE(c.list.IsWindowEnabled()) << c.name;
        c.list.RedrawWindow();
        Settle();
        const RowNumberInk on = ReadRowNumberInk(c.list);
        EXPECT_GE(on.black, 4) << c.name;
        EXPECT_EQ(on.grey, 0) << c.name;
    }
    if (const char* shot = std::getenv("TESSARIN_BASIS_SHOT_OFF")) {
        ClickControl(IDC_BASIS_SHOW_OBJ);
        Frame().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        Settle();
        EXPECT_TRUE(SaveWindowShot(Frame().GetSafeHwnd(), shot));
    }
}

// The files of an OBJ layer in one-dimensional mapping: a 16-colour character file with its
// palette and a cell file of those characters in 1D mapping (boundary 1) whose cell holds an
// 8 x 8 OBJ of character 1 at (0, 0) and a 16 x 16 OBJ of characters 4 on at (24, 0).
class PreviewBasisPageOneDimensionalCells : public PreviewBasisPageAssembled
{
protected:
    void BeforeStart() override
    {
        PreviewBasisPageAssembled::BeforeStart();
        m_palette = m_folder.Path("colors.zcl");
        m_character = m_folder.Path("tiles.zcg");
        m_cell = m_folder.Path("walk.zce");
        WriteDistinctPalette(m_palette, 37, 11);
        WriteCharacterFile(m_character, m_palette, RECT{8, 0, 16, 8}, 3);
        CellTestObjDoc cells;
        cells.SetLinkedCharFile(m_character.c_str());
        cells.SetMappingMode(0);
        cells.SetBoundaryCode(1);
        ASSERT_EQ(cells.AddCell(), 0);
        cells.GetCell(0)->AddObjValues(0, 0, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        cells.GetCell(0)->AddObjValues(0, 24, 0, 4, 0, 0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        ASSERT_NE(cells.AddAnimation(0, 0), 0);
        CChrImage characters;
        ASSERT_TRUE(characters.ReadZcg(m_character.c_str()));
        const std::vector<BYTE> bytes = CObjFileZce::Build(cells, "tiles.zcg", true, &characters);
        std::ofstream(m_cell, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // The client point of the cell canvas at the middle of cell dot (x, y), the dot scrolled
    // into the middle of the canvas first.
    static POINT CanvasPoint(CObjView& canvas, int x, int y)
    {
        const int m = static_cast<int>(canvas.m_nMag);
        CRect client;
        canvas.GetClientRect(&client);
        canvas.ScrollTo(std::max(0, (x + 256) * m - client.Width() / 2),
                        std::max(0, (y + 128) * m - client.Height() / 2));
        Settle();
        const CPoint scroll = canvas.GetScrollPosition();
        return POINT{(x + 256) * m + m / 2 - scroll.x, (y + 128) * m + m / 2 - scroll.y};
    }

    std::string m_palette, m_character, m_cell;
};

// In 1D mapping the OBJ layer's characters are the ones the cells use: choosing the cell file in
// the page's combo stores their size as the character file's data size, and a deletion on the
// cell canvas passes the new size on at once; both are saved with the setup.
TEST_F(PreviewBasisPageOneDimensionalCells, TheCellsCharacterSizeReachesTheSetupOnChoiceAndAfterAnObjEdit)
{
    ASSERT_NE(nullptr, OpenThroughMenu(m_character));
    auto* cells = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_cell));
    ASSERT_NE(nullptr, cells);
    ASSERT_FALSE(cells->Is2DMapping());
    const int bothObjs = cells->GetCharacterBytes();
    CPreviewDoc* doc = NewSetup();
    ASSERT_NE(nullptr, doc);
    ASSERT_NE(nullptr, SetupView());
    CPreviewDetail& setup = doc->GetDetail();
    ClickControl(IDC_BASIS_SHOW_OBJ);
    ASSERT_EQ(setup.m_cell.m_characterFile.m_dataSize, 0);

    // The cell file chosen in its combo: the linked characters become the OBJ layer's, their
    // size the one the cells need, not the character file's.
    ClickControl(IDC_BASIS_CELL);
    Key(VK_DOWN);
    Key(VK_RETURN);
    ASSERT_EQ(setup.m_cell.m_cellFile.m_fileName.CompareNoCase(m_cell.c_str()), 0)
        << setup.m_cell.m_cellFile.m_fileName.GetString();
    EXPECT_EQ(setup.m_cell.m_characterFile.m_fileName.CompareNoCase(m_character.c_str()), 0);
    // Boundary 1 counts in two units of 32 bytes: 2 units for the 8 x 8 OBJ, 4 for the other.
    EXPECT_EQ(bothObjs, 192);
    EXPECT_EQ(setup.m_cell.m_characterFile.m_dataSize, bothObjs);
    EXPECT_EQ(Save(doc, "chosen.zpv").at("PreviewDetail_Cell_CharacterFile_DataSize"),
              std::to_string(bothObjs));

    // The 16 x 16 OBJ selected on the canvas and deleted with the Delete key.
    CObjView* canvas = ViewOf<CObjView>(cells);
    ASSERT_NE(nullptr, canvas);
    canvas->GetParentFrame()->ActivateFrame();
    Settle();
    Click(canvas->GetSafeHwnd(), CanvasPoint(*canvas, 30, 6));
    ASSERT_EQ(cells->GetCell(0)->GetSelectedCount(), 1);
    ASSERT_EQ(cells->GetCell(0)->GetObj(0).x, 0);
    Key(VK_DELETE);
    ASSERT_EQ(cells->GetCell(0)->GetObjCount(), 1);
    const int oneObj = cells->GetCharacterBytes();
    EXPECT_EQ(oneObj, 64);
    EXPECT_EQ(setup.m_cell.m_characterFile.m_dataSize, oneObj);
    EXPECT_EQ(Save(doc, "edited.zpv").at("PreviewDetail_Cell_CharacterFile_DataSize"),
              std::to_string(oneObj));
}

}  // namespace
