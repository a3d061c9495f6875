// The multi-select tree control driven by real mouse and key messages under the virtual
// display: marks with Ctrl, Shift and keys, right clicks, the parent's notices, peers'
// colours on screen, peer deletion and sorting.
#include "framework/TreeCtrlEx.h"
#include "framework/TreeItemPeer.h"
#include "platform/Wnd.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
int g_peersAlive = 0;

// A peer that counts itself, records OnSelect and answers colours it is given.
class TestPeer : public CTreeItemPeer
{
public:
    TestPeer() { ++g_peersAlive; }
    ~TestPeer() override { --g_peersAlive; }
    COLORREF GetTextColor() override { return text; }
    COLORREF GetBackColor() override { return back; }
    void OnSelect() override { ++selects; }
    int GetKey() override { return key; }
    COLORREF text = 0;
    COLORREF back = 0;
    int selects = 0;
    int key = 0;
};

class TreeOwner : public CWnd
{
public:
    std::vector<UINT> codes;
    HTREEITEM doubleClicked = nullptr;
    int imagesBefore = -1;
    LRESULT doubleClickAnswer = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->code == TVN_EX_IMAGELISTREBUILT) {
                NMTREEIMAGES* notice = reinterpret_cast<NMTREEIMAGES*>(lParam);
                codes.push_back(header->code);
                imagesBefore = ImageList_GetImageCount(notice->imageList->GetSafeHandle());
                notice->imageList->Add(::LoadIcon(nullptr, IDI_APPLICATION));
                return 0;
            }
            if (header->code == TVN_EX_DBLCLK) {
                NMTREEVIEWA* notice = reinterpret_cast<NMTREEVIEWA*>(lParam);
                codes.push_back(header->code);
                if (notice->action == TVN_EX_DBLCLK)
                    doubleClicked = notice->itemNew.hItem;
                return doubleClickAnswer;
            }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void SetKeyHeld(int key, bool held)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[key] = held ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

class TreeCtrlExTest : public ::testing::Test
{
protected:
    TreeOwner owner;
    CTreeCtrlEx tree;
    HTREEITEM root = nullptr;
    std::vector<HTREEITEM> items;  // the root's children "a" .. "f"

    void SetUp() override
    {
        g_peersAlive = 0;
        LPCTSTR className = CWnd::RegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                                   reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(
            owner.CreateEx(0, className, "tree", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
        ASSERT_TRUE(tree.Create(0, CRect(0, 0, 300, 300), &owner, 100));
        tree.Initialize();
        tree.SetMultiSelect(1);
        root = Insert("root", TVI_ROOT);
        for (const char* name : {"a", "b", "c", "d", "e", "f"})
            items.push_back(Insert(name, root));
        tree.Expand(root, TVE_EXPAND);
        tree.SetFocus();
        PumpMessages();
    }
    void TearDown() override
    {
        SetKeyHeld(VK_SHIFT, false);
        SetKeyHeld(VK_CONTROL, false);
        if (tree.GetSafeHwnd() != nullptr)
            tree.DestroyWindow();
        owner.DestroyWindow();
        PumpMessages();
    }
    HTREEITEM Insert(const char* text, HTREEITEM parent)
    {
        HTREEITEM item = tree.InsertItem(text, 1, 1, parent);
        TestPeer* peer = new TestPeer;
        peer->Bind(&tree, item);
        tree.SetItemData(item, (DWORD_PTR)peer);
        return item;
    }
    TestPeer* Peer(HTREEITEM item) { return static_cast<TestPeer*>(tree.GetPeer(item)); }
    // A point on the item's label (near its left end: one-letter labels are narrow).
    CPoint LabelCentre(HTREEITEM item)
    {
        CRect rect;
        tree.GetItemRect(item, &rect, TRUE);
        return CPoint(rect.left + 2, rect.CenterPoint().y);
    }
    // A click as the system delivers it: the button-up is queued before the button-down
    // is handled, since the control waits for it to tell a click from a drag.
    void Click(HTREEITEM item, WPARAM keys = 0, bool right = false)
    {
        const CPoint point = LabelCentre(item);
        const LPARAM position = MAKELPARAM(point.x, point.y);
        tree.PostMessage(right ? WM_RBUTTONUP : WM_LBUTTONUP, keys, position);
        tree.SendMessage(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, keys | (right ? MK_RBUTTON : MK_LBUTTON),
                         position);
        PumpMessages();
    }
    void Key(UINT key, bool shift = false)
    {
        SetKeyHeld(VK_SHIFT, shift);
        tree.SendMessage(WM_KEYDOWN, key, 1);
        tree.SendMessage(WM_KEYUP, key, 0xC0000001);
        SetKeyHeld(VK_SHIFT, false);
        PumpMessages();
    }
    // The texts of the marked items in tree order, joined.
    std::string Marked()
    {
        std::string text;
        for (HTREEITEM item = tree.GetFirstSelectedItem(); item != nullptr;
             item = tree.GetNextSelectedItem(item))
            text += tree.GetItemText(item).GetString();
        return text;
    }
};

TEST_F(TreeCtrlExTest, CtrlClickTogglesOneMarkAndKeepsTheOthers)
{
    Click(items[0]);
    EXPECT_EQ("a", Marked());
    Click(items[2], MK_CONTROL);
    Click(items[4], MK_CONTROL);
    EXPECT_EQ("ace", Marked());
    EXPECT_EQ(items[4], tree.GetSelectedItem());
    // A marked item that is not the caret loses its mark; the others stay.
    Click(items[2], MK_CONTROL);
    EXPECT_EQ("ae", Marked());
    // The caret item clicked with Ctrl loses its mark too.
    Click(items[2], MK_CONTROL);
    EXPECT_EQ("ace", Marked());
    Click(items[2], MK_CONTROL);
    EXPECT_EQ("ae", Marked());
    // A plain click replaces the whole selection.
    Click(items[5]);
    EXPECT_EQ("f", Marked());
}

TEST_F(TreeCtrlExTest, ShiftClickMarksExactlyTheVisibleRangeEitherWay)
{
    struct Case {
        int from, to;
        const char* marked;
    } cases[] = {{1, 4, "bcde"}, {4, 1, "bcde"}, {3, 3, "d"}};
    for (const Case& c : cases) {
        // The root carries a mark of its own before, which the range removes.
        tree.SetMark(root, TRUE);
        Click(items[c.from]);
        tree.SetMark(root, TRUE);
        Click(items[c.to], MK_SHIFT);
        EXPECT_EQ(c.marked, Marked()) << c.from << "->" << c.to;
        EXPECT_EQ(items[c.to], tree.GetSelectedItem());
        Click(items[0]);
    }
    // A range can grow from the same anchor.
    Click(items[1]);
    Click(items[2], MK_SHIFT);
    Click(items[5], MK_SHIFT);
    EXPECT_EQ("bcdef", Marked());
}

TEST_F(TreeCtrlExTest, ShiftArrowsGrowAndShrinkTheRange)
{
    Click(items[1]);
    Key(VK_DOWN, true);
    Key(VK_DOWN, true);
    Key(VK_DOWN, true);
    EXPECT_EQ("bcde", Marked());
    EXPECT_EQ(items[4], tree.GetSelectedItem());
    Key(VK_UP, true);
    EXPECT_EQ("bcd", Marked());
    EXPECT_EQ(items[3], tree.GetSelectedItem());
    // A key of its own (here Down without Shift) clears every mark before the caret moves.
    Key(VK_DOWN);
    EXPECT_EQ("e", Marked());
}

TEST_F(TreeCtrlExTest, LetterKeyClearsTheMultiSelection)
{
    Click(items[0]);
    Click(items[3], MK_SHIFT);
    ASSERT_EQ("abcd", Marked());
    Key('F');
    const std::string marked = Marked();
    EXPECT_TRUE(marked.empty() || marked == "f") << marked;
    // Keys below 32 leave the marks.
    Click(items[0]);
    Click(items[2], MK_SHIFT);
    Key(VK_SHIFT);
    Key(VK_RETURN);
    EXPECT_EQ("abc", Marked());
}

TEST_F(TreeCtrlExTest, RightClickKeepsASelectionItHitsAndReplacesOneItMisses)
{
    Click(items[0]);
    Click(items[2], MK_SHIFT);
    Click(items[1], 0, true);
    EXPECT_EQ("abc", Marked());
    EXPECT_EQ(items[1], tree.GetSelectedItem());
    Click(items[4], 0, true);
    EXPECT_EQ("e", Marked());
    EXPECT_EQ(items[4], tree.GetSelectedItem());
    EXPECT_EQ(nullptr, tree.GetAnchor());
}

TEST_F(TreeCtrlExTest, ImageListIsRebuiltWithEightBaseImagesAndTheParentsAdditions)
{
    ASSERT_EQ(1u, owner.codes.size());
    EXPECT_EQ(TVN_EX_IMAGELISTREBUILT, owner.codes[0]);
    EXPECT_EQ(8, owner.imagesBefore);
    EXPECT_EQ(16, tree.GetIconSize());
    EXPECT_EQ(9, ImageList_GetImageCount(tree.GetImageList(TVSIL_NORMAL)));
    EXPECT_EQ(tree.GetOwnImageList().GetSafeHandle(), tree.GetImageList(TVSIL_NORMAL));
    EXPECT_NE(nullptr, tree.GetNormalFont().GetSafeHandle());
    EXPECT_NE(nullptr, tree.GetKeyFont().GetSafeHandle());
    EXPECT_GT(tree.GetFontHeight(), 0);
    EXPECT_EQ(16, (int)tree.SendMessage(TVM_GETITEMHEIGHT));
}

TEST_F(TreeCtrlExTest, DoubleClickTellsTheParentWhichItem)
{
    const CPoint point = LabelCentre(items[2]);
    owner.doubleClickAnswer = 1;
    tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    EXPECT_EQ(items[2], owner.doubleClicked);
    // A non-zero answer keeps the control from expanding or collapsing: the root stays open.
    const CPoint rootPoint = LabelCentre(root);
    tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rootPoint.x, rootPoint.y));
    EXPECT_EQ(root, owner.doubleClicked);
    EXPECT_NE(0u, tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(TreeCtrlExTest, LabelsDrawInThePeersColoursElseInTheSelectionColours)
{
    Peer(items[1])->back = RGB(0xF0, 0x80, 0x80);
    Peer(items[1])->text = RGB(0x00, 0x00, 0x80);
    Click(items[3]);
    tree.SetFocus();
    tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    PumpMessages();
    HDC dc = ::GetDC(tree.GetSafeHwnd());
    CRect peerLabel, selectedLabel;
    tree.GetItemRect(items[1], &peerLabel, TRUE);
    tree.GetItemRect(items[3], &selectedLabel, TRUE);
    // The top-left corner inside the label: background only, never text.
    EXPECT_EQ(RGB(0xF0, 0x80, 0x80), ::GetPixel(dc, peerLabel.left + 1, peerLabel.top + 1) & 0xFFFFFF);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), ::GetPixel(dc, selectedLabel.left + 1, selectedLabel.top + 1));
    ::ReleaseDC(tree.GetSafeHwnd(), dc);
}

TEST_F(TreeCtrlExTest, CaretChangeTellsTheNewPeer)
{
    Click(items[2]);
    EXPECT_EQ(1, Peer(items[2])->selects);
    Click(items[3]);
    EXPECT_EQ(1, Peer(items[3])->selects);
    EXPECT_EQ(1, Peer(items[2])->selects);
}

TEST_F(TreeCtrlExTest, PeersGoWithTheirItemsAndTheWindow)
{
    EXPECT_EQ(7, g_peersAlive);
    tree.DeleteItemPeers(items[4], FALSE);
    EXPECT_EQ(6, g_peersAlive);
    EXPECT_EQ(nullptr, tree.GetPeer(items[4]));
    TestPeer* peer = Peer(items[5]);
    EXPECT_TRUE(peer->DeleteItem());
    EXPECT_EQ(nullptr, peer->GetTree());
    delete peer;
    EXPECT_EQ(5, g_peersAlive);
    tree.DestroyWindow();
    EXPECT_EQ(0, g_peersAlive);
}

TEST_F(TreeCtrlExTest, SortChildrenOrdersEveryLevelByThePeers)
{
    HTREEITEM z = Insert("Z", items[0]);
    HTREEITEM y = Insert("y", items[0]);
    HTREEITEM x = Insert("X", items[0]);
    tree.SetItemText(items[0], "q");
    tree.SortChildren(root);
    std::string order;
    for (HTREEITEM item = tree.GetChildItem(root); item != nullptr; item = tree.GetNextSiblingItem(item))
        order += tree.GetItemText(item).GetString();
    EXPECT_EQ("bcdefq", order);
    EXPECT_EQ(x, tree.GetChildItem(items[0]));
    EXPECT_EQ(y, tree.GetNextSiblingItem(x));
    EXPECT_EQ(z, tree.GetNextSiblingItem(y));
}

}  // namespace
