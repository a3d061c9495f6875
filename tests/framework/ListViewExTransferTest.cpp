// List rows through the clipboard, by drag and drop within and between views, between two
// processes, and on paper: copy and paste keep the selection order, forged blocks leave the
// list unchanged, a drag moves rows past the insertion marker, and every printed page
// carries its own rows.
#include "ListViewExFixture.h"

#include "graphics/CadDataSource.h"
#include "platform/OleDataObject.h"
#include "platform/Print.h"

#include <cstring>
#include <string>

namespace {

// Empties the clipboard of this and every other program.
void ClearClipboard()
{
    // Passing null makes OLE release a data object this process still has on the clipboard. The
    // plain Win32 calls after it then empty whatever is left.
    OleSetClipboard(nullptr);
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
}

// A data source holding bytes under "CListViewExData".
CCadDataSource* SourceOf(const std::vector<BYTE>& bytes)
{
    // The tests below delete the returned source themselves, except where they have handed it to
    // the clipboard with SetClipboard.
    auto* source = new CCadDataSource;
    // A request for zero movable bytes would give a handle to a discarded block, so an empty
    // vector still gets one byte, whose content is not set.
    HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    if (!bytes.empty())
        std::memcpy(::GlobalLock(global), bytes.data(), bytes.size());
    ::GlobalUnlock(global);
    source->CacheGlobalData(CListViewExData::GetFormat(), global);
    return source;
}

// Runs this test program again with one disabled test; its exit code.
DWORD RunChild(const char* test)
{
    char exe[MAX_PATH];
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // The path is quoted because it may contain spaces. The string is a local, writable one, since
    // CreateProcessA takes its command line through a non-const pointer.
    std::string command =
        std::string("\"") + exe + "\" --gtest_also_run_disabled_tests --gtest_filter=" + test;
    STARTUPINFOA startup = {sizeof(startup)};
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return 1000;
    // 1001 stays in place when the child does not end within two minutes, and 1000 above means it
    // could not be started. Both differ from 0, the exit code the callers require, so neither can
    // pass for a successful child.
    DWORD code = 1001;
    if (::WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return code;
}

// OLE drop targets take screen positions as POINTL, while the tests reckon in client coordinates.
// The point comes by value, so the caller's own copy stays in client coordinates.
POINTL ScreenPoint(CWnd* view, CPoint client)
{
    view->ClientToScreen(&client);
    return POINTL{client.x, client.y};
}

}  // namespace

TEST_F(ListViewFixture, CopiedRowsArePastedInTheOrderTheyWereSelected)
{
    ClearClipboard();
    m_view->AddRows(5);
    // The held keys are set along with MK_CONTROL in the clicks, so that key state and message
    // flags agree. They are cleared before the plain click on row 0 further down, which is meant
    // to select without Ctrl.
    m_view->m_heldKeys = {VK_CONTROL};
    Click(m_view, CellPoint(m_view, 0, 3), MK_CONTROL);
    Click(m_view, CellPoint(m_view, 0, 1), MK_CONTROL);
    m_view->m_heldKeys.clear();
    m_view->SetCellText(2, 3, "");  // an empty text travels as a record and one zero byte
    m_view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_TRUE(m_view->CanPaste());
    Click(m_view, CellPoint(m_view, 0, 0));
    m_view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    // Row 3 was clicked before row 1, so r3 comes first, and both land in front of row 0, where
    // the cursor stood.
    EXPECT_EQ(m_view->Names(), std::vector<CString>({"r3", "r1", "r0", "r1", "r2", "r3", "r4"}));
    int value = 0;
    m_view->GetCellInt(1, 0, value);
    EXPECT_EQ(value, 3);
    CString text;
    // The pasted r3 is now row 0, so its emptied text is looked for there. The ASSERT separates a
    // cell that holds an empty text from one that cannot be read.
    ASSERT_TRUE(m_view->GetCellText(2, 0, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(m_view->GetCursorItem(), 0);
    EXPECT_EQ(m_view->GetInsertRow(), -1);
    // Cut takes the selected rows out and puts them on the clipboard.
    m_view->SendMessage(WM_COMMAND, ID_EDIT_CUT);
    // Just the first r3 is gone and the pasted r1 stays, so the paste had left row 0 alone
    // selected, not both new rows.
    EXPECT_EQ(m_view->Names(), std::vector<CString>({"r1", "r0", "r1", "r2", "r3", "r4"}));
    Click(m_view, CellPoint(m_view, 0, 6));  // the append row
    m_view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(m_view->Names().back(), CString("r3"));
    EXPECT_EQ(m_boxes.Count(), 0u);
}

// Each refusal is tested with the other condition met: first the kind differs while the option is
// on, then the kind matches and the option is off.
TEST_F(ListViewFixture, ListKindsAndTheCrossViewOptionDecideWhatIsPasted)
{
    ClearClipboard();
    m_view->AddRows(3);
    CTestListView* other = OpenList(CRect(420, 10, 800, 400));
    ASSERT_NE(other, nullptr);
    // The second argument is the number of the first row, so this list holds r10 and r11 and its
    // rows can be told from those of the first list.
    other->AddRows(2, 10);
    Click(m_view, CellPoint(m_view, 0, 2));
    m_view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_TRUE(other->CanPaste());
    other->SetListKind(9);
    EXPECT_FALSE(other->CanPaste());
    // The command is sent although CanPaste said no, to show that the handler refuses by itself
    // and does not rely on a disabled menu item.
    other->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(other->GetRowCount(), 2);
    other->SetListKind(5);
    // With the kind back at 5 the rows would fit again, so the refusal that follows comes from
    // this option alone.
    other->SetCrossViewData(FALSE);
    EXPECT_FALSE(other->CanPaste());
    m_view->SetCrossViewData(FALSE);
    EXPECT_TRUE(m_view->CanPaste());  // what a list copied itself
    other->SetCrossViewData(TRUE);
    Click(other, CellPoint(other, 0, 1));
    other->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(other->Names(), std::vector<CString>({"r10", "r2", "r11"}));
}

TEST_F(ListViewFixture, ForgedBlocksLeaveTheListUnchanged)
{
    m_view->AddRows(4);
    // A block the list would accept: kind 5 and one row of three cells, as many as the list has
    // columns. The forgeries are made from its bytes, so each differs from a valid block in one
    // respect.
    ListViewExDataHeader header;
    header.listKind = 5;
    header.rows = 1;
    header.columns = 3;
    ListViewExDataCell text;
    text.flags = ListCellText;
    text.text = "new";
    ListViewExDataCell number;
    number.flags = ListCellInt;
    number.value = 9;
    const std::vector<BYTE> good = CListViewExData::Build(header, {text, number, text});
    // Returns a copy of the good block with one 32-bit field overwritten, lowest byte first.
    // with(8, 1000000) writes 40 42 0F 00 over the row count, since 1000000 is 0x000F4240.
    auto with = [&](size_t offset, DWORD value) {
        std::vector<BYTE> bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = (BYTE)(value >> (8 * i));
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        bool countsFit;  // the header's counts fit the block: only a full read finds the fault
    };
    // 17 bytes: a header of no columns and four billion rows, and the spare byte.
    std::vector<BYTE> noColumns(good.begin(), good.begin() + 17);
    // The row count at offset 8 becomes 0xFFFFFFFF and the column count at offset 12 becomes 0.
    // Their product is 0, so a size check on the product alone would accept the block.
    for (int i = 0; i < 4; ++i) {
        noColumns[8 + i] = 0xFF;
        noColumns[12 + i] = 0;
    }
    // Offset 16 + 24 is the text length in the first cell's record, right after the 16-byte
    // header. Zero is forged there because even an empty text carries its closing zero byte.
    // 0x40000000 columns, multiplied by any size divisible by four, give 0 in 32-bit arithmetic.
    const Case cases[] = {
        {"rows without columns", noColumns, false},
        {"a header alone", std::vector<BYTE>(good.begin(), good.begin() + 16), false},
        {"eight bytes", std::vector<BYTE>(good.begin(), good.begin() + 8), false},
        {"the last text cut", std::vector<BYTE>(good.begin(), good.end() - 3), true},
        {"a million rows", with(8, 1000000), false},
        {"rows times columns that wrap", with(12, 0x40000000), false},
        {"a text running past the end", with(16 + 24, 100000), true},
        {"a text length of zero", with(16 + 24, 0), true},
    };
    m_view->SetCursorColumn(1);
    m_view->MoveCursorTo(2, TRUE);
    for (const Case& c : cases) {
        CCadDataSource* source = SourceOf(c.bytes);
        COleDataObject data;
        data.Attach(source->GetDataObject(), false);
        // Set anew for each case, because PasteData clears the insertion row even when it refuses
        // the block, as checked below.
        m_view->SetInsertRow(1);
        EXPECT_FALSE(m_view->PasteData(&data, DROPEFFECT_MOVE)) << c.name;
        EXPECT_EQ(m_view->Names(), std::vector<CString>({"r0", "r1", "r2", "r3"})) << c.name;
        EXPECT_EQ(m_view->Selection(), std::vector<int>({2})) << c.name;  // a move removed nothing
        EXPECT_EQ(m_view->GetInsertRow(), -1) << c.name;
        // The same forgery through the clipboard: a paste changes nothing, and Paste stays
        // off for counts the block cannot hold.
        ASSERT_TRUE(source->SetClipboard()) << c.name;
        EXPECT_EQ(m_view->CanPaste(), (BOOL)c.countsFit) << c.name;
        // Sent whatever CanPaste answered. For the blocks whose counts fit, the fault lies in a
        // text, so the paste itself has to find it and leave the four rows alone.
        m_view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
        EXPECT_EQ(m_view->GetRowCount(), 4) << c.name;
    }
    // The untouched block is pasted, so the cases above failed for their forgery alone.
    CCadDataSource* source = SourceOf(good);
    COleDataObject data;
    data.Attach(source->GetDataObject(), false);
    m_view->SetInsertRow(1);
    EXPECT_TRUE(m_view->PasteData(&data, DROPEFFECT_COPY));
    EXPECT_EQ(m_view->Names(), std::vector<CString>({"r0", "new", "r1", "r2", "r3"}));
    // This source never went to the clipboard, so the test deletes it. The last forged one is
    // still there until ClearClipboard.
    delete source;
    ClearClipboard();
}

TEST_F(ListViewFixture, APasteIntoMissingColumnsStopsAtTheFirstFailure)
{
    ListViewExDataHeader header;
    header.listKind = 5;
    header.rows = 1;
    header.columns = 5;  // two more than the list has
    ListViewExDataCell number;
    number.flags = ListCellInt;
    number.value = 4;
    CCadDataSource* source =
        SourceOf(CListViewExData::Build(header, {number, number, number, number, number}));
    COleDataObject data;
    data.Attach(source->GetDataObject(), false);
    m_view->AddRows(2);
    m_view->SetInsertRow(5);  // limited to the row count
    EXPECT_EQ(m_view->GetInsertRow(), 2);
    // Columns 0 to 2 exist and take their cells, and column 3 is the first to fail. The paste
    // still counts as done: columns 0 and 2 both hold three cells, the two old rows and the new
    // one.
    EXPECT_TRUE(m_view->PasteData(&data, DROPEFFECT_COPY));
    EXPECT_EQ(m_view->GetCellCount(0), 3);
    EXPECT_EQ(m_view->GetCellCount(2), 3);
    EXPECT_EQ(m_view->GetCursorItem(), 2);
    delete source;
}

TEST_F(ListViewFixture, DraggingRowsWithinTheViewMovesThemPastTheMarker)
{
    m_view->AddRows(8);
    m_view->m_heldKeys = {VK_SHIFT};
    Click(m_view, CellPoint(m_view, 0, 1));
    Click(m_view, CellPoint(m_view, 0, 2), MK_SHIFT);
    m_view->m_heldKeys.clear();
    ASSERT_EQ(m_view->Selection(), std::vector<int>({1, 2}));
    const int h = m_view->GetRowHeight();
    // The top edge of row 5, which is the border between rows 4 and 5, so the insertion row is 5.
    const CPoint boundary(CellPoint(m_view, 0, 5).x, m_view->GetHeaderHeight() + 5 * h);
    COLORREF marker = CLR_INVALID;
    DWORD overEffect = 0, dropEffect = 0;
    // Runs when the view starts its drag and makes the target's calls in OLE's order: enter, over,
    // drop. The effect is passed in and out, so it is reset to the allowed effects before each
    // call. The returned effect tells the view how the drag ended.
    m_view->m_dragLoop = [&](COleDataSource* source) {
        IDropTarget* target = m_view->DropTarget();
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragEnter(source->GetDataObject(), MK_LBUTTON, ScreenPoint(m_view, boundary), &effect);
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragOver(MK_LBUTTON, ScreenPoint(m_view, boundary), &effect);
        overEffect = effect;
        // The marker: three shadow lines at the top of row 5.
        HDC dc = ::GetDC(m_view->GetSafeHwnd());
        marker = ::GetPixel(dc, 100, boundary.y);
        ::ReleaseDC(m_view->GetSafeHwnd(), dc);
        EXPECT_EQ(m_view->GetInsertRow(), 5);
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->Drop(source->GetDataObject(), 0, ScreenPoint(m_view, boundary), &effect);
        dropEffect = effect;
        return effect;
    };
    const CPoint press = CellPoint(m_view, 0, 1);
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x, press.y + 2));  // not yet a drag
    EXPECT_FALSE(m_view->IsDraggingOut());
    // Eight pixels are enough to start the drag. The whole drag loop runs inside this SendMessage,
    // so the captured effects and the marker colour are filled in when it returns.
    m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x, press.y + 8));
    EXPECT_EQ(overEffect, (DWORD)DROPEFFECT_MOVE);
    EXPECT_EQ(dropEffect, (DWORD)DROPEFFECT_MOVE);
    EXPECT_EQ(marker, ::GetSysColor(COLOR_BTNSHADOW));
    // Insertion row 5 still counts the two dragged rows above it. Once they are gone from their
    // old place, r1 stands at 5 - 2 = 3, which is also where the cursor is expected.
    EXPECT_EQ(m_view->Names(), std::vector<CString>({"r0", "r3", "r4", "r1", "r2", "r5", "r6", "r7"}));
    EXPECT_EQ(m_view->GetCursorItem(), 3);
    EXPECT_EQ(m_view->GetInsertRow(), -1);
    EXPECT_FALSE(m_view->IsDraggingOut());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ListViewFixture, CtrlCopiesADragWithinTheViewAndAnotherViewAlwaysCopies)
{
    m_view->AddRows(4);
    CTestListView* other = OpenList(CRect(420, 10, 800, 400));
    ASSERT_NE(other, nullptr);
    other->AddRows(2, 10);
    Click(m_view, CellPoint(m_view, 0, 1));
    struct Case {
        CTestListView* target;
        DWORD keys;
        DWORD effect;
        // The first case inserts a copy at row 0, which pushes the original r1 from row 1 to row 2
        // for the second case.
        int pressRow;  // where "r1" stands
    } cases[] = {{m_view, MK_CONTROL, DROPEFFECT_COPY, 1}, {other, 0, DROPEFFECT_COPY, 2}};
    for (const Case& c : cases) {
        DWORD seen = 0;
        m_view->m_dragLoop = [&](COleDataSource* source) {
            IDropTarget* target = c.target->DropTarget();
            const POINTL at = ScreenPoint(c.target, CPoint(40, c.target->GetHeaderHeight() + 1));
            DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
            target->DragEnter(source->GetDataObject(), MK_LBUTTON | c.keys, at, &effect);
            effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
            target->DragOver(MK_LBUTTON | c.keys, at, &effect);
            seen = effect;
            effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
            // The button is already up when a drop happens, so only the Ctrl state is passed here,
            // without MK_LBUTTON.
            target->Drop(source->GetDataObject(), c.keys, at, &effect);
            return effect;
        };
        const CPoint press = CellPoint(m_view, 0, c.pressRow);
        m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + 10, press.y));
        EXPECT_EQ(seen, c.effect);
    }
    // One copy came from the Ctrl drag. The drag to the other view removed nothing here, although
    // the source allowed a move.
    EXPECT_EQ(m_view->Names(), std::vector<CString>({"r1", "r0", "r1", "r2", "r3"}));
    EXPECT_EQ(other->Names(), std::vector<CString>({"r1", "r10", "r11"}));
    // A view that takes no drops from other views refuses the data and shows no marker.
    other->SetDropsFromOtherViews(FALSE);
    CCadDataSource copy;
    ASSERT_TRUE(m_view->CopySelection(&copy));
    DWORD effect = DROPEFFECT_COPY;
    other->DropTarget()->DragEnter(copy.GetDataObject(), 0, ScreenPoint(other, CPoint(40, 40)), &effect);
    effect = DROPEFFECT_COPY;
    other->DropTarget()->DragOver(0, ScreenPoint(other, CPoint(40, 40)), &effect);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_NONE);
    other->DropTarget()->DragLeave();
    EXPECT_EQ(other->GetInsertRow(), -1);
}

// The child of the test below: copies rows 2 and 0 of a list and leaves them on the
// clipboard when it ends.
TEST_F(ListViewFixture, DISABLED_CopyRowsInAnotherProcess)
{
    m_view->AddRows(3, 20);
    m_view->m_heldKeys = {VK_CONTROL};
    Click(m_view, CellPoint(m_view, 0, 2), MK_CONTROL);
    Click(m_view, CellPoint(m_view, 0, 0), MK_CONTROL);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    // Renders the rows into the clipboard itself. Without this they would depend on a data object
    // of this process and be lost when it ends.
    OleFlushClipboard();
}

// The child of the test below: pastes what the parent copied and checks it.
TEST_F(ListViewFixture, DISABLED_PasteRowsInAnotherProcess)
{
    m_view->AddRows(1, 90);
    // A failed ASSERT ends the test here and gives the child a non-zero exit code, which is how
    // the parent learns of it.
    ASSERT_TRUE(m_view->CanPaste());
    Click(m_view, CellPoint(m_view, 0, 1));
    m_view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    ASSERT_EQ(m_view->Names(), std::vector<CString>({"r90", "r41", "r40"}));
    int value = 0;
    m_view->GetCellInt(1, 1, value);
    ASSERT_EQ(value, 41);
}

TEST_F(ListViewFixture, RowsTravelBetweenTwoProcessesBothWays)
{
    // With the clipboard emptied first, the rows found after the child has ended can only be the
    // child's.
    ClearClipboard();
    ASSERT_EQ(RunChild("ListViewFixture.DISABLED_CopyRowsInAnotherProcess"), 0u);
    m_view->AddRows(1);
    ASSERT_TRUE(m_view->CanPaste());
    Click(m_view, CellPoint(m_view, 0, 0));
    m_view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(m_view->Names(), std::vector<CString>({"r22", "r20", "r0"}));

    m_view->DeleteAllRows();
    m_view->AddRows(2, 40);
    m_view->m_heldKeys = {VK_SHIFT};
    Click(m_view, CellPoint(m_view, 0, 1));
    Click(m_view, CellPoint(m_view, 0, 0), MK_SHIFT);  // selected upwards: copied bottom to top
    m_view->m_heldKeys.clear();
    m_view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    // RunChild waits without handling messages, so this process could not deliver rows on request
    // while the child pastes. The flush puts the finished data on the clipboard beforehand.
    OleFlushClipboard();
    EXPECT_EQ(RunChild("ListViewFixture.DISABLED_PasteRowsInAnotherProcess"), 0u);
}

TEST_F(ListViewFixture, EveryPrintedPageCarriesItsOwnRows)
{
    m_view->AddRows(300);
    CBitmapPrintTarget pages(210, 297, 96);
    CPrintTarget* previous = AfxSetPrintTarget(&pages);
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    // The target is a local object, so the previous one is put back before any check can leave the
    // test.
    AfxSetPrintTarget(previous);
    const int perPage = m_view->GetRowsPerPrintPage();
    ASSERT_GT(perPage, 1);
    // Rounded up, so a partly filled last page counts. With 40 rows a page, 339 / 40 gives 8:
    // seven full pages and one of 20 rows.
    ASSERT_EQ(pages.GetPageCount(), (300 + perPage - 1) / perPage);
    ASSERT_GE(pages.GetPageCount(), 2);
    // Each entry pairs a page with a row. The size is asserted first because the loop indexes all
    // 300 entries, and together they show that every row was printed once and in order.
    ASSERT_EQ((int)m_view->m_printedRows.size(), 300);
    for (int row = 0; row < 300; ++row) {
        EXPECT_EQ(m_view->m_printedRows[row].second, row);
        EXPECT_EQ(m_view->m_printedRows[row].first, row / perPage) << row;
    }
    for (int page = 0; page < pages.GetPageCount(); ++page)
        EXPECT_GT(pages.CountInkPixels(page), 0) << page;
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(m_view->GetColumnWidth(0), 60);  // back to screen sizes
}
