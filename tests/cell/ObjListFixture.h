// The cell list tests share one fixture: an MDI main frame holding a child frame whose view
// is a cell list on a real cell document linked to a real character document with an open
// palette. The list answers key states the test sets, records what it asked of its frame,
// and runs drags and the colour chooser through functions the test gives.
#pragma once

#include <gtest/gtest.h>

#include "CellChrSupport.h"
#include "CellTestSupport.h"

#include "cell/ObjList.h"
#include "platform/Frame.h"
#include "platform/OleDataSource.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"
#include "tests/character/ChrDocTestSupport.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class CTestObjList : public CObjList
{
    DECLARE_DYNCREATE(CTestObjList)
public:
    std::set<int> m_heldKeys;                          // keys the list takes as held
    std::function<DWORD(COleDataSource*)> m_dragLoop;  // runs a drag out of the list
    std::function<BOOL(COLORREF&)> m_chooser;          // the colour chooser (none: cancelled)
    BOOL m_moveAnswer = FALSE;                         // the move dialog: Apply with the offsets
    int m_moveX = 0, m_moveY = 0;
    std::vector<int> m_selectedCells;       // SelectCell calls of the frame
    std::vector<std::string> m_frameCalls;  // the other frame calls, by name
    int m_thumbnailSize = 32;

    std::vector<int> Selection() const
    {
        std::vector<int> rows;
        for (int i = 0; i < GetSelectedCount(); ++i)
            rows.push_back(GetSelectedRow(i));
        return rows;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < GetRowCount(); ++row) {
            CString text;
            GetCellText(1, row, text);
            names.push_back(text.GetString());
        }
        return names;
    }
    IDropTarget* DropTarget() { return &m_dropTarget; }
    using CObjList::m_insertRow;

protected:
    BOOL IsKeyHeld(int virtualKey) const override { return m_heldKeys.count(virtualKey) != 0; }
    DWORD RunDragLoop(COleDataSource* pSource) override
    {
        return m_dragLoop ? m_dragLoop(pSource) : DROPEFFECT_NONE;
    }
    void FrameSelectCell(int index, BOOL) override { m_selectedCells.push_back(index); }
    void FrameFillCellCombo() override { m_frameCalls.push_back("FillCellCombo"); }
    void FrameSelectNextCell(BOOL) override { m_frameCalls.push_back("SelectNextCell"); }
    void FrameSelectPreviousCell(BOOL) override { m_frameCalls.push_back("SelectPreviousCell"); }
    void FrameFocusPane(int pane) override { m_frameCalls.push_back("FocusPane" + std::to_string(pane)); }
    BOOL ChooseLabelColor(COLORREF& color) override { return m_chooser ? m_chooser(color) : FALSE; }
    BOOL AskRelativeMove(int& dx, int& dy) override
    {
        dx = m_moveX;
        dy = m_moveY;
        return m_moveAnswer;
    }
    int GetThumbnailSizeOption() const override { return m_thumbnailSize; }
};

// The character file the cells use and the cell document.
inline const char* ListCharacterPath() { return "C:\\cells\\hero.zcg"; }

class ObjListFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        MakeNewDocument(m_chr, 7);
        m_chr.SetPathName(ListCharacterPath(), FALSE);
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Cell list test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   CRect(0, 0, 900, 700)));
        m_main->ShowWindow(SW_SHOW);
        PrepareDocument(m_doc, "C:\\cells\\hero.zce", 4);
        m_list = OpenList(m_doc, CRect(10, 10, 400, 600));
        ASSERT_NE(m_list, nullptr);
        PumpMessages();
    }
    void TearDown() override
    {
        if (m_main != nullptr && ::IsWindow(m_main->GetSafeHwnd()))
            m_main->DestroyWindow();
        PumpMessages();
    }

    // cells cells named "c<i>", cell i holding one 8 x 8 OBJ of palette i at (8 i, 0), and one
    // animation whose single frame shows cell 0; one clean undo step.
    void PrepareDocument(TestObjDoc& doc, const char* path, int cells)
    {
        doc.SetPathName(path, FALSE);
        doc.m_linked = &m_chr;
        doc.SetLinkedCharFile(ListCharacterPath());
        for (int i = 0; i < cells; ++i) {
            ASSERT_EQ(doc.AddCell(), i);
            doc.GetCell(i)->AddObjValues(0, 8 * i, 0, 1, i, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            doc.SetItemComment(i, ("c" + std::to_string(i)).c_str());
        }
        ASSERT_TRUE(doc.AddAnimation(0, 0));
        doc.CAssocDoc::SetModifiedFlag(FALSE);
        ASSERT_EQ(doc.PushUndoState(0, 1), 1);
    }

    // A new child frame with a cell list on doc, at rect in the main frame.
    CTestObjList* OpenList(CDocument& doc, const CRect& rect)
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTestObjList);
        context.m_pCurrentDoc = &doc;
        auto* frame = new CMDIChildWnd;
        if (!frame->Create(nullptr, "Cells", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, m_main,
                           &context))
            return nullptr;
        frame->InitialUpdateFrame(&doc, TRUE);
        return DYNAMIC_DOWNCAST(CTestObjList, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    }

    // Client point in the middle of a cell of the list.
    static CPoint CellPoint(CTestObjList* list, int column, int row)
    {
        const CRect rect = list->GetCellRect(column, row);
        const CPoint scroll = list->GetScrollPosition();
        const int h = list->GetRowHeight();
        return CPoint(rect.CenterPoint().x - scroll.x, rect.CenterPoint().y - (scroll.y / h) * h);
    }
    static void Click(CWnd* view, CPoint point, UINT keys = 0)
    {
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(point.x, point.y));
        view->SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(point.x, point.y));
    }
    static void Key(CWnd* view, UINT key) { view->SendMessage(WM_KEYDOWN, key, 0); }
    static void Command(CWnd* view, UINT id) { view->SendMessage(WM_COMMAND, id); }
    // Selects rows by clicks, the first plainly and the others with Ctrl.
    void SelectRows(CTestObjList* list, const std::vector<int>& rows)
    {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i > 0)
                list->m_heldKeys = {VK_CONTROL};
            Click(list, CellPoint(list, 0, rows[i]), i > 0 ? MK_CONTROL : 0);
        }
        list->m_heldKeys.clear();
    }
    std::vector<std::string> CellNames(CObjDoc& doc)
    {
        std::vector<std::string> names;
        for (int i = 0; i < doc.GetCellCount(); ++i)
            names.push_back(doc.GetItemComment(i));
        return names;
    }

    MessageBoxRecorder m_boxes;
    OnePaletteLinks m_palettes;
    TestChrDoc m_chr;
    ChrDocLookup m_lookup{m_chr};
    TestObjDoc m_doc;
    CMDIFrameWnd* m_main = nullptr;
    CTestObjList* m_list = nullptr;
};
