// CObjDoc: the undo history of whole snapshots of cells and animations, and the rule that
// decides the modified state from it.
#include "ObjDoc.h"

#include "platform/CmdTarget.h"

namespace {
const int kChangeRecorded = 0x80;
}

void CObjDoc::SaveSnapshot(CCellSnapshot& snapshot)
{
    CopyItems(m_cells, m_itemCount, snapshot.m_cells,
              [this] { return std::make_unique<CObjSetBase>(m_linkedPath, m_2d, 1); });
    SaveAnimations(snapshot.m_animations);
    snapshot.m_cellCount = m_itemCount;
    snapshot.m_animationCount = m_animationCount;
}

void CObjDoc::LoadSnapshot(const CCellSnapshot& snapshot)
{
    m_changeFlags = kChangeRecorded;
    // The cells shown with their pictures now.
    std::vector<int> pictured;
    for (int i = 0; i < m_itemCount; ++i)
        if (HasCellImage(i))
            pictured.push_back(i);
    // Restored cells get the default affine sets of a new set and the document's link (which
    // no snapshot holds); a cell that comes out as it is now stays, with its pictures, so that
    // a step rebuilds only the cells it changes.
    RestoreItems(
        m_cells, snapshot.m_cells, snapshot.m_cellCount,
        [this] { return std::make_unique<CObjSet>(m_linkedPath, m_2d); },
        [this](CObjSet& cell) {
            cell.SetCharacterPath(m_linkedPath);
            cell.RebuildTrackers();
        },
        [](const CObjSet& shown, const CObjSet& restored) { return shown.HasSameContent(restored); });
    LoadAnimations(snapshot.m_animations, snapshot.m_animationCount);
    m_itemCount = snapshot.m_cellCount;
    RebuildCellImages(pictured);
}

void CObjDoc::FreeAllSnapshots() { m_history.Clear(); }

int CObjDoc::PushUndoState(int continuous, int notify)
{
    // Every step after the base one tells the linked windows and marks the change.
    if (m_history.GetPosition() >= 0) {
        SendRemapNotice({});
        m_changeFlags = kChangeRecorded;
    }
    using History = CSnapshotHistory<CCellSnapshot>;
    const History::PushResult result =
        m_history.Push(continuous != 0, IsModified() != FALSE, GetUndoLevels(),
                       [this](CCellSnapshot& snapshot) { SaveSnapshot(snapshot); });
    if (result == History::PushFailed)
        return 0;
    if (result == History::PushOverwritten && notify)
        UpdateAllViews(nullptr, HintContinuousEdit);
    if (result == History::PushNewStep)
        SetModifiedAndNotify(TRUE, notify);
    return 1;
}

int CObjDoc::PushSelectionState()
{
    using History = CSnapshotHistory<CCellSnapshot>;
    const History::PushResult result = m_history.Push(
        false, IsModified() != FALSE, GetUndoLevels(),
        [this](CCellSnapshot& snapshot) { SaveSnapshot(snapshot); }, true);
    if (result == History::PushFailed)
        return 0;
    if (result == History::PushNewStep)
        UpdateModifiedState();
    return 1;
}

bool CObjDoc::CanUndo() const { return m_history.CanUndo(); }

bool CObjDoc::CanRedo() const { return m_history.CanRedo(); }

void CObjDoc::UpdateModifiedState()
{
    // Changed characters count only while the file carries them.
    SetModifiedFromHistory(!m_history.IsAtClean() || (m_charactersChanged && WritesCharacterBlock()));
}

void CObjDoc::MarkCleanSnapshot()
{
    m_history.MarkClean();
    m_charactersChanged = 0;
}

int CObjDoc::Undo() { return StepToSnapshot(-1); }

int CObjDoc::Redo() { return StepToSnapshot(1); }

int CObjDoc::StepToSnapshot(int step)
{
    const CCellSnapshot* head = m_history.Step(step);
    if (!head)
        return 0;
    UpdateModifiedState();
    LoadSnapshot(*head);
    NotifyViews(HintStateReplaced, nullptr);
    UpdateAllViews(nullptr, HintContinuousEdit);
    SendRemapNotice({});
    NotifyPreviewData();
    MarkPropertyViewsDirty(TRUE);
    return 1;
}

void CObjDoc::OnEditUndo() { Undo(); }
void CObjDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanUndo()); }
void CObjDoc::OnEditRedo() { Redo(); }
void CObjDoc::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanRedo()); }
