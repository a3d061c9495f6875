// The rulers of the assembled program's character and screen windows show their numbers
// whole: each label on the screen is as wide as its text drawn alone in the rulers' font, the
// three- and four-digit tile numbers of a tall character sheet too.
#include "tests/app/ProgramEditingFixture.h"
#include "tests/assembled/CellTestFiles.h"

#include "framework/MDIMeasureFrame.h"
#include "support/WindowShot.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace program_test;

namespace {

// A pixel counts as ink when it lies nearer the text colour than the ground.
bool IsInk(DWORD pixel, COLORREF text, COLORREF ground)
{
    const auto distance = [](DWORD rgb, COLORREF colour) {
        const int r = static_cast<int>((rgb >> 16) & 0xFF) - GetRValue(colour);
        const int g = static_cast<int>((rgb >> 8) & 0xFF) - GetGValue(colour);
        const int b = static_cast<int>(rgb & 0xFF) - GetBValue(colour);
        return r * r + g * g + b * b;
    };
    return distance(pixel, text) < distance(pixel, ground);
}

// The rulers' font: the system's icon-title font.
HFONT RulerFont()
{
    LOGFONTA font = {};
    EXPECT_TRUE(::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0));
    return ::CreateFontIndirectA(&font);
}

// Which pixels of a text show ink, drawn alone in font, black on white: a box around its ink.
struct InkMask {
    int width = 0, height = 0;
    std::vector<bool> ink;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x]; }
};

InkMask MaskOf(HFONT font, const std::string& text)
{
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    const int width = 200, height = 60;
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    RECT box = {0, 0, width, height};
    ::FillRect(dc, &box, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    ::TextOutA(dc, 20, 10, text.c_str(), static_cast<int>(text.size()));
    std::vector<bool> ink(width * height);
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = ::GetPixel(dc, x, y);
            const DWORD rgb = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            if (IsInk(rgb, RGB(0, 0, 0), RGB(255, 255, 255))) {
                ink[y * width + x] = true;
                left = std::min(left, x), top = std::min(top, y);
                right = std::max(right, x), bottom = std::max(bottom, y);
            }
        }
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    InkMask mask;
    if (right < left)
        return mask;
    mask.width = right - left + 1;
    mask.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            mask.ink.push_back(ink[y * width + x]);
    return mask;
}

// Whether the picture shows the text whole somewhere: its ink exactly, with no other ink
// within a pixel around it (no tick or edge crossing or touching it).
bool ShowsWhole(const WindowPicture& picture, const InkMask& mask)
{
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT), ground = ::GetSysColor(COLOR_APPWORKSPACE);
    if (mask.width == 0)
        return false;
    for (int y = 1; y + mask.height < picture.height; ++y)
        for (int x = 1; x + mask.width < picture.width; ++x) {
            bool same = true;
            for (int dy = -1; dy <= mask.height && same; ++dy)
                for (int dx = -1; dx <= mask.width && same; ++dx)
                    same = IsInk(picture.At(x + dx, y + dy), text, ground) == mask.At(dx, dy);
            if (same)
                return true;
        }
    return false;
}

// The program's files, with a screen of 32 x 32 cells: at x 1 its rulers count tiles up
// to two digits, as the character window's do; and a character sheet 2 characters wide and
// 4104 high, whose vertical ruler counts up to 0x1000.
class RulerLabels : public ProgramEditing
{
protected:
    void BeforeStart() override
    {
        ProgramEditing::BeforeStart();
        WriteCharacterFile(m_tall, m_files.palette, RECT{0, 0, 16, 8}, 3, 2, 4104);
        CScrFileContent screen;
        screen.width = 32;
        screen.height = 32;
        screen.colorMode = 0;
        screen.cells.resize(32 * 32);
        screen.link = "tiles.zcg";
        CFile out;
        ASSERT_TRUE(out.Open(m_files.screen.c_str(), CFile::modeCreate | CFile::modeWrite));
        WriteZscFile(out, screen);
        out.Close();
    }

    std::string m_tall = m_folder.Path("tall.zcg");
};

TEST_F(RulerLabels, TheNumbersOfBothRulersShowWholeInTheCharacterAndScreenWindows)
{
    struct Case {
        const char* window;
        std::string path;
        std::function<CCadScrollView*(CDocument*)> view;
        const char* magnification;
        int tile;         // the tile row scrolled to the top (a large one: the end)
        bool horizontal;  // the horizontal ruler is checked too
    };
    auto chr = [](CDocument* doc) -> CCadScrollView* { return ViewOf<CChrView>(doc); };
    const Case cases[] = {
        {"character", m_files.character, chr, "x 1", 0, true},
        {"screen", m_files.screen, [](CDocument* doc) -> CCadScrollView* { return ViewOf<CScrView>(doc); },
         "x 1", 0, true},
        // Three digits at every tile from 0x100 on.
        {"tall character at x 3", m_tall, chr, "x 3", 0xfc, false},
        // Up to four digits at every eighth tile, to 0x1000 at the end.
        {"tall character at x 1", m_tall, chr, "x 1", 0x2000, false},
    };
    HFONT font = RulerFont();
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, font);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(screen, &metrics);
    for (const Case& c : cases) {
        // A file open already (the tall sheet at another magnification) is the window shown.
        CDocument* doc = nullptr;
        for (CDocument* open : OpenDocuments())
            if (open->GetPathName().CompareNoCase(c.path.c_str()) == 0)
                doc = open;
        if (doc == nullptr)
            doc = OpenThroughMenu(c.path);
        ASSERT_NE(doc, nullptr) << c.window;
        CCadScrollView* view = c.view(doc);
        ASSERT_NE(view, nullptr) << c.window;
        auto* frame = dynamic_cast<CMDIMeasureFrame*>(view->GetParentFrame());
        ASSERT_NE(frame, nullptr) << c.window;
        ASSERT_TRUE(ChooseWindow(frame)) << c.window;
        ASSERT_TRUE(ChooseMenu({kView, "Magnification|表示倍率", c.magnification})) << c.window;
        frame->MoveWindow(0, 0, 600, 500);
        Settle();
        const int m = static_cast<int>(view->m_nMag);
        view->ScrollTo(0, std::min<int>(c.tile * 8 * m, view->GetTotalSize().cy));
        Settle();
        std::vector<CMeasureBar*> rulers = {frame->GetVertRuler()};
        if (c.horizontal)
            rulers.insert(rulers.begin(), frame->GetHorzRuler());
        std::string widest;
        for (CMeasureBar* ruler : rulers) {
            const char* which = ruler->IsHorizontal() ? "horizontal" : "vertical";
            WindowPicture picture;
            ASSERT_TRUE(ReadWindowPicture(ruler->GetSafeHwnd(), picture)) << c.window << " " << which;
            SaveWindowShotInTemp(ruler->GetSafeHwnd(), std::string(c.window) + "-" + which + "-ruler.bmp");
            const int length = ruler->IsHorizontal() ? picture.width : picture.height;
            const int extent = ruler->IsHorizontal() ? ruler->GetExtent().cx : ruler->GetExtent().cy;
            int checked = 0;
            for (const CMeasureBar::Label& label : ruler->GetLabels()) {
                const std::string text = label.text.GetString();
                SIZE size = {0, 0};
                ::GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &size);
                // Labels with room inside the shown ruler: the vertical ruler's first one has
                // none above its tick, the last ones none before the end.
                const int room = ruler->IsHorizontal() ? size.cx : metrics.tmHeight;
                if (label.tick < (ruler->IsHorizontal() ? 0 : room) ||
                    label.tick + ruler->GetTickSpacing() / 2 + room + 4 > std::min(length, extent))
                    continue;
                EXPECT_TRUE(ShowsWhole(picture, MaskOf(font, text)))
                    << c.window << " " << which << " ruler, label \"" << text << "\"";
                if (text.size() > widest.size())
                    widest = text;
                ++checked;
            }
            EXPECT_GE(checked, 3) << c.window << " " << which;
        }
        // The tall sheet's labels reached the digits they are there for.
        const size_t digits = c.tile == 0xfc ? 3 : c.tile == 0x2000 ? 4 : 0;
        if (digits != 0) {
            EXPECT_EQ(widest.size(), digits) << c.window;
        }
    }
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(font);
}

}  // namespace
