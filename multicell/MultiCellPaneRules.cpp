// The rules of the multi-cell window's panes, apart from their windows.
#include "MultiCellPaneRules.h"

#include "MultiCellChildFrm.h"
#include "MultiCellDoc.h"
#include "MultiCellView.h"

#include "cell/ObjDoc.h"
#include "character/ChrDoc.h"
#include "framework/TypedNumbers.h"
#include "graphics/ChrImage.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Holds the decisions behind the multi-cell panes as functions over a document, a clipboard block
// or plain values. For whole multi-cells, MultiCellBlockFormat turns a block's number into its
// clipboard format, ReadMultiCellBlock parses a block and InsertPastedMultiCells puts the results
// into the document. For table rows, ReadPlacementRows does the parsing and CPastedGroupNumbers
// finds group numbers that do not clash with the target's. Both readers fill their result only
// after the input has passed the checks. The last functions follow links, from document to palette
// and from a pane to its frame and canvas.
CLIPFORMAT MultiCellBlockFormat(int n)
{
    char name[64];
    std::snprintf(name, sizeof(name), "BW.CADmulticelllistalldata%d", n);
    return static_cast<CLIPFORMAT>(::RegisterClipboardFormatA(name));
}

// Parses into a local CMultiCellData first, so a refused block leaves out untouched and its
// comment bytes are not read.
bool ReadMultiCellBlock(const BYTE* block, size_t size, PastedMultiCell& out)
{
    CMultiCellData data;
    if (block == nullptr || !data.AppendFromClipboardBlock(block, size))
        return false;
    // The block's count fits its size, so its 1000-byte comment field is there; another
    // program may leave it without a zero byte.
    const char* comment = reinterpret_cast<const char*>(block + 4);
    // Searches the first 999 bytes only. Without a zero among them the text is cut at 999
    // characters, so it cannot run on into the data behind the field.
    const void* end = std::memchr(comment, 0, CMultiCellData::CommentField - 1);
    const size_t length =
        end ? static_cast<size_t>(static_cast<const char*>(end) - comment) : CMultiCellData::CommentField - 1;
    out.comment = CString(comment, static_cast<int>(length));
    // The marks must go before the placements are copied out, or the pasted records would carry
    // the source's selection.
    data.ClearSelection();
    out.placements = data.GetPlacements();
    return true;
}

std::vector<int> InsertPastedMultiCells(CMultiCellDoc& doc, const std::vector<PastedMultiCell>& cells,
                                        int row)
{
    std::vector<int> rows;
    // An out-of-range row is pulled to the nearest end: with 5 multi-cells, row 9 becomes 5 and
    // appends, and row -1 becomes 0.
    row = std::max(0, std::min(row, doc.GetMultiCellCount()));
    for (size_t n = 0; n < cells.size(); ++n) {
        // Each multi-cell goes in behind the one before it, which keeps their order: three pasted
        // at row 4 land at 4, 5 and 6.
        const int at = row + static_cast<int>(n);
        if (!doc.InsertMultiCell(at))
            break;
        // Looked up after the insertion, because only then does this index mean the new
        // multi-cell. A refused record below ends only this multi-cell's placements; its comment
        // and row are still recorded.
        CMultiCellData* data = doc.GetMultiCell(at);
        for (CellPlacement record : cells[n].placements) {
            record.selected = 0;
            if (data->AppendPlacement(record) < 0)
                break;
        }
        doc.SetComment(at, cells[n].comment);
        rows.push_back(at);
    }
    return rows;
}

// Counts multi-cells, not placements. An index without a multi-cell is skipped, and one listed
// twice is moved twice.
int MoveWholeMultiCells(CMultiCellDoc& doc, const std::vector<int>& indices, int dx, int dy)
{
    int moved = 0;
    for (int index : indices)
        if (CMultiCellData* data = doc.GetMultiCell(index))
            moved += data->MovePlacements(dx, dy, true) ? 1 : 0;
    return moved;
}

CString PlacementCellText(int column, int value, const std::vector<CString>& names)
{
    CString text;
    switch (column) {
    case CMultiCellData::KindAnimation:
        // The range check also catches -1 and any number past the end of the names, such as 65535
        // in a short list.
        if (value >= 0 && value < static_cast<int>(names.size()))
            text = names[static_cast<size_t>(value)];
        else
            text.LoadString(IDS_MULTICELL_NOT_FOUND);
        break;
    case CMultiCellData::KindGroup:
        if (value == 0)
            text = "---";
        else
            text.Format("G%02x", value);
        break;
    case CMultiCellData::KindReset: text = value != 0 ? "ON" : "OFF"; break;
    default: text.Format("%d", value); break;
    }
    return text;
}

bool ReadTypedCoordinate(const char* text, int& value)
{
    // The number is held in 64 bits and clamped before it is narrowed: 5000000000 becomes 100000,
    // where a bare cast to int would give 705032704.
    long long number = 0;
    if (!ReadTypedWholeNumber(text, number))
        return false;
    // Far beyond the canvas either way: the clamp makes it the border.
    value = static_cast<int>(std::max(-100000LL, std::min(100000LL, number)));
    return true;
}

bool ReadPlacementRows(const ListViewExDataBlock& block, std::vector<CellPlacement>& out)
{
    enum { Columns = CMultiCellData::KindReset + 1 };
    out.clear();
    // With the cell count proved equal to rows times five, each At call below stays inside the
    // block.
    if (block.header.columns != Columns || block.cells.size() != size_t(block.header.rows) * Columns)
        return false;
    // Both limits are inclusive. A cell flagged as text fails even if its value would fit.
    auto number = [](const ListViewExDataCell& cell, int low, int high) {
        return (cell.flags & ListCellText) == 0 && cell.value >= low && cell.value <= high;
    };
    auto coordinate = [](const ListViewExDataCell& cell, int& value) {
        return (cell.flags & ListCellText) != 0 && ReadTypedCoordinate(cell.text, value);
    };
    // Rows gather here and move to out only after the last one has passed, so a bad row leaves out
    // empty.
    std::vector<CellPlacement> rows;
    for (DWORD r = 0; r < block.header.rows; ++r) {
        const ListViewExDataCell& animation = block.At(r, CMultiCellData::KindAnimation);
        const ListViewExDataCell& group = block.At(r, CMultiCellData::KindGroup);
        const ListViewExDataCell& reset = block.At(r, CMultiCellData::KindReset);
        int x = 0, y = 0;
        // An animation of -1 passes here and is stored as 65535 by the mask below.
        if (!number(animation, -1, 0xFFFF) || !number(group, 0, 0xFFFF) || !number(reset, 0, 1) ||
            !coordinate(block.At(r, CMultiCellData::KindX), x) ||
            !coordinate(block.At(r, CMultiCellData::KindY), y))
            return false;
        // As the table's own column edits store them: the animation in 16 bits.
        rows.push_back(MakePlacement(x, y, animation.value & 0xFFFF, group.value, 1, reset.value));
    }
    out = std::move(rows);
    return true;
}

int ApplyPlacementColumn(CMultiCellDoc& doc, int m, const std::vector<int>& placements, int column, int value)
{
    const CMultiCellData* data = doc.GetMultiCell(m);
    if (data == nullptr)
        return 0;
    int changed = 0;
    for (int p : placements) {
        if (p < 0 || p >= data->GetCount())
            continue;
        // Works on a copy of the whole record, so the fields of the other columns go back
        // unchanged.
        CellPlacement record = data->GetPlacement(p);
        switch (column) {
        case CMultiCellData::KindAnimation: record.animation = value; break;
        case CMultiCellData::KindGroup: record.group = static_cast<uint16_t>(value); break;
        case CMultiCellData::KindX: record.x = value; break;
        case CMultiCellData::KindY: record.y = value; break;
        case CMultiCellData::KindReset: record.Reset = static_cast<uint8_t>(value != 0 ? 1 : 0); break;
        // An unknown column ends the loop at the first valid placement, with nothing changed.
        default: return changed;
        }
        if (doc.SetPlacementRecord(m, p, record, FALSE))
            ++changed;
    }
    return changed;
}

int CPastedGroupNumbers::Map(int group)
{
    if (group == 0)
        return 0;
    // Rows that shared a group when copied must share one again, so a number already given is
    // reused.
    const auto given = m_given.find(group);
    if (given != m_given.end())
        return given->second;
    // The target does not yet hold the numbers this paste has handed out, so m_taken is checked
    // too. If the target uses 3, copied group 3 becomes 4; copied group 4 then finds 4 taken and
    // becomes 5.
    int number = m_target.GetFreeGroupNumber(group);
    while (m_taken.count(number) != 0)
        number = m_target.GetFreeGroupNumber(number + 1);
    m_given[group] = number;
    m_taken.insert(number);
    return number;
}

CString LinkedPalettePath(CMultiCellDoc* doc)
{
    CObjDoc* cells = doc ? doc->GetLinkedCellDocument() : nullptr;
    CChrDoc* characters = cells ? cells->GetLinkedCharacterDocument() : nullptr;
    return characters ? characters->GetLinkedPalettePath() : CString();
}

bool MultiCellBackdrop(CObjDoc* cells, COLORREF& colour)
{
    // Black is set before any check, so colour is defined even when the result is false; the
    // result alone says whether to paint.
    colour = RGB(0, 0, 0);
    if (cells == nullptr)
        return false;
    if (cells->GetLinkedCharacterDocument() == nullptr)
        return true;
    CChrImage* image = FindCharacterImageFor(cells->GetLinkedCharacterPath());
    IPaletteColors* colours = image != nullptr ? image->GetLinkedPalette() : nullptr;
    if (colours == nullptr)
        return false;
    // The mask clears the top byte, which is zero in a plain RGB COLORREF.
    colour = static_cast<COLORREF>(colours->GetColorFor(0, 0, image->GetMode()) & 0x00FFFFFF);
    return true;
}

CMultiCellChildFrm* MultiCellFrameOf(CView* pane)
{
    return pane ? dynamic_cast<CMultiCellChildFrm*>(pane->GetParentFrame()) : nullptr;
}

CView* MultiCellCanvasOf(CView* pane)
{
    CMultiCellChildFrm* frame = MultiCellFrameOf(pane);
    return frame ? static_cast<CView*>(frame->GetFramePaneMultiCellView()) : nullptr;
}

// SendMessage waits, so the canvas has handled the command when this returns.
void SendToCanvas(CView* pane, UINT command)
{
    if (CView* canvas = MultiCellCanvasOf(pane))
        canvas->SendMessage(WM_COMMAND, command);
}
