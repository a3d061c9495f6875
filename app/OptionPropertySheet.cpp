// COptionPropertySheet: the nine option pages and their copy to and from the stored options.
#include "app/OptionPropertySheet.h"

#include "docbase/Settings.h"

// Carries the stored options into the option pages and back. LoadFrom fills the page fields before
// the sheet runs, the pages exchange them with their controls, and StoreTo writes them out once
// the user has accepted. The two are mirror images, so an option added to one needs its
// counterpart in the other, including any turning round of its sense. Grid elements go through a
// table that both directions share. No ranges are checked here: that is left to the pages.
COptionPropertySheet::COptionPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage < (UINT)PageCount ? iSelectPage : 0)
{
    // The order of these calls gives the page numbers that iSelectPage refers to: 0 is Project, 4
    // is Grid and 8 is Save. A start page out of range, including -1 turned into a UINT, opens
    // page 0.
    AddPage(&m_projectPage);
    AddPage(&m_cellPage);
    AddPage(&m_animationPage);
    AddPage(&m_windowPage);
    AddPage(&m_gridPage);
    AddPage(&m_rightClickPage);
    AddPage(&m_shortcutPage);
    AddPage(&m_undoPage);
    AddPage(&m_savePage);
}

namespace {

// Where each grid element lives in the stored options: the list (false: "GridOption",
// true: "GridOptionExt") and item of its switch, colour and size; -1 where it has none.
struct GridMapping {
    // Picks the list for the switch and means nothing when on is -1.
    bool onExt;
    int on;
    bool colorExt;
    // Has no -1 case: both copy loops use it untested, so every row must name a colour item.
    int color;
    // One flag serves both width and height, so the two must live in the same list.
    bool sizeExt;
    int width, height;
};

// Row i belongs to m_items[i] of the grid page, so the rows must keep the order of its elements. A
// single element may be spread over both lists: the first has its switch in GridOptionExt but its
// colour in GridOption. A row left out at the end would be zero-filled and so point at item 0 of
// GridOption instead of counting as absent.
const GridMapping kGridMapping[CGridPage::ElementCount] = {
    {true, CSettings::GridExtChrDotGridOn, false, CSettings::GridChrDotGridColor, false, -1, -1},
    {true, CSettings::GridExtChrGridOn, false, CSettings::GridChrGridColor, false,
     CSettings::GridChrGridWidth, CSettings::GridChrGridHeight},
    {true, CSettings::GridExtChrGuideOn, true, CSettings::GridExtChrGuideColor, true,
     CSettings::GridExtChrGuideWidth, CSettings::GridExtChrGuideHeight},
    {true, -1, true, CSettings::GridExtScrMaterialGridColor, false, -1, -1},
    {true, CSettings::GridExtScrCharGridOn, true, CSettings::GridExtScrCharGridColor, false, -1, -1},
    {true, CSettings::GridExtScrGuideOn, true, CSettings::GridExtScrGuideColor, false,
     CSettings::GridScrGuideWidth, CSettings::GridScrGuideHeight},
    {false, CSettings::GridScrFrameOn, false, CSettings::GridScrFrameColor, false,
     CSettings::GridScrFrameWidth, CSettings::GridScrFrameHeight},
    {true, CSettings::GridExtCellGridOn, true, CSettings::GridExtCellGridColor, true,
     CSettings::GridExtCellGridWidth, CSettings::GridExtCellGridHeight},
    {true, CSettings::GridExtCellDotGridOn, true, CSettings::GridExtCellDotGridColor, true, -1, -1},
    {true, CSettings::GridExtCellGuideOn, true, CSettings::GridExtCellGuideColor, true,
     CSettings::GridExtCellGuideWidth, CSettings::GridExtCellGuideHeight},
    {true, CSettings::GridExtCellFrameOn, true, CSettings::GridExtCellFrameColor, true,
     CSettings::GridExtCellFrameWidth, CSettings::GridExtCellFrameHeight},
    {false, CSettings::GridCenterLineOn, false, CSettings::GridCellCenterLineColor, false, -1, -1},
};

// The item of "GridOption" (ext false) or "GridOptionExt" (ext true).
template <class Settings>
auto& GridItem(Settings& settings, bool ext, int item)
{
    // Returns a reference to the item itself, read-only for the const settings of LoadFrom and
    // writable for StoreTo, which assigns through it. Neither the item number nor -1 is checked
    // here, so callers test for -1 first.
    return ext ? settings.m_gridOptionExt[item] : settings.m_gridOption[item];
}

}  // namespace

void COptionPropertySheet::LoadFrom(const CSettings& s)
{
    // Brought down to 0 or 1 because the field is a radio position, where another number would
    // match no button.
    m_projectPage.m_noMaterialFolders = s.m_projectNoAutoCreateSubDir != 0 ? 1 : 0;
    m_projectPage.m_noAskMaterialFolders = s.m_projectNoAskCreateSubDir;
    m_projectPage.m_noSceneSaveConfirm = s.m_messageOption;

    const int* obj = s.m_objOption;
    // Two stored flags become one radio position. Fixed wins if both are set, and with neither set
    // the choice is smallest.
    m_cellPage.m_objSize = obj[CSettings::ObjDropSizeFixed] != 0  ? CObjPage::ObjSizeFixed
                           : obj[CSettings::ObjDropSizeAuto] != 0 ? CObjPage::ObjSizeAuto
                                                                  : CObjPage::ObjSizeSmallest;
    // The index has to match the list that CObjPage fills, where 16x8, for example, is entry 4.
    m_cellPage.m_fixedSizeIndex =
        CSettings::ObjSizeIndex(obj[CSettings::ObjFixedWidth], obj[CSettings::ObjFixedHeight]);
    // The sense turns round: a stored 1 means drop as selection, which is radio 0, and a stored 0
    // becomes radio 1, Drag.
    m_cellPage.m_drag = obj[CSettings::ObjDropAsSelection] != 0 ? 0 : 1;
    // The thumbnail size and the zoom are shown on the Cell page but stored among the animation
    // options.
    m_cellPage.m_thumbnailSize = s.m_animationOption[CSettings::AnimThumbnailSize];
    // Turned round as well: automatic zoom stored as 1 gives 0, the automatic radio.
    m_cellPage.m_zoomFixed = s.m_animationOption[CSettings::AnimAutoZoom] != 0 ? 0 : 1;
    m_cellPage.m_zoomValue = s.m_animationOption[CSettings::AnimFixedZoom];
    m_cellPage.m_pasteInFront = obj[CSettings::ObjPasteInFront];
    m_cellPage.m_pasteSameLocation = obj[CSettings::ObjPasteSameLocation];
    m_cellPage.m_hexBmpNumbers = obj[CSettings::ObjHexBmpNumbers];
    m_cellPage.m_color0Background = 1;  // the sheet always confirms the colour-0 background
    m_cellPage.m_oneDimensional = obj[CSettings::ObjOneDimensionalExport];

    m_animationPage.m_playInactive = obj[CSettings::ObjPlayInactiveAnime];
    m_animationPage.m_keepFrame0Animation = obj[CSettings::ObjKeepFrame0Anime];
    m_animationPage.m_allowMissingCells = obj[CSettings::ObjAllowMissingCells];

    m_windowPage.m_activateOnDrop = s.m_defaultWindow[CSettings::DwActivateOnDrop];
    // The stored flag says to keep the window size, the page asks whether to resize: a stored 1
    // loads as 0 and a stored 0 as 1. StoreTo turns it back the same way.
    m_windowPage.m_resizeWhenZooming = s.m_defaultWindow[CSettings::DwKeepSizeWhenZooming] != 0 ? 0 : 1;

    for (int i = 0; i < CGridPage::ElementCount; ++i) {
        const GridMapping& map = kGridMapping[i];
        CGridPage::Item& item = m_gridPage.m_items[i];
        // An element without a switch loads as off, and one without a size as 1 by 1. These are
        // only fillers for the page: StoreTo tests the same -1 marks and does not write them back.
        item.on = map.on >= 0 ? GridItem(s, map.onExt, map.on) : 0;
        item.color = (COLORREF)GridItem(s, map.colorExt, map.color);
        item.width = map.width >= 0 ? GridItem(s, map.sizeExt, map.width) : 1;
        item.height = map.height >= 0 ? GridItem(s, map.sizeExt, map.height) : 1;
    }
    // These values fit no column of the table, so they are copied one by one and need their own
    // lines in StoreTo.
    m_gridPage.m_chrDotMagnification = s.m_gridOption[CSettings::GridChrDotGridMag];
    m_gridPage.m_cellDotMagnification = s.m_gridOptionExt[CSettings::GridExtCellDotGridMag];
    m_gridPage.m_scrFrameX = s.m_gridOption[CSettings::GridScrFrameX];
    m_gridPage.m_scrFrameY = s.m_gridOption[CSettings::GridScrFrameY];
    m_gridPage.m_cellFrameX = s.m_gridOptionExt[CSettings::GridExtCellFrameX];
    m_gridPage.m_cellFrameY = s.m_gridOptionExt[CSettings::GridExtCellFrameY];
    m_gridPage.m_centerLineAlways = s.m_gridOption[CSettings::GridCenterLineAlways];
    m_gridPage.m_dottedLines = s.m_gridOption[CSettings::GridDottedLines];

    m_rightClickPage.m_eyedropper = s.m_rButtonOption[CSettings::RButtonEyedropper];
    m_rightClickPage.m_switchSelectUnit = s.m_rButtonOption[CSettings::RButtonSelectUnit];
    m_rightClickPage.m_zoomOut = s.m_rButtonOption[CSettings::RButtonZoomOut];

    // Copied as stored. The page treats a value other than 0 as 1 and hands back 0 or 1 once it
    // has been exchanged.
    m_shortcutPage.m_zoomKeys = s.m_shortCutOption[CSettings::ShortCutZoomKeys];
    m_shortcutPage.m_paletteDblClick = s.m_shortCutOption[CSettings::ShortCutPaletteDblClick];

    // Not brought into range here: a stored number outside 1 to 500 reaches the page as it is and
    // is refused when the page is read back.
    m_undoPage.m_maxUndo = s.m_undoOption;

    m_savePage.m_backupOn = s.m_backupOption[CSettings::BackupOn];
    m_savePage.m_backupToFolder = s.m_backupOption[CSettings::BackupToFolder];
    m_savePage.m_backupCount = s.m_backupOption[CSettings::BackupCount];
    m_savePage.m_backupFolder = s.m_backupPosition;
    // Copied straight in both directions, unlike the flags above that are turned round.
    m_savePage.m_readOnlyProhibit = s.m_readOnlyOverWrite;
}

// Reads the fields, not the controls, so the pages must have done their last exchange. A page the
// user never opened has exchanged nothing and gives back what LoadFrom put there; without LoadFrom
// first, its defaults would overwrite the stored options.
void COptionPropertySheet::StoreTo(CSettings& s) const
{
    s.m_projectNoAutoCreateSubDir = m_projectPage.m_noMaterialFolders != 0 ? 1 : 0;
    s.m_projectNoAskCreateSubDir = m_projectPage.m_noAskMaterialFolders;
    s.m_messageOption = m_projectPage.m_noSceneSaveConfirm;

    int* obj = s.m_objOption;
    // The radio position is split into two flags: automatic stores 1 and 0, fixed 0 and 1,
    // smallest 0 and 0. At most one is ever set, so LoadFrom gets the same choice back.
    obj[CSettings::ObjDropSizeAuto] = m_cellPage.m_objSize == CObjPage::ObjSizeAuto ? 1 : 0;
    obj[CSettings::ObjDropSizeFixed] = m_cellPage.m_objSize == CObjPage::ObjSizeFixed ? 1 : 0;
    // No entry chosen (a stored size that is not in the list) keeps the stored size.
    CSettings::ObjSizeFromIndex(m_cellPage.m_fixedSizeIndex, obj[CSettings::ObjFixedWidth],
                                obj[CSettings::ObjFixedHeight]);
    obj[CSettings::ObjDropAsSelection] = m_cellPage.m_drag == 0 ? 1 : 0;
    s.m_animationOption[CSettings::AnimThumbnailSize] = m_cellPage.m_thumbnailSize;
    s.m_animationOption[CSettings::AnimAutoZoom] = m_cellPage.m_zoomFixed != 0 ? 0 : 1;
    s.m_animationOption[CSettings::AnimFixedZoom] = m_cellPage.m_zoomValue;
    obj[CSettings::ObjPasteInFront] = m_cellPage.m_pasteInFront;
    obj[CSettings::ObjPasteSameLocation] = m_cellPage.m_pasteSameLocation;
    obj[CSettings::ObjHexBmpNumbers] = m_cellPage.m_hexBmpNumbers;
    // Stores the 1 that LoadFrom set, whatever the option held before, since the page only passes
    // the value through.
    obj[CSettings::ObjColor0Background] = m_cellPage.m_color0Background;
    obj[CSettings::ObjOneDimensionalExport] = m_cellPage.m_oneDimensional;

    obj[CSettings::ObjPlayInactiveAnime] = m_animationPage.m_playInactive;
    obj[CSettings::ObjKeepFrame0Anime] = m_animationPage.m_keepFrame0Animation;
    obj[CSettings::ObjAllowMissingCells] = m_animationPage.m_allowMissingCells;

    s.m_defaultWindow[CSettings::DwActivateOnDrop] = m_windowPage.m_activateOnDrop;
    s.m_defaultWindow[CSettings::DwKeepSizeWhenZooming] = m_windowPage.m_resizeWhenZooming != 0 ? 0 : 1;

    for (int i = 0; i < CGridPage::ElementCount; ++i) {
        const GridMapping& map = kGridMapping[i];
        const CGridPage::Item& item = m_gridPage.m_items[i];
        // Items marked -1 are skipped, so the fillers from LoadFrom never reach the options and -1
        // is never used as an index. The fourth row, with neither switch nor size, writes just its
        // colour.
        if (map.on >= 0)
            GridItem(s, map.onExt, map.on) = item.on;
        // The lists hold plain ints. A COLORREF uses only the low 24 bits, so the cast and the one
        // back in LoadFrom lose nothing.
        GridItem(s, map.colorExt, map.color) = (int)item.color;
        if (map.width >= 0)
            GridItem(s, map.sizeExt, map.width) = item.width;
        if (map.height >= 0)
            GridItem(s, map.sizeExt, map.height) = item.height;
    }
    s.m_gridOption[CSettings::GridChrDotGridMag] = m_gridPage.m_chrDotMagnification;
    s.m_gridOptionExt[CSettings::GridExtCellDotGridMag] = m_gridPage.m_cellDotMagnification;
    s.m_gridOption[CSettings::GridScrFrameX] = m_gridPage.m_scrFrameX;
    s.m_gridOption[CSettings::GridScrFrameY] = m_gridPage.m_scrFrameY;
    s.m_gridOptionExt[CSettings::GridExtCellFrameX] = m_gridPage.m_cellFrameX;
    s.m_gridOptionExt[CSettings::GridExtCellFrameY] = m_gridPage.m_cellFrameY;
    s.m_gridOption[CSettings::GridCenterLineAlways] = m_gridPage.m_centerLineAlways;
    s.m_gridOption[CSettings::GridDottedLines] = m_gridPage.m_dottedLines;
    // The sizes are written in the current layout, and the multi-cell window follows the cell one.
    s.m_gridOption[CSettings::GridFrameSizeFormat] = 2;
    // Must stay below the grid loop and the single grid values: it works on s, so an earlier call
    // would hand on the old cell settings.
    s.CopyCellGridToMultiCell();

    s.m_rButtonOption[CSettings::RButtonEyedropper] = m_rightClickPage.m_eyedropper;
    s.m_rButtonOption[CSettings::RButtonSelectUnit] = m_rightClickPage.m_switchSelectUnit;
    s.m_rButtonOption[CSettings::RButtonZoomOut] = m_rightClickPage.m_zoomOut;

    s.m_shortCutOption[CSettings::ShortCutZoomKeys] = m_shortcutPage.m_zoomKeys;
    s.m_shortCutOption[CSettings::ShortCutPaletteDblClick] = m_shortcutPage.m_paletteDblClick;

    // The page's check has kept this within 1 to 500 if the page was opened; otherwise the loaded
    // number goes back unchanged.
    s.m_undoOption = m_undoPage.m_maxUndo;

    s.m_backupOption[CSettings::BackupOn] = m_savePage.m_backupOn;
    s.m_backupOption[CSettings::BackupToFolder] = m_savePage.m_backupToFolder;
    s.m_backupOption[CSettings::BackupCount] = m_savePage.m_backupCount;
    // The folder is stored even when backups or the separate folder are switched off, so the path
    // is still there when they are switched on again.
    s.m_backupPosition = m_savePage.m_backupFolder;
    s.m_readOnlyOverWrite = m_savePage.m_readOnlyProhibit;
}
