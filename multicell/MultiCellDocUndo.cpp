// CMultiCellDoc: the undo history of whole snapshots of multi-cells and animations. The
// modified flag follows the snapshot that matches the file, which a save moves to the head.
#include "MultiCellDoc.h"

#include "platform/CmdTarget.h"

void CMultiCellDoc::SaveSnapshot(CMultiCellSnapshot& snapshot) const
{
    snapshot.m_multiCells.clear();
    for (int i = 0; i < m_itemCount; ++i) {
        auto copy = std::make_unique<CMultiCellData>();
        if (const CMultiCellData* data = m_multiCells[static_cast<size_t>(i)].get())
            data->CopyTo(*copy);
        snapshot.m_multiCells.push_back(std::move(copy));
    }
    SaveAnimations(snapshot.m_animations);
    snapshot.m_multiCellCount = m_itemCount;
    snapshot.m_animationCount = m_animationCount;
}

void CMultiCellDoc::LoadSnapshot(const CMultiCellSnapshot& snapshot)
{
    for (int i = 0; i < MaxMultiCells; ++i) {
        auto& slot = m_multiCells[static_cast<size_t>(i)];
        if (i < snapshot.m_multiCellCount) {
            slot = std::make_unique<CMultiCellData>();
            snapshot.m_multiCells[static_cast<size_t>(i)]->CopyTo(*slot);
        } else
            slot.reset();
    }
    LoadAnimations(snapshot.m_animations, snapshot.m_animationCount);
    m_itemCount = snapshot.m_multiCellCount;
}

int CMultiCellDoc::PushUndoState(int continuous, int /*notify*/)
{
    using History = CSnapshotHistory<CMultiCellSnapshot>;
    const History::PushResult result =
        m_history.Push(continuous != 0, IsModified() != FALSE, GetUndoLevels(),
                       [this](CMultiCellSnapshot& snapshot) { SaveSnapshot(snapshot); });
    if (result == History::PushFailed)
        return 0;
    if (result == History::PushNewStep)
        SetModifiedFlag(TRUE);
    return 1;
}

int CMultiCellDoc::StepToSnapshot(int direction)
{
    const CMultiCellSnapshot* head = m_history.Step(direction);
    if (!head)
        return 0;
    SetModifiedFlag(m_history.IsAtClean() ? FALSE : TRUE);
    LoadSnapshot(*head);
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
