// The cell list on a real cell document: its rows and pictures, the coloured row headers,
// names edited in place, the clipboard between documents and from other programs, the drag
// that reorders cells, deletion and the commands on the selected cells, each one undo step.
#include "ObjListFixture.h"

#include "graphics/CadDataSource.h"
#include "platform/OleDataObject.h"
#include "res/resource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTestObjList, CObjList)

namespace {

// The list as drawn: its grid painted into a bitmap of its client size.
class ListPicture
{
public:
    explicit ListPicture(CObjList* list)
    {
        CRect client;
        list->GetClientRect(&client);
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        m_bitmap = ::CreateCompatibleBitmap(screen, client.Width(), client.Height());
        ::ReleaseDC(nullptr, screen);
        m_old = ::SelectObject(m_dc, m_bitmap);
        CDC dc;
        dc.Attach(m_dc);
        list->DrawGrid(&dc);
        dc.Detach();
    }
    ~ListPicture()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    ListPicture(const ListPicture&) = delete;
    ListPicture& operator=(const ListPicture&) = delete;
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    COLORREF At(CPoint p) const { return At(p.x, p.y); }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

// The clipboard's blocks of a copy, put there by a list of another program: the list block of
// one row and a cell block whose record count says more than its bytes hold.
void PutForgedCells(bool damaged)
{
    CCadDataSource* source = new CCadDataSource;
    ListViewExDataHeader header;
    header.listKind = 5;
    header.identity = 0x5EED;
    header.rows = 1;
    header.columns = 2;
    ListViewExDataCell number, name;
    number.flags = ListCellInt;
    name.flags = ListCellText;
    name.text = "far";
    source->CacheBytes(CListViewExData::GetFormat(), CListViewExData::Build(header, {number, name}));
    std::vector<BYTE> block(1264 + 28, 0);
    const DWORD count = damaged ? 40 : 1;
    std::memcpy(block.data(), &count, 4);
    std::strcpy(reinterpret_cast<char*>(block.data()) + 264, "from afar");
    // One 8 x 8 OBJ record: group, x, y ... as the object set writes them.
    CObjSet sample(ListCharacterPath());
    sample.AddObjValues(0, 16, 8, 3, 4, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const std::vector<BYTE> real = sample.BuildSetBlock();
    std::copy(real.begin() + 1264, real.begin() + 1264 + 28, block.begin() + 1264);
    source->CacheBytes(CObjDoc::CellBlockFormat(0), block);
    ASSERT_TRUE(source->SetClipboard());
}

}  // namespace

TEST_F(ObjListFixture, RowsAreTheCellsWithSquarePicturesAndNames)
{
    EXPECT_EQ(m_list->GetRowCount(), 4);
    EXPECT_EQ(m_list->Names(), std::vector<std::string>({"c0", "c1", "c2", "c3"}));
    EXPECT_EQ(m_list->GetColumnWidth(0), 32);
    EXPECT_EQ(m_list->GetRowHeight(), 32);
    struct Case {
        int column, width, expected;
    };
    // The picture column stays within 16..128 and the rows follow it; the name column has
    // no upper bound.
    for (const Case& c :
         {Case{0, 10, 16}, Case{0, 300, 128}, Case{0, 64, 64}, Case{1, 10, 16}, Case{1, 900, 900}}) {
        EXPECT_EQ(m_list->SetColumnWidth(c.column, c.width), c.expected) << c.column << " " << c.width;
        if (c.column == 0) {
            EXPECT_EQ(m_list->GetRowHeight(), c.expected);
        }
    }
}

TEST_F(ObjListFixture, HeaderColoursFollowTheLabelAndItsBrightness)
{
    struct Case {
        COLORREF label;
        bool cursor, selected;
        COLORREF fill, text;
    };
    const Case cases[] = {
        {RGB(0x30, 0x60, 0x90), false, false, RGB(0x30, 0x60, 0x90), RGB(255, 255, 255)},
        // a dark label lightens by a third on the cursor row, by a sixth when selected
        {RGB(0x30, 0x60, 0x90), true, false, RGB(0x30 + 0xCF / 3, 0x60 + 0x9F / 3, 0x90 + 0x6F / 3),
         RGB(0, 0, 0)},
        {RGB(0x30, 0x60, 0x90), false, true, RGB(0x30 + 0xCF / 6, 0x60 + 0x9F / 6, 0x90 + 0x6F / 6),
         RGB(255, 255, 255)},
        // a light label darkens
        {RGB(0x99, 0x99, 0xFF), true, false, RGB(0x99 - 0x99 / 3, 0x99 - 0x99 / 3, 0xFF - 0xFF / 3),
         RGB(255, 255, 255)},
        {RGB(0x99, 0x99, 0xFF), false, true, RGB(0x99 - 0x99 / 6, 0x99 - 0x99 / 6, 0xFF - 0xFF / 6),
         RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        const COLORREF fill = CCellListBase::HeaderFill(c.label, c.cursor, c.selected);
        EXPECT_EQ(fill, c.fill) << std::hex << c.label;
        EXPECT_EQ(CCellListBase::TextColorOn(fill), c.text) << std::hex << c.label;
    }
}

TEST_F(ObjListFixture, RowHeadersShowTheLabelColours)
{
    m_doc.SetItemColorLabel(1, 5);  // light blue: black digits
    m_doc.GetCell(2)->SetColour(-1, RGB(0x20, 0x10, 0x40));
    SelectRows(m_list, {3});
    m_list->MoveCursorTo(2, FALSE);
    const ListPicture picture(m_list);
    const int header = m_list->GetHeaderHeight(), h = m_list->GetRowHeight();
    auto headerAt = [&](int row) { return CPoint(4, header + row * h + 3); };
    EXPECT_EQ(picture.At(headerAt(1)), (COLORREF)0xFFFF99);
    // The dark custom label on the cursor row is lighter than the label itself.
    EXPECT_EQ(picture.At(headerAt(2)), CCellListBase::HeaderFill(RGB(0x20, 0x10, 0x40), true, false));
    // Label 0 is the system colour, darkened by a sixth on the selected row 3.
    EXPECT_EQ(picture.At(headerAt(3)),
              CCellListBase::HeaderFill(::GetSysColor(COLOR_ACTIVEBORDER), false, true));
}

TEST_F(ObjListFixture, ThumbnailBoxesAreSquareAndStayOnTheCanvas)
{
    struct Case {
        CRect bounds;  // cell coordinates
        CRect source;  // canvas dots
        CRect dest;    // out of (0, 0, 64, 64)
    };
    const Case cases[] = {
        // an 8 x 16 OBJ at the origin: widened about its centre
        {CRect(0, 0, 8, 16), CRect(256 - 4, 128, 256 + 12, 144), CRect(0, 0, 64, 64)},
        // a wide cell at the right edge: the square box is shifted back onto the canvas
        {CRect(230, 0, 255, 40), CRect(472, 128, 512, 168), CRect(0, 0, 64, 64)},
        // a cell as wide as the canvas: the square is cut at the top and bottom, so is the picture
        {CRect(-256, -8, 255, 8), CRect(0, 0, 511, 256), CRect(0, 15, 64, 48)},
    };
    for (const Case& c : cases) {
        CRect dest(0, 0, 64, 64);
        const CRect source = CObjList::ThumbnailSource(c.bounds, dest);
        EXPECT_EQ(source, c.source) << c.bounds.left << "," << c.bounds.top;
        EXPECT_EQ(dest, c.dest) << c.bounds.left << "," << c.bounds.top;
    }
}

TEST_F(ObjListFixture, ThumbnailsAreBuiltAtIdleAndDrawnInTheirFrames)
{
    m_list->SetColumnWidth(0, 64);
    // Character 1, which every cell shows, in colour 5.
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
            ASSERT_TRUE(m_chr.GetImage()->SetPixelIndexLinked(x, y, 0, 5));
    m_doc.GetCell(3)->RemoveObj(0);  // an empty cell: only its frame on palette colour 0
    m_doc.RefreshCellImages();       // no picture is ready
    const int header = m_list->GetHeaderHeight(), h = m_list->GetRowHeight();
    const CRect cell0 = m_list->GetCellRect(0, 0);
    const COLORREF background = m_doc.GetCell(0)->GetBackgroundColour();
    {
        const ListPicture picture(m_list);
        // The cursor row's picture is sunken (outer ring shadow), the others raised.
        EXPECT_EQ(picture.At(cell0.left + 5, header), ::GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(picture.At(cell0.left + 5, header + h), ::GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(picture.At(cell0.left + 10, header + 10), background);
    }
    // Only the rows painted wait for their images; the timer builds them.
    EXPECT_FALSE(m_doc.HasCellImage(0));
    m_list->SendMessage(WM_TIMER, CObjList::ThumbnailTimer);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_doc.HasCellImage(i)) << i;
    const ListPicture picture(m_list);
    // Cell 0's single OBJ fills its square: no pixel of its middle is the background.
    EXPECT_NE(picture.At(cell0.CenterPoint().x, header + h / 2), background);
    EXPECT_EQ(picture.At(cell0.CenterPoint().x, header + 3 * h + h / 2), background);
}

TEST_F(ObjListFixture, ARenameGoesToEverySelectedCellInOneUndoStep)
{
    SelectRows(m_list, {0, 1, 3});
    Key(m_list, VK_RIGHT);
    ASSERT_EQ(m_list->GetCursorSubItem(), 1);
    const int before = m_doc.GetSnapshotPosition();
    Key(m_list, VK_RETURN);
    ASSERT_TRUE(m_list->IsEditorShown());
    CEdit* edit = m_list->GetEditBox();
    CString shown;
    edit->GetWindowText(shown);
    EXPECT_EQ(shown, CString("c3"));
    edit->SetWindowText("walk");
    edit->SendMessage(EM_SETMODIFY, TRUE);
    MSG enter = {edit->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(m_list->PreTranslateMessage(&enter));
    EXPECT_FALSE(m_list->IsEditorShown());
    EXPECT_EQ(CellNames(m_doc), std::vector<std::string>({"walk", "walk", "c2", "walk"}));
    EXPECT_EQ(m_list->Names(), CellNames(m_doc));
    EXPECT_EQ(m_doc.GetSnapshotPosition(), before + 1);
    EXPECT_TRUE(m_doc.IsModified());
    m_doc.Undo();
    EXPECT_EQ(CellNames(m_doc), std::vector<std::string>({"c0", "c1", "c2", "c3"}));
    // The picture column has no editor.
    Key(m_list, VK_LEFT);
    Key(m_list, VK_RETURN);
    EXPECT_FALSE(m_list->IsEditorShown());
}

TEST_F(ObjListFixture, CellsCopiedFromOneDocumentArePastedIntoAnother)
{
    TestObjDoc other;
    PrepareDocument(other, "C:\\cells\\other.zce", 2);
    other.GetCell(1)->SetComment("x");
    ASSERT_EQ(other.PushUndoState(0, 1), 1);
    CTestObjList* target = OpenList(other, CRect(420, 10, 800, 600));
    ASSERT_NE(target, nullptr);
    m_doc.GetCell(2)->AddObjValues(3, -20, 5, 7, 9, 0x11, 1, 0, 0, 0, 0, 0, 0, 0, 2);

    SelectRows(m_list, {2, 1});
    Command(m_list, ID_EDIT_COPY);
    Click(target, CellPoint(target, 0, 1));
    EXPECT_TRUE(target->CanPaste());
    const int before = other.GetSnapshotPosition();
    Command(target, ID_EDIT_PASTE);

    ASSERT_EQ(other.GetCellCount(), 4);
    EXPECT_EQ(CellNames(other), std::vector<std::string>({"c0", "c1", "c2", "x"}));
    // The cells arrive in ascending order of the copied rows, with their OBJs as they were.
    const std::vector<BYTE> copied = m_doc.GetCell(2)->BuildSetBlock();
    const std::vector<BYTE> pasted = other.GetCell(2)->BuildSetBlock();
    EXPECT_EQ(pasted, copied);
    EXPECT_EQ(target->Names(), CellNames(other));
    EXPECT_EQ(target->Selection(), std::vector<int>({1, 2}));
    EXPECT_EQ(target->GetCursorItem(), 1);
    EXPECT_EQ(other.GetSnapshotPosition(), before + 1);
    other.Undo();
    EXPECT_EQ(CellNames(other), std::vector<std::string>({"c0", "x"}));
}

TEST_F(ObjListFixture, CellsFromAnotherProgramAreCheckedBeforeAnyIsPasted)
{
    PutForgedCells(true);
    Click(m_list, CellPoint(m_list, 0, 0));
    Command(m_list, ID_EDIT_PASTE);
    EXPECT_EQ(m_doc.GetCellCount(), 4);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, (UINT)IDS_CELL_LIST_DAMAGED_CELLS);

    PutForgedCells(false);
    Command(m_list, ID_EDIT_PASTE);
    ASSERT_EQ(m_doc.GetCellCount(), 5);
    EXPECT_EQ(CellNames(m_doc)[0], "from afar");
    ASSERT_EQ(m_doc.GetCell(0)->GetObjCount(), 1);
    EXPECT_EQ(m_doc.GetCell(0)->GetObj(0).x, 16);
    EXPECT_EQ(m_doc.GetCell(0)->GetObj(0).palette, 4);
}

TEST_F(ObjListFixture, PastingStopsAtTheCellLimitWithAMessage)
{
    while (m_doc.GetCellCount() < CObjDoc::MaxCells - 1)
        ASSERT_GE(m_doc.AddCell(), 0);
    m_doc.UpdateAllViews(nullptr, CObjList::HintCellsChanged);
    SelectRows(m_list, {0, 1});
    Command(m_list, ID_EDIT_COPY);
    Command(m_list, ID_EDIT_PASTE);
    EXPECT_EQ(m_doc.GetCellCount(), (int)CObjDoc::MaxCells);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.Last().text.Find("4096"), -1);
    EXPECT_FALSE(m_list->CanPaste());
}

TEST_F(ObjListFixture, DraggingRowsOneAndThreeToTheTopReordersTheCells)
{
    SelectRows(m_list, {1, 3});
    const CPoint top(CellPoint(m_list, 1, 0).x, m_list->GetHeaderHeight() + 1);
    m_list->m_dragLoop = [&](COleDataSource* source) {
        IDropTarget* target = m_list->DropTarget();
        POINT screen = top;
        m_list->ClientToScreen(&screen);
        POINTL at = {screen.x, screen.y};
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragEnter(source->GetDataObject(), MK_LBUTTON, at, &effect);
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragOver(MK_LBUTTON, at, &effect);
        EXPECT_EQ(m_list->GetInsertRow(), 0);
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->Drop(source->GetDataObject(), 0, at, &effect);
        return effect;
    };
    const int before = m_doc.GetSnapshotPosition();
    const CPoint press = CellPoint(m_list, 1, 3);
    m_list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    m_list->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x, press.y - 12));
    EXPECT_EQ(CellNames(m_doc), std::vector<std::string>({"c1", "c3", "c0", "c2"}));
    EXPECT_EQ(m_list->Names(), CellNames(m_doc));
    EXPECT_EQ(m_list->Selection(), std::vector<int>({0, 1}));
    EXPECT_EQ(m_doc.GetSnapshotPosition(), before + 1);
    // The animation's frame follows its cell.
    EXPECT_EQ(m_doc.GetAnimation(0)->GetFrame(0).cell, 2);
}

TEST_F(ObjListFixture, DeletingSelectedCellsIsOneUndoStep)
{
    SelectRows(m_list, {1, 2});
    const int before = m_doc.GetSnapshotPosition();
    Key(m_list, VK_DELETE);
    EXPECT_EQ(CellNames(m_doc), std::vector<std::string>({"c0", "c3"}));
    EXPECT_EQ(m_list->Names(), CellNames(m_doc));
    EXPECT_EQ(m_list->Selection(), std::vector<int>({1}));
    EXPECT_EQ(m_doc.GetSnapshotPosition(), before + 1);
    EXPECT_FALSE(m_list->m_selectedCells.empty());
    EXPECT_EQ(m_list->m_selectedCells.back(), 1);
    m_doc.Undo();
    EXPECT_EQ(m_doc.GetCellCount(), 4);
}

TEST_F(ObjListFixture, SelectUnusedItemsPicksTheCellsNoFrameShows)
{
    m_doc.GetAnimation(0)->AddFrame(2, 1, 1.0f, 1.0f, 0.0f, 0, 0, "");
    Command(m_list, CCellListBase::CmdSelectUnused);
    EXPECT_EQ(m_list->Selection(), std::vector<int>({1, 3}));
    EXPECT_EQ(m_list->GetCursorItem(), 1);
    EXPECT_EQ(m_boxes.Count(), 0u);

    m_doc.GetAnimation(0)->AddFrame(1, 1, 1.0f, 1.0f, 0.0f, 0, 0, "");
    m_doc.GetAnimation(0)->AddFrame(3, 1, 1.0f, 1.0f, 0.0f, 0, 0, "");
    Command(m_list, CCellListBase::CmdSelectUnused);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, (UINT)IDS_UNUSED_ITEM_NOT_FOUND);
    EXPECT_NE(m_boxes.Last().type & MB_ICONINFORMATION, 0u);
}

TEST_F(ObjListFixture, BulkCommandsChangeEveryObjOfTheSelectedCells)
{
    m_doc.GetCell(1)->AddObjValues(0, 40, 8, 2, 1, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    SelectRows(m_list, {1, 2});
    struct Case {
        UINT command;
        std::function<bool(const ObjRecord&)> holds;
    };
    const Case cases[] = {
        {CObjList::CmdPalette0 + 12, [](const ObjRecord& r) { return r.palette == 12; }},
        {CObjList::CmdPriority0 + 3, [](const ObjRecord& r) { return r.priority == 3; }},
        {CObjList::CmdMosaicOn, [](const ObjRecord& r) { return (r.flags & ObjFlagMosaic) != 0; }},
        {CObjList::CmdModeWindow, [](const ObjRecord& r) { return (r.flags & ObjFlagWindow) != 0; }},
    };
    for (const Case& c : cases) {
        const int before = m_doc.GetSnapshotPosition();
        Command(m_list, c.command);
        for (int cell : {1, 2})
            for (int i = 0; i < m_doc.GetCell(cell)->GetObjCount(); ++i)
                EXPECT_TRUE(c.holds(m_doc.GetCell(cell)->GetObj(i))) << c.command << " " << cell;
        EXPECT_FALSE(c.holds(m_doc.GetCell(0)->GetObj(0))) << c.command;
        EXPECT_EQ(m_doc.GetSnapshotPosition(), before + 1) << c.command;
    }
    // Flip Vertical mirrors in the cell's own box: cell 1's two OBJs (y 0 and 8) swap rows.
    Command(m_list, CObjList::CmdFlipVertical);
    EXPECT_EQ(m_doc.GetCell(1)->GetObj(0).y, 8);
    EXPECT_EQ(m_doc.GetCell(1)->GetObj(1).y, 0);
    EXPECT_EQ(m_doc.GetCell(1)->GetObj(0).vflip, 1);
    m_doc.Undo();
    EXPECT_EQ(m_doc.GetCell(1)->GetObj(0).y, 0);
}

TEST_F(ObjListFixture, ColourLabelsAndRelativeMovesApplyToTheSelection)
{
    SelectRows(m_list, {0, 2});
    Command(m_list, CObjList::CmdColorLabel0 + 3);
    EXPECT_EQ(m_doc.GetItemColorLabel(0), 3);
    EXPECT_EQ(m_doc.GetItemColorLabel(2), 3);
    EXPECT_EQ(m_doc.GetItemColorLabel(1), 0);

    // The chooser starts from the colour the first selected cell shows.
    COLORREF offered = 0;
    m_list->m_chooser = [&](COLORREF& color) {
        offered = color;
        color = RGB(1, 2, 3);
        return TRUE;
    };
    m_list->m_heldKeys = {VK_CONTROL};
    Key(m_list, 'M');
    m_list->m_heldKeys.clear();
    EXPECT_EQ(offered, (COLORREF)0x99FFFF);
    EXPECT_EQ(m_doc.GetItemColorLabel(0), -1);
    EXPECT_EQ(m_doc.GetCell(2)->GetColour(), RGB(1, 2, 3));

    const int before = m_doc.GetSnapshotPosition();
    m_list->m_moveAnswer = TRUE;
    m_list->m_moveX = -5;
    m_list->m_moveY = 7;
    Command(m_list, CObjList::CmdRelativeMove);
    EXPECT_EQ(m_doc.GetCell(0)->GetObj(0).x, -5);
    EXPECT_EQ(m_doc.GetCell(2)->GetObj(0).x, 16 - 5);
    EXPECT_EQ(m_doc.GetCell(2)->GetObj(0).y, 7);
    EXPECT_EQ(m_doc.GetCell(1)->GetObj(0).x, 8);
    EXPECT_EQ(m_doc.GetSnapshotPosition(), before + 1);
}

TEST_F(ObjListFixture, KeysGoToTheFrameAndInputWaitsForTheLinks)
{
    m_list->m_frameCalls.clear();
    Key(m_list, VK_TAB);
    Key(m_list, VK_OEM_PERIOD);
    Key(m_list, VK_OEM_COMMA);
    EXPECT_EQ(m_list->m_frameCalls,
              std::vector<std::string>({"FocusPane1", "SelectNextCell", "SelectPreviousCell"}));
    m_list->m_selectedCells.clear();
    Click(m_list, CellPoint(m_list, 0, 2));
    EXPECT_EQ(m_list->m_selectedCells, std::vector<int>({2}));

    // Without the character file's palette the list takes no key or click.
    m_palettes.m_open = false;
    Click(m_list, CellPoint(m_list, 0, 3));
    Key(m_list, VK_UP);
    EXPECT_EQ(m_list->GetCursorItem(), 2);
}
