// LayerDataCheck.cpp - the order and the places of a run's layer data.
#include "LayerDataCheck.h"

#include "standins/TargetWire.h"
#include "standins/ViewerStandin.h"

namespace {
using namespace TargetWire;

// Checks one run's layer data message by message; each call returns a text naming what is wrong,
// empty when nothing is. Next passes memory writes to MemoryWrite and handles registers and
// animation messages itself. BG data waits in m_pending until Position moves it into a new entry
// of m_layers, while m_obj holds the OBJ layer being built. Begin comes first, then Next for each
// message, then End; Judge compares the collected BG addresses with the control values passed to
// it. A fault does not stop the check: the state moves on, so that later messages are still
// judged.
std::string Join(const std::string& first, const std::string& second)
{
    if (first.empty())
        return second;
    return second.empty() ? first : first + "; " + second;
}

// Compares the distance from base, not base + size, so a range near the top of the address space
// cannot wrap. The first test keeps the subtraction from going below zero.
bool Inside(DWORD address, DWORD base, DWORD size) { return address >= base && address - base < size; }

// The BG whose scroll offset (reference = false) or reference point X (reference = true) the
// register is, else -1; a reference point Y gives the BG with yOfReference set.
int PositionOf(DWORD address, bool& reference, bool& yOfReference)
{
    reference = yOfReference = false;
    // Four scroll registers, 4 bytes apart: offset 8 gives BG 2, while offset 6 is no register's
    // start and falls through.
    if (address >= kBgScrollOffset && address < kBgScrollOffset + 16 && (address - kBgScrollOffset) % 4 == 0)
        return (int)(address - kBgScrollOffset) / 4;
    // Only BG 2 and BG 3 have reference points, 0x10 apart: BG 3 has X at kBg2ReferenceX + 0x10
    // and Y at + 0x14.
    for (int bg = 2; bg < 4; ++bg) {
        const DWORD x = kBg2ReferenceX + (DWORD)(bg - 2) * 0x10;
        if (address == x || address == x + 4) {
            reference = true;
            yOfReference = address == x + 4;
            return bg;
        }
    }
    return -1;
}
}  // namespace

// Assigning a fresh object returns every field to its initializer in the class, so a new field
// needs no line here.
void CLayerDataCheck::Begin() { *this = CLayerDataCheck(); }

std::string CLayerDataCheck::Next(WORD type, DWORD address, DWORD n, DWORD count)
{
    // Memory writes leave before the resets below, because MemoryWrite still needs the last piece,
    // the last position and the Y that is due.
    if (type == kMemoryWrite)
        return MemoryWrite(address, n);
    // A message of another type ends the memory data: a later piece at m_lastEnd begins new data.
    m_lastKind = None;
    m_positionLast = false;
    bool reference = false, y = false;
    const int bg = type == kRegisterWrite ? PositionOf(address, reference, y) : -1;
    // Taken and cleared at once, since Y may only be the very next message; a missing Y is thus
    // reported once.
    const int due = m_referenceDue;
    m_referenceDue = -1;
    // Y completes the position that X began, and only now may the layer's extended palette follow.
    if (y && due == bg) {
        m_positionLast = true;
        return std::string();
    }
    std::string fault;
    if (due >= 0)
        fault = ViewerStandin::Format("order: BG %d's reference point Y did not follow its X", due);
    if (y)
        return Join(fault, ViewerStandin::Format("order: BG %d's reference point Y without its X", bg));
    if (bg >= 0)
        return Join(fault, Position(bg, reference));
    if (type == kAnimationList) {
        std::string missing;
        if (!m_inObj || !m_obj.palette)
            missing = "palette";
        if (!m_inObj || !m_obj.characters)
            missing += missing.empty() ? "characters" : " and characters";
        if (!missing.empty())
            fault = Join(fault, "order: the animation list before its OBJ layer's " + missing);
        else if (m_obj.list)
            fault = Join(fault, "order: a second animation list in one OBJ layer");
        // Set even after a fault, so that the placements which follow are counted against this
        // list.
        m_inObj = true;
        m_obj.list = true;
        m_obj.k = count;
        m_obj.placements = 0;
        return fault;
    }
    if (type == kAnimationPlacement) {
        if (!m_inObj || !m_obj.list)
            return Join(fault, "order: a placement before the animation list");
        // Counts placements by arrival, not by their own index. With k = 2 the messages due are 0
        // and 1; a third finds due = 2 and is reported as beyond the list, whatever index it
        // carries.
        const DWORD due = m_obj.placements++;
        if (due >= m_obj.k)
            return Join(fault, ViewerStandin::Format("placements: placement %lu of an animation list of %lu",
                                                     (unsigned long)count, (unsigned long)m_obj.k));
        if (count != due)
            return Join(fault, ViewerStandin::Format("placements: placement %lu where placement %lu was due",
                                                     (unsigned long)count, (unsigned long)due));
        return fault;
    }
    return fault;
}

std::string CLayerDataCheck::MemoryWrite(DWORD address, DWORD n)
{
    // Only a piece of full length can be continued. With pieces of 8160 bytes, 20000 bytes come as
    // 8160, 8160 and 3680; after the short last piece even the adjoining address begins new data.
    // This must be worked out before the next two lines overwrite the old end.
    const bool goesOn = m_lastKind != None && m_lastWhole && address == m_lastEnd;
    m_lastEnd = address + n;
    m_lastWhole = n == kMaxMemoryPiece;
    if (goesOn) {
        // BG data that came after OBJ data was reported without an entry in m_pending, so there
        // may be nothing to extend.
        if (m_lastKind == BgData && !m_pending.empty())
            m_pending.back().size += n;
        return std::string();
    }
    std::string fault;
    if (m_referenceDue >= 0) {
        fault =
            ViewerStandin::Format("order: BG %d's reference point Y did not follow its X", m_referenceDue);
        m_referenceDue = -1;
    }
    // Read and cleared together: only the data directly after a position may be that layer's
    // extended palette.
    const bool positionLast = m_positionLast;
    m_positionLast = false;
    if (address == kBgPalette) {
        // The kind is set before the fault checks here and in the branches below, so that further
        // pieces of faulty data go on from it without a second report.
        m_lastKind = BgPalette;
        if (m_bgPalette)
            return Join(fault, "order: a second BG palette");
        m_bgPalette = true;
        if (m_inObj || !m_pending.empty() || !m_layers.empty())
            return Join(fault, "order: the BG palette after the layers' data");
        return fault;
    }
    if (Inside(address, kBgVram, 0x100000)) {
        m_lastKind = BgData;
        if (m_inObj)
            return Join(fault, "order: BG layer data after the OBJ layers' data");
        Data data;
        data.start = address;
        data.size = n;
        m_pending.push_back(data);
        return fault;
    }
    if (Inside(address, kBgExtendedPalette, 4 * kExtendedPaletteSize)) {
        m_lastKind = BgExtended;
        if (m_inObj)
            return Join(fault, "order: a BG extended palette after the OBJ layers' data");
        // Refuses data that does not directly follow a complete position, and a second extended
        // palette for the same layer.
        if (!positionLast || m_layers.empty() || m_layers.back().extended)
            return Join(fault, "order: a BG extended palette not right after its layer's position");
        m_layers.back().extended = true;
        m_layers.back().extendedStart = address;
        return fault;
    }
    if (address == kObjPalette || address == kObjExtendedPalette) {
        m_lastKind = ObjPalette;
        fault = Join(fault, StartObjPart());
        // Nothing marks the end of an OBJ layer, so a palette arriving when the layer already has
        // some part begins the next one. Characters followed by a palette therefore count as two
        // layers.
        if (m_obj.palette || m_obj.characters || m_obj.list)
            fault = Join(fault, EndObjLayer());
        m_obj.palette = true;
        return fault;
    }
    if (address == kObjCharacters) {
        m_lastKind = ObjCharacters;
        fault = Join(fault, StartObjPart());
        // A palette alone does not end the layer here, since characters normally follow it.
        if (m_obj.characters || m_obj.list)
            fault = Join(fault, EndObjLayer());
        m_obj.characters = true;
        return fault;
    }
    m_lastKind = Other;
    return Join(fault, ViewerStandin::Format("place: a memory write at 0x%08lX, where no layer data begins",
                                             (unsigned long)address));
}

std::string CLayerDataCheck::Position(int bg, bool reference)
{
    if (bg < 0)
        return std::string();
    std::string fault;
    if (m_inObj)
        fault = ViewerStandin::Format("order: BG %d's position after the OBJ layers' data", bg);
    else if (!m_layers.empty() && m_layers.back().bg >= bg)
        fault = ViewerStandin::Format("order: BG %d's data after BG %d's", bg, m_layers.back().bg);
    BgLayer layer;
    layer.bg = bg;
    // Hands the waiting data to this layer and leaves m_pending empty for the next.
    layer.data.swap(m_pending);
    m_layers.push_back(layer);
    // A scroll offset is a whole position; a reference point X still waits for its Y.
    if (reference)
        m_referenceDue = bg;
    else
        m_positionLast = true;
    return fault;
}

std::string CLayerDataCheck::StartObjPart()
{
    // Only the first OBJ part goes further; by then all BG data must have been claimed by a
    // position.
    if (m_inObj)
        return std::string();
    m_inObj = true;
    if (m_pending.empty())
        return std::string();
    // Dropped once reported, so that End does not report it again.
    m_pending.clear();
    return "order: BG layer data without its layer's position";
}

std::string CLayerDataCheck::EndObjLayer()
{
    // Copied before the reset, because the count is judged on the old layer. Only too few
    // placements are reported here, such as 2 for k = 3; Next has already reported those beyond k.
    const ObjLayer layer = m_obj;
    m_obj = ObjLayer();
    if (layer.list && layer.placements < layer.k)
        return ViewerStandin::Format("placements: the animation list has %lu records, %lu placements came",
                                     (unsigned long)layer.k, (unsigned long)layer.placements);
    return std::string();
}

std::string CLayerDataCheck::End()
{
    std::string fault;
    if (m_referenceDue >= 0)
        fault =
            ViewerStandin::Format("order: BG %d's reference point Y did not follow its X", m_referenceDue);
    m_referenceDue = -1;
    if (!m_pending.empty())
        fault = Join(fault, "order: BG layer data without its layer's position");
    // m_layers stays as it is, since Judge reads it after the run's last register.
    m_pending.clear();
    fault = Join(fault, EndObjLayer());
    m_lastKind = None;
    return fault;
}

std::string CLayerDataCheck::Judge(DWORD display, const WORD controls[4]) const
{
    std::string faults;
    for (const BgLayer& layer : m_layers) {
        const int bg = layer.bg;
        const DWORD characters = CharacterBaseOf(display, controls[bg]);
        const DWORD screen = ScreenBaseOf(display, controls[bg]);
        bool charactersCame = false, screenCame = false;
        for (const Data& data : layer.data) {
            // Characters and screen may have the same base. The first write there then counts as
            // characters, the second as the screen, and a third is reported as written twice.
            if (data.start == characters && !charactersCame && !screenCame) {
                charactersCame = true;
            } else if (data.start == screen && !screenCame) {
                screenCame = true;
            } else if (data.start == characters && !charactersCame) {
                // Reached only when the screen came first: the address is right but the order is
                // not, and the characters still count as written.
                charactersCame = true;
                faults =
                    Join(faults, ViewerStandin::Format("order: BG %d's characters after its screen", bg));
            } else if (data.start == characters || data.start == screen) {
                faults = Join(faults, ViewerStandin::Format("order: BG %d's %s written twice", bg,
                                                            data.start == screen ? "screen" : "characters"));
            } else {
                faults = Join(faults, ViewerStandin::Format(
                                          "place: BG %d's data written at 0x%08lX, where the run's display "
                                          "control and BG control put neither its characters (0x%08lX) nor "
                                          "its screen (0x%08lX)",
                                          bg, (unsigned long)data.start, (unsigned long)characters,
                                          (unsigned long)screen));
            }
        }
        if (layer.extended) {
            // The slot depends on the BG control as well as the BG number, so the address can only
            // be judged once the controls are known.
            const int slot = ExtendedPaletteSlot(bg, controls[bg]);
            if (layer.extendedStart != ExtendedPaletteAddress(slot))
                faults =
                    Join(faults, ViewerStandin::Format("place: BG %d's extended palette written at 0x%08lX, "
                                                       "its BG control names slot %d (0x%08lX)",
                                                       bg, (unsigned long)layer.extendedStart, slot,
                                                       (unsigned long)ExtendedPaletteAddress(slot)));
        }
    }
    return faults;
}
