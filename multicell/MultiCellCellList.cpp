// CCellList: the cell-animation list of the multi-cell window: the rows of the linked cell
// file's animations, their drag onto the canvas and Jump to Reference.
#include "MultiCellCellList.h"

#include "MultiCellChildFrm.h"
#include "MultiCellDoc.h"
#include "MultiCellPaneRules.h"

#include "cell/CellDocBase.h"
#include "cell/ObjDoc.h"
#include "framework/EditViewActivation.h"
#include "framework/PopupMenus.h"
#include "graphics/AnimeSequence.h"

#include <algorithm>
#include "res/resource.h"

// Shows the linked cell file's animations, one row for each, and refills them when the document
// sends one of two hints. Row numbers double as animation indexes, which is what lets the jump
// pass the cursor row straight to the cell document. Printing, and a jump that has no usable row,
// are handed to the canvas. Deleting and clipboard work are blocked twice, as commands and as
// keys.
IMPLEMENT_DYNCREATE(CCellList, CListViewEx)

BEGIN_MESSAGE_MAP(CCellList, CListViewEx)
    ON_COMMAND(CCellList::CmdRefill, &CCellList::OnRefillCommand)
    ON_COMMAND(CCellList::CmdJumpToReference, &CCellList::OnJumpCommand)
    ON_UPDATE_COMMAND_UI(CCellList::CmdJumpToReference, &CCellList::OnUpdateJump)
    // The list is read-only: its clipboard and delete commands are there but never enabled.
    ON_COMMAND_EX(ID_LISTVIEW_DELETE, &CCellList::OnDisabledCommand)
    ON_COMMAND_EX(ID_EDIT_COPY, &CCellList::OnDisabledCommand)
    ON_COMMAND_EX(ID_EDIT_CUT, &CCellList::OnDisabledCommand)
    ON_COMMAND_EX(ID_EDIT_PASTE, &CCellList::OnDisabledCommand)
    ON_UPDATE_COMMAND_UI(ID_LISTVIEW_DELETE, &CCellList::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CCellList::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CCellList::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CCellList::OnUpdateDisabled)
    ON_COMMAND(ID_FILE_PRINT, &CCellList::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CCellList::OnFilePrintPreview)
    ON_WM_KEYDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCellList::CCellList()
{
    SetOrientation(2);
    SetAppendRow(FALSE);
    SetMultiSelect(FALSE);
    SetDropTargetEnabled(FALSE);
    SetDropsFromOtherViews(FALSE);
    SetListKind(ListKind);
    SetMinColumnWidth(10);
    SetSelectCursorRowOnRestore(TRUE);
}

CCellList::~CCellList() = default;

CMultiCellDoc* CCellList::GetMultiCellDocument() const { return dynamic_cast<CMultiCellDoc*>(m_pDocument); }

void CCellList::OnInitialUpdate()
{
    // Layout stays off while the columns are made and comes back on before the rows are filled and
    // the scroll sizes taken.
    EnableLayout(FALSE);
    CListViewEx::OnInitialUpdate();
    // A second initial update finds the columns in place and does not add them again.
    if (GetColumnCount() == 0) {
        CString labelTitle, commentTitle;
        labelTitle.LoadString(IDS_MULTICELL_COLUMN_CELL_ANIM);
        commentTitle.LoadString(IDS_CELL_LIST_COLUMN_COMMENT);
        AddColumn(EditorNone, 0, DT_SINGLELINE | DT_VCENTER | DT_LEFT, LabelWidth, labelTitle);
        AddColumn(EditorNone, 0, DT_SINGLELINE | DT_VCENTER | DT_LEFT, CommentWidth, commentTitle);
        // The default names of the first hundred animations show whole.
        KeepColumnWideFor(0, CCellDocBase::DefaultAnimationName(99));
    }
    EnableLayout(TRUE);
    SetRowNumbers(TRUE);
    RefillCellAnimationList();
    UpdateScrollSizes();
    MoveCursorTo(0, TRUE);
}

void CCellList::RefillCellAnimationList()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    CObjDoc* cells = doc ? doc->GetLinkedCellDocument() : nullptr;
    // Leaving before DeleteAllRows means that rows filled earlier stay when there is no linked
    // cell document.
    if (cells == nullptr)
        return;
    EnableLayout(FALSE);
    DeleteAllRows();
    for (int i = 0; i < cells->GetAnimationCount(); ++i) {
        const CAnimeSequence* animation = cells->GetAnimation(i);
        // A missing animation still gets a row, with empty texts. Skipping it would shift the
        // later rows away from their animation indexes and send JumpToReference to the wrong
        // animation.
        AddTextCell(0, animation ? animation->GetLabel().GetString() : "");
        AddTextCell(1, animation ? animation->GetComment().GetString() : "");
    }
    // The selection follows the cursor, which stays on a row that still exists.
    m_selection.clear();
    EnableLayout(TRUE);
    UpdateScrollSizes();
    // With the cursor on row 7 and 5 rows left, the cursor goes to row 4. An empty list has no row
    // to go to, so the cursor is not moved.
    if (GetRowCount() > 0)
        MoveCursorTo(std::min(m_cursorRow, GetRowCount() - 1), TRUE);
}

void CCellList::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    // Other hints, 0 included, leave the rows alone; OnInitialUpdate therefore fills them itself.
    if (lHint == HintCellFileSet || lHint == HintPlacementsChanged)
        RefillCellAnimationList();
}

BOOL CCellList::IsCellEditable(int, int column) const { return column == 0; }

BOOL CCellList::CanJumpToReference()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    return doc != nullptr && doc->IsReferenceComplete();
}

void CCellList::JumpToReference()
{
    // Tested here too, because the method is public and can be called without the command's
    // enabled state having been asked. Past this point the document is known to exist, so only the
    // cell document is tested below.
    if (!CanJumpToReference())
        return;
    CMultiCellDoc* doc = GetMultiCellDocument();
    CObjDoc* cells = doc->GetLinkedCellDocument();
    // An empty list or a cursor outside the rows falls through to the canvas's own jump.
    if (m_cursorRow >= 0 && m_cursorRow < GetRowCount() && cells != nullptr) {
        cells->ShowAnimationInList(m_cursorRow);
        return;
    }
    SendToCanvas(this, CmdJumpToReference);
}

void CCellList::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // Losing the activation, or another view gaining it, changes neither the properties pane nor
    // the palette; the base hears of each case.
    if (bActivate && pActivateView == this) {
        const CString palette = LinkedPalettePath(GetMultiCellDocument());
        ActivateEditView(this, &palette);
    }
    CListViewEx::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CCellList::OnRefillCommand() { RefillCellAnimationList(); }

void CCellList::OnJumpCommand() { JumpToReference(); }

void CCellList::OnUpdateJump(CCmdUI* pCmdUI) { pCmdUI->Enable(CanJumpToReference()); }

void CCellList::OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

// TRUE marks the command as handled, so it is not routed on to another target that might carry it
// out.
BOOL CCellList::OnDisabledCommand(UINT) { return TRUE; }

void CCellList::OnFilePrint() { SendToCanvas(this, ID_FILE_PRINT); }

void CCellList::OnFilePrintPreview() { SendToCanvas(this, ID_FILE_PRINT_PREVIEW); }

void CCellList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    // Tab moves on to the multi-cell list and is not passed to the base.
    case VK_TAB: FrameFocusPane(1); return;
    // Nothing here is deleted, cleared or put on the clipboard.
    case VK_ESCAPE:
    case VK_DELETE:
    case 'C':
    case 'V':
    // The letters are swallowed with or without Ctrl, as no modifier is tested.
    case 'X': return;
    default: break;
    }
    CListViewEx::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CCellList::OnRButtonUp(UINT, CPoint point) { RunViewContextMenu(*this, ContextMenuId, point); }

BOOL CCellList::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // Hidden before the rows scroll, so that an open editor is not left standing over a different
    // row.
    HideEditor();
    return CListViewEx::OnMouseWheel(nFlags, zDelta, pt);
}

void CCellList::OnDestroy()
{
    CListViewEx::OnDestroy();
    EditViewDestroyed(this);
}

void CCellList::FrameFocusPane(int pane)
{
    // A list outside a multi-cell frame has no panes to walk, and the call does nothing.
    if (CMultiCellChildFrm* frame = MultiCellFrameOf(this))
        frame->FocusPane(pane);
}
