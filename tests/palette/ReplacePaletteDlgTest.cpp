// The Arrange Color Palette dialog run for real: rows selected with button messages, the
// list's own drag played through its drop target with the dragged selection flags, moves
// and exchanges of rows, refused drops, and the order handed back after OK.
#include <gtest/gtest.h>

#include "palette/ReplacePaletteDlg.h"
#include "platform/OleDataObject.h"
#include "platform/OleDataSource.h"
#include "platform/Resources.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"

#include <functional>
#include <string>
#include <vector>

namespace {
// The dialog with steps run one after the other from posted messages inside its modal loop.
class CScriptedArrangeDlg : public ScriptedDialog<CScriptedArrangeDlg, CReplacePaletteDlg>
{
public:
    BOOL OnInitDialog() override
    {
        CReplacePaletteDlg::OnInitDialog();
        StartSteps();
        return TRUE;
    }
    // The middle of a row of the palette list; row 16 a point below the last row.
    CPoint RowPoint(int row)
    {
        CRect rect;
        if (row >= 16) {
            GetRowList().GetItemRect(15, &rect);
            return CPoint(rect.left + 5, rect.bottom + 4);
        }
        GetRowList().GetItemRect(row, &rect);
        return CPoint(rect.left + 5, (rect.top + rect.bottom) / 2);
    }
    // A click on a row as the mouse gives it (with Shift when asked).
    void Click(int row, bool shift = false)
    {
        const CPoint p = RowPoint(row);
        const WPARAM keys = MK_LBUTTON | (shift ? MK_SHIFT : 0);
        GetRowList().SendMessage(WM_LBUTTONDOWN, keys, MAKELPARAM(p.x, p.y));
        GetRowList().SendMessage(WM_LBUTTONUP, shift ? MK_SHIFT : 0, MAKELPARAM(p.x, p.y));
    }
    // The rows selected, in row order.
    std::vector<int> Selected()
    {
        std::vector<int> rows;
        for (int row = 0; row < GetRowList().GetCount(); ++row)
            if (GetRowList().GetSel(row) > 0)
                rows.push_back(row);
        return rows;
    }
    std::vector<int> Order()
    {
        int order[16];
        GetOrder(order);
        return std::vector<int>(order, order + 16);
    }
    // The drag of the selection played through the list's drop target, as the system does:
    // enter over the row, the drop, then the drag source's finish. The effect of the feedback.
    DWORD DragTo(int row, bool withFormat = true)
    {
        COleDataSource source;
        HGLOBAL flags = ::GlobalAlloc(GMEM_MOVEABLE, 64);
        if (auto* words = static_cast<int*>(::GlobalLock(flags))) {
            for (int i = 0; i < 16; ++i)
                words[i] = GetRowList().GetSel(i) > 0 ? 1 : 0;
            ::GlobalUnlock(flags);
        }
        source.CacheGlobalData(withFormat ? CPaletteRowListBox::dragFormat : CF_TEXT, flags);
        COleDataObject data;
        data.Attach(source.GetDataObject(), false);
        CPaletteRowDropTarget& target = GetRowList().GetDropTarget();
        const CPoint point = RowPoint(row);
        const DWORD effect = target.OnDragEnter(&GetRowList(), &data, MK_LBUTTON, point);
        m_markSeen = GetRowList().GetInsertionMark();
        if (effect == DROPEFFECT_MOVE &&
            target.OnDropEx(&GetRowList(), &data, DROPEFFECT_MOVE, DROPEFFECT_MOVE, point) == DROPEFFECT_MOVE)
            GetRowList().FinishDrop();
        else
            target.OnDragLeave(&GetRowList());
        return effect;
    }
    void SetExchange(bool on)
    {
        CheckDlgButton(IDC_ARRANGE_EXCHANGE_MODE, on ? BST_CHECKED : BST_UNCHECKED);
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ARRANGE_EXCHANGE_MODE, BN_CLICKED),
                    (LPARAM)::GetDlgItem(GetSafeHwnd(), IDC_ARRANGE_EXCHANGE_MODE));
    }
    int m_markSeen = -1;

    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CScriptedArrangeDlg, CReplacePaletteDlg)
    ON_MESSAGE(WM_NEXT_STEP, &CScriptedArrangeDlg::OnNextStep)
    ON_WM_TIMER()
END_MESSAGE_MAP()

std::vector<int> Identity()
{
    std::vector<int> order(16);
    for (int i = 0; i < 16; ++i)
        order[i] = i;
    return order;
}

class ReplacePaletteDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        m_language = GetResourceLanguage();
    }
    void TearDown() override
    {
        SetResourceLanguage(m_language);
        ::OleUninitialize();
    }
    LANGID m_language = 0;
    MessageBoxRecorder m_boxes;
};

struct DragCase {
    const char* name;
    bool exchange;
    std::vector<int> clicks;  // rows clicked; a negative row -r is a Shift click on row r
    int dropRow;
    DWORD effect;
    std::vector<int> order;
    std::vector<int> selected;
};

TEST_F(ReplacePaletteDlgTest, RowsMoveAndExchangeByDragging)
{
    const std::vector<DragCase> cases = {
        {"row 3 onto row 0",
         false,
         {3},
         0,
         DROPEFFECT_MOVE,
         {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         {0}},
        {"rows 1 and 2 below the last",
         false,
         {1, -2},
         16,
         DROPEFFECT_MOVE,
         {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1, 2},
         {14, 15}},
        {"rows 5 and 6 exchanged with row 1",
         true,
         {5, -6},
         1,
         DROPEFFECT_MOVE,
         {0, 5, 6, 3, 4, 1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         {1, 2}},
        {"rows 1 and 2 exchanged further down",
         true,
         {1, -2},
         5,
         DROPEFFECT_MOVE,
         {0, 5, 6, 3, 4, 1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         {5, 6}},
        {"two rows cannot be exchanged onto row 15", true, {3, -4}, 15, DROPEFFECT_NONE, Identity(), {3, 4}},
        {"a block over the selection cannot be exchanged",
         true,
         {3, -4},
         4,
         DROPEFFECT_NONE,
         Identity(),
         {3, 4}},
        {"a move onto a selected row is refused", false, {3, -4}, 4, DROPEFFECT_NONE, Identity(), {3, 4}},
    };
    for (const DragCase& c : cases) {
        CScriptedArrangeDlg dialog;
        DWORD effect = 99;
        std::vector<int> selected;
        int mark = -2;
        dialog.m_steps.push_back([&](CScriptedArrangeDlg& d) {
            d.SetExchange(c.exchange);
            for (int row : c.clicks)
                d.Click(row < 0 ? -row : row, row < 0);
            effect = d.DragTo(c.dropRow);
            mark = d.m_markSeen;
            selected = d.Selected();
            d.PostMessage(WM_COMMAND, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.name;
        EXPECT_EQ(effect, c.effect) << c.name;
        EXPECT_EQ(dialog.Order(), c.order) << c.name;
        EXPECT_EQ(selected, c.selected) << c.name;
        EXPECT_EQ(dialog.IsExchangeMode(), c.exchange) << c.name;
        // Only a move shows the insertion band while the drag is over a free row.
        EXPECT_EQ(mark, !c.exchange && c.effect == DROPEFFECT_MOVE ? c.dropRow : -1) << c.name;
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ReplacePaletteDlgTest, ClicksSelectAndDeselectRowsAndForeignDataIsNotDropped)
{
    CScriptedArrangeDlg dialog;
    std::vector<std::vector<int>> seen;
    std::vector<std::string> texts, numbers;
    DWORD foreign = 99;
    dialog.m_steps.push_back([&](CScriptedArrangeDlg& d) {
        for (int row : {0, 10, 15}) {
            CString text;
            d.GetRowList().GetText(row, text);
            texts.push_back(text.GetString());
            char number[16] = "";
            ::SendDlgItemMessageA(d.GetSafeHwnd(), IDC_ARRANGE_NUMBERS, LB_GETTEXT, row, (LPARAM)number);
            numbers.push_back(number);
        }
        d.Click(4);
        seen.push_back(d.Selected());
        d.Click(4);  // the only selected row again: deselected
        seen.push_back(d.Selected());
        d.Click(2);
        d.Click(5, true);  // Shift extends from the anchor
        seen.push_back(d.Selected());
        d.Click(3);  // one of several, no move: just that one stays
        seen.push_back(d.Selected());
        foreign = d.DragTo(0, false);
        seen.push_back(d.Order());
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(texts, (std::vector<std::string>{"              0", "              A", "              F"}));
    EXPECT_EQ(numbers, (std::vector<std::string>{"  0", "  A", "  F"}));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], (std::vector<int>{4}));
    EXPECT_EQ(seen[1], (std::vector<int>{}));
    EXPECT_EQ(seen[2], (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(seen[3], (std::vector<int>{3}));
    EXPECT_EQ(foreign, (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(seen[4], Identity());
}

TEST_F(ReplacePaletteDlgTest, ColoursAreKeptPerPaletteAndEntry)
{
    CReplacePaletteDlg dialog;
    dialog.SetColor(0x35, RGB(1, 2, 3));
    dialog.SetColor(256, RGB(9, 9, 9));  // outside: ignored
    dialog.SetColor(-1, RGB(9, 9, 9));
    EXPECT_EQ(dialog.GetColor(3, 5), RGB(1, 2, 3));
    EXPECT_EQ(dialog.GetColor(0, 0), 0u);
    EXPECT_EQ(dialog.GetColor(16, 0), 0u);
    int order[16];
    dialog.GetOrder(order);
    EXPECT_EQ(std::vector<int>(order, order + 16), Identity());
}

}  // namespace
