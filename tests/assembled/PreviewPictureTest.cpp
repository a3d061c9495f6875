// What the user sees on the target after a preview run from the assembled program: a palette,
// a character file and a screen opened through File > Open, a setup showing them, F5; the
// simulated target's picture of the layer shows every cell of the screen, flipped ones too, in
// the palette's colours, and a dot drawn afterwards with the pen in the character window shows
// there too once the program resends it at idle, as do a palette given to a screen cell with
// the screen window's Color Palette tool and a colour inverted through the Palette menu.
#include "support/ViewerStandins.h"
#include "tests/app/ProgramEditingFixture.h"
#include "tests/assembled/CellTestFiles.h"
#include "tests/assembled/TargetPictureFile.h"

#include "character/ChrDoc.h"
#include "character/ChrView.h"
#include "character/ScrFile.h"
#include "graphics/ChrImage.h"
#include "palette/ColorWord.h"
#include "palette/PalDoc.h"
#include "platform/File.h"
#include "preview/PreviewDoc.h"

#include <string>
#include <vector>

namespace {

// The colour the target shows for a 15-bit palette word.
COLORREF TargetColour(unsigned word)
{
    return RGB((word & 31) << 3, ((word >> 5) & 31) << 3, ((word >> 10) & 31) << 3);
}

// The palette file's colour of index in palette (16 colours a palette): word n * 53 + 7.
const int kStep = 53, kOffset = 7;
COLORREF PaletteColour(int palette, int index)
{
    return TargetColour(((palette * 16 + index) * kStep + kOffset) & 0x7FFF);
}

// The three painted characters: 1 holds a colour of its own at every dot but the last (so any
// flip shows), 2 a diagonal line over a triangle, 3 a single dot in its top left corner.
int CharacterDot(int character, int x, int y)
{
    switch (character) {
    case 1: return x + y * 8 == 63 ? 0 : 1 + (x + y * 8) % 15;
    case 2: return x == y ? 5 : x > y ? 12 : 0;
    case 3: return x == 0 && y == 0 ? 9 : 0;
    default: return 0;
    }
}

// The 4 x 3 screen: character, palette, flips; every cell not listed shows character 0.
struct ScreenCell {
    int x, y, character, palette, hFlip, vFlip;
};
const ScreenCell kScreen[] = {
    {1, 0, 1, 0, 0, 0}, {2, 0, 1, 0, 1, 0}, {3, 0, 1, 0, 0, 1}, {0, 1, 1, 3, 1, 1},
    {1, 1, 2, 0, 0, 0}, {2, 1, 2, 5, 1, 0}, {3, 1, 3, 2, 0, 0}, {0, 2, 3, 15, 1, 1},
};
const int kScreenWidth = 4, kScreenHeight = 3;

// What the target should show at dot (x, y) of the layer.
COLORREF Expected(int x, int y)
{
    const COLORREF backdrop = PaletteColour(0, 0);
    for (const ScreenCell& cell : kScreen) {
        if (cell.x != x / 8 || cell.y != y / 8)
            continue;
        const int dx = cell.hFlip ? 7 - x % 8 : x % 8, dy = cell.vFlip ? 7 - y % 8 : y % 8;
        const int index = CharacterDot(cell.character, dx, dy);
        return index == 0 ? backdrop : PaletteColour(cell.palette, index);
    }
    return backdrop;
}

class PreviewPicture : public program_test::ProgramEditing
{
protected:
    void BeforeStart() override
    {
        m_palette = m_folder.Path("colors.zcl");
        m_character = m_folder.Path("tiles.zcg");
        m_screen = m_folder.Path("stage.zsc");
        WriteDistinctPalette(m_palette, kStep, kOffset);
        {
            TestChrDoc chr;
            chr.m_bAutoDelete = FALSE;
            chr.m_choice.mode = 7;
            chr.m_choice.palettePath = m_palette.c_str();
            ASSERT_TRUE(chr.OnNewDocument());
            const std::vector<DWORD> colours(256, 0);
            for (int character = 1; character <= 3; ++character)
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x)
                        ASSERT_TRUE(chr.GetImage()->SetPixelIndex(
                            character * 8 + x, y, 0, CharacterDot(character, x, y), colours.data(), 256));
            ASSERT_TRUE(chr.OnSaveDocument(m_character.c_str()));
        }
        CScrFileContent screen;
        screen.width = kScreenWidth;
        screen.height = kScreenHeight;
        screen.cells.resize(kScreenWidth * kScreenHeight);
        for (const ScreenCell& cell : kScreen) {
            CScrCell& entry = screen.cells[cell.y * kScreenWidth + cell.x];
            entry.character = static_cast<WORD>(cell.character);
            entry.palette = static_cast<BYTE>(cell.palette);
            entry.hFlip = static_cast<BYTE>(cell.hFlip);
            entry.vFlip = static_cast<BYTE>(cell.vFlip);
        }
        screen.link = "tiles.zcg";
        CFile out;
        ASSERT_TRUE(out.Open(m_screen.c_str(), CFile::modeCreate | CFile::modeWrite));
        WriteZscFile(out, screen);
        out.Close();
    }
    // The target's picture of BG n, written by the simulator.
    bool TakePicture(ViewerPackage& package, int n, TargetPictureFile& picture)
    {
        const std::string path = m_folder.Path("bg.bmp");
        return package.Command("picture " + std::to_string(n) + " " + path) == "ok picture" &&
               picture.Read(path);
    }
    // A new setup showing the open screen, its characters and palette on one BG layer, made as
    // the setup window's lists leave it; the layer's BG number.
    int NewSetupShowingTheScreen()
    {
        CPreviewDoc* setup = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
        if (setup == nullptr)
            return -1;
        CPreviewDetail& detail = setup->GetDetail();
        CPreviewScreenItem* layer = detail.m_group.GetScreen(0);
        layer->SetState(CPreviewScreenItem::StateShown);
        detail.m_group.ModifyState(CPreviewScreenGroup::StateEnabled, CPreviewScreenGroup::StateEnabled);
        detail.m_group.m_normalPaletteFile.m_fileName = m_palette.c_str();
        detail.m_group.RefreshNormalPaletteFile();
        layer->m_screenFile.m_fileName = m_screen.c_str();
        layer->m_characterFile.m_fileName = m_character.c_str();
        layer->RefreshScreenFile(false);
        layer->RefreshCharacterFile(false);
        detail.m_group.UpdateBgAssignment();
        for (int n = 0; n < 4; ++n)
            if (detail.m_group.GetScreenByBg(n, true) == layer)
                return n;
        return -1;
    }
    // Waits for the end of the run: the display control written with the layers shown.
    static bool WaitForTheRun(const ViewerPackage& package)
    {
        auto ended = [&] {
            int displays = 0;
            for (const TargetLogRecord& record : package.TargetLog())
                displays += record.Get("dir") == "in" && record.Get("type") == "259" &&
                            record.Number("address") == 0x04000000ul;
            return displays >= 2;
        };
        for (int i = 0; i < 150 && !ended(); ++i)
            Settle(20);
        return ended();
    }

    std::string m_palette, m_character, m_screen;
};

}  // namespace

TEST_F(PreviewPicture,
       TheTargetShowsTheScreenInThePalettesColoursAndEditsInTheCharacterScreenAndPaletteWindowsFollow)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    // The screen brings its characters along, and they their palette.
    CDocument* screenDoc = OpenThroughMenu(m_screen);
    ASSERT_NE(screenDoc, nullptr);
    Settle();
    CChrDoc* characters = nullptr;
    for (CDocument* doc : OpenDocuments())
        if (doc->GetPathName().CompareNoCase(m_character.c_str()) == 0)
            characters = dynamic_cast<CChrDoc*>(doc);
    ASSERT_NE(characters, nullptr);
    const int bg = NewSetupShowingTheScreen();
    ASSERT_GE(bg, 0);

    Key(VK_F5);
    ASSERT_TRUE(WaitForTheRun(package));
    for (const TargetLogRecord& record : package.TargetLog())
        EXPECT_FALSE(record.Has("violation")) << record.Get("violation");
    TargetPictureFile picture;
    ASSERT_TRUE(TakePicture(package, bg, picture));
    ASSERT_EQ(256, picture.width);
    ASSERT_EQ(256, picture.height);
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y) != Expected(x, y) && ++wrong <= 5)
                ADD_FAILURE() << "dot " << x << "," << y << ": " << std::hex << picture.At(x, y)
                              << " instead of " << Expected(x, y);
    EXPECT_EQ(0, wrong);

    // A dot drawn with the pen in colour 11 into character 3, shown at cell (3, 1) in palette 2.
    ASSERT_NO_FATAL_FAILURE(DrawDotWithThePen(characters, 24 + 5, 6, 11));
    CColorPaletteView* colours = PaletteWindow();
    ASSERT_NE(colours, nullptr);
    int palette = 0, index = 0;
    ASSERT_TRUE(characters->GetImage()->GetPixelIndex(24 + 5, 6, &palette, &index));
    ASSERT_EQ(11, index);
    const COLORREF drawn = PaletteColour(2, index);
    for (int i = 0; i < 100; ++i) {
        Settle(20);
        if (TakePicture(package, bg, picture) && picture.At(24 + 5, 8 + 6) == drawn)
            break;
    }
    EXPECT_EQ(drawn, picture.At(24 + 5, 8 + 6));
    // Character 3 also shows flipped both ways at cell (0, 2) in palette 15.
    EXPECT_EQ(PaletteColour(15, index), picture.At(7 - 5, 16 + 7 - 6));
    EXPECT_EQ(Expected(24 + 4, 8 + 6), picture.At(24 + 4, 8 + 6));

    // Palette 4 given to cell (1, 0) with the screen's Color Palette tool.
    CScrView* screen = ViewOf<CScrView>(screenDoc);
    ASSERT_NE(screen, nullptr);
    ClickEntry(colours, 0x41);
    ASSERT_TRUE(ChooseWindow(screen->GetParentFrame()));
    ASSERT_TRUE(ChooseMenu({program_test::kTool, "Color Palette|カラーパレット"}));
    Click(screen->GetSafeHwnd(), CellPoint(screen, 1, 0));
    auto repainted = [&] {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (picture.At(8 + x, y) !=
                    (x + y * 8 == 63 ? PaletteColour(0, 0) : PaletteColour(4, CharacterDot(1, x, y))))
                    return false;
        return true;
    };
    for (int i = 0; i < 100; ++i) {
        Settle(20);
        if (TakePicture(package, bg, picture) && repainted())
            break;
    }
    EXPECT_TRUE(repainted());
    EXPECT_EQ(Expected(16, 0), picture.At(16, 0));

    // Colour 1 of palette 4, clicked again in Color Palette 1, inverted through the Palette menu:
    // the dots of that colour in cell (1, 0) follow, the rest of the cell keeps its colours.
    CPalDoc* colourDoc = nullptr;
    for (CDocument* doc : OpenDocuments())
        if (doc->GetPathName().CompareNoCase(m_palette.c_str()) == 0)
            colourDoc = dynamic_cast<CPalDoc*>(doc);
    ASSERT_NE(colourDoc, nullptr);
    Click(colours->GetGrid().GetSafeHwnd(), EntryPoint(colours, 0x41));
    Settle();
    ASSERT_EQ(0x41, colours->GetGrid().GetSelection(0));
    ASSERT_TRUE(ChooseMenu({"Palette|パレット", "Effect|効果", "Invert|色の反転"}));
    int count = 0;
    const COLORREF inverted = TargetColour(ColorToWord(colourDoc->GetColorArray(count)[4 * 16 + 1]));
    ASSERT_NE(PaletteColour(4, 1), inverted);
    for (int i = 0; i < 100; ++i) {
        Settle(20);
        if (TakePicture(package, bg, picture) && picture.At(8, 0) == inverted)
            break;
    }
    EXPECT_EQ(inverted, picture.At(8, 0));
    EXPECT_EQ(PaletteColour(4, 2), picture.At(9, 0));
    EXPECT_EQ(0u, m_boxes.Count());
}
