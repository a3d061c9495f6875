// CObjDoc: the undo history of whole snapshots of cells and animations, and the rule that
// decides the modified state from it.
#include "ObjDoc.h"

#include "platform/CmdTarget.h"

#include <algorithm>
#include <new>

namespace {
const int kChangeRecorded = 0x80;
}

void CObjDoc::SaveSnapshot(CCellSnapshot& snapshot)
{
    snapshot.m_cells.clear();
    for (int i = 0; i < m_itemCount; ++i) {
        auto copy = std::make_unique<CObjSetBase>(m_linkedPath, m_2d, 1);
        if (CObjSet* cell = m_cells[static_cast<size_t>(i)].get())
            cell->CopyTo(*copy);
        snapshot.m_cells.push_back(std::move(copy));
    }
    SaveAnimations(snapshot.m_animations);
    snapshot.m_cellCount = m_itemCount;
    snapshot.m_animationCount = m_animationCount;
}

void CObjDoc::LoadSnapshot(const CCellSnapshot& snapshot)
{
    m_changeFlags = kChangeRecorded;
    // Restored cells get the default affine sets of a new set.
    for (int i = 0; i < MaxCells; ++i) {
        auto& slot = m_cells[static_cast<size_t>(i)];
        if (i < snapshot.m_cellCount) {
            slot = std::make_unique<CObjSet>(m_linkedPath, m_2d);
            snapshot.m_cells[static_cast<size_t>(i)]->CopyTo(*slot);
            slot->RebuildTrackers();
            slot->OnModified();
        } else
            slot.reset();
    }
    LoadAnimations(snapshot.m_animations, snapshot.m_animationCount);
    m_itemCount = snapshot.m_cellCount;
    const CString path = m_linkedPath;
    SetLinkedCharFile(path);
}

void CObjDoc::FreeAllSnapshots()
{
    m_snapshots.clear();
    m_head = -1;
    m_clean = nullptr;
    m_continuous = 0;
}

int CObjDoc::PushUndoState(int continuous, int notify)
{
    if (m_head < 0) {
        try {
            m_snapshots.push_back(std::make_unique<CCellSnapshot>());
        } catch (const std::bad_alloc&) {
            return 0;
        }
        m_head = 0;
        m_clean = IsModified() ? nullptr : m_snapshots.front().get();
        SaveSnapshot(*m_snapshots.front());
        return 1;
    }
    SendRemapNotice({});
    m_changeFlags = kChangeRecorded;
    if (m_continuous && continuous) {
        SaveSnapshot(*m_snapshots[static_cast<size_t>(m_head)]);
        if (m_clean == m_snapshots[static_cast<size_t>(m_head)].get())
            m_clean = nullptr;  // the saved state was overwritten
        if (notify)
            UpdateAllViews(nullptr, HintContinuousEdit);
        return 1;
    }
    m_continuous = continuous ? 1 : 0;

    // The newer steps are cut; the clean mark goes with them.
    for (size_t i = static_cast<size_t>(m_head) + 1; i < m_snapshots.size(); ++i)
        if (m_snapshots[i].get() == m_clean)
            m_clean = nullptr;
    m_snapshots.resize(static_cast<size_t>(m_head) + 1);
    std::unique_ptr<CCellSnapshot> snapshot;
    try {
        snapshot = std::make_unique<CCellSnapshot>();
    } catch (const std::bad_alloc&) {
        // Out of memory: the oldest state is given up and its node reused.
        snapshot = std::move(m_snapshots.front());
        m_snapshots.erase(m_snapshots.begin());
        if (snapshot.get() == m_clean)
            m_clean = nullptr;
    }
    SaveSnapshot(*snapshot);
    m_snapshots.push_back(std::move(snapshot));
    const size_t keep = static_cast<size_t>(std::max(1, GetUndoLevels())) + 1;
    while (m_snapshots.size() > keep) {
        if (m_snapshots.front().get() == m_clean)
            m_clean = nullptr;
        m_snapshots.erase(m_snapshots.begin());
    }
    m_head = static_cast<int>(m_snapshots.size()) - 1;
    SetModifiedAndNotify(TRUE, notify);
    return 1;
}

bool CObjDoc::CanUndo() const { return m_head > 0; }

bool CObjDoc::CanRedo() const { return m_head >= 0 && m_head + 1 < static_cast<int>(m_snapshots.size()); }

void CObjDoc::UpdateModifiedState()
{
    const bool atClean = m_head >= 0 && m_snapshots[static_cast<size_t>(m_head)].get() == m_clean;
    const bool clean = atClean && (!m_charactersChanged || !WritesCharacterBlock());
    CAssocDoc::SetModifiedFlag(clean ? FALSE : TRUE);
}

void CObjDoc::MarkCleanSnapshot()
{
    m_clean = m_head >= 0 ? m_snapshots[static_cast<size_t>(m_head)].get() : nullptr;
    m_charactersChanged = 0;
    m_continuous = 0;
}

int CObjDoc::Undo() { return CanUndo() ? StepToSnapshot(-1) : 0; }

int CObjDoc::Redo() { return CanRedo() ? StepToSnapshot(1) : 0; }

int CObjDoc::StepToSnapshot(int step)
{
    m_head += step;
    m_continuous = 0;
    UpdateModifiedState();
    LoadSnapshot(*m_snapshots[static_cast<size_t>(m_head)]);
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
