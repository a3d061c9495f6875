// CCellAnimeViewBase: the frame list pane of an animation window.
#include "CellAnimeViewBase.h"

#include "AnimeFrameCalc.h"
#include "AnimePaneSupport.h"
#include "CellAnimeChildFrmBase.h"
#include "CellAnimeOptionBar.h"
#include "CellDocBase.h"
#include "ListClipboardKeys.h"
#include "framework/TypedNumbers.h"

#include "graphics/CadDataSource.h"
#include "platform/MessageBox.h"
#include "platform/OleDataObject.h"
#include "res/resource.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Shows the frames of the window's current animation as list rows and carries each edit back into
// the document's animation. The animation holds the data: edits change a frame first, and the row
// is then filled from that frame through the base class's cell functions. The selection works the
// same way, because the frames carry marks and m_selection is rebuilt from them. Functions that
// handle one cell or row mostly leave the modified flag and the undo state to the command that
// calls them, so that a command over many rows can end as one undo step.
IMPLEMENT_DYNAMIC(CCellAnimeViewBase, CListViewEx)

BEGIN_MESSAGE_MAP(CCellAnimeViewBase, CListViewEx)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
    ON_COMMAND(ID_LIST_ADD, &CCellAnimeViewBase::OnAdd)
    ON_COMMAND(ID_LIST_INSERT, &CCellAnimeViewBase::OnInsert)
    ON_COMMAND(ID_LISTVIEW_DELETE, &CCellAnimeViewBase::OnDelete)
    ON_COMMAND(ID_APP_SELECT_ALL, &CCellAnimeViewBase::OnSelectAll)
    ON_COMMAND(ID_ANIME_FLIP, &CCellAnimeViewBase::OnFlip)
    ON_UPDATE_COMMAND_UI(ID_ANIME_FLIP, &CCellAnimeViewBase::OnUpdateFlip)
    ON_COMMAND(ID_ANIME_CALC_APPLY, &CCellAnimeViewBase::OnCalculate)
    ON_UPDATE_COMMAND_UI(ID_ANIME_CALC_APPLY, &CCellAnimeViewBase::OnUpdateCalculate)
    ON_COMMAND(ID_JUMP_TO_REFERENCE, &CCellAnimeViewBase::OnJumpToReference)
    ON_UPDATE_COMMAND_UI(ID_JUMP_TO_REFERENCE, &CCellAnimeViewBase::OnUpdateJumpToReference)
END_MESSAGE_MAP()

namespace {

using AnimeFrameCalc::FrameColumnText;

// The most rows a paste selects.
const int kMaxRows = 4096;

}  // namespace

CCellAnimeViewBase::CCellAnimeViewBase()
{
    SetOrientation(2);
    SetListKind(ListKind);
    SetMultiSelect(TRUE);
}

CCellAnimeViewBase::~CCellAnimeViewBase() = default;

// Gives nullptr when the view has no document or one of another class, so callers test the result
// before use.
CCellDocBase* CCellAnimeViewBase::GetCellDocument() const { return dynamic_cast<CCellDocBase*>(m_pDocument); }

CCellAnimeChildFrmBase* CCellAnimeViewBase::GetAnimeFrame() const
{
    return dynamic_cast<CCellAnimeChildFrmBase*>(GetParentFrame());
}

// Asks the frame window each time and also stores the answer in m_shownAnimation, which OnDestroy
// reads later. The index is -1 when there is no frame window.
int CCellAnimeViewBase::GetAnimationIndex()
{
    CCellAnimeChildFrmBase* frame = GetAnimeFrame();
    m_shownAnimation = frame != nullptr ? frame->GetCurrentAnimation() : -1;
    return m_shownAnimation;
}

// Looks the animation up afresh on each call, so a change of the window's current animation takes
// effect at the next call. Callers must expect nullptr when the document or the frame window is
// absent.
CAnimeSequence* CCellAnimeViewBase::GetAnimation()
{
    CCellDocBase* doc = GetCellDocument();
    const int index = GetAnimationIndex();
    return doc != nullptr && index >= 0 ? doc->GetAnimation(index) : nullptr;
}

BOOL CCellAnimeViewBase::IsLinkReady() const
{
    CCellDocBase* doc = GetCellDocument();
    return doc != nullptr && doc->IsLinkReady();
}

// This runs ahead of the message map, so a swallowed message reaches neither the handlers below
// nor the base list.
LRESULT CCellAnimeViewBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (AnimePaneSupport::SwallowsWhileNotLinked(m_pDocument, message))
        return 0;
    return CListViewEx::WindowProc(message, wParam, lParam);
}

void CCellAnimeViewBase::Repaint()
{
    // The view functions can run without a window; UpdateWindow paints at once instead of waiting
    // for the next paint message.
    if (GetSafeHwnd() != nullptr) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

namespace {

void RedrawCanvas(CCellAnimeChildFrmBase* frame)
{
    if (frame != nullptr)
        frame->RedrawPane(CCellAnimeChildFrmBase::PaneCanvas);
}

void UpdateTitle(CCellAnimeChildFrmBase* frame)
{
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->OnUpdateFrameTitle(TRUE);
}

}  // namespace

// --- rows ----------------------------------------------------------------------------------------

void CCellAnimeViewBase::AppendRowCells(const CAnimeFrame& frame)
{
    CListViewEx::AddIntCell(0, frame.cell);
    CListViewEx::AddIntCell(1, frame.duration);
    for (int c = 2; c < ColumnCount; ++c)
        CListViewEx::AddTextCell(c, FrameColumnText(frame, c));
}

// The base class's functions are named explicitly because this class's own InsertIntCell would
// insert a second frame for column 0. The frame must already stand in the animation at this row.
// Columns 0 and 1 are kept as numbers, the others as finished text.
void CCellAnimeViewBase::InsertRowCells(int row, const CAnimeFrame& frame)
{
    CListViewEx::InsertIntCell(0, row, frame.cell);
    CListViewEx::InsertIntCell(1, row, frame.duration);
    for (int c = 2; c < ColumnCount; ++c)
        CListViewEx::InsertTextCell(c, row, FrameColumnText(frame, c));
}

// Throws all rows away and fills them again from the animation. The selection survives because it
// is read back from the frames' marks, not from the old row numbers. Without an animation the list
// stays empty, and layout is still switched on again.
void CCellAnimeViewBase::RebuildRows()
{
    CAnimeSequence* animation = GetAnimation();
    const int old = GetCursorItem();
    m_selection.clear();
    // The bars follow the rows once they are all there.
    EnableLayout(FALSE);
    DeleteAllRows();
    if (animation == nullptr) {
        EnableLayout(TRUE);
        UpdateScrollSizes();
        return;
    }
    for (int i = 0; i < animation->GetFrameCount(); ++i)
        AppendRowCells(animation->GetFrame(i));
    SyncSelectionFromMarks();
    EnableLayout(TRUE);
    UpdateScrollSizes();
    const int count = animation->GetFrameCount();
    // The cursor stays on its row if that still exists. With the old cursor at 9 and 5 frames left
    // it goes to min(9, 4) = 4, and an empty animation puts it at 0.
    MoveCursorTo(count == 0 ? 0 : std::min(old, count - 1), TRUE);
}

// Copies from the frame to the list, never the other way; column -1 stands for the whole row. It
// must use the base setters, since SetCellText of this class calls RefreshCell itself and the two
// would call each other without end.
void CCellAnimeViewBase::RefreshCell(int column, int row)
{
    CAnimeSequence* animation = GetAnimation();
    if (animation == nullptr || row < 0 || row >= animation->GetFrameCount())
        return;
    const CAnimeFrame& frame = animation->GetFrame(row);
    for (int c = 0; c < ColumnCount; ++c) {
        if (column != -1 && column != c)
            continue;
        if (c == 0)
            CListViewEx::SetCellInt(0, row, frame.cell);
        else if (c == 1)
            CListViewEx::SetCellInt(1, row, frame.duration);
        else
            CListViewEx::SetCellText(c, row, FrameColumnText(frame, c));
    }
}

// With add FALSE no frame is made: the last frame already in the animation only gets its row, so
// there must be one. With add TRUE the new frame is recorded as an undo step of its own.
void CCellAnimeViewBase::AppendDefaultFrame(BOOL add, BOOL moveCursor)
{
    CAnimeSequence* animation = GetAnimation();
    CCellDocBase* doc = GetCellDocument();
    if (animation == nullptr || doc == nullptr)
        return;
    if (add) {
        // The result -1 means that the animation took no frame. The cursor then goes one past the
        // last row, and neither the document nor the undo states are touched.
        if (animation->AddFrame(0, 0, 1.0f, 1.0f, 0.0f, 0, 0, "") == -1) {
            if (moveCursor)
                MoveCursorTo(GetRowCount(), TRUE);
            return;
        }
        doc->SetModifiedFlag(TRUE);
        doc->PushUndoState(0, 0);
        UpdateTitle(GetAnimeFrame());
    }
    AppendRowCells(animation->GetFrame(animation->GetFrameCount() - 1));
    UpdateScrollSizes();
    if (moveCursor)
        MoveCursorTo(GetRowCount() - 1, TRUE);
    RedrawCanvas(GetAnimeFrame());
}

// Works at the cursor row. A cursor just past the last frame is allowed and puts the frame at the
// end. The cursor itself is not moved here; OnInsert does that.
void CCellAnimeViewBase::InsertDefaultFrameRow(BOOL add)
{
    CAnimeSequence* animation = GetAnimation();
    CCellDocBase* doc = GetCellDocument();
    const int row = GetCursorItem();
    if (animation == nullptr || doc == nullptr || row < 0 || row > animation->GetFrameCount())
        return;
    if (add) {
        if (!animation->InsertFrame(row, 0, 0, 1.0f, 1.0f, 0.0f, 0, 0, ""))
            return;
        doc->SetModifiedFlag(TRUE);
        doc->PushUndoState(0, 0);
        UpdateTitle(GetAnimeFrame());
    }
    // The row is built from the stored frame, so the list shows what the animation holds and not
    // the arguments given above.
    InsertRowCells(row, animation->GetFrame(row));
    UpdateScrollSizes();
    RedrawCanvas(GetAnimeFrame());
}

// Both rows are read again after the swap. No undo state is pushed here, because FlipSelection
// swaps several pairs and pushes one for all of them.
void CCellAnimeViewBase::SwapRows(int a, int b)
{
    CAnimeSequence* animation = GetAnimation();
    if (animation == nullptr || !animation->SwapFrames(a, b))
        return;
    RefreshCell(-1, a);
    RefreshCell(-1, b);
}

// Rebuilds m_selection in ascending row order. The second bound matters while the list has fewer
// rows than the animation has frames, since a selected index must name an existing row.
void CCellAnimeViewBase::SyncSelectionFromMarks()
{
    m_selection.clear();
    CAnimeSequence* animation = GetAnimation();
    if (animation == nullptr)
        return;
    for (int i = 0; i < animation->GetFrameCount() && i < GetRowCount(); ++i)
        if (animation->GetFrame(i).mark != 0)
            m_selection.push_back(i);
}

// Columns 0 to 6 hold numbers; the comment column has nothing to step. The undo states come from
// IncrementCell and DecrementCell, one for each row whose value changed, so none is pushed here.
void CCellAnimeViewBase::StepSelectedValues(BOOL up)
{
    const int column = GetCursorSubItem();
    if (column < 0 || column > 6)
        return;
    for (int i = 0; i < GetSelectedCount(); ++i) {
        if (up)
            IncrementCell(column, GetSelectedRow(i));
        else
            DecrementCell(column, GetSelectedRow(i));
    }
    Repaint();
    RedrawCanvas(GetAnimeFrame());
    if (CCellDocBase* doc = GetCellDocument())
        doc->SetModifiedFlag(TRUE);
}

// With 5 rows, row 4 goes on to row 0, and so does a cursor standing past the last row.
void CCellAnimeViewBase::CursorDownWrap()
{
    const int count = GetCellCount(0);
    if (count <= 0)
        return;
    MoveCursorTo(GetCursorItem() + 1 >= count ? 0 : GetCursorItem() + 1, TRUE);
    Invalidate(FALSE);
}

// With 5 rows, row 0 goes to row 4. A cursor at 5, past the last row, also goes to row 4, while
// row 3 goes to row 2.
void CCellAnimeViewBase::CursorUpWrap()
{
    const int count = GetCellCount(0);
    if (count <= 0)
        return;
    MoveCursorTo(GetCursorItem() <= 0 || GetCursorItem() >= count ? count - 1 : GetCursorItem() - 1, TRUE);
    Invalidate(FALSE);
}

// --- cells -----------------------------------------------------------------------------------------

BOOL CCellAnimeViewBase::InsertIntCell(int column, int row, int value)
{
    CAnimeSequence* animation = GetAnimation();
    CCellDocBase* doc = GetCellDocument();
    if (animation == nullptr || doc == nullptr)
        return -1;
    // Column 0 creates the frame, with defaults for its other values, while column 1 only sets the
    // duration of a frame that is there already. When a row is filled cell by cell, column 0
    // therefore has to come first.
    if (column == 0) {
        if (row < 0 || row > animation->GetFrameCount() ||
            !animation->InsertFrame(row, AnimeFrameCalc::ClampCell(value, doc->GetItemCount()), 0, 1.0f, 1.0f,
                                    0.0f, 0, 0, ""))
            return 0;
        // The cell number may have been clamped to the document's items, so the stored one is read
        // back for the list.
        value = animation->GetFrame(row).cell;
    } else if (column == 1) {
        if (row < 0 || row >= animation->GetFrameCount())
            return 0;
        value = AnimeFrameCalc::ClampDuration(value);
        animation->SetFrameValue(FrameKindDuration, row, value);
    }
    return CListViewEx::InsertIntCell(column, row, value);
}

BOOL CCellAnimeViewBase::InsertNumberCell(int column, int row, int value)
{
    if (GetAnimation() == nullptr)
        return 0;
    return InsertIntCell(column, row, value);
}

// Needs the frame to exist already, as column 0 creates it. The list receives the frame's own
// wording of the value, which can differ from the text passed in.
BOOL CCellAnimeViewBase::InsertTextCell(int column, int row, LPCTSTR text)
{
    CAnimeSequence* animation = GetAnimation();
    if (animation == nullptr || row < 0 || row >= animation->GetFrameCount() || column < 2 ||
        column >= ColumnCount)
        return 0;
    animation->SetFrameValueFromText(column, row, text != nullptr ? text : "");
    return CListViewEx::InsertTextCell(column, row, FrameColumnText(animation->GetFrame(row), column));
}

// The value is stored as given, without clamping, so callers check the range first, as
// CommitEditor does. Only columns 0 and 1 reach the animation here. The modified flag and the undo
// state are left to the caller.
void CCellAnimeViewBase::SetCellInt(int column, int row, int value)
{
    CAnimeSequence* animation = GetAnimation();
    if (animation == nullptr || row < 0 || row >= animation->GetFrameCount())
        return;
    if (column == 0 || column == 1)
        animation->SetFrameValue(column == 0 ? FrameKindCell : FrameKindDuration, row, value);
    CListViewEx::SetCellInt(column, row, value);
    RedrawCanvas(GetAnimeFrame());
}

void CCellAnimeViewBase::SetCellText(int column, int row, LPCTSTR text)
{
    CCellDocBase* doc = GetCellDocument();
    CAnimeSequence* animation = GetAnimation();
    if (animation == nullptr || doc == nullptr)
        return;
    // Only a change that was applied is shown, and it is shown by reading the frame back. The
    // caller sets the modified flag and pushes the undo state once for all its rows.
    if (AnimeFrameCalc::ApplyFrameText(animation, column, row, text, doc->GetItemCount())) {
        RefreshCell(column, row);
        RedrawCanvas(GetAnimeFrame());
    }
}

// An undo state is pushed only when the value really changed. Stepping three selected rows can
// therefore leave three undo states.
void CCellAnimeViewBase::IncrementCell(int column, int row)
{
    CCellDocBase* doc = GetCellDocument();
    CAnimeSequence* animation = GetAnimation();
    if (animation == nullptr || doc == nullptr || row < 0 || row >= animation->GetFrameCount())
        return;
    if (animation->IncrementFrameValue(column, row, doc->GetItemCount()))
        doc->PushUndoState(1, 0);
    RefreshCell(column, row);
}

void CCellAnimeViewBase::DecrementCell(int column, int row)
{
    CCellDocBase* doc = GetCellDocument();
    CAnimeSequence* animation = GetAnimation();
    if (animation == nullptr || doc == nullptr || row < 0 || row >= animation->GetFrameCount())
        return;
    if (animation->DecrementFrameValue(column, row))
        doc->PushUndoState(1, 0);
    RefreshCell(column, row);
}

// Frame and row go together so that row numbers and frame numbers keep matching. A row number
// outside the animation's frames is passed on to the base class alone.
void CCellAnimeViewBase::DeleteRow(int row)
{
    CAnimeSequence* animation = GetAnimation();
    if (animation != nullptr && row >= 0 && row < animation->GetFrameCount())
        animation->RemoveFrame(row);
    CListViewEx::DeleteRow(row);
}

void CCellAnimeViewBase::DeleteSelectedRows()
{
    HideEditor();
    // Noted before the rows go, because afterwards the selection no longer tells whether anything
    // was deleted. With nothing selected, no undo state is pushed.
    const bool had = !m_selection.empty();
    CListViewEx::DeleteSelectedRows();
    if (had)
        if (CCellDocBase* doc = GetCellDocument()) {
            doc->SetModifiedFlag(TRUE);
            doc->PushUndoState(0, 0);
        }
    SelectCursorRow();
    UpdateTitle(GetAnimeFrame());
    RedrawCanvas(GetAnimeFrame());
}

// Takes out the source rows of a move without setting the modified flag or pushing an undo state.
// The insertion that follows in PasteBlock belongs to the same action, and OnDrop records both as
// one step.
void CCellAnimeViewBase::RemoveMovedRows()
{
    HideEditor();
    CListViewEx::DeleteSelectedRows();
    SelectCursorRow();
}

BOOL CCellAnimeViewBase::HasSelection() const { return IsLinkReady() && !m_selection.empty(); }

BOOL CCellAnimeViewBase::CanPaste() { return IsLinkReady() && CListViewEx::CanPaste(); }

// --- cursor and selection --------------------------------------------------------------------

void CCellAnimeViewBase::MoveCursorTo(int row, BOOL)
{
    // The flag passed by the caller is ignored and the base class always gets TRUE. The frame
    // window is then told the cursor's actual position, not the requested row, since the request
    // may lie far beyond the end, as with the 10000 of the Escape key.
    CListViewEx::MoveCursorTo(row, TRUE);
    if (CCellAnimeChildFrmBase* frame = GetAnimeFrame())
        frame->ShowFrame(GetCursorItem());
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CCellAnimeViewBase::MarkOnly(int row)
{
    CAnimeSequence* animation = GetAnimation();
    if (animation == nullptr)
        return;
    animation->ClearMarks();
    animation->MarkFrame(row);
}

// Changes the marks first and then derives m_selection from them; row -1 clears both. A row that
// is already selected leaves everything as it is, even with Shift held. A plain selection replaces
// the old one and sets the anchor, while Ctrl or add only adds the row and leaves the anchor where
// it was.
void CCellAnimeViewBase::SelectRow(int row, BOOL add)
{
    CAnimeSequence* animation = GetAnimation();
    if (animation == nullptr) {
        CListViewEx::SelectRow(row, add);
        return;
    }
    if (row == -1) {
        animation->ClearMarks();
        SyncSelectionFromMarks();
        return;
    }
    if (row < 0 || IsRowSelected(row))
        return;
    if (IsKeyHeld(VK_SHIFT) && m_anchor != -1 && !m_selection.empty()) {
        animation->ClearMarks();
        const int step = row >= m_anchor ? 1 : -1;
        // The end test comes after the marking, so the target row is included in either direction.
        // With the anchor at 6 and row 3 the step is -1 and rows 6, 5, 4 and 3 are marked. The
        // anchor stays, so the next Shift selection starts from it again.
        for (int r = m_anchor;; r += step) {
            animation->MarkFrame(r);
            if (r == row)
                break;
        }
    } else if (!IsKeyHeld(VK_CONTROL) && !add) {
        MarkOnly(row);
        m_anchor = row;
    } else {
        animation->MarkFrame(row);
    }
    SyncSelectionFromMarks();
}

void CCellAnimeViewBase::SelectAll()
{
    CAnimeSequence* animation = GetAnimation();
    if (animation == nullptr)
        return;
    for (int i = 0; i < animation->GetFrameCount(); ++i)
        animation->MarkFrame(i);
    // A Shift selection made afterwards extends from the first row.
    m_anchor = 0;
    SyncSelectionFromMarks();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

// The frame window has to follow the cursor here too, as it does in MoveCursorTo.
void CCellAnimeViewBase::MoveCursorNext()
{
    CListViewEx::MoveCursorNext();
    if (CCellAnimeChildFrmBase* frame = GetAnimeFrame())
        frame->ShowFrame(GetCursorItem());
}

void CCellAnimeViewBase::MoveCursorPrev()
{
    CListViewEx::MoveCursorPrev();
    if (CCellAnimeChildFrmBase* frame = GetAnimeFrame())
        frame->ShowFrame(GetCursorItem());
}

// --- editing -------------------------------------------------------------------------------------

BOOL CCellAnimeViewBase::IsCharAllowed(UINT ch) const
{
    // This test must come first: isxdigit is defined only for values of an unsigned char and EOF,
    // so larger character codes must not reach it.
    if (ch > 0x7F)
        return FALSE;
    if (m_cursorColumn == 0)
        return std::isxdigit((int)ch) != 0;
    // This filters single characters only. Whether the finished text is a number within the
    // column's range is decided in CommitEditor.
    if (m_cursorColumn >= 1 && m_cursorColumn <= 6)
        return StartsSignedNumber(ch) || ch == '.';
    return CListViewEx::IsCharAllowed(ch);
}

// Writes the editor's text to the cursor's column in every selected row. Each check comes before
// the first write, so a refused text changes no row at all. TRUE is also returned when there is
// nothing to write.
BOOL CCellAnimeViewBase::CommitEditor()
{
    CCellDocBase* doc = GetCellDocument();
    CAnimeSequence* animation = GetAnimation();
    CEdit* edit = GetEditBox();
    // PrepareEditor clears the edit's modify flag after filling it. An editor that was opened but
    // not typed in therefore ends here, and the text of one row is not spread over the other
    // selected rows.
    if (doc == nullptr || animation == nullptr || edit == nullptr || edit->GetSafeHwnd() == nullptr ||
        edit->SendMessage(EM_GETMODIFY) == 0)
        return TRUE;
    CString text;
    edit->GetWindowText(text);
    const int column = GetCursorSubItem();
    // The row numbers are copied first, so the writing loops do not depend on the selection
    // staying unchanged while cells are set.
    std::vector<int> rows;
    for (int i = 0; i < GetSelectedCount(); ++i)
        rows.push_back(GetSelectedRow(i));
    bool changed = false;
    long long value = 0;
    double number = 0;
    CString refusal;
    if (column == 0 || column == 1) {
        // A cell the document does not hold (the column shows cells in hexadecimal), a duration
        // beyond the 16 bits it is saved as, or what is no number, is refused with the range.
        const bool cell = column == 0;
        // With 16 items the range is 0 to 15, typed as 0 to f. With no items the highest value is
        // max(-1, 0) = 0, so 0 is still accepted.
        const long long highest = cell ? std::max(doc->GetItemCount() - 1, 0) : CAnimeFrame::MaxDuration;
        if (!ReadTypedWholeInRange(text, 0, highest, value, refusal, cell))
            return RefuseEditorText(refusal);
        for (int row : rows)
            SetCellInt(column, row, static_cast<int>(value));
        changed = true;
    } else if (column == 2 || column == 3) {
        // A translation travels as a 32-bit number: one beyond it, or what is no whole number,
        // is refused with the range, never wrapped or read as 0.
        long long translation = 0;
        if (!ReadTypedWholeNumber(text, translation) || translation < INT_MIN || translation > INT_MAX)
            return RefuseEditorText(IDS_TRANSLATION_RANGE);
        // The checked number is written out again in plain decimal, so SetCellText receives
        // exactly the value that passed the test and not the typed form.
        CString written;
        written.Format("%d", static_cast<int>(translation));
        for (int row : rows)
            SetCellText(column, row, written);
        changed = true;
    } else if (column == 4 || column == 5) {
        if (!ReadTypedDecimalNumber(text, number))
            return RefuseEditorText(IDS_SCALE_NOT_NUMBER);
        // Zero is tested ahead of the range so that it gets its own message. The range below is
        // applied to the magnitude, so a negative scale is accepted if its size fits.
        if (number == 0.0)
            return RefuseEditorText(IDS_SCALE_NOT_ZERO);
        // What the target cannot show is refused as the rotation is, never cut to the limit.
        if (std::fabs(number) < CAnimeFrame::MinScale || std::fabs(number) > CAnimeFrame::MaxScale)
            return RefuseEditorText(IDS_SCALE_RANGE);
        for (int row : rows)
            SetCellText(column, row, text);
        changed = true;
    } else if (column == 6) {
        if (!ReadTypedDecimalNumber(text, number) || std::fabs(number) > CAnimeFrame::MaxRotation)
            return RefuseEditorText(IDS_ROTATION_RANGE);
        for (int row : rows)
            SetCellText(column, row, text);
        changed = true;
    } else if (column == 7) {
        for (int row : rows)
            SetCellText(column, row, text);
        changed = true;
    }
    // One undo state covers all the rows written above, because neither SetCellInt nor SetCellText
    // pushes one.
    if (changed) {
        doc->SetModifiedFlag(TRUE);
        doc->PushUndoState(0, 0);
        RedrawCanvas(GetAnimeFrame());
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return TRUE;
}

// Gives the cell as plain decimal text for the calculation. Column 0 is included, although
// DrawCell shows it through the item format: item 31 is drawn with 1f but comes out here as "31".
// A cell that does not exist gives an empty string.
CString CCellAnimeViewBase::ValueText(int column, int row) const
{
    CString text;
    if (const Cell* cell = GetCell(column, row)) {
        if ((cell->flags & ListCellText) != 0)
            text = cell->text;
        else
            text.Format("%d", cell->value);
    }
    return text;
}

void CCellAnimeViewBase::ApplyCalculation()
{
    CCellAnimeChildFrmBase* frame = GetAnimeFrame();
    CCellAnimeOptionBar* bar = frame != nullptr ? frame->GetOptionBar() : nullptr;
    int method = 0;
    CString argument;
    if (m_selection.empty() || bar == nullptr || !bar->GetCalculation(method, argument))
        return;
    const int column = GetCursorSubItem();
    // All values are read before any is written, so each result rests on the old values. Result i
    // belongs to selected row i, so the order of the selection must not change until the last loop
    // is done.
    std::vector<CString> values;
    for (int i = 0; i < GetSelectedCount(); ++i)
        values.push_back(ValueText(column, GetSelectedRow(i)));
    const std::vector<CString> results = AnimeFrameCalc::Calculate(method, column, values, argument);
    for (size_t i = 0; i < results.size(); ++i)
        SetCellText(column, GetSelectedRow((int)i), results[i]);
    Repaint();
    RedrawCanvas(frame);
    if (CCellDocBase* doc = GetCellDocument()) {
        doc->SetModifiedFlag(TRUE);
        doc->PushUndoState(0, 0);
    }
}

void CCellAnimeViewBase::FlipSelection()
{
    std::vector<int> selected(m_selection.begin(), m_selection.end());
    // The pairs are worked out from a copy of the selection before the first swap, and all swaps
    // share the one undo state below. Without a pair the document stays unmodified.
    const auto pairs = AnimeFrameCalc::FlipPairs(selected);
    if (pairs.empty())
        return;
    for (const auto& pair : pairs)
        SwapRows(pair.first, pair.second);
    Repaint();
    RedrawCanvas(GetAnimeFrame());
    if (CCellDocBase* doc = GetCellDocument()) {
        doc->SetModifiedFlag(TRUE);
        doc->PushUndoState(0, 0);
    }
}

// --- pasting and dropping ------------------------------------------------------------------------

bool CCellAnimeViewBase::IsOwnDocumentView(DWORD identity) const
{
    CDocument* doc = GetDocument();
    if (doc == nullptr)
        return false;
    // GetNextView moves pos on to the following view, and the loop ends when it becomes null.
    // Views that are not lists are skipped.
    POSITION pos = doc->GetFirstViewPosition();
    while (pos != nullptr)
        if (auto* list = dynamic_cast<CListViewEx*>(doc->GetNextView(pos)))
            if (list->GetViewIdentity() == identity)
                return true;
    return false;
}

// Accepts two kinds of rows: frames, from this view or from others if m_crossViewData is set, and
// rows of m_secondKind, from a view of this same document only, which ReadItemRows turns into
// frames. It sets the modified flag but pushes no undo state; Paste and OnDrop do that.
BOOL CCellAnimeViewBase::PasteBlock(const ListViewExDataBlock& block, DWORD dropEffect)
{
    const ListViewExDataHeader& header = block.header;
    const bool frames =
        header.listKind == GetListKind() && (m_crossViewData || header.identity == GetViewIdentity());
    const bool cells = header.listKind == m_secondKind && IsOwnDocumentView(header.identity);
    CAnimeSequence* animation = GetAnimation();
    CCellDocBase* doc = GetCellDocument();
    if ((!frames && !cells) || animation == nullptr || doc == nullptr)
        return FALSE;
    // Every row is read and checked before the animation changes: damaged rows from another
    // program are refused as a whole.
    std::vector<CAnimeFrame> pasted;
    const bool whole = frames ? AnimeFrameCalc::ReadFrameRows(block, doc->GetItemCount(), pasted)
                              : AnimeFrameCalc::ReadItemRows(block, doc->GetItemCount(), pasted);
    if (!whole) {
        m_insertRow = -1;
        AfxMessageBox(IDS_ANIME_FRAMES_DAMAGED, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // A drag has already set the insert row; a paste has not and uses the cursor. With the cursor
    // at 7 and 5 rows this gives 5, so the frames go to the end.
    if (m_insertRow < 0)
        m_insertRow = std::min(std::max(GetCursorItem(), 0), GetRowCount());
    // The moved rows can be removed before anything is inserted because their contents are already
    // held in pasted.
    if (dropEffect == DROPEFFECT_MOVE)
        RemoveMovedRows();
    else
        m_selection.clear();
    // After a move the list may be shorter than the insert row. With the insert row at 8 and only
    // 6 rows left, the position becomes 6.
    const int position = std::min(m_insertRow, std::min(GetRowCount(), animation->GetFrameCount()));
    int rows = 0;
    for (const CAnimeFrame& f : pasted) {
        // Counting up from the position keeps the pasted frames in their order. If the animation
        // refuses one, those already inserted stay, and the result is TRUE when at least one went
        // in.
        const int row = position + rows;
        // A full animation (4096 frames) takes no more.
        if (!animation->InsertFrame(row, f.cell, f.duration, f.scaleX, f.scaleY, f.rotation, f.x, f.y,
                                    f.comment))
            break;
        InsertRowCells(row, animation->GetFrame(row));
        ++rows;
    }
    m_insertRow = -1;
    // Old marks are dropped so that only the new frames end up selected. With position 3 and 4
    // rows the cursor goes to 3, and the loop adds 4, 5 and 6 with add TRUE, so each keeps the
    // ones before it.
    animation->ClearMarks();
    MoveCursorTo(position, TRUE);
    for (int r = position + 1; r < position + rows && r < kMaxRows; ++r)
        SelectRow(r, TRUE);
    UpdateScrollSizes();
    doc->SetModifiedFlag(TRUE);
    UpdateTitle(GetAnimeFrame());
    RedrawCanvas(GetAnimeFrame());
    return rows > 0;
}

BOOL CCellAnimeViewBase::PasteData(COleDataObject* pDataObject, DWORD dropEffect)
{
    ListViewExDataBlock block;
    ListViewExDataHeader header;
    const BOOL pasted = ReadListBlock(pDataObject, &block, &header) && PasteBlock(block, dropEffect);
    // The insert row is reset whatever the outcome, so a failed read leaves no old position behind
    // for the next paste.
    m_insertRow = -1;
    Invalidate(FALSE);
    return pasted;
}

BOOL CCellAnimeViewBase::Paste()
{
    CAnimeSequence* animation = GetAnimation();
    if (animation == nullptr)
        return FALSE;
    // Cleared before the base class pastes, because the new frames are marked during the paste and
    // those marks have to remain.
    animation->ClearMarks();
    if (!CListViewEx::Paste())
        return FALSE;
    if (CCellDocBase* doc = GetCellDocument())
        doc->PushUndoState(0, 0);
    SyncSelectionFromMarks();
    return TRUE;
}

DWORD CCellAnimeViewBase::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!m_dropsFromOtherViews && !m_draggingOut)
        return DROPEFFECT_NONE;
    ListViewExDataHeader header;
    // Only the header is asked for here, as the kind and origin of the rows are enough to decide;
    // the rows themselves are read at the drop.
    if (!ReadListBlock(pDataObject, nullptr, &header))
        return DROPEFFECT_NONE;
    // These are the same conditions as in PasteBlock and must stay equal to them, or the pointer
    // would offer a drop that is then refused.
    const bool frames =
        header.listKind == GetListKind() && (m_crossViewData || header.identity == GetViewIdentity());
    const bool cells = header.listKind == m_secondKind && IsOwnDocumentView(header.identity);
    if (!frames && !cells)
        return DROPEFFECT_NONE;
    // A move is possible only for frames dragged out of this view. Ctrl turns it into a copy if
    // m_clipboardCommands is set; rows from elsewhere are always copied.
    DWORD effect = DROPEFFECT_MOVE;
    if (cells || !m_draggingOut || ((dwKeyState & MK_CONTROL) != 0 && m_clipboardCommands))
        effect = DROPEFFECT_COPY;
    if (m_dropTargetEnabled) {
        const int row = InsertRowAt(point.y);
        // Drag messages keep arriving while the pointer moves, so the view is redrawn only when
        // the insert row changes.
        if (row != m_insertRow) {
            m_insertRow = row;
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    }
    return effect;
}

// The undo state is pushed after the whole drop, so a move, which removes rows and inserts them
// again, is undone in one step.
BOOL CCellAnimeViewBase::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    const BOOL done = CListViewEx::OnDrop(pDataObject, dropEffect, point);
    if (done)
        if (CCellDocBase* doc = GetCellDocument())
            doc->PushUndoState(0, 0);
    return done;
}

// --- view life -------------------------------------------------------------------------------------

void CCellAnimeViewBase::OnInitialUpdate() { CListViewEx::OnInitialUpdate(); }

// The properties are taken over only if this very view becomes the active one. The canvas tick is
// registered or withdrawn with each call, according to bActivate.
void CCellAnimeViewBase::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (bActivate && pActivateView == this)
        AnimePaneSupport::TakeOverProperties(this);
    CListViewEx::OnActivateView(bActivate, pActivateView, pDeactiveView);
    AnimePaneSupport::RegisterCanvasTick(this, bActivate);
}

void CCellAnimeViewBase::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    CCellAnimeChildFrmBase* frame = GetAnimeFrame();
    switch (lHint) {
    // Only repaints, and the rows keep the texts they have; a change that alters the rows needs
    // the hint that leads to RebuildRows.
    case CCellDocBase::HintContentsChanged:
        RedrawCanvas(frame);
        Invalidate(TRUE);
        break;
    case 11:
    case 23: UpdateTitle(frame); break;
    case 14:
    case CCellDocBase::HintAnimationListChanged:
        RebuildRows();
        Invalidate(TRUE);
        break;
    default: break;
    }
}

// Uses the index stored by the last GetAnimationIndex call instead of asking the frame window
// again during destruction. It is -1 if no animation was found.
void CCellAnimeViewBase::OnDestroy()
{
    // The animation is no longer shown by this window.
    if (CCellDocBase* doc = GetCellDocument())
        if (m_shownAnimation >= 0)
            doc->SetAnimationShown(m_shownAnimation, 0);
    CListViewEx::OnDestroy();
    AnimePaneSupport::ReleaseProperties(this);
}

void CCellAnimeViewBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Keys shared by the window's panes come first, then this list's own keys, then the clipboard
    // shortcuts. Only what none of them handles reaches the base class.
    if (AnimePaneSupport::HandlePaneKeyDown(GetAnimeFrame(), nChar, nFlags, 2))
        return;
    switch (nChar) {
    // An animation holds at most 4096 frames, so 10000 lies past the end of any of them.
    case VK_ESCAPE: MoveCursorTo(10000, TRUE); return;
    case VK_INSERT: OnInsert(); return;
    case VK_ADD: StepSelectedValues(TRUE); return;
    case VK_SUBTRACT: StepSelectedValues(FALSE); return;
    default: break;
    }
    // Either sign of a pressed Ctrl key is enough: the keyboard state or the view's own IsKeyHeld.
    if (SendClipboardKeyCommand(*this, nChar, ::GetKeyState(VK_CONTROL) < 0 || IsKeyHeld(VK_CONTROL)))
        return;
    CListViewEx::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CCellAnimeViewBase::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    AnimePaneSupport::HandlePaneKeyUp(nChar);
    CListViewEx::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CCellAnimeViewBase::OnContextMenu(CWnd*, CPoint point)
{
    AnimePaneSupport::ShowContextMenu(this, IDR_ANIME_FRAME_MENU, point, 0);
}

void CCellAnimeViewBase::OnAdd() { AppendDefaultFrame(TRUE, TRUE); }

void CCellAnimeViewBase::OnInsert()
{
    // The row is noted first so that the cursor ends on the new frame. Inserting at row 2 puts the
    // new frame at 2 and moves the old one to 3.
    const int row = GetCursorItem();
    InsertDefaultFrameRow(TRUE);
    MoveCursorTo(row, TRUE);
    Invalidate(FALSE);
}

void CCellAnimeViewBase::OnDelete()
{
    // The cursor returns to the same row number, where the following frame has moved up: after
    // deleting row 2, the former row 3 stands there.
    const int row = GetCursorItem();
    DeleteSelectedRows();
    MoveCursorTo(row, TRUE);
    Invalidate(FALSE);
}

// A flip exchanges rows in pairs, so it takes at least two.
void CCellAnimeViewBase::OnUpdateFlip(CCmdUI* pCmdUI) { pCmdUI->Enable(GetSelectedCount() >= 2); }

void CCellAnimeViewBase::OnUpdateCalculate(CCmdUI* pCmdUI) { pCmdUI->Enable(GetSelectedCount() > 0); }

void CCellAnimeViewBase::OnJumpToReference()
{
    CCellDocBase* doc = GetCellDocument();
    if (doc == nullptr || !doc->IsLinkReady())
        return;
    // Takes the item of the first selected row. If nothing is selected or the cell cannot be read,
    // -1 is passed on instead of an item.
    int item = -1;
    const int row = GetSelectedCount() > 0 ? GetSelectedRow(0) : -1;
    if (row < 0 || !GetCellInt(0, row, item))
        item = -1;
    doc->ShowItemInList(item);
}

void CCellAnimeViewBase::OnUpdateJumpToReference(CCmdUI* pCmdUI) { pCmdUI->Enable(IsLinkReady()); }
