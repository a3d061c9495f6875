// The drawing tools driven by real mouse messages: a small test view turns button and move
// messages into tool phases at magnification 2, as the character view does, and paints the
// bitmap with the rubber band; the dots and the painted pixels are checked.
#include "ChrDocTestSupport.h"

#include "character/ChrDrawTools.h"
#include "platform/Gdi.h"

namespace {

const int kZoom = 2;

// The test view: one window, its tools and the current tool.
class MouseToolView : public IChrToolView
{
public:
    explicit MouseToolView(CChrDoc& doc) : m_tools(*this)
    {
        m_tools.SetDocument(&doc);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &MouseToolView::Procedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ChrToolMouseTestView";
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClassA(&wc);
        m_hwnd = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 600,
                                 nullptr, nullptr, wc.hInstance, this);
    }
    ~MouseToolView() override { DestroyWindow(m_hwnd); }

    void InvalidateCharacters(const RECT& band) override
    {
        RECT area = CChrDrawTools::CharactersArea(band, kZoom, POINT{0, 0});
        InvalidateRect(m_hwnd, &area, FALSE);
        ++m_invalidations;
    }
    void EndCapture() override
    {
        m_buttonDown = false;
        ReleaseCapture();
    }

    // Sends a message with the point in dots (the window gets client pixels).
    void Send(UINT message, WPARAM keys, int x, int y)
    {
        SendMessageA(m_hwnd, message, keys, MAKELPARAM(x * kZoom + 1, y * kZoom + 1));
    }
    // A press, a move and a release of the left button from one dot to another.
    void DragLeft(int fromX, int fromY, int toX, int toY, WPARAM keys = 0)
    {
        Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, fromX, fromY);
        Send(WM_MOUSEMOVE, MK_LBUTTON | keys, toX, toY);
        Send(WM_LBUTTONUP, keys, toX, toY);
    }
    // The window painted into a 24-bit memory bitmap; the colour at client pixel (x, y).
    COLORREF PaintedPixel(int x, int y)
    {
        HDC screen = GetDC(m_hwnd);
        HDC memory = CreateCompatibleDC(screen);
        DWORD* bits = nullptr;
        HBITMAP bitmap = CreateTopDownDib32(300, 520, &bits);
        HGDIOBJ old = SelectObject(memory, bitmap);
        SendMessageA(m_hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        GdiFlush();
        const DWORD value = bits[y * 300 + x];
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(m_hwnd, screen);
        return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    }

    CChrDrawTools m_tools;
    int m_tool = ID_TOOL_PEN;
    bool m_eyedropperOption = true;
    int m_invalidations = 0;
    HWND m_hwnd = nullptr;

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            SetWindowLongPtrA(
                hwnd, GWLP_USERDATA,
                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<MouseToolView*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self && self->Handle(message, wParam, lParam))
            return 0;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam)
    {
        const POINT dots{static_cast<short>(LOWORD(lParam)) / kZoom,
                         static_cast<short>(HIWORD(lParam)) / kZoom};
        const bool shift = (wParam & MK_SHIFT) != 0, ctrl = (wParam & MK_CONTROL) != 0;
        switch (message) {
        case WM_LBUTTONDOWN:
            m_buttonDown = true;
            SetCapture(m_hwnd);
            m_tools.HandleTool(m_tool, CChrDrawTools::PhasePress, dots, shift, ctrl);
            return true;
        case WM_MOUSEMOVE:
            if (m_buttonDown)
                m_tools.HandleTool(m_tool, CChrDrawTools::PhaseMove, dots, shift, ctrl);
            return true;
        case WM_LBUTTONUP:
            if (m_buttonDown) {
                m_buttonDown = false;
                ReleaseCapture();
                m_tools.HandleTool(m_tool, CChrDrawTools::PhaseRelease, dots, shift, ctrl);
            }
            return true;
        case WM_RBUTTONDOWN:
            if (CChrDrawTools::IsEyedropperClick(m_tool, m_eyedropperOption, shift))
                m_tools.GetDocument()->PickColor(dots);
            return true;
        case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wParam)); return true;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(m_hwnd, &paint);
            Paint(paint.hdc);
            EndPaint(m_hwnd, &paint);
            return true;
        }
        default: return false;
        }
    }

    void Paint(HDC dc)
    {
        CChrImage* image = m_tools.GetDocument()->GetImage();
        const RECT source{0, 0, image->GetWidth(), image->GetHeight()};
        const RECT target{0, 0, image->GetWidth() * kZoom, image->GetHeight() * kZoom};
        image->Draw(dc, target, source, SRCCOPY);
        if (m_buttonDown)
            m_tools.DrawRubberBand(dc, kZoom, POINT{0, 0});
    }

    bool m_buttonDown = false;
};

COLORREF Colour(DWORD value) { return value & 0x00FFFFFF; }

TEST(ChrToolMouse, MouseMessagesDrawEveryTool)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    MouseToolView view(doc);
    ASSERT_NE(view.m_hwnd, nullptr);

    view.m_tool = ID_TOOL_PEN;
    view.DragLeft(2, 2, 6, 2);
    EXPECT_EQ(DotAt(doc, 4, 2).second, 5);

    view.m_tool = ID_TOOL_LINE;
    view.DragLeft(10, 20, 40, 29, MK_SHIFT);
    EXPECT_EQ(DotAt(doc, 40, 20).second, 5);
    EXPECT_EQ(DotAt(doc, 40, 29).second, 0);

    view.m_tool = ID_TOOL_SOLID_BOX;
    view.DragLeft(50, 50, 62, 55, MK_SHIFT);
    EXPECT_EQ(DotAt(doc, 52, 52).second, 5);
    EXPECT_EQ(DotAt(doc, 58, 52).second, 0);

    view.m_tool = ID_TOOL_CIRCLE;
    view.DragLeft(80, 80, 85, 82, MK_CONTROL);
    EXPECT_EQ(DotAt(doc, 75, 80).second, 5);  // the left end of the box around the centre

    view.m_tool = ID_TOOL_COLOR_PALETTE;
    colour.m_color = ChrColorPos{5, 7};
    view.DragLeft(0, 100, 15, 100);
    EXPECT_EQ(doc.GetImage()->GetTilePalette(1, 12), 7);

    view.m_tool = ID_TOOL_PAINT;
    colour.m_color = ChrColorPos{11, 3};
    view.Send(WM_LBUTTONDOWN, MK_LBUTTON, 200, 200);
    view.Send(WM_LBUTTONUP, 0, 200, 200);
    EXPECT_EQ(DotAt(doc, 255, 255), std::make_pair(3, 11));
    EXPECT_EQ(DotAt(doc, 4, 2).second, 5);
    EXPECT_EQ(doc.GetUndoStepCount(), 7);

    // A right click picks the colour under the cursor.
    view.Send(WM_RBUTTONDOWN, MK_RBUTTON, 52, 52);
    EXPECT_EQ(colour.m_color.colour, 5);
    EXPECT_EQ(colour.m_color.palette, 2);
    view.Send(WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, 200, 200);
    EXPECT_EQ(colour.m_color.colour, 5);  // Shift with the option on draws instead

    // Undo through the whole series restores the blank bitmap.
    while (doc.Undo(true)) {
    }
    EXPECT_TRUE(doc.GetImage()->IsBlank());
}

TEST(ChrToolMouse, PaintedBitmapAndRubberBand)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    MouseToolView view(doc);
    view.m_tool = ID_TOOL_SOLID_BOX;
    view.DragLeft(10, 10, 20, 20);
    const DWORD drawn = links.m_palette.GetColorFor(5, 2, 7);
    const DWORD blank = links.m_palette.GetColorFor(0, 0, 7);
    EXPECT_EQ(view.PaintedPixel(15 * kZoom, 15 * kZoom), Colour(drawn));
    EXPECT_EQ(view.PaintedPixel(30 * kZoom, 30 * kZoom), Colour(blank));

    // While the button is held the band is drawn inverted over the bitmap.
    view.m_tool = ID_TOOL_BOX;
    view.Send(WM_LBUTTONDOWN, MK_LBUTTON, 40, 40);
    view.Send(WM_MOUSEMOVE, MK_LBUTTON, 60, 50);
    EXPECT_GT(view.m_invalidations, 0);
    const COLORREF onBand = view.PaintedPixel(50 * kZoom, 40 * kZoom);
    EXPECT_EQ(onBand, Colour(~blank));
    EXPECT_EQ(view.PaintedPixel(50 * kZoom, 45 * kZoom), Colour(blank));
    view.Send(WM_LBUTTONUP, 0, 60, 50);
    EXPECT_EQ(view.PaintedPixel(50 * kZoom, 40 * kZoom), Colour(drawn));
}

}  // namespace
