// Tests of CRecentFileList: order, duplicates, registry form and display names.
#include "platform/CmdTarget.h"
#include "platform/Menu.h"
#include "platform/RecentFileList.h"
#include "platform/ScratchProfile.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>

namespace {
// Keeps the empty slots, so a list holding fewer paths than its size ends in "" strings, and the
// expected vectors must list those too.
std::vector<std::string> Entries(const CRecentFileList& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetSize(); ++i)
        entries.push_back(list[i].GetString());
    return entries;
}

TEST(RecentFileList, AddPutsNewestFirstAndDropsTheOldest)
{
    CRecentFileList list(33093, "RecentProjects", "MRU%d", 3);
    list.Add("C:\\a.zcg");
    list.Add("C:\\b.zcg");
    list.Add("C:\\c.zcg");
    // The list has three slots, so this fourth path pushes out "C:\a.zcg", the oldest.
    list.Add("C:\\d.zcg");
    EXPECT_EQ((std::vector<std::string>{"C:\\d.zcg", "C:\\c.zcg", "C:\\b.zcg"}), Entries(list));
}

TEST(RecentFileList, AddOfAListedPathMovesItUpWithoutDuplicate)
{
    CRecentFileList list(33093, "RecentProjects", "MRU%d", 4);
    list.Add("C:\\Data\\a.zcg");
    list.Add("C:\\Data\\b.zcg");
    list.Add("C:\\Data\\c.zcg");
    // The same file in other case counts as a duplicate. The entry takes the new spelling and
    // moves from slot 2 to slot 0, and the fourth slot stays empty.
    list.Add("c:\\DATA\\A.ZCG");
    EXPECT_EQ((std::vector<std::string>{"c:\\DATA\\A.ZCG", "C:\\Data\\c.zcg", "C:\\Data\\b.zcg", ""}),
              Entries(list));
}

TEST(RecentFileList, AddKeepsFullPaths)
{
    CRecentFileList list(33093, "RecentProjects", "MRU%d", 2);
    // The path is resolved before it is stored: "." drops out and "sub\.." cancels itself.
    list.Add("C:\\Data\\.\\sub\\..\\a.zcg");
    EXPECT_STREQ("C:\\Data\\a.zcg", list[0].GetString());
    // An empty path must leave the list alone; slot 0 still holds the earlier entry.
    list.Add("");
    EXPECT_STREQ("C:\\Data\\a.zcg", list[0].GetString());
}

TEST(RecentFileList, RemoveClosesTheGap)
{
    CRecentFileList list(33093, "RecentProjects", "MRU%d", 3);
    list.Add("C:\\a");
    list.Add("C:\\b");
    list.Add("C:\\c");
    // Slot 1 of c, b, a is b. The entry a moves up from slot 2 and the freed last slot becomes
    // empty.
    list.Remove(1);
    EXPECT_EQ((std::vector<std::string>{"C:\\c", "C:\\a", ""}), Entries(list));
    // Indexes past the end and below zero are ignored.
    list.Remove(7);
    list.Remove(-1);
    EXPECT_EQ((std::vector<std::string>{"C:\\c", "C:\\a", ""}), Entries(list));
}

TEST(RecentFileList, WriteAndReadUseNumberedEntriesAndDropStaleOnes)
{
    ScratchProfile scratch("RecentList");
    CRecentFileList list(33093, "RecentProjects", "MRU%d", 8);
    list.Add("C:\\One");
    list.Add("C:\\Two");
    list.Add("C:\\Three");
    ASSERT_TRUE(list.WriteList(scratch.store));
    // Registry numbers start at 1 while slots start at 0, so slot 0 is stored as MRU1.
    EXPECT_EQ("C:\\Three", scratch.RawText("RecentProjects", "MRU1"));
    EXPECT_EQ("C:\\Two", scratch.RawText("RecentProjects", "MRU2"));
    EXPECT_EQ("C:\\One", scratch.RawText("RecentProjects", "MRU3"));

    CRecentFileList read(33093, "RecentProjects", "MRU%d", 8);
    read.ReadList(scratch.store);
    EXPECT_EQ(Entries(list), Entries(read));

    // After two removals only "C:\One" is left. The second write must delete MRU2 and MRU3, or a
    // later ReadList could bring removed paths back.
    list.Remove(0);
    list.Remove(0);
    ASSERT_TRUE(list.WriteList(scratch.store));
    EXPECT_EQ("C:\\One", scratch.RawText("RecentProjects", "MRU1"));
    EXPECT_EQ("<missing>", scratch.RawText("RecentProjects", "MRU2"));
    EXPECT_EQ("<missing>", scratch.RawText("RecentProjects", "MRU3"));
}

// One row of the table. A null currentDir is passed on with length 0, and expected may be longer
// than maxLength when atLeastName is TRUE.
struct DisplayCase {
    const char* path;
    const char* currentDir;
    int maxLength;
    BOOL atLeastName;
    const char* expected;
};

class RecentFileDisplay : public testing::TestWithParam<DisplayCase>
{};

TEST_P(RecentFileDisplay, ShortensAsExpected)
{
    const DisplayCase& c = GetParam();
    CRecentFileList list(57616, "Recent File List", "File%d", 4, c.maxLength);
    // Sets the slot directly instead of through Add, which would resolve the path first.
    list[0] = c.path;
    CString shown;
    ASSERT_TRUE(list.GetDisplayName(
        shown, 0, c.currentDir, c.currentDir ? static_cast<int>(strlen(c.currentDir)) : 0, c.atLeastName));
    EXPECT_STREQ(c.expected, shown.GetString());
    // A bare file name may exceed the limit: the long one has 38 characters against 20.
    EXPECT_LE(shown.GetLength(), std::max<int>(c.maxLength, (int)strlen(c.expected)));
}

// The first long path shrinks from 40 characters to 24 for a limit of 30. In the next,
// "C:\VeryLongFolderName\" alone takes 22 of the 20 allowed, so that folder goes too. The current
// directory is cut off whatever its case or closing backslash, but only for files directly in it:
// "Sub" and "Database" keep their full paths.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFileDisplay,
    testing::Values(DisplayCase{"C:\\Data\\a.zcg", nullptr, 30, TRUE, "C:\\Data\\a.zcg"},
                    DisplayCase{"C:\\Projects\\Game\\Graphics\\Chars\\hero.zcg", nullptr, 30, TRUE,
                                "C:\\Projects\\...\\hero.zcg"},
                    DisplayCase{"C:\\VeryLongFolderName\\Game\\Graphics\\hero.zcg", nullptr, 20, TRUE,
                                "C:\\...\\hero.zcg"},
                    DisplayCase{"C:\\Data\\a_very_long_file_name_that_is_long.zcg", nullptr, 20, TRUE,
                                "a_very_long_file_name_that_is_long.zcg"},
                    DisplayCase{"C:\\Data\\a_very_long_file_name_that_is_long.zcg", nullptr, 20, FALSE, ""},
                    DisplayCase{"\\\\server\\share\\Game\\Graphics\\Chars\\hero.zcg", nullptr, 30, TRUE,
                                "\\\\server\\share\\...\\hero.zcg"},
                    DisplayCase{"C:\\Data\\a.zcg", "C:\\Data", 30, TRUE, "a.zcg"},
                    DisplayCase{"C:\\Data\\a.zcg", "c:\\data\\", 30, TRUE, "a.zcg"},
                    DisplayCase{"C:\\Data\\Sub\\a.zcg", "C:\\Data", 30, TRUE, "C:\\Data\\Sub\\a.zcg"},
                    DisplayCase{"C:\\Database\\a.zcg", "C:\\Data", 30, TRUE, "C:\\Database\\a.zcg"}));

TEST(RecentFileList, EmptyEntryHasNoDisplayName)
{
    CRecentFileList list(57616, "Recent File List", "File%d", 4);
    // Starts non-empty so that the last check proves the failing calls cleared it.
    CString shown("x");
    EXPECT_FALSE(list.GetDisplayName(shown, 0, nullptr, 0));
    EXPECT_FALSE(list.GetDisplayName(shown, 9, nullptr, 0));
    EXPECT_TRUE(shown.IsEmpty());
}

TEST(RecentFileList, ShorteningNeverSplitsADoubleByteCharacter)
{
    // In Shift-JIS the second byte of 0x95 0x5C is a backslash; it is no folder separator.
    UINT previous = SetStringCodePage(932);
    // 36 bytes against a limit of 30. The result keeps the whole first folder and takes 26.
    CString path("C:\\\x95\x5C\x95\x5C\x95\x5C\x95\x5C\\folder\\deeper\\name\x95\x5C.zcg");
    CString shown = CRecentFileList::AbbreviatePath(path, 30, TRUE);
    // Restored before the check so that later tests do not run under code page 932.
    SetStringCodePage(previous);
    EXPECT_STREQ("C:\\\x95\x5C\x95\x5C\x95\x5C\x95\x5C\\...\\name\x95\x5C.zcg", shown.GetString());
}
// Reads by position, so the result shows the order and number of items as well as their texts.
std::vector<std::string> MenuTexts(HMENU menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[256] = "";
        GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

// Runs the list's update at the menu position of its first command, as an update pass does.
void UpdateAt(CRecentFileList& list, CMenu& menu, UINT position)
{
    CCmdUI state;
    state.m_pMenu = &menu;
    state.m_nIndex = position;
    state.m_nIndexMax = GetMenuItemCount(menu.m_hMenu);
    state.m_nID = list.GetStartId();
    list.UpdateMenu(&state);
    EXPECT_TRUE(state.m_bEnableChanged);
    // The update adds and removes items, so the limit must follow the new count or a pass over the
    // menu would end at the wrong place.
    EXPECT_EQ(static_cast<UINT>(GetMenuItemCount(menu.m_hMenu)), state.m_nIndexMax);
    UINT id = GetMenuItemID(menu.m_hMenu, state.m_nIndex);
    EXPECT_TRUE(id >= list.GetStartId() && id < list.GetStartId() + static_cast<UINT>(list.GetSize())) << id;
}

TEST(RecentFileList, UpdateMenuNumbersTheEntriesAndRestoresThePlaceholder)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    AppendMenuA(menu.m_hMenu, MF_STRING, 100, "Open");
    // The placeholder carries the list's start id, which is how the first update can find its
    // place.
    AppendMenuA(menu.m_hMenu, MF_STRING, 33093, "Recent Project");
    AppendMenuA(menu.m_hMenu, MF_STRING, 101, "Exit");

    CRecentFileList list(33093, "RecentProjects", "MRU%d", 12, 30);
    // Counts down so that Project1 is added last and lands in slot 0.
    for (int i = 12; i >= 1; --i) {
        char path[64];
        wsprintfA(path, "C:\\P&Q\\Project%d", i);
        list.Add(path);
    }
    UpdateAt(list, menu, 1);
    std::vector<std::string> texts = MenuTexts(menu.m_hMenu);
    ASSERT_EQ(14u, texts.size());
    EXPECT_EQ("Open", texts[0]);
    // The path's "&" is doubled, since a menu takes a single one as a mnemonic mark. Entries 1 and
    // 10 get their mnemonic on the last digit; entry 12 has none.
    EXPECT_EQ("&1 C:\\P&&Q\\Project1", texts[1]);
    EXPECT_EQ("1&0 C:\\P&&Q\\Project10", texts[10]);
    EXPECT_EQ("12 C:\\P&&Q\\Project12", texts[12]);
    EXPECT_EQ("Exit", texts[13]);
    // Slot i has the command 33093 + i; position 12 holds slot 11, because "Open" comes first.
    EXPECT_EQ(33093u + 11, GetMenuItemID(menu.m_hMenu, 12));

    // Updating again replaces the items instead of adding more.
    list.Remove(0);
    UpdateAt(list, menu, 1);
    EXPECT_EQ(13, GetMenuItemCount(menu.m_hMenu));

    // Slot 0 is refilled from below after each removal, so twelve calls empty the list.
    for (int i = 0; i < 12; ++i)
        list.Remove(0);
    UpdateAt(list, menu, 1);
    texts = MenuTexts(menu.m_hMenu);
    // The menu no longer held this text, so the list must have kept it from the first update.
    EXPECT_EQ((std::vector<std::string>{"Open", "Recent Project", "Exit"}), texts);
    EXPECT_TRUE(GetMenuState(menu.m_hMenu, 33093, MF_BYCOMMAND) & MF_GRAYED);
}
}  // namespace
