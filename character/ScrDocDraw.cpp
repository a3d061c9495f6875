// CScrDoc: drawing a range of the screen, from the block images or as cell numbers.
#include "ScrDoc.h"

#include "ChrDoc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Draws a range of screen cells into a device context at a whole-number magnification. With a
// linked character document the range is turned into dots, eight per cell, and copied from the
// block images; otherwise each cell is written out as text. The cell range includes its last
// column and row, while the dot range ends one past the last dot, so columns 0 to 3 become dots 0
// to 32. The render flag matters only for the image path, where it has missing blocks built first.
void CScrDoc::DrawScreen(HDC dc, int mag, int col0, int row0, int col1, int row1, bool render)
{
    if (!dc || !HasGrid() || mag < 1)
        return;
    if (GetLinkedCharacterDoc())
        DrawBlockImages(dc, mag, col0 * 8, row0 * 8, col1 * 8 + 8, row1 * 8 + 8, render);
    else
        DrawCellNumbers(dc, mag, col0, row0, col1, row1, true);
}

void CScrDoc::DrawBlockImages(HDC dc, int mag, int x0, int y0, int x1, int y1, bool render)
{
    const int blockDots = BlockSide * 8;
    // Clamping comes before the divisions below, so block numbers can't be negative.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_width * 8);
    y1 = std::min(y1, m_height * 8);
    if (x0 >= x1 || y0 >= y1)
        return;
    const int bx0 = x0 / blockDots, by0 = y0 / blockDots;
    // x1 lies one past the last dot, hence the - 1: a range ending at dot 1024 stays within block
    // 0.
    const int bx1 = std::min((x1 - 1) / blockDots, m_blocksAcross - 1);
    const int by1 = std::min((y1 - 1) / blockDots, m_blocksDown - 1);
    // Blocks are only added to the needed set here, never removed, so images drawn earlier are
    // kept by RenderBlocks(false).
    if (render) {
        for (int by = by0; by <= by1; ++by)
            for (int bx = bx0; bx <= bx1; ++bx)
                SetBlockNeeded(bx, by, true);
        RenderBlocks(false);
    }
    for (int by = by0; by <= by1; ++by)
        for (int bx = bx0; bx <= bx1; ++bx) {
            // The part of the dot rectangle inside this block, in block dots.
            const RECT source{std::max(x0, bx * blockDots) - bx * blockDots,
                              std::max(y0, by * blockDots) - by * blockDots,
                              std::min(x1, (bx + 1) * blockDots) - bx * blockDots,
                              std::min(y1, (by + 1) * blockDots) - by * blockDots};
            // Magnification applies to the position on the whole screen: at mag 2, dots 0 to 76 of
            // block 1 land on 2048 to 2200.
            const RECT target{(bx * blockDots + source.left) * mag, (by * blockDots + source.top) * mag,
                              (bx * blockDots + source.right) * mag, (by * blockDots + source.bottom) * mag};
            CChrImage* image = GetBlockImage(bx, by);
            if (image) {
                image->SetDirectDraw(true);
                image->Draw(dc, target, source, SRCCOPY);
            } else {
                // A block without an image, whether not rendered or failed, shows as black.
                FillRect(dc, &target, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            }
        }
}

void CScrDoc::DrawCellNumbers(HDC dc, int mag, int col0, int row0, int col1, int row1, bool opaque)
{
    col0 = std::max(col0, 0);
    row0 = std::max(row0, 0);
    // Unlike the dot range, the last column and row are included here.
    col1 = std::min(col1, m_width - 1);
    row1 = std::min(row1, m_height - 1);
    if (col0 > col1 || row0 > row1)
        return;
    // "ＭＳ 明朝" in the program's code page.
    static const wchar_t kFace[] = L"\xFF2D\xFF33 \x660E\x671D";
    // A negative height asks for the character height itself, without internal leading: 16 units
    // at mag 8, where a cell is 64, leaving room for two lines.
    HFONT font = CreateFontW(-2 * mag, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, kFace);
    // If the font can't be created, the text is drawn in whatever font the context already holds.
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    const int oldMode = SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);
    const COLORREF oldText = SetTextColor(dc, opaque ? RGB(0, 0, 0) : RGB(255, 255, 255));
    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    // In transparent mode the background stays as it is and the text is white.
    if (opaque) {
        const RECT all{col0 * 8 * mag, row0 * 8 * mag, (col1 + 1) * 8 * mag, (row1 + 1) * 8 * mag};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    TEXTMETRICA metrics{};
    // Must follow the font selection, since the second line is placed by this font's height.
    GetTextMetricsA(dc, &metrics);
    for (int y = row0; y <= row1; ++y)
        for (int x = col0; x <= col1; ++x) {
            const CScrCell& cell = m_cells[static_cast<size_t>(y) * m_width + x];
            // The number shows the low nine bits in hex, so 0x234 appears as 034; a cleared cell
            // shows CLR instead.
            char number[8], palette[8], flips[4];
            if (cell.cleared)
                std::snprintf(number, sizeof(number), "CLR");
            else
                std::snprintf(number, sizeof(number), "%03X", cell.character & 0x1FF);
            std::snprintf(palette, sizeof(palette), "%d", cell.palette);
            std::snprintf(flips, sizeof(flips), "%c%c", cell.vFlip ? 'V' : ' ', cell.hFlip ? 'H' : ' ');
            const int left = x * 8 * mag + 1, top = y * 8 * mag + 1;
            TextOutA(dc, left, top, number, static_cast<int>(std::strlen(number)));
            TextOutA(dc, left, top + metrics.tmHeight, palette, static_cast<int>(std::strlen(palette)));
            // Starts one average character to the right, past a single palette digit.
            TextOutA(dc, left + metrics.tmAveCharWidth, top + metrics.tmHeight, flips, 2);
        }
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
    SetBkMode(dc, oldMode);
    // The old font goes back first, because a font still selected into a context must not be
    // deleted.
    if (font) {
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
}
