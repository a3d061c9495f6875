/*
 * Turns the stored integer settings into a plain struct of flags, taking nonzero as true, and
 * flips the Character Select entry. Both functions fetch the settings on each call, so a toggle
 * shows at the next read; without settings one returns the defaults and the other does nothing.
 */
#include "CellEditOptions.h"

#include "docbase/EditorContext.h"
#include "docbase/Settings.h"

CellEditOptions ReadCellEditOptions()
{
    CellEditOptions o;
    const CSettings* s = EditorSettings();
    if (s == nullptr)
        return o;
    o.dragAsSelection = s->m_objOption[CSettings::ObjDropAsSelection] != 0;
    o.pasteSameLocation = s->m_objOption[CSettings::ObjPasteSameLocation] != 0;
    o.pasteInFront = s->m_objOption[CSettings::ObjPasteInFront] != 0;
    o.activateOnDrop = s->m_defaultWindow[CSettings::DwActivateOnDrop] != 0;
    o.rightClickZoomOut = s->m_rButtonOption[CSettings::RButtonZoomOut] != 0;
    o.singleKeyZoom = s->m_shortCutOption[CSettings::ShortCutZoomKeys] != 0;
    o.characterSelect = s->m_trackingMode[CSettings::TrackCell] != 0;
    return o;
}

void ToggleCellCharacterSelect()
{
    if (CSettings* s = EditorSettings())
        s->m_trackingMode[CSettings::TrackCell] = s->m_trackingMode[CSettings::TrackCell] ? 0 : 1;
}
