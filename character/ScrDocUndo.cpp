// CScrDoc: the undo history of whole-grid snapshots.
#include "ScrDoc.h"

#include "platform/CmdTarget.h"

#include <algorithm>

bool CScrDoc::PushUndo(bool coalesce)
{
    if (!HasGrid())
        return false;
    // The first step is the state the document was made or read in: it matches the file.
    using History = CSnapshotHistory<CScrUndoNode>;
    // The history calls the lambda to fill the node it stores, so SaveNode decides what a step
    // holds. coalesce is handed on for the history to judge.
    const History::PushResult result =
        m_history.Push(coalesce, false, GetUndoLevels(), [this](CScrUndoNode& node) { SaveNode(node); });
    if (result == History::PushFailed)
        return false;
    if (result != History::PushBase)
        SetModifiedFlag(TRUE);
    return true;
}

bool CScrDoc::PushSelectionUndo()
{
    if (!HasGrid())
        return false;
    const CScrUndoNode* head = m_history.GetHead();
    // The sizes are compared first because std::equal reads as many cells from head as m_cells
    // holds. The result goes to Push as its last argument, telling it that the grid itself has not
    // changed since the head step.
    const bool sameGrid = head != nullptr && head->cells.size() == m_cells.size() &&
                          std::equal(m_cells.begin(), m_cells.end(), head->cells.begin(),
                                     [](const CScrCell& a, const CScrCell& b) { return a.SameContent(b); }) &&
                          head->clearCode.SameContent(m_clearCode) && head->gridOn == m_gridOn &&
                          head->gridWidth == m_gridWidth && head->gridHeight == m_gridHeight;
    using History = CSnapshotHistory<CScrUndoNode>;
    const History::PushResult result = m_history.Push(
        false, false, GetUndoLevels(), [this](CScrUndoNode& node) { SaveNode(node); }, sameGrid);
    if (result == History::PushFailed)
        return false;
    // A selection step does not set the flag outright as PushUndo does: the flag follows from
    // whether the history now stands at its clean step.
    if (result == History::PushNewStep)
        SetModifiedFromPosition();
    return true;
}

void CScrDoc::SaveNode(CScrUndoNode& node) const
{
    // Starting from a fresh node keeps selection fields of an earlier use from surviving when
    // there is no selection now.
    node = CScrUndoNode();
    node.cells = m_cells;
    node.clearCode = m_clearCode;
    node.gridOn = m_gridOn;
    node.gridWidth = m_gridWidth;
    node.gridHeight = m_gridHeight;
    if (HasSelection()) {
        node.selection = true;
        node.floating = m_floating;
        node.under = m_under;
        node.source = m_srcRect;
        node.rect = m_selRect;
        node.floatingWidth = m_floatWidth;
        node.floatingHeight = m_floatHeight;
        node.lifted = m_lifted;
        node.pasted = m_pasted;
    }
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
    // The saved marks belong to the moment of the snapshot, so they are replaced: each cell gets
    // m_markBits, and the summary gains the same bits to agree with the cells.
    for (CScrCell& cell : m_cells)
        cell.marks = m_markBits;
    m_markSummary |= m_markBits;
    // The present selection is ended before the saved one is put in place; in the other order this
    // call would act on the restored fields.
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
    DropBlockImages(false);
    RenderBlocks(false);
    SetModifiedFromPosition();
    UpdateAllViews(nullptr, HintRedrawAll);
}

bool CScrDoc::Undo() { return StepTo(-1); }

bool CScrDoc::Redo() { return StepTo(1); }

bool CScrDoc::StepTo(int direction)
{
    // -1 moves towards older steps and 1 towards newer ones. A null node means there is no step
    // that way, and the document stays as it is.
    const CScrUndoNode* node = m_history.Step(direction);
    if (!node)
        return false;
    RestoreNode(*node);
    return true;
}

bool CScrDoc::CanUndo() { return HasLinkedCharacter() && m_history.CanUndo(); }

bool CScrDoc::CanRedo() { return HasLinkedCharacter() && m_history.CanRedo(); }

void CScrDoc::ClearUndo() { m_history.Clear(); }

void CScrDoc::MarkSavedStep() { m_history.MarkCleanInRun(); }

void CScrDoc::SetModifiedFromPosition() { SetModifiedFromHistory(!m_history.IsAtClean()); }

void CScrDoc::OnEditUndo() { Undo(); }

void CScrDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanUndo()); }

void CScrDoc::OnEditRedo() { Redo(); }

void CScrDoc::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanRedo()); }
