// The object clipboard: the OBJ block ("BW.CADobjdata"), the affine block ("BW.CADrotdata"),
// the selection rectangle ("BW.CAD") and a picture of the selection, and the paste of an
// OBJ block. Every block is a fixed little-endian layout written and read field by field;
// a block read back may come from any process, so its counts are checked against its size.
#include "ObjSet.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "CadDataSource.h"
#include "ObjClipRecords.h"
#include "platform/ByteReader.h"

namespace {

// Fills exactly field bytes and ends the text with at least one zero. With field 5, three single
// bytes and then a double-byte character: the character would need bytes 3 and 4, past the limit
// of 4, so three bytes and two zeros are written.
void PutTextField(CByteWriter& writer, const char* text, size_t field)
{
    // Cut to field - 1 bytes, never in the middle of a double-byte character.
    size_t length = 0, limit = field - 1;
    for (size_t i = 0; text[i] && i < limit;) {
        // A lead byte with the terminator right behind it counts as one byte, so the scan can't
        // step over the end of the text.
        size_t step = IsDBCSLeadByte(BYTE(text[i])) && text[i + 1] ? 2 : 1;
        if (i + step > limit)
            break;
        i += step;
        length = i;
    }
    writer.PutBytes(text, length);
    writer.PutZeros(field - length);
}

std::vector<BYTE> ToVector(const CByteWriter& writer)
{
    return std::vector<BYTE>(writer.Data(), writer.Data() + writer.Size());
}

// Returns a movable block that the caller owns, or null when it can't be allocated or locked. A
// block that fails to lock is freed here, so null leaves nothing to release.
HGLOBAL GlobalFromVector(const std::vector<BYTE>& bytes)
{
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
    if (!global)
        return nullptr;
    void* p = GlobalLock(global);
    if (!p) {
        GlobalFree(global);
        return nullptr;
    }
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(global);
    return global;
}
}  // namespace

std::vector<BYTE> CObjSet::BuildSetBlock() { return BuildSelectionBlock(INT_MIN, INT_MIN); }

std::vector<BYTE> CObjSet::BuildSelectionBlock(int x, int y)
{
    // INT_MIN (only from BuildSetBlock) takes every OBJ at its own position.
    const bool whole = x == INT_MIN;
    // Only x is tested for the two special values; y is then ignored or replaced. The whole flag
    // is settled beforehand from the x the caller passed.
    if (!whole && x == ObjSelectionBoxReference) {
        RECT box = GetSelectionBoxPx();
        x = box.left;
        y = box.top;
    }
    std::vector<int> indices = Affected(whole);
    CByteWriter writer;
    // The count leaves out the zeroed record that closes the block. PasteObjs looks for the first
    // record at ObjBlockHeaderSize, so the widths of the count and of both texts must keep
    // matching that offset.
    writer.PutU32(DWORD(indices.size()));
    PutTextField(writer, m_path, MAX_PATH);
    PutTextField(writer, m_comment, 1000);
    for (int i : indices) {
        // A copy, so that making the position relative leaves the cell alone. An OBJ at (40, 24)
        // with the reference at (32, 16) is stored as (8, 8).
        ObjRecord r = Rec(i);
        if (!whole) {
            r.x -= x;
            r.y -= y;
        }
        BYTE bytes[ObjRecordBytes];
        ObjRecordToBytes(r, bytes);
        writer.PutBytes(bytes, sizeof(bytes));
    }
    writer.PutZeros(ObjRecordBytes);
    return ToVector(writer);
}

std::vector<BYTE> CObjSet::BuildAffineBlock()
{
    ObjAffineSets sets;
    std::copy(std::begin(m_rotation), std::end(m_rotation), sets.rotation);
    std::copy(std::begin(m_scaleX), std::end(m_scaleX), sets.scaleX);
    std::copy(std::begin(m_scaleY), std::end(m_scaleY), sets.scaleY);
    return BuildObjAffineBlock(sets);
}

std::vector<BYTE> CObjSet::BuildSelectionRect(int x, int y, bool relative)
{
    // The empty result makes PutBlock return 0, so no rectangle is offered when nothing is
    // selected.
    if (GetFirstSelected() < 0)
        return {};
    RECT box = GetSelectionBoxPx();
    ObjClipRecord record;
    record.offsetX = relative ? box.left - x : 0;
    record.offsetY = relative ? box.top - y : 0;
    // Stored as the size less one: a box from 0 to 16 gives 15.
    record.width1 = box.right - box.left - 1;
    record.height1 = box.bottom - box.top - 1;
    record.kind = 2;
    record.oneDimensional = m_setFlag == 0 ? 1 : 0;
    return BuildObjClipRecord(record);
}

int CObjSet::PutBlock(CCadDataSource* source, const char* format, const std::vector<BYTE>& block)
{
    if (!source || block.empty())
        return 0;
    HGLOBAL global = GlobalFromVector(block);
    if (!global)
        return 0;
    // The handle is not freed after this call; it belongs to the data source from here on.
    // Registering a format name again yields the same number, so it needs no storing.
    source->CacheGlobalData(CLIPFORMAT(RegisterClipboardFormatA(format)), global);
    return 1;
}

int CObjSet::PutSelectionBlock(CCadDataSource* source, int x, int y)
{
    return source ? PutBlock(source, "BW.CADobjdata", BuildSelectionBlock(x, y)) : 0;
}

int CObjSet::PutSetBlock(CCadDataSource* source)
{
    return source ? PutBlock(source, "BW.CADobjdata", BuildSetBlock()) : 0;
}

int CObjSet::PutAffineBlock(CCadDataSource* source)
{
    return source ? PutBlock(source, "BW.CADrotdata", BuildAffineBlock()) : 0;
}

int CObjSet::PutSelectionRect(CCadDataSource* source, int x, int y, bool relative)
{
    return source ? PutBlock(source, "BW.CAD", BuildSelectionRect(x, y, relative)) : 0;
}

int CObjSet::PutSelectionImage(CCadDataSource* source)
{
    if (!source)
        return 0;
    // BuildCachedImage reuses an image by its priority mask alone and would return one showing all
    // OBJs. Dropping it forces a picture of the selection.
    m_cached.reset();
    if (!BuildCachedImage(15, true, false) || !m_cached)
        return 0;
    // Zoom 1 without scrolling puts the tracker rectangles into canvas dots, which the clipping
    // below relies on. They stay that way until UpdateTrackerRects runs again with the view's
    // zoom.
    UpdateTrackerRects(1, 0, 0);
    RECT area = GetTrackersBounds();
    area.left = std::max<LONG>(area.left, 0);
    area.top = std::max<LONG>(area.top, 0);
    area.right = std::min<LONG>(area.right - 1, CanvasWidth - 1);
    area.bottom = std::min<LONG>(area.bottom - 1, CanvasHeight - 1);
    RECT bounds = GetBounds(false);
    // The cached image begins at the corner of the cell's bounds, so the area moves from canvas
    // dots to dots of that image.
    OffsetRect(&area, -(bounds.left + CanvasOriginX), -(bounds.top + CanvasOriginY));
    int result = m_cached->CacheRectInDataSource(*source, area) ? 1 : 0;
    // The image holds just the selected OBJs and must not be taken for the whole cell by the next
    // drawing.
    m_cached.reset();
    return result;
}

int CObjSet::CopySelection(CCadDataSource* source, int x, int y, bool withImage)
{
    // The picture goes first, and its failure ends the copy before any block is put. A later
    // failure returns 0 but leaves in the source what was already put there.
    if (withImage && !PutSelectionImage(source))
        return 0;
    return PutSelectionBlock(source, x, y) && PutAffineBlock(source) ? 1 : 0;
}

int CObjSet::CopyAll(CCadDataSource* source) { return PutSetBlock(source) && PutAffineBlock(source) ? 1 : 0; }

int CObjSet::PasteObjs(const BYTE* block, size_t size, const BYTE* affine, size_t affineSize, POINT& position,
                       bool moveSelected, bool snap, bool insertAtFront, bool plainAppend, bool countSizes)
{
    if (!block)
        return 0;
    // The block may come from another process: its count must fit in the bytes there and
    // in a cell.
    ObjBlockHead head;
    // The loop below reads count records without a check of its own, so a refused head has to end
    // the paste here, before the cell is touched.
    if (!ReadObjBlockHead(block, size, head))
        return 0;
    std::vector<ObjRecord> records;
    records.reserve(size_t(head.count));
    for (int k = 0; k < head.count; ++k)
        records.push_back(ObjRecordFromBytes(block + ObjBlockHeaderSize + size_t(k) * ObjRecordBytes));
    if (!moveSelected && m_count >= MaxObjs)
        return 0;

    // Range fit: move the whole paste so that every record lands inside the cell.
    long long px = position.x, py = position.y, cx = 0, cy = 0;
    for (const ObjRecord& r : records) {
        // In 64 bits, so that large positions from the block can't overflow the sums. X is to lie
        // in -256 to 255 and y in -128 to 127. Example without sizes: px 250 and records at 0 and
        // 16 reach 266, so cx becomes 11 and they land at 239 and 255.
        long long w = countSizes ? ObjWidth(r) : 0, h = countSizes ? ObjHeight(r) : 0;
        if (px + r.x + w >= 256)
            cx = std::max(cx, px + r.x + w - 255);
        else if (px + r.x < -256)
            cx = std::min(cx, px + r.x + 256);
        if (py + r.y + h >= 128)
            cy = std::max(cy, py + r.y + h - 127);
        else if (py + r.y < -128)
            cy = std::min(cy, py + r.y + 128);
    }
    px -= cx;
    py -= cy;
    int gx = 0, gy = 0;
    int result = 0;

    if (moveSelected) {
        size_t k = 0;
        bool first = true;
        // The k-th selected OBJ takes the position of the k-th record and keeps its other fields.
        // Whichever side runs out first ends the loop, so surplus OBJs stay where they are.
        for (int i = 0; i < m_count && k < records.size(); ++i) {
            if (!Rec(i).selected)
                continue;
            int x = int(records[k].x + px), y = int(records[k].y + py);
            ++k;
            // Only the first OBJ is brought onto the 8-dot grid; the others move by the same
            // amount and keep their distances. First x 13 gives gx 5, so 13 and 23 become 8 and
            // 18.
            if (snap && first) {
                gx = x & 7;
                gy = y & 7;
            }
            first = false;
            Rec(i).x = x - (snap ? gx : 0);
            Rec(i).y = y - (snap ? gy : 0);
        }
        result = 1;
    } else {
        DeselectAll();
        std::map<int, int> groups;
        const bool snapping = snap && !plainAppend;
        const bool front = insertAtFront && !plainAppend;
        int frontIndex = 0;
        for (size_t k = 0; k < records.size(); ++k) {
            ObjRecord r = records[k];
            if (r.group != 0) {
                // A new group number is fetched once for each group in the block, so records
                // grouped there share one number in the cell too.
                auto found = groups.find(r.group);
                if (found == groups.end())
                    found = groups.emplace(r.group, FirstFreeGroup(r.group)).first;
                r.group = WORD(found->second);
            }
            r.x = INT32(r.x + px);
            r.y = INT32(r.y + py);
            if (snapping) {
                if (k == 0) {
                    gx = r.x & 7;
                    gy = r.y & 7;
                }
                r.x -= gx;
                r.y -= gy;
            }
            // Counting frontIndex up keeps the records in block order ahead of the old OBJs. A
            // refused record ends the paste; those already added stay, and the result remains 1.
            int at = front ? (InsertObj(frontIndex, r) ? frontIndex++ : -1) : AddObj(r);
            if (at < 0)
                break;
            Select(at);
            result = 1;
        }
        if (!snapping)
            gx = gy = 0;
    }
    // Hands the caller the reference point really used, after the range fit and the snap.
    position.x = LONG(px - gx);
    position.y = LONG(py - gy);

    ObjAffineSets sets;
    // An accepted block replaces the sets of the whole cell, including those used by OBJs that
    // were there before; a refused one leaves them as they are.
    if (ReadObjAffineBlock(affine, affineSize, sets)) {
        std::copy(std::begin(sets.rotation), std::end(sets.rotation), m_rotation);
        std::copy(std::begin(sets.scaleX), std::end(sets.scaleX), m_scaleX);
        std::copy(std::begin(sets.scaleY), std::end(sets.scaleY), m_scaleY);
    }
    OnModified();
    return result;
}
