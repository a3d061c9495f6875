// Writing back only what differs: CStoredSection reads one registry section in one pass and
// tells which values are stored as they would be written; saving the options writes again
// every value that was changed, deleted or stored in another form behind the program's back.
#include "docbase/Settings.h"
#include "docbase/StoredSection.h"
#include "platform/ScratchProfile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Restores the process's current folder (saving the options records it).
class CurrentFolderKeeper
{
public:
    CurrentFolderKeeper() { ::GetCurrentDirectoryA(sizeof m_folder, m_folder); }
    ~CurrentFolderKeeper() { ::SetCurrentDirectoryA(m_folder); }

private:
    char m_folder[MAX_PATH] = "";
};

// Writes a raw value of any type into section of scratch.
void PutRaw(ScratchProfile& scratch, const char* section, const char* entry, DWORD type, const void* data,
            DWORD size)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, scratch.KeyPath(section).c_str(), 0,
                                               nullptr, 0, KEY_WRITE, nullptr, &key, nullptr));
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExA(key, entry, 0, type, static_cast<const BYTE*>(data), size));
    ::RegCloseKey(key);
}

TEST(StoredSection, TellsWhichValuesAreStoredAsTheyWouldBeWritten)
{
    ScratchProfile scratch("StoredSection");
    ASSERT_TRUE(scratch.store.WriteProfileInt("Settings", "PenSize", 3));
    ASSERT_TRUE(scratch.store.WriteProfileString("Settings", "BrushPath", "C:\\brush.ini"));
    const char noClosingZero[] = {'a', 'b', 'c'};
    PutRaw(scratch, "Settings", "NoZero", REG_SZ, noClosingZero, sizeof noClosingZero);
    PutRaw(scratch, "Settings", "TextNumber", REG_SZ, "3", 2);
    const WORD shortNumber = 3;
    PutRaw(scratch, "Settings", "ShortNumber", REG_BINARY, &shortNumber, sizeof shortNumber);

    const CStoredSection stored(scratch.store, "Settings");
    const struct {
        const char* entry;
        bool number;
        int value;
        const char* text;
        BOOL held;
    } cases[] = {
        {"PenSize", true, 3, nullptr, TRUE},
        {"pensize", true, 3, nullptr, TRUE},  // names without case
        {"PenSize", true, 4, nullptr, FALSE},
        {"PenSize", false, 0, "3", FALSE},  // a number is no text
        {"BrushPath", false, 0, "C:\\brush.ini", TRUE},
        {"BrushPath", false, 0, "C:\\brush.in", FALSE},
        {"BrushPath", false, 0, "C:\\brush.ini2", FALSE},
        {"NoZero", false, 0, "abc", TRUE},
        {"TextNumber", true, 3, nullptr, FALSE},  // a text is no number
        {"ShortNumber", true, 3, nullptr, FALSE},
        {"Missing", true, 0, nullptr, FALSE},
        {"Missing", false, 0, "", FALSE},
    };
    for (const auto& c : cases) {
        const BOOL held = c.number ? stored.HoldsNumber(c.entry, c.value) : stored.HoldsText(c.entry, c.text);
        EXPECT_EQ(c.held, held) << c.entry << " " << (c.number ? std::to_string(c.value) : c.text);
    }
    // A section that does not exist holds nothing.
    const CStoredSection none(scratch.store, "NoSuchSection");
    EXPECT_FALSE(none.HoldsNumber("PenSize", 3));
    EXPECT_FALSE(scratch.KeyExists("NoSuchSection"));
}

TEST(StoredSection, SavingWritesBackWhatWasChangedDeletedOrRetyped)
{
    ScratchProfile scratch("StoredSectionSave");
    CurrentFolderKeeper folder;
    CSettings settings;
    settings.m_penSize = 5;
    settings.m_brushPath = "C:\\brushes\\brush.ini";
    ASSERT_TRUE(settings.SaveSettings(scratch.store));

    // Behind the program's back: one number changed, one text deleted, one number stored as
    // a text, one list stored as a number.
    ASSERT_TRUE(scratch.store.WriteProfileInt("Settings", "PenSize", 9));
    ASSERT_TRUE(scratch.store.WriteProfileString("Settings", "BrushPath", nullptr));
    ASSERT_TRUE(scratch.store.WriteProfileString("Settings", "SelectBrush", "0"));
    ASSERT_TRUE(scratch.store.WriteProfileInt("Settings", "TrackingMode", 1));
    ASSERT_EQ("<missing>", scratch.RawText("Settings", "BrushPath"));

    ASSERT_TRUE(settings.SaveSettings(scratch.store));
    EXPECT_EQ(5u, scratch.store.GetProfileInt("Settings", "PenSize", 0));
    EXPECT_EQ("C:\\brushes\\brush.ini", scratch.RawText("Settings", "BrushPath"));
    DWORD type = 0;
    std::vector<BYTE> bytes;
    ASSERT_TRUE(scratch.RawValue("Settings", "SelectBrush", type, bytes));
    EXPECT_EQ((DWORD)REG_DWORD, type);
    EXPECT_EQ((UINT)settings.m_selectBrush, scratch.store.GetProfileInt("Settings", "SelectBrush", 99));
    EXPECT_EQ(std::string(CSettings::FormatIntList(settings.m_trackingMode, CSettings::TrackingModeCount)),
              scratch.RawText("Settings", "TrackingMode"));

    // Read back, the options are the ones saved.
    CSettings loaded;
    loaded.LoadSettings(scratch.store);
    EXPECT_EQ(5, loaded.m_penSize);
    EXPECT_STREQ("C:\\brushes\\brush.ini", loaded.m_brushPath.GetString());
    EXPECT_EQ(settings.m_selectBrush, loaded.m_selectBrush);
}

}  // namespace
