// Settings.cpp - CSettings: loading, saving and the fallback and range rules of the options.
#include "docbase/Settings.h"

#include "docbase/StoredSection.h"
#include "platform/Profile.h"
#include "platform/RecentFileList.h"

#include <direct.h>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

// Holds the editor's options as plain fields and moves them between those fields and one registry
// section. One table, built by ListsOf, binds the name of each comma-joined group to its field,
// its defaults and its fallback rule, and both loading and saving walk that table. Loading notes
// the process's drive and folder, switches to the stored ones, parses the groups, and only then
// applies the range rules and refreshes the multi-cell grid copy. Saving takes the drive and
// folder of the moment, writes the single values and the table's groups in a fixed order, and
// carries on after a refused write.
const char* const CSettings::kSection = "Settings";

namespace {
// The default tables take their size from the item counts in the class. An item added to an enum
// without a default here would therefore silently start as 0.
const int kDefaultWindow[CSettings::DefaultWindowCount] = {1,  1,  2, 2, 1, 16, 16, 0, 0,
                                                           20, 18, 0, 0, 8, 8,  0,  0, 1};
const int kTrackingMode[CSettings::TrackingModeCount] = {1, 1, 0};
const int kBmpImportOption[CSettings::BmpImportCount] = {0, 0, 0, 0, 0, 1, 0};
const int kNewChrDocOption[CSettings::NewChrDocCount] = {32, 32, 7, 0, 0};
const int kNewScrDocOption[CSettings::NewScrDocCount] = {64, 64, 0, 0};
const int kNewCellDocOption[CSettings::NewCellDocCount] = {1, 0, 1};
const int kNewScrDocOptionExt[CSettings::NewScrDocExtCount] = {0, 32, 32};
// Item 15, the frame size format, is 2 here, so ApplyRangeRules leaves the 32 x 24 frame size in
// the last two items alone.
const int kGridOption[CSettings::GridOptionCount] = {0x00FF00, 0x008000, 0x00FFFF, 0x0000FF, 1, 8, 0, 0,  1,
                                                     1,        8,        8,        1,        1, 1, 2, 32, 24};
// The cell window's group starts at item 11, the 0x008000 in the first row, and runs to the end:
// 17 numbers, which CopyCellGridToMultiCell takes as one block.
const int kGridOptionExt[CSettings::GridOptionExtCount] = {
    0xFFFF00, 1, 1, 1, 8, 8, 0x008000, 0x00FF00, 0xFFFF00, 1,  1,    0x008000, 0xFFFF00, 0x00FF00,
    1,        0, 1, 8, 1, 8, 1,        1,        32,       24, -128, -96,      8,        0x00FFFF};
const int kAnimationOption[CSettings::AnimationCount] = {64, 1, 2};
const int kObjOption[CSettings::ObjOptionCount] = {0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1};
const int kRButtonOption[CSettings::RButtonCount] = {1, 0, 0};
const int kBackupOption[CSettings::BackupOptionCount] = {0, 0, 1};
const int kShortCutOption[CSettings::ShortCutCount] = {1, 1};
const int kPropertyColumnWidth[CSettings::PropertyColumnCount] = {120, 160};
const int kCalcParameter[CSettings::CalcParameterCount] = {0, 0};
// One number long, so it may serve as defaults only for a list whose count is 1; AllDefaults
// copies count numbers from it.
const int kZero[1] = {0};
const int kUndo[1] = {CSettings::UndoDefault};

// Cell page OBJ sizes in characters, in the order of its list of twelve.
const int kObjSizes[12][2] = {{1, 1}, {2, 2}, {4, 4}, {8, 8}, {2, 1}, {4, 1},
                              {4, 2}, {8, 4}, {1, 2}, {1, 4}, {2, 4}, {4, 8}};

// How a group fills in when its text does not give exactly its count of numbers.
enum class Fallback {
    AllDefaults,  // every item takes its default, the ones read included
    RButton,      // items 2 and 3 take 0; item 1 keeps what was read or its value
    ShortCut,     // item 2 takes 1 when fewer than two were read
    Obj,          // defaults in steps (see ApplyObjFallback)
    NoCountCheck  // what was read stays, the rest keeps its value
};

// Ties a registry entry to the live field it fills. The values pointer refers into a CSettings
// object and is valid only as long as that object. ReadList uses defaults for AllDefaults alone;
// the other rules carry their own numbers.
struct StoredList {
    const char* name;
    int* values;
    const int* defaults;
    int count;
    Fallback fallback;
};

// Both arrays must have the same N, so pairing a field with a table of another length does not
// compile.
template <size_t N>
void Copy(int (&target)[N], const int (&source)[N])
{
    memcpy(target, source, sizeof(target));
}

// Fills in the OBJ items by how many numbers were read. With 10 read, items 0 to 9 stay and the
// fixed size becomes off, 1 x 1; with 8 read, items 8 and 9 also become 1. With 5 read, the first
// eight are overwritten too, the five just read included, so the whole group ends at its defaults.
void ApplyObjFallback(int* values, int read)
{
    if (read <= 10) {
        values[CSettings::ObjDropSizeFixed] = 0;
        values[CSettings::ObjFixedWidth] = 1;
        values[CSettings::ObjFixedHeight] = 1;
    }
    if (read < 10)
        values[CSettings::ObjPasteInFront] = 1;
    if (read < 9)
        values[CSettings::ObjPlayInactiveAnime] = 1;
    if (read < 8)
        memcpy(values, kObjOption, 8 * sizeof(int));
    // With 11 or 12 read, the missing trailing items keep their values.
}

// Parses straight into the live field, so a short text has already changed its first items before
// the fallback runs. A missing entry gives an empty text, which reads 0 numbers and takes the same
// path. Numbers beyond the count are not looked at: "1,1,0,5" for a group of three counts as
// complete.
void ReadList(const CProfileStore& profile, const StoredList& list)
{
    CString text = profile.GetProfileString(CSettings::kSection, list.name, "");
    int read = CSettings::ParseIntList(text, list.values, list.count);
    if (read == list.count)
        return;
    switch (list.fallback) {
    case Fallback::AllDefaults: memcpy(list.values, list.defaults, list.count * sizeof(int)); break;
    // Resets the second item even when it was read: "1,1" ends as 1,0,0.
    case Fallback::RButton:
        list.values[CSettings::RButtonSelectUnit] = 0;
        list.values[CSettings::RButtonZoomOut] = 0;
        break;
    case Fallback::ShortCut: list.values[CSettings::ShortCutPaletteDblClick] = 1; break;
    case Fallback::Obj: ApplyObjFallback(list.values, read); break;
    case Fallback::NoCountCheck: break;
    }
}

// Gives an empty text when the folder cannot be had. Saved as "CurrentPath", that empty text makes
// the next load skip the change of folder.
CString CurrentFolderOfDrive(int drive)
{
    char buffer[MAX_PATH * 2];
    if (_getdcwd(drive, buffer, sizeof(buffer)) == NULL)
        return CString();
    return CString(buffer);
}
}  // namespace

// The defaults must be in place before loading, because several entries and fallback rules keep
// the field's present value when the registry has none.
CSettings::CSettings() { SetDefaults(); }

void CSettings::SetDefaults()
{
    m_startDrive = 0;
    m_startFolder.Empty();
    m_currentDrive = 0;
    m_currentPath.Empty();
    m_tool = ID_TOOL_PEN;
    m_penSize = 1;
    m_selectBrush = 0;
    m_brushPath.Empty();
    Copy(m_defaultWindow, kDefaultWindow);
    Copy(m_trackingMode, kTrackingMode);
    Copy(m_bmpImportOption, kBmpImportOption);
    m_bmpImportOptionEx = 0;
    Copy(m_newChrDocOption, kNewChrDocOption);
    m_newPalDocOption = 0;
    Copy(m_newScrDocOption, kNewScrDocOption);
    Copy(m_newCellDocOption, kNewCellDocOption);
    Copy(m_newScrDocOptionExt, kNewScrDocOptionExt);
    Copy(m_gridOption, kGridOption);
    Copy(m_gridOptionExt, kGridOptionExt);
    Copy(m_animationOption, kAnimationOption);
    Copy(m_objOption, kObjOption);
    m_compressOption = 0;
    Copy(m_rButtonOption, kRButtonOption);
    Copy(m_backupOption, kBackupOption);
    m_backupPosition.Empty();
    m_readOnlyOverWrite = 0;
    Copy(m_shortCutOption, kShortCutOption);
    m_undoOption = UndoDefault;
    m_messageOption = 0;
    Copy(m_propertyColumnWidth, kPropertyColumnWidth);
    m_projectDirectory.Empty();
    m_projectSyncSelectNode = 1;
    m_projectNoAutoCreateSubDir = 0;
    m_projectNoAskCreateSubDir = 0;
    m_outputMergedCellFile.Empty();
    m_keepRotateAngle = 0;
    Copy(m_cellMultiCellCalcParameter, kCalcParameter);
    // Not a stored value, so loading leaves it as it is and this is where it gets its starting
    // state.
    m_drawWithoutChangingAttributes = 0;
    // Has to follow the copy of kGridOptionExt, from which it takes its numbers.
    CopyCellGridToMultiCell();
}

namespace {
// Every list value, each bound to its field in settings. The order is the one of writing,
// with the texts and numbers that lie between groups written by SaveSettings itself.
std::vector<StoredList> ListsOf(CSettings& s)
{
    using S = CSettings;
    // The names are the registry entries and also the marks by which SaveSettings picks its
    // ranges. A new list must lie inside one of those ranges, or it would be read but not written.
    // Single numbers listed here are stored as text, unlike those written through writeInt.
    return {
        {"DefaultWindow", s.m_defaultWindow, kDefaultWindow, S::DefaultWindowCount, Fallback::AllDefaults},
        {"TrackingMode", s.m_trackingMode, kTrackingMode, S::TrackingModeCount, Fallback::AllDefaults},
        {"BmpImportOption", s.m_bmpImportOption, kBmpImportOption, S::BmpImportCount, Fallback::AllDefaults},
        {"BmpImportOptionEx", &s.m_bmpImportOptionEx, kZero, 1, Fallback::AllDefaults},
        {"NewChrDocOption", s.m_newChrDocOption, kNewChrDocOption, S::NewChrDocCount, Fallback::AllDefaults},
        {"NewPalDocOption", &s.m_newPalDocOption, kZero, 1, Fallback::AllDefaults},
        {"NewScrDocOption", s.m_newScrDocOption, kNewScrDocOption, S::NewScrDocCount, Fallback::AllDefaults},
        {"NewCellDocOption", s.m_newCellDocOption, kNewCellDocOption, S::NewCellDocCount,
         Fallback::AllDefaults},
        {"NewScrDocOptionExt", s.m_newScrDocOptionExt, kNewScrDocOptionExt, S::NewScrDocExtCount,
         Fallback::AllDefaults},
        {"GridOption", s.m_gridOption, kGridOption, S::GridOptionCount, Fallback::AllDefaults},
        {"GridOptionExt", s.m_gridOptionExt, kGridOptionExt, S::GridOptionExtCount, Fallback::AllDefaults},
        {"AnimationOption", s.m_animationOption, kAnimationOption, S::AnimationCount, Fallback::AllDefaults},
        {"ObjOption", s.m_objOption, kObjOption, S::ObjOptionCount, Fallback::Obj},
        {"CompressOption", &s.m_compressOption, kZero, 1, Fallback::AllDefaults},
        {"RButtonOption", s.m_rButtonOption, kRButtonOption, S::RButtonCount, Fallback::RButton},
        {"BackupOption", s.m_backupOption, kBackupOption, S::BackupOptionCount, Fallback::AllDefaults},
        {"ReadOnlyOverWrite", &s.m_readOnlyOverWrite, kZero, 1, Fallback::AllDefaults},
        {"ShortCutOption", s.m_shortCutOption, kShortCutOption, S::ShortCutCount, Fallback::ShortCut},
        {"UndoOption", &s.m_undoOption, kUndo, 1, Fallback::AllDefaults},
        {"MessageOption", &s.m_messageOption, kZero, 1, Fallback::AllDefaults},
        {"PropertyColumnWidth", s.m_propertyColumnWidth, kPropertyColumnWidth, S::PropertyColumnCount,
         Fallback::NoCountCheck},
        {"CellMultiCellCalcParameter", s.m_cellMultiCellCalcParameter, kCalcParameter, S::CalcParameterCount,
         Fallback::AllDefaults},
    };
}
}  // namespace

void CSettings::ReadLists(const CProfileStore& profile)
{
    for (const StoredList& list : ListsOf(*this))
        ReadList(profile, list);
}

// Corrects values that parsed well but lie outside what the options allow. It must run after
// ReadLists, which would otherwise overwrite the corrections.
void CSettings::ApplyRangeRules()
{
    // Limits the size to 16..128: a stored 10 becomes 16 and 500 becomes 128.
    int& thumbnail = m_animationOption[AnimThumbnailSize];
    if (thumbnail < ThumbnailMin)
        thumbnail = ThumbnailMin;
    if (thumbnail > ThumbnailMax)
        thumbnail = ThumbnailMax;
    // A count of 20 becomes 16; smaller counts pass as read.
    if (m_backupOption[BackupCount] > BackupMax)
        m_backupOption[BackupCount] = BackupMax;
    // Older layouts marked the screen image-frame size as 30 x 20 (0) or 32 x 24 (1).
    if (m_gridOption[GridFrameSizeFormat] == 0 || m_gridOption[GridFrameSizeFormat] == 1) {
        bool small = m_gridOption[GridFrameSizeFormat] == 0;
        m_gridOption[GridScrFrameWidth] = small ? 30 : 32;
        m_gridOption[GridScrFrameHeight] = small ? 20 : 24;
        // Marks the size as given by the width and height items. Once saved, later loads skip this
        // conversion and keep whatever size the user sets.
        m_gridOption[GridFrameSizeFormat] = 2;
    }
    // Completes the NoCountCheck rule of this group: a width of 0 takes its default, 120 for the
    // first column and 160 for the second.
    for (int i = 0; i < PropertyColumnCount; ++i) {
        if (m_propertyColumnWidth[i] == 0)
            m_propertyColumnWidth[i] = kPropertyColumnWidth[i];
    }
    // Overrides whatever was stored, so the next save writes 1 as well.
    m_defaultWindow[DwRestoreFrameLayouts] = 1;
}

// The order matters: the starting drive and folder are noted before anything changes them, and the
// lists are read before the rules and the grid copy that depend on them.
void CSettings::LoadSettings(const CProfileStore& profile, CRecentFileList* recentProjects)
{
    m_startDrive = _getdrive();
    m_startFolder = CurrentFolderOfDrive(m_startDrive);

    // Some forty values of one section: read in one pass rather than opening it for each.
    CProfileSectionReading reading(profile, kSection);
    // Without a stored drive the present one is used, so the drive change below has no effect.
    m_currentDrive = static_cast<int>(profile.GetProfileInt(kSection, "CurrentDrive", m_startDrive));
    m_currentPath = profile.GetProfileString(kSection, "CurrentPath", "");
    if (!m_currentPath.IsEmpty()) {
        // The stored folder becomes the process's current folder; it must not also become
        // a place the system loads libraries from.
        SetDllDirectoryA("");
        // A drive number outside A..Z is not handed to the run-time library, which may end
        // the program on an invalid drive rather than report it.
        if (m_currentDrive >= 1 && m_currentDrive <= 26)
            _chdrive(m_currentDrive);
        // The result is not looked at: a stored folder that no longer exists does not stop the
        // loading, and m_currentPath keeps the stored text.
        _chdir(m_currentPath);
    }

    // The field's own value is the fallback here and for the entries below, so on a fresh object a
    // missing entry means the default.
    m_tool = static_cast<int>(profile.GetProfileInt(kSection, "Tools", m_tool));
    m_penSize = static_cast<int>(profile.GetProfileInt(kSection, "PenSize", m_penSize));
    m_selectBrush = static_cast<int>(profile.GetProfileInt(kSection, "SelectBrush", m_selectBrush));
    m_brushPath = profile.GetProfileString(kSection, "BrushPath", m_brushPath);

    ReadLists(profile);
    // A folder longer than the field holds is ignored: a cut path would name another folder.
    CString backupPosition = profile.GetProfileString(kSection, "BackupPosition", m_backupPosition);
    // 259 characters are accepted; with 260 the field keeps its earlier value.
    if (backupPosition.GetLength() <= BackupPositionMax)
        m_backupPosition = backupPosition;
    ApplyRangeRules();
    // Must come after ReadLists, or the multi-cell window would show the grid from before loading.
    CopyCellGridToMultiCell();

    m_projectDirectory = profile.GetProfileString(kSection, "ProjectDirectory", "");
    m_projectSyncSelectNode = static_cast<int>(profile.GetProfileInt(kSection, "ProjectSyncSelectNode", 1));
    // The registry holds the positive form and the field the negative: a stored 0 gives 1, and a
    // missing entry or any other number gives 0.
    m_projectNoAutoCreateSubDir = profile.GetProfileInt(kSection, "ProjectAutoCreateSubDir", 1) == 0;
    m_projectNoAskCreateSubDir = profile.GetProfileInt(kSection, "ProjectAskCreateSubDir", 1) == 0;
    m_outputMergedCellFile =
        profile.GetProfileString(kSection, "OutputMergedCellFile", m_outputMergedCellFile);
    m_keepRotateAngle =
        static_cast<int>(profile.GetProfileInt(kSection, "KeepRotateAngle", m_keepRotateAngle));
    if (recentProjects != nullptr)
        recentProjects->ReadList(profile);
}

// A failed write only clears the result, and the remaining values are still tried, so FALSE can
// mean a partly updated section. Not const, because it refreshes m_currentDrive and m_currentPath.
BOOL CSettings::SaveSettings(CProfileStore& profile, const CRecentFileList* recentProjects)
{
    BOOL ok = TRUE;
    // A value stored already as it would be written is not written again.
    const CStoredSection stored(profile, kSection);
    // The comparison comes first, so an unchanged entry causes no write and cannot turn the result
    // to FALSE.
    auto writeInt = [&](const char* entry, int value) {
        if (!stored.HoldsNumber(entry, value) && !profile.WriteProfileInt(kSection, entry, value))
            ok = FALSE;
    };
    auto writeText = [&](const char* entry, const CString& value) {
        if (!stored.HoldsText(entry, value) && !profile.WriteProfileString(kSection, entry, value))
            ok = FALSE;
    };
    std::vector<StoredList> lists = ListsOf(*this);
    // Writes the lists from first to last, both included, in table order. "ReadOnlyOverWrite" to
    // "PropertyColumnWidth" writes five; the same name twice writes just that one. Both names must
    // match the table exactly: an unknown first writes nothing, and an unknown last runs on to the
    // table's end.
    auto writeLists = [&](const char* first, const char* last) {
        bool inRange = false;
        for (const StoredList& list : lists) {
            inRange = inRange || strcmp(list.name, first) == 0;
            if (inRange)
                writeText(list.name, FormatIntList(list.values, list.count));
            if (strcmp(list.name, last) == 0)
                break;
        }
    };

    // Taken anew at each save, so the next session starts in the folder that is current now rather
    // than the one loaded.
    m_currentDrive = _getdrive();
    m_currentPath = CurrentFolderOfDrive(m_currentDrive);
    writeInt("CurrentDrive", m_currentDrive);
    writeText("CurrentPath", m_currentPath);
    writeInt("Tools", m_tool);
    writeInt("PenSize", m_penSize);
    writeInt("SelectBrush", m_selectBrush);
    writeText("BrushPath", m_brushPath);
    // The ranges are split where a plain text belongs between two groups, here "BackupPosition"
    // after "BackupOption".
    writeLists("DefaultWindow", "BackupOption");
    writeText("BackupPosition", m_backupPosition);
    writeLists("ReadOnlyOverWrite", "PropertyColumnWidth");
    writeText("ProjectDirectory", m_projectDirectory);
    if (recentProjects != nullptr && !recentProjects->WriteList(profile))
        ok = FALSE;
    writeInt("ProjectSyncSelectNode", m_projectSyncSelectNode);
    // Turns the inverted field back into the stored form: 1 is written as 0, and 0 as 1.
    writeInt("ProjectAutoCreateSubDir", m_projectNoAutoCreateSubDir ? 0 : 1);
    writeInt("ProjectAskCreateSubDir", m_projectNoAskCreateSubDir ? 0 : 1);
    writeText("OutputMergedCellFile", m_outputMergedCellFile);
    writeInt("KeepRotateAngle", m_keepRotateAngle);
    writeLists("CellMultiCellCalcParameter", "CellMultiCellCalcParameter");
    return ok;
}

// Copies one way, and the size comes from the target, so the target must stay exactly as long as
// the group's tail. Code that changes the cell grid items has to call this again for the
// multi-cell set to follow.
void CSettings::CopyCellGridToMultiCell()
{
    memcpy(m_multiCellGrid, m_gridOptionExt + CellGridFirst, sizeof(m_multiCellGrid));
}

// Index 6, for example, gives 4 x 2.
BOOL CSettings::ObjSizeFromIndex(int index, int& width, int& height)
{
    if (index < 0 || index >= 12)
        return FALSE;
    width = kObjSizes[index][0];
    height = kObjSizes[index][1];
    return TRUE;
}

// Undoes ObjSizeFromIndex, as no size occurs twice in the table: 8 x 4 gives 7, while 3 x 3 gives
// -1.
int CSettings::ObjSizeIndex(int width, int height)
{
    for (int i = 0; i < 12; ++i) {
        if (kObjSizes[i][0] == width && kObjSizes[i][1] == height)
            return i;
    }
    return -1;
}

// A null text reads as 0 numbers, and items past the returned count are left untouched. "1,,3"
// gives 1, since the second number is missing. Spaces are skipped before a number but not before a
// comma, so "1, 2" gives 2 numbers and "1 ,2" only one.
int CSettings::ParseIntList(const char* text, int* values, int count)
{
    if (text == nullptr)
        return 0;
    const char* p = text;
    int read = 0;
    while (read < count) {
        // The separator must follow the previous number directly, as in "%i,%i".
        if (read > 0) {
            if (*p != ',')
                break;
            ++p;
        }
        char* end = nullptr;
        // Base 0 lets the prefix choose the base: "0x10" reads as 16, "010" as octal 8 and "10" as
        // 10.
        long long value = strtoll(p, &end, 0);
        // No digits were found, which also covers an empty text and a comma at the end.
        if (end == p)
            break;
        // Wider values wrap as a 32-bit number, so 0xFFFFFFFF reads as -1.
        values[read++] = static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long long>(value)));
        p = end;
    }
    return read;
}

// Gives a form that ParseIntList reads back unchanged, since "%i" writes no leading zeros that
// would be taken as octal. {1, 0, 1} becomes "1,0,1", the colour 0x00FF00 becomes "65280", and a
// count of 0 gives an empty text.
CString CSettings::FormatIntList(const int* values, int count)
{
    CString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        text.AppendFormat("%i", values[i]);
    }
    return text;
}
