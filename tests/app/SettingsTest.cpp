// Tests of CSettings: registry round trips, written formats, fallbacks and range rules.
#include "docbase/Settings.h"
#include "platform/RecentFileList.h"
#include "platform/ScratchProfile.h"

#include <gtest/gtest.h>
#include <direct.h>
#include <map>
#include <string>

namespace {
// Every stored option of s by its registry name, lists as their written text.
std::map<std::string, std::string> StoredOptions(const CSettings& s)
{
    // Copies the text of FormatIntList into a std::string of its own, so the map compares content
    // and depends on nothing FormatIntList keeps.
    auto list = [](const int* values, int count) {
        return std::string(CSettings::FormatIntList(values, count));
    };
    // Tests compare two of these maps whole, so an option missing here can fail to load or save
    // unnoticed; add a new one here and in SetNonDefaults. The two ProjectNo... keys carry the
    // field names: the registry holds the opposite value under ProjectAutoCreateSubDir and
    // ProjectAskCreateSubDir. m_currentPath, m_startFolder and m_multiCellGrid are left out and
    // checked by tests of their own.
    return {
        {"Tools", std::to_string(s.m_tool)},
        {"PenSize", std::to_string(s.m_penSize)},
        {"SelectBrush", std::to_string(s.m_selectBrush)},
        {"BrushPath", s.m_brushPath.GetString()},
        {"DefaultWindow", list(s.m_defaultWindow, CSettings::DefaultWindowCount)},
        {"TrackingMode", list(s.m_trackingMode, CSettings::TrackingModeCount)},
        {"BmpImportOption", list(s.m_bmpImportOption, CSettings::BmpImportCount)},
        {"BmpImportOptionEx", std::to_string(s.m_bmpImportOptionEx)},
        {"NewChrDocOption", list(s.m_newChrDocOption, CSettings::NewChrDocCount)},
        {"NewPalDocOption", std::to_string(s.m_newPalDocOption)},
        {"NewScrDocOption", list(s.m_newScrDocOption, CSettings::NewScrDocCount)},
        {"NewCellDocOption", list(s.m_newCellDocOption, CSettings::NewCellDocCount)},
        {"NewScrDocOptionExt", list(s.m_newScrDocOptionExt, CSettings::NewScrDocExtCount)},
        {"GridOption", list(s.m_gridOption, CSettings::GridOptionCount)},
        {"GridOptionExt", list(s.m_gridOptionExt, CSettings::GridOptionExtCount)},
        {"AnimationOption", list(s.m_animationOption, CSettings::AnimationCount)},
        {"ObjOption", list(s.m_objOption, CSettings::ObjOptionCount)},
        {"CompressOption", std::to_string(s.m_compressOption)},
        {"RButtonOption", list(s.m_rButtonOption, CSettings::RButtonCount)},
        {"BackupOption", list(s.m_backupOption, CSettings::BackupOptionCount)},
        {"BackupPosition", s.m_backupPosition.GetString()},
        {"ReadOnlyOverWrite", std::to_string(s.m_readOnlyOverWrite)},
        {"ShortCutOption", list(s.m_shortCutOption, CSettings::ShortCutCount)},
        {"UndoOption", std::to_string(s.m_undoOption)},
        {"MessageOption", std::to_string(s.m_messageOption)},
        {"PropertyColumnWidth", list(s.m_propertyColumnWidth, CSettings::PropertyColumnCount)},
        {"ProjectDirectory", s.m_projectDirectory.GetString()},
        {"ProjectSyncSelectNode", std::to_string(s.m_projectSyncSelectNode)},
        {"ProjectNoAutoCreateSubDir", std::to_string(s.m_projectNoAutoCreateSubDir)},
        {"ProjectNoAskCreateSubDir", std::to_string(s.m_projectNoAskCreateSubDir)},
        {"OutputMergedCellFile", s.m_outputMergedCellFile.GetString()},
        {"KeepRotateAngle", std::to_string(s.m_keepRotateAngle)},
        {"CellMultiCellCalcParameter", list(s.m_cellMultiCellCalcParameter, CSettings::CalcParameterCount)},
    };
}

// Restores the process's current folder after a test that loads a stored one.
class CurrentFolderGuard
{
public:
    // Must be built before LoadSettings runs, because loading changes the current folder of the
    // whole process.
    CurrentFolderGuard() { GetCurrentDirectoryA(sizeof(m_folder), m_folder); }
    // Runs on an early return from a failed ASSERT_ too, so one failing test does not leave the
    // next in a foreign folder.
    ~CurrentFolderGuard() { SetCurrentDirectoryA(m_folder); }

private:
    char m_folder[MAX_PATH * 2];
};

// Every stored option set to a value other than its default.
void SetNonDefaults(CSettings& s)
{
    // The default tool is written as 32773, so this number tells a loaded value from a fallback.
    s.m_tool = 32781;
    s.m_penSize = 4;
    s.m_selectBrush = 3;
    s.m_brushPath = "C:\\Brushes\\brush.ini";
    // Gives 100, 101, 102 and so on, so two items that swapped places would show as well as a lost
    // one.
    for (int i = 0; i < CSettings::DefaultWindowCount; ++i)
        s.m_defaultWindow[i] = 100 + i;
    // Loading forces this item to 1, so any other value saved here would come back changed and
    // fail the round trip.
    s.m_defaultWindow[CSettings::DwRestoreFrameLayouts] = 1;  // always 1 once loaded
    // Flips each switch, turning the default 1,1,0 into 0,0,1. This relies on s being freshly
    // constructed: a second call would flip them back.
    for (int i = 0; i < CSettings::TrackingModeCount; ++i)
        s.m_trackingMode[i] = 1 - s.m_trackingMode[i];
    // Starts at 2 because the defaults of this list are only 0 and 1, so no item can match its
    // default by chance.
    for (int i = 0; i < CSettings::BmpImportCount; ++i)
        s.m_bmpImportOption[i] = i + 2;
    s.m_bmpImportOptionEx = 2;
    // This list and the four others filled from a round number below start at tens of their own:
    // 10, 20, 30, 40 and 50. No two ranges overlap, so a list read from another list's entry would
    // not compare equal.
    for (int i = 0; i < CSettings::NewChrDocCount; ++i)
        s.m_newChrDocOption[i] = 10 + i;
    s.m_newPalDocOption = 3;
    for (int i = 0; i < CSettings::NewScrDocCount; ++i)
        s.m_newScrDocOption[i] = 20 + i;
    for (int i = 0; i < CSettings::NewCellDocCount; ++i)
        s.m_newCellDocOption[i] = 30 + i;
    for (int i = 0; i < CSettings::NewScrDocExtCount; ++i)
        s.m_newScrDocOptionExt[i] = 40 + i;
    // 0x123400 is 1192960, too wide for 16 bits, so these items also show that large colour
    // numbers survive being written and read.
    for (int i = 0; i < CSettings::GridOptionCount; ++i)
        s.m_gridOption[i] = 0x123400 + i;
    // Has to stay 2. With 0 or 1 here loading replaces the frame size in the last two items, as
    // the RangeRules cases show, and the round trip would fail.
    s.m_gridOption[CSettings::GridFrameSizeFormat] = 2;
    // Runs downwards from -1000, so a sign lost in writing or reading would show.
    for (int i = 0; i < CSettings::GridOptionExtCount; ++i)
        s.m_gridOptionExt[i] = -1000 - i;
    // Must lie from 16 to 128, since loading pulls a value outside that range to the nearer limit.
    s.m_animationOption[CSettings::AnimThumbnailSize] = 96;
    s.m_animationOption[CSettings::AnimAutoZoom] = 0;
    s.m_animationOption[CSettings::AnimFixedZoom] = 7;
    for (int i = 0; i < CSettings::ObjOptionCount; ++i)
        s.m_objOption[i] = 50 + i;
    s.m_compressOption = 1;
    s.m_rButtonOption[0] = 0;
    s.m_rButtonOption[1] = 1;
    s.m_rButtonOption[2] = 1;
    s.m_backupOption[0] = 1;
    s.m_backupOption[1] = 1;
    // Loading cuts this item to 16 at most, so 12 comes back unchanged.
    s.m_backupOption[2] = 12;
    s.m_backupPosition = "D:\\Backups";
    s.m_readOnlyOverWrite = 1;
    s.m_shortCutOption[0] = 0;
    s.m_shortCutOption[1] = 0;
    s.m_undoOption = 500;
    s.m_messageOption = 1;
    // Neither width may be 0, because loading takes a 0 width as missing and puts the default in
    // its place.
    s.m_propertyColumnWidth[0] = 77;
    s.m_propertyColumnWidth[1] = 210;
    s.m_projectDirectory = "C:\\Projects\\Game";
    s.m_projectSyncSelectNode = 0;
    // Stored as 0 under ProjectAutoCreateSubDir, so the round trip passes only if saving and
    // loading both invert the switch. The next field works the same way.
    s.m_projectNoAutoCreateSubDir = 1;
    s.m_projectNoAskCreateSubDir = 1;
    s.m_outputMergedCellFile = "C:\\out\\merged.zce";
    s.m_keepRotateAngle = 1;
    s.m_cellMultiCellCalcParameter[0] = 1;
    s.m_cellMultiCellCalcParameter[1] = 2;
}

// Compares a loaded object with one that was only constructed, so the constructor's defaults and
// the fallbacks used in loading must agree. The single checks after it fix some of the values
// themselves, which a mistake shared by both objects would otherwise hide.
TEST(Settings, FreshRegistryGivesEveryDefault)
{
    ScratchProfile scratch("SettingsFresh");
    CurrentFolderGuard folder;
    CSettings defaults;
    CSettings loaded;
    loaded.LoadSettings(scratch.store);
    EXPECT_EQ(StoredOptions(defaults), StoredOptions(loaded));
    EXPECT_EQ(ID_TOOL_PEN, loaded.m_tool);
    EXPECT_EQ(99, loaded.m_undoOption);
    EXPECT_EQ(1, loaded.m_projectSyncSelectNode);
    EXPECT_EQ(0, loaded.m_projectNoAutoCreateSubDir);
    EXPECT_EQ(0, loaded.m_projectNoAskCreateSubDir);
}

// Saves from one object and loads into another, so nothing can survive in memory. As the saved
// values differ from the defaults, an entry that is not written or not read comes back as its
// default and breaks the comparison.
TEST(Settings, EveryValueRoundTrips)
{
    ScratchProfile scratch("SettingsRoundTrip");
    CurrentFolderGuard folder;
    CSettings saved;
    SetNonDefaults(saved);
    ASSERT_TRUE(saved.SaveSettings(scratch.store));

    CSettings loaded;
    loaded.LoadSettings(scratch.store);
    EXPECT_EQ(StoredOptions(saved), StoredOptions(loaded));
}

// Reads the registry itself instead of loading, because a format changed alike in saving and
// loading would still pass the round trip while settings already stored could no longer be read.
TEST(Settings, WrittenFormatsAreExact)
{
    ScratchProfile scratch("SettingsFormats");
    CurrentFolderGuard folder;
    CSettings defaults;
    ASSERT_TRUE(defaults.SaveSettings(scratch.store));
    // These options are stored as text, including single numbers such as UndoOption and
    // CompressOption. The options stored as numbers are checked separately below.
    const std::map<std::string, std::string> expected = {
        {"DefaultWindow", "1,1,2,2,1,16,16,0,0,20,18,0,0,8,8,0,0,1"},
        {"TrackingMode", "1,1,0"},
        {"BmpImportOption", "0,0,0,0,0,1,0"},
        {"BmpImportOptionEx", "0"},
        {"NewChrDocOption", "32,32,7,0,0"},
        {"NewPalDocOption", "0"},
        {"NewScrDocOption", "64,64,0,0"},
        {"NewCellDocOption", "1,0,1"},
        {"NewScrDocOptionExt", "0,32,32"},
        // Colours go out as decimal numbers: 0x00FF00 is 65280.
        {"GridOption", "65280,32768,65535,255,1,8,0,0,1,1,8,8,1,1,1,2,32,24"},
        {"GridOptionExt", "16776960,1,1,1,8,8,32768,65280,16776960,1,1,32768,16776960,65280,1,0,1,8,1,8,1,"
                          "1,32,24,-128,-96,8,65535"},
        {"AnimationOption", "64,1,2"},
        {"ObjOption", "0,1,1,0,0,0,0,0,1,1,0,1,1"},
        {"CompressOption", "0"},
        {"RButtonOption", "1,0,0"},
        {"BackupOption", "0,0,1"},
        {"BackupPosition", ""},
        {"ReadOnlyOverWrite", "0"},
        {"ShortCutOption", "1,1"},
        {"UndoOption", "99"},
        {"MessageOption", "0"},
        {"PropertyColumnWidth", "120,160"},
        {"ProjectDirectory", ""},
        {"BrushPath", ""},
        {"OutputMergedCellFile", ""},
        {"CellMultiCellCalcParameter", "0,0"},
    };
    for (const auto& value : expected)
        EXPECT_EQ(value.second, scratch.RawText("Settings", value.first.c_str())) << value.first;

    // The two project switches appear here under their registry names and in the registry's sense:
    // the fields default to 0 and are written as 1.
    const std::map<std::string, DWORD> numbers = {{"Tools", 32773},
                                                  {"PenSize", 1},
                                                  {"SelectBrush", 0},
                                                  {"ProjectSyncSelectNode", 1},
                                                  {"ProjectAutoCreateSubDir", 1},
                                                  {"ProjectAskCreateSubDir", 1},
                                                  {"KeepRotateAngle", 0}};
    for (const auto& value : numbers) {
        DWORD type = 0;
        std::vector<BYTE> bytes;
        ASSERT_TRUE(scratch.RawValue("Settings", value.first.c_str(), type, bytes)) << value.first;
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type) << value.first;
        // Has to stop the test on another size, since the next line reads four bytes from the
        // buffer.
        ASSERT_EQ(4u, bytes.size());
        EXPECT_EQ(value.second, *reinterpret_cast<const DWORD*>(bytes.data())) << value.first;
    }
}

// Saves while the temp folder is current, moves to the program's folder and loads. The load must
// bring the process back to the temp folder and remember in m_startFolder where it was called
// from.
TEST(Settings, CurrentDriveAndFolderAreStoredAndRestored)
{
    ScratchProfile scratch("SettingsFolder");
    CurrentFolderGuard folder;
    char temp[MAX_PATH];
    ASSERT_NE(0u, GetTempPathA(sizeof(temp), temp));
    ASSERT_TRUE(SetCurrentDirectoryA(temp));
    char expected[MAX_PATH * 2];
    // Asks the runtime for the folder instead of comparing with temp, because GetTempPathA ends
    // its path with a backslash and _getdcwd leaves it off below the root.
    ASSERT_NE(nullptr, _getdcwd(_getdrive(), expected, sizeof(expected)));

    CSettings saved;
    ASSERT_TRUE(saved.SaveSettings(scratch.store));
    // _getdrive counts from 1 for A:, so the fallback 0 is no drive and a missing entry fails the
    // check.
    EXPECT_EQ(static_cast<UINT>(_getdrive()), scratch.store.GetProfileInt("Settings", "CurrentDrive", 0));
    EXPECT_EQ(expected, scratch.RawText("Settings", "CurrentPath"));

    char program[MAX_PATH];
    GetModuleFileNameA(NULL, program, sizeof(program));
    *strrchr(program, '\\') = '\0';
    // Without this move the folder would already be the expected one, and the test would pass even
    // if loading restored nothing.
    ASSERT_TRUE(SetCurrentDirectoryA(program));
    CSettings loaded;
    loaded.LoadSettings(scratch.store);
    char now[MAX_PATH * 2];
    ASSERT_NE(nullptr, _getdcwd(_getdrive(), now, sizeof(now)));
    EXPECT_STREQ(expected, now);
    EXPECT_STREQ(expected, loaded.m_currentPath.GetString());
    // Ignores case, as the two paths come from different calls and Windows may spell the same
    // folder differently.
    EXPECT_EQ(0, _stricmp(program, loaded.m_startFolder.GetString()));
}

TEST(Settings, ABadStoredDriveNumberIsSkippedAndTheFolderStillApplies)
{
    ScratchProfile scratch("SettingsBadDrive");
    CurrentFolderGuard folder;
    char temp[MAX_PATH];
    ASSERT_NE(0u, GetTempPathA(sizeof(temp), temp));
    char expected[MAX_PATH * 2];
    {
        // Enters the temp folder only to get its path as _getdcwd spells it. The inner guard then
        // goes back, so the first load below does not start in the folder it has to reach.
        CurrentFolderGuard inner;
        ASSERT_TRUE(SetCurrentDirectoryA(temp));
        ASSERT_NE(nullptr, _getdcwd(_getdrive(), expected, sizeof(expected)));
    }
    // Drives run from 1 to 26 for A: to Z:, so these are the values just outside both ends and one
    // far off on each side.
    const int drives[] = {0, -3, 27, 1000};
    for (int drive : drives) {
        ASSERT_TRUE(scratch.store.WriteProfileInt("Settings", "CurrentDrive", drive));
        ASSERT_TRUE(scratch.store.WriteProfileString("Settings", "CurrentPath", expected));
        CSettings loaded;
        loaded.LoadSettings(scratch.store);
        char now[MAX_PATH * 2];
        ASSERT_NE(0u, GetCurrentDirectoryA(sizeof(now), now));
        EXPECT_STREQ(expected, now) << drive;
        // Goes back to where this round's load started. Otherwise each later round would begin in
        // the expected folder and prove nothing.
        SetCurrentDirectoryA(loaded.m_startFolder);
    }
}

// One registry text for a list and what its whole group loads as.
struct ListCase {
    // Serves both as registry value name and as key into StoredOptions, so only options with the
    // same name in both can be used.
    const char* entry;
    const char* stored;
    // Written as FormatIntList writes it, in decimal without spaces: a stored "0x1" is expected as
    // "1".
    const char* loaded;
};

class SettingsListLoad : public testing::TestWithParam<ListCase>
{};

// Stores one raw text, loads everything and compares the whole group as text. A second group is
// stored beside it with values unlike its defaults, so a bad entry that reset other groups as well
// would be caught.
TEST_P(SettingsListLoad, LoadsByItsGroupsRule)
{
    const ListCase& c = GetParam();
    ScratchProfile scratch("SettingsList");
    CurrentFolderGuard folder;
    ASSERT_TRUE(scratch.store.WriteProfileString("Settings", c.entry, c.stored));
    // A neighbour group stays as stored whatever happens to this one.
    ASSERT_TRUE(scratch.store.WriteProfileString(
        "Settings", c.entry == std::string("TrackingMode") ? "UndoOption" : "TrackingMode",
        c.entry == std::string("TrackingMode") ? "7" : "0,0,1"));
    CSettings loaded;
    loaded.LoadSettings(scratch.store);
    std::map<std::string, std::string> options = StoredOptions(loaded);
    // Uses at() so that a misspelt entry name throws and fails the case instead of comparing with
    // an empty string.
    EXPECT_EQ(c.loaded, options.at(c.entry)) << c.entry << " stored as \"" << c.stored << "\"";
    // TrackingMode cannot be its own neighbour, so in its cases UndoOption takes that part, with 7
    // against a default of 99.
    if (c.entry == std::string("TrackingMode"))
        EXPECT_EQ("7", options.at("UndoOption"));
    else
        EXPECT_EQ("0,0,1", options.at("TrackingMode"));
}

// Numbers that could be read are dropped along with the rest: "0,0" for TrackingMode gives 1,1,0
// and not 0,0,0. The GridOption text has 17 numbers, one short of 18. In "0;0;1" and "0 ,1,0"
// reading stops after the first number, as a comma must follow it directly, so they too count as
// short.
INSTANTIATE_TEST_SUITE_P(
    CountMismatch, SettingsListLoad,
    testing::Values(
        // A count that differs: the whole group falls back to its defaults.
        ListCase{"DefaultWindow", "0,0,5,5,5", "1,1,2,2,1,16,16,0,0,20,18,0,0,8,8,0,0,1"},
        ListCase{"TrackingMode", "0,0", "1,1,0"}, ListCase{"BmpImportOption", "1,1,1,1,1,9", "0,0,0,0,0,1,0"},
        ListCase{"BmpImportOptionEx", "", "0"}, ListCase{"NewChrDocOption", "8,8,6,1", "32,32,7,0,0"},
        ListCase{"NewPalDocOption", "x", "0"}, ListCase{"NewScrDocOption", "1,2,3", "64,64,0,0"},
        ListCase{"NewCellDocOption", "0,1", "1,0,1"}, ListCase{"NewScrDocOptionExt", "5,5", "0,32,32"},
        ListCase{"GridOption", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,2,17",
                 "65280,32768,65535,255,1,8,0,0,1,1,8,8,1,1,1,2,32,24"},
        ListCase{"GridOptionExt", "1,2,3",
                 "16776960,1,1,1,8,8,32768,65280,16776960,1,1,32768,16776960,65280,1,0,1,"
                 "8,1,8,1,1,32,24,-128,-96,8,65535"},
        ListCase{"AnimationOption", "32,0", "64,1,2"}, ListCase{"CompressOption", "", "0"},
        ListCase{"BackupOption", "1,1", "0,0,1"}, ListCase{"ReadOnlyOverWrite", "", "0"},
        ListCase{"UndoOption", "", "99"}, ListCase{"UndoOption", "abc", "99"},
        ListCase{"MessageOption", "", "0"}, ListCase{"CellMultiCellCalcParameter", "1", "0,0"},
        // A malformed separator ends the numbers read.
        ListCase{"TrackingMode", "0;0;1", "1,1,0"}, ListCase{"NewCellDocOption", "0 ,1,0", "1,0,1"}));

// Reading as "%i" makes a leading 0 octal, so "010" loads as 8. For RButtonOption "0,1" even the 1
// that was read becomes 0, because the count is short. For ObjOption five numbers give the full
// defaults, while eight or more are kept and only the missing tail is filled: nine numbers keep
// all nine and add 1,0,1,1.
INSTANTIATE_TEST_SUITE_P(
    GroupRules, SettingsListLoad,
    testing::Values(
        // Exact counts load as stored; hex and spaces before numbers are read as "%i" reads them.
        ListCase{"TrackingMode", "0,0,1", "0,0,1"}, ListCase{"NewCellDocOption", " 0,0x1,010", "0,1,8"},
        ListCase{"GridOption", "0xFF,0x80,0xFFFF00,0,0,1,2,3,4,5,6,7,0,0,0,2,40,30",
                 "255,128,16776960,0,0,1,2,3,4,5,6,7,0,0,0,2,40,30"},
        // Right button: the first item keeps what was read, the others take 0.
        ListCase{"RButtonOption", "0,1", "0,0,0"}, ListCase{"RButtonOption", "", "1,0,0"},
        ListCase{"RButtonOption", "0,1,1", "0,1,1"},
        // Shortcuts: fewer than two read gives the second item 1.
        ListCase{"ShortCutOption", "0,0", "0,0"}, ListCase{"ShortCutOption", "0", "0,1"},
        ListCase{"ShortCutOption", "", "1,1"},
        // OBJ options take their defaults in steps.
        ListCase{"ObjOption", "1,0,0,1,1,1,1,1,0", "1,0,0,1,1,1,1,1,0,1,0,1,1"},
        ListCase{"ObjOption", "1,0,0,1,1,1,1,1,0,0", "1,0,0,1,1,1,1,1,0,0,0,1,1"},
        ListCase{"ObjOption", "1,0,0,1,1,1,1,1,0,0,1,4", "1,0,0,1,1,1,1,1,0,0,1,4,1"},
        ListCase{"ObjOption", "1,0,0,1,1,1,1,1", "1,0,0,1,1,1,1,1,1,1,0,1,1"},
        ListCase{"ObjOption", "1,0,0,1,1", "0,1,1,0,0,0,0,0,1,1,0,1,1"},
        ListCase{"ObjOption", "1,0,0,1,1,1,1,1,0,0,1,2,4", "1,0,0,1,1,1,1,1,0,0,1,2,4"},
        // Property columns: no count check; a 0 width takes its default.
        ListCase{"PropertyColumnWidth", "0,200", "120,200"},
        ListCase{"PropertyColumnWidth", "90,0", "90,160"}, ListCase{"PropertyColumnWidth", "90", "90,160"}));

// Takes values beyond each limit and on it: a thumbnail size of 8 becomes 16 and 500 becomes 128,
// while 128 stays. In GridOption the third number from the end marks the layout of the frame size.
// Layout 0 gives 30,20 and layout 1 gives 32,24 whatever size was stored, and both are then marked
// 2; layout 2 keeps its 40,40.
INSTANTIATE_TEST_SUITE_P(RangeRules, SettingsListLoad,
                         testing::Values(ListCase{"AnimationOption", "8,1,2", "16,1,2"},
                                         ListCase{"AnimationOption", "500,0,3", "128,0,3"},
                                         ListCase{"AnimationOption", "128,1,2", "128,1,2"},
                                         ListCase{"BackupOption", "1,0,40", "1,0,16"},
                                         ListCase{"BackupOption", "1,0,16", "1,0,16"},
                                         ListCase{"DefaultWindow", "0,0,3,3,3,16,16,0,0,20,18,0,0,8,8,0,0,0",
                                                  "1,0,3,3,3,16,16,0,0,20,18,0,0,8,8,0,0,0"},
                                         // Older image-frame size layouts.
                                         ListCase{"GridOption", "1,2,3,4,1,8,0,0,1,1,8,8,1,1,1,0,40,40",
                                                  "1,2,3,4,1,8,0,0,1,1,8,8,1,1,1,2,30,20"},
                                         ListCase{"GridOption", "1,2,3,4,1,8,0,0,1,1,8,8,1,1,1,1,40,40",
                                                  "1,2,3,4,1,8,0,0,1,1,8,8,1,1,1,2,32,24"},
                                         ListCase{"GridOption", "1,2,3,4,1,8,0,0,1,1,8,8,1,1,1,2,40,40",
                                                  "1,2,3,4,1,8,0,0,1,1,8,8,1,1,1,2,40,40"}));

// Gives the two entries different numbers, so fields loaded from each other's entry would show.
// Tools is not stored and must keep its default.
TEST(Settings, SingleNumbersLoadIntoTheirOwnFields)
{
    ScratchProfile scratch("SettingsNumbers");
    CurrentFolderGuard folder;
    ASSERT_TRUE(scratch.store.WriteProfileInt("Settings", "SelectBrush", 3));
    ASSERT_TRUE(scratch.store.WriteProfileInt("Settings", "PenSize", 2));
    CSettings loaded;
    loaded.LoadSettings(scratch.store);
    EXPECT_EQ(3, loaded.m_selectBrush);
    EXPECT_EQ(2, loaded.m_penSize);
    EXPECT_EQ(ID_TOOL_PEN, loaded.m_tool);
}

// Stores only one of the two switches. The stored 0 becomes 1 in its field, and the missing one
// counts as 1 in the registry and so as 0 in its field. Saving must invert both again, or the
// switches would change sides with each run.
TEST(Settings, ProjectFolderSwitchesAreKeptInvertedAndWrittenBack)
{
    ScratchProfile scratch("SettingsProject");
    CurrentFolderGuard folder;
    ASSERT_TRUE(scratch.store.WriteProfileInt("Settings", "ProjectAutoCreateSubDir", 0));
    CSettings loaded;
    loaded.LoadSettings(scratch.store);
    EXPECT_EQ(1, loaded.m_projectNoAutoCreateSubDir);
    EXPECT_EQ(0, loaded.m_projectNoAskCreateSubDir);
    ASSERT_TRUE(loaded.SaveSettings(scratch.store));
    // The fallback 9 is neither switch value, so a missing entry cannot pass for a stored 0.
    EXPECT_EQ(0u, scratch.store.GetProfileInt("Settings", "ProjectAutoCreateSubDir", 9));
    EXPECT_EQ(1u, scratch.store.GetProfileInt("Settings", "ProjectAskCreateSubDir", 9));
}

TEST(Settings, BackupFolderLongerThanTheFieldIsIgnored)
{
    ScratchProfile scratch("SettingsBackupPath");
    CurrentFolderGuard folder;
    // Three characters of drive and backslash plus 256 make 259, which with the closing zero fills
    // MAX_PATH exactly: the longest text that is still taken.
    const std::string fits = "C:\\" + std::string(256, 'a');
    ASSERT_EQ(259u, fits.size());
    ASSERT_TRUE(scratch.store.WriteProfileString("Settings", "BackupPosition", fits.c_str()));
    CSettings loaded;
    loaded.LoadSettings(scratch.store);
    EXPECT_EQ(fits, loaded.m_backupPosition.GetString());

    // A cut path would name another folder: the stored text is not taken at all.
    const std::string tooLong = fits + "b";
    ASSERT_TRUE(scratch.store.WriteProfileString("Settings", "BackupPosition", tooLong.c_str()));
    // A new object is needed, since the first still holds the path that fitted and could not show
    // that the longer one was ignored.
    CSettings fresh;
    fresh.LoadSettings(scratch.store);
    EXPECT_STREQ("", fresh.m_backupPosition.GetString());
}

// Each item holds 500 plus its own index, so a copy that starts at the wrong place shows at once:
// item 0 of m_multiCellGrid must be 500 plus CellGridFirst. That array has no entry in the
// StoredOptions map, so the round trip test does not cover it.
TEST(Settings, MultiCellGridFollowsTheCellGroupAfterLoading)
{
    ScratchProfile scratch("SettingsMultiCell");
    CurrentFolderGuard folder;
    CSettings saved;
    for (int i = 0; i < CSettings::GridOptionExtCount; ++i)
        saved.m_gridOptionExt[i] = 500 + i;
    ASSERT_TRUE(saved.SaveSettings(scratch.store));
    CSettings loaded;
    loaded.LoadSettings(scratch.store);
    for (int i = 0; i < CSettings::CellGridCount; ++i)
        EXPECT_EQ(500 + CSettings::CellGridFirst + i, loaded.m_multiCellGrid[i]) << i;
    EXPECT_EQ(17, CSettings::CellGridCount);
}

// The recent list is an optional second argument, and the other tests leave it out. The newest
// project comes first, so Two, added last, is stored as MRU1 and read back at index 0.
TEST(Settings, RecentProjectsAreReadAndWrittenWithTheSettings)
{
    ScratchProfile scratch("SettingsRecent");
    CurrentFolderGuard folder;
    CRecentFileList recent(33093, "RecentProjects", "MRU%d", 8, 30);
    recent.Add("C:\\Projects\\One");
    recent.Add("C:\\Projects\\Two");
    CSettings saved;
    ASSERT_TRUE(saved.SaveSettings(scratch.store, &recent));
    EXPECT_EQ("C:\\Projects\\Two", scratch.RawText("RecentProjects", "MRU1"));

    // A second, empty list, so what it holds after loading can only come from the registry.
    CRecentFileList read(33093, "RecentProjects", "MRU%d", 8, 30);
    CSettings loaded;
    loaded.LoadSettings(scratch.store, &read);
    EXPECT_STREQ("C:\\Projects\\Two", read[0].GetString());
    EXPECT_STREQ("C:\\Projects\\One", read[1].GetString());
}

TEST(Settings, ObjSizeTableConvertsBothWays)
{
    // The position of a pair is its index, so the order matters: 0 to 3 are square, 4 to 7 wide,
    // and 8 to 11 the same shapes turned upright.
    const int sizes[12][2] = {{1, 1}, {2, 2}, {4, 4}, {8, 8}, {2, 1}, {4, 1},
                              {4, 2}, {8, 4}, {1, 2}, {1, 4}, {2, 4}, {4, 8}};
    for (int i = 0; i < 12; ++i) {
        int width = 0, height = 0;
        ASSERT_TRUE(CSettings::ObjSizeFromIndex(i, width, height));
        EXPECT_EQ(sizes[i][0], width);
        EXPECT_EQ(sizes[i][1], height);
        EXPECT_EQ(i, CSettings::ObjSizeIndex(width, height));
    }
    // Values no row contains, so the check after the two refused indexes can tell that the width
    // was left alone.
    int width = 5, height = 6;
    EXPECT_FALSE(CSettings::ObjSizeFromIndex(12, width, height));
    EXPECT_FALSE(CSettings::ObjSizeFromIndex(-1, width, height));
    EXPECT_EQ(5, width);
    // Both numbers occur in the table but not as a pair, so the lookup has to match width and
    // height together.
    EXPECT_EQ(-1, CSettings::ObjSizeIndex(8, 1));
    EXPECT_EQ(-1, CSettings::ObjSizeIndex(0, 0));
}

// The count returned is what lets a caller tell a full list from a short one, so these checks look
// at both the count and the items after it.
TEST(Settings, ParseStopsAtTheFirstMismatchAndWrapsWideNumbers)
{
    // Filled with 9 to show which items a call wrote: after "5,-6," the third must still be 9, as
    // the closing comma has no number behind it.
    int values[4] = {9, 9, 9, 9};
    EXPECT_EQ(2, CSettings::ParseIntList("5,-6,", values, 4));
    EXPECT_EQ(5, values[0]);
    EXPECT_EQ(-6, values[1]);
    EXPECT_EQ(9, values[2]);
    // The text is wider than a signed int and wraps to -1 instead of being refused or cut to the
    // largest value.
    EXPECT_EQ(1, CSettings::ParseIntList("0xFFFFFFFF", values, 4));
    EXPECT_EQ(-1, values[0]);
    EXPECT_EQ(0, CSettings::ParseIntList("", values, 4));
    EXPECT_EQ(0, CSettings::ParseIntList(nullptr, values, 4));
    // Stops at the room given, so extra numbers in the text go unreported: the result is 2 and not
    // 3.
    EXPECT_EQ(2, CSettings::ParseIntList("1,2,3", values, 2));
}
}  // namespace
