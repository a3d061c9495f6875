// CObjView: the canvas pane of the cell editor: current cell, hints, counts and the cell
// commands of the frame.
#include "ObjView.h"

#include "ObjChildFrm.h"
#include "ObjDoc.h"

#include "framework/EditViewActivation.h"
#include "graphics/ObjSet.h"
#include "res/CellEditingIds.h"
#include "res/resource.h"

#include <algorithm>

// Ties the canvas to its frame and to the cell document. The current cell's index is read from the
// frame's option bar whenever it is needed, and the cells and OBJs are reached through the
// document. A cell command changes the document, sends hints through UpdateAllViews, has the frame
// show the resulting cell and then pushes one undo state. The hints come back to OnUpdate, which
// refills the combo, recounts the characters and repaints. A changed character total goes on to
// the document's preview.
IMPLEMENT_DYNCREATE(CObjView, CObjViewBase)

BEGIN_MESSAGE_MAP(CObjView, CObjViewBase)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    // editing
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_COMMAND(ID_EDIT_COPY, &CObjView::OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, &CObjView::OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, &CObjView::OnEditPaste)
    ON_COMMAND(ID_OBJ_DELETE, &CObjView::OnEditDelete)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CObjView::OnUpdateEditSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CObjView::OnUpdateEditSelection)
    ON_UPDATE_COMMAND_UI(ID_OBJ_DELETE, &CObjView::OnUpdateEditSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CObjView::OnUpdateEditPaste)
    ON_COMMAND(ID_OBJ_SELECT_ALL, &CObjView::OnSelectAll)
    ON_UPDATE_COMMAND_UI(ID_OBJ_SELECT_ALL, &CObjView::OnUpdateLinkReady)
    ON_COMMAND(ID_OBJ_JUMP_TO_REFERENCE, &CObjView::OnJumpToReference)
    ON_UPDATE_COMMAND_UI(ID_OBJ_JUMP_TO_REFERENCE, &CObjView::OnUpdateLinkReady)
    ON_COMMAND_RANGE(ID_OBJ_FLIP_VERTICAL, ID_OBJ_FLIP_HORIZONTAL, &CObjView::OnObjectCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_OBJ_FLIP_VERTICAL, ID_OBJ_FLIP_HORIZONTAL, &CObjView::OnUpdateObjectCommand)
    ON_COMMAND_RANGE(ID_OBJ_FLIP_VERTICAL_CENTER, ID_OBJ_UNGROUP, &CObjView::OnObjectCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_OBJ_FLIP_VERTICAL_CENTER, ID_OBJ_UNGROUP, &CObjView::OnUpdateObjectCommand)
    ON_COMMAND_RANGE(ID_OBJ_SHAPE_SQUARE, ID_OBJ_SIZE_STEP_LAST, &CObjView::OnObjectCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_OBJ_SHAPE_SQUARE, ID_OBJ_SIZE_STEP_LAST, &CObjView::OnUpdateObjectCommand)
    ON_COMMAND_RANGE(ID_OBJ_MOSAIC_OFF, ID_OBJ_AFFINE_OFF, &CObjView::OnObjectCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_OBJ_MOSAIC_OFF, ID_OBJ_AFFINE_OFF, &CObjView::OnUpdateObjectCommand)
    ON_COMMAND(ID_OBJ_AFFINE_ON, &CObjView::OnAffineOn)
    ON_UPDATE_COMMAND_UI(ID_OBJ_AFFINE_ON, &CObjView::OnUpdateObjectCommand)
    ON_COMMAND_RANGE(ID_OBJ_PALETTE_FIRST, ID_OBJ_PRIORITY_LAST, &CObjView::OnObjectCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_OBJ_PALETTE_FIRST, ID_OBJ_PRIORITY_LAST, &CObjView::OnUpdateObjectCommand)
    ON_COMMAND_RANGE(ID_OBJ_COPY_FLIP_VERTICAL, ID_OBJ_COPY_FLIP_HORIZONTAL_CENTER,
                     &CObjView::OnObjectCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_OBJ_COPY_FLIP_VERTICAL, ID_OBJ_COPY_FLIP_HORIZONTAL_CENTER,
                               &CObjView::OnUpdateObjectCommand)
END_MESSAGE_MAP()

namespace {
// Hint values for UpdateAllViews. They share one number space with the hints declared in CObjDoc,
// and OnUpdate switches over both, so a new value must not collide with either set.
enum {
    HintCellContents = 2,
    HintActivateCanvas = 3,
    HintCurrentCell = 4,
    HintRebuildList = 8,
    HintClearSelection = 13,
    HintAnimationList = 15,
};

// The hint object carries the index itself and not a real object: OnUpdate casts it back, and
// nobody may dereference it. Index 0 becomes a null pointer.
CObject* CellArgument(int index) { return reinterpret_cast<CObject*>(static_cast<INT_PTR>(index)); }

// A cell inserted or deleted renumbers the cells after it: every view shows cell index and
// refills its cell and animation lists (the animations name cells by number), the frame
// shows the cell, and the change is one undo step.
void ShowCellsRenumbered(CObjDoc& doc, CObjChildFrm* frame, int index)
{
    // The lists are refilled before ShowCell runs, so the combo already has the new numbering when
    // the frame is asked for the index.
    doc.UpdateAllViews(nullptr, HintCurrentCell, CellArgument(index));
    doc.UpdateAllViews(nullptr, HintRebuildList, nullptr);
    doc.UpdateAllViews(nullptr, HintAnimationList, nullptr);
    if (frame != nullptr)
        frame->ShowCell(index);
    doc.PushUndoState(0, 1);
}
}  // namespace

CObjView::CObjView()
{
    // The clamp keeps an option outside the zoom limits from becoming the magnification. The base
    // constructor has already set 1, which this replaces.
    m_nMag = std::clamp(ReadCellCanvasOptions().defaultMagnification, int(MinZoom), int(MaxZoom));
    m_bGrid = 1;
}

CObjView::~CObjView() = default;

int CObjView::OnCreate(LPCREATESTRUCT lpcs)
{
    const int result = CObjViewBase::OnCreate(lpcs);
    // -1 means the window was not created, so there is nothing to register as a drop target.
    if (result != -1)
        m_objDropTarget.Register(this);  // without OLE the canvas still works, only without drops
    return result;
}

CObjChildFrm* CObjView::GetParentCellFrame() const
{
    // Null when the view sits in another kind of frame or in none, so callers test the result.
    return DYNAMIC_DOWNCAST(CObjChildFrm, GetParentFrame());
}

int CObjView::GetCurrentCell()
{
    // Add, Insert and Delete return early on the -1.
    CObjChildFrm* frame = GetParentCellFrame();
    return frame != nullptr ? frame->GetOptionBar().GetCurrentCell() : -1;
}

void CObjView::OnInitialUpdate()
{
    CObjViewBase::OnInitialUpdate();
    UpdateCharacterCounts();
    if (CObjChildFrm* frame = GetParentCellFrame())
        frame->OnLayoutRestored();
}

void CObjView::OnUpdate(CView* /*pSender*/, LPARAM lHint, CObject* pHint)
{
    // Only the current-cell and activate-canvas hints read this as a cell index; for the others
    // the value is not used.
    const int argument = static_cast<int>(reinterpret_cast<INT_PTR>(pHint));
    CObjChildFrm* frame = GetParentCellFrame();
    switch (lHint) {
    case HintCurrentCell:
        m_hintCell = argument;
        // UpdateAllViews reaches each view of the document, but only one that shows this cell has
        // to repaint.
        if (argument == GetCurrentCell())
            Invalidate(TRUE);
        break;
    case HintActivateCanvas:
        // A null pHint, which is also how index 0 arrives, activates the canvas whatever cell it
        // shows.
        if (pHint == nullptr || argument == GetCurrentCell()) {
            if (frame != nullptr)
                frame->MDIActivate();
            SetFocus();
        }
        break;
    case HintClearSelection:
        if (CObjDoc* doc = GetObjDocument()) {
            const int cell = GetCurrentCell();
            CObjSet* set = doc->GetCell(cell);
            // Tested first, so that a hint with nothing selected pushes no selection state.
            if (set != nullptr && set->GetSelectedCount() > 0) {
                doc->ClearObjSelection(cell);
                doc->PushSelectionState();
            }
        }
        break;
    // Counts, picture and title follow the edit; the combo is left alone, unlike in the hints for
    // replaced cells below.
    case CObjDoc::HintContinuousEdit:
        UpdateCharacterCounts();
        Invalidate(TRUE);
        if (frame != nullptr)
            frame->OnUpdateFrameTitle(TRUE);
        break;
    case CObjDoc::HintModifiedState:
        if (frame != nullptr)
            frame->OnUpdateFrameTitle(TRUE);
        break;
    case 6:
    case HintRebuildList:
    case CObjDoc::HintStateReplaced:
    case 17:
    case 0:
        // The cells changed as a whole: the combo and the counts follow, the current cell
        // stays inside the document.
        if (frame != nullptr) {
            CObjDoc* doc = GetObjDocument();
            const int count = doc != nullptr ? doc->GetCellCount() : 0;
            // The index is corrected before the combo is refilled. With 4 cells left and index 5
            // current, the option bar goes to 3; with no cells the index stays as it was.
            if (count > 0 && frame->GetOptionBar().GetCurrentCell() >= count)
                frame->GetOptionBar().SetCurrentCell(count - 1);
            frame->FillCellCombo();
        }
        UpdateCharacterCounts();
        Invalidate(TRUE);
        break;
    default: Invalidate(TRUE); break;
    }
}

void CObjView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    m_active = bActivate;
    // The properties pane takes the document's rows, the palette window shows the palette
    // of the linked characters, and the main frame remembers this canvas.
    if (bActivate && pActivateView == this) {
        CObjDoc* doc = GetObjDocument();
        const CString palette = doc != nullptr ? doc->GetLinkedPalettePath() : CString();
        ActivateEditView(this, &palette);
    }
    CObjViewBase::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CObjView::OnDestroy()
{
    CObjViewBase::OnDestroy();
    EditViewDestroyed(this);
}

void CObjView::SetDefaultScrollSizes()
{
    CObjViewBase::SetDefaultScrollSizes();
    if (CObjChildFrm* frame = GetParentCellFrame())
        frame->FitCanvasColumn();
}

int CObjView::RestoreScrollPosition()
{
    // A negative coordinate on either axis means nothing was stored; (0, 0) is a valid stored
    // position and goes to the base class.
    if (m_ptSavedScroll.x >= 0 && m_ptSavedScroll.y >= 0)
        return CObjViewBase::RestoreScrollPosition();
    // No stored position: the current cell's bounds come to the middle of the window.
    RECT bounds = {0, 0, 0, 0};
    if (CObjDoc* doc = GetObjDocument())
        if (CObjSet* set = doc->GetCell(GetCurrentCell()))
            bounds = set->GetBounds(false);
    CRect client;
    GetClientRect(&client);
    const int m = m_nMag;
    // The bounds are in cell dots, so the canvas origin is added before scaling to pixels, and
    // half the window is taken off. Bounds from -8 to 24 at zoom 2 in a 200 pixel wide client give
    // 2 * (16 - 8 + CanvasOriginX) - 100. Without a document or cell the bounds stay zero and the
    // origin itself is centred.
    const int x = m * ((bounds.right - bounds.left) / 2 + bounds.left + CanvasOriginX) - client.Width() / 2;
    const int y = m * ((bounds.bottom - bounds.top) / 2 + bounds.top + CanvasOriginY) - client.Height() / 2;
    ScrollTo(std::max(x, 0), std::max(y, 0));
    return 1;
}

void CObjView::UpdateCharacterCounts()
{
    CObjDoc* doc = GetObjDocument();
    if (doc == nullptr)
        return;
    int total = -1, cell = 0;
    doc->ComputeCharUnitTotals(GetCurrentCell(), &total, &cell);
    // The old total is kept for the comparison below, so a recount with the same result notifies
    // nobody. Going from 10 to 12 units sends 384 bytes; a change to -1 sends nothing.
    const int before = m_characterTotal;
    m_characterTotal = total;
    m_cellCharacters = cell;
    // A preview showing these cells sends their one-dimensional characters, 32 bytes a unit;
    // in 2D mapping (no total) it sends the linked character file as it is, which OBJ edits
    // do not change.
    if (total >= 0 && total != before)
        doc->NotifyPreviewCharacterSize(total * 32);
}

void CObjView::AddCellAtEnd()
{
    CObjDoc* doc = GetObjDocument();
    if (doc == nullptr || GetCurrentCell() == -1)
        return;
    const int index = doc->AddCell();
    if (index < 0)
        return;
    // Appending renumbers no cell, so the animation lists get no hint here, unlike in
    // ShowCellsRenumbered.
    doc->UpdateAllViews(nullptr, HintCurrentCell, CellArgument(index));
    doc->UpdateAllViews(nullptr, HintRebuildList, nullptr);
    if (CObjChildFrm* frame = GetParentCellFrame())
        frame->ShowCell(index);
    doc->PushUndoState(0, 1);
}

void CObjView::InsertCellAtCurrent()
{
    CObjDoc* doc = GetObjDocument();
    const int index = GetCurrentCell();
    if (doc == nullptr || index == -1)
        return;
    if (!doc->InsertCell(index))
        return;
    ShowCellsRenumbered(*doc, GetParentCellFrame(), index);
}

void CObjView::DeleteCurrentCell()
{
    CObjDoc* doc = GetObjDocument();
    int index = GetCurrentCell();
    if (doc == nullptr || index == -1)
        return;
    // DeleteCell returns the number of cells left. Deleting index 4 of 5 returns 4, so index 3 is
    // shown; deleting index 1 keeps 1, which now names the cell that followed.
    const int count = doc->DeleteCell(index);
    if (index >= count)
        index = count - 1;
    ShowCellsRenumbered(*doc, GetParentCellFrame(), index);
}

void CObjView::SelectAllObjs()
{
    CObjDoc* doc = GetObjDocument();
    const int cell = GetCurrentCell();
    if (doc == nullptr || doc->GetCell(cell) == nullptr)
        return;
    doc->ClearObjSelection(cell);
    // The rectangle is in cell dots, which run to both sides of 0. The high bit of GetKeyState
    // means Ctrl is held, and that state is passed on to the document.
    doc->SelectObjsInRect(cell, RECT{-256, -128, 257, 129}, (::GetKeyState(VK_CONTROL) & 0x8000) != 0);
    doc->UpdateAllViews(nullptr, HintCurrentCell, CellArgument(cell));
    Invalidate(TRUE);
}

BOOL CObjView::HasObjSelection()
{
    CObjDoc* doc = GetObjDocument();
    CObjSet* set = doc != nullptr ? doc->GetCell(GetCurrentCell()) : nullptr;
    return set != nullptr && set->GetSelectedCount() > 0;
}
