// The screen view's painter: the blocks under the visible area become the needed ones, and
// the clip area is drawn into one off-screen bitmap: the cells, the floating picture while
// a handle is dragged, the drop feedback, the grids or edge lines, the image frame, the
// selection's crawling frame, the band, then grey beyond the screen.
#include "ScrView.h"

#include "ScrDoc.h"
#include "ScrViewHost.h"
#include "framework/MarchingFrame.h"

#include <algorithm>

namespace {

// Fills the box with the background colour by drawing an empty text with ETO_OPAQUE, so no brush
// has to be made or freed. Right and bottom are exclusive. The background colour of dc stays
// changed afterwards.
void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    // PaintScreen relies on this test: when its clip ends before the grey area begins, left is not
    // below right and nothing is drawn.
    if (right <= left || bottom <= top)
        return;
    SetBkColor(dc, colour);
    const RECT r{left, top, right, bottom};
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// A line of pixels (a thin box) solid, or dotted so that the picture shows between the
// dots.
void Line(HDC dc, int left, int top, int right, int bottom, COLORREF colour, bool dotted)
{
    if (!dotted) {
        FillBox(dc, left, top, right, bottom, colour);
        return;
    }
    // CreateBitmap takes rows padded to 16 bits, hence one WORD for a row of 8 pixels.
    static const WORD kChecker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, kChecker);
    HBRUSH brush = pattern != nullptr ? CreatePatternBrush(pattern) : nullptr;
    if (brush != nullptr) {
        // With a one-bit pattern brush, clear bits paint in the text colour and set bits in the
        // background colour. A dot therefore ends as (picture AND black) OR colour, which is
        // colour, and a gap as (picture AND white) OR black, which is the picture.
        HGDIOBJ old = SelectObject(dc, brush);
        // First the dots are cut to black (the gaps keep the picture), then coloured in.
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        PatBlt(dc, left, top, right - left, bottom - top, 0x00A000C9);  // dest AND pattern
        SetTextColor(dc, colour);
        SetBkColor(dc, RGB(0, 0, 0));
        PatBlt(dc, left, top, right - left, bottom - top, 0x00FA0089);  // dest OR pattern
        // The brush must leave the device context before it is deleted.
        SelectObject(dc, old);
        DeleteObject(brush);
    }
    if (pattern != nullptr)
        DeleteObject(pattern);
}

}  // namespace

// Draws for the window alone: printed pages come from OnPrint, so a printing context is turned
// away here.
void CScrView::OnDraw(CDC* pDC)
{
    CScrDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    if (m_bPrinting || pDC->IsPrinting())
        return;
    CRect clip;
    // Without a usable clip box the whole client area is painted, moved by the scroll position
    // because PaintScreen expects canvas coordinates.
    if (pDC->GetClipBox(&clip) == ERROR || clip.IsRectEmpty()) {
        GetClientRect(&clip);
        clip.OffsetRect(GetScrollPosition());
    }
    PaintScreen(pDC->GetSafeHdc(), clip);
}

// Takes the clip in canvas pixels and draws every layer in those same coordinates into a bitmap of
// the clip's size, then copies it to the target in one step, so half-drawn layers do not show.
// Later layers cover earlier ones, which makes the drawing order matter.
void CScrView::PaintScreen(HDC target, const RECT& clip)
{
    CScrDoc* doc = GetDocument();
    if (doc == nullptr || clip.right <= clip.left || clip.bottom <= clip.top)
        return;
    // A dot is m pixels wide and a cell 8 dots, so at magnification 2 a cell takes 16 pixels.
    const int m = static_cast<int>(m_nMag), cell = 8 * m;
    const CPoint s = GetScrollPosition();
    CRect client;
    GetClientRect(&client);
    const int w = doc->GetWidth(), h = doc->GetHeight();

    // The blocks under the visible area are the needed ones; their images are made at idle.
    const int blockPixels = CScrDoc::BlockSide * 8 * m;
    // All marks are cleared first; otherwise blocks that were scrolled out of view would stay
    // needed.
    for (int by = 0; by < doc->GetBlocksDown(); ++by)
        for (int bx = 0; bx < doc->GetBlocksAcross(); ++bx)
            doc->SetBlockNeeded(bx, by, false);
    // The last indexes are generous and the loops below cut them to the blocks that exist. With
    // blocks of 512 pixels, scroll 600 and a client width of 500, bx0 is 1 and bx1 is 1611 / 512 =
    // 3, though the view ends in block 2.
    const int bx0 = s.x / blockPixels, bx1 = (s.x + client.Width() + blockPixels - 1) / blockPixels;
    const int by0 = s.y / blockPixels, by1 = (s.y + client.Height()) / blockPixels + 1;
    for (int by = by0; by <= std::min(by1, doc->GetBlocksDown() - 1); ++by)
        for (int bx = bx0; bx <= std::min(bx1, doc->GetBlocksAcross() - 1); ++bx)
            doc->SetBlockNeeded(bx, by, true);

    const int width = clip.right - clip.left, height = clip.bottom - clip.top;
    HDC memory = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
    // Either call can fail by itself, so what was made is freed before giving up; the target is
    // left as it was.
    if (memory == nullptr || bitmap == nullptr) {
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        if (memory != nullptr)
            DeleteDC(memory);
        return;
    }
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    // The memory bitmap's origin is the clip box's top-left corner of the canvas.
    SetViewportOrgEx(memory, -clip.left, -clip.top, nullptr);

    // First and last cell are both inclusive and cut to the screen. With 16-pixel cells a clip
    // from 20 to 64 covers columns 1 to 4. A clip wholly beyond the screen gives a last cell below
    // the first, and then just the later layers and the grey are drawn.
    const int col0 = std::max<int>(clip.left / cell, 0), row0 = std::max<int>(clip.top / cell, 0);
    const int col1 = std::min<int>(clip.right / cell, w - 1), row1 = std::min<int>(clip.bottom / cell, h - 1);
    if (col0 <= col1 && row0 <= row1) {
        // The visible blocks that have no image yet are made now rather than shown black.
        doc->DrawScreen(memory, m, col0, row0, col1, row1, true);
        if (doc->HasSelection() && m_floatingDrag)
            doc->DrawFloatingImage(memory, m, 0, 0);
        if (m_dropTracker)
            DrawDropFeedback(memory, 0, 0);
        const ScrViewOptions o = GetScrViewHost().GetOptions();
        if (m_bGrid) {
            // The line numbering starts at col0 and row0, not at 0, so guide and material lines
            // keep their place on the screen whichever part is repainted.
            DrawGrid(memory, col0, row0, col1, row1, col0, row0, col0 * cell, row0 * cell, m);
            if (o.imageFrame)
                DrawImageFrame(memory, 0, 0, m);
        }
        // The edge lines are left out only when the grid and the image frame are both shown.
        if (!m_bGrid || !o.imageFrame)
            DrawEdgeLines(memory, 0, 0, w - 1, h - 1, m);
    }
    // While a drop is being shown, the selection's own frame appears only with Ctrl held down;
    // GetKeyState is negative for a pressed key.
    if (doc->HasSelection() && (!m_dropTracker || ::GetKeyState(VK_CONTROL) < 0))
        doc->DrawSelectionFrame(memory, m, 0, 0, CRectTracker::resizeOutside, m_outlinePhase);
    if (m_dropTracker) {
        const RECT r = GetDropRect();
        // A copy is drawn, so the stored tracker keeps its rectangle. The drop rectangle holds
        // inclusive dots: dots 8 to 15 at magnification 2 become pixels 17 to 32.
        CRectTracker shown = *m_dropTracker;
        shown.m_rect = RECT{r.left * m + 1, r.top * m + 1, (r.right + 1) * m, (r.bottom + 1) * m};
        shown.Draw(memory);
    }
    if (m_bandActive) {
        const RECT b = GetBandRect();
        // The band's cells are inclusive and one more pixel takes in the closing grid line:
        // columns 2 to 3 with 16-pixel cells run from 32 to 65.
        DrawMarchingFrame(
            memory, RECT{b.left * cell, b.top * cell, (b.right + 1) * cell + 1, (b.bottom + 1) * cell + 1},
            m_outlinePhase);
    }
    if (m_leftDown && EffectiveTool() == ID_TOOL_COLOR_PALETTE) {
        const RECT b = GetBandRect();
        // R2_NOT inverts the pixels under the outline, which keeps it visible on any picture, and
        // the null brush leaves the inside alone. Both settings are put back for the layers that
        // follow.
        const int oldRop = SetROP2(memory, R2_NOT);
        HGDIOBJ oldBrush = SelectObject(memory, GetStockObject(NULL_BRUSH));
        Rectangle(memory, b.left * cell, b.top * cell, (b.right + 1) * cell, (b.bottom + 1) * cell);
        SelectObject(memory, oldBrush);
        SetROP2(memory, oldRop);
    }
    // Beyond the screen's right and bottom edges: grey.
    const int edgeX = w * cell + 1, edgeY = h * cell + 1;
    FillBox(memory, std::max<int>(edgeX, clip.left), clip.top, clip.right, clip.bottom,
            RGB(0x7F, 0x7F, 0x7F));
    FillBox(memory, clip.left, std::max<int>(edgeY, clip.top), clip.right, clip.bottom,
            RGB(0x7F, 0x7F, 0x7F));
    // The origin goes back to zero before the copy, since BitBlt reads its source position through
    // it and would otherwise look for (0, 0) away from the bitmap's corner.
    SetViewportOrgEx(memory, 0, 0, nullptr);
    BitBlt(target, clip.left, clip.top, width, height, memory, 0, 0, SRCCOPY);
    // A bitmap still selected into a device context cannot be deleted, so the old one is selected
    // first.
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    // Painting used canvas pixels: the tracker goes back to the window's.
    if (doc->HasSelection())
        doc->PlaceTracker(m, s.x, s.y);
}

// Columns and rows are inclusive, and startCol and startRow give the number of the first line,
// which decides its kind. The offsets place that line in dc, and p is the pixels of a dot. The
// screen painter and the printed bands share this method.
void CScrView::DrawGrid(HDC dc, int col0, int row0, int col1, int row1, int startCol, int startRow,
                        int offsetX, int offsetY, int p)
{
    const CScrDoc* doc = GetDocument();
    if (doc == nullptr || col1 < col0 || row1 < row0)
        return;
    const ScrViewOptions o = GetScrViewHost().GetOptions();
    const int cell = 8 * p;
    // Both sizes must be positive, which also keeps the remainder by gridSpacing below from
    // dividing by zero.
    const bool material = doc->IsGridOn() && doc->GetGridWidth() > 0 && doc->GetGridHeight() > 0;
    auto colourOf = [&](int index, int guideSpacing, int gridSpacing, COLORREF& colour) {
        if (o.guide && guideSpacing > 0 && index % guideSpacing == 0)
            colour = o.guideColour;
        else if (material && index % gridSpacing == 0)
            colour = o.materialGridColour;
        else if (o.charGrid)
            colour = o.charGridColour;
        else
            return false;
        return true;
    };
    const int top = offsetY, bottom = offsetY + (row1 - row0 + 1) * cell + 1;
    const int left = offsetX, right = offsetX + (col1 - col0 + 1) * cell + 1;
    COLORREF colour = 0;
    // One line more than there are cells, so that the last cell is closed too: 32 columns give 33
    // lines.
    for (int k = 0; k <= col1 - col0 + 1; ++k)
        if (colourOf(startCol + k, o.guideWidth, doc->GetGridWidth(), colour)) {
            // Printed lines grow with the dot size, at least one pixel: a p of 24 gives 3 pixels.
            const int x = offsetX + k * cell;
            Line(dc, x, top, x + (m_bPrinting ? std::max(1, p / 8) : 1), bottom, colour, o.dottedLines);
        }
    for (int k = 0; k <= row1 - row0 + 1; ++k)
        if (colourOf(startRow + k, o.guideHeight, doc->GetGridHeight(), colour)) {
            const int y = offsetY + k * cell;
            Line(dc, left, y, right, y + (m_bPrinting ? std::max(1, p / 8) : 1), colour, o.dottedLines);
        }
}

// The frame's place and size are in cells. Its sides are cut to the screen, and a side whose own
// line falls outside is left out.
void CScrView::DrawImageFrame(HDC dc, int offsetX, int offsetY, int p)
{
    const CScrDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    const ScrViewOptions o = GetScrViewHost().GetOptions();
    const int X = o.frameX, Y = o.frameY, W = o.frameWidth, H = o.frameHeight;
    if (X + W < 0 || Y + H < 0)
        return;
    const int w = doc->GetWidth(), h = doc->GetHeight(), u = 8 * p;
    const int pen = m_bPrinting ? 3 : 1;
    auto px = [&](int c) { return c * u - offsetX; };
    auto py = [&](int c) { return c * u - offsetY; };
    // The clamped values give the ends of the sides, the unclamped ones decide whether a side is
    // drawn. With X -2, W 10 and a screen 32 wide, the horizontal sides run from cell 0 to cell 8;
    // the left side at -2 is skipped and the right one at 8 is drawn.
    const int x0 = px(std::clamp(X, 0, w)), x1 = px(std::clamp(X + W, 0, w));
    const int y0 = py(std::clamp(Y, 0, h)), y1 = py(std::clamp(Y + H, 0, h));
    if (X >= 0 && X <= w)
        FillBox(dc, px(X), y0, px(X) + pen, y1 + pen, o.frameColour);
    if (X + W >= 0 && X + W <= w)
        FillBox(dc, px(X + W), y0, px(X + W) + pen, y1 + pen, o.frameColour);
    if (Y >= 0 && Y <= h)
        FillBox(dc, x0, py(Y), x1 + pen, py(Y) + pen, o.frameColour);
    if (Y + H >= 0 && Y + H <= h)
        FillBox(dc, x0, py(Y + H), x1 + pen, py(Y + H) + pen, o.frameColour);
}

void CScrView::DrawEdgeLines(HDC dc, int col0, int row0, int col1, int row1, int p)
{
    // The lines lie just past the last cell, as 32 columns at p 1 put the right one at x 256. Both
    // boxes take in the corner pixel.
    const int right = (col1 - col0 + 1) * 8 * p, bottom = (row1 - row0 + 1) * 8 * p;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    FillBox(dc, right, 0, right + 1, bottom + 1, face);
    FillBox(dc, 0, bottom, right + 1, bottom + 1, face);
}
