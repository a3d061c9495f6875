// The control wrappers on real controls inside a pop-up window of the layer: texts,
// item data, selections, relatives in trees, tabs, image lists, spin and progress
// ranges, tool tips, and owner drawing reflected from the parent to the control.
#include <gtest/gtest.h>

#include "platform/CommonControls.h"
#include "platform/Controls.h"
#include "platform/ImageList.h"
#include "platform/WindowLayer.h"

#include <vector>

namespace {

// Runs each wrapper against a live Win32 control, so a pass means the message really reached the
// control and its answer came back converted correctly. The fixture makes a fresh visible pop-up
// before each test and destroys it afterwards. A test creates its controls as children of that
// window, changes them through the wrapper and reads the state back through the wrapper too. The
// controls are locals of the test body, so their wrappers are gone before the parent window is
// destroyed.
class ControlsTest : public testing::Test
{
protected:
    // A failed assertion here makes gtest skip the test body, so the tests can use m_parent
    // without checking it.
    void SetUp() override
    {
        // A class background may be a system colour index plus one in place of a real brush;
        // without the one, index 0 could not be told from no brush.
        LPCTSTR className = CWnd::RegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                                   reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(m_parent.CreateEx(0, className, "Controls", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400,
                                      nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    // The corners are left, top, right and bottom, so the area is 290 wide and 190 high in the
    // parent's client coordinates.
    CRect Area() const { return CRect(10, 10, 300, 200); }

    CWnd m_parent;
};

TEST_F(ControlsTest, ListCtrlKeepsTextsDataSelectionAndChecks)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, Area(), &m_parent, 100));
    // The check box style must be set before SetCheck and GetCheck below, because the list keeps
    // the check as a state image that exists only with this style.
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 100), 0);
    EXPECT_EQ(list.InsertColumn(1, "Size", LVCFMT_RIGHT, 60), 1);
    for (int i = 0; i < 3; ++i) {
        CString name;
        name.Format("item%d", i);
        // Each item goes in at the current end, so the returned index equals i and the following
        // calls can use i for the same row.
        ASSERT_EQ(list.InsertItem(i, name), i);
        list.SetItemText(i, 1, name + "-size");
        list.SetItemData(i, (DWORD_PTR)0x100000000ULL + i);  // pointer-sized data survives
    }
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_STREQ(list.GetItemText(1, 0), "item1");
    EXPECT_STREQ(list.GetItemText(2, 1), "item2-size");
    // Where DWORD_PTR has 64 bits, a path that cut the value to 32 bits would give back 2 here.
    EXPECT_EQ(list.GetItemData(2), (DWORD_PTR)0x100000002ULL);
    ASSERT_NE(list.GetHeaderCtrl(), nullptr);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);

    // The second state argument is the mask, which limits the change to the selected bit. The list
    // lacks the single selection style, so selecting item 2 leaves item 0 selected.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<int> selected;
    // The position must be non-null even though the first selected index is 0. GetNextSelectedItem
    // returns the current item and moves pos on, to null after the last, so the loop runs twice
    // here.
    POSITION pos = list.GetFirstSelectedItemPosition();
    while (pos != nullptr)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{0, 2}));
    EXPECT_EQ(list.GetSelectedCount(), 2u);

    list.SetCheck(1, TRUE);
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));

    CRect label;
    // The label rectangle leaves out the check box, so its centre is a point on the text of row 1,
    // and the hit test must lead back to that row.
    EXPECT_TRUE(list.GetItemRect(1, &label, LVIR_LABEL));
    EXPECT_EQ(list.HitTest(label.CenterPoint()), 1);
}

TEST_F(ControlsTest, TreeCtrlWalksItsItems)
{
    CTreeCtrl tree;
    ASSERT_TRUE(
        tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, Area(), &m_parent, 101));
    // Without a parent argument the item lands at the top level; the next two name root as their
    // parent and line up in the order of insertion.
    HTREEITEM root = tree.InsertItem("root");
    HTREEITEM first = tree.InsertItem("first", root);
    HTREEITEM second = tree.InsertItem("second", root);
    tree.SetItemData(second, 42);
    // The count takes in the children although root is still collapsed.
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_EQ(tree.GetRootItem(), root);
    EXPECT_EQ(tree.GetChildItem(root), first);
    EXPECT_EQ(tree.GetNextSiblingItem(first), second);
    EXPECT_EQ(tree.GetPrevSiblingItem(second), first);
    EXPECT_EQ(tree.GetParentItem(second), root);
    EXPECT_TRUE(tree.ItemHasChildren(root));
    EXPECT_STREQ(tree.GetItemText(second), "second");
    EXPECT_EQ(tree.GetItemData(second), 42u);
    EXPECT_TRUE(tree.SetItemText(first, "renamed"));
    EXPECT_STREQ(tree.GetItemText(first), "renamed");

    EXPECT_TRUE(tree.Expand(root, TVE_EXPAND));
    // The result is masked because the returned state may carry other bits besides the one asked
    // for.
    EXPECT_NE(tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
    EXPECT_TRUE(tree.SelectItem(second));
    EXPECT_EQ(tree.GetSelectedItem(), second);
    // The handle in first is dead after this call. The remaining child must move up to be the
    // first one of root.
    tree.DeleteItem(first);
    EXPECT_EQ(tree.GetChildItem(root), second);
}

TEST_F(ControlsTest, TabCtrlSelectsAndGivesItsDisplayArea)
{
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, Area(), &m_parent, 102));
    EXPECT_EQ(tabs.InsertItem(0, "One"), 0);
    EXPECT_EQ(tabs.InsertItem(1, "Two"), 1);
    EXPECT_EQ(tabs.InsertItem(2, "Three"), 2);
    EXPECT_EQ(tabs.GetItemCount(), 3);
    tabs.SetCurSel(2);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    // AdjustRect changes the rectangle in place. With FALSE it turns the control's rectangle into
    // the area left for page contents, so the checks compare it with a fresh Area().
    CRect area = Area();
    tabs.AdjustRect(FALSE, &area);
    EXPECT_GT(area.top, Area().top);  // the tabs take room at the top
    EXPECT_LE(area.Width(), Area().Width());
}

TEST_F(ControlsTest, ImageListSplitsAMaskedBitmapIntoImages)
{
    CImageList images;
    // The list starts empty and grows by 4 images at a time; each image is 16 by 15.
    ASSERT_TRUE(images.Create(16, 15, ILC_COLOR24 | ILC_MASK, 0, 4));
    HDC screen = GetDC(nullptr);
    // The width decides the number of images: 48 / 16 = 3. The screen DC is needed only to give
    // the bitmap the display's colour format and is released at once.
    HBITMAP strip = CreateCompatibleBitmap(screen, 48, 15);
    ReleaseDC(nullptr, screen);
    // Add returns the index of the first new image, which is 0 in an empty list, not the number
    // added. The colour marks the pixels that become transparent.
    EXPECT_EQ(images.Add(strip, RGB(0, 128, 0)), 0);
    DeleteObject(strip);
    // The caller's bitmap is already deleted here, so the list must hold the images by itself.
    EXPECT_EQ(images.GetImageCount(), 3);
    int cx = 0, cy = 0;
    EXPECT_TRUE(images.GetIconSize(cx, cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 15);
    EXPECT_TRUE(images.Remove(1));
    EXPECT_EQ(images.GetImageCount(), 2);
    // Detach hands the handle to the caller and leaves the wrapper empty, which is why the test
    // destroys the list itself.
    HIMAGELIST handle = images.Detach();
    EXPECT_EQ(images.GetSafeHandle(), nullptr);
    ImageList_Destroy(handle);
}

TEST_F(ControlsTest, ComboListAndEditWrapTheirMessages)
{
    CComboBox combo;
    // The height of a drop-down combo box includes its opened list. Without CBS_SORT the strings
    // keep the order in which they are added.
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 200, 200), &m_parent, 103));
    combo.AddString("alpha");
    combo.AddString("beta");
    combo.AddString("betamax");
    EXPECT_EQ(combo.GetCount(), 3);
    // FindString matches a prefix and ignores case, and -1 starts at the top. "BETA" fits both
    // index 1 and index 2, and the first match wins.
    EXPECT_EQ(combo.FindString(-1, "BETA"), 1);
    EXPECT_EQ(combo.FindStringExact(-1, "betamax"), 2);
    EXPECT_EQ(combo.FindStringExact(-1, "gamma"), CB_ERR);
    CString text;
    combo.GetLBText(2, text);
    EXPECT_STREQ(text, "betamax");
    // Index 9 does not exist. The string still holds "betamax" from the call before, so it must be
    // cleared and not just left alone.
    combo.GetLBText(9, text);
    EXPECT_TRUE(text.IsEmpty());
    combo.SetDroppedWidth(300);
    EXPECT_EQ(combo.GetDroppedWidth(), 300);
    COMBOBOXINFO info;
    EXPECT_TRUE(combo.GetComboBoxInfo(&info));
    // The CBS_DROPDOWN style has an edit field inside the combo box, and this is its window.
    EXPECT_NE(info.hwndItem, nullptr);

    CListBox listBox;
    ASSERT_TRUE(listBox.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(10, 40, 200, 150), &m_parent, 104));
    listBox.AddString("one");
    listBox.AddString("two");
    listBox.SetItemData(1, 7);
    listBox.SetCurSel(1);
    EXPECT_EQ(listBox.GetCurSel(), 1);
    listBox.GetText(1, text);
    EXPECT_STREQ(text, "two");
    EXPECT_EQ(listBox.GetItemData(1), 7u);

    CEdit edit;
    ASSERT_TRUE(
        edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 160, 200, 180), &m_parent, 105));
    edit.LimitText(10);
    EXPECT_EQ(edit.GetLimitText(), 10u);
    edit.SetWindowText("abcdef");
    edit.SetSel(1, 3);
    // The values start at -1, which the expected selection never yields, so outputs left unfilled
    // would show.
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    // The end of a selection is exclusive: 1 to 3 covers "bc", and replacing it turns "abcdef"
    // into "aXdef".
    edit.ReplaceSel("X");
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "aXdef");
    edit.SetModify(FALSE);
    EXPECT_FALSE(edit.GetModify());
}

TEST_F(ControlsTest, SpinProgressAndToolTipKeepTheirSettings)
{
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 80, 30), &m_parent, 106));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, CRect(80, 10, 100, 30), &m_parent, 107));
    spin.SetBuddy(&buddy);
    // The limits and the position lie outside 16 bits. A position cut to 16 bits would come back
    // as 70000 - 65536 = 4464.
    spin.SetRange32(-100000, 100000);
    spin.SetPos32(70000);
    int low = 0, high = 0;
    spin.GetRange32(low, high);
    EXPECT_EQ(low, -100000);
    EXPECT_EQ(high, 100000);
    EXPECT_EQ(spin.GetPos32(), 70000);
    EXPECT_EQ(spin.GetBuddy(), buddy.GetSafeHwnd());

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(10, 40, 200, 60), &m_parent, 108));
    progress.SetRange32(0, 200);
    progress.SetStep(25);
    progress.SetPos(100);
    // One step adds 25 to 100. The result stays below the upper limit of 200, so the bar does not
    // wrap round to its start.
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 125);

    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&m_parent));
    // The tool is identified by its window, so DelTool below must be given the same control to
    // find it.
    EXPECT_TRUE(tips.AddTool(&buddy, "The number"));
    EXPECT_EQ(tips.GetToolCount(), 1);
    tips.SetMaxTipWidth(200);
    tips.SetDelayTime(TTDT_INITIAL, 250);
    EXPECT_EQ(tips.GetDelayTime(TTDT_INITIAL), 250);
    tips.DelTool(&buddy);
    EXPECT_EQ(tips.GetToolCount(), 0);
}

// An owner-drawn list box that counts the items it was asked to draw.
class CCountingListBox : public CListBox
{
public:
    // Counts calls, not different items: an item painted twice adds two.
    int m_drawn = 0;
    // Paints nothing. Windows sends the draw request to the parent of the list box, so this runs
    // only if the parent passes it on to the control.
    void DrawItem(LPDRAWITEMSTRUCT) override { ++m_drawn; }
};

TEST_F(ControlsTest, OwnerDrawingIsReflectedToTheControl)
{
    CCountingListBox listBox;
    // An owner-drawn list box stores strings only with LBS_HASSTRINGS; otherwise AddString would
    // keep the bare pointer as item data.
    ASSERT_TRUE(listBox.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                               CRect(10, 10, 200, 150), &m_parent, 109));
    listBox.AddString("dummy");
    listBox.AddString("other");
    // The test pumps no messages, so the drawing has to be done by the time this call returns.
    listBox.RedrawWindow();
    // Both items fit in the box and need at least one draw each; further repaints may raise the
    // count, hence no exact number.
    EXPECT_GE(listBox.m_drawn, 2);
}

}  // namespace
