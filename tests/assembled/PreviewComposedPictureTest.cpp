// The screen the simulated target composes after a preview run from the assembled program,
// held against what the editor's own windows show of the same data, in 5-bit colour: a setup
// of two shown BG layers (the one in front scrolled), a third layer not shown, and two placed
// cell animations, one in front of both layers and one between them. Every dot of the target's
// screen is what the screen windows show at that place of the layers, or what the cell window
// shows of the cell placed there, in the order of their priorities, or the backdrop.
#include "support/AssembledProgram.h"
#include "support/ViewerStandins.h"
#include "tests/assembled/CellTestFiles.h"
#include "tests/assembled/TargetPictureFile.h"

#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjView.h"
#include "character/ChrDoc.h"
#include "character/ScrDoc.h"
#include "character/ScrFile.h"
#include "character/ScrView.h"
#include "graphics/AnimeSequence.h"
#include "graphics/ChrImage.h"
#include "palette/ColorWord.h"
#include "platform/File.h"
#include "preview/PreviewDoc.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The palette: colour 0 of every palette is one grey, which no other colour is, so that a
// window's dot of that grey is a clear dot (colour 0) of a layer or a cell.
const WORD kClear = 0x4210;
WORD PaletteWord(int palette, int index)
{
    if (index == 0)
        return kClear;
    const WORD word = static_cast<WORD>(((palette * 16 + index) * 53 + 7) & 0x7FFF);
    return word == kClear ? 0x7FFF : word;
}

// The characters: 1 holds a colour at every dot, 2 a cross, 3 its left half; from 4 on, the
// characters of the OBJs, with clear dots among their colours.
int CharacterDot(int character, int x, int y)
{
    switch (character) {
    case 0: return 0;
    case 1: return 1 + (x + 2 * y) % 15;
    case 2: return x == y ? 6 : x == 7 - y ? 11 : 0;
    case 3: return x < 4 ? 9 : 0;
    default: return (x + y + character) % 16;
    }
}
const int kObjCharacters[] = {4, 5, 36, 37, 8};  // a 16 x 16 OBJ of name 4, an 8 x 8 of name 8

struct Cell {
    int x, y, character, palette, hFlip, vFlip;
};
// The layer in front (priority 0), scrolled 20 dots right and 12 down: a cross, a flipped
// half and a flipped cross over clear cells. The layer behind it (priority 1): character 1
// everywhere in palettes that change. The layer not shown: character 1 everywhere.
const Cell kFront[] = {{0, 0, 2, 4, 0, 0}, {1, 0, 3, 5, 1, 0}, {2, 1, 2, 1, 0, 1}, {3, 1, 3, 9, 0, 0}};
const int kFrontWidth = 4, kFrontHeight = 2;
const int kBackWidth = 5, kBackHeight = 3;
const int kHiddenWidth = 6, kHiddenHeight = 4;
const int kScrollX = 20, kScrollY = 12;

// The two cells: a 16 x 16 OBJ of name 4 flipped, palette 3, priority 0 (in front of both
// layers); an 8 x 8 OBJ of name 8 at (-4, -4), palette 6, priority 1 (in front of the layer
// behind, behind the layer in front). Each has an animation of one frame; the setup places
// animation 0 at (30, 8) and animation 1 at (18, 14).
const POINT kPlacements[2] = {{30, 8}, {18, 14}};
struct CellBox {
    int left, top, side, priority;
};
const CellBox kCellBoxes[2] = {{0, 0, 16, 0}, {-4, -4, 8, 1}};

void WritePalette(const std::string& path)
{
    auto* palette = new CellTestPalDoc;
    palette->m_bAutoDelete = TRUE;
    EXPECT_TRUE(palette->OnNewDocument());
    for (int i = 0; i < 256; ++i)
        palette->SetColor(i % 16, i / 16, WordToColor(PaletteWord(i / 16, i % 16)));
    EXPECT_TRUE(palette->OnSaveDocument(path.c_str()));
    palette->SetModifiedFlag(FALSE);
    palette->OnCloseDocument();
}

void WriteCharacters(const std::string& path, const std::string& palette)
{
    TestChrDoc chr;
    chr.m_bAutoDelete = FALSE;
    chr.m_choice.mode = 7;
    chr.m_choice.palettePath = palette.c_str();
    ASSERT_TRUE(chr.OnNewDocument());
    // Two-dimensional OBJ characters are 32 to a row on the target: the image is as wide.
    ASSERT_EQ(32, chr.GetImage()->GetTileWidth());
    const std::vector<DWORD> colours(256, 0);
    std::vector<int> characters = {1, 2, 3};
    characters.insert(characters.end(), std::begin(kObjCharacters), std::end(kObjCharacters));
    for (int character : characters)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_TRUE(chr.GetImage()->SetPixelIndex((character % 32) * 8 + x, (character / 32) * 8 + y,
                                                          0, CharacterDot(character, x, y), colours.data(),
                                                          256));
    ASSERT_TRUE(chr.OnSaveDocument(path.c_str()));
}

void WriteScreen(const std::string& path, int width, int height, const std::function<Cell(int, int)>& cell)
{
    CScrFileContent screen;
    screen.width = width;
    screen.height = height;
    screen.cells.resize(width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Cell c = cell(x, y);
            CScrCell& entry = screen.cells[y * width + x];
            entry.character = static_cast<WORD>(c.character);
            entry.palette = static_cast<BYTE>(c.palette);
            entry.hFlip = static_cast<BYTE>(c.hFlip);
            entry.vFlip = static_cast<BYTE>(c.vFlip);
        }
    screen.link = "tiles.zcg";
    CFile out;
    ASSERT_TRUE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    WriteZscFile(out, screen);
    out.Close();
}

void WriteCells(const std::string& path, const std::string& character)
{
    CellTestObjDoc cells;
    cells.SetLinkedCharFile(character.c_str());
    ASSERT_EQ(cells.AddCell(), 0);
    cells.GetCell(0)->AddObjValues(0, 0, 0, 4, 3, 0x11, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(cells.AddCell(), 1);
    cells.GetCell(1)->AddObjValues(0, -4, -4, 8, 6, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(cells.AddAnimation(i, 0), 0);
        CAnimeSequence* animation = cells.GetAnimation(i);
        CAnimeFrame frame = animation->GetFrame(0);
        frame.cell = i;
        animation->SetFrame(0, frame);
    }
    ASSERT_EQ(cells.WriteCellFile(path.c_str(), 1), 1);
}

// A colour in 5 bits a channel.
COLORREF FiveBits(COLORREF colour)
{
    return RGB(GetRValue(colour) >> 3, GetGValue(colour) >> 3, GetBValue(colour) >> 3);
}
const COLORREF kClearFive = RGB(kClear & 31, (kClear >> 5) & 31, (kClear >> 10) & 31);

// What a window shows of a layer or a cell, dot by dot, in 5-bit colour; clear dots are kClearFive.
struct WindowPicture {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<COLORREF> dots;

    // The dot at (x, y) of the picture's coordinates; false where it is clear or outside.
    bool At(int x, int y, COLORREF& colour) const
    {
        if (x < left || y < top || x >= left + width || y >= top + height)
            return false;
        colour = dots[(y - top) * width + (x - left)];
        return colour != kClearFive;
    }
};

class PreviewComposedPicture : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_palette = m_folder.Path("colors.zcl");
        m_character = m_folder.Path("tiles.zcg");
        m_front = m_folder.Path("front.zsc");
        m_back = m_folder.Path("back.zsc");
        m_hidden = m_folder.Path("hidden.zsc");
        m_cells = m_folder.Path("actors.zce");
        WritePalette(m_palette);
        ASSERT_NO_FATAL_FAILURE(WriteCharacters(m_character, m_palette));
        ASSERT_NO_FATAL_FAILURE(WriteScreen(m_front, kFrontWidth, kFrontHeight, [](int x, int y) {
            for (const Cell& c : kFront)
                if (c.x == x && c.y == y)
                    return c;
            return Cell{x, y, 0, 0, 0, 0};
        }));
        ASSERT_NO_FATAL_FAILURE(WriteScreen(m_back, kBackWidth, kBackHeight, [](int x, int y) {
            return Cell{x, y, 1, (x + 2 * y) % 16, 0, 0};
        }));
        ASSERT_NO_FATAL_FAILURE(WriteScreen(m_hidden, kHiddenWidth, kHiddenHeight,
                                            [](int x, int y) { return Cell{x, y, 1, 7, 0, 0}; }));
        ASSERT_NO_FATAL_FAILURE(WriteCells(m_cells, m_character));
    }

    // A new setup: the layer in front (scrolled), the layer behind it and the layer not shown,
    // in that order with automatic priorities, and the OBJ layer placing both animations.
    bool NewSetup()
    {
        CPreviewDoc* setup = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
        if (setup == nullptr)
            return false;
        CPreviewDetail& detail = setup->GetDetail();
        CPreviewScreenGroup& group = detail.m_group;
        group.ModifyState(CPreviewScreenGroup::StateEnabled, CPreviewScreenGroup::StateEnabled);
        group.m_normalPaletteFile.m_fileName = m_palette.c_str();
        group.RefreshNormalPaletteFile();
        group.AddScreen();
        group.AddScreen();
        const std::string* screens[3] = {&m_front, &m_back, &m_hidden};
        for (int i = 0; i < 3; ++i) {
            CPreviewScreenItem* layer = group.GetScreen(i);
            layer->SetState(i < 2 ? CPreviewScreenItem::StateShown : 0);
            layer->m_screenFile.m_fileName = screens[i]->c_str();
            layer->m_characterFile.m_fileName = m_character.c_str();
            layer->RefreshScreenFile(false);
            layer->RefreshCharacterFile(false);
        }
        group.GetScreen(0)->m_positionX = kScrollX;
        group.GetScreen(0)->m_positionY = kScrollY;
        group.UpdateBgAssignment();
        CPreviewCellItem& obj = detail.m_cell;
        obj.ModifyState(CPreviewCellItem::StateShown | CPreviewCellItem::StateAutoRelated,
                        CPreviewCellItem::StateShown);
        obj.m_colorPaletteFile.m_fileName = m_palette.c_str();
        obj.m_characterFile.m_fileName = m_character.c_str();
        obj.m_cellFile.m_fileName = m_cells.c_str();
        obj.RemoveAllAnimations();
        for (int i = 0; i < 2; ++i) {
            CPreviewAnimationItem* entry = obj.AddAnimation();
            entry->SetState(CPreviewAnimationItem::StateShown);
            entry->m_labelId = i;
            entry->m_positionX = kPlacements[i].x;
            entry->m_positionY = kPlacements[i].y;
        }
        obj.RefreshPaletteFile();
        obj.RefreshCharacterFile(false);
        obj.RefreshCellFile(true, false);
        for (const auto& entry : obj.m_animations)
            if (entry->HasState(CPreviewAnimationItem::StateLabelNotFound))
                return false;
        setup->UpdateAllViews(nullptr);
        Settle();
        return true;
    }
    // Presses F5 and waits until the target received the run's closing BG control write.
    bool Run(const ViewerPackage& package)
    {
        Key(VK_F5);
        auto ended = [&] {
            for (const TargetLogRecord& record : package.TargetLog())
                if (record.Get("dir") == "in" && record.Get("type") == "259" &&
                    record.Number("address") == 0x04000008ul)
                    return true;
            return false;
        };
        for (int i = 0; i < 300 && !ended(); ++i)
            Settle(20);
        return ended();
    }

    // What the screen window of path shows of its screen, dot by dot.
    WindowPicture ScreenWindow(const std::string& path)
    {
        WindowPicture picture;
        CScrDoc* doc = nullptr;
        for (CDocument* open : OpenDocuments())
            if (open->GetPathName().CompareNoCase(path.c_str()) == 0)
                doc = dynamic_cast<CScrDoc*>(open);
        CScrView* view = ViewOf<CScrView>(doc);
        if (view == nullptr) {
            ADD_FAILURE() << "no screen window of " << path;
            return picture;
        }
        EXPECT_TRUE(ChooseWindow(view->GetParentFrame()));
        view->ScrollToPosition(CPoint(0, 0));
        Settle();
        picture.width = doc->GetWidth() * 8;
        picture.height = doc->GetHeight() * 8;
        ReadWindow(view, static_cast<int>(view->m_nMag), picture);
        return picture;
    }
    // What the cell window shows of cell (its canvas from (-8, -8) to (24, 24) of the cell).
    WindowPicture CellWindow(int cell)
    {
        WindowPicture picture;
        picture.left = picture.top = -8;
        picture.width = picture.height = 32;
        auto* frame = dynamic_cast<CObjChildFrm*>(m_cellView->GetParentFrame());
        EXPECT_TRUE(ChooseWindow(frame));
        while (frame->GetOptionBar().GetCurrentCell() < cell &&
               ChooseMenu({"Cell|セル", "Next Cell|次のセル"}))
            Settle();
        EXPECT_EQ(cell, frame->GetOptionBar().GetCurrentCell());
        const int m = static_cast<int>(m_cellView->m_nMag);
        m_cellView->ScrollToPosition(CPoint((256 - 16) * m, (128 - 16) * m));
        Settle();
        // Without the grid the canvas draws no OBJ outlines over the cell (a click on an empty
        // place first gives the canvas the keys).
        if (m_cellView->m_bGrid) {
            Click(m_cellView->GetSafeHwnd(), POINT{2, 2});
            Key('F');
        }
        EXPECT_FALSE(m_cellView->m_bGrid);
        ReadWindow(m_cellView, m, picture, 256, 128);
        return picture;
    }
    // Reads the middle of every dot of the picture from the window at magnification m, its
    // dot (0, 0) at canvas dot origin.
    void ReadWindow(CScrollView* view, int m, WindowPicture& picture, int originX = 0, int originY = 0)
    {
        EXPECT_GE(m, 2) << "the middle of a dot lies off the grid lines from magnification 2 on";
        view->Invalidate();
        view->UpdateWindow();
        Settle();
        const CPoint scroll = view->GetScrollPosition();
        CRect client;
        view->GetClientRect(&client);
        HDC dc = ::GetDC(view->GetSafeHwnd());
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const CPoint at((originX + picture.left + x) * m + m / 2 - scroll.x,
                                (originY + picture.top + y) * m + m / 2 - scroll.y);
                EXPECT_TRUE(client.PtInRect(at)) << "dot " << x << "," << y << " is outside the window";
                picture.dots.push_back(FiveBits(::GetPixel(dc, at.x, at.y)));
            }
        ::ReleaseDC(view->GetSafeHwnd(), dc);
    }

    std::string m_palette, m_character, m_front, m_back, m_hidden, m_cells;
    CObjView* m_cellView = nullptr;
};

}  // namespace

TEST_F(PreviewComposedPicture, TheTargetsScreenShowsTheLayersAndCellsAsTheEditorsWindowsShowThem)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    for (const std::string* path : {&m_front, &m_back, &m_hidden})
        ASSERT_NE(OpenThroughMenu(*path), nullptr) << *path;
    CDocument* cells = OpenThroughMenu(m_cells);
    m_cellView = ViewOf<CObjView>(cells);
    ASSERT_NE(m_cellView, nullptr);
    ASSERT_TRUE(NewSetup());

    ASSERT_TRUE(Run(package));
    for (const TargetLogRecord& record : package.TargetLog())
        EXPECT_FALSE(record.Has("violation")) << record.Get("seq") << ": " << record.Get("violation");
    const std::string path = m_folder.Path("display.bmp");
    ASSERT_EQ("ok compose", package.Command("compose " + path));
    TargetPictureFile target;
    ASSERT_TRUE(target.Read(path));
    ASSERT_EQ(256, target.width);
    ASSERT_EQ(192, target.height);

    // The layers and cells as the editor's windows show them.
    const WindowPicture front = ScreenWindow(m_front), back = ScreenWindow(m_back);
    const WindowPicture cellPictures[2] = {CellWindow(0), CellWindow(1)};
    ASSERT_FALSE(HasFailure());
    // The clear grey is the backdrop, colour 0 of palette 0.
    const COLORREF backdrop = kClearFive;

    // Front to back: the cell of priority 0, the layer in front at its scrolled place, the cell
    // of priority 1, the layer behind, the backdrop.
    auto expected = [&](int x, int y) {
        COLORREF colour = backdrop;
        for (int priority = 0; priority < 2; ++priority) {
            for (int c = 0; c < 2; ++c)
                if (kCellBoxes[c].priority == priority &&
                    cellPictures[c].At(x - kPlacements[c].x, y - kPlacements[c].y, colour))
                    return colour;
            if (priority == 0 ? front.At(x - kScrollX, y - kScrollY, colour) : back.At(x, y, colour))
                return colour;
        }
        return backdrop;
    };
    int wrong = 0, fromWindows = 0;
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x) {
            const COLORREF want = expected(x, y), shown = FiveBits(target.At(x, y));
            fromWindows += want != backdrop;
            if (shown != want && ++wrong <= 8)
                ADD_FAILURE() << "dot " << x << "," << y << ": " << std::hex << shown << " instead of "
                              << want;
        }
    EXPECT_EQ(0, wrong);
    // The windows' dots make the picture: the back layer's 40 x 24, less what lies in front.
    EXPECT_GT(fromWindows, kBackWidth * 8 * kBackHeight * 8);
    // The dots where the order shows: the cell of priority 1 over the layer behind and under
    // the layer in front; the cell of priority 0 over the layer in front.
    COLORREF dot = 0;
    EXPECT_TRUE(cellPictures[1].At(15 - kPlacements[1].x, 11 - kPlacements[1].y, dot) &&
                back.At(15, 11, dot));
    EXPECT_EQ(FiveBits(target.At(15, 11)), (cellPictures[1].At(-3, -3, dot), dot));
    EXPECT_TRUE(front.At(21 - kScrollX, 13 - kScrollY, dot));
    EXPECT_TRUE(cellPictures[1].At(21 - kPlacements[1].x, 13 - kPlacements[1].y, dot));
    EXPECT_EQ(FiveBits(target.At(21, 13)), (front.At(1, 1, dot), dot));
    EXPECT_TRUE(cellPictures[0].At(33 - kPlacements[0].x, 13 - kPlacements[0].y, dot) &&
                front.At(33 - kScrollX, 13 - kScrollY, dot));
    EXPECT_EQ(FiveBits(target.At(33, 13)), (cellPictures[0].At(3, 5, dot), dot));
    EXPECT_EQ(0u, m_boxes.Count());
}
