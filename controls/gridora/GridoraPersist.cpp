// The grid palette control's persistent state: version 1.4 with its older forms.
#include "GridoraCtrl.h"
#include "GridoraGuids.h"

#include <cstdio>

namespace {

// The major number sits in the high word and the minor in the low one, so versions of the same
// major compare with plain >=: a 1.2 state, 0x00010002, passes the tests for 1.1 and 1.2 and fails
// those for 1.3 and 1.4.
const DWORD kVersion = MAKELONG(kGridoraLibMinor, kGridoraLibMajor);  // 0x00010004
const DWORD kVersionDisplayColours = 0x00010001;
const DWORD kVersionSelectMode = 0x00010002;
const DWORD kVersionRestoreSelections = 0x00010003;
const DWORD kVersionKeepSelection = 0x00010004;
const unsigned long kDefaultColour = 0x808080;

// A loaded count or grid size outside 0..32767 cannot be a 16-bit one: it counts as missing.
long InShortRange(long value) { return value >= 0 && value <= 0x7FFF ? value : 0; }

}  // namespace

// Loading and saving name the properties in the same order; keep it so, because a stream-based
// exchange matches values by position. The loading branch returns early, and saving goes on below
// it.
void CGridoraCtrl::DoPropExchange(CPropExchange* px)
{
    px->ExchangeVersion(kVersion);
    const bool loading = px->IsLoading() != FALSE;
    const DWORD version = loading ? px->GetVersion() : kVersion;
    // A state of another major version has a layout this control cannot know: everything
    // after the version takes its loading default.
    if (loading && HIWORD(version) != kGridoraLibMajor)
        px->MarkShort();
    COleControl::DoPropExchange(px);

    // The exchange works on local copies, so a loaded size reaches its member after the range
    // check and not before.
    long max = m_max, columns = m_columns, rows = m_rows, offset = m_offset, style = m_style;
    PX_Long(px, "max", max, 0);
    PX_Long(px, "size.cx", columns, 0);
    PX_Long(px, "size.cy", rows, 0);
    PX_Long(px, "offset", offset, 0);
    PX_Long(px, "style", style, 60);
    BOOL lineDraw = m_enableLineDraw, insertMode = m_enableInsertMode, shadow = m_enableShadowPalette;
    // The current flag is the default, so a state without the value leaves the flag as it is.
    PX_Bool(px, "EnableLineDraw", lineDraw, m_enableLineDraw);
    PX_Bool(px, "EnableInsertMode", insertMode, m_enableInsertMode);
    PX_Bool(px, "EnableShadowPalette", shadow, m_enableShadowPalette);

    char key[32];
    if (loading) {
        m_style = style;
        m_enableLineDraw = lineDraw;
        m_enableInsertMode = insertMode;
        m_enableShadowPalette = shadow;
        // A stored 70000 becomes 0 here; cutting it to 16 bits would give a plausible but wrong
        // 4464.
        m_columns = InShortRange(columns);
        m_rows = InShortRange(rows);
        m_offset = InShortRange(offset);
        // Must come before the colour loops, which run up to m_max and index both colour arrays.
        SetPaletteSize(static_cast<short>(InShortRange(max)));
        for (int i = 0; i < m_max; ++i) {
            unsigned long colour = kDefaultColour;
            std::snprintf(key, sizeof key, "color%d", i);
            PX_ULong(px, key, colour, kDefaultColour);
            m_colors[i] = static_cast<uint32_t>(colour);
            // A 1.0 state has no display colours, so they start out equal to the palette colours;
            // from 1.1 on the next loop replaces them.
            m_winColors[i] = static_cast<COLORREF>(colour);
        }
        if (version >= kVersionDisplayColours) {
            for (int i = 0; i < m_max; ++i) {
                unsigned long colour = kDefaultColour;
                std::snprintf(key, sizeof key, "wincol%d", i);
                PX_ULong(px, key, colour, kDefaultColour);
                m_winColors[i] = static_cast<COLORREF>(colour);
            }
        }
        if (version >= kVersionSelectMode) {
            short mode = m_selectMode;
            PX_Short(px, "SelectMode", mode, m_selectMode);
            // A mode outside 0..2 is ignored and the current one stays.
            if (mode >= 0 && mode <= 2)
                m_selectMode = mode;
        }
        // The flag is read from 1.3 on but decides in a 1.3 state alone, where TRUE becomes 1. A
        // 1.4 state still holds it, and nKeepSelection then gives the value.
        BOOL restore = m_nKeepSelection != 0;
        if (version >= kVersionRestoreSelections)
            PX_Bool(px, "bRestoreSelections", restore, m_nKeepSelection != 0);
        if (version >= kVersionKeepSelection) {
            short keep = m_nKeepSelection;
            PX_Short(px, "nKeepSelection", keep, m_nKeepSelection);
            if (keep >= 0 && keep <= 2)
                m_nKeepSelection = keep;
        } else if (version >= kVersionRestoreSelections) {
            m_nKeepSelection = restore ? 1 : 0;
        }
        // The entries changed: no selection refers to the old ones.
        m_selAnchor = m_selEnd = -1;
        // With 16 entries a selector of 15 stays and one of 16 becomes -1.
        for (int& selector : m_selectors)
            if (selector >= m_max)
                selector = -1;
        RecalcLayout();
        InvalidateControl();
        return;
    }

    for (int i = 0; i < m_max; ++i) {
        unsigned long colour = m_colors[i];
        std::snprintf(key, sizeof key, "color%d", i);
        PX_ULong(px, key, colour, kDefaultColour);
    }
    for (int i = 0; i < m_max; ++i) {
        unsigned long colour = m_winColors[i];
        std::snprintf(key, sizeof key, "wincol%d", i);
        PX_ULong(px, key, colour, kDefaultColour);
    }
    short mode = m_selectMode;
    PX_Short(px, "SelectMode", mode, 0);
    // The flag form of nKeepSelection: both 1 and 2 are written as TRUE.
    BOOL restore = m_nKeepSelection != 0 ? TRUE : FALSE;
    PX_Bool(px, "bRestoreSelections", restore, FALSE);
    short keep = m_nKeepSelection;
    PX_Short(px, "nKeepSelection", keep, 0);
}
