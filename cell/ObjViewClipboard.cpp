// CObjView: copying, cutting, deleting and pasting OBJs, and the canvas as a drop target
// for OBJs of any cell canvas and for screen cells, with a preview of the dragged OBJs.
// Blocks from the clipboard and from drops may come from another process: every block is
// read through the checked readers and a damaged one leaves the cell unchanged.
#include "ObjView.h"

#include "CellEditOptions.h"
#include "ObjChildFrm.h"
#include "ObjDoc.h"
#include "ObjPastePlacement.h"

#include "canvas/ChrViewHost.h"
#include "graphics/ScrCellBlock.h"
#include "graphics/CadDataSource.h"
#include "graphics/ObjClipRecords.h"
#include "graphics/ObjSet.h"
#include "platform/OleDataObject.h"
#include "res/ToolIds.h"

#include <algorithm>

namespace {
// Packs a cell index into the pointer-typed hint argument of UpdateAllViews, so cell 3 travels as
// the pointer value 3. It points at no object and must never be dereferenced; a receiver casts it
// back to a number.
CObject* CellArgument(int index) { return reinterpret_cast<CObject*>(static_cast<INT_PTR>(index)); }

// Registering a name that is already registered returns the same id, in this process or another,
// so calling this at each use is harmless and both ends of a drag agree on the format.
CLIPFORMAT Format(const char* name) { return static_cast<CLIPFORMAT>(::RegisterClipboardFormatA(name)); }

// The BW.CAD record comes with either kind of block and says how the block is to be placed. On
// false the contents of record must not be used.
bool ReadRecord(COleDataObject& data, ObjClipRecord& record)
{
    const std::vector<BYTE> bytes = ReadDataBlock(data, Format("BW.CAD"));
    return ReadObjClipRecord(bytes.data(), bytes.size(), record);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// copy, cut, delete

BOOL CObjView::CopySelectedObjs(CCadDataSource* pSource)
{
    CObjDoc* doc = GetObjDocument();
    const int cell = GetCurrentCell();
    // pSource stays the caller's. The record is added only after the OBJ block went in, so on
    // FALSE the source may be partly filled and should be dropped, as the Edit handlers do.
    if (!doc || !pSource || !HasObjSelection())
        return FALSE;
    // The OBJs travel relative to the selection's top-left, which the record carries.
    return doc->CopySelectedObjsTo(cell, pSource, ObjSelectionBoxReference, 0, true) &&
           doc->PutSelectionRecord(cell, pSource, 0, 0, true);
}

// Fills pSource and deletes only when that worked, so a failed copy loses no OBJs. It does not
// touch the clipboard; OnEditCut needs SetClipboard between the two steps and so repeats them
// itself.
BOOL CObjView::CutSelectedObjs(CCadDataSource* pSource)
{
    if (!CopySelectedObjs(pSource))
        return FALSE;
    return DeleteSelectedObjs();
}

// Returns FALSE without pushing an undo state when the cell is missing or nothing is selected.
BOOL CObjView::DeleteSelectedObjs()
{
    CObjDoc* doc = GetObjDocument();
    const int cell = GetCurrentCell();
    CObjSet* set = doc ? doc->GetCell(cell) : nullptr;
    if (!set || set->GetSelectedCount() == 0)
        return FALSE;
    // The set is changed directly, so the document has to be told separately: the cell's image is
    // marked dirty before the views are updated, and the undo state is pushed once the OBJs are
    // gone.
    set->DeleteSelected();
    doc->MarkCellImageDirty(cell);
    doc->PushUndoState(0, 1);
    doc->UpdateAllViews(nullptr, 4, CellArgument(cell));
    return TRUE;
}

void CObjView::OnEditCopy()
{
    // The source is allocated on the heap because it must outlive this handler once SetClipboard
    // has succeeded. Only on failure is it still ours to delete.
    auto* source = new CCadDataSource;
    if (!CopySelectedObjs(source) || !source->SetClipboard())
        delete source;
}

void CObjView::OnEditCut()
{
    auto* source = new CCadDataSource;
    // The OBJs are deleted only after the clipboard holds them. When the copy or SetClipboard
    // fails, the selection stays in the cell.
    if (!CopySelectedObjs(source) || !source->SetClipboard()) {
        delete source;
        return;
    }
    DeleteSelectedObjs();
}

void CObjView::OnEditDelete() { DeleteSelectedObjs(); }

void CObjView::OnEditPaste()
{
    if (PasteFromClipboard())
        Invalidate(TRUE);
}

void CObjView::OnUpdateEditSelection(CCmdUI* pCmdUI)
{
    CObjDoc* doc = GetObjDocument();
    pCmdUI->Enable(doc && doc->IsLinkReady() && HasObjSelection());
}

// Looks only at which formats are offered and reads no block, which keeps it cheap for command
// updates. PasteFromClipboard can therefore still fail on a damaged block.
BOOL CObjView::CanPasteObjs()
{
    COleDataObject clipboard;
    if (!clipboard.AttachClipboard() || !clipboard.IsDataAvailable(Format("BW.CAD")))
        return FALSE;
    return clipboard.IsDataAvailable(Format("BW.CADobjdata")) ||
           clipboard.IsDataAvailable(Format("BW.CADscrdata"));
}

void CObjView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    CObjDoc* doc = GetObjDocument();
    pCmdUI->Enable(doc && doc->IsLinkReady() && CanPasteObjs());
}

// ---------------------------------------------------------------------------------------------
// paste

BOOL CObjView::PasteFromClipboard()
{
    COleDataObject clipboard;
    if (!clipboard.AttachClipboard())
        return FALSE;
    // Without a recorded press the view's top-left is the place: client (0, 0), so that the
    // scroll position counts once.
    const CPoint point = m_pastePointValid ? m_pastePoint : CPoint(0, 0);
    return PasteFromDataObject(&clipboard, DROPEFFECT_COPY, point.x, point.y, TRUE);
}

// The common path of clipboard pastes and drops; x and y are client pixels. It reads the record,
// turns the point into a cell dot, lets the document insert the block, then updates the views and
// pushes one undo state. TRUE means something was pasted. When both block formats are offered, the
// OBJ block wins.
BOOL CObjView::PasteFromDataObject(COleDataObject* pData, DWORD effect, int x, int y, BOOL fromClipboard)
{
    CObjDoc* doc = GetObjDocument();
    const int cell = GetCurrentCell();
    ObjClipRecord record;
    if (!doc || !pData || !doc->GetCell(cell) || !ReadRecord(*pData, record))
        return FALSE;
    const CellEditOptions options = ReadCellEditOptions();
    IChrViewHost& host = GetChrViewHost();
    ObjPasteRequest request;
    request.fromClipboard = fromClipboard != FALSE;
    request.havePoint = true;
    request.client = POINT{x, y};
    // The point is in client pixels, so the scroll position and magnification go along for the
    // conversion to dots.
    request.scroll = POINT{GetScrollPosition().x, GetScrollPosition().y};
    request.zoom = m_nMag;
    request.sameLocation = options.pasteSameLocation;
    // Only drops snap to characters; a clipboard paste is never snapped, whatever the option says.
    const bool snap = !fromClipboard && options.characterSelect;
    auto switchToSelect = [&host]() {
        const int tool = host.GetEffectiveTool(nullptr);
        if (tool != ID_TOOL_SELECT)
            host.SetTool(ID_TOOL_SELECT);
    };

    int pasted = 0;
    if (pData->IsDataAvailable(Format("BW.CADobjdata"))) {
        const std::vector<BYTE> block = ReadDataBlock(*pData, Format("BW.CADobjdata"));
        // The affine block is optional: an empty one reaches the document as nullptr with size 0.
        const std::vector<BYTE> affine = ReadDataBlock(*pData, Format("BW.CADrotdata"));
        POINT position = ObjPasteDot(record, request);
        switchToSelect();
        pasted =
            doc->PasteObjs(cell, block.data(), block.size(), affine.empty() ? nullptr : affine.data(),
                           affine.size(), position, effect == DROPEFFECT_MOVE, snap, options.pasteInFront);
    } else if (pData->IsDataAvailable(Format("BW.CADscrdata"))) {
        const std::vector<BYTE> block = ReadDataBlock(*pData, Format("BW.CADscrdata"));
        const POINT position = ScreenCellPasteDot(record, request);
        switchToSelect();
        pasted = doc->PasteScreenData(cell, block.data(), block.size(), position.x, position.y, snap,
                                      options.pasteInFront);
    } else {
        return FALSE;
    }
    // Removed before the result is looked at, so a block that could not be pasted does not leave
    // its preview floating.
    DeletePreview();
    if (!pasted)
        return FALSE;
    // The mapping mode changes only after a successful paste, and before the undo state is pushed.
    if (record.oneDimensional)
        doc->SetMappingMode(0);
    doc->UpdateAllViews(nullptr, 4, CellArgument(cell));
    doc->PushUndoState(0, 1);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// drop target

namespace {
// A drag from elsewhere is always a copy. One that began in this view moves the OBJs, unless Ctrl
// is held.
DWORD DropEffect(bool fromHere, DWORD keyState)
{
    if (!fromHere)
        return DROPEFFECT_COPY;
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}
}  // namespace

// Builds the dragged OBJs as a floating set, so the cell itself is not changed. The old preview
// goes first, which means that a false return leaves no preview at all.
bool CObjView::BeginPreview(COleDataObject* pData, CPoint point)
{
    DeletePreview();
    CObjDoc* doc = GetObjDocument();
    ObjClipRecord record;
    if (!doc || !pData || !ReadRecord(*pData, record))
        return false;
    auto preview = std::make_unique<CObjSet>(doc->GetLinkedCharacterPath().GetString());
    m_previewScreen = FALSE;
    if (pData->IsDataAvailable(Format("BW.CADobjdata"))) {
        if (!pData->IsDataAvailable(Format("BW.CADrotdata")))
            return false;
        const std::vector<BYTE> block = ReadDataBlock(*pData, Format("BW.CADobjdata"));
        ObjBlockHead head;
        if (!ReadObjBlockHead(block.data(), block.size(), head))
            return false;
        // A block that names its own character file is previewed with those characters; otherwise
        // the document's linked file is used.
        preview->SetCharacterPath(head.path.empty() ? doc->GetLinkedCharacterPath().GetString()
                                                    : head.path.c_str());
        // Record k starts at ObjBlockHeaderSize + k * ObjRecordBytes. The loop does no bounds
        // check of its own, so head.count must already fit the block when ReadObjBlockHead accepts
        // it.
        for (int k = 0; k < head.count; ++k)
            preview->AddObj(
                ObjRecordFromBytes(block.data() + ObjBlockHeaderSize + size_t(k) * ObjRecordBytes));
        m_previewGrab = POINT{0, 0};
    } else if (pData->IsDataAvailable(Format("BW.CADscrdata"))) {
        const std::vector<BYTE> block = ReadDataBlock(*pData, Format("BW.CADscrdata"));
        ScrCellBlock cells;
        if (!ReadScrCellBlock(block.data(), block.size(), cells))
            return false;
        ObjRegion region;
        region.width = cells.width;
        region.height = cells.height;
        region.path = cells.path.empty() ? doc->GetLinkedCharacterPath() : CString(cells.path.c_str());
        // Bit 0 of the tile's flags is the horizontal flip and bit 1 the vertical one: a cell
        // flipped both ways gets 3.
        for (const CScrCell& c : cells.cells)
            region.tiles.push_back(
                ObjRegionTile{c.character, c.palette, (c.hFlip ? 1 : 0) | (c.vFlip ? 2 : 0)});
        preview->AddObjsFromRegion(region, 0, 0, false, false, ObjRegionOptions{});
        m_previewGrab = POINT{record.offsetX, record.offsetY};
        m_previewScreen = TRUE;
    } else {
        return false;
    }
    // The box must be taken before the set is moved away below. MovePreview snaps with this stored
    // box at each step, and it returns at once unless the set is already floating.
    preview->DeselectAll();
    m_previewBox = preview->GetBounds(false);
    SetFloatingSet(std::move(preview));
    MovePreview(point);
    return true;
}

// Goes from the client point to a cell dot, adds the grab offset, snaps if asked, and stores the
// result as the floating origin.
void CObjView::MovePreview(CPoint point)
{
    if (!GetFloatingSet())
        return;
    POINT dot = ClientToCell(point);
    dot.x += m_previewGrab.x;
    dot.y += m_previewGrab.y;
    if (ReadCellEditOptions().characterSelect) {
        // In character-select mode the dragged OBJs' box lands on whole characters.
        const bool nearest = !m_previewScreen;
        // The box's edge is aligned, not the pointer's dot. With dot.x 13 and a box left of -3 the
        // edge is at 10; a shift of -2 makes dot.x 11 and puts the edge at 8.
        dot.x += SnapShiftToEight(dot.x + m_previewBox.left, nearest);
        dot.y += SnapShiftToEight(dot.y + m_previewBox.top, nearest);
    }
    // The floating set is drawn shifted by (position - origin): its OBJs show at dot.
    m_floatingPosition = POINT{0, 0};
    // With dot (20, -8) the difference position - origin is (-20, 8), and since a dot p shows at p
    // minus that, an OBJ at (4, 0) shows at (24, -8).
    m_floatingOrigin = POINT{dot.x, dot.y};
    // Painting at once keeps the preview under the pointer during the drag. No erase is needed, as
    // OnDraw composes the picture off-screen.
    Invalidate(FALSE);
    UpdateWindow();
}

// Does nothing without a floating set, so it can be called again at any time. Passing nullptr
// deletes the set, which the view owns.
void CObjView::DeletePreview()
{
    if (!GetFloatingSet())
        return;
    SetFloatingSet(nullptr);
    Invalidate(FALSE);
}

DWORD CObjView::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!pDataObject || !pDataObject->IsDataAvailable(Format("BW.CAD")) ||
        (!pDataObject->IsDataAvailable(Format("BW.CADobjdata")) &&
         !pDataObject->IsDataAvailable(Format("BW.CADscrdata"))))
        return DROPEFFECT_NONE;
    // The result is not needed here: if no preview could be built, the next OnDragOver finds no
    // floating set and answers DROPEFFECT_NONE.
    BeginPreview(pDataObject, point);
    return DropEffect(m_draggingOut != FALSE, dwKeyState);
}

DWORD CObjView::OnDragOver(COleDataObject*, DWORD dwKeyState, CPoint point)
{
    // The floating set doubles as the sign that OnDragEnter accepted the data, so the formats are
    // not tested again at each move.
    if (!GetFloatingSet())
        return DROPEFFECT_NONE;
    MovePreview(point);
    return DropEffect(m_draggingOut != FALSE, dwKeyState);
}

void CObjView::OnDragLeave()
{
    DeletePreview();
    Invalidate(TRUE);
}

BOOL CObjView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    m_draggingOut = FALSE;  // the drop landed here: the paste takes the undo step
    const BOOL pasted = PasteFromDataObject(pDataObject, dropEffect, point.x, point.y, FALSE);
    // The frame comes to the front only when something was really pasted and the option asks for
    // it.
    if (pasted && ReadCellEditOptions().activateOnDrop)
        if (CObjChildFrm* frame = GetParentCellFrame())
            frame->MDIActivate();
    Invalidate(TRUE);
    return pasted;
}
