// The editor views' tool cursors: the choice by tool, Ctrl and the hand, the program's
// cursor resources with their hot spots, and the pictures drawn into a window (kept as a
// BMP file when TESSARIN_CURSOR_SHOT names one, so they can be looked at).
#include "platform/Gdi.h"
#include "framework/ToolCursor.h"
#include "platform/Resources.h"
#include "res/MainFrameIds.h"
#include "res/ToolCursorsIds.h"
#include "support/MessagePump.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace {

// Checks which cursor belongs to which tool, that each cursor resource loads with the right hot
// spot, and how the pictures look on screen. The first test compares ids from ChooseToolCursor and
// then reads back with ::GetCursor what SetToolCursor has set. The other two tests walk this
// table: one loads each id, the other draws each into its own cell of a window, copies the
// window's pixels back and counts colours. IDC_CURSOR_SELECT must stay last, because the drawing
// test finds its cell by the last index.
const UINT kAllCursors[] = {IDC_CURSOR_HAND,           IDC_CURSOR_ZOOM_IN, IDC_CURSOR_ZOOM_OUT,
                            IDC_CURSOR_ROTATE_TRACKER, IDC_CURSOR_PALETTE, IDC_CURSOR_BOX,
                            IDC_CURSOR_BOX_FILL,       IDC_CURSOR_CIRCLE,  IDC_CURSOR_CIRCLE_FILL,
                            IDC_CURSOR_LINE,           IDC_CURSOR_PAINT,   IDC_CURSOR_PEN,
                            IDC_CURSOR_REARRANGE,      IDC_CURSOR_ROTATE,  IDC_CURSOR_SELECT};

TEST(ToolCursor, EachToolChoosesItsCursorCtrlTheZoomOutAndTheHandWins)
{
    // The expected id without Ctrl and with it; the two differ for the zoom tool alone. An
    // expected 0 means that the tool chooses no cursor.
    const struct {
        int tool;
        UINT plain, ctrl;
    } cases[] = {
        {ID_TOOL_ZOOM, IDC_CURSOR_ZOOM_IN, IDC_CURSOR_ZOOM_OUT},
        {ID_TOOL_SELECT, IDC_CURSOR_SELECT, IDC_CURSOR_SELECT},
        {ID_TOOL_PEN, IDC_CURSOR_PEN, IDC_CURSOR_PEN},
        {ID_TOOL_LINE, IDC_CURSOR_LINE, IDC_CURSOR_LINE},
        {ID_TOOL_BOX, IDC_CURSOR_BOX, IDC_CURSOR_BOX},
        {ID_TOOL_SOLID_BOX, IDC_CURSOR_BOX_FILL, IDC_CURSOR_BOX_FILL},
        {ID_TOOL_CIRCLE, IDC_CURSOR_CIRCLE, IDC_CURSOR_CIRCLE},
        {ID_TOOL_SOLID_CIRCLE, IDC_CURSOR_CIRCLE_FILL, IDC_CURSOR_CIRCLE_FILL},
        {ID_TOOL_PAINT, IDC_CURSOR_PAINT, IDC_CURSOR_PAINT},
        {ID_TOOL_COLOR_PALETTE, IDC_CURSOR_PALETTE, IDC_CURSOR_PALETTE},
        {ID_TOOL_ROTATE, IDC_CURSOR_ROTATE, IDC_CURSOR_ROTATE},
        {ID_TOOL_HAND, IDC_CURSOR_HAND, IDC_CURSOR_HAND},
        {ID_TOOL_REARRANGE, IDC_CURSOR_REARRANGE, IDC_CURSOR_REARRANGE},
        {32784, 0, 0},  // Apply Bit Change has no cursor of its own
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        EXPECT_EQ(ChooseToolCursor(c.tool, false, false), c.plain);
        EXPECT_EQ(ChooseToolCursor(c.tool, false, true), c.ctrl);
        // The hand wins over Ctrl, and it is chosen even for tool 0, which has no cursor
        // otherwise.
        EXPECT_EQ(ChooseToolCursor(c.tool, true, true), static_cast<UINT>(IDC_CURSOR_HAND));
    }
    // Id 0 sets nothing; a chosen id is set.
    ::SetCursor(nullptr);
    // The cursor was cleared just before, so a null cursor afterwards shows that id 0 left it
    // alone.
    EXPECT_FALSE(SetToolCursor(0));
    EXPECT_EQ(::GetCursor(), nullptr);
    EXPECT_TRUE(SetToolCursor(IDC_CURSOR_PEN));
    EXPECT_EQ(::GetCursor(), LoadToolCursor(IDC_CURSOR_PEN));
    // An id the program does not carry sets the arrow.
    EXPECT_EQ(LoadToolCursor(4321), nullptr);
    // The answer is true although the load gives null: it tells that some cursor was set, here the
    // arrow, while id 0 answers false.
    EXPECT_TRUE(SetToolCursor(4321));
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_ARROW));
}

TEST(ToolCursor, TheProgramCarriesEveryCursorWithItsHotSpot)
{
    const struct {
        UINT id;
        DWORD x, y;
    } hotSpots[] = {
        {IDC_CURSOR_SELECT, 15, 15},         {IDC_CURSOR_ZOOM_IN, 11, 11}, {IDC_CURSOR_ZOOM_OUT, 11, 11},
        {IDC_CURSOR_ROTATE_TRACKER, 15, 15}, {IDC_CURSOR_PEN, 4, 27},      {IDC_CURSOR_BOX, 7, 7},
    };
    // A set keeps equal handles once, so a size equal to the table's length proves that no two ids
    // share a cursor.
    std::set<HCURSOR> handles;
    for (UINT id : kAllCursors) {
        const HCURSOR cursor = LoadToolCursor(id);
        ASSERT_NE(cursor, nullptr) << id;
        handles.insert(cursor);
        // The same handle every time: nothing to free.
        EXPECT_EQ(LoadToolCursor(id), cursor);
    }
    EXPECT_EQ(handles.size(), std::size(kAllCursors));
    for (const auto& h : hotSpots) {
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(LoadToolCursor(h.id), &info)) << h.id;
        // False marks a cursor rather than an icon; only for a cursor do the hot spot fields carry
        // its own values.
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, h.x) << h.id;
        EXPECT_EQ(info.yHotspot, h.y) << h.id;
        // GetIconInfo makes new bitmaps that the caller must delete, while the cursor itself
        // stays. A monochrome cursor has no colour bitmap, hence the null checks.
        if (info.hbmMask)
            ::DeleteObject(info.hbmMask);
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
    }
}

// Keeps the pixels of a 32-bit top-down DIB in a BMP file.
void KeepPicture(const char* path, const std::vector<DWORD>& pixels, int width, int height)
{
    BITMAPINFOHEADER head{};
    head.biSize = sizeof(head);
    head.biWidth = width;
    // A negative height declares the rows as top-down, the order in which the pixels are held; a
    // positive one would show the picture upside down.
    head.biHeight = -height;
    head.biPlanes = 1;
    head.biBitCount = 32;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, at 14 + 40 = 54, since this 32-bit format has no
    // colour table.
    file.bfOffBits = sizeof(file) + sizeof(head);
    // Four bytes a pixel leave no row padding to add: 720 x 96 pixels give 276480 bytes, and
    // 276534 with the headers.
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size() * 4);
    std::vector<BYTE> bytes(reinterpret_cast<BYTE*>(&file), reinterpret_cast<BYTE*>(&file) + sizeof(file));
    bytes.insert(bytes.end(), reinterpret_cast<BYTE*>(&head), reinterpret_cast<BYTE*>(&head) + sizeof(head));
    bytes.insert(bytes.end(), reinterpret_cast<const BYTE*>(pixels.data()),
                 reinterpret_cast<const BYTE*>(pixels.data()) + pixels.size() * 4);
    WriteBytes(path, bytes);
}

TEST(ToolCursor, ThePicturesDrawnInAWindowShowBlackShapesOnAClearBackground)
{
    // A cell of 48 holds a 32-pixel picture with a margin of 8 on each side. Fifteen cursors in
    // two rows make a window of 720 x 96.
    const int cell = 48, count = static_cast<int>(std::size(kAllCursors));
    const int width = cell * count, height = cell * 2;
    // Topmost, so that ordinary windows do not cover the pixels read back later; a popup without a
    // border has a client area of the full size asked for.
    HWND window = ::CreateWindowExA(WS_EX_TOPMOST, "STATIC", "Tool cursors", WS_POPUP | WS_VISIBLE, 20, 20,
                                    width, height, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // The window's own pending painting is done first, otherwise it could wipe out the pictures
    // drawn below.
    PumpMessages();
    HDC dc = ::GetDC(window);
    // Each cursor twice at its natural size: over light grey and over dark grey.
    const COLORREF grounds[2] = {RGB(192, 192, 192), RGB(64, 64, 64)};
    for (int row = 0; row < 2; ++row) {
        HBRUSH brush = ::CreateSolidBrush(grounds[row]);
        const RECT band{0, row * cell, width, (row + 1) * cell};
        ::FillRect(dc, &band, brush);
        ::DeleteObject(brush);
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(::DrawIconEx(dc, i * cell + 8, row * cell + 8, LoadToolCursor(kAllCursors[i]), 32, 32,
                                     0, nullptr, DI_NORMAL));
    }
    // Read what the window shows.
    DWORD* bits = nullptr;
    HDC memory = ::CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateTopDownDib32(width, height, &bits);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    ::GdiFlush();
    // The bits belong to the bitmap, so they are copied before it is deleted, and after GdiFlush
    // has finished the batched drawing.
    std::vector<DWORD> pixels(static_cast<const DWORD*>(bits),
                              static_cast<const DWORD*>(bits) + width * height);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(window, dc);
    // Written before the colour checks, so the picture is kept even when they fail.
    if (const char* path = std::getenv("TESSARIN_CURSOR_SHOT"); path != nullptr && *path != '\0')
        KeepPicture(path, pixels, width, height);
    ::DestroyWindow(window);
    // The top byte of a pixel is no part of its colour and is masked off before comparing.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; };
    for (int row = 0; row < 2; ++row) {
        // Taken from the margin, outside every picture, so the comparison uses the grey as the
        // display really shows it.
        const DWORD ground = at(1, row * cell + 1);
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(kAllCursors[i]);
            int black = 0, white = 0, clear = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const DWORD p = at(i * cell + 8 + x, row * cell + 8 + y);
                    black += p == 0;
                    white += p == 0xFFFFFF;
                    clear += p == ground;
                }
            // A picture in black with a white rim, the rest showing the ground.
            EXPECT_GT(black, 20);
            EXPECT_GT(white, 20);
            EXPECT_GT(clear, 300);
            // The three colours differ, so no pixel counts twice; a sum of 1024 means that no
            // pixel has any other colour, such as a blended edge.
            EXPECT_EQ(black + white + clear, 32 * 32);
        }
    }
    // The select cross is black at its hot spot.
    const int select = static_cast<int>(std::size(kAllCursors)) - 1;
    // Index 14 in the upper row: x = 14 * 48 + 8 + 15 = 695, y = 23.
    EXPECT_EQ(at(select * cell + 8 + 15, 8 + 15), 0u);
}

}  // namespace
