// CMultiCellView: commands, keys, updates and scrolling of the multi-cell canvas pane.
#include "MultiCellView.h"

#include "MultiCellChildFrm.h"
#include "MultiCellDoc.h"

#include "cell/CellEditOptions.h"
#include "cell/ObjDoc.h"
#include "canvas/ChrViewHost.h"
#include "graphics/CadDataSource.h"
#include "platform/Menu.h"
#include "platform/OleDataObject.h"
#include "platform/WinApp.h"
#include "res/CellEditingIds.h"
#include "res/ToolIds.h"
#include "res/resource.h"

#include <algorithm>

// Turns the commands, keys and hints that reach the canvas pane into calls on the multi-cell
// document. Handlers ask the frame for the current multi-cell each time they need it, so they
// follow its list without being told. Flips, grouping, deletion and key moves change the document
// first, then push an undo state and send HintPlacementsChanged with the multi-cell's index. The
// selection lives as marks on the document's placements, which the update handlers read to enable
// the commands. The delete, copy and cut keys are sent as WM_COMMAND and so share the menu's
// handlers.
IMPLEMENT_DYNCREATE(CMultiCellView, CMultiCellViewBase)

BEGIN_MESSAGE_MAP(CMultiCellView, CMultiCellViewBase)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_COMMAND(ID_OBJ_FLIP_VERTICAL_CENTER, &CMultiCellView::OnFlipVertical)
    ON_UPDATE_COMMAND_UI(ID_OBJ_FLIP_VERTICAL_CENTER, &CMultiCellView::OnUpdateSelection)
    ON_COMMAND(ID_OBJ_FLIP_HORIZONTAL_CENTER, &CMultiCellView::OnFlipHorizontal)
    ON_UPDATE_COMMAND_UI(ID_OBJ_FLIP_HORIZONTAL_CENTER, &CMultiCellView::OnUpdateSelection)
    ON_COMMAND(ID_OBJ_GROUP, &CMultiCellView::OnGroup)
    ON_UPDATE_COMMAND_UI(ID_OBJ_GROUP, &CMultiCellView::OnUpdateSelection)
    ON_COMMAND(ID_OBJ_UNGROUP, &CMultiCellView::OnUngroup)
    ON_UPDATE_COMMAND_UI(ID_OBJ_UNGROUP, &CMultiCellView::OnUpdateUngroup)
    ON_COMMAND(32795, &CMultiCellView::OnEditDelete)
    ON_UPDATE_COMMAND_UI(32795, &CMultiCellView::OnUpdateSelection)
    ON_COMMAND(ID_EDIT_COPY, &CMultiCellView::OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CMultiCellView::OnUpdateSelection)
    ON_COMMAND(ID_EDIT_CUT, &CMultiCellView::OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CMultiCellView::OnUpdateSelection)
    ON_COMMAND(ID_EDIT_PASTE, &CMultiCellView::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CMultiCellView::OnUpdatePaste)
    ON_COMMAND(ID_JUMP_TO_REFERENCE, &CMultiCellView::OnJumpToReference)
    ON_UPDATE_COMMAND_UI(ID_JUMP_TO_REFERENCE, &CMultiCellView::OnUpdateJump)
    ON_COMMAND(ID_APP_SELECT_ALL, &CMultiCellView::OnSelectAll)
    ON_UPDATE_COMMAND_UI(ID_APP_SELECT_ALL, &CMultiCellView::OnUpdateReady)
END_MESSAGE_MAP()

CMultiCellView::CMultiCellView() = default;

CMultiCellView::~CMultiCellView() = default;

CMultiCellChildFrm* CMultiCellView::GetParentMultiCellFrame() const
{
    return DYNAMIC_DOWNCAST(CMultiCellChildFrm, GetParentFrame());
}

int CMultiCellView::GetCurrentMultiCell()
{
    CMultiCellChildFrm* frame = GetParentMultiCellFrame();
    // The fallback 0 is also the first multi-cell's index, so a caller cannot tell from it that
    // the frame is missing.
    return frame != nullptr ? frame->GetCurrentMultiCell() : 0;
}

// The high bit of GetKeyState means the key is down; the low bit is the toggle state and is masked
// out.
BOOL CMultiCellView::IsKeyDown(int virtualKey) const { return (::GetKeyState(virtualKey) & 0x8000) != 0; }

// Read afresh at each call, so a changed option counts from the next mouse action on.
bool CMultiCellView::IsSnapOn() const { return ReadCellEditOptions().characterSelect; }

POINT CMultiCellView::ClientToCanvasDot(CPoint point) const { return DotAtClient(point); }

POINT CMultiCellView::ClientToPosition(CPoint point) const
{
    const POINT dot = ClientToCanvasDot(point);
    // Canvas dots count from the top left corner, positions from the canvas origin: the dot
    // (CanvasOriginX, CanvasOriginY) is position (0, 0), and dots to its left or above it are
    // negative.
    return POINT{dot.x - CanvasOriginX, dot.y - CanvasOriginY};
}

void CMultiCellView::NotifyPlacements()
{
    // The index travels in the pointer argument itself. A receiver must cast it back to an integer
    // and must not follow it as an object.
    if (CMultiCellDoc* doc = GetMultiCellDocument())
        doc->NotifyViews(CMultiCellDoc::HintPlacementsChanged,
                         reinterpret_cast<CObject*>(static_cast<INT_PTR>(GetCurrentMultiCell())));
}

// Call this after the document has been changed, as the delete and cut handlers do.
void CMultiCellView::RecordEdit()
{
    if (CMultiCellDoc* doc = GetMultiCellDocument()) {
        doc->PushUndoState(0, 1);
        NotifyPlacements();
    }
}

// --- selection --------------------------------------------------------------------------------

int CMultiCellView::SelectAtPoint(POINT position, bool keep, bool recordUndo)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    // The conditional binds last, so a missing document and a count of 0 both give 0, while a
    // count of 3 gives 1.
    return doc != nullptr && doc->SelectAt(GetCurrentMultiCell(), position, keep, recordUndo) > 0 ? 1 : 0;
}

int CMultiCellView::SelectInRectangle(const RECT& rect, bool keep)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    return doc != nullptr && doc->SelectInRect(GetCurrentMultiCell(), rect, keep) > 0 ? 1 : 0;
}

BOOL CMultiCellView::ClearCurrentSelection()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    CMultiCellData* data = doc != nullptr ? doc->GetMultiCell(GetCurrentMultiCell()) : nullptr;
    // ClearSelection reports whether a mark was really removed. The hint goes out only then, and
    // Escape relies on the same answer to decide whether there is a selection change to record.
    if (data == nullptr || !data->ClearSelection())
        return FALSE;
    NotifyPlacements();
    return TRUE;
}

void CMultiCellView::SelectAllPlacements()
{
    ClearCurrentSelection();
    // The band is given in multi-cell positions, not client points, since SelectInRectangle passes
    // it to the document as it is.
    m_rubberBand = RECT{CMultiCellData::MinX, CMultiCellData::MinY, CanvasOriginX, CanvasOriginY};
    SelectInRectangle(m_rubberBand, IsKeyDown(VK_CONTROL) != FALSE);
    // Needed even if ClearCurrentSelection has just sent a hint, because the new marks were set
    // after that one.
    NotifyPlacements();
}

// --- commands ---------------------------------------------------------------------------------

void CMultiCellView::OnFlipVertical()
{
    if (CMultiCellDoc* doc = GetMultiCellDocument()) {
        doc->FlipSelectedPlacements(GetCurrentMultiCell(), CMultiCellData::FlipVertical);
        NotifyPlacements();
        doc->PushUndoState(0, 1);
    }
}

void CMultiCellView::OnFlipHorizontal()
{
    if (CMultiCellDoc* doc = GetMultiCellDocument()) {
        doc->FlipSelectedPlacements(GetCurrentMultiCell(), CMultiCellData::FlipHorizontal);
        NotifyPlacements();
        doc->PushUndoState(0, 1);
    }
}

void CMultiCellView::OnGroup()
{
    if (CMultiCellDoc* doc = GetMultiCellDocument()) {
        // Grouping and ungrouping are one document call; true groups the selection and false, in
        // OnUngroup, takes the grouping away.
        doc->GroupSelectedPlacements(GetCurrentMultiCell(), true);
        NotifyPlacements();
        doc->PushUndoState(0, 1);
    }
}

void CMultiCellView::OnUngroup()
{
    if (CMultiCellDoc* doc = GetMultiCellDocument()) {
        doc->GroupSelectedPlacements(GetCurrentMultiCell(), false);
        NotifyPlacements();
        doc->PushUndoState(0, 1);
    }
}

void CMultiCellView::OnEditDelete()
{
    if (CMultiCellDoc* doc = GetMultiCellDocument()) {
        doc->DeleteSelectedPlacements(GetCurrentMultiCell());
        RecordEdit();
    }
}

void CMultiCellView::OnEditCopy() { CopySelection(); }

void CMultiCellView::OnEditCut()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (doc == nullptr)
        return;
    // The data source belongs to this method until SetClipboard succeeds. On either failure it is
    // deleted here; after success it must not be, because the clipboard then holds it.
    auto* source = new CCadDataSource;
    if (!doc->CopyPlacementsToClipboard(source, GetCurrentMultiCell(), 0, 0) || !source->SetClipboard()) {
        delete source;
        return;
    }
    // Deletion waits until the data is on the clipboard, so a failed cut leaves the placements
    // where they are.
    doc->DeleteSelectedPlacements(GetCurrentMultiCell());
    RecordEdit();
}

void CMultiCellView::OnEditPaste()
{
    PasteFromClipboard();
    // The hint follows each paste, even one that took nothing.
    NotifyPlacements();
}

void CMultiCellView::OnJumpToReference() { JumpToReference(); }

void CMultiCellView::JumpToReference()
{
    if (!IsDocumentReady())
        return;
    CMultiCellDoc* doc = GetMultiCellDocument();
    CObjDoc* cells = GetLinkedCellDocument();
    if (doc == nullptr || cells == nullptr)
        return;
    // Stays -1 when the multi-cell is missing or has no placements, and is passed on to the cell
    // document all the same.
    int animation = -1;
    if (const CMultiCellData* data = doc->GetMultiCell(GetCurrentMultiCell())) {
        const int first = data->GetFirstSelected();
        if (first >= 0)
            animation = data->GetPlacement(first).animation;
        else if (data->GetCount() > 0)
            animation = data->GetPlacement(0).animation;
    }
    cells->ShowAnimationInList(animation);
}

void CMultiCellView::OnSelectAll() { SelectAllPlacements(); }

void CMultiCellView::OnUpdateSelection(CCmdUI* pCmdUI)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    const CMultiCellData* data = doc != nullptr ? doc->GetMultiCell(GetCurrentMultiCell()) : nullptr;
    // The tests run from left to right, so the count is read only when there is data to ask.
    pCmdUI->Enable(IsDocumentReady() && data != nullptr && data->GetSelectedCount() > 0);
}

void CMultiCellView::OnUpdateUngroup(CCmdUI* pCmdUI)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    pCmdUI->Enable(doc != nullptr && doc->IsSelectionGrouped(GetCurrentMultiCell()) != 0);
}

void CMultiCellView::OnUpdatePaste(CCmdUI* pCmdUI)
{
    // Registering a name again returns the same format number, so this can run at every menu
    // update. Asking whether the format is available does not need the clipboard to be opened.
    const UINT format = ::RegisterClipboardFormatA("CMultiCellDoc");
    pCmdUI->Enable(IsDocumentReady() && GetMultiCellDocument() != nullptr &&
                   ::IsClipboardFormatAvailable(format));
}

void CMultiCellView::OnUpdateJump(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetMultiCellDocument() != nullptr && IsDocumentReady());
}

void CMultiCellView::OnUpdateReady(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetMultiCellDocument() != nullptr && IsDocumentReady());
}

void CMultiCellView::ShowContextMenu(CPoint point)
{
    CMenu menu;
    // Uses the last stored tracker hit, not point, so the hit must be brought up to date before
    // this is called.
    const UINT id = m_trackerHit == HitInside ? IDR_MULTICELL_PLACEMENT_MENU : IDR_CHR_VIEW_MENU;
    if (!menu.LoadMenu(id))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    // TrackPopupMenu expects screen coordinates, while the caller gives a client point.
    ClientToScreen(&point);
    // The main window owns the menu, so the chosen command is sent there and not straight to this
    // view. The popup belongs to the local menu object, which has to live until this call returns.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, AfxGetMainWnd());
}

// --- keys -------------------------------------------------------------------------------------

void CMultiCellView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    const bool ctrl = IsKeyDown(VK_CONTROL) != FALSE;
    const bool shift = IsKeyDown(VK_SHIFT) != FALSE;
    // A case that returns uses the key up; one that breaks hands it to the base class. So C, V and
    // X go to the base unless Ctrl is held.
    switch (nChar) {
    case VK_BACK:
    case VK_DELETE: SendMessage(WM_COMMAND, 32795, 0); return;
    case VK_TAB:
        if (CMultiCellChildFrm* frame = GetParentMultiCellFrame())
            frame->FocusPane(CMultiCellChildFrm::PanePlacementTable);
        return;
    case VK_CONTROL:
        // The zoom cursor is refreshed both when Ctrl goes down and, in OnKeyUp, when it comes up
        // again.
        if (nRepCnt == 1)
            GetChrViewHost().RefreshZoomToolCursor();
        return;
    case VK_ESCAPE:
        // Clearing marks edits no placement, so it records a selection state and not an undo step,
        // and only if something was marked.
        if (ClearCurrentSelection() && doc != nullptr)
            doc->PushSelectionState();
        return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        // Only a move records a step: with nothing selected (or the selection at the
        // border) the file stays as it was. A run of key moves is one undo step.
        if (doc != nullptr && doc->MovePlacementsByKey(GetCurrentMultiCell(), nChar, shift) != 0) {
            // The leading 1 marks the step as continuous. The other edits in this class pass 0,
            // which keeps each of them a step of its own.
            doc->PushUndoState(1, 1);
            NotifyPlacements();
        }
        return;
    case 'C':
        if (ctrl) {
            SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
            return;
        }
        break;
    // Ctrl is not looked at for D or M, so Ctrl+D and Ctrl+M act like the plain keys.
    case 'D': ToggleCellCharacterSelect(); return;
    case 'M':
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, ID_TOOL_SELECT, 0);
        return;
    case 'V':
        if (ctrl) {
            // Makes the same two calls as OnEditPaste, directly and not through WM_COMMAND; a
            // change to one belongs in the other too.
            PasteFromClipboard();
            NotifyPlacements();
            return;
        }
        break;
    case 'X':
        if (ctrl) {
            SendMessage(WM_COMMAND, ID_EDIT_CUT, 0);
            return;
        }
        break;
    case VK_OEM_COMMA:
        if (CMultiCellChildFrm* frame = GetParentMultiCellFrame())
            frame->SelectPreviousMultiCell();
        return;
    case VK_OEM_PERIOD:
        if (CMultiCellChildFrm* frame = GetParentMultiCellFrame())
            frame->SelectNextMultiCell();
        return;
    default: break;
    }
    CMultiCellViewBase::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CMultiCellView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_CONTROL && nRepCnt == 1)
        GetChrViewHost().RefreshZoomToolCursor();
    CMultiCellViewBase::OnKeyUp(nChar, nRepCnt, nFlags);
}

// --- updates and scrolling ----------------------------------------------------------------------

void CMultiCellView::OnInitialUpdate() { CMultiCellViewBase::OnInitialUpdate(); }

void CMultiCellView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A changed modified state affects only the frame's title, so the hint ends here and does not
    // reach the base.
    if (lHint == CMultiCellDoc::HintModifiedState) {
        if (CMultiCellChildFrm* frame = GetParentMultiCellFrame())
            frame->OnUpdateFrameTitle(TRUE);
        return;
    }
    CMultiCellViewBase::OnUpdate(pSender, lHint, pHint);
}

int CMultiCellView::RestoreScrollPosition()
{
    // A negative coordinate means that no position is stored. (0, 0) counts as stored and is
    // restored by the base.
    if (m_ptSavedScroll.x >= 0 && m_ptSavedScroll.y >= 0)
        return CMultiCellViewBase::RestoreScrollPosition();
    // No stored position: the multi-cell's rectangle comes to the middle of the window.
    RECT bounds = {0, 0, 0, 0};
    // Without a document the rectangle stays empty at (0, 0), which puts the canvas origin in the
    // middle of the window.
    if (CMultiCellDoc* doc = GetMultiCellDocument())
        bounds = doc->GetMultiCellRect(GetCurrentMultiCell());
    CRect client;
    GetClientRect(&client);
    const int m = static_cast<int>(m_nMag);
    // Finds the rectangle's centre, shifts it to canvas dots, scales it by the zoom and steps back
    // half a window. With zoom 2, left 10, right 30 and a client width of 400, the centre is 20
    // and x is 2 * (20 + CanvasOriginX) - 200.
    const int x = m * ((bounds.right - bounds.left) / 2 + bounds.left + CanvasOriginX) - client.Width() / 2;
    const int y = m * ((bounds.bottom - bounds.top) / 2 + bounds.top + CanvasOriginY) - client.Height() / 2;
    // The result is negative when half the window is wider or higher than the canvas before the
    // centre; scrolling then starts at 0.
    ScrollTo(std::max(x, 0), std::max(y, 0));
    return 1;
}
