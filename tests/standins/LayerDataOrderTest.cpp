// The layer data of a run as the simulated target judges it, driven with runs crafted from the
// stand-in's own table of the wire: a sound run of BG layers (two sharing their characters, one
// with an extended palette, one affine) and an OBJ layer with its animation list passes; data
// written away from the places the run's display control and BG controls name, data out of
// each layer's order, and placements that do not match the list are each logged as a violation
// of the message that shows them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CraftedCells.h"
#include "CraftedRuns.h"
#include "standins/TargetMachine.h"
#include "standins/TargetWire.h"
#include "support/TempFiles.h"

namespace {
using namespace TargetWire;

// BG mode 1 (BG3 affine), BG0, BG1, BG3 and the OBJs shown, characters at offset 1 (64 KB),
// screens at offset 0, BG extended palettes.
const DWORD kDisplay = 0x40011B01u | (1u << 24);
// BG0: 256 colours, characters in block 0, screen in block 28, extended palette slot 2;
// BG1: the same characters, screen in block 30; BG3: characters in block 2, screen in block 24.
const WORD kControls[4] = {(WORD)((1 << 7) | (28 << 8) | (1 << 13)), (WORD)(1 | (30 << 8)), 0,
                           (WORD)(2 | (2 << 2) | (24 << 8))};

// The parts of the layer data a case may change, each sent as a whole.
struct LayerData {
    DWORD bg0Characters = 0x06010000, bg0Screen = 0x0600E000, bg0Extended = 0x06FF4000;
    DWORD bg1Screen = 0x0600F000;
    DWORD bg3Characters = 0x06018000, bg3Screen = 0x0600C000;
    // The order of the parts (letters below); the default is the sound one.
    std::string order = "P abcd fg hij OQLxy";
    int placements = 2;       // of the list's two records
    WORD firstPlacement = 0;  // the index the first placement names
};

std::vector<BYTE> Filled(size_t size, BYTE value) { return std::vector<BYTE>(size, value); }

// A whole run with the layer data in the order the letters say:
//   P BG palette; a BG0 characters, b BG0 screen, c BG0 scroll, d BG0 extended palette;
//   f BG1 screen, g BG1 scroll; h BG3 characters, i BG3 screen, j BG3 reference point;
//   O OBJ palette, Q OBJ characters, L the animation list, x and y its placements;
//   X BG3 reference point X alone.
CraftedRun MakeRun(const LayerData& data, const std::string (&names)[4])
{
    CraftedRun run;
    run.Head(kDisplay);
    int placed = 0;
    for (char part : data.order) {
        switch (part) {
        case 'P': run.Memory(kBgPalette, Filled(512, 1)); break;
        case 'a': run.Memory(data.bg0Characters, Filled(0x10000, 2)); break;
        case 'b': run.Memory(data.bg0Screen, Filled(2048, 0)); break;
        case 'c': run.Scroll(0, 0, 0); break;
        case 'd': run.Memory(data.bg0Extended, Filled(8192, 3)); break;
        case 'f': run.Memory(data.bg1Screen, Filled(2048, 0)); break;
        case 'g': run.Scroll(1, -8, 4); break;
        case 'h': run.Memory(data.bg3Characters, Filled(0x4000, 4)); break;
        case 'i': run.Memory(data.bg3Screen, Filled(256, 1)); break;
        case 'j': run.Reference(3, 16, -8); break;
        case 'X': run.Register(kBg2ReferenceX + 0x10, 4, 0); break;
        case 'O': run.Memory(kObjPalette, Filled(512, 5)); break;
        case 'Q': run.Memory(kObjCharacters, Filled(0x8000, 6)); break;
        case 'L': run.List(names, {{0, 0}, {1, 0}}); break;
        case 'x':
        case 'y':
            if (placed < data.placements)
                run.Placement((short)(16 * placed), 8, (WORD)(placed == 0 ? data.firstPlacement : placed));
            ++placed;
            break;
        default: break;
        }
    }
    for (; placed < data.placements; ++placed)
        run.Placement(0, 0, (WORD)placed);
    run.Tail(kDisplay, kControls);
    return run;
}

class LayerDataOrder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteConvertedCells(m_folder, CraftCellFile({{CraftedObj()}, {CraftedObj()}}, {0, 1}), m_names);
    }
    // The violations the target logs for the run, each with the type of its message.
    std::vector<std::string> Violations(const LayerData& data)
    {
        CTargetMachine machine;
        const CraftedRun run = MakeRun(data, m_names);
        const std::vector<std::string> violations = run.Feed(machine);
        std::vector<std::string> found;
        for (size_t i = 0; i < violations.size(); ++i)
            if (!violations[i].empty())
                found.push_back(std::to_string(U16(run.Messages()[i].data())) + ": " + violations[i]);
        EXPECT_EQ(machine.GetCompletedRuns(), 1);
        return found;
    }

    TempFolder m_folder;
    std::string m_names[4];
};

struct Case {
    const char* name;
    std::function<void(LayerData&)> change;
    // The first violation logged, after the type of its message (one message may carry more
    // than one); alone: the only message with one (a fault that leaves the rest of the run out
    // of step is logged again where that shows).
    const char* violation;
    bool alone = true;
};

void Check(const std::vector<std::string>& found, const Case& c)
{
    ASSERT_FALSE(found.empty());
    const std::string expected = c.violation;
    const size_t type = expected.find(": ") + 2;
    EXPECT_EQ(found[0].compare(0, type, expected, 0, type), 0) << found[0];
    EXPECT_NE(found[0].find(expected.substr(type)), std::string::npos) << found[0];
    if (c.alone) {
        EXPECT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
    }
}
}  // namespace

TEST_F(LayerDataOrder, ASoundRunOfSharedCharactersExtendedPalettesAnAffineLayerAndAnimationsPasses)
{
    EXPECT_EQ(Violations(LayerData()), std::vector<std::string>());
    // Without the BG palette, the extended palette and the OBJ palette's list, still in order.
    LayerData fewer;
    fewer.order = "abc fg hij Q";
    fewer.placements = 0;
    EXPECT_EQ(Violations(fewer), std::vector<std::string>());
}

TEST_F(LayerDataOrder, DataWrittenAwayFromThePlacesTheRunsRegistersNameIsAViolation)
{
    // Each is found when the BG controls, the run's last message, say where the data belonged.
    const Case cases[] = {
        {"characters in the next block", [](LayerData& d) { d.bg0Characters += 0x4000; },
         "259: place: BG 0's data written at 0x06014000"},
        {"characters at the offset of the screens", [](LayerData& d) { d.bg3Characters -= 0x10000; },
         "259: place: BG 3's data written at 0x06008000"},
        {"a screen in another BG's block", [](LayerData& d) { d.bg1Screen = 0x0600E000; },
         "259: place: BG 1's data written at 0x0600E000"},
        {"an affine map in the wrong block", [](LayerData& d) { d.bg3Screen += 0x800; },
         "259: place: BG 3's data written at 0x0600C800"},
        {"the extended palette in BG0's own slot", [](LayerData& d) { d.bg0Extended = 0x06FF0000; },
         "259: place: BG 0's extended palette written at 0x06FF0000, its BG control names slot 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerData data;
        c.change(data);
        Check(Violations(data), c);
    }
}

TEST_F(LayerDataOrder, LayerDataOutOfEachLayersOrderIsAViolation)
{
    const Case cases[] = {
        {"a screen before its characters", [](LayerData& d) { d.order = "P bacd fg hij OQLxy"; },
         "259: order: BG 0's characters after its screen"},
        {"an extended palette before the position", [](LayerData& d) { d.order = "P abdc fg hij OQLxy"; },
         "261: order: a BG extended palette not right after its layer's position"},
        {"the BG palette after a layer's data", [](LayerData& d) { d.order = "abcd P fg hij OQLxy"; },
         "261: order: the BG palette after the layers' data"},
        {"BG3 before BG1", [](LayerData& d) { d.order = "P abcd hij fg OQLxy"; },
         "259: order: BG 1's data after BG 3's"},
        {"BG data after the OBJ layer's", [](LayerData& d) { d.order = "P abcd fg OQLxy hij"; },
         "261: order: BG layer data after the OBJ layers' data", false},
        {"a layer's data without its position", [](LayerData& d) { d.order = "P abcd fg hi OQLxy"; },
         "261: order: BG layer data without its layer's position"},
        {"reference point X without Y", [](LayerData& d) { d.order = "P abcd fg hiX OQLxy"; },
         "261: order: BG 3's reference point Y did not follow its X"},
        {"the list before the OBJ characters", [](LayerData& d) { d.order = "P abcd fg hij OLQxy"; },
         "512: order: the animation list before its OBJ layer's characters", false},
        {"the OBJ characters before the palette", [](LayerData& d) { d.order = "P abcd fg hij QOLxy"; },
         "512: order: the animation list before its OBJ layer's characters"},
        {"a placement before the list", [](LayerData& d) { d.order = "P abcd fg hij OQxLy"; },
         "519: order: a placement before the animation list", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerData data;
        c.change(data);
        Check(Violations(data), c);
    }
}

TEST_F(LayerDataOrder, PlacementsThatDoNotMatchTheListAreAViolation)
{
    const Case cases[] = {
        {"one placement missing", [](LayerData& d) { d.placements = 1; },
         "259: placements: the animation list has 2 records, 1 placements came"},
        {"none at all", [](LayerData& d) { d.placements = 0; },
         "259: placements: the animation list has 2 records, 0 placements came"},
        {"one too many", [](LayerData& d) { d.placements = 3; },
         "519: placements: placement 2 of an animation list of 2"},
        {"numbered out of order", [](LayerData& d) { d.firstPlacement = 1; },
         "519: placements: placement 1 where placement 0 was due"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerData data;
        c.change(data);
        Check(Violations(data), c);
    }
}
