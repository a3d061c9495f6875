// CChrDoc: the undo history. Each step keeps only the change of the characters it touched,
// from their content at the step before to their content at this one (the bitmap keeps the
// former content of the characters edited since the last step); one change serves undo
// and redo.
#include "ChrDoc.h"

#include <algorithm>
#include <new>

bool CChrDoc::PushUndo(bool coalesce)
{
    if (!m_image)
        return false;
    const bool first = m_undo.empty() || m_current < 0;
    if (first) {
        FreeHistory();
        // The second copy starts equal to the characters.
        m_image->SnapshotBackupTiles(0);
    } else {
        m_coalesce = coalesce;
        m_undo.resize(static_cast<size_t>(m_current) + 1);
        if (m_saved &&
            std::none_of(m_undo.begin(), m_undo.end(),
                         [this](const std::unique_ptr<CChrUndoNode>& n) { return n.get() == m_saved; }))
            m_saved = nullptr;
    }
    // Read before the step takes the backup over: whether any character really changed.
    const bool changed = !first && m_image->FlaggedTilesDifferFromBackup(CChrImage::FlagChanged);
    std::unique_ptr<CChrUndoNode> node;
    for (;;) {
        try {
            node = std::make_unique<CChrUndoNode>();
            CaptureStep(*node, first);
            break;
        } catch (const std::bad_alloc&) {
            // Older steps are given up rather than the new one.
            node.reset();
            if (m_undo.size() <= 1)
                throw;
            DropOldestStep();
        }
    }
    if (first)
        m_saved = IsModified() ? nullptr : node.get();
    node->m_changed = changed;
    m_undo.push_back(std::move(node));
    m_current = static_cast<int>(m_undo.size()) - 1;
    TrimHistory();
    // Recording the state a document was opened or created in changes nothing, and neither
    // does a step that rewrote no character differently.
    if (changed)
        SetModifiedFlag(TRUE);
    return true;
}

void CChrDoc::CaptureStep(CChrUndoNode& node, bool first)
{
    // The selection's dots are shared with the step, not copied.
    if (HasFloatingSelection()) {
        node.m_selectionSize = m_selectionSize;
        node.m_selectionDots = m_selectionDots;
        node.m_underDots = m_underDots;
    }
    node.m_liftedRect = m_liftedRect;
    node.m_selectionRect = m_selectionRect;
    node.m_untouched = m_untouched;
    // Last, as it takes the backup over: nothing may fail after it. The oldest step is
    // never left, so it keeps no change.
    std::vector<BYTE> change = m_image->TakeChangeSinceBackup(CChrImage::FlagChanged);
    if (!first)
        node.m_change = std::move(change);
    m_image->ClearAllTileFlags(CChrImage::FlagChanged);
}

void CChrDoc::DropOldestStep()
{
    if (m_saved == m_undo.front().get())
        m_saved = nullptr;
    m_undo.erase(m_undo.begin());
    if (!m_undo.empty())
        std::vector<BYTE>().swap(m_undo.front()->m_change);
}

void CChrDoc::TrimHistory()
{
    const int levels = std::max(1, GetUndoLevels());
    while (m_current > levels) {
        DropOldestStep();
        --m_current;
    }
}

void CChrDoc::FreeHistory()
{
    m_undo.clear();
    m_current = -1;
    m_saved = nullptr;
    m_coalesce = false;
}

bool CChrDoc::IsAtSavedStep() const
{
    if (m_current < 0 || m_saved == nullptr)
        return false;
    const auto saved =
        std::find_if(m_undo.begin(), m_undo.end(),
                     [this](const std::unique_ptr<CChrUndoNode>& n) { return n.get() == m_saved; });
    if (saved == m_undo.end())
        return false;
    // The steps after the older of the two up to the newer one decide.
    const size_t s = static_cast<size_t>(saved - m_undo.begin()), c = static_cast<size_t>(m_current);
    for (size_t i = std::min(s, c) + 1; i <= std::max(s, c); ++i)
        if (m_undo[i]->m_changed)
            return false;
    return true;
}

void CChrDoc::SetModifiedFromPosition() { SetModifiedFromHistory(!IsAtSavedStep()); }

void CChrDoc::ApplyStep(const CChrUndoNode& node, const std::vector<BYTE>& change)
{
    m_image->ApplyChange(change);
    m_image->RefreshDisplay(false, nullptr);
    DropFloatingSelection();
    if (SetSelectionDotsSize(node.m_selectionSize.cx, node.m_selectionSize.cy)) {
        m_selectionDots = node.m_selectionDots;
        m_underDots = node.m_underDots;
        ResetTracker();
    }
    m_liftedRect = node.m_liftedRect;
    m_selectionRect = node.m_selectionRect;
    m_untouched = node.m_untouched;
}

bool CChrDoc::Undo(bool updateViews)
{
    if (!m_image || m_current <= 0)
        return false;
    m_coalesce = false;
    const std::vector<BYTE>& change = m_undo[static_cast<size_t>(m_current)]->m_change;
    --m_current;
    SetModifiedFromPosition();
    const CChrUndoNode& node = *m_undo[static_cast<size_t>(m_current)];
    ApplyStep(node, change);
    if (updateViews)
        UpdateAllViews(nullptr, HintRedrawAll);
    return true;
}

bool CChrDoc::Redo()
{
    if (!m_image || m_current < 0 || m_current + 1 >= static_cast<int>(m_undo.size()))
        return false;
    ++m_current;
    SetModifiedFromPosition();
    const CChrUndoNode& node = *m_undo[static_cast<size_t>(m_current)];
    ApplyStep(node, node.m_change);
    UpdateAllViews(nullptr, HintRedrawAll);
    return true;
}

size_t CChrDoc::GetUndoChangeBytes() const
{
    size_t bytes = 0;
    for (const std::unique_ptr<CChrUndoNode>& node : m_undo)
        bytes += node->m_change.size();
    return bytes;
}

bool CChrDoc::CanUndo() const { return HasLinkedPalette() && m_current > 0; }

bool CChrDoc::CanRedo() const
{
    return HasLinkedPalette() && m_current >= 0 && m_current + 1 < static_cast<int>(m_undo.size());
}

void CChrDoc::OnEditUndo() { Undo(true); }

void CChrDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanUndo()); }

void CChrDoc::OnEditRedo() { Redo(); }

void CChrDoc::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanRedo()); }
