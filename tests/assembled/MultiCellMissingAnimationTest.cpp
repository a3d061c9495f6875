// A multi-cell file whose middle placement names an animation the cell file does not have
// (index -1), opened through File > Open in the assembled program: the maximised window
// paints every pane, the placement table shows "(Not Found)" for that placement, and the
// multi-cell list's thumbnail and the printed catalogue draw nothing for it, as the canvas.
#include "support/AssembledProgram.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include "cell/ObjList.h"
#include "framework/ListViewEx.h"
#include "multicell/MultiCellChildFrm.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellInfo.h"
#include "multicell/MultiCellList.h"
#include "multicell/MultiCellPaneRules.h"
#include "multicell/MultiCellView.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const COLORREF kStale = RGB(255, 0, 255);

// A memory picture of width x height to draw into.
class Picture
{
public:
    Picture(int width, int height)
    {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        m_bitmap = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        m_old = ::SelectObject(m_dc, m_bitmap);
        const RECT all = {0, 0, width, height};
        ::FillRect(m_dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    ~Picture()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    HDC Dc() const { return m_dc; }
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    COLORREF At(POINT p) const { return At(p.x, p.y); }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class MultiCellMissingAnimation : public AssembledProgram
{
protected:
    // Cell 0 (animation 0) at the origin, the missing animation at (16, 0), cell 1
    // (animation 1) at (32, 0): the missing one lies inside the multi-cell's bounds.
    void BeforeStart() override
    {
        m_files = WriteMultiCellFiles(
            m_folder, {MakePlacement(0, 0, 0), MakePlacement(kMissingX, 0, -1), MakePlacement(32, 0, 1)});
    }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
        m_cells = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_files.cell));
        ASSERT_NE(m_cells, nullptr);
        m_doc = dynamic_cast<CMultiCellDoc*>(OpenThroughMenu(m_files.multiCell));
        ASSERT_NE(m_doc, nullptr);
        ASSERT_EQ(m_doc->GetPlacement(0, 1).animation, -1);
        m_view = ViewOf<CMultiCellView>(m_doc);
        ASSERT_NE(m_view, nullptr);
        m_frame = m_view->GetParentMultiCellFrame();
        ASSERT_NE(m_frame, nullptr);
        m_frame->MDIActivate();
        m_frame->ShowWindow(SW_MAXIMIZE);
        Settle();
        // The placement table shown, as its menu item shows it.
        if (!IsMenuItemChecked({"Multicell|マルチセル", "Detailed Information List|詳細情報リスト"})) {
            ASSERT_TRUE(ChooseMenu({"Multicell|マルチセル", "Detailed Information List|詳細情報リスト"}));
        }
        ASSERT_TRUE(m_doc->IsReferenceComplete());
        // The cell document's current animation is a real one: a placement of -1 must not
        // be taken for it.
        ASSERT_NE(m_cells->GetAnimation(-1), nullptr);
    }
    // The canvas rectangle the cell of the current animation would take at the missing
    // placement, and the one of the placement of cell 0 at the origin (both 8 x 8).
    RECT CellAt(int x) const
    {
        RECT r = m_cells->GetCellRect(0, 0);
        ::OffsetRect(&r, x, 0);
        return r;
    }

    static const int kMissingX = 16;
    MultiCellFiles m_files;
    CObjDoc* m_cells = nullptr;
    CMultiCellDoc* m_doc = nullptr;
    CMultiCellView* m_view = nullptr;
    CMultiCellChildFrm* m_frame = nullptr;
};

}  // namespace

TEST_F(MultiCellMissingAnimation, TheMaximisedWindowPaintsEveryPaneAndTheTableShowsNotFound)
{
    CMultiCellInfo* table = m_frame->GetFramePanePlacementTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetRowCount(), 3);
    // Every pane's pixels made stale, then the window painted afresh: no stale pixel stays.
    std::vector<HWND> panes;
    for (int column = 0; column < 4; ++column)
        if (CWnd* pane = m_frame->GetSplitter().GetPane(0, column))
            panes.push_back(pane->GetSafeHwnd());
    ASSERT_EQ(panes.size(), 4u);
    for (HWND pane : panes) {
        RECT client = {};
        ::GetClientRect(pane, &client);
        HDC dc = ::GetDC(pane);
        HBRUSH stale = ::CreateSolidBrush(kStale);
        ::FillRect(dc, &client, stale);
        ::DeleteObject(stale);
        ::ReleaseDC(pane, dc);
    }
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Settle();
    for (size_t i = 0; i < panes.size(); ++i) {
        RECT client = {};
        ::GetClientRect(panes[i], &client);
        ASSERT_GT(client.right, 0) << i;
        HDC dc = ::GetDC(panes[i]);
        int stalePixels = 0;
        for (int y = 0; y < client.bottom; y += 3)
            for (int x = 0; x < client.right; x += 3)
                stalePixels += ::GetPixel(dc, x, y) == kStale ? 1 : 0;
        ::ReleaseDC(panes[i], dc);
        EXPECT_EQ(stalePixels, 0) << "pane " << i;
    }
    // The row of the missing animation reads "(Not Found)": its cell's pixels are the text
    // drawn in the table's font and colours, centred as the column centres it.
    const CRect cell = table->GetCellRect(CMultiCellInfo::ColAnimation, 1);
    const CPoint scroll = table->GetScrollPosition();
    const RECT shown = {cell.left - scroll.x + 1, cell.top - scroll.y + 1, cell.right - scroll.x - 1,
                        cell.bottom - scroll.y - 1};
    const int width = shown.right - shown.left, height = shown.bottom - shown.top;
    ASSERT_GT(width, 10);
    HDC tableDc = ::GetDC(table->GetSafeHwnd());
    const COLORREF ground = ::GetPixel(tableDc, shown.left, shown.top);
    Picture expected(width, height);
    {
        HBRUSH brush = ::CreateSolidBrush(ground);
        const RECT all = {0, 0, width, height};
        ::FillRect(expected.Dc(), &all, brush);
        ::DeleteObject(brush);
        HGDIOBJ oldFont = ::SelectObject(expected.Dc(), CListViewEx::GetListFont()->GetSafeHandle());
        ::SetBkMode(expected.Dc(), TRANSPARENT);
        ::SetTextColor(expected.Dc(), ::GetSysColor(COLOR_BTNTEXT));
        const char* text = Text("(Not Found)", "(見つかりません)");
        RECT r = {-1, -1, width + 1, height + 1};  // the whole cell, its lines included
        ::DrawTextA(expected.Dc(), text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        ::SelectObject(expected.Dc(), oldFont);
    }
    // The text may sit a dot aside of where this reckons it (rounding of the centring): the
    // best of the nearby places must match dot for dot, the edges of the cell left out.
    std::vector<COLORREF> window(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            window[static_cast<size_t>(y) * width + x] = ::GetPixel(tableDc, shown.left + x, shown.top + y);
    ::ReleaseDC(table->GetSafeHwnd(), tableDc);
    int inked = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            inked += expected.At(x, y) != ground ? 1 : 0;
    int fewest = width * height;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            int differing = 0;
            for (int y = 2; y < height - 2; ++y)
                for (int x = 2; x < width - 2; ++x)
                    differing +=
                        window[static_cast<size_t>(y + dy) * width + x + dx] != expected.At(x, y) ? 1 : 0;
            fewest = std::min(fewest, differing);
        }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(fewest, 0);
}

TEST_F(MultiCellMissingAnimation, TheThumbnailAndThePrintedCatalogueDrawNothingForIt)
{
    COLORREF backdrop = 0;
    ASSERT_TRUE(MultiCellBackdrop(m_cells, backdrop));
    const RECT bounds = m_doc->GetMultiCellRect(0);
    ASSERT_EQ(bounds.right - bounds.left, 40);
    // The list's thumbnail of the multi-cell, drawn as the list draws it.
    CMultiCellList* list = m_frame->GetFramePaneMultiCellList();
    ASSERT_NE(list, nullptr);
    const CRect thumbnail(0, 0, 80, 80);
    Picture small(thumbnail.Width(), thumbnail.Height());
    CDC dc;
    dc.Attach(small.Dc());
    list->DrawMultiCellThumbnail(&dc, 0, thumbnail);
    dc.Detach();
    // The bounds made square on the canvas as the list makes them, its frame left aside.
    CRect dest = thumbnail;
    const CRect square = CObjList::ThumbnailSource(CRect(bounds), dest);
    auto inThumbnail = [&](int x) {
        RECT placed = CellAt(x);
        ::OffsetRect(&placed, 256, 128);
        const POINT centre = Middle(placed);
        return POINT{dest.left + (centre.x - square.left) * dest.Width() / square.Width(),
                     dest.top + (centre.y - square.top) * dest.Height() / square.Height()};
    };
    EXPECT_NE(small.At(inThumbnail(0)), backdrop);  // the placement of cell 0 is drawn
    EXPECT_EQ(small.At(inThumbnail(kMissingX)), backdrop);
    // The printed catalogue's page, drawn into a picture standing in for the printer.
    const int text = 12;
    Picture page(400, 460);
    m_view->m_printArea = CRect(0, 0, 400, 460);
    m_view->m_printColumns = 1;
    m_view->m_printRows = 1;
    m_view->m_printTextHeight = text;
    m_view->m_printThumbWidth = 350;
    m_view->m_printThumbHeight = 350;
    m_view->m_printGap = 40;
    m_view->m_printFirst = 0;
    CDC printer;
    printer.Attach(page.Dc());
    m_view->PrintMultiCellPage(&printer);
    printer.Detach();
    // The thumbnail square of 350 dots below the number, the bounds made square (each side
    // of the shorter one widened by half the difference, rounded down), moved onto the canvas.
    const int size = 350, top = 40 + text;
    const int widen = (bounds.right - bounds.left - (bounds.bottom - bounds.top)) / 2;
    const RECT box = {bounds.left + 256, bounds.top - widen + 128, bounds.right + 256,
                      bounds.bottom + widen + 128};
    auto inPrint = [&](int x) {
        RECT placed = CellAt(x);
        ::OffsetRect(&placed, 256, 128);
        const POINT centre = Middle(placed);
        const int span = box.right - box.left;
        return POINT{(centre.x - box.left) * size / span, top + (centre.y - box.top) * size / span};
    };
    EXPECT_EQ(page.At(5, top + 5), backdrop);
    EXPECT_NE(page.At(inPrint(0)), backdrop);  // the placement of cell 0 is drawn
    EXPECT_EQ(page.At(inPrint(kMissingX)), backdrop);
}
