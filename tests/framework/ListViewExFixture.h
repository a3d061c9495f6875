// The list view tests share one test list: an MDI main frame holding child frames whose
// view is a three-column list (a text column, a digits-only column, a drop-down column) on
// a test document. The list edits its cells, reports what it printed, answers key states
// the test sets, and runs drags through a function the test gives.
#pragma once

#include <gtest/gtest.h>

#include "framework/ListViewEx.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/OleDataSource.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"

#include <functional>
#include <set>
#include <utility>
#include <vector>

class CListTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CListTestDoc)
};

class CTestListView : public CListViewEx
{
    DECLARE_DYNCREATE(CTestListView)
public:
    CTestListView()
    {
        SetOrientation(2);
        SetListKind(5);
    }
    std::set<int> m_heldKeys;                          // keys the list takes as held
    std::function<DWORD(COleDataSource*)> m_dragLoop;  // runs a drag out of the list
    BOOL m_allowEditing = TRUE;                        // PrepareEditor's answer
    BOOL m_refuseCommit = FALSE;                       // CommitEditor refuses
    int m_commits = 0, m_changes = 0;
    std::vector<std::pair<int, int>> m_printedRows;  // (page index, row) of printed rows
    int m_paintedCells = 0;

    void OnInitialUpdate() override
    {
        EnableLayout(FALSE);
        CListViewEx::OnInitialUpdate();
        AddColumn(EditorEdit, WS_CHILD | WS_BORDER | ES_CENTER, DT_SINGLELINE | DT_VCENTER | DT_CENTER, 60,
                  "Name");
        AddColumn(EditorEdit, WS_CHILD | WS_BORDER | ES_NUMBER, DT_SINGLELINE | DT_VCENTER, 50, "Value");
        AddColumn(EditorCombo, WS_CHILD | WS_VSCROLL | WS_BORDER | CBS_DROPDOWNLIST,
                  DT_SINGLELINE | DT_VCENTER | DT_CENTER, 70, "Kind");
        EnableLayout(TRUE);
        SetRowNumbers(TRUE);
        UpdateScrollSizes();
    }
    // Appends rows "r<i>", i, "A" for i = first .. first + count - 1.
    void AddRows(int count, int first = 0)
    {
        EnableLayout(FALSE);
        for (int i = first; i < first + count; ++i) {
            CString name;
            name.Format("r%d", i);
            AddTextCell(0, name);
            AddIntCell(1, i);
            AddTextCell(2, "A");
        }
        EnableLayout(TRUE);
        UpdateScrollSizes();
    }
    // The texts of column 0, top to bottom.
    std::vector<CString> Names() const
    {
        std::vector<CString> names;
        for (int row = 0; row < GetCellCount(0); ++row) {
            CString text;
            GetCellText(0, row, text);
            names.push_back(text);
        }
        return names;
    }
    std::vector<int> Selection() const
    {
        std::vector<int> rows;
        for (int i = 0; i < GetSelectedCount(); ++i)
            rows.push_back(GetSelectedRow(i));
        return rows;
    }
    IDropTarget* DropTarget() { return &m_dropTarget; }
    int HoveredDivider() const { return m_hoveredDivider; }

    BOOL PrepareEditor(int column) override
    {
        CString text;
        GetCellText(column, GetCursorItem(), text);
        if (column == 2 && GetComboBox() != nullptr) {
            for (const char* choice : {"A", "B", "C"})
                GetComboBox()->AddString(choice);
            GetComboBox()->SendMessage(CB_SELECTSTRING, (WPARAM)-1, (LPARAM)text.GetString());
        } else if (GetEditBox() != nullptr) {
            GetEditBox()->SetWindowText(text);
        }
        return m_allowEditing;
    }
    BOOL CommitEditor() override
    {
        if (m_refuseCommit)
            return FALSE;
        ++m_commits;
        CString text;
        if (GetColumnEditorKind(GetCursorSubItem()) == EditorCombo)
            GetComboBox()->GetWindowText(text);
        else
            GetEditBox()->GetWindowText(text);
        if (GetCursorItem() == GetRowCount()) {
            AddTextCell(0, "");
            AddIntCell(1, 0);
            AddTextCell(2, "A");
        }
        if (GetCursorSubItem() == 1)
            SetCellInt(1, GetCursorItem(), std::atoi(text.GetString()));
        else
            SetCellText(GetCursorSubItem(), GetCursorItem(), text);
        return TRUE;
    }
    void OnEditorChanged() override { ++m_changes; }
    void DrawCell(CDC* pDC, int row, int column, const CRect& rect) override
    {
        ++m_paintedCells;
        if (m_bPrinting && column == 0)
            m_printedRows.emplace_back(GetPageIndex(), row);
        CListViewEx::DrawCell(pDC, row, column, rect);
    }

protected:
    BOOL IsKeyHeld(int virtualKey) const override { return m_heldKeys.count(virtualKey) != 0; }
    DWORD RunDragLoop(COleDataSource* pSource) override
    {
        return m_dragLoop ? m_dragLoop(pSource) : DROPEFFECT_NONE;
    }
};

// The MDI main frame with one list frame on a test document.
class ListViewFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "List test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   CRect(0, 0, 900, 700)));
        m_main->ShowWindow(SW_SHOW);
        m_doc = new CListTestDoc;
        m_doc->m_bAutoDelete = FALSE;
        m_view = OpenList(CRect(10, 10, 400, 400));
        ASSERT_NE(m_view, nullptr);
        PumpMessages();
    }
    void TearDown() override
    {
        if (m_main != nullptr && ::IsWindow(m_main->GetSafeHwnd()))
            m_main->DestroyWindow();
        delete m_doc;
        PumpMessages();
    }

    // A new child frame with a test list, at rect in the main frame.
    CTestListView* OpenList(const CRect& rect)
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTestListView);
        context.m_pCurrentDoc = m_doc;
        auto* frame = new CMDIChildWnd;
        if (!frame->Create(nullptr, "List", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, m_main,
                           &context))
            return nullptr;
        frame->InitialUpdateFrame(m_doc, TRUE);
        return DYNAMIC_DOWNCAST(CTestListView, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    }

    // Client point in the middle of a cell (scroll position taken into account).
    static CPoint CellPoint(CTestListView* view, int column, int row)
    {
        CRect rect = view->GetCellRect(column, row);
        const CPoint scroll = view->GetScrollPosition();
        const int h = view->GetRowHeight();
        return CPoint(rect.CenterPoint().x - scroll.x, rect.CenterPoint().y - (scroll.y / h) * h);
    }
    static void Click(CWnd* view, CPoint point, UINT keys = 0)
    {
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(point.x, point.y));
        view->SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(point.x, point.y));
    }
    static void Key(CWnd* view, UINT key) { view->SendMessage(WM_KEYDOWN, key, 0); }

    MessageBoxRecorder m_boxes;
    CMDIFrameWnd* m_main = nullptr;
    CListTestDoc* m_doc = nullptr;
    CTestListView* m_view = nullptr;
};
