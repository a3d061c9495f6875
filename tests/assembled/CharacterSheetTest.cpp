// A large character sheet in the assembled program: a 4096 x 4096-dot, 256-colour file
// opened through File > Open and filled with the paint tool saves the filled dots, and
// filled, undone and saved is byte for byte the file it was; selected whole, copied, deleted
// and pasted back it is the file it was too.
#include "support/AssembledProgram.h"

#include "character/ChrDoc.h"
#include "character/ChrDrawServices.h"
#include "character/ChrView.h"
#include "graphics/ChrImage.h"
#include "graphics/DibImage.h"
#include "graphics/PaletteLinkService.h"
#include "tests/assembled/CellTestFiles.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {
const int kCharacters = 512;
const int kDots = kCharacters * 8;
// The outline that shuts its inside off from the rest, and the corner without dots where
// the test clicks.
const RECT kWall{1000, 900, 3100, 2700};
const int kClear = 96;

std::vector<BYTE> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sheet's colour numbers, a byte a dot row by row: 0 with dots of other numbers here and
// there, the wall in 5.
std::vector<BYTE> SheetDots()
{
    std::vector<BYTE> dots(static_cast<size_t>(kDots) * kDots, 0);
    unsigned seed = 3;
    for (int y = 0; y < kDots; y += 5)
        for (int x = 0; x < kDots; x += 7) {
            seed = seed * 1103515245u + 12345u;
            if (x >= kClear || y >= kClear)
                dots[static_cast<size_t>(y) * kDots + x] = static_cast<BYTE>(1 + (seed >> 16) % 255);
        }
    for (int x = kWall.left; x <= kWall.right; ++x)
        dots[static_cast<size_t>(kWall.top) * kDots + x] =
            dots[static_cast<size_t>(kWall.bottom) * kDots + x] = 5;
    for (int y = kWall.top; y <= kWall.bottom; ++y)
        dots[static_cast<size_t>(y) * kDots + kWall.left] =
            dots[static_cast<size_t>(y) * kDots + kWall.right] = 5;
    return dots;
}

// Writes dots as a 256-colour character file linked to palette.
void WriteSheet(const std::string& path, const std::string& palette, const std::vector<BYTE>& dots)
{
    CChrImage image;
    ASSERT_TRUE(image.Create(kCharacters, kCharacters, 0, 6));
    for (int i = 0; i < image.GetTileCount(); ++i) {
        ChrTile tile = {};
        const int x0 = (i % kCharacters) * 8, y0 = (i / kCharacters) * 8;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                tile.pixels[r * 8 + c] = dots[static_cast<size_t>(y0 + r) * kDots + x0 + c];
        image.SetTile(i, tile, false);
    }
    image.SetPathSlot(palette.c_str(), 0);
    ASSERT_EQ(image.Save(path.c_str()), 1);
}

// The dots after a fill from (x, y) with colour: the 4-connected dots of the start's number
// (a palette of distinct colours shows no two numbers alike).
std::vector<BYTE> Filled(std::vector<BYTE> dots, int x, int y, BYTE colour)
{
    const BYTE start = dots[static_cast<size_t>(y) * kDots + x];
    std::vector<int> stack{y * kDots + x};
    dots[static_cast<size_t>(stack.back())] = colour;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int px = at % kDots, py = at / kDots;
        const std::pair<int, int> next[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (const auto& [nx, ny] : next) {
            if (nx < 0 || ny < 0 || nx >= kDots || ny >= kDots)
                continue;
            BYTE& dot = dots[static_cast<size_t>(ny) * kDots + nx];
            if (dot == start) {
                dot = colour;
                stack.push_back(ny * kDots + nx);
            }
        }
    }
    return dots;
}

class CharacterSheet : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        WriteDistinctPalette(m_palette, 1, 0);
        m_dots = SheetDots();
        WriteSheet(m_sheet, m_palette, m_dots);
    }

    TempFolder m_folder;
    std::string m_palette = m_folder.Path("colors.zcl");
    std::string m_sheet = m_folder.Path("sheet.zcg");
    std::vector<BYTE> m_dots;
};
}  // namespace

TEST_F(CharacterSheet, ALargeSheetFilledUndoneAndSavedIsTheFileItWas)
{
    const std::vector<BYTE> original = FileBytes(m_sheet);
    ASSERT_GT(original.size(), static_cast<size_t>(kDots) * kDots);
    auto* chr = dynamic_cast<CChrDoc*>(OpenThroughMenu(m_sheet));
    ASSERT_NE(chr, nullptr);
    ASSERT_TRUE(chr->HasLinkedPalette());
    CChrView* view = ViewOf<CChrView>(chr);
    ASSERT_NE(view, nullptr);
    view->GetParentFrame()->ActivateFrame();
    Settle();

    // The paint tool clicked in the clear corner fills everything outside the wall.
    GetChrColorSource().SetCurrentColor(200, 0, false);
    ASSERT_TRUE(ChooseMenu({"Tool|ツール", "Paint|塗りつぶし"}));
    const POINT client{12, 12};
    const POINT dot = view->DotAt(client);
    ASSERT_GE(dot.x, 0);
    ASSERT_LT(dot.x, kClear);
    ASSERT_GE(dot.y, 0);
    ASSERT_LT(dot.y, kClear);
    Click(view->GetSafeHwnd(), client);
    Settle();
    ASSERT_TRUE(chr->IsModified());
    int palette = -1, colour = -1;
    chr->GetImage()->GetPixelIndex(kDots - 2, kDots - 2, &palette, &colour);
    EXPECT_EQ(colour, 200);
    chr->GetImage()->GetPixelIndex(kWall.left + 1, kWall.top + 1, &palette, &colour);
    EXPECT_EQ(colour, 0);

    // Saved filled: the filled dots, written as the file's writer writes them.
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    EXPECT_FALSE(chr->IsModified());
    const std::string expected = m_folder.Path("expected.zcg");
    WriteSheet(expected, m_palette, Filled(m_dots, dot.x, dot.y, 200));
    EXPECT_TRUE(FileBytes(m_sheet) == FileBytes(expected)) << "the saved fill differs";

    // Undone and saved: the file it was.
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Undo|元に戻す"}));
    EXPECT_TRUE(chr->IsModified());
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    EXPECT_TRUE(FileBytes(m_sheet) == original) << "the undone fill differs";
}

// The whole sheet selected, copied, deleted and pasted back: the copy's picture takes a byte
// a dot (the sheet uses no more than 256 colours) with every dot in its own colour, and the
// pasted sheet saves as the file it was.
TEST_F(CharacterSheet, AWholeSheetCopiedAndPastedBackIsTheFileItWas)
{
    const std::vector<BYTE> original = FileBytes(m_sheet);
    auto* chr = dynamic_cast<CChrDoc*>(OpenThroughMenu(m_sheet));
    ASSERT_NE(chr, nullptr);
    CChrView* view = ViewOf<CChrView>(chr);
    ASSERT_NE(view, nullptr);
    view->GetParentFrame()->ActivateFrame();
    Settle();

    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Select All|すべて選択"}));
    ASSERT_TRUE(chr->HasFloatingSelection());
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Copy|コピー"}));
    ASSERT_TRUE(::OpenClipboard(nullptr));
    std::vector<BYTE> dib;
    if (HGLOBAL global = ::GetClipboardData(CF_DIB)) {
        const auto* bytes = static_cast<const BYTE*>(::GlobalLock(global));
        dib.assign(bytes, bytes + ::GlobalSize(global));
        ::GlobalUnlock(global);
    }
    ::CloseClipboard();
    BITMAPINFOHEADER header = {};
    ASSERT_GE(dib.size(), sizeof(header));
    std::memcpy(&header, dib.data(), sizeof(header));
    ASSERT_EQ(header.biWidth, kDots);
    ASSERT_EQ(std::abs(header.biHeight), kDots);
    EXPECT_EQ(header.biBitCount, 8);
    // Each dot of the picture has the colour of its number in the palette of distinct colours.
    CDibImage picture;
    ASSERT_TRUE(picture.LoadPackedDib(dib.data(), dib.size()));
    int count = 0;
    const DWORD* colours = chr->GetImage()->GetLinkedPalette()->GetColorArray(count);
    ASSERT_NE(colours, nullptr);
    for (int y = 0; y < kDots; y += 61)
        for (int x = 0; x < kDots; x += 3) {
            const BYTE number = m_dots[static_cast<size_t>(y) * kDots + x];
            const RGBQUAD seen = picture.GetPixelColor(x, y);
            ASSERT_EQ(RGB(seen.rgbRed, seen.rgbGreen, seen.rgbBlue), colours[number] & 0xFFFFFF)
                << "dot " << x << ", " << y;
        }

    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Delete|削除"}));
    ASSERT_FALSE(chr->HasFloatingSelection());
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Paste|貼り付け"}));
    ASSERT_TRUE(chr->HasFloatingSelection());
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    EXPECT_TRUE(FileBytes(m_sheet) == original) << "the pasted sheet differs";
}
