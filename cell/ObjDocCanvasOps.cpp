// CObjDoc: the operations the cell canvas and the OBJ pane apply to one cell's OBJs.
#include "ObjDoc.h"

#include "character/ChrDoc.h"
#include "graphics/ChrImage.h"
#include "graphics/ObjClipRecords.h"
#include "graphics/ScrCellBlock.h"

#include <vector>

// Counts the characters of the linked character file, or gives -1 when no character document is
// found or it has no image. Callers can so tell "no characters" from an image with a count of 0.
int CObjDoc::GetLinkedCharacterCount()
{
    CChrDoc* characters = GetLinkedCharacterDocument();
    CChrImage* image = characters ? characters->GetImage() : nullptr;
    if (!image)
        return -1;
    const int tiles = image->GetTileWidth() * image->GetTileHeight();
    // In mode 7 a tile counts once, in the other modes twice: an image of 32 by 32 tiles gives
    // 1024 in mode 7 and 2048 otherwise.
    return image->GetMode() == 7 ? tiles : tiles * 2;
}

// Returns what the cell gives for the new OBJ, or -1 when there is no cell at index. A negative
// answer from the cell is passed on as it is.
int CObjDoc::AddObjToCell(int index, int group, int x, int y, int name, int palette, int sizeCode, int flips,
                          int colours256, int translucent, int window, int mosaic, int affine, int doubleSize,
                          int affineIndex, int priority)
{
    CObjSet* cell = GetCell(index);
    if (!cell)
        return -1;
    const int at = cell->AddObjValues(group, x, y, name, palette, sizeCode, flips, colours256, translucent,
                                      window, mosaic, affine, doubleSize, affineIndex, priority);
    // 0 counts as success here, so the test is for a negative value and not for zero. A refused
    // OBJ leaves the image unmarked.
    if (at >= 0)
        MarkCellImageDirty(index);
    return at;
}

int CObjDoc::FirstFreeGroup(int index, int from)
{
    CObjSet* cell = GetCell(index);
    return cell ? cell->FirstFreeGroup(from) : -1;
}

// A missing cell gives -1; otherwise the answer of the cell's trackers is passed on.
int CObjDoc::HitTestObjTrackers(int index, HWND view, int hit, int x, int y)
{
    CObjSet* cell = GetCell(index);
    return cell ? cell->SetCursorOnTrackers(view, hit, x, y) : -1;
}

void CObjDoc::MoveSelectedObjsToFront(int index)
{
    if (CObjSet* cell = GetCell(index)) {
        cell->BringSelectedToFront();
        MarkCellImageDirty(index);
    }
}

bool CObjDoc::MoveSelectedObjs(int index, int dx, int dy)
{
    CObjSet* cell = GetCell(index);
    // The order matters: the cell is tested before it is used, and MoveObjs, which makes the
    // change, runs only when something is selected. If it reports no move, the image stays
    // unmarked and the caller gets false.
    if (!cell || cell->GetSelectedCount() == 0 || !cell->MoveObjs(dx, dy, false))
        return false;
    MarkCellImageDirty(index);
    return true;
}

void CObjDoc::GroupSelectedObjs(int index, bool group)
{
    if (CObjSet* cell = GetCell(index)) {
        cell->GroupSelected(group);
        MarkCellImageDirty(index);
    }
}

bool CObjDoc::AnySelectedObjGrouped(int index)
{
    CObjSet* cell = GetCell(index);
    return cell && cell->AnySelectedGrouped();
}

namespace {
// Compares the text of the paths without regard to case. A relative and a full path to one file
// count as different, so both sides have to be in the same form.
bool SamePath(const std::string& a, const CString& b)
{
    return lstrcmpiA(a.c_str(), static_cast<const char*>(b)) == 0;
}
}  // namespace

// Turns a block of screen cells into OBJs of one cell. The block is read into a region of tiles,
// the cell makes OBJs from the region, and only then do the document's link and mapping mode
// follow the block. Returns 0 if nothing was added.
int CObjDoc::PasteScreenData(int index, const BYTE* block, size_t size, int x, int y, bool snap, bool inFront)
{
    CObjSet* cell = GetCell(index);
    ScrCellBlock cells;
    // Nothing has been changed yet at this point, so an unreadable block leaves both the cell and
    // the link as they were.
    if (!cell || !ReadScrCellBlock(block, size, cells))
        return 0;
    ObjRegion region;
    region.width = cells.width;
    region.height = cells.height;
    // Cells made from another character file than the cell's are drawn from that file.
    region.path = cells.path.empty() ? static_cast<const char*>(m_linkedPath) : cells.path.c_str();
    region.tiles.reserve(cells.cells.size());
    // The two flips are packed into one value: bit 0 is horizontal, bit 1 vertical. A cell flipped
    // both ways gives 3.
    for (const CScrCell& c : cells.cells)
        region.tiles.push_back(ObjRegionTile{c.character, c.palette, (c.hFlip ? 1 : 0) | (c.vFlip ? 2 : 0)});
    const int result = cell->AddObjsFromRegion(region, x, y, snap, inFront, ObjRegionOptions{});
    if (!result)
        return 0;
    MarkCellImageDirty(index);
    // The link changes only after the OBJs are in, and a block without a path keeps the present
    // link. The mapping test further down compares the paths again, because m_linkedPath may have
    // changed here: the mode is set to 0 only if the document is now linked to the block's own
    // file.
    if (!cells.path.empty() && !SamePath(cells.path, m_linkedPath))
        SetLinkedCharFile(cells.path.c_str());
    // Cells of a free-sized (one-dimensional) character file can only be mapped in 1D.
    if (!cells.path.empty())
        if (CChrDoc* character = GetLinkedCharacterDocument())
            if (character->IsFreeSize() && SamePath(cells.path, m_linkedPath))
                SetMappingMode(0);
    return result;
}

// Adds the OBJs of a copied block to the cell and then links the document to the character file
// the block names. Returns 0, with link and image mark untouched, when the cell is missing, the
// head cannot be read or the cell takes nothing.
int CObjDoc::PasteObjs(int index, const BYTE* block, size_t size, const BYTE* affine, size_t affineSize,
                       POINT& position, bool move, bool snap, bool inFront)
{
    CObjSet* cell = GetCell(index);
    ObjBlockHead head;
    // The head is read here for its path, which is needed after the paste; the cell gets the whole
    // block again and reads the records itself.
    if (!cell || !ReadObjBlockHead(block, size, head))
        return 0;
    const int result =
        cell->PasteObjs(block, size, affine, affineSize, position, move, snap, inFront, false, true);
    if (!result)
        return 0;
    MarkCellImageDirty(index);
    if (!head.path.empty() && !SamePath(head.path, m_linkedPath))
        SetLinkedCharFile(head.path.c_str());
    return result;
}

bool CObjDoc::HasObjSize(int index, int sizeCode)
{
    CObjSet* cell = GetCell(index);
    return cell && cell->AnySelectedWithSizeCode(sizeCode);
}

bool CObjDoc::HasObjShape(int index, int shape)
{
    CObjSet* cell = GetCell(index);
    return cell && cell->AnySelectedWithShape(shape);
}

bool CObjDoc::HasObjSizeStep(int index, int step)
{
    CObjSet* cell = GetCell(index);
    return cell && cell->AnySelectedWithSideClass(step);
}

bool CObjDoc::HasAffineIndex(int index, int affineIndex)
{
    CObjSet* cell = GetCell(index);
    return cell && cell->AnySelectedWithAffineIndex(affineIndex);
}

int CObjDoc::CopySelectedObjsTo(int index, CCadDataSource* source, int x, int y, bool image)
{
    CObjSet* cell = GetCell(index);
    if (!cell || !source || cell->GetSelectedCount() == 0)
        return 0;
    // The picture is a convenience for other programs: without one (no palette open, no
    // memory) the OBJs still travel.
    if (image)
        cell->PutSelectionImage(source);
    // Only this result counts for the caller; what became of the picture is not looked at.
    return cell->CopySelection(source, x, y, false);
}

int CObjDoc::PutSelectionRecord(int index, CCadDataSource* source, int x, int y, bool offset)
{
    CObjSet* cell = GetCell(index);
    return cell ? cell->PutSelectionRect(source, x, y, offset) : 0;
}

// A missing cell gives -1 on all four sides, where GetCellRect gives zeros.
RECT CObjDoc::GetSelectionBounds(int index)
{
    CObjSet* cell = GetCell(index);
    return cell ? cell->GetTrackersBounds() : RECT{-1, -1, -1, -1};
}

// Sets the palette of the OBJs the rectangle selects and reports whether one of them really
// changed. Painting palette 3 over OBJs that already have palette 3 returns false and adds no undo
// step.
bool CObjDoc::ApplyPaletteInRect(int index, RECT rect, int palette)
{
    CObjSet* cell = GetCell(index);
    if (!cell)
        return false;
    // The palettes are noted beforehand, and the result is found by comparing them afterwards.
    std::vector<BYTE> before;
    for (int i = 0; i < cell->GetObjCount(); ++i)
        before.push_back(cell->GetObj(i).palette);
    cell->SetPaletteInRect(rect, palette);
    bool changed = false;
    // Compares by position, which relies on SetPaletteInRect keeping the number and order of the
    // OBJs.
    for (int i = 0; i < cell->GetObjCount(); ++i)
        changed = changed || cell->GetObj(i).palette != before[size_t(i)];
    if (changed) {
        MarkCellImageDirty(index);
        // The undo state is taken after the change, so it holds the new palettes.
        PushUndoState(0, 0);
    }
    return changed;
}
