// TargetDisplay.cpp - the target's screen composed from its layers, OBJs, windows and effects.
#include "TargetDisplay.h"

#include <algorithm>

#include "standins/TargetLayers.h"
#include "standins/TargetPicture.h"
#include "standins/TargetWire.h"

namespace {
using namespace TargetWire;

const int kWidth = CTargetDisplay::kWidth, kHeight = CTargetDisplay::kHeight;
// Layer numbers of the window and effect controls: BG0-BG3, then the OBJs and the backdrop.
const int kObjLayer = 4, kBackdropLayer = 5;

// The width and height in dots of an OBJ of shape (attribute 0 bits 14-15) and size
// (attribute 1 bits 14-15): square, wide, tall.
void ObjSize(int shape, int size, int& width, int& height)
{
    // The table has no row for shape 3, so callers must reject it first, as DrawObjs does. Shape 1
    // with size 2 is 32 x 16 dots.
    static const int kSides[3][4][2] = {{{8, 8}, {16, 16}, {32, 32}, {64, 64}},
                                        {{16, 8}, {32, 8}, {32, 16}, {64, 32}},
                                        {{8, 16}, {8, 32}, {16, 32}, {32, 64}}};
    width = kSides[shape][size][0];
    height = kSides[shape][size][1];
}

// What the OBJs put at one dot of the screen.
struct ObjDot {
    bool opaque = false;
    bool translucent = false;
    bool window = false;  // inside the OBJ window
    // One step behind the lowest real priority, 3, so an untouched dot matches no round of
    // Compose's priority loop.
    int priority = 4;
    WORD colour = 0;
};

// One OBJ to draw, its cell's origin at (x, y) of the screen.
struct PlacedObj {
    RuntimeObj obj;
    int x = 0, y = 0;
};

// The OBJs the placements of the last animation list show, in front-to-back order of the
// hardware's OBJ list: placement 0 first, within a multi-cell its placement 0 first, within a
// cell its OBJ 0 first.
std::vector<PlacedObj> PlacedObjs(const CTargetMachine& machine)
{
    std::vector<PlacedObj> placed;
    const TargetAnimationList& list = machine.GetAnimationList();
    const RuntimeScene& scene = list.scene;
    // Follows an animation to its first frame, that frame's cell and the cell's OBJs, adding the
    // frame's translation on the way. An index out of range or an animation without frames places
    // nothing.
    auto placeCell = [&](LONG animation, int x, int y) {
        if (animation < 0 || (size_t)animation >= scene.cellAnimations.size())
            return;
        const RuntimeAnimation& shown = scene.cellAnimations[animation];
        if (shown.frames.empty() || shown.frames[0].index >= scene.cells.size())
            return;
        const RuntimeFrame& frame = shown.frames[0];
        for (const RuntimeObj& obj : scene.cells[frame.index])
            placed.push_back({obj, x + frame.translateX, y + frame.translateY});
    };
    for (const auto& placement : machine.GetPlacements()) {
        const size_t record = (size_t)placement.first * 3;
        // A record is three words, of which the second is the animation number and the third tells
        // a cell animation (0) from a multi-cell one. Record 2 starts at word 6, with its number
        // at word 7 and its kind at word 8.
        if (record + 2 >= list.records.size())
            continue;
        const WORD number = list.records[record + 1];
        const int x = placement.second.first, y = placement.second.second;
        if (list.records[record + 2] == 0) {
            placeCell(number, x, y);
            continue;
        }
        if (number >= scene.multiCellAnimations.size() || scene.multiCellAnimations[number].frames.empty())
            continue;
        const RuntimeFrame& frame = scene.multiCellAnimations[number].frames[0];
        if (frame.index >= scene.multiCells.size())
            continue;
        // Three offsets add up before placeCell adds the cell animation's own. A placement at x =
        // 100, a frame translation of 4, a cell at -10 and an own translation of 2 put the cell's
        // origin at 96.
        for (const RuntimePlacement& cell : scene.multiCells[frame.index])
            placeCell(cell.animation, x + frame.translateX + cell.x, y + frame.translateY + cell.y);
    }
    return placed;
}

// Draws the OBJs into the screen's OBJ dots.
void DrawObjs(const CTargetMachine& machine, const TargetRegisters& registers, const TargetMemory& memory,
              std::vector<ObjDot>& dots)
{
    const DWORD display = registers.display;
    const bool oneDimensional = ((display >> 4) & 1) != 0;
    // The boundary scales the character name in 1D mapping: values 0 to 3 stand for steps of 32,
    // 64, 128 and 256 bytes.
    const int boundary = (display >> 20) & 3;
    const bool extendedPalettes = ((display >> 31) & 1) != 0;
    // The list runs front to back, and the priority test below relies on that order to settle
    // ties.
    for (const PlacedObj& placed : PlacedObjs(machine)) {
        const WORD a0 = placed.obj.attribute[0], a1 = placed.obj.attribute[1], a2 = placed.obj.attribute[2];
        const int mode = (a0 >> 10) & 3;
        const int shape = a0 >> 14;
        // Shape 3 must go before ObjSize is called, since its table has three shapes. OBJs of mode
        // 3 are not drawn.
        if (mode == 3 || shape == 3)
            continue;
        int width = 0, height = 0;
        ObjSize(shape, a1 >> 14, width, height);
        const bool affine = ((a0 >> 8) & 1) != 0;
        // An affine OBJ of double size takes a box twice as large, its picture in the middle
        // (the runtime files carry no affine parameters: they are the identity).
        const int box = affine && ((a0 >> 9) & 1) ? 2 : 1;
        // The flip bits count only without affine, matching PutObj, which leaves them clear on
        // affine OBJs.
        const bool flipH = !affine && ((a1 >> 12) & 1), flipV = !affine && ((a1 >> 13) & 1);
        const bool colors256 = ((a0 >> 13) & 1) != 0;
        const int name = a2 & 0x3FF, priority = (a2 >> 10) & 3, palette = a2 >> 12;
        // The exclusive-or and subtraction extend the sign of the 9-bit x: 0x1F8 becomes 0xF8,
        // then -8, while 8 becomes 0x108, then 8 again. The next line does the same for the 8-bit
        // y.
        const int left = placed.x + ((a1 & 0x1FF) ^ 0x100) - 0x100;
        const int top = placed.y + ((a0 & 0xFF) ^ 0x80) - 0x80;
        for (int by = 0; by < height * box; ++by) {
            for (int bx = 0; bx < width * box; ++bx) {
                const int sx = left + bx, sy = top + by;
                if (sx < 0 || sx >= kWidth || sy < 0 || sy >= kHeight)
                    continue;
                // Centres the picture in a doubled box. For a width of 16 the box is 32 wide and
                // the shift is 8, so bx 8 to 23 show dots 0 to 15 and the rest of the box stays
                // empty.
                int tx = bx - (box - 1) * width / 2, ty = by - (box - 1) * height / 2;
                if (tx < 0 || tx >= width || ty < 0 || ty >= height)
                    continue;
                // Flipping mirrors the whole OBJ, not single tiles, so it has to come before the
                // tile is looked up.
                if (flipH)
                    tx = width - 1 - tx;
                if (flipV)
                    ty = height - 1 - ty;
                const int tileBytes = colors256 ? 64 : 32;
                // In 2D mapping the characters form a sheet of 32 units of 32 bytes per row, and a
                // 256-colour tile takes two units from an even name. Name 5 in 256 colours at dot
                // (9, 10) gives unit 4 + 32 + 2 = 38, byte 1216; the mask wraps at 1024 units.
                size_t tile = 0;
                // In 1D mapping the OBJ's tiles follow one another row by row. Name 3 with
                // boundary 1, 16 dots wide in 16 colours, at dot (9, 10) gives 3 * 64 + (1 * 2 +
                // 1) * 32 = 288.
                if (oneDimensional)
                    tile = (size_t)name * (32u << boundary) +
                           (size_t)((ty / 8) * (width / 8) + tx / 8) * tileBytes;
                else
                    tile = (size_t)(((colors256 ? name & ~1 : name) + (ty / 8) * 32 +
                                     (tx / 8) * (colors256 ? 2 : 1)) &
                                    0x3FF) *
                           32;
                BYTE index = 0;
                if (colors256) {
                    index = TargetMemory::At(memory.objCharacters, tile + (ty % 8) * 8 + tx % 8);
                } else {
                    // With 16 colours a byte holds two dots, the left one in its low four bits.
                    const BYTE pair =
                        TargetMemory::At(memory.objCharacters, tile + (ty % 8) * 4 + (tx % 8) / 2);
                    index = (tx & 1) ? pair >> 4 : pair & 15;
                }
                // Index 0 is transparent. Leaving before the window test gives the OBJ window the
                // outline of the picture rather than of its box.
                if (index == 0)
                    continue;
                ObjDot& dot = dots[(size_t)sy * kWidth + sx];
                // A mode 2 OBJ only marks the window and shows no colour. The mark ignores
                // priority, so it also holds where another OBJ is opaque.
                if (mode == 2) {
                    dot.window = true;
                    continue;
                }
                // Equal priority keeps the earlier OBJ, which is in front in the list; a later one
                // takes the dot only with a strictly lower number.
                if (dot.opaque && dot.priority <= priority)
                    continue;
                // memory.palettes starts at kBgPalette, so the OBJ palette is reached by its
                // distance from there. The extended palettes below are addressed the same way from
                // kBgExtendedPalette.
                const size_t objPalette = kObjPalette - kBgPalette;
                WORD colour = 0;
                // Palette 2 and index 5 select entry 37, at byte 74 of the OBJ palette. In 256
                // colours the palette number matters only with extended palettes.
                if (!colors256)
                    colour = TargetMemory::Word(memory.palettes, objPalette + (palette * 16 + index) * 2);
                else if (extendedPalettes)
                    colour = TargetMemory::Word(memory.extendedPalettes,
                                                (kObjExtendedPalette - kBgExtendedPalette) +
                                                    (palette * 256 + index) * 2);
                else
                    colour = TargetMemory::Word(memory.palettes, objPalette + index * 2);
                dot.opaque = true;
                dot.translucent = mode == 1;
                dot.priority = priority;
                dot.colour = colour;
            }
        }
    }
}

// A BG layer as the screen shows it: where each screen dot takes its map dot from.
class ShownBg
{
public:
    ShownBg(const CTargetMachine& machine, const TargetRegisters& registers, const TargetMemory& memory,
            int bg)
        : m_layer(registers, memory, bg), m_bg(bg)
    {
        // One 32-bit read covers both offsets of the BG, horizontal in the low half and vertical
        // in the high half.
        const DWORD scroll = TargetRegisters::Read(machine, kBgScrollOffset + 4 * bg, 4);
        m_scrollX = scroll & 0x1FF;
        m_scrollY = (scroll >> 16) & 0x1FF;
        m_wraps = ((registers.controls[bg] >> 13) & 1) != 0;
        // KindOf gives a kind other than Text to BG2 and BG3 alone, so bg - 2 cannot be negative
        // here.
        if (m_layer.GetKind() != CTargetBgLayer::Text) {
            const DWORD affine = kBg2AffineA + (DWORD)(bg - 2) * 0x10;
            const DWORD reference = kBg2ReferenceX + (DWORD)(bg - 2) * 0x10;
            // The cast to short brings back the sign of the 8.8 parameters; 0xFF00 becomes -256,
            // one map dot backwards.
            for (int i = 0; i < 4; ++i)
                m_parameters[i] = (short)TargetRegisters::Read(machine, affine + 2 * i, 2);
            // 28-bit two's complement numbers with 8 fraction bits.
            m_referenceX = (LONG)(TargetRegisters::Read(machine, reference, 4) << 4) >> 4;
            // Shifting left by 4 moves bit 27 into the sign bit, and the signed shift back spreads
            // it: 0x0FFFFF00 becomes -256, or -1.0 map dots.
            m_referenceY = (LONG)(TargetRegisters::Read(machine, reference + 4, 4) << 4) >> 4;
        }
    }
    int Priority() const { return m_layer.Priority(); }
    int Bg() const { return m_bg; }
    // Returns false where the layer shows nothing, either outside an unwrapped affine map or on a
    // transparent dot; colour is then left unchanged.
    bool Dot(int x, int y, WORD& colour) const
    {
        const int width = m_layer.Width(), height = m_layer.Height();
        int mx = 0, my = 0;
        if (m_layer.GetKind() == CTargetBgLayer::Text) {
            // Text layers wrap whatever the wrap bit says. With a scroll of 100 on a map 256 wide,
            // screen dot 250 takes map dot 94.
            mx = (x + m_scrollX) % width;
            my = (y + m_scrollY) % height;
        } else {
            // Parameters A, B, C, D: the map steps per screen dot to the right (A, C) and per
            // line down (B, D), in 8.8 fixed point.
            mx = (int)((m_referenceX + (LONG)m_parameters[0] * x + (LONG)m_parameters[1] * y) >> 8);
            // The shift rounds down rather than toward zero, so a position just left of or above
            // the map becomes -1 and fails the range test instead of landing on dot 0.
            my = (int)((m_referenceY + (LONG)m_parameters[2] * x + (LONG)m_parameters[3] * y) >> 8);
            if (m_wraps) {
                // The remainder of a negative number is negative in C++, so the width is added and
                // the remainder taken again: -3 on a width of 256 becomes 253.
                mx = ((mx % width) + width) % width;
                my = ((my % height) + height) % height;
            } else if (mx < 0 || mx >= width || my < 0 || my >= height) {
                return false;
            }
        }
        return m_layer.Dot(mx, my, colour);
    }

private:
    // The layer keeps a pointer to the TargetMemory it was built from, which must therefore
    // outlive this object; in Compose both are locals and the memory is declared first.
    CTargetBgLayer m_layer;
    int m_bg;
    int m_scrollX = 0, m_scrollY = 0;
    bool m_wraps = false;
    short m_parameters[4] = {};
    LONG m_referenceX = 0, m_referenceY = 0;
};

// Window w's bounds: from (high byte) up to (low byte), wrapping round when the first is
// above the second.
bool InsideBounds(int at, WORD bounds)
{
    // Bounds of 0xF010 wrap and cover 240 upward together with 0 to 15. Equal ends make an empty
    // window.
    const int from = bounds >> 8, to = bounds & 0xFF;
    return from <= to ? at >= from && at < to : at >= from || at < to;
}

// Channel 0 is the lowest five bits; FromChannels packs in the same order and expects values of 0
// to 31, as larger ones would spill into the next channel.
int Channel(WORD colour, int channel) { return (colour >> (5 * channel)) & 31; }
WORD FromChannels(const int channels[3])
{
    return (WORD)(channels[0] | (channels[1] << 5) | (channels[2] << 10));
}

// The weights are sixteenths and may add up to more than 16, hence the limit: 20 at 8 with 31 at
// 12 gives 532 >> 4 = 33, cut to 31.
WORD Blend(WORD first, WORD second, int eva, int evb)
{
    int channels[3];
    for (int c = 0; c < 3; ++c)
        channels[c] = std::min(31, (Channel(first, c) * eva + Channel(second, c) * evb) >> 4);
    return FromChannels(channels);
}

// evy must be 0 to 16, which the callers ensure, or a channel would leave its range. With evy 8 a
// channel of 10 goes up to 20 or down to 5; 16 gives full white or black.
WORD Brighten(WORD colour, int evy, bool up)
{
    int channels[3];
    for (int c = 0; c < 3; ++c) {
        const int v = Channel(colour, c);
        channels[c] = up ? v + (((31 - v) * evy) >> 4) : v - ((v * evy) >> 4);
    }
    return FromChannels(channels);
}
}  // namespace

// Memory and the main registers are read once, the BGs are set up and the OBJs drawn for the whole
// screen. Then each dot is settled in a fixed order: window, two front-most layers, colour effect,
// master brightness.
void CTargetDisplay::Compose(const CTargetMachine& machine, std::vector<COLORREF>& pixels)
{
    const TargetMemory memory(machine);
    const TargetRegisters registers(machine);
    const DWORD display = registers.display;

    std::vector<ShownBg> bgs;
    for (int bg = 0; bg < 4; ++bg)
        if (LayerShown(display, bg) && !(bg == 0 && ((display >> 3) & 1)))
            bgs.emplace_back(machine, registers, memory, bg);
    // In front first: by priority, a lower BG number first among equals.
    std::stable_sort(bgs.begin(), bgs.end(),
                     [](const ShownBg& a, const ShownBg& b) { return a.Priority() < b.Priority(); });
    // Allocated even when OBJs are off, because the dot loop reads it regardless; untouched dots
    // are not opaque and add nothing.
    std::vector<ObjDot> objs((size_t)kWidth * kHeight);
    const bool objsShown = LayerShown(display, 4);
    if (objsShown)
        DrawObjs(machine, registers, memory, objs);

    const bool window0 = ((display >> 13) & 1) != 0, window1 = ((display >> 14) & 1) != 0,
               objWindow = ((display >> 15) & 1) != 0;
    // Window 0 has the low half and window 1 the high half of both bounds registers.
    const DWORD horizontal = TargetRegisters::Read(machine, kWindowHorizontal, 4);
    const DWORD vertical = TargetRegisters::Read(machine, kWindowVertical, 4);
    const WORD inside = (WORD)TargetRegisters::Read(machine, kInsideWindow, 2);
    const WORD outside = (WORD)TargetRegisters::Read(machine, kOutsideWindow, 2);
    const WORD effect = (WORD)TargetRegisters::Read(machine, kColourEffect, 2);
    const WORD alpha = (WORD)TargetRegisters::Read(machine, kAlphaBlending, 2);
    // The fields have five bits, but the effects work in sixteenths, so values from 17 to 31 count
    // as 16.
    const int eva = std::min(16, alpha & 31), evb = std::min(16, (alpha >> 8) & 31);
    const int evy = std::min(16, (int)TargetRegisters::Read(machine, kBrightness, 2) & 31);
    const WORD master = (WORD)TargetRegisters::Read(machine, kMasterBrightness, 2);
    const int effectMode = (effect >> 6) & 3;
    const WORD backdrop = memory.Backdrop();

    pixels.assign((size_t)kWidth * kHeight, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const ObjDot& obj = objs[(size_t)y * kWidth + x];
            // The layers and the effects this dot's window lets through.
            int allowed = 0x3F;
            // With no window on, the dot keeps 0x3F: bits 0 to 4 for the layers and bit 5 for the
            // effects. Otherwise the first match decides, in the order window 0, window 1, OBJ
            // window, outside.
            if (window0 || window1 || objWindow) {
                if (window0 && InsideBounds(x, (WORD)horizontal) && InsideBounds(y, (WORD)vertical))
                    allowed = inside & 0x3F;
                else if (window1 && InsideBounds(x, (WORD)(horizontal >> 16)) &&
                         InsideBounds(y, (WORD)(vertical >> 16)))
                    allowed = (inside >> 8) & 0x3F;
                else if (objWindow && objsShown && obj.window)
                    allowed = (outside >> 8) & 0x3F;
                else
                    allowed = outside & 0x3F;
            }
            // The two front-most layers with a colour here; the backdrop behind them all.
            int layers[2] = {kBackdropLayer, kBackdropLayer};
            WORD colours[2] = {backdrop, backdrop};
            bool translucent = false;
            int found = 0;
            // Two layers are enough, since blending mixes just the front one with the one behind
            // it. Within a priority the OBJ comes first, then the BGs in the number order the
            // stable sort kept.
            for (int priority = 0; priority < 4 && found < 2; ++priority) {
                if (obj.opaque && obj.priority == priority && (allowed & (1 << kObjLayer))) {
                    // A translucent OBJ forces blending only as the front-most layer; behind
                    // another layer it is an ordinary second colour.
                    translucent = found == 0 && obj.translucent;
                    layers[found] = kObjLayer;
                    colours[found++] = obj.colour;
                }
                for (const ShownBg& bg : bgs) {
                    // Several BGs may share a priority, so the count is tested here as well;
                    // without it a third one would be written past the end of both arrays.
                    if (found == 2 || bg.Priority() != priority || !(allowed & (1 << bg.Bg())))
                        continue;
                    WORD colour = 0;
                    if (bg.Dot(x, y, colour)) {
                        layers[found] = bg.Bg();
                        colours[found++] = colour;
                    }
                }
            }
            WORD shown = colours[0];
            // Bits 0 to 5 name the layers an effect may start from and bits 8 to 13 those it may
            // blend with. BG1 over the backdrop needs bits 1 and 13.
            const bool first = (effect >> layers[0]) & 1, second = (effect >> (8 + layers[1])) & 1;
            if (allowed & 0x20) {
                // A translucent OBJ blends in whatever effect mode, without its own first-layer
                // bit, but the layer behind must still be selected. If it is not, the OBJ can
                // still take the brightness effect below.
                if ((translucent || effectMode == 1) && (translucent || first) && second)
                    shown = Blend(colours[0], colours[1], eva, evb);
                else if ((effectMode == 2 || effectMode == 3) && first)
                    shown = Brighten(colours[0], evy, effectMode == 2);
            }
            // Comes last and ignores windows and layer bits, so it also changes dots that the
            // effects left alone. Modes 0 and 3 leave the colour as it is.
            const int masterMode = (master >> 14) & 3;
            if (masterMode == 1 || masterMode == 2)
                shown = Brighten(shown, std::min(16, master & 31), masterMode == 1);
            pixels[(size_t)y * kWidth + x] = FromBgr555(shown);
        }
    }
}

BOOL CTargetDisplay::Write(const CTargetMachine& machine, const std::string& path)
{
    std::vector<COLORREF> pixels;
    Compose(machine, pixels);
    return CTargetPicture::WriteBitmap(path, kWidth, kHeight, pixels);
}
