// The screen of the simulated target as it composes it from a crafted run: the BG layers the
// display control shows, by priority, the text layers moved by their scroll offsets, the
// backdrop, the OBJs of the placed animations' cells (from the runtime files of the run) in
// front of or behind the BG layers by their priorities, and the windows, blending and
// brightness of the run's registers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CraftedCells.h"
#include "CraftedRuns.h"
#include "standins/TargetDisplay.h"
#include "standins/TargetMachine.h"
#include "standins/TargetWire.h"
#include "support/TempFiles.h"

namespace {
using namespace TargetWire;

const int kWidth = CTargetDisplay::kWidth, kHeight = CTargetDisplay::kHeight;

// Colour i of BG palette p and of OBJ palette p, all different.
WORD BgColour(int p, int i) { return (WORD)(((p * 16 + i) * 37 + 11) & 0x7FFF); }
WORD ObjColour(int p, int i) { return (WORD)(((p * 16 + i) * 41 + 0x2005) & 0x7FFF); }

// The BG characters: 1 holds a colour at every dot, 2 a diagonal, 3 its left half.
int BgDot(int tile, int x, int y)
{
    switch (tile) {
    case 1: return 1 + (x + 2 * y) % 15;
    case 2: return x == y ? 6 : 0;
    case 3: return x < 4 ? 9 : 0;
    default: return 0;
    }
}
// The OBJ characters, in units of one 16-colour character (2D mapping, 32 a row).
int ObjDot(int unit, int x, int y) { return (x + y + unit) % 16; }

struct ScreenCell {
    int x, y, tile, palette;
    bool flipH;
};
// BG0 (priority 1): a block of four by three cells of character 1 in palette 2.
// BG1 (priority 0, scrolled 20 right and 12 down): the diagonal and a flipped left half.
// BG2 (priority 0, not shown): character 1 everywhere, which would cover the others.
const ScreenCell kBg1Cells[] = {{0, 0, 2, 4, false}, {1, 0, 3, 5, true}};
const int kScrollX = 20, kScrollY = 12;

// One OBJ of the two cells: 16 x 16 of name 1, palette 3, priority 0, flipped; 8 x 8 of name
// 5 at (-4, -4), palette 6, priority 1, the priority of BG0.
struct Obj {
    int x, y, side, name, palette, priority;
    bool flipH;
};
const Obj kObjs[2] = {{0, 0, 16, 1, 3, 0, true}, {-4, -4, 8, 5, 6, 1, false}};
const POINT kPlacements[2] = {{100, 50}, {18, 14}};

std::vector<BYTE> Palette(WORD (*colour)(int, int))
{
    std::vector<BYTE> bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back((BYTE)colour(i / 16, i % 16));
        bytes.push_back((BYTE)(colour(i / 16, i % 16) >> 8));
    }
    return bytes;
}

std::vector<BYTE> Tiles(int count, int (*dot)(int, int, int))
{
    std::vector<BYTE> bytes(count * 32, 0);
    for (int t = 0; t < count; ++t)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                bytes[t * 32 + y * 4 + x / 2] |= (BYTE)(dot(t, x, y) << ((x & 1) * 4));
    return bytes;
}

std::vector<BYTE> Map(const std::vector<ScreenCell>& cells)
{
    std::vector<BYTE> bytes(2048, 0);
    for (const ScreenCell& cell : cells) {
        const WORD entry = (WORD)(cell.tile | (cell.flipH ? 0x400 : 0) | (cell.palette << 12));
        bytes[(cell.y * 32 + cell.x) * 2] = (BYTE)entry;
        bytes[(cell.y * 32 + cell.x) * 2 + 1] = (BYTE)(entry >> 8);
    }
    return bytes;
}

// What the test's own data puts at a screen dot, front first: layer (0-3 BG, 4 OBJ, 5
// backdrop) and colour; at most the two front-most.
struct Shown {
    int layers[2] = {5, 5};
    WORD colours[2] = {BgColour(0, 0), BgColour(0, 0)};
};

bool BgAt(int bg, int x, int y, WORD& colour)
{
    if (bg == 0) {
        if (x >= 32 || y >= 24)
            return false;
        colour = BgColour(2, BgDot(1, x % 8, y % 8));
        return true;
    }
    const int mx = (x - kScrollX + 256) % 256, my = (y - kScrollY + 256) % 256;
    for (const ScreenCell& cell : kBg1Cells) {
        if (cell.x != mx / 8 || cell.y != my / 8)
            continue;
        const int index = BgDot(cell.tile, cell.flipH ? 7 - mx % 8 : mx % 8, my % 8);
        colour = BgColour(cell.palette, index);
        return index != 0;
    }
    return false;
}

// Where the two cells show their origins on the screen, and how their OBJs take their
// characters: two-dimensionally (32 a row) or one after another from name x 64 bytes.
struct ObjScene {
    POINT origins[2];
    bool oneDimensional;
};
const ObjScene kPlaced = {{kPlacements[0], kPlacements[1]}, false};

bool ObjAt(int x, int y, WORD& colour, int& priority, const ObjScene& scene = kPlaced)
{
    for (int i = 0; i < 2; ++i) {
        const Obj& obj = kObjs[i];
        int tx = x - scene.origins[i].x - obj.x, ty = y - scene.origins[i].y - obj.y;
        if (tx < 0 || ty < 0 || tx >= obj.side || ty >= obj.side)
            continue;
        if (obj.flipH)
            tx = obj.side - 1 - tx;
        const int unit = scene.oneDimensional ? 2 * obj.name + (ty / 8) * (obj.side / 8) + tx / 8
                                              : obj.name + (ty / 8) * 32 + tx / 8;
        const int index = ObjDot(unit, tx % 8, ty % 8);
        if (index == 0)
            continue;
        colour = ObjColour(obj.palette, index);
        priority = obj.priority;
        return true;
    }
    return false;
}

Shown Expected(int x, int y, const ObjScene& scene = kPlaced)
{
    Shown shown;
    int found = 0;
    WORD obj = 0, colour = 0;
    int objPriority = -1;
    const bool hasObj = ObjAt(x, y, obj, objPriority, scene);
    for (int priority = 0; priority < 2 && found < 2; ++priority) {
        if (hasObj && objPriority == priority) {
            shown.layers[found] = 4;
            shown.colours[found++] = obj;
        }
        const int bg = priority == 0 ? 1 : 0;
        if (found < 2 && BgAt(bg, x, y, colour)) {
            shown.layers[found] = bg;
            shown.colours[found++] = colour;
        }
    }
    return shown;
}

COLORREF Colour(WORD word)
{
    return RGB((word & 31) << 3, ((word >> 5) & 31) << 3, ((word >> 10) & 31) << 3);
}
WORD Channels(int r, int g, int b) { return (WORD)(r | (g << 5) | (b << 10)); }
int Channel(WORD word, int c) { return (word >> (5 * c)) & 31; }

class TargetDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<std::vector<CraftedObj>> cells(2);
        for (int i = 0; i < 2; ++i) {
            CraftedObj obj;
            obj.x = kObjs[i].x;
            obj.y = kObjs[i].y;
            obj.size = kObjs[i].side == 16 ? 1 : 0;
            obj.name = kObjs[i].name;
            obj.palette = kObjs[i].palette;
            obj.priority = kObjs[i].priority;
            obj.flipH = kObjs[i].flipH;
            cells[i].push_back(obj);
        }
        WriteConvertedCells(m_folder, CraftCellFile(cells, {0, 1}), m_names);
    }

    // The run: BG0 and BG1 and the OBJs shown, BG2's data sent and its layer hidden; the two
    // cells' animations placed, or one multi-cell animation placed at multiCellAt.
    void Run(DWORD displayExtra, const CraftedEffects& effects = CraftedEffects(),
             const POINT* multiCellAt = nullptr)
    {
        const DWORD display = 0x00011300u | displayExtra;
        const WORD controls[4] = {(WORD)(1 | (16 << 8)), (WORD)(18 << 8), (WORD)(20 << 8), 0};
        CraftedRun run;
        run.Head(display, effects);
        run.Memory(kBgPalette, Palette(BgColour));
        run.Memory(kBgVram, Tiles(4, [](int t, int x, int y) { return BgDot(t, x, y); }));
        std::vector<ScreenCell> bg0, bg2;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (x < 4 && y < 3)
                    bg0.push_back({x, y, 1, 2, false});
                bg2.push_back({x, y, 1, 7, false});
            }
        run.Memory(kBgVram + 16 * 0x800, Map(bg0));
        run.Scroll(0, 0, 0);
        run.Memory(kBgVram + 18 * 0x800,
                   Map(std::vector<ScreenCell>(std::begin(kBg1Cells), std::end(kBg1Cells))));
        run.Scroll(1, -kScrollX, -kScrollY);
        run.Memory(kBgVram + 20 * 0x800, Map(bg2));
        run.Scroll(2, 0, 0);
        const std::vector<BYTE> objPalette = Palette(ObjColour);
        run.Memory(kObjPalette, std::vector<BYTE>(objPalette.begin(), objPalette.begin() + 512));
        run.Memory(kObjCharacters, Tiles(1024, [](int u, int x, int y) { return ObjDot(u, x, y); }));
        if (multiCellAt != nullptr) {
            run.List(m_names, {{0, 1}});
            run.Placement((short)multiCellAt->x, (short)multiCellAt->y, 0);
        } else {
            run.List(m_names, {{0, 0}, {1, 0}});
            for (WORD i = 0; i < 2; ++i)
                run.Placement((short)kPlacements[i].x, (short)kPlacements[i].y, i);
        }
        run.Tail(display, controls);
        for (const std::string& violation : run.Feed(m_machine))
            ASSERT_EQ(violation, "");
        CTargetDisplay::Compose(m_machine, m_pixels);
        ASSERT_EQ(m_pixels.size(), (size_t)kWidth * kHeight);
    }
    COLORREF At(int x, int y) const { return m_pixels[(size_t)y * kWidth + x]; }
    // The dots that differ from what the test's data puts there.
    int Wrong(const ObjScene& scene)
    {
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (At(x, y) != Colour(Expected(x, y, scene).colours[0]) && ++wrong <= 5)
                    ADD_FAILURE() << "dot " << x << "," << y << ": " << std::hex << At(x, y) << " instead of "
                                  << Colour(Expected(x, y, scene).colours[0]);
        return wrong;
    }

    TempFolder m_folder;
    std::string m_names[4];
    CTargetMachine m_machine;
    std::vector<COLORREF> m_pixels;
};
}  // namespace

TEST_F(TargetDisplay, ShownLayersByPriorityScrolledWithTheBackdropAndThePlacedCellsMakeTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(Run(0));
    EXPECT_EQ(Wrong(kPlaced), 0);
    // The scenes the comparison rests on are all there: BG1 over BG0, the OBJ of priority 1
    // over BG0 and under BG1, the flipped OBJ over the backdrop, BG0 and the backdrop alone.
    WORD colour = 0;
    int priority = 0;
    EXPECT_TRUE(BgAt(1, 20, 12, colour) && BgAt(0, 20, 12, colour));
    EXPECT_TRUE(ObjAt(15, 13, colour, priority) && priority == 1 && BgAt(0, 15, 13, colour));
    EXPECT_EQ(Expected(20, 12).layers[0], 1);
    EXPECT_EQ(Expected(15, 13).layers[0], 4);
    EXPECT_EQ(Expected(101, 50).layers[0], 4);
    EXPECT_EQ(Expected(200, 150).layers[0], 5);
}

TEST_F(TargetDisplay, WindowsBlendingAndBrightnessActOnTheirLayers)
{
    struct Case {
        const char* name;
        DWORD display;
        CraftedEffects effects;
        int x, y;
        WORD (*expected)(const Shown&);
    };
    CraftedEffects window;  // window 0 over (16, 8)-(30, 16) shows BG0 and the OBJs only
    window.horizontal = (16 << 8) | 30;
    window.vertical = (8 << 8) | 16;
    window.inside = 0x01 | 0x10;
    window.outside = 0x3F;
    CraftedEffects alpha;  // BG1 blended over BG0 half and half
    alpha.effect = 0x02 | 0x40 | 0x100;
    alpha.alpha = 8 | (8 << 8);
    CraftedEffects darker;  // the OBJs darkened by half
    darker.effect = 0x10 | 0xC0;
    darker.brightness = 8;
    CraftedEffects lighter;  // the backdrop brightened to white
    lighter.effect = 0x20 | 0x80;
    lighter.brightness = 16;
    CraftedEffects master;  // everything brightened to white
    master.master = (1 << 14) | 16;
    auto front = [](const Shown& s) { return s.colours[0]; };
    auto half = [](const Shown& s) {
        return Channels((Channel(s.colours[0], 0) * 8 + Channel(s.colours[1], 0) * 8) >> 4,
                        (Channel(s.colours[0], 1) * 8 + Channel(s.colours[1], 1) * 8) >> 4,
                        (Channel(s.colours[0], 2) * 8 + Channel(s.colours[1], 2) * 8) >> 4);
    };
    auto halved = [](const Shown& s) {
        return Channels(Channel(s.colours[0], 0) - (Channel(s.colours[0], 0) * 8 >> 4),
                        Channel(s.colours[0], 1) - (Channel(s.colours[0], 1) * 8 >> 4),
                        Channel(s.colours[0], 2) - (Channel(s.colours[0], 2) * 8 >> 4));
    };
    auto white = [](const Shown&) { return Channels(31, 31, 31); };
    auto underBg1 = [](const Shown& s) { return s.colours[1]; };
    const Case cases[] = {
        {"inside window 0 BG1 is hidden", 0x2000, window, 22, 14, underBg1},
        {"outside window 0 BG1 shows", 0x2000, window, 33, 12, front},
        {"BG1 over BG0 is blended", 0, alpha, 22, 14, half},
        {"BG1 over the backdrop is not", 0, alpha, 33, 12, front},
        {"BG0 alone is not", 0, alpha, 2, 2, front},
        {"an OBJ is darkened", 0, darker, 101, 50, halved},
        {"BG0 is not", 0, darker, 2, 2, front},
        {"the backdrop is brightened", 0, lighter, 200, 150, white},
        {"BG0 is not brightened", 0, lighter, 2, 2, front},
        {"master brightness takes all", 0, master, 2, 2, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_machine = CTargetMachine();
        ASSERT_NO_FATAL_FAILURE(Run(c.display, c.effects));
        const Shown shown = Expected(c.x, c.y);
        EXPECT_EQ(At(c.x, c.y), Colour(c.expected(shown)));
    }
    // The dots the cases name show what the cases say they show.
    EXPECT_EQ(Expected(22, 14).layers[0], 1);
    EXPECT_EQ(Expected(22, 14).layers[1], 0);
    EXPECT_EQ(Expected(33, 12).layers[0], 1);
    EXPECT_EQ(Expected(33, 12).layers[1], 5);
    EXPECT_EQ(Expected(2, 2).layers[0], 0);
    EXPECT_EQ(Expected(101, 50).layers[0], 4);
}

TEST_F(TargetDisplay, AMultiCellAnimationShowsItsPlacedCellAnimations)
{
    // Multi-cell 1 (shown by animation 0) places cell animation 1 at (40, 20) and cell
    // animation 0 at the origin; the animation is placed at (120, 60).
    const std::vector<BYTE> multiCells = CraftMultiCellFile({{{0, 0, 1}}, {{40, 20, 1}, {0, 0, 0}}}, {1});
    WriteConvertedMultiCells(m_folder, multiCells, m_names);
    const POINT at = {120, 60};
    ASSERT_NO_FATAL_FAILURE(Run(0, CraftedEffects(), &at));
    EXPECT_EQ(Wrong({{{120, 60}, {160, 80}}, false}), 0);
    EXPECT_EQ(Expected(121, 60, {{{120, 60}, {160, 80}}, false}).layers[0], 4);
}

TEST_F(TargetDisplay, InOneDimensionalMappingAnObjTakesItsCharactersOneAfterAnother)
{
    // OBJ characters in 1D (display control bit 4) with names counting 64 bytes (boundary 1).
    ASSERT_NO_FATAL_FAILURE(Run((1u << 4) | (1u << 20)));
    const ObjScene scene = {{kPlacements[0], kPlacements[1]}, true};
    EXPECT_EQ(Wrong(scene), 0);
    // Where the two mappings take other characters, the screen shows the 1D ones.
    EXPECT_NE(Colour(Expected(101, 58, scene).colours[0]), Colour(Expected(101, 58).colours[0]));
}
