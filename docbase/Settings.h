// Settings.h - CSettings, every user option of the editor and its registry form.
//
// The options live in the section "Settings" of the program's registry key. Single numbers
// are registry numbers, texts are texts, and each option group is one text of whole numbers
// joined by commas ("%i" each, so colours are written in decimal and hex is accepted on
// reading). A group whose text does not give exactly its count of numbers falls back to its
// defaults by the group's own rule. The class needs no window: the application object keeps
// one, the Option sheet edits a copy, and tests run it against a scratch registry key.
#pragma once

#include "platform/String.h"
#include "res/ToolIds.h"

class CProfileStore;
class CRecentFileList;

class CSettings
{
public:
    // The registry section that holds every value below.
    static const char* const kSection;

    // Items of "DefaultWindow". Items 3 to 17 are carried through unchanged except those named.
    enum DefaultWindowItem {
        DwRestoreFrameLayouts = 0,   // always 1 after loading
        DwActivateOnDrop = 1,        // "The window is made &active by drag and drop"
        DwCharMagnification = 2,     // default magnification of a new character window
        DwCellMagnification = 3,     // default magnification of a new cell window
        DwAnimeMagnification = 4,    // default magnification of a new animation canvas
        DwKeepSizeWhenZooming = 17,  // inverse of "Change &window size when zooming"
        DefaultWindowCount = 18
    };
    // Items of "TrackingMode": Character Select mode per kind of window.
    enum TrackingModeItem { TrackChr = 0, TrackScr, TrackCell, TrackingModeCount };
    // Items of "BmpImportOption".
    enum BmpImportItem {
        BmpNewPalette = 0,
        BmpColors256,
        BmpTransparentFirst,
        BmpErrorDiffusion,
        BmpPatternDither,
        BmpPaletteCount,
        BmpTwoPassAnalysis,
        BmpImportCount
    };
    enum { NewChrDocCount = 5, NewScrDocCount = 4, NewCellDocCount = 3, NewScrDocExtCount = 3 };
    // Item 4 of "NewScrDocOption" is the screen editor's Paste with Transparency switch.
    enum { NewScrPasteTransparent = 3 };
    // Items of "GridOption".
    enum GridOptionItem {
        GridChrGridColor = 0,
        GridChrDotGridColor,
        GridScrFrameColor,
        GridCellCenterLineColor,
        GridScrFrameOn,
        GridChrDotGridMag,
        GridScrFrameX,
        GridScrFrameY,
        GridChrGridWidth,
        GridChrGridHeight,
        GridScrGuideWidth,
        GridScrGuideHeight,
        GridCenterLineAlways,
        GridDottedLines,
        GridCenterLineOn,
        GridFrameSizeFormat,
        GridScrFrameWidth,
        GridScrFrameHeight,
        GridOptionCount
    };
    // Items of "GridOptionExt".
    enum GridOptionExtItem {
        GridExtChrGuideColor = 0,
        GridExtChrDotGridOn,
        GridExtChrGuideOn,
        GridExtChrGridOn,
        GridExtChrGuideWidth,
        GridExtChrGuideHeight,
        GridExtScrCharGridColor,
        GridExtScrMaterialGridColor,
        GridExtScrGuideColor,
        GridExtScrCharGridOn,
        GridExtScrGuideOn,
        // The cell window's group, from here to the end; the multi-cell window copies it.
        GridExtCellDotGridColor,
        GridExtCellGuideColor,
        GridExtCellGridColor,
        GridExtCellDotGridOn,
        GridExtCellGuideOn,
        GridExtCellGridOn,
        GridExtCellGuideWidth,
        GridExtCellGridWidth,
        GridExtCellGuideHeight,
        GridExtCellGridHeight,
        GridExtCellFrameOn,
        GridExtCellFrameWidth,
        GridExtCellFrameHeight,
        GridExtCellFrameX,
        GridExtCellFrameY,
        GridExtCellDotGridMag,
        GridExtCellFrameColor,
        GridOptionExtCount
    };
    enum { CellGridFirst = GridExtCellDotGridColor, CellGridCount = GridOptionExtCount - CellGridFirst };
    // Items of "AnimationOption".
    enum AnimationItem { AnimThumbnailSize = 0, AnimAutoZoom, AnimFixedZoom, AnimationCount };
    enum { ThumbnailMin = 16, ThumbnailMax = 128 };
    // Items of "ObjOption".
    enum ObjOptionItem {
        ObjDropAsSelection = 0,
        ObjDropSizeAuto,
        ObjPasteSameLocation,
        ObjColor0Background,
        ObjHexBmpNumbers,
        ObjKeepFrame0Anime,
        ObjOneDimensionalExport,
        ObjAllowMissingCells,
        ObjPlayInactiveAnime,
        ObjPasteInFront,
        ObjDropSizeFixed,
        ObjFixedWidth,
        ObjFixedHeight,
        ObjOptionCount
    };
    // Items of "RButtonOption".
    enum RButtonItem { RButtonEyedropper = 0, RButtonSelectUnit, RButtonZoomOut, RButtonCount };
    // Items of "BackupOption".
    enum BackupItem { BackupOn = 0, BackupToFolder, BackupCount, BackupOptionCount };
    enum { BackupMax = 16, BackupPositionMax = 259 };
    // Items of "ShortCutOption".
    enum ShortCutItem { ShortCutZoomKeys = 0, ShortCutPaletteDblClick, ShortCutCount };
    enum { UndoDefault = 99 };
    enum { PropertyColumnCount = 2, CalcParameterCount = 2 };

    // Every option at its default; the current tool is Pen.
    CSettings();

    // Sets every stored option and the multi-cell grid set back to the defaults.
    void SetDefaults();

    // Reads every value of the section (a missing or malformed one takes its default by its
    // group's rule, then the range rules apply), makes the stored drive and folder current
    // when a folder was stored, and reads recentProjects when given. Never fails.
    void LoadSettings(const CProfileStore& profile, CRecentFileList* recentProjects = nullptr);
    // Writes every value in the fixed order, the current drive and folder of this moment
    // included, and recentProjects when given. FALSE when the registry refused a write.
    BOOL SaveSettings(CProfileStore& profile, const CRecentFileList* recentProjects = nullptr);

    // Copies the cell window's grid group into the multi-cell window's set.
    void CopyCellGridToMultiCell();

    // The OBJ size in characters of entry index of the Cell page's size list; FALSE (sizes
    // untouched) when the index is outside 0..11.
    static BOOL ObjSizeFromIndex(int index, int& width, int& height);
    // The first entry of the size list with that size in characters; -1 when none.
    static int ObjSizeIndex(int width, int height);

    // Reads up to count whole numbers ("%i" each, commas between) from text into values,
    // stopping at the first that does not match; returns how many were read.
    static int ParseIntList(const char* text, int* values, int count);
    // The text of count numbers written with "%i" and joined by commas.
    static CString FormatIntList(const int* values, int count);

    // Process state seen by loading: the drive (1 = A) and folder current before the stored
    // ones were made current.
    int m_startDrive;
    CString m_startFolder;

    // "CurrentDrive" and "CurrentPath" as last loaded or saved.
    int m_currentDrive;
    CString m_currentPath;

    int m_tool;           // "Tools": current tool command id
    int m_penSize;        // "PenSize"
    int m_selectBrush;    // "SelectBrush"
    CString m_brushPath;  // "BrushPath"

    int m_defaultWindow[DefaultWindowCount];
    int m_trackingMode[TrackingModeCount];
    int m_bmpImportOption[BmpImportCount];
    int m_bmpImportOptionEx;  // 0 = 16x16, 1 = 256x1, 2 = 256x16 extended
    int m_newChrDocOption[NewChrDocCount];
    int m_newPalDocOption;
    int m_newScrDocOption[NewScrDocCount];
    int m_newCellDocOption[NewCellDocCount];
    int m_newScrDocOptionExt[NewScrDocExtCount];
    int m_gridOption[GridOptionCount];
    int m_gridOptionExt[GridOptionExtCount];
    int m_animationOption[AnimationCount];
    int m_objOption[ObjOptionCount];
    int m_compressOption;  // 0 = change in place, 1 = save under a new name
    int m_rButtonOption[RButtonCount];
    int m_backupOption[BackupOptionCount];
    CString m_backupPosition;  // "BackupPosition": at most 259 characters
    int m_readOnlyOverWrite;
    int m_shortCutOption[ShortCutCount];
    int m_undoOption;  // maximum number of undo actions
    int m_messageOption;
    int m_propertyColumnWidth[PropertyColumnCount];
    CString m_projectDirectory;  // "ProjectDirectory": empty when none
    int m_projectSyncSelectNode;
    int m_projectNoAutoCreateSubDir;  // "ProjectAutoCreateSubDir", kept inverted
    int m_projectNoAskCreateSubDir;   // "ProjectAskCreateSubDir", kept inverted
    CString m_outputMergedCellFile;
    int m_keepRotateAngle;
    int m_cellMultiCellCalcParameter[CalcParameterCount];

    // Kept beside the options, never stored.
    int m_drawWithoutChangingAttributes;  // command 32968
    int m_multiCellGrid[CellGridCount];   // the multi-cell window's copy of the cell group

private:
    void ReadLists(const CProfileStore& profile);
    void ApplyRangeRules();
};
