// CPropView: the properties pane. It shows the rows (CPropInfo) of the document whose view
// is active in a tree-list control with the columns "Items" and "Parameter", lets the user
// edit them in place and hands every edit back to the document. The pane owns no data: it
// keeps a pointer to the document's row array only while it is among that document's views.
// Documents receive command 17 before a fill, 18 when an edit begins and 16 after a commit
// that no row commit function took.
#pragma once

#include "framework/PropEdit.h"
#include "framework/PropInfo.h"
#include "framework/TreeListCtrl.h"
#include "platform/View.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

class CControlBarEx;
class CDockFrameWndContext;

class CPropView : public CView
{
    DECLARE_DYNCREATE(CPropView)
public:
    enum { TreeListId = 4112, CommentEditorId = 4113, CommentIndent = 15, HintRefill = 26 };
    enum { DefaultFirstWidth = 120, DefaultSecondWidth = 160 };

    CPropView();
    ~CPropView() override;

    // The pane alive now (the last one created), or null.
    static CPropView* GetPane();
    // Where the two column widths are kept between panes (two ints, 0 = none stored); null:
    // the pane keeps none.
    static void SetColumnWidthStore(int* widths);
    // Drops the store if it is widths: its owner is going away and no pane may write there.
    static void ForgetColumnWidthStore(const int* widths);

    // Shows a row array (refilling the tree-list); the pane stays empty for null rows or a
    // first row that is no CPropInfo.
    void SetRows(CPropInfo* rows, int count);
    // Refreshes the value cell of row index from its CPropInfo; the row's item, or null when
    // no item has the row's label.
    CTreeListItem* UpdateRow(int row);
    // Empties the pane and forgets the rows, then lets the active view of the pane's frame
    // fill it again.
    void ClearRows();
    // When doc is the pane's document: leaves it and empties the pane; TRUE when it did.
    BOOL DetachDocument(CDocument* doc);
    // Ends the tree-list's edit (accepting or not) and commits the comment editor's text.
    void EndEdit(BOOL accept);
    // Hint 26 refills; another hint refills only while a refill is pending.
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // What an editing view does when it becomes active: the pane leaves the document it
    // showed and, when rows is not null, shows them for view's document. No pane: nothing.
    static void ActivateForView(CView* view, CPropInfo* rows, int count);
    // The same for a view that shows doc without being one of its views (a tool window).
    static void ActivateForDocument(CView* view, CDocument* doc, CPropInfo* rows, int count);
    // What an editing view does when it is destroyed: the pane lets go of its document when
    // view filled it.
    static void ViewDestroyed(CView* view);

    // State for the documents and the tests.
    CTreeListCtrl* GetTreeList() { return m_tree.GetSafeHwnd() != nullptr ? &m_tree : nullptr; }
    CPropEdit* GetCommentEditor() { return m_comment.get(); }
    CPropInfo* GetRows() const { return m_rows; }
    int GetRowCount() const { return m_rowCount; }
    CView* GetOwnerView() const { return m_ownerView; }
    const CPropLastEdit& GetLastEdit() const { return m_lastEdit; }
    // Sets the refill-pending flag.
    void SetRefillPending(int pending) { m_refillPending = pending; }
    int IsRefillPending() const { return m_refillPending; }

    // The messages of the tree-list and the comment editor.
    LRESULT OnCommitEdit(WPARAM wParam, LPARAM lParam);
    LRESULT OnExpandChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnColumnResized(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditBegin(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommentEditorVisibility(WPARAM wParam, LPARAM lParam);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

private:
    // The rows, or null when the pane is not among their document's views any more.
    CPropInfo* LiveRows() const;
    void SendToDocument(UINT command);
    void CreateCommentEditor(int labelItem);
    void PlaceCommentEditor();
    void DestroyCommentEditor();
    // Empties the tree-list and forgets the rows and the owner view.
    void Forget();
    // Takes the pane out of doc's views, leaving the document open.
    void LeaveDocument(CDocument* doc);
    void CreateTreeList();
    // What a row's item is made of besides its texts: a pane showing rows of the same shapes
    // refreshes the texts of its items in place.
    struct RowShape {
        CString label;
        int parentItem, editable, editKind, colorMode;
        COLORREF colors[5];
        bool operator==(const RowShape& o) const
        {
            return label == o.label && parentItem == o.parentItem && editable == o.editable &&
                   editKind == o.editKind && colorMode == o.colorMode &&
                   std::equal(std::begin(colors), std::end(colors), std::begin(o.colors));
        }
    };
    static std::vector<RowShape> ShapesOf(const CPropInfo* rows, int count);
    // Gives the shown items and the comment editor the rows' texts; false (nothing done to
    // the rest) when an item or the editor is missing.
    bool RefreshShownTexts();
    bool IsCommentBeingTyped() const;
    // The width of text in the tree-list's font.
    int TextWidth(const CString& text);
    // The pixels the list leaves between its left edge and its rows' start.
    int RowMargin();
    // The columns grow to show every label and every value whole (a path is shortened to its
    // room, a file shows its name), and the pane grows to show the columns (FitFrame).
    void FitColumnsToTexts();
    // The docking window around the pane, or null.
    CDockFrameWndContext* FrameContext() const;
    // The width the columns take in the list, its margin before the rows included.
    int ColumnsWidth();
    // The dock bar id (AFX_IDW_DOCKBAR_LEFT or _RIGHT) of the side the pane is docked at; 0
    // when it floats or is docked at the top or bottom.
    UINT DockedSide() const;
    // A shown pane floating, or docked at a side of the main window, grows to show its columns.
    void FitFrame();
    // The pane's floating window as wide as its columns need, within the screen's work area,
    // while it has the width it was first shown with or last grew to here.
    void FitFloatingFrame(CDockFrameWndContext& context);
    // The docked column as wide as the columns need, within half the main window, while it
    // has the width it was docked with at that side or last grew to there.
    void FitDockedColumn(CDockFrameWndContext& context, CControlBarEx& bar);

    CTreeListCtrl m_tree;
    BOOL m_initialised = FALSE;
    CPropInfo* m_rows = nullptr;
    int m_rowCount = 0;
    CDocument* m_rowsDocument = nullptr;
    CPropLastEdit m_lastEdit;
    bool m_lastEditValid = false;
    int m_refillPending = 0;
    std::unique_ptr<CPropEdit> m_comment;
    // The shapes of the rows the items were built from (empty while none are shown).
    std::vector<RowShape> m_shownShapes;
    CView* m_ownerView = nullptr;
    // The columns are being fitted to their texts (their new widths are not stored).
    bool m_fitting = false;
    // The width of the pane's floating window when the columns were last fitted; 0 before.
    int m_grownFrameWidth = 0;
    // The side the docked pane was last fitted at (0: none) and its width then; 0 before.
    UINT m_fittedSide = 0;
    int m_grownDockedWidth = 0;
    // The first fitting of the shown pane is on its way.
    bool m_fitPosted = false;
    // A fitting of the pane docked at another side is on its way.
    bool m_dockFitPosted = false;
};
