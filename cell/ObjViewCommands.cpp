// CObjView: the object commands of the canvas (flips, sizes, groups, mosaic, mode, double
// size, affine, palette, priority) with their command-update, Select All and Jump to
// Reference. The OBJ pane runs the same handlers through this view.
#include "ObjView.h"

#include "ObjDoc.h"

#include "character/ChrDoc.h"
#include "graphics/ChrImage.h"
#include "graphics/ObjSet.h"
#include "platform/CmdTarget.h"
#include "res/CellEditingIds.h"

namespace {
// Carries the cell index in the pointer-typed hint of UpdateAllViews; the value is a number and
// must not be dereferenced.
CObject* CellArgument(int index) { return reinterpret_cast<CObject*>(static_cast<INT_PTR>(index)); }

// Gives 7 when there is no document, no linked character document or no image, so callers treat
// missing characters like mode 7: palettes stay selectable and names are not halved.
int LinkedMode(CObjDoc* doc)
{
    CChrDoc* characters = doc ? doc->GetLinkedCharacterDocument() : nullptr;
    return characters && characters->GetImage() ? characters->GetImage()->GetMode() : 7;
}
}  // namespace

// Applies one command to the selected OBJs of the current cell. Each case changes the document,
// then all share the view update, undo state and repaint at the end. False means that no OBJ was
// selected or the id is not an object command; neither pushes an undo state.
bool CObjView::RunObjectCommand(UINT id)
{
    CObjDoc* doc = GetObjDocument();
    const int cell = GetCurrentCell();
    if (!doc || !doc->GetCell(cell) || doc->GetCell(cell)->GetSelectedCount() == 0)
        return false;
    m_hintCell = cell;
    switch (id) {
    // Flips within the selection's box mirror across its middle; across the centre lines
    // they mirror across the cell's origin.
    case ID_OBJ_FLIP_VERTICAL: doc->FlipObjs(cell, 2, false, false); break;
    case ID_OBJ_FLIP_HORIZONTAL: doc->FlipObjs(cell, 1, false, false); break;
    // The direction codes are swapped between the two calls: FlipObjs takes 1 for horizontal and 2
    // for vertical, while FlipObjsAboutOrigin takes 1 for vertical and 2 for horizontal. Keep this
    // in mind when adding a case.
    case ID_OBJ_FLIP_VERTICAL_CENTER: doc->FlipObjsAboutOrigin(cell, 1, false, false); break;
    case ID_OBJ_FLIP_HORIZONTAL_CENTER: doc->FlipObjsAboutOrigin(cell, 2, false, false); break;
    // The copy variants differ from the plain flips only in the third argument, which is true
    // here.
    case ID_OBJ_COPY_FLIP_VERTICAL: doc->FlipObjs(cell, 2, true, false); break;
    case ID_OBJ_COPY_FLIP_HORIZONTAL: doc->FlipObjs(cell, 1, true, false); break;
    case ID_OBJ_COPY_FLIP_VERTICAL_CENTER: doc->FlipObjsAboutOrigin(cell, 1, true, false); break;
    case ID_OBJ_COPY_FLIP_HORIZONTAL_CENTER: doc->FlipObjsAboutOrigin(cell, 2, true, false); break;
    case ID_OBJ_GROUP: doc->GroupSelectedObjs(cell, true); break;
    case ID_OBJ_UNGROUP: doc->GroupSelectedObjs(cell, false); break;
    case ID_OBJ_MOSAIC_OFF:
    case ID_OBJ_MOSAIC_ON: doc->SetObjMosaic(cell, id == ID_OBJ_MOSAIC_ON, false); break;
    case ID_OBJ_MODE_STANDARD:
    case ID_OBJ_MODE_TRANSLUCENT:
    // The mode is the id's distance from ID_OBJ_MODE_STANDARD, which itself gives 0. The three ids
    // must stay consecutive and in this order.
    case ID_OBJ_MODE_WINDOW: doc->SetObjMode(cell, static_cast<int>(id - ID_OBJ_MODE_STANDARD), false); break;
    case ID_OBJ_DOUBLE_OFF:
    case ID_OBJ_DOUBLE_ON: doc->SetObjDoubleSize(cell, id == ID_OBJ_DOUBLE_ON, false); break;
    case ID_OBJ_AFFINE_OFF:
    case ID_OBJ_AFFINE_ON: doc->SetObjAffine(cell, id == ID_OBJ_AFFINE_ON, false); break;
    default:
        // The second argument of SetObjSize says how the third is read: 2 for an index into the
        // full list of sizes, 0 for a shape, 1 for a size step. The id ranges must not overlap,
        // since the first match wins, and an id outside all of them returns before the undo state
        // is pushed.
        if (id >= ID_OBJ_SIZE_FIRST && id <= ID_OBJ_SIZE_LAST)
            doc->SetObjSize(cell, 2, static_cast<int>(id - ID_OBJ_SIZE_FIRST));
        else if (id >= ID_OBJ_SHAPE_SQUARE && id <= ID_OBJ_SHAPE_TALL)
            doc->SetObjSize(cell, 0, static_cast<int>(id - ID_OBJ_SHAPE_SQUARE));
        else if (id >= ID_OBJ_SIZE_STEP_FIRST && id <= ID_OBJ_SIZE_STEP_LAST)
            doc->SetObjSize(cell, 1, static_cast<int>(id - ID_OBJ_SIZE_STEP_FIRST));
        else if (id >= ID_OBJ_PALETTE_FIRST && id <= ID_OBJ_PALETTE_LAST)
            doc->SetObjPalette(cell, static_cast<int>(id - ID_OBJ_PALETTE_FIRST), false);
        else if (id >= ID_OBJ_PRIORITY_FIRST && id <= ID_OBJ_PRIORITY_LAST)
            doc->SetObjPriority(cell, static_cast<int>(id - ID_OBJ_PRIORITY_FIRST), false);
        else
            return false;
        break;
    }
    doc->UpdateAllViews(nullptr, 4, CellArgument(cell));
    // Every command is one undo step, announced as every OBJ edit is: a size or shape changes
    // the characters the cells take, which the title's counts and the preview follow.
    doc->PushUndoState(0, 1);
    Invalidate(TRUE);
    return true;
}

void CObjView::OnObjectCommand(UINT id) { RunObjectCommand(id); }

// Enables a command when the links are ready and an OBJ is selected, and checks it when the
// document reports the matching property for the selection. Flips and Group match no branch below,
// so they are enabled without a check mark.
void CObjView::OnUpdateObjectCommand(CCmdUI* pCmdUI)
{
    CObjDoc* doc = GetObjDocument();
    const int cell = GetCurrentCell();
    CObjSet* set = doc ? doc->GetCell(cell) : nullptr;
    const bool ready = doc && doc->IsLinkReady() && set && set->GetSelectedCount() > 0;
    const UINT id = pCmdUI->m_nID;
    // Ungroup also needs a grouped OBJ in the selection. It has no check mark, so it is finished
    // here.
    if (id == ID_OBJ_UNGROUP) {
        pCmdUI->Enable(ready && doc->AnySelectedObjGrouped(cell));
        return;
    }
    bool enable = ready;
    int check = 0;
    if (ready) {
        // HasObjSize wants the size code, whereas RunObjectCommand passes the bare index to
        // SetObjSize. The order of SizeCodeList must therefore match the order of the size ids.
        if (id >= ID_OBJ_SIZE_FIRST && id <= ID_OBJ_SIZE_LAST)
            check = doc->HasObjSize(cell, SizeCodeList[id - ID_OBJ_SIZE_FIRST]);
        else if (id >= ID_OBJ_SHAPE_SQUARE && id <= ID_OBJ_SHAPE_TALL)
            check = doc->HasObjShape(cell, static_cast<int>(id - ID_OBJ_SHAPE_SQUARE));
        else if (id >= ID_OBJ_SIZE_STEP_FIRST && id <= ID_OBJ_SIZE_STEP_LAST)
            check = doc->HasObjSizeStep(cell, static_cast<int>(id - ID_OBJ_SIZE_STEP_FIRST));
        else if (id == ID_OBJ_MOSAIC_OFF || id == ID_OBJ_MOSAIC_ON)
            check = doc->AnyObjMosaic(cell, id == ID_OBJ_MOSAIC_ON, false);
        else if (id >= ID_OBJ_MODE_STANDARD && id <= ID_OBJ_MODE_WINDOW)
            check = doc->AnyObjMode(cell, static_cast<int>(id - ID_OBJ_MODE_STANDARD), false);
        else if (id == ID_OBJ_DOUBLE_OFF || id == ID_OBJ_DOUBLE_ON)
            check = doc->AnyObjDoubleSize(cell, id == ID_OBJ_DOUBLE_ON, false);
        else if (id == ID_OBJ_AFFINE_OFF || id == ID_OBJ_AFFINE_ON)
            check = doc->AnyObjAffine(cell, id == ID_OBJ_AFFINE_ON, false);
        else if (id >= ID_OBJ_PALETTE_FIRST && id <= ID_OBJ_PALETTE_LAST) {
            // Overriding enable is harmless to the readiness test, as this branch runs only when
            // ready is true.
            check = doc->AnyObjPalette(cell, static_cast<int>(id - ID_OBJ_PALETTE_FIRST), false);
            enable = LinkedMode(doc) != 6;  // one 256-colour palette: nothing to choose
        } else if (id >= ID_OBJ_PRIORITY_FIRST && id <= ID_OBJ_PRIORITY_LAST)
            check = doc->AnyObjPriority(cell, static_cast<int>(id - ID_OBJ_PRIORITY_FIRST), false);
    }
    pCmdUI->Enable(enable);
    // A disabled command shows no check mark: in mode 6 the palette items are unchecked even if
    // the selected OBJs use that palette.
    pCmdUI->SetCheck(enable && check ? 1 : 0);
}

void CObjView::OnSelectAll() { SelectAllObjs(); }

// Without a document only Jump to Reference is disabled here; other commands sharing this handler
// are left as they are.
void CObjView::OnUpdateLinkReady(CCmdUI* pCmdUI)
{
    CObjDoc* doc = GetObjDocument();
    if (doc)
        pCmdUI->Enable(doc->IsLinkReady() != 0);
    else if (pCmdUI->m_nID == ID_OBJ_JUMP_TO_REFERENCE)
        pCmdUI->Enable(FALSE);
}

// Shows the character of the first selected OBJ in the linked character document.
void CObjView::OnJumpToReference()
{
    CObjDoc* doc = GetObjDocument();
    if (!doc || !doc->IsLinkReady())
        return;
    CChrDoc* characters = doc->GetLinkedCharacterDocument();
    CObjSet* set = doc->GetCell(GetCurrentCell());
    // Stays -1 when the cell is missing or has no OBJs, and ShowCharacter is still called with it.
    int number = -1;
    if (set && set->GetObjCount() > 0) {
        // With nothing selected the cell's first OBJ stands in; the count test above guarantees
        // that index 0 exists.
        int index = set->GetFirstSelected();
        if (index < 0)
            index = 0;
        number = set->GetObj(index).name;
        // In a mode other than 7, name 10 leads to character 5, and so does the odd name 11,
        // because the division drops the remainder.
        if (LinkedMode(doc) != 7)
            number /= 2;  // names count 32-byte units; a 256-colour character takes two
    }
    if (characters)
        characters->ShowCharacter(number);
}
