// CCellAnimeListBase: the animation list pane of an animation window.
#include "CellAnimeListBase.h"

#include "AnimeFrameCalc.h"
#include "AnimeListOps.h"
#include "AnimePaneSupport.h"
#include "CellAnimeChildFrmBase.h"
#include "CellAnimeViewBase.h"
#include "CellDocBase.h"
#include "ListClipboardKeys.h"

#include "framework/ListViewExData.h"
#include "graphics/CadDataSource.h"
#include "platform/MessageBox.h"
#include "platform/OleDataObject.h"
#include "res/resource.h"

#include <algorithm>

// Shows the document's animations as rows and turns work on the rows into changes of the document.
// Row number and animation index are the same number throughout, so renaming, deleting, moving and
// pasting end in a rebuild of the rows. SelectRow hands a chosen row to the frame as the current
// animation. In-place edits run from PrepareEditor, which fills the control, to CommitEditor,
// which writes the result back. Dragging, dropping and deleting share m_selection and m_insertRow,
// the row before which a drop goes, with -1 for none.
IMPLEMENT_DYNAMIC(CCellAnimeListBase, CListViewEx)

BEGIN_MESSAGE_MAP(CCellAnimeListBase, CListViewEx)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
    ON_COMMAND(ID_LIST_ADD, &CCellAnimeListBase::OnAdd)
    ON_COMMAND(ID_LIST_INSERT, &CCellAnimeListBase::OnInsert)
    ON_COMMAND(ID_LISTVIEW_DELETE, &CCellAnimeListBase::OnDelete)
    ON_COMMAND(ID_APP_SELECT_ALL, &CCellAnimeListBase::OnSelectAll)
    ON_UPDATE_COMMAND_UI(ID_APP_SELECT_ALL, &CCellAnimeListBase::OnUpdateSelectAll)
END_MESSAGE_MAP()

namespace {

// The document's label rule as the copied animations' reader asks it.
class DocumentNameCheck : public IAnimationNameCheck
{
public:
    // Keeps a reference, so the check must not outlive the document; PasteAnimations holds it as a
    // local for one read.
    explicit DocumentNameCheck(CCellDocBase& doc) : m_doc(doc) {}
    int CheckAnimationName(const char* name) override
    {
        int error = 0;
        // Turns the document's yes or no into the reader's form, 0 for an accepted name and
        // otherwise the error code. The -1 stands where CommitEditor passes the row being renamed,
        // as a copied animation has no row yet.
        return m_doc.ValidateAnimationName(name, &error, -1) ? 0 : error;
    }

private:
    CCellDocBase& m_doc;
};

// The "CListViewExData" header of a data object; false without a readable one.
bool ReadListHeader(COleDataObject* data, ListViewExDataHeader& header)
{
    return CListViewEx::ReadListBlock(data, nullptr, &header);
}

}  // namespace

CCellAnimeListBase::CCellAnimeListBase()
{
    SetOrientation(2);
    SetListKind(ListKind);
    SetAppendRow(FALSE);
    SetMultiSelect(TRUE);
}

CCellDocBase* CCellAnimeListBase::GetCellDocument() const { return dynamic_cast<CCellDocBase*>(m_pDocument); }

CCellAnimeChildFrmBase* CCellAnimeListBase::GetAnimeFrame() const
{
    return dynamic_cast<CCellAnimeChildFrmBase*>(GetParentFrame());
}

LRESULT CCellAnimeListBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A swallowed message ends here with 0 and reaches neither the message map nor the base list.
    if (AnimePaneSupport::SwallowsWhileNotLinked(m_pDocument, message))
        return 0;
    return CListViewEx::WindowProc(message, wParam, lParam);
}

void CCellAnimeListBase::ShowMessage(UINT stringId) { AfxMessageBox(stringId, MB_OK | MB_ICONEXCLAMATION); }

// --- rows -----------------------------------------------------------------------------------

void CCellAnimeListBase::RebuildRows()
{
    CCellDocBase* doc = GetCellDocument();
    if (doc == nullptr)
        return;
    // Read before the rows go, to be put back at the end.
    const int old = GetCursorItem();
    // The bars follow the rows once they are all there.
    EnableLayout(FALSE);
    DeleteAllRows();
    // A null animation still gets a row with empty cells; leaving it out would shift the later
    // rows away from their animation indexes.
    for (int i = 0; i < doc->GetAnimationCount(); ++i) {
        CAnimeSequence* animation = doc->GetAnimation(i);
        AddTextCell(ColumnLabel, animation != nullptr ? animation->GetLabel().GetString() : "");
        AddIntCell(ColumnLoop, animation != nullptr ? animation->GetLoop() : 0);
        AddTextCell(ColumnComment, animation != nullptr ? animation->GetComment().GetString() : "");
    }
    // The old row numbers may now name other animations, so no selection is carried over.
    m_selection.clear();
    EnableLayout(TRUE);
    UpdateScrollSizes();
    // Clamps the old cursor to the last row: 4 with three rows left becomes 2. An empty list gives
    // 0.
    MoveCursorTo(std::min(old, std::max(GetRowCount() - 1, 0)), TRUE);
}

void CCellAnimeListBase::OnInitialUpdate() { CListViewEx::OnInitialUpdate(); }

void CCellAnimeListBase::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // Properties are taken over only when this pane is the view being activated, whereas the
    // canvas tick below is told of activation and deactivation alike.
    if (bActivate && pActivateView == this)
        AnimePaneSupport::TakeOverProperties(this);
    CListViewEx::OnActivateView(bActivate, pActivateView, pDeactiveView);
    AnimePaneSupport::RegisterCanvasTick(this, bActivate);
}

void CCellAnimeListBase::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    switch (lHint) {
    case CCellDocBase::HintContentsChanged:
    // A repaint is enough for the list-changed hint here: ReorderSelection and PasteAnimations,
    // which send it, rebuild the rows themselves.
    case CCellDocBase::HintAnimationListChanged: Invalidate(TRUE); break;
    case CCellDocBase::HintAnimationAdded:
    case 14:
        RebuildRows();
        Invalidate(TRUE);
        break;
    default: break;
    }
}

void CCellAnimeListBase::DrawCell(CDC* pDC, int row, int column, const CRect& rect)
{
    const Cell* cell = GetCell(column, row);
    if (cell == nullptr)
        return;
    CString text;
    if (column == ColumnLoop) {
        // The loop cell holds a number and is drawn as a word; a value other than 0 or 1 leaves
        // the cell blank.
        if (cell->value == 0 || cell->value == 1)
            text.LoadString(cell->value == 0 ? IDS_ANIME_LOOP_STOP : IDS_ANIME_LOOP_LOOP);
    } else
        text = cell->text.Left(1024);
    // DT_NOPREFIX draws an ampersand in a label or comment as it stands instead of underlining the
    // next letter.
    DrawCellText(pDC, text, column, rect, DT_NOPREFIX);
}

// --- selection ---------------------------------------------------------------------------------

void CCellAnimeListBase::SelectRow(int row, BOOL add)
{
    // A row that is already selected returns here, so selecting it again does not rewind the
    // canvas through SelectAnimation.
    if (row < 0 || IsRowSelected(row) || GetCellDocument() == nullptr)
        return;
    CCellAnimeChildFrmBase* frame = GetAnimeFrame();
    if (frame == nullptr || !frame->IsAnimationFrame())
        return;
    if (m_selectMakesCurrent)
        frame->SelectAnimation(row, 1);
    // True when this row replaces the selection instead of joining it. The whole list is then
    // repainted, because rows elsewhere may have lost their highlight.
    const bool alone = !(m_multiSelect && (IsKeyHeld(VK_SHIFT) || IsKeyHeld(VK_CONTROL) || add));
    CListViewEx::SelectRow(row, add);
    SortSelection(TRUE);
    if (alone && GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

// Switches m_selectMakesCurrent off for the loop. Otherwise ten rows would mean ten
// SelectAnimation calls, each rebuilding the frame pane and rewinding the canvas, and the last row
// would end up current. Passing TRUE to SelectRow makes the rows add up instead of replacing one
// another.
void CCellAnimeListBase::SelectAll()
{
    m_selectMakesCurrent = FALSE;
    m_selection.clear();
    for (int row = 0; row < GetRowCount(); ++row)
        SelectRow(row, TRUE);
    m_selectMakesCurrent = TRUE;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CCellAnimeListBase::OnUpdateSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// --- editing -----------------------------------------------------------------------------------

BOOL CCellAnimeListBase::IsCharAllowed(UINT ch) const
{
    // Refuses codes above 0x7F in every column and thereby keeps the value within the range
    // isalpha accepts. A label then takes letters alone, so '1' is refused there, while the other
    // columns leave the decision to the base list.
    if (ch > 0x7F)
        return FALSE;
    if (m_cursorColumn == ColumnLabel)
        return std::isalpha((int)ch) != 0;
    return CListViewEx::IsCharAllowed(ch);
}

// Loads the cell's value into the shared edit or combo box. FALSE means there is nothing to edit:
// no animation at the cursor, no control, or a column without an editor.
BOOL CCellAnimeListBase::PrepareEditor(int column)
{
    CCellDocBase* doc = GetCellDocument();
    CAnimeSequence* animation = doc != nullptr ? doc->AnimationAt(m_cursorRow) : nullptr;
    if (animation == nullptr || m_cursorRow >= GetRowCount())
        return FALSE;
    if (column == ColumnLabel || column == ColumnComment) {
        // CommitEditor renames just the cursor row, while it writes a comment or loop mode to all
        // selected rows. A label is therefore not opened on a multiple selection.
        if (column == ColumnLabel && GetSelectedCount() > 1)
            return FALSE;
        CEdit* edit = GetEditBox();
        if (edit == nullptr)
            return FALSE;
        if (column == ColumnLabel)
            edit->SendMessage(EM_LIMITTEXT, MaxLabelLength);
        edit->SetWindowText(column == ColumnLabel ? animation->GetLabel() : animation->GetComment());
        edit->SetSel(0, -1);
        // CommitEditor takes the text only when this flag is set, so closing an untouched editor
        // changes nothing and pushes no undo state.
        edit->SendMessage(EM_SETMODIFY, FALSE);
        return TRUE;
    }
    if (column == ColumnLoop) {
        CComboBox* combo = GetComboBox();
        if (combo == nullptr)
            return FALSE;
        combo->ResetContent();
        // The order of the two entries is fixed: entry 0 is stop and entry 1 is loop, which is how
        // CommitEditor reads GetCurSel.
        CString text;
        text.LoadString(IDS_ANIME_LOOP_STOP);
        combo->AddString(text);
        text.LoadString(IDS_ANIME_LOOP_LOOP);
        combo->AddString(text);
        combo->SetCurSel(animation->GetLoop() ? 1 : 0);
        return TRUE;
    }
    return FALSE;
}

// Returns FALSE only for a refused label, which keeps the editor open. A missing document or
// unchanged text counts as done.
BOOL CCellAnimeListBase::CommitEditor()
{
    CCellDocBase* doc = GetCellDocument();
    if (doc == nullptr)
        return TRUE;
    const int column = m_cursorColumn;
    if (column == ColumnLoop && GetComboBox() != nullptr) {
        // No choice in the combo (-1) is stored as 0, the stop mode.
        const int loop = GetComboBox()->GetCurSel() == 1 ? 1 : 0;
        // The value goes to the whole selection, and the undo state is pushed after the loop: with
        // rows 1, 3 and 5 selected, three animations change in one undo step.
        for (int i = 0; i < GetSelectedCount(); ++i) {
            const int row = GetSelectedRow(i);
            if (CAnimeSequence* animation = doc->GetAnimation(row)) {
                animation->SetLoop(loop);
                doc->SetModifiedFlag(TRUE);
                // Updates the cell in place, as this branch does not rebuild the rows.
                SetCellInt(ColumnLoop, row, loop);
            }
        }
        doc->PushUndoState(0, 0);
    } else if ((column == ColumnComment || column == ColumnLabel) && GetEditBox() != nullptr &&
               GetEditBox()->SendMessage(EM_GETMODIFY) != 0) {
        CString text;
        GetEditBox()->GetWindowText(text);
        if (column == ColumnComment) {
            for (int i = 0; i < GetSelectedCount(); ++i) {
                const int row = GetSelectedRow(i);
                if (CAnimeSequence* animation = doc->GetAnimation(row)) {
                    animation->SetComment(text);
                    doc->SetModifiedFlag(TRUE);
                    doc->NotifyPreviewData();
                    CListViewEx::SetCellText(ColumnComment, row, text);
                }
            }
            doc->PushUndoState(0, 0);
        } else {
            int error = 0;
            // The cursor row goes along as the animation being renamed.
            if (!doc->ValidateAnimationName(text, &error, m_cursorRow)) {
                // The editor stays open with the refused text, all selected, to be corrected.
                static bool showing = false;
                // The flag is static and so shared by all lists of this class. A commit arriving
                // while the message box is up is refused at once, without a second box.
                if (showing)
                    return FALSE;
                // The focus coming back to the editor must not commit (and refuse) once more.
                showing = true;
                ShowMessage(AnimeListOps::LabelErrorString(error));
                // Asked for again after the message box, whose message loop may have let the
                // editor go away.
                CEdit* edit = GetEditBox();
                if (edit != nullptr && edit->GetSafeHwnd() != nullptr) {
                    edit->SetWindowText(text);
                    edit->SetSel(0, -1);
                    // Setting the text clears the modified flag. Without this line the next commit
                    // would find an unmodified editor, skip the check and close as if the refused
                    // label had been settled.
                    edit->SendMessage(EM_SETMODIFY, TRUE);
                    if (CFrameWnd* frame = GetParentFrame())
                        frame->SetActiveView(this);
                    edit->SetFocus();
                }
                showing = false;
                return FALSE;
            }
            doc->SetAnimationName(m_cursorRow, text, 1);
            RebuildRows();
            if (CCellAnimeChildFrmBase* frame = GetAnimeFrame())
                frame->RefillAnimationCombo();
            doc->PushUndoState(0, 0);
        }
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return TRUE;
}

// --- deleting, reordering, copying and pasting ---------------------------------------------------

void CCellAnimeListBase::DeleteSelectedRows()
{
    CCellDocBase* doc = GetCellDocument();
    if (doc == nullptr)
        return;
    // The editor belongs to a row number, so it is put away before the numbers change.
    HideEditor();
    std::vector<int> rows = m_selection;
    // Deletes from the highest row down so that the remaining numbers stay valid. With rows 1 and
    // 3, deleting 1 first would turn 3 into 2, and the second call would hit the wrong animation.
    std::sort(rows.begin(), rows.end(), [](int a, int b) { return a > b; });
    for (int row : rows) {
        doc->DeleteAnimation(row, 0);
        // Keeps the insertion row before the same animation: 4 with rows 3 and 1 deleted goes to 3
        // and then to 2.
        if (m_insertRow >= 0 && row < m_insertRow)
            --m_insertRow;
    }
    doc->NotifyPreviewChanged();
    m_selection.clear();
    UpdateScrollSizes();
    doc->PushUndoState(0, 0);
    RebuildRows();
    if (CCellAnimeChildFrmBase* frame = GetAnimeFrame()) {
        frame->RefillAnimationCombo();
        if (CCellAnimeViewBase* frames = frame->GetFramePane())
            frames->RebuildRows();
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

BOOL CCellAnimeListBase::ReorderSelection()
{
    CCellDocBase* doc = GetCellDocument();
    if (doc == nullptr)
        return FALSE;
    // A copy is taken because the selection is emptied before the animations move; the old numbers
    // are needed as the source rows.
    const std::vector<int> selected = m_selection;
    m_selection.clear();
    const int n = static_cast<int>(selected.size());
    // Reorder works out the moves and has the document carry them out one by one through the
    // callback. It returns the row where the moved block now begins. An insertion row of -1 counts
    // as 0.
    const int c = AnimeListOps::Reorder(selected, std::max(m_insertRow, 0),
                                        [doc](int from, int to) { doc->MoveAnimation(from, to); });
    RebuildRows();
    MoveCursorTo(c, TRUE);
    // Selects the rest of the moved block: three rows landing at 2 put the cursor on 2 and add
    // rows 3 and 4.
    for (int r = c + 1; r < c + n; ++r)
        SelectRow(r, TRUE);
    doc->NotifyViews(CCellDocBase::HintAnimationListChanged, nullptr);
    doc->PushUndoState(0, 0);
    m_insertRow = -1;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    if (CCellAnimeChildFrmBase* frame = GetAnimeFrame()) {
        frame->RefillAnimationCombo();
        if (CCellAnimeViewBase* frames = frame->GetFramePane())
            frames->RebuildRows();
    }
    doc->NotifyPreviewChanged();
    return TRUE;
}

// The base writes the list block first, whose header PasteAnimations reads for the list kind and
// the row count. The animations follow, numbered by their place in the selection and not by row:
// rows 2 and 5 are stored as 0 and 1.
BOOL CCellAnimeListBase::CopySelection(CCadDataSource* pSource)
{
    if (!CListViewEx::CopySelection(pSource))
        return FALSE;
    CCellDocBase* doc = GetCellDocument();
    if (doc == nullptr)
        return TRUE;
    for (int i = 0; i < GetSelectedCount(); ++i)
        if (CAnimeSequence* animation = doc->GetAnimation(GetSelectedRow(i)))
            animation->CopyToClipboard(pSource, i);
    return TRUE;
}

BOOL CCellAnimeListBase::PasteAnimations(COleDataObject* pData, int position)
{
    CCellDocBase* doc = GetCellDocument();
    ListViewExDataHeader header;
    // A block from another kind of list is turned away quietly, before the damage message can come
    // into play.
    if (doc == nullptr || !ReadListHeader(pData, header) || header.listKind != GetListKind())
        return FALSE;
    // Every animation is read and checked before the document changes: a damaged one, or
    // fewer animations than the copied rows, and nothing is pasted.
    DocumentNameCheck check(*doc);
    std::vector<std::unique_ptr<CAnimeSequence>> pasted;
    const int read = CAnimeSequence::ReadAllFromDataObject(*pData, &check, pasted);
    if (read < 0 || static_cast<DWORD>(read) != header.rows) {
        m_insertRow = -1;
        AfxMessageBox(IDS_ANIME_LIST_DAMAGED, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // A frame shows one of this document's cells, as a frame row pasted into the frame list
    // does: another program's block, or one copied from a file of more cells, may name any.
    for (const auto& animation : pasted)
        for (int f = 0; f < animation->GetFrameCount(); ++f)
            animation->SetFrameValue(
                FrameKindCell, f,
                AnimeFrameCalc::ClampCell(animation->GetFrame(f).cell, doc->GetItemCount()));
    // A position equal to the count is allowed and appends: with four animations, 9 becomes 4 and
    // -1 becomes 0.
    position = std::max(0, std::min(position, doc->GetAnimationCount()));
    // Keeps the views from being told of half-filled animations. Notifications must be switched on
    // again on every way out, which is why a failed insert below leaves by break and not by
    // return.
    doc->EnableNotifications(0);
    int done = 0;
    for (const auto& animation : pasted) {
        // Adding done to the position keeps the copied order. When an insert fails, the animations
        // already in place stay, and the rest of the paste goes on with the smaller count.
        if (!doc->InsertAnimation(position + done, 0))
            break;
        // InsertAnimation makes the slot and CopyTo then fills it with the copied animation.
        if (CAnimeSequence* slot = doc->GetAnimation(position + done))
            animation->CopyTo(*slot);
        ++done;
    }
    doc->EnableNotifications(1);
    if (done == 0)
        return FALSE;
    m_insertRow = -1;
    doc->SetModifiedFlag(TRUE);
    doc->NotifyPreviewChanged();
    // The hint object is a number cast to a pointer and must not be dereferenced. It is the index
    // after the last pasted animation: three pasted at 2 give 5, and the cursor then goes to row
    // 4.
    doc->NotifyViews(4, reinterpret_cast<CObject*>(static_cast<INT_PTR>(position + done)));
    doc->NotifyViews(CCellDocBase::HintAnimationListChanged, nullptr);
    RebuildRows();
    m_selection.clear();
    MoveCursorTo(position + done - 1, TRUE);
    if (CCellAnimeChildFrmBase* frame = GetAnimeFrame())
        frame->RefillAnimationCombo();
    doc->PushUndoState(0, 0);
    return TRUE;
}

BOOL CCellAnimeListBase::PasteData(COleDataObject* pDataObject, DWORD dropEffect)
{
    // A move comes from a drag inside this list, so the selected rows are reordered and the data
    // object is not read.
    if (dropEffect == DROPEFFECT_MOVE)
        return ReorderSelection();
    const int position = m_insertRow >= 0 ? m_insertRow : GetCursorItem();
    const BOOL pasted = PasteAnimations(pDataObject, position);
    m_insertRow = -1;
    return pasted;
}

// Looks at the header alone. Whether the animations themselves can be read shows when they are
// pasted.
BOOL CCellAnimeListBase::CanPaste()
{
    COleDataObject clipboard;
    ListViewExDataHeader header;
    return clipboard.AttachClipboard() && ReadListHeader(&clipboard, header) &&
           header.listKind == GetListKind();
}

BOOL CCellAnimeListBase::Paste()
{
    COleDataObject clipboard;
    if (!clipboard.AttachClipboard())
        return FALSE;
    return PasteAnimations(&clipboard, GetCursorItem());
}

DWORD CCellAnimeListBase::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    ListViewExDataHeader header;
    if (!ReadListHeader(pDataObject, header))
        return DROPEFFECT_NONE;
    const int row = InsertRowAt(point.y);
    // Drag-over calls keep coming while the mouse moves, so the list is repainted only when the
    // insertion row changes.
    if (row != m_insertRow) {
        m_insertRow = row;
        Invalidate(FALSE);
    }
    // A move needs a drag begun in this list with Ctrl up. With Ctrl held, or from another window,
    // the drag is a copy.
    return (!m_draggingOut || (dwKeyState & MK_CONTROL) != 0) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

BOOL CCellAnimeListBase::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint)
{
    BOOL done;
    // For effects other than a copy, only a drag begun here may stay a move. ReorderSelection
    // shifts this list's own selected rows, which for a drag from elsewhere would not be the
    // dropped ones, so such a drop is turned into a copy.
    if (dropEffect == DROPEFFECT_COPY) {
        done = PasteAnimations(pDataObject, m_insertRow >= 0 ? m_insertRow : GetCursorItem());
        m_insertRow = -1;
    } else
        done = PasteData(pDataObject, m_draggingOut ? dropEffect : DROPEFFECT_COPY);
    if (done)
        if (CCellDocBase* doc = GetCellDocument())
            doc->PushUndoState(0, 0);
    return done;
}

// --- messages and commands ---------------------------------------------------------------------

void CCellAnimeListBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The order matters: the pane's shared keys come first, then the clipboard keys, and what
    // neither takes goes to the list.
    if (AnimePaneSupport::HandlePaneKeyDown(GetAnimeFrame(), nChar, nFlags, 1))
        return;
    if (SendClipboardKeyCommand(*this, nChar, ::GetKeyState(VK_CONTROL) < 0 || IsKeyHeld(VK_CONTROL)))
        return;
    CListViewEx::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CCellAnimeListBase::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    AnimePaneSupport::HandlePaneKeyUp(nChar);
    CListViewEx::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CCellAnimeListBase::OnContextMenu(CWnd*, CPoint point)
{
    AnimePaneSupport::ShowContextMenu(this, IDR_ANIME_LIST_MENU, point, ID_APP_SELECT_ALL);
}

void CCellAnimeListBase::OnDestroy()
{
    CListViewEx::OnDestroy();
    // Pairs with TakeOverProperties in OnActivateView.
    AnimePaneSupport::ReleaseProperties(this);
}

// Adding and inserting go through the frame, whereas deleting is done by this list itself.
void CCellAnimeListBase::OnAdd()
{
    if (CCellAnimeChildFrmBase* frame = GetAnimeFrame())
        frame->AddAnimation();
}

void CCellAnimeListBase::OnInsert()
{
    if (CCellAnimeChildFrmBase* frame = GetAnimeFrame())
        frame->InsertAnimation();
}

void CCellAnimeListBase::OnDelete() { DeleteSelectedRows(); }
