// CScrDoc: the undo history of whole-grid snapshots.
#include "ScrDoc.h"

#include "platform/CmdTarget.h"

#include <algorithm>

bool CScrDoc::PushUndo(bool coalesce)
{
    if (!HasGrid())
        return false;
    auto node = std::make_unique<CScrUndoNode>();
    node->cells = m_cells;
    node->clearCode = m_clearCode;
    node->gridOn = m_gridOn;
    node->gridWidth = m_gridWidth;
    node->gridHeight = m_gridHeight;
    if (HasSelection()) {
        node->selection = true;
        node->floating = m_floating;
        node->under = m_under;
        node->source = m_srcRect;
        node->rect = m_selRect;
        node->floatingWidth = m_floatWidth;
        node->floatingHeight = m_floatHeight;
        node->lifted = m_lifted;
        node->pasted = m_pasted;
    }
    const bool first = m_undo.empty();
    if (!first && coalesce && m_coalescing && m_current >= 0) {
        // The second and later steps of a run overwrite the run's step.
        m_undo.resize(static_cast<size_t>(m_current) + 1);
        if (m_saved == m_undo.back().get())
            m_saved = nullptr;
        m_undo.back() = std::move(node);
        SetModifiedFlag(TRUE);
        return true;
    }
    // The first step of a run starts it; any other step ends it.
    m_coalescing = coalesce;
    {
        // A new step cuts every newer one.
        if (m_current + 1 < static_cast<int>(m_undo.size())) {
            for (size_t i = static_cast<size_t>(m_current) + 1; i < m_undo.size(); ++i)
                if (m_saved == m_undo[i].get())
                    m_saved = nullptr;
            m_undo.resize(static_cast<size_t>(m_current) + 1);
        }
        m_undo.push_back(std::move(node));
        const size_t levels = static_cast<size_t>(std::max(GetUndoLevels(), 1)) + 1;
        while (m_undo.size() > levels) {
            if (m_saved == m_undo.front().get())
                m_saved = nullptr;
            m_undo.erase(m_undo.begin());
        }
    }
    m_current = static_cast<int>(m_undo.size()) - 1;
    // The first step is the state the document was made or read in.
    if (first)
        m_saved = m_undo.back().get();
    else
        SetModifiedFlag(TRUE);
    return true;
}

void CScrDoc::RestoreNode(const CScrUndoNode& node)
{
    if (node.cells.size() != m_cells.size())
        return;
    m_cells = node.cells;
    m_clearCode = node.clearCode;
    m_gridOn = node.gridOn;
    m_gridWidth = node.gridWidth;
    m_gridHeight = node.gridHeight;
    for (CScrCell& cell : m_cells)
        cell.marks = m_markBits;
    m_markSummary |= m_markBits;
    EndSelection();
    if (node.selection) {
        m_floating = node.floating;
        m_under = node.under;
        m_srcRect = node.source;
        m_selRect = node.rect;
        m_floatWidth = node.floatingWidth;
        m_floatHeight = node.floatingHeight;
        m_lifted = node.lifted;
        m_pasted = node.pasted;
        MakeTracker();
    }
    m_coalescing = false;
    DropBlockImages(false);
    RenderBlocks(false);
    SetModifiedFromPosition();
    UpdateAllViews(nullptr, HintRedrawAll);
}

bool CScrDoc::Undo()
{
    if (m_current <= 0)
        return false;
    --m_current;
    RestoreNode(*m_undo[static_cast<size_t>(m_current)]);
    return true;
}

bool CScrDoc::Redo()
{
    if (m_current < 0 || m_current + 1 >= static_cast<int>(m_undo.size()))
        return false;
    ++m_current;
    RestoreNode(*m_undo[static_cast<size_t>(m_current)]);
    return true;
}

bool CScrDoc::CanUndo() { return HasLinkedCharacter() && m_current > 0; }

bool CScrDoc::CanRedo() { return HasLinkedCharacter() && m_current + 1 < static_cast<int>(m_undo.size()); }

void CScrDoc::ClearUndo()
{
    m_coalescing = false;
    m_undo.clear();
    m_current = -1;
    m_saved = nullptr;
}

void CScrDoc::SetModifiedFromPosition()
{
    const bool atSaved = m_current >= 0 && m_saved == m_undo[static_cast<size_t>(m_current)].get();
    SetModifiedFlag(m_resized || !atSaved ? TRUE : FALSE);
}

void CScrDoc::OnEditUndo() { Undo(); }

void CScrDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanUndo()); }

void CScrDoc::OnEditRedo() { Redo(); }

void CScrDoc::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanRedo()); }
