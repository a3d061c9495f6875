// The list view base driven by real messages: cells and texts, the cursor and the selection
// with its anchor under Shift and Ctrl, keys, clicks, column dividers, the layout keys, the
// painter, the in-place editors and the Delete command.
#include "ListViewExFixture.h"

#include "framework/PropertyList.h"

#include <climits>
#include <string>

// The fixture header only declares the runtime classes. They are defined once here, at global
// scope like the classes themselves, and OpenList needs the one of CTestListView to let the frame
// create its view.
IMPLEMENT_DYNCREATE(CListTestDoc, CDocument)
IMPLEMENT_DYNCREATE(CTestListView, CListViewEx)

namespace {

// Paints the view's client area into a memory bitmap; returns the colour at each point.
class Snapshot
{
public:
    // Calls DrawGrid directly instead of copying the window from the screen, so windows lying over
    // the list cannot change the colours read.
    explicit Snapshot(CListViewEx* view)
    {
        CRect client;
        view->GetClientRect(&client);
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        // The bitmap is made from the screen DC: a fresh memory DC holds a monochrome bitmap, and
        // one compatible with it would lose the colours.
        m_bitmap = ::CreateCompatibleBitmap(screen, client.Width(), client.Height());
        ::ReleaseDC(nullptr, screen);
        m_old = ::SelectObject(m_dc, m_bitmap);
        CDC dc;
        dc.Attach(m_dc);
        view->DrawGrid(&dc);
        // Gives the handle back before dc goes out of scope, because At still reads from it and
        // the destructor deletes it.
        dc.Detach();
    }
    // The old bitmap goes back in first, since a bitmap cannot be deleted while it is selected
    // into a DC.
    ~Snapshot()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    // Takes client coordinates. GetCellRect does not subtract the scroll position, so its
    // rectangles fit here only while the list is scrolled to the top.
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

}  // namespace

TEST_F(ListViewFixture, AnEmptyListWithTheAppendRowHasOneCursorRowAndDownDoesNothing)
{
    // The append row counts as a cursor position after the last real row. With no rows it is row 0
    // and the only one, so Down has nowhere to go.
    EXPECT_EQ(m_view->GetRowCount(), 0);
    Key(m_view, VK_DOWN);
    EXPECT_EQ(m_view->GetCursorItem(), 0);
    m_view->SetAppendRow(FALSE);
    // Without the append row no cursor row is left. Column 2 and row 3 are asked for so that the
    // zeros below differ from the request.
    m_view->SetCursorColumn(2);
    m_view->MoveCursorTo(3, TRUE);
    EXPECT_EQ(m_view->GetCursorItem(), 0);
    EXPECT_EQ(m_view->GetCursorSubItem(), 0);
    EXPECT_EQ(m_view->GetSelectedCount(), 0);
}

TEST_F(ListViewFixture, TextsAreCutAndIntegersReadFromTheirTexts)
{
    m_view->AddRows(1);
    // Columns hold their own cell counts: column 0 now has two cells and column 1 still has one.
    // The text is cut from 70000 to 65535 characters.
    m_view->AddTextCell(0, CString('x', 70000));
    CString text;
    ASSERT_TRUE(m_view->GetCellText(0, 1, text));
    EXPECT_EQ(text.GetLength(), 65535);
    struct Case {
        const char* text;
        BOOL ok;
        int value;
    } cases[] = {{"12ab", TRUE, 12}, {"ab", FALSE, 0}, {"", TRUE, 0}, {"-7", TRUE, -7}};
    // Reading a number takes the leading digits, so "12ab" gives 12. A text that starts with none
    // is refused, but an empty text counts as 0.
    for (const Case& c : cases) {
        m_view->SetCellText(0, 0, c.text);
        int value = 99;
        EXPECT_EQ(m_view->GetCellInt(0, 0, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    int value = 0;
    // Rows outside the column fail on both sides; column 0 ends at row 1 here.
    EXPECT_FALSE(m_view->GetCellInt(0, -1, value));
    EXPECT_FALSE(m_view->GetCellInt(0, 5, value));
    EXPECT_TRUE(m_view->GetCellText(1, 0, text));
    EXPECT_STREQ(text.GetString(), "0");
    m_view->SetCellInt(0, 0, 5);     // a text cell keeps its text
    m_view->SetCellText(1, 0, "9");  // an integer cell keeps its number
    EXPECT_TRUE(m_view->GetCellInt(1, 0, value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(m_view->InsertIntCell(1, 5, 1));  // beyond the end
    // The cell starts at 0. The second increment stops at the maximum of 1, and the second
    // decrement stops at 0.
    m_view->SetIncrementMaximum(1);
    m_view->IncrementCell(1, 0);
    m_view->IncrementCell(1, 0);
    m_view->GetCellInt(1, 0, value);
    EXPECT_EQ(value, 1);
    m_view->DecrementCell(1, 0);
    m_view->DecrementCell(1, 0);
    m_view->GetCellInt(1, 0, value);
    EXPECT_EQ(value, 0);
}

TEST_F(ListViewFixture, ShiftClicksExtendFromTheAnchorInSelectionOrder)
{
    m_view->AddRows(10);
    // Shift with an empty selection selects the clicked row alone and anchors it.
    m_view->m_heldKeys = {VK_SHIFT};
    // The key is given both in m_heldKeys and in the message flags, so the list sees the same
    // state whichever of the two it asks.
    Click(m_view, CellPoint(m_view, 0, 5), MK_SHIFT);
    EXPECT_EQ(m_view->Selection(), std::vector<int>({5}));
    EXPECT_EQ(m_view->GetAnchor(), 5);
    Click(m_view, CellPoint(m_view, 0, 2), MK_SHIFT);
    // The range is listed from the anchor towards the click, hence 5 down to 2. The anchor stays
    // at 5 while the cursor moves to the clicked row.
    EXPECT_EQ(m_view->Selection(), std::vector<int>({5, 4, 3, 2}));
    EXPECT_EQ(m_view->GetAnchor(), 5);
    EXPECT_EQ(m_view->GetCursorItem(), 2);
    // A plain click makes a new anchor; Ctrl adds rows and never removes a selected one.
    m_view->m_heldKeys.clear();
    Click(m_view, CellPoint(m_view, 0, 7));
    EXPECT_EQ(m_view->Selection(), std::vector<int>({7}));
    m_view->m_heldKeys = {VK_CONTROL};
    Click(m_view, CellPoint(m_view, 0, 1), MK_CONTROL);
    // Row 7 is already selected; it neither drops out nor moves behind row 1.
    Click(m_view, CellPoint(m_view, 0, 7), MK_CONTROL);
    EXPECT_EQ(m_view->Selection(), std::vector<int>({7, 1}));
    // Without multi-select Shift and Ctrl change nothing.
    m_view->SetMultiSelect(FALSE);
    // Ctrl is still held here, yet the click selects row 3 alone.
    Click(m_view, CellPoint(m_view, 0, 3), MK_CONTROL);
    EXPECT_EQ(m_view->Selection(), std::vector<int>({3}));
}

TEST_F(ListViewFixture, ArrowKeysMoveTheCursorAndEscapeClearsTheSelection)
{
    m_view->AddRows(3);
    Click(m_view, CellPoint(m_view, 0, 0));
    struct Step {
        UINT key;
        int row, column;
    } steps[] = {{VK_DOWN, 1, 0},  {VK_DOWN, 2, 0}, {VK_DOWN, 3, 0},  // the append row
                 {VK_DOWN, 3, 0},  {VK_UP, 2, 0},   {VK_RIGHT, 2, 1}, {VK_RIGHT, 2, 2},
                 {VK_RIGHT, 2, 2}, {VK_LEFT, 2, 1}, {VK_LEFT, 2, 0},  {VK_LEFT, 2, 0}};
    // With three rows the cursor runs from row 0 to the append row 3 and from column 0 to 2. A key
    // at an edge leaves it in place instead of wrapping round.
    for (const Step& s : steps) {
        Key(m_view, s.key);
        EXPECT_EQ(m_view->GetCursorItem(), s.row) << s.key;
        EXPECT_EQ(m_view->GetCursorSubItem(), s.column) << s.key;
    }
    // The selection follows the cursor: after the step back from the append row, row 2 alone is
    // selected.
    EXPECT_EQ(m_view->Selection(), std::vector<int>({2}));
    Key(m_view, VK_ESCAPE);
    EXPECT_EQ(m_view->GetSelectedCount(), 0);
    // With this setting Escape ends on the cursor row instead of on nothing. The selection was
    // empty before the key, so the 2 can only come from the cursor.
    m_view->SetSelectCursorRowOnRestore(TRUE);
    Key(m_view, VK_ESCAPE);
    EXPECT_EQ(m_view->Selection(), std::vector<int>({2}));
}

TEST_F(ListViewFixture, AClickOutsideTheCellsEmptiesTheSelection)
{
    m_view->AddRows(3);
    Click(m_view, CellPoint(m_view, 0, 1));
    ASSERT_EQ(m_view->GetSelectedCount(), 1);
    CRect client;
    m_view->GetClientRect(&client);
    // The columns take 214 pixels at their starting widths and there are three rows, so a point
    // near the lower right corner lies past both.
    Click(m_view, CPoint(client.right - 5, client.bottom - 5));
    EXPECT_EQ(m_view->GetSelectedCount(), 0);
}

TEST_F(ListViewFixture, KeysScrollAThousandsOfRowsListToKeepTheCursorVisible)
{
    m_view->AddRows(5000);
    Click(m_view, CellPoint(m_view, 0, 0));
    for (int i = 0; i < 40; ++i)
        Key(m_view, VK_DOWN);
    EXPECT_EQ(m_view->GetCursorItem(), 40);
    const int h = m_view->GetRowHeight();
    CRect client;
    m_view->GetClientRect(&client);
    // The scroll position is in pixels, and dividing by the row height gives the first row shown.
    // CellPoint rounds in the same way.
    const int firstShown = m_view->GetScrollPosition().y / h;
    EXPECT_GT(firstShown, 0);
    EXPECT_LE(40, firstShown + (client.Height() - m_view->GetHeaderHeight()) / h);
    m_view->MoveCursorTo(4999, TRUE);
    // The division drops a partly visible row, so row 4999 must be the last one shown in full.
    // Scrolling goes no further than the cursor needs.
    EXPECT_EQ(m_view->GetScrollPosition().y / h + (client.Height() - m_view->GetHeaderHeight()) / h - 1,
              4999);
    // CellPoint takes the scroll position off, so this click checks that the list adds it again
    // when it looks for the row.
    Click(m_view, CellPoint(m_view, 1, 4998));
    EXPECT_EQ(m_view->GetCursorItem(), 4998);
    EXPECT_EQ(m_view->GetCursorSubItem(), 1);
}

TEST_F(ListViewFixture, ColumnWidthsKeepTheirLimitsAlsoWhenDraggedInTheHeader)
{
    // A width below 10 is raised to 10, and the call returns the width really set.
    EXPECT_EQ(m_view->SetColumnWidth(0, 3), 10);
    m_view->SetMaxColumnWidth(128);
    EXPECT_EQ(m_view->SetColumnWidth(0, 500), 128);
    m_view->SetMaxColumnWidth(-1);
    EXPECT_EQ(m_view->SetColumnWidth(0, 60), 60);
    // The divider at the right of column 0 is grabbed in the header and dragged.
    const int divider = m_view->GetColumnLeft(1) - 1;
    // Half the header height keeps the pointer in the header, where a divider can be grabbed.
    const int y = m_view->GetHeaderHeight() / 2;
    m_view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(divider + 1, y));
    ASSERT_EQ(m_view->HoveredDivider(), 0);
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(divider + 1, y));
    m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(divider + 41, y));
    // The width comes from the pointer's distance to the column's left edge, not from the distance
    // dragged. The divider is at left + 60, so the pointer at divider + 41 gives 101, though it
    // moved only 40 pixels.
    EXPECT_EQ(m_view->GetColumnWidth(0), 101);
    // Two pixels from the left edge would give width 2; the lower limit of 10 holds during a drag
    // as well.
    m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(m_view->GetColumnLeft(0) + 2, y));
    EXPECT_EQ(m_view->GetColumnWidth(0), 10);
    m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(m_view->GetColumnLeft(0) + 2, y));
    EXPECT_EQ(::GetCapture(), nullptr);
    // 30 pixels come before the columns, each column takes its width plus one, so 10 + 1, 50 + 1
    // and 70 + 1, and one more pixel ends the list.
    EXPECT_EQ(m_view->GetTotalWidth(), 30 + 11 + 51 + 71 + 1);
}

TEST_F(ListViewFixture, LayoutKeysRoundTripAndBadWidthsStopTheList)
{
    m_view->AddRows(50);
    m_view->SetColumnWidth(1, 77);
    m_view->SetCursorColumn(2);
    m_view->MoveCursorTo(30, TRUE);
    CPropertyList list;
    m_view->SaveSettings("Pane", &list);
    EXPECT_STREQ(list.GetString("Pane", "HeaderWidth", "").GetString(), "60,77,70");
    // The column comes first and the row second.
    EXPECT_STREQ(list.GetString("Pane", "Cursor", "").GetString(), "2,30");
    EXPECT_FALSE(list.GetString("Pane", "Scroll", "").IsEmpty());
    EXPECT_TRUE(list.GetString("Pane", "Grid", "").IsEmpty());

    CTestListView* other = OpenList(CRect(420, 10, 800, 400));
    ASSERT_NE(other, nullptr);
    // The rows are added before the settings are loaded, because a cursor row is held to the rows
    // that exist and 30 would not survive in an empty list.
    other->AddRows(50);
    // Spaces are skipped, and reading stops at the x. The 60 behind it must not slip into column
    // 2, which keeps its 70.
    list.SetString("Pane", "HeaderWidth", "40, 50,x,60");
    other->LoadSettings("Pane", &list);
    other->RestoreScrollPosition();
    EXPECT_EQ(other->GetColumnWidth(0), 40);
    EXPECT_EQ(other->GetColumnWidth(1), 50);
    EXPECT_EQ(other->GetColumnWidth(2), 70);
    EXPECT_EQ(other->GetCursorItem(), 30);
    EXPECT_EQ(other->GetCursorSubItem(), 2);
    // Restoring the cursor selects nothing unless SetSelectCursorRowOnRestore was turned on.
    EXPECT_EQ(other->GetSelectedCount(), 0);
    // A stored cursor column the list does not have ends on its last column.
    list.SetString("Pane", "Cursor", "0x40,7");
    // 0x40 is read as hexadecimal 64 and then brought down to column 2. A decimal reading would
    // stop after the 0 and give column 0.
    other->LoadSettings("Pane", &list);
    other->RestoreScrollPosition();
    EXPECT_EQ(other->GetCursorSubItem(), 2);
    EXPECT_EQ(other->GetCursorItem(), 7);
    // The parser knows nothing of the list's columns, so it returns six widths although the test
    // list has three.
    EXPECT_EQ(CListViewEx::ParseHeaderWidths("1,2,3,4,5,6"), std::vector<int>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(CListViewEx::ParseHeaderWidths(""), std::vector<int>());
    EXPECT_EQ(CListViewEx::ParseHeaderWidths("12"), std::vector<int>({12}));
}

TEST_F(ListViewFixture, TheCursorCellAndTheSelectionArePaintedInCaptionColours)
{
    m_view->AddRows(5);
    m_view->m_heldKeys = {VK_SHIFT};
    Click(m_view, CellPoint(m_view, 0, 1), MK_SHIFT);
    Click(m_view, CellPoint(m_view, 0, 3), MK_SHIFT);
    m_view->m_heldKeys.clear();
    // The cursor colour checked below is that of an active caption, so the view has to be active
    // before the picture is taken.
    ASSERT_TRUE(m_view->IsActive());
    Snapshot shot(m_view);
    // The Shift clicks select rows 1 to 3 and leave the cursor on row 3. Row 2 is selected without
    // the cursor, and its cell in column 1 still stays white. The points lie near the cell corner,
    // away from the text.
    const CRect cursor = m_view->GetCellRect(0, 3);
    const CRect selected = m_view->GetCellRect(0, 2);
    const CRect plain = m_view->GetCellRect(1, 2);
    EXPECT_EQ(shot.At(cursor.left + 3, cursor.top + 2), ::GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(shot.At(selected.left + 3, selected.top + 2), ::GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(shot.At(plain.left + 3, plain.top + 2), RGB(255, 255, 255));
    EXPECT_EQ(shot.At(m_view->GetTotalWidth() + 20, 2), ::GetSysColor(COLOR_BTNFACE));  // the header strip
}

TEST_F(ListViewFixture, PaintingTouchesOnlyTheRowsOfTheInvalidRectangle)
{
    m_view->AddRows(4000);
    // Carries out the painting still pending from AddRows, which would otherwise be counted below.
    m_view->UpdateWindow();
    m_view->m_paintedCells = 0;
    m_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const int full = m_view->m_paintedCells;
    CRect client;
    m_view->GetClientRect(&client);
    // Three cells are painted for each visible row. The two extra rows in the upper bound allow
    // for rows cut off at the edges.
    EXPECT_GE(full, 3 * (client.Height() / m_view->GetRowHeight()));
    EXPECT_LE(full, 3 * (client.Height() / m_view->GetRowHeight() + 2));
    m_view->m_paintedCells = 0;
    CRect one = m_view->GetCellRect(1, 5);
    m_view->RedrawWindow(&one, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GT(m_view->m_paintedCells, 0);
    // A rectangle of one cell may cost its whole row of three cells, but not a neighbouring row.
    EXPECT_LE(m_view->m_paintedCells, 3);
}

TEST_F(ListViewFixture, ADigitOpensTheNumberEditorAndEnterCommitsIt)
{
    m_view->AddRows(3);
    Click(m_view, CellPoint(m_view, 1, 1));
    // The digits-only column opens no editor for a letter.
    m_view->SendMessage(WM_CHAR, 'a', 0);
    EXPECT_FALSE(m_view->IsEditorShown());
    m_view->SendMessage(WM_CHAR, '7', 0);
    ASSERT_TRUE(m_view->IsEditorShown());
    CEdit* edit = m_view->GetEditBox();
    ASSERT_NE(edit, nullptr);
    CString text;
    edit->GetWindowText(text);
    // The typed digit replaces the 1 that PrepareEditor put into the box.
    EXPECT_STREQ(text.GetString(), "7");
    int start = 0, end = 0;
    edit->GetSel(start, end);
    // The caret stands behind the 7, so the next digit is appended, and the box counts as modified
    // although its text was set by the list.
    EXPECT_EQ(start, 1);
    EXPECT_TRUE(edit->GetModify());
    edit->SetWindowText("42");
    // SendMessage goes past the message loop, so the key is handed to PreTranslateMessage
    // directly, where the list catches Enter and Escape meant for the edit box.
    MSG msg = {edit->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
    m_view->m_refuseCommit = TRUE;
    EXPECT_TRUE(m_view->PreTranslateMessage(&msg));
    EXPECT_TRUE(m_view->IsEditorShown());  // a refused commit keeps the editor open
    m_view->m_refuseCommit = FALSE;
    EXPECT_TRUE(m_view->PreTranslateMessage(&msg));
    EXPECT_FALSE(m_view->IsEditorShown());
    int value = 0;
    m_view->GetCellInt(1, 1, value);
    EXPECT_EQ(value, 42);
    // Escape closes without committing.
    Key(m_view, VK_RETURN);
    // Enter on the list itself opens the editor on the cursor cell, here filled with 42. The 5 set
    // next must be lost.
    ASSERT_TRUE(m_view->IsEditorShown());
    m_view->GetEditBox()->SetWindowText("5");
    MSG escape = {m_view->GetEditBox()->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(m_view->PreTranslateMessage(&escape));
    EXPECT_FALSE(m_view->IsEditorShown());
    m_view->GetCellInt(1, 1, value);
    EXPECT_EQ(value, 42);
}

TEST_F(ListViewFixture, TheEditorCoversTheCursorCellAndARefusedCommitSwallowsTheClick)
{
    m_view->AddRows(30);
    Click(m_view, CellPoint(m_view, 0, 2));
    m_view->SendMessage(WM_CHAR, 'q', 0);
    ASSERT_TRUE(m_view->IsEditorShown());
    CRect editor;
    m_view->GetEditBox()->GetWindowRect(&editor);
    // GetWindowRect gives screen coordinates, while CellPoint gives client ones.
    m_view->ScreenToClient(&editor);
    const CPoint cell = CellPoint(m_view, 0, 2);
    EXPECT_TRUE(editor.PtInRect(cell));
    // The extra pixel is the one that each column takes beyond its width.
    EXPECT_EQ(editor.Width(), m_view->GetColumnWidth(0) + 1);
    m_view->m_refuseCommit = TRUE;
    Click(m_view, CellPoint(m_view, 0, 5));
    // The refused click has no effect at all: if the cursor moved, the open editor would belong to
    // another cell.
    EXPECT_EQ(m_view->GetCursorItem(), 2);
    EXPECT_TRUE(m_view->IsEditorShown());
    m_view->m_refuseCommit = FALSE;
    // CommitEditor writes to the cursor cell, so the commit has to come before the cursor moves.
    // The q therefore lands in row 2 and not in row 5.
    Click(m_view, CellPoint(m_view, 0, 5));
    EXPECT_EQ(m_view->GetCursorItem(), 5);
    EXPECT_FALSE(m_view->IsEditorShown());
    CString text;
    m_view->GetCellText(0, 2, text);
    EXPECT_STREQ(text.GetString(), "q");
    // A vertical scroll cancels an open editor.
    m_view->SendMessage(WM_CHAR, 'z', 0);
    ASSERT_TRUE(m_view->IsEditorShown());
    // Scrolling drops the typed z without a commit, so row 5 keeps its text.
    m_view->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_FALSE(m_view->IsEditorShown());
    m_view->GetCellText(0, 5, text);
    EXPECT_STREQ(text.GetString(), "r5");
}

TEST_F(ListViewFixture, ACommandCommitsTheOpenEditorAndEditingCommandsGoToTheEditBox)
{
    m_view->AddRows(3);
    Click(m_view, CellPoint(m_view, 0, 1));
    m_view->SendMessage(WM_CHAR, 'k', 0);
    ASSERT_TRUE(m_view->IsEditorShown());
    // Copy while editing copies the edit box's text, not the rows.
    m_view->GetEditBox()->SetSel(0, -1);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    const bool rowsCopied = ::IsClipboardFormatAvailable(CListViewExData::GetFormat()) != FALSE;
    HANDLE text = ::GetClipboardData(CF_TEXT);
    // Copied into a string of its own, because the handle belongs to the clipboard and must not be
    // used once it is closed.
    const std::string copied = text != nullptr ? static_cast<const char*>(::GlobalLock(text)) : "";
    if (text != nullptr)
        ::GlobalUnlock(text);
    ::CloseClipboard();
    EXPECT_FALSE(rowsCopied);
    EXPECT_EQ(copied, "k");
    EXPECT_TRUE(m_view->IsEditorShown());
    // Any other command first commits: a refused commit swallows it, an accepted one closes.
    const UINT otherCommand = 40123;
    m_view->m_refuseCommit = TRUE;
    // TRUE reports the command as handled, so it goes no further while the entry is refused.
    EXPECT_TRUE(m_view->OnCmdMsg(otherCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(m_view->IsEditorShown());
    m_view->m_refuseCommit = FALSE;
    m_view->OnCmdMsg(otherCommand, CN_COMMAND, nullptr, nullptr);
    EXPECT_FALSE(m_view->IsEditorShown());
    CString cell;
    m_view->GetCellText(0, 1, cell);
    EXPECT_STREQ(cell.GetString(), "k");
}

TEST_F(ListViewFixture, TheComboEditorDropsDownAndCommitsItsChoice)
{
    m_view->AddRows(2);
    Click(m_view, CellPoint(m_view, 2, 1));
    // Two sent clicks do not become a double click, as the system makes that message only from
    // real input. It is sent here after the click that places the cursor.
    m_view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON,
                        MAKELPARAM(CellPoint(m_view, 2, 1).x, CellPoint(m_view, 2, 1).y));
    ASSERT_TRUE(m_view->IsEditorShown());
    CComboBox* combo = m_view->GetComboBox();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->SendMessage(CB_GETDROPPEDSTATE));
    // Index 2 is "C" in the choices PrepareEditor adds. CB_SETCURSEL sends no notification to the
    // parent, so the next message reports the choice by hand, with the editor kind as the
    // control's identifier.
    combo->SendMessage(CB_SETCURSEL, 2);
    m_view->SendMessage(WM_COMMAND, MAKEWPARAM(CListViewEx::EditorCombo, CBN_SELENDOK),
                        (LPARAM)combo->GetSafeHwnd());
    EXPECT_FALSE(m_view->IsEditorShown());
    CString text;
    m_view->GetCellText(2, 1, text);
    EXPECT_STREQ(text.GetString(), "C");
}

TEST_F(ListViewFixture, AListThatRefusesEditingOpensNoEditor)
{
    m_view->AddRows(2);
    m_view->m_allowEditing = FALSE;
    Click(m_view, CellPoint(m_view, 0, 1));
    Key(m_view, VK_RETURN);
    EXPECT_FALSE(m_view->IsEditorShown());
    // The edit box exists before PrepareEditor is asked, since that method fills it. A refusal
    // leaves it hidden, so a pointer from GetEditBox does not mean that an editor is open.
    ASSERT_NE(m_view->GetEditBox(), nullptr);
    EXPECT_FALSE(m_view->GetEditBox()->IsWindowVisible());
}

// A program shows lists of both orientations: one list's rotated header must not become the
// header of a list with upright titles, and Japanese titles need the code page's character set.
TEST_F(ListViewFixture, EveryHeaderLookHasItsOwnFontInTheProgramsCharacterSet)
{
    struct Case {
        bool bold, rotated;
        LONG escapement, weight;
    };
    // The rotated look is asked for first and the upright one of the same weight next, so a single
    // shared font would give 900 where 0 is expected. Escapement counts tenths of a degree, so 900
    // is a quarter turn.
    const Case cases[] = {{false, true, 900, FW_NORMAL},
                          {false, false, 0, FW_NORMAL},
                          {true, false, 0, FW_BOLD},
                          {true, true, 900, FW_BOLD}};
    for (const Case& c : cases) {
        CFont* font = CListViewEx::GetHeaderFont(c.bold, c.rotated);
        ASSERT_NE(font, nullptr);
        LOGFONTA description = {};
        // GetObject returns the number of bytes it filled in, so anything but the full size means
        // that the description cannot be relied on.
        ASSERT_EQ(::GetObjectA(font->GetSafeHandle(), sizeof(description), &description),
                  (int)sizeof(description));
        EXPECT_EQ(description.lfEscapement, c.escapement) << c.bold << c.rotated;
        EXPECT_EQ(description.lfWeight, c.weight) << c.bold << c.rotated;
        EXPECT_EQ(description.lfCharSet, NarrowTextCharset()) << c.bold << c.rotated;
    }
}

TEST_F(ListViewFixture, SelectionHelpersAndLabelColours)
{
    m_view->AddRows(4);
    m_view->SelectAll();
    EXPECT_EQ(m_view->Selection(), std::vector<int>({0, 1, 2, 3}));
    EXPECT_EQ(m_view->GetAnchor(), 0);
    // FALSE sorts downwards. The order of the selection is kept as a list, so GetSelectedRow(0) is
    // now row 3.
    m_view->SortSelection(FALSE);
    EXPECT_EQ(m_view->Selection(), std::vector<int>({3, 2, 1, 0}));
    EXPECT_EQ(m_view->GetSelectedRow(4), -1);
    // TRUE takes the cursor along to the row; a row of -1 below empties the selection.
    m_view->SelectOnly(2, TRUE);
    EXPECT_EQ(m_view->Selection(), std::vector<int>({2}));
    EXPECT_EQ(m_view->GetCursorItem(), 2);
    m_view->SelectOnly(-1, FALSE);
    EXPECT_FALSE(m_view->HasSelection());
    struct Case {
        COLORREF color;
        int kind;
        COLORREF text;
    } cases[] = {{RGB(10, 200, 30), 2, RGB(10, 200, 30)},
                 {RGB(200, 200, 200), 9, RGB(0, 0, 0)},
                 {RGB(20, 20, 120), 9, RGB(255, 255, 255)},
                 {RGB(20, 20, 120), 1, RGB(0, 0, 0)}};
    // Kind 2 gives back the label colour itself. Kind 9 picks black on a light colour and white on
    // a dark one, while kind 1 stays black on the same dark colour.
    for (const Case& c : cases)
        EXPECT_EQ(m_view->GetLabelTextColor(c.color, c.kind), c.text) << c.kind;
}

TEST_F(ListViewFixture, DeleteRemovesTheSelectedRowsAndMovesTheInsertionRow)
{
    m_view->AddRows(8);
    m_view->m_heldKeys = {VK_CONTROL};
    Click(m_view, CellPoint(m_view, 0, 2), MK_CONTROL);
    Click(m_view, CellPoint(m_view, 0, 5), MK_CONTROL);
    m_view->m_heldKeys.clear();
    ASSERT_EQ(m_view->Selection(), std::vector<int>({2, 5}));
    m_view->SetInsertRow(6);
    m_view->DeleteSelectedRows();
    // Both deleted rows, 2 and 5, lie before the insertion row, so it moves from 6 to 4 and still
    // stands in front of r6.
    EXPECT_EQ(m_view->GetInsertRow(), 4);
    m_view->SetInsertRow(-1);
    EXPECT_EQ(m_view->Names(), std::vector<CString>({"r0", "r1", "r3", "r4", "r6", "r7"}));
    // Six rows are left, so row 5 is the last one and holds r7. After the deletion the cursor
    // keeps its index 5, which now equals the row count, and the append row is not selected.
    Click(m_view, CellPoint(m_view, 0, 5));
    Key(m_view, VK_DELETE);
    EXPECT_EQ(m_view->Names(), std::vector<CString>({"r0", "r1", "r3", "r4", "r6"}));
    EXPECT_EQ(m_view->GetCursorItem(), 5);  // the append row
    EXPECT_EQ(m_view->GetSelectedCount(), 0);
}
