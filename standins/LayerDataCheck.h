// LayerDataCheck.h - CLayerDataCheck, the layer data of a run as the target expects it,
// between the window and effect registers and the affine parameters:
//   the BG palette (optional), then for each BG layer in rising BG number its characters and
//   its screen (each optional), its position (a scroll offset, or reference point X and Y)
//   and its extended palette (optional);
//   then for each OBJ layer its palette and its characters (each optional) and, when both
//   came, the animation list followed by one placement for each of its k records, numbered
//   0, 1, 2...
// Memory data comes cut into pieces of 8160 bytes; a piece that goes on where a whole piece
// ended belongs to the same data. The order is checked as the messages come; where each BG
// layer's characters, screen and extended palette went is held at the end of the run against
// the places the run's display control and BG controls name.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CLayerDataCheck
{
public:
    // A run's layer data begins.
    void Begin();
    // The next message of the layer data: its type; for a write its address, n and data; for
    // an animation list its k, for a placement its index (count). Why it is out of order, or
    // an empty text.
    std::string Next(WORD type, DWORD address, DWORD n, DWORD count);
    // The layer data ended (the first affine parameter came): what is still missing.
    std::string End();
    // The run ended with these display control and BG controls: the BG layers' writes held
    // against the places they name.
    std::string Judge(DWORD display, const WORD controls[4]) const;

private:
    // Memory data of consecutive pieces.
    struct Data {
        DWORD start = 0;
        DWORD size = 0;
    };
    struct BgLayer {
        int bg = 0;
        std::vector<Data> data;  // characters and screen, as they came before the position
        bool extended = false;
        DWORD extendedStart = 0;
    };
    struct ObjLayer {
        bool palette = false;
        bool characters = false;
        bool list = false;
        DWORD k = 0;
        DWORD placements = 0;
    };
    enum Kind { None, BgPalette, BgData, BgExtended, ObjPalette, ObjCharacters, Other };

    std::string MemoryWrite(DWORD address, DWORD n);
    std::string Position(int bg, bool reference);
    std::string StartObjPart();
    std::string EndObjLayer();

    bool m_bgPalette = false;
    std::vector<Data> m_pending;  // BG layer data whose position has not come yet
    std::vector<BgLayer> m_layers;
    int m_referenceDue = -1;  // the BG whose reference point Y must come next
    bool m_positionLast = false;
    bool m_inObj = false;
    ObjLayer m_obj;
    // The last memory piece, which the next may go on from.
    Kind m_lastKind = None;
    DWORD m_lastEnd = 0;
    bool m_lastWhole = false;
};
