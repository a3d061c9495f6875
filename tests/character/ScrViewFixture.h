// The fixture of the screen editing view tests: a real MDI main frame with one ruler frame
// holding the view of a 40 x 30 screen linked to an open 16-colour character document
// whose tiles each have their own colours, a test host with the tool and options, and
// helpers that send mouse and key messages and read painted pixels.
#pragma once
#include "ScrDocTestSupport.h"

#include "character/ScrView.h"
#include "character/ScrViewHost.h"
#include "framework/MDIMeasureFrame.h"
#include "framework/PopupMenus.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"
#include "support/TempFiles.h"

#include <cstdlib>
#include <memory>

// Keeps a picture of a window, as the screen shows it, in the BMP file that the
// environment variable names (nothing when it names none).
inline void KeepWindowPicture(HWND window, const char* variable)
{
    const char* path = std::getenv(variable);
    if (!path || !*path)
        return;
    CRect rect;
    ::GetWindowRect(window, &rect);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = rect.Width();
    info.bmiHeader.biHeight = rect.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, rect.Width(), rect.Height(), screen, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    const DWORD imageSize = static_cast<DWORD>(rect.Width() * rect.Height() * 4);
    BITMAPFILEHEADER head{};
    head.bfType = 0x4D42;
    head.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    head.bfSize = head.bfOffBits + imageSize;
    std::vector<BYTE> file(reinterpret_cast<BYTE*>(&head), reinterpret_cast<BYTE*>(&head) + sizeof(head));
    file.insert(file.end(), reinterpret_cast<BYTE*>(&info.bmiHeader),
                reinterpret_cast<BYTE*>(&info.bmiHeader) + sizeof(BITMAPINFOHEADER));
    file.insert(file.end(), static_cast<BYTE*>(bits), static_cast<BYTE*>(bits) + imageSize);
    WriteBytes(path, file);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    // A pause (milliseconds) lets a picture of the display be taken from outside.
    if (const char* pause = std::getenv("TESSARIN_PICTURE_PAUSE_MS")) {
        const DWORD end = ::GetTickCount() + static_cast<DWORD>(std::atoi(pause));
        while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
            PumpMessages();
            ::Sleep(20);
        }
    }
}

// The tool and options the screen view reads in the tests.
class TestScrViewHost : public IScrViewHost
{
public:
    int GetTool() override { return m_tool; }
    void SetTool(int tool) override { m_tool = tool; }
    ScrViewOptions GetOptions() override { return m_options; }

    int m_tool = ID_TOOL_SELECT;
    ScrViewOptions m_options;
};

class ScrViewEditTest : public testing::Test
{
public:
    void SetUp() override
    {
        OleInitialize(nullptr);
        s_menus.clear();
        s_choice = 0;
        m_previousChooser = SetPopupMenuTracker(&ChooseFromMenu);
        m_host.m_options.defaultMagnification = 2;
        m_previousHost = SetScrViewHost(&m_host);
        m_previousWriter = CAssocDoc::SetStatusPaneWriter([](int, const CString&) {});
        m_chr = std::make_unique<TestChrDoc>();
        MakeNewDocument(*m_chr, 7, 32, 32);
        m_chr->SetPathName("C:\\chars\\tiles.zcg", FALSE);
        CChrImage* image = m_chr->GetImage();
        for (int i = 0; i < image->GetTileCount(); ++i) {
            ChrTile tile = image->GetTile(i);
            for (int d = 0; d < 64; ++d)
                tile.pixels[d] = static_cast<BYTE>(i % 16);
            image->SetTile(i, tile, true);
        }
        image->RefreshDisplay(true, nullptr);
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Screen edit test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   CRect(0, 0, 1000, 760)));
        m_main->ShowWindow(SW_SHOW);
        m_doc = MakeScreen(40, 30);
        m_view = OpenView(m_doc, CRect(10, 10, 710, 560), &m_frame);
        ASSERT_NE(m_view, nullptr);
    }
    void TearDown() override
    {
        if (m_main != nullptr && ::IsWindow(m_main->GetSafeHwnd()))
            m_main->DestroyWindow();
        PumpMessages();
        for (TestScrDoc* doc : m_docs)
            delete doc;
        CAssocDoc::SetStatusPaneWriter(m_previousWriter);
        SetScrViewHost(m_previousHost);
        SetPopupMenuTracker(m_previousChooser);
        OleUninitialize();
    }
    // A screen of w x h cells: cell (x, y) shows character (x + y) % 16 with palette 0.
    TestScrDoc* MakeScreen(int w, int h)
    {
        auto* doc = new TestScrDoc;
        doc->m_bAutoDelete = FALSE;
        doc->m_characters = {m_chr.get()};
        doc->m_choice.freeSize = true;
        doc->m_choice.freeWidth = w;
        doc->m_choice.freeHeight = h;
        doc->m_choice.characterPath = m_chr->GetPathName();
        doc->m_choice.clearCharacter = "0x000";
        EXPECT_TRUE(doc->OnNewDocument());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                doc->SetCell(x, y, Cell((x + y) % 16));
        doc->ClearUndo();
        doc->PushUndo(false);
        m_docs.push_back(doc);
        return doc;
    }
    CScrView* OpenView(TestScrDoc* doc, const CRect& rect, CMDIMeasureFrame** frameOut = nullptr)
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CScrView);
        context.m_pCurrentDoc = doc;
        auto* frame = new CMDIMeasureFrame;
        if (!frame->Create(nullptr, "Screen", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, m_main,
                           &context))
            return nullptr;
        frame->InitialUpdateFrame(doc, TRUE);
        if (frameOut != nullptr)
            *frameOut = frame;
        PumpMessages();
        return DYNAMIC_DOWNCAST(CScrView, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    }
    // The client pixel of dot (x, y) of a view (its middle).
    static CPoint PixelOf(CScrView* view, int x, int y)
    {
        const int m = static_cast<int>(view->m_nMag);
        const CPoint s = view->GetScrollPosition();
        return CPoint(x * m + m / 2 - s.x, y * m + m / 2 - s.y);
    }
    // The middle of cell (x, y) of the main view, in client pixels.
    CPoint CellPixel(int x, int y) { return PixelOf(m_view, x * 8 + 4, y * 8 + 4); }
    void Mouse(UINT message, WPARAM keys, CPoint pixel)
    {
        m_view->SendMessage(message, keys, MAKELPARAM(pixel.x, pixel.y));
    }
    // A press at one cell, a move and a release at another.
    void DragCells(int fromX, int fromY, int toX, int toY)
    {
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CellPixel(fromX, fromY));
        Mouse(WM_MOUSEMOVE, MK_LBUTTON, CellPixel((fromX + toX) / 2, (fromY + toY) / 2));
        Mouse(WM_MOUSEMOVE, MK_LBUTTON, CellPixel(toX, toY));
        Mouse(WM_LBUTTONUP, 0, CellPixel(toX, toY));
    }
    void Key(UINT key)
    {
        m_view->SendMessage(WM_KEYDOWN, key, 1);
        m_view->SendMessage(WM_KEYUP, key, 0xC0000001);
    }
    // The colour painted on a view at a client pixel.
    static COLORREF Painted(CScrView* view, int x, int y)
    {
        view->UpdateWindow();
        HDC dc = ::GetDC(view->GetSafeHwnd());
        const COLORREF colour = ::GetPixel(dc, x, y);
        ::ReleaseDC(view->GetSafeHwnd(), dc);
        return colour;
    }
    // The colour painted in the middle of cell (x, y) of the main view.
    COLORREF PaintedCell(int x, int y)
    {
        const CPoint p = CellPixel(x, y);
        return Painted(m_view, p.x, p.y);
    }
    int CharAt(TestScrDoc* doc, int x, int y) const
    {
        const CScrCell* cell = doc->GetCell(x, y);
        return cell->cleared ? -1 : cell->character;
    }

    // One item of a shown context menu: its command (0 separator, -1 submenu), text and
    // state flags.
    struct MenuItem {
        UINT id;
        std::string text;
        UINT state;
    };
    // Records the shown menu (its submenus' items follow their popup item) and answers
    // s_choice.
    static UINT ChooseFromMenu(HMENU popup, POINT, HWND)
    {
        std::vector<MenuItem> items;
        Record(popup, items);
        s_menus.push_back(items);
        return s_choice;
    }
    static void Record(HMENU menu, std::vector<MenuItem>& items)
    {
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            char text[128] = {};
            ::GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
            const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            HMENU sub = ::GetSubMenu(menu, i);
            items.push_back(
                MenuItem{sub != nullptr ? static_cast<UINT>(-1) : ::GetMenuItemID(menu, i), text, state});
            if (sub != nullptr)
                Record(sub, items);
        }
    }
    inline static std::vector<std::vector<MenuItem>> s_menus;
    inline static UINT s_choice = 0;

    MessageBoxRecorder m_boxes;
    OnePaletteLinks m_links;
    ChosenColor m_colour;
    TestScrViewHost m_host;
    PopupMenuTracker m_previousChooser = nullptr;
    IScrViewHost* m_previousHost = nullptr;
    CAssocDoc::StatusPaneWriter m_previousWriter;
    std::unique_ptr<TestChrDoc> m_chr;
    std::vector<TestScrDoc*> m_docs;
    CMDIFrameWnd* m_main = nullptr;
    TestScrDoc* m_doc = nullptr;
    CMDIMeasureFrame* m_frame = nullptr;
    CScrView* m_view = nullptr;
};
