// The properties pane in the "Properties" tool window of the main frame: a document's nine
// rows shown as eleven items with the comment editor, edits handed back, and the pane
// letting go of the rows when the document leaves it.
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/TessarinApp.h"
#include "framework/PalView.h"
#include "palette/PalDoc.h"
#include "framework/PropView.h"
#include "framework/TreeListEdit.h"
#include "platform/Document.h"
#include "tests/app/MainFrameFixture.h"

#include <memory>

namespace {

// Two groups of three and four rows, the "Comment" row and the comment row last.
class RowsDoc : public CDocument, public IPropertyRowsOwner
{
public:
    RowsDoc()
    {
        m_bAutoDelete = FALSE;  // the test owns it: losing its last view does not delete it
        const char* labels[8] = {"File", "Name", "Update", "Props", "Kind", "Size", "Mode", "Comment"};
        const int parents[8] = {-1, 0, 0, -1, 3, 3, 3, -1};
        for (int i = 0; i < 8; ++i) {
            m_rows[i].m_label = labels[i];
            m_rows[i].m_parentItem = parents[i];
            m_rows[i].m_value = CString("v") + labels[i];
        }
        m_rows[4].m_editable = 1;
        m_rows[4].m_editKind = 3;
        m_rows[4].m_choices.Add("one");
        m_rows[4].m_choices.Add("two");
        m_rows[8].m_editKind = CPropInfo::EditKindComment;
        m_rows[8].m_editable = 1;
        m_rows[8].m_value = "a comment";
    }
    CPropInfo* GetPropertyRows() override { return m_rows; }
    int GetPropertyRowCount() const override { return 9; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == CN_COMMAND && nID >= 16 && nID <= 18) {
            commands.push_back(nID);
            return TRUE;
        }
        return CDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    std::vector<UINT> commands;
    CPropInfo m_rows[9];
};

class PropertiesPaneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CTessarinApp>();
        m_frame = OpenMainFrame<CMainFrame>(*m_app);
        ASSERT_NE(m_frame, nullptr);
        ASSERT_TRUE(m_frame->ShowDockingWindow(ID_VIEW_PROPERTIES));
        PumpMessages();
        m_pane = DYNAMIC_DOWNCAST(CPropView, m_frame->GetDockingView(ID_VIEW_PROPERTIES));
    }
    void TearDown() override
    {
        DestroyMainFrame(*m_app, m_frame);
        m_app.reset();
        DrainMessages();
    }
    std::unique_ptr<CTessarinApp> m_app;
    CMainFrame* m_frame = nullptr;
    CPropView* m_pane = nullptr;
};

TEST_F(PropertiesPaneTest, NineRowsShowAsElevenItemsAndLeaveWithTheirDocument)
{
    ASSERT_NE(m_pane, nullptr);
    ASSERT_EQ(CPropView::GetPane(), m_pane);
    ASSERT_NE(m_pane->GetTreeList(), nullptr);
    EXPECT_TRUE(m_app->IsPropertyPaneView(m_pane));
    auto doc = std::make_unique<RowsDoc>();
    CPalView view;
    doc->AddView(&view);
    CPropView::ActivateForView(&view, doc->GetPropertyRows(), doc->GetPropertyRowCount());
    PumpMessages();
    CTreeListCtrl& tree = *m_pane->GetTreeList();
    EXPECT_EQ(tree.GetItemCount(), 11);
    EXPECT_EQ(doc->commands, std::vector<UINT>{17});
    ASSERT_NE(m_pane->GetCommentEditor(), nullptr);
    CString comment;
    m_pane->GetCommentEditor()->GetWindowText(comment);
    EXPECT_EQ(comment, "a comment");
    CRect editor, client;
    m_pane->GetCommentEditor()->GetWindowRect(&editor);
    tree.ScreenToClient(&editor);
    tree.GetClientRect(&client);
    EXPECT_EQ(editor.left, client.left + 15);

    // A choice edit commits row 4, column 1 and the chosen text; the document hears 18 and 16.
    ASSERT_TRUE(tree.BeginEdit(4, 1));
    CComboBox* combo = tree.GetOpenEditor()->GetCombo();
    ASSERT_NE(combo, nullptr);
    combo->SetCurSel(1);
    tree.EndEdit(TRUE, TRUE);
    EXPECT_EQ(doc->commands, (std::vector<UINT>{17, 18, 16}));
    CPropLastEdit edit;
    ASSERT_TRUE(GetPropLastEdit(edit));
    EXPECT_EQ(edit.row, 4);
    EXPECT_EQ(edit.column, 1);
    EXPECT_EQ(edit.text, "two");

    // Collapsing a group is written back and kept by the next fill.
    tree.Collapse(0);
    EXPECT_EQ(doc->m_rows[0].m_expanded, 0);
    m_pane->OnUpdate(nullptr, CPropView::HintRefill, nullptr);
    EXPECT_EQ(tree.GetItemCount(), 9);

    // The document going (its close detaches the pane) leaves the pane without its rows.
    doc->commands.clear();
    m_app->DetachPropertyPane(m_pane);
    EXPECT_EQ(m_pane->GetRows(), nullptr);
    EXPECT_EQ(m_pane->GetDocument(), nullptr);
    EXPECT_EQ(tree.GetItemCount(), 0);
    doc->RemoveView(&view);
    doc.reset();
    m_pane->OnUpdate(nullptr, CPropView::HintRefill, nullptr);
    EXPECT_EQ(tree.GetItemCount(), 0);
}

TEST_F(PropertiesPaneTest, AViewWithoutRowsLetsThePaneGoOfTheRowsItShowed)
{
    ASSERT_NE(m_pane, nullptr);
    auto doc = std::make_unique<RowsDoc>();
    CPalView view;
    doc->AddView(&view);
    CPropView::ActivateForView(&view, doc->GetPropertyRows(), 9);
    CDocument other;
    other.m_bAutoDelete = FALSE;
    CPalView otherView;
    other.AddView(&otherView);
    CPropView::ActivateForView(&otherView, nullptr, 0);
    EXPECT_EQ(m_pane->GetRows(), nullptr);
    EXPECT_EQ(m_pane->GetTreeList()->GetItemCount(), 0);
    other.RemoveView(&otherView);
    doc->RemoveView(&view);
}

TEST_F(PropertiesPaneTest, AFirstColumnDraggedTo5IsStoredAs15ForTheNextPane)
{
    ASSERT_NE(m_pane, nullptr);
    m_pane->GetTreeList()->SetColumnWidth(0, 5);
    PumpMessages();
    EXPECT_EQ(m_app->m_propertyColumnWidth[0], 15);
}

// A pane made for a plain application object, after a Tessarin application has gone, must not
// write its widths where that application kept them (its memory may belong to others by then).
TEST(PropertiesPaneStoreTest, APaneOfAPlainApplicationWritesNoWidthsIntoAGoneApplication)
{
    int stale[2] = {77, 88};
    CPropView::SetColumnWidthStore(stale);  // as an earlier frame of another application left it
    CWinApp app;
    CMainFrame* frame = OpenMainFrame<CMainFrame>(app);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->ShowDockingWindow(ID_VIEW_PROPERTIES));
    PumpMessages();
    auto* pane = DYNAMIC_DOWNCAST(CPropView, frame->GetDockingView(ID_VIEW_PROPERTIES));
    ASSERT_NE(pane, nullptr);
    pane->GetTreeList()->SetColumnWidth(0, 40);
    PumpMessages();
    DestroyMainFrame(app, frame);
    EXPECT_EQ(77, stale[0]);
    EXPECT_EQ(88, stale[1]);
}

}  // namespace

namespace {

// A palette document made without the new-palette dialog.
class PaneTestPalDoc : public CPalDoc
{
protected:
    BOOL AskPaletteKind(int& kind) override
    {
        kind = 0;
        return TRUE;
    }
};

TEST_F(PropertiesPaneTest, APaletteDocumentsRowsShowCommitAndLeaveWithItsClose)
{
    ASSERT_NE(m_pane, nullptr);
    auto* doc = new PaneTestPalDoc;
    ASSERT_TRUE(doc->OnNewDocument());
    doc->SetComment("first");
    CPalView view;
    doc->AddView(&view);
    view.OnActivateView(TRUE, &view, &view);
    PumpMessages();
    CTreeListCtrl& tree = *m_pane->GetTreeList();
    // Six rows of their own and the comment row's three blank items.
    EXPECT_EQ(tree.GetItemCount(), 9);
    EXPECT_EQ(m_pane->GetRows(), doc->GetPropertyRows());
    ASSERT_NE(m_pane->GetCommentEditor(), nullptr);
    CString shown;
    m_pane->GetCommentEditor()->GetWindowText(shown);
    EXPECT_EQ(shown, "first");
    // The comment editor commits its text as an edit of the comment row.
    m_pane->GetCommentEditor()->SetWindowText("second");
    m_pane->EndEdit(TRUE);
    EXPECT_EQ(doc->GetComment(), "second");
    EXPECT_TRUE(doc->IsModified());
    // Closing the document detaches the pane first: it never touches the freed rows.
    doc->RemoveView(&view);
    doc->SetModifiedFlag(FALSE);
    doc->OnCloseDocument();
    EXPECT_EQ(m_pane->GetRows(), nullptr);
    EXPECT_EQ(m_pane->GetDocument(), nullptr);
    EXPECT_EQ(tree.GetItemCount(), 0);
    m_pane->OnUpdate(nullptr, CPropView::HintRefill, nullptr);
    m_pane->SendMessage(WM_USER + 2);
    EXPECT_EQ(tree.GetItemCount(), 0);
}

}  // namespace
