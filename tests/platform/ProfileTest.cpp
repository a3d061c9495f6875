// Tests of CProfileStore against a scratch registry key.
#include "platform/ScratchProfile.h"

#include <gtest/gtest.h>
#include <climits>
#include <cstring>

namespace {
// Checks CProfileStore from both sides: what its writes leave in the registry, read raw through
// ScratchProfile, and what its reads return for values that are present, missing, mistyped or
// written raw. Tests with a scratch profile each give it a name of their own, so they do not see
// each other's values. The last tests cover section readings, during which the store answers from
// values gathered in one pass. A write or delete through the store, or the end of the reading,
// sends it back to the registry.
TEST(ProfileStore, NumbersRoundTripAsRegistryNumbers)
{
    ScratchProfile scratch("ProfileInt");
    // 32773 lies just above the signed 16-bit range. The negative values are stored as unsigned
    // numbers, -1 as 0xFFFFFFFF, and must come back through the cast.
    const int values[] = {0, 1, -1, 32773, INT_MAX, INT_MIN};
    for (int value : values) {
        ASSERT_TRUE(scratch.store.WriteProfileInt("Settings", "Number", value));
        // The default 7 is not among the values, so a read that fails cannot pass for a round
        // trip.
        EXPECT_EQ(value, static_cast<int>(scratch.store.GetProfileInt("Settings", "Number", 7))) << value;
        DWORD type = 0;
        std::vector<BYTE> bytes;
        ASSERT_TRUE(scratch.RawValue("Settings", "Number", type, bytes));
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
        ASSERT_EQ(4u, bytes.size());
        int raw = 0;
        // Copied out of the byte buffer and compared as an int, so the stored bytes themselves are
        // checked and not just the store's own reading of them.
        memcpy(&raw, bytes.data(), 4);
        EXPECT_EQ(value, raw);
    }
}

TEST(ProfileStore, TextsRoundTripAsRegistryTexts)
{
    ScratchProfile scratch("ProfileText");
    // Long enough that a read through a small fixed buffer would cut it off and fail the
    // comparison.
    const std::string longText(5000, 'x');
    const char* texts[] = {"", "C:\\Data\\a.zcg", "1,2,3", "\x95\x5C\x8E\xA6", longText.c_str()};
    for (const char* text : texts) {
        ASSERT_TRUE(scratch.store.WriteProfileString("Settings", "Text", text));
        EXPECT_STREQ(text, scratch.store.GetProfileString("Settings", "Text", "default").GetString());
        EXPECT_EQ(text, scratch.RawText("Settings", "Text"));
    }
}

TEST(ProfileStore, MissingOrMistypedValuesGiveTheDefault)
{
    ScratchProfile scratch("ProfileDefaults");
    EXPECT_EQ(42u, scratch.store.GetProfileInt("Settings", "Missing", 42));
    EXPECT_STREQ("dflt", scratch.store.GetProfileString("Settings", "Missing", "dflt").GetString());
    // A null default is allowed and reads as an empty text.
    EXPECT_STREQ("", scratch.store.GetProfileString("Settings", "Missing", NULL).GetString());

    ASSERT_TRUE(scratch.store.WriteProfileString("Settings", "Text", "12"));
    ASSERT_TRUE(scratch.store.WriteProfileInt("Settings", "Number", 12));
    // The types must match: the text "12" is not converted to a number, nor the number 12 to a
    // text, so both reads give their defaults.
    EXPECT_EQ(5u, scratch.store.GetProfileInt("Settings", "Text", 5));
    EXPECT_STREQ("d", scratch.store.GetProfileString("Settings", "Number", "d").GetString());
    // Both outputs start with values that are neither null nor zero, so the checks below show that
    // a failed read resets them. The pointer is never followed.
    BYTE* data = reinterpret_cast<BYTE*>(1);
    UINT bytes = 99;
    EXPECT_FALSE(scratch.store.GetProfileBinary("Settings", "Text", &data, &bytes));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0u, bytes);
}

TEST(ProfileStore, ReadingCreatesNoKeys)
{
    ScratchProfile scratch("ProfileNoCreate");
    scratch.store.GetProfileInt("Settings", "A", 0);
    scratch.store.GetProfileString("Settings", "B", "");
    BYTE* data = NULL;
    UINT bytes = 0;
    scratch.store.GetProfileBinary("Settings", "C", &data, &bytes);
    // Holds only if neither the scratch profile's construction nor any of the three reads creates
    // the profile key.
    EXPECT_FALSE(scratch.KeyExists());
}

TEST(ProfileStore, TextWithoutClosingNulReadsWhole)
{
    ScratchProfile scratch("ProfileNoNul");
    // Three bytes leave out the closing NUL. The registry stores such a text as it is, so the
    // reader has to end it itself.
    ASSERT_TRUE(scratch.WriteRaw("Settings", "Text", REG_SZ, "abc", 3));
    EXPECT_STREQ("abc", scratch.store.GetProfileString("Settings", "Text", "").GetString());
}

TEST(ProfileStore, NullValueDeletesEntryAndNullEntryDeletesSection)
{
    ScratchProfile scratch("ProfileDelete");
    ASSERT_TRUE(scratch.store.WriteProfileString("Recent", "File1", "a"));
    ASSERT_TRUE(scratch.store.WriteProfileString("Recent", "File2", "b"));
    // A key below the section makes the delete harder: RegDeleteKey refuses a key that still has
    // subkeys, so the whole branch has to be removed.
    ASSERT_TRUE(scratch.WriteRaw("Recent\\Nested", "x", REG_SZ, "y", 2));

    // A null value removes this one entry and leaves its neighbour File2 alone.
    EXPECT_TRUE(scratch.store.WriteProfileString("Recent", "File1", NULL));
    EXPECT_EQ("<missing>", scratch.RawText("Recent", "File1"));
    EXPECT_EQ("b", scratch.RawText("Recent", "File2"));
    // Deleting what is already gone is no failure.
    EXPECT_TRUE(scratch.store.WriteProfileString("Recent", "File1", NULL));

    // A null entry removes the section with all its values and nested keys, but the profile key
    // above it stays.
    EXPECT_TRUE(scratch.store.WriteProfileString("Recent", NULL, NULL));
    EXPECT_FALSE(scratch.KeyExists("Recent"));
    EXPECT_TRUE(scratch.KeyExists());
    EXPECT_TRUE(scratch.store.WriteProfileString("Recent", NULL, NULL));
}

TEST(ProfileStore, BinaryRoundTripKeepsExactBytes)
{
    ScratchProfile scratch("ProfileBinary");
    const char layout[] = "#PROPLIST.VER 100/LINE 1";
    // strlen leaves out the NUL, so 24 of the array's 25 bytes are written.
    const UINT length = static_cast<UINT>(strlen(layout));
    ASSERT_TRUE(scratch.store.WriteProfileBinary("Settings", "MainLayout",
                                                 reinterpret_cast<const BYTE*>(layout), length));
    DWORD type = 0;
    std::vector<BYTE> raw;
    ASSERT_TRUE(scratch.RawValue("Settings", "MainLayout", type, raw));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    EXPECT_EQ(length, raw.size());  // no closing NUL stored

    BYTE* data = NULL;
    UINT bytes = 0;
    ASSERT_TRUE(scratch.store.GetProfileBinary("Settings", "MainLayout", &data, &bytes));
    ASSERT_EQ(length, bytes);
    EXPECT_EQ(0, memcmp(layout, data, bytes));
    // The store allocates the array and the caller releases it with delete[].
    delete[] data;

    // The pointer still holds the released address here; the failed read must set it to null.
    EXPECT_FALSE(scratch.store.GetProfileBinary("Settings", "Missing", &data, &bytes));
    EXPECT_EQ(nullptr, data);
}

TEST(ProfileStore, DeleteTreeRemovesEverythingAndToleratesAMissingTree)
{
    ScratchProfile scratch("ProfileTree");
    ASSERT_TRUE(scratch.store.WriteProfileInt("Settings", "A", 1));
    ASSERT_TRUE(scratch.store.WriteProfileString("RecentProjects", "MRU1", "C:\\p"));
    // Two levels below a section, so the delete has to descend further than the store's own writes
    // reach.
    ASSERT_TRUE(scratch.WriteRaw("Settings\\Deep\\Deeper", "x", REG_SZ, "y", 2));

    EXPECT_EQ(ERROR_SUCCESS, scratch.store.DeleteTree());
    EXPECT_FALSE(scratch.KeyExists());
    // A second delete finds nothing, which counts as done.
    EXPECT_EQ(ERROR_SUCCESS, scratch.store.DeleteTree());

    CProfileStore missingCompany;
    // Here the key above the application is missing too, which must also count as done.
    missingCompany.SetRegistryKey("TessarinTestNoSuchCompany", "NoSuchApp");
    EXPECT_EQ(ERROR_SUCCESS, missingCompany.DeleteTree());
}

TEST(ProfileStore, WithoutKeyReadsGiveDefaultsAndWritesFail)
{
    // No registry key has been set: reads fall back to their defaults, writes report failure, and
    // a delete has nothing to do and succeeds.
    CProfileStore store;
    EXPECT_FALSE(store.HasRegistryKey());
    EXPECT_EQ(3u, store.GetProfileInt("Settings", "A", 3));
    EXPECT_STREQ("d", store.GetProfileString("Settings", "A", "d").GetString());
    EXPECT_FALSE(store.WriteProfileInt("Settings", "A", 1));
    EXPECT_FALSE(store.WriteProfileString("Settings", "A", "x"));
    EXPECT_EQ(nullptr, store.GetAppRegistryKey());
    EXPECT_EQ(ERROR_SUCCESS, store.DeleteTree());
}

TEST(ProfileStore, SectionKeyIsTheSubkeyOfTheSection)
{
    ScratchProfile scratch("ProfileSectionKey");
    // Nothing has been written yet, so the call has to create the section's key. The caller closes
    // the handle.
    HKEY key = scratch.store.GetSectionKey("Settings");
    ASSERT_NE(nullptr, key);
    DWORD value = 9;
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "V", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4));
    RegCloseKey(key);
    EXPECT_EQ(9u, scratch.store.GetProfileInt("Settings", "V", 0));
    EXPECT_EQ(nullptr, scratch.store.GetSectionKey(""));
}
}  // namespace

namespace {
// What the three reads of a store give for one entry, for comparing two ways of reading.
struct ReadResult {
    UINT number;
    std::string text;
    std::vector<BYTE> binary;
    bool operator==(const ReadResult& other) const
    {
        return number == other.number && text == other.text && binary == other.binary;
    }
};

// Runs all three reads on one entry whatever its type. A read that does not fit the type leaves
// its default, 77 or "dflt", or an empty binary, so the result also records which reads were
// refused.
ReadResult ReadAll(const CProfileStore& store, const char* section, const char* entry)
{
    ReadResult result;
    result.number = store.GetProfileInt(section, entry, 77);
    result.text = store.GetProfileString(section, entry, "dflt").GetString();
    BYTE* data = nullptr;
    UINT bytes = 0;
    if (store.GetProfileBinary(section, entry, &data, &bytes))
        result.binary.assign(data, data + bytes);
    // Also right after a failed read, which leaves the pointer null.
    delete[] data;
    return result;
}

TEST(ProfileStore, ASectionReadInOnePassAnswersEveryReadAsTheRegistryDoes)
{
    ScratchProfile scratch("ProfileSectionReading");
    const DWORD number = 1234;
    const WORD shortNumber = 7;
    const BYTE bytes[] = {1, 0, 2};
    ASSERT_TRUE(scratch.WriteRaw("Settings", "Number", REG_DWORD, &number, 4));
    // A REG_DWORD with only two of its four bytes. The test does not fix what such a value reads
    // as, only that both ways of reading agree.
    ASSERT_TRUE(scratch.WriteRaw("Settings", "ShortNumber", REG_DWORD, &shortNumber, 2));
    ASSERT_TRUE(scratch.WriteRaw("Settings", "Text", REG_SZ, "abc", 4));
    ASSERT_TRUE(scratch.WriteRaw("Settings", "TextWithoutEnd", REG_SZ, "abc", 3));
    // Six bytes: "ab", a NUL inside, "cd" and the closing NUL.
    ASSERT_TRUE(scratch.WriteRaw("Settings", "TextInside", REG_SZ, "ab\0cd", 6));
    ASSERT_TRUE(scratch.WriteRaw("Settings", "Expandable", REG_EXPAND_SZ, "%x%", 4));
    ASSERT_TRUE(scratch.WriteRaw("Settings", "Binary", REG_BINARY, bytes, 3));
    ASSERT_TRUE(scratch.WriteRaw("Settings", "EmptyBinary", REG_BINARY, bytes, 0));
    ASSERT_TRUE(scratch.WriteRaw("Other", "Number", REG_DWORD, &number, 4));
    // "number" and "TEXT" repeat earlier names in another case, because the registry ignores case
    // in names and the gathered values have to do the same.
    const char* entries[] = {"Number", "number",         "ShortNumber", "Text",
                             "TEXT",   "TextWithoutEnd", "TextInside",  "Expandable",
                             "Binary", "EmptyBinary",    "Missing",     ""};
    // The reading below is opened for "Settings" each time. "settings" must match it, while the
    // other two must not be answered from its values: "Other" has no "Text", for example.
    const char* sections[] = {"Settings", "settings", "Other", "NoSuchSection"};
    for (const char* section : sections) {
        // Gathered before the reading begins, so these answers come straight from the registry.
        std::vector<ReadResult> direct;
        for (const char* entry : entries)
            direct.push_back(ReadAll(scratch.store, section, entry));
        // Ends with each round of the loop, so the next round's direct answers come from the
        // registry again.
        CProfileSectionReading reading(scratch.store, "Settings");
        for (size_t i = 0; i < direct.size(); ++i)
            EXPECT_TRUE(direct[i] == ReadAll(scratch.store, section, entries[i]))
                << section << "/" << entries[i];
    }
    // A section that does not exist yet reads as empty and is not created by the reading.
    {
        CProfileSectionReading reading(scratch.store, "NoSuchSection");
        EXPECT_EQ(5u, scratch.store.GetProfileInt("NoSuchSection", "A", 5));
    }
    HKEY key = nullptr;
    // Asks the registry itself once the reading has ended, since the store would give the default
    // whether or not the key exists.
    EXPECT_NE(ERROR_SUCCESS,
              RegOpenKeyExA(HKEY_CURRENT_USER, scratch.KeyPath("NoSuchSection").c_str(), 0, KEY_READ, &key));
}

TEST(ProfileStore, AfterAWriteASectionReadingGivesWayToTheRegistry)
{
    ScratchProfile scratch("ProfileSectionReadingWrite");
    ASSERT_TRUE(scratch.store.WriteProfileInt("Settings", "A", 1));
    CProfileSectionReading reading(scratch.store, "Settings");
    EXPECT_EQ(1u, scratch.store.GetProfileInt("Settings", "A", 0));
    // Written through the store, or by anyone once the reading ended: the new value is read.
    ASSERT_TRUE(scratch.store.WriteProfileInt("Settings", "A", 2));
    // The pass gathered 1; the write through the store must keep that old value from being
    // returned.
    EXPECT_EQ(2u, scratch.store.GetProfileInt("Settings", "A", 0));
    scratch.store.BeginSectionReading("Settings");
    const DWORD three = 3;
    // Written past the store, which therefore does not notice: it goes on answering 2 until the
    // reading ends, and 3 after that.
    ASSERT_TRUE(scratch.WriteRaw("Settings", "A", REG_DWORD, &three, 4));
    EXPECT_EQ(2u, scratch.store.GetProfileInt("Settings", "A", 0));  // the values of the pass
    scratch.store.EndSectionReading();
    EXPECT_EQ(3u, scratch.store.GetProfileInt("Settings", "A", 0));
    scratch.store.BeginSectionReading("Settings");
    // Deleting during a reading must drop the gathered values too, or the next read would give 3
    // instead of its default 9.
    ASSERT_EQ(ERROR_SUCCESS, scratch.store.DeleteTree());
    EXPECT_EQ(9u, scratch.store.GetProfileInt("Settings", "A", 9));
}
}  // namespace
