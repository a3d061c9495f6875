// Drag and drop onto the screen view, driven through its drop-target overridables with the
// data the drags really carry: characters dragged out of a character window land as cells
// at the drop position plus the grab offset, with a picture of them while dragging; a
// screen's own selection moves (or copies with Ctrl); refused data changes nothing.
#include "ScrViewFixture.h"

#include "character/ChrDoc.h"
#include "character/ChrSelectionBlock.h"
#include "graphics/CadDataSource.h"
#include "graphics/ScrCellBlock.h"
#include "platform/OleDataObject.h"

#include <cstring>

namespace {

CLIPFORMAT Format(const char* name) { return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(name)); }

void PutBytes(CCadDataSource& source, const char* format, const std::vector<BYTE>& bytes)
{
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(global), bytes.data(), bytes.size());
    GlobalUnlock(global);
    source.CacheGlobalData(Format(format), global);
}

using ScrViewDropTest = ScrViewEditTest;

TEST_F(ScrViewDropTest, CharactersDraggedFromACharacterWindowLandAsCellsWithAPictureWhileDragging)
{
    // Characters (1, 0) to (2, 1) of the 32 x 32-character file, grabbed at dot (10, 3).
    ASSERT_TRUE(m_chr->BeginFloatingSelection(8, 0, 23, 15));
    CCadDataSource source;
    ASSERT_TRUE(m_chr->PutSelectionData(source));
    ASSERT_TRUE(m_chr->PutSelectionHeader(source, POINT{10, 3}));
    COleDataObject data;
    data.Attach(source.GetDataObject(), false);
    const COLORREF character1 = PaintedCell(1, 0);
    ASSERT_NE(PaintedCell(6, 5), character1);
    const CPoint at = PixelOf(m_view, 50, 43);
    EXPECT_EQ(m_view->OnDragEnter(&data, 0, at), static_cast<DWORD>(DROPEFFECT_COPY));
    ASSERT_TRUE(m_view->HasDropFeedback());
    ASSERT_TRUE(m_view->HasDragImage());
    const RECT r = m_view->GetDropRect();
    EXPECT_EQ(r.left, 48);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right, 63);
    EXPECT_EQ(r.bottom, 55);
    // The picture shows character 1 where cell (6, 5) will be, over the cell's own 11.
    m_view->Invalidate(FALSE);
    const CPoint corner = CellPixel(6, 5) - CPoint(7, 7);
    int shown = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            shown += Painted(m_view, corner.x + x, corner.y + y) == character1;
    EXPECT_GT(shown, 16);
    EXPECT_TRUE(m_view->OnDrop(&data, DROPEFFECT_COPY, at));
    EXPECT_FALSE(m_view->HasDropFeedback());
    ASSERT_TRUE(m_doc->HasSelection());
    EXPECT_EQ(CharAt(m_doc, 6, 5), 1);
    EXPECT_EQ(CharAt(m_doc, 7, 5), 2);
    EXPECT_EQ(CharAt(m_doc, 6, 6), 33);
    EXPECT_EQ(CharAt(m_doc, 7, 6), 34);
    EXPECT_EQ(CharAt(m_doc, 8, 6), 14);
    EXPECT_EQ(m_boxes.Count(), 0u);
    ASSERT_TRUE(m_doc->Undo());
    EXPECT_EQ(CharAt(m_doc, 6, 5), 11);
    source.FreeCachedGlobals();
}

TEST_F(ScrViewDropTest, AScreensOwnSelectionMovesAndCopiesWithCtrl)
{
    DragCells(1, 1, 2, 2);
    ASSERT_TRUE(m_doc->HasSelection());
    CCadDataSource source;
    ASSERT_TRUE(m_doc->PutClipData(source, false));
    ASSERT_TRUE(m_doc->PutClipHeader(source, POINT{12, 12}));
    COleDataObject data;
    data.Attach(source.GetDataObject(), false);
    m_doc->SetDraggingSelf(true);
    const CPoint at = PixelOf(m_view, 12 + 80, 12 + 40);
    EXPECT_EQ(m_view->OnDragEnter(&data, 0, at), static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_EQ(m_view->OnDragOver(&data, MK_CONTROL, at), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(m_view->OnDragOver(&data, 0, at), static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_TRUE(m_view->OnDrop(&data, DROPEFFECT_MOVE, at));
    m_doc->SetDraggingSelf(false);
    // The selection now stands at (11, 6); its old place shows what lay under it.
    ASSERT_TRUE(m_doc->HasSelection());
    EXPECT_EQ(m_doc->GetSelectionRect().left, 11);
    EXPECT_EQ(m_doc->GetSelectionRect().top, 6);
    EXPECT_EQ(CharAt(m_doc, 11, 6), 2);
    EXPECT_EQ(CharAt(m_doc, 12, 7), 4);
    EXPECT_EQ(CharAt(m_doc, 1, 1), -1);
    // A copy with Ctrl leaves the selection where it was stamped.
    m_doc->SetDraggingSelf(true);
    const CPoint there = PixelOf(m_view, 92 + 80, 52);
    EXPECT_EQ(m_view->OnDragEnter(&data, MK_CONTROL, there), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_TRUE(m_view->OnDrop(&data, DROPEFFECT_COPY, there));
    m_doc->SetDraggingSelf(false);
    EXPECT_EQ(CharAt(m_doc, 11, 6), 2);
    EXPECT_EQ(CharAt(m_doc, 21, 6), 2);
    source.FreeCachedGlobals();
}

TEST_F(ScrViewDropTest, RefusedDragsShowNothingAndChangeNothing)
{
    std::vector<CScrCell> cells(4, Cell(9));
    const std::vector<BYTE> good = BuildScrCellBlock(2, 2, "C:\\chars\\tiles.zcg", cells);
    ChrSelectionHeader header;
    header.kind = 1;
    header.width1 = 2;
    header.height1 = 2;
    header.mode = 7;
    std::vector<BYTE> forged = good;
    const int huge = 1000;
    std::memcpy(forged.data(), &huge, 4);
    ChrSelectionHeader objects = header;
    objects.kind = 2;
    const struct {
        std::vector<BYTE> header, cells;
        CPoint dot;
    } cases[] = {
        {BuildChrSelectionHeader(header), forged, CPoint(8, 8)},  // cells beyond the block
        {BuildChrSelectionHeader(header), {good.begin(), good.begin() + 100}, {8, 8}},  // cut short
        {std::vector<BYTE>(10, 0), good, CPoint(8, 8)},                                 // header cut short
        {BuildChrSelectionHeader(objects), good, CPoint(8, 8)},                         // objects of a cell
        {BuildChrSelectionHeader(header), good, CPoint(40 * 8 + 2, 8)},  // beyond the right edge
    };
    const std::vector<CScrCell> before = m_doc->GetCells();
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        CCadDataSource source;
        PutBytes(source, "BW.CAD", cases[i].header);
        PutBytes(source, "BW.CADscrdata", cases[i].cells);
        COleDataObject data;
        data.Attach(source.GetDataObject(), false);
        m_view->SetZoom(1);
        const CPoint at(cases[i].dot.x - m_view->GetScrollPosition().x, cases[i].dot.y);
        const DWORD entered = m_view->OnDragEnter(&data, 0, at);
        const DWORD over = m_view->OnDragOver(&data, 0, at);
        EXPECT_EQ(over, static_cast<DWORD>(DROPEFFECT_NONE)) << i;
        if (entered == DROPEFFECT_NONE)
            EXPECT_FALSE(m_view->OnDrop(&data, DROPEFFECT_COPY, at)) << i;
        else
            m_view->OnDragLeave();
        EXPECT_FALSE(m_doc->HasSelection()) << i;
        source.FreeCachedGlobals();
    }
    ExpectSameCells(m_doc->GetCells(), before);
}

}  // namespace
