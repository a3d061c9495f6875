// CMultiCellDoc: the undo history of whole snapshots of multi-cells and animations. The
// modified flag follows the snapshot that matches the file, which a save moves to the head;
// the comment and the cell file link are in no snapshot (changed outside the history).
#include "MultiCellDoc.h"

#include "platform/CmdTarget.h"

// Undo and redo work by copying the document's whole item lists into a snapshot and back.
// PushUndoState and PushSelectionState hand SaveSnapshot to the history as a callback, and
// StepToSnapshot moves the head, then has LoadSnapshot rebuild the lists from it. Data kept
// outside SaveSnapshot and LoadSnapshot is not undone, so a new member needs a line in both.
void CMultiCellDoc::SaveSnapshot(CMultiCellSnapshot& snapshot) const
{
    CopyItems(m_multiCells, m_itemCount, snapshot.m_multiCells,
              [] { return std::make_unique<CMultiCellData>(); });
    SaveAnimations(snapshot.m_animations);
    snapshot.m_multiCellCount = m_itemCount;
    snapshot.m_animationCount = m_animationCount;
}

void CMultiCellDoc::LoadSnapshot(const CMultiCellSnapshot& snapshot)
{
    RestoreItems(
        m_multiCells, snapshot.m_multiCells, snapshot.m_multiCellCount,
        [] { return std::make_unique<CMultiCellData>(); }, [](CMultiCellData&) {});
    LoadAnimations(snapshot.m_animations, snapshot.m_animationCount);
    m_itemCount = snapshot.m_multiCellCount;
}

int CMultiCellDoc::PushUndoState(int continuous, int /*notify*/)
{
    using History = CSnapshotHistory<CMultiCellSnapshot>;
    // The history decides whether this push makes a new step. Only then is the document marked as
    // modified; other results that did not fail return 1 and leave the flag alone.
    const History::PushResult result =
        m_history.Push(continuous != 0, IsModified() != FALSE, GetUndoLevels(),
                       [this](CMultiCellSnapshot& snapshot) { SaveSnapshot(snapshot); });
    if (result == History::PushFailed)
        return 0;
    if (result == History::PushNewStep)
        SetModifiedFlag(TRUE);
    return 1;
}

int CMultiCellDoc::PushSelectionState()
{
    using History = CSnapshotHistory<CMultiCellSnapshot>;
    const History::PushResult result = m_history.Push(
        false, IsModified() != FALSE, GetUndoLevels(),
        [this](CMultiCellSnapshot& snapshot) { SaveSnapshot(snapshot); }, true);
    if (result == History::PushFailed)
        return 0;
    // Unlike PushUndoState, this does not mark the document outright: the flag is worked out from
    // whether the head is still the clean snapshot.
    if (result == History::PushNewStep)
        SetModifiedFromHistory(!m_history.IsAtClean());
    return 1;
}

int CMultiCellDoc::StepToSnapshot(int direction)
{
    // With no snapshot in that direction the step returns 0 before anything is touched.
    const CMultiCellSnapshot* head = m_history.Step(direction);
    if (!head)
        return 0;
    // Undoing back to the saved state clears the modified flag, and stepping past it sets the flag
    // again.
    SetModifiedFromHistory(!m_history.IsAtClean());
    LoadSnapshot(*head);
    // The views are told only after the lists are restored, since they may read the document while
    // handling the hint.
    NotifyViews(HintStateReplaced, nullptr);
    NotifyPreviewData();
    MarkPropertyViewsDirty(TRUE);
    return 1;
}

int CMultiCellDoc::Undo() { return StepToSnapshot(-1); }

int CMultiCellDoc::Redo() { return StepToSnapshot(1); }

void CMultiCellDoc::OnEditUndo() { Undo(); }
void CMultiCellDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanUndo()); }
void CMultiCellDoc::OnEditRedo() { Redo(); }
void CMultiCellDoc::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanRedo()); }
