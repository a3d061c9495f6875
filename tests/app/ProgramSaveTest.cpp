// The program as it is built, started with a character file: File > Save, chosen by its item
// text in the program's menu bar, sent to its main window, rewrites the file in the program's form and leaves
// no scratch file beside it.
#include <gtest/gtest.h>

#include "graphics/ChrImage.h"
#include "support/ChildProcess.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char kTree[] = "Software\\MORVANTA\\Tessarin";
const WORD kMainMenu = 128;  // the main frame's menu

struct TextSearch {
    DWORD processId;
    std::string part;
    HWND found;
};

// Takes window when its text holds the part searched for; FALSE ends the search.
BOOL CALLBACK TakeWindowWithText(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<TextSearch*>(param);
    char text[512] = "";
    ::GetWindowTextA(window, text, sizeof text);
    if (std::string(text).find(search->part) == std::string::npos)
        return TRUE;
    search->found = window;
    return FALSE;
}

// The first window of process id (a top-level one or a child) whose text holds part,
// nullptr when none.
HWND FindWindowWithText(DWORD processId, const std::string& part)
{
    TextSearch search = {processId, part, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<TextSearch*>(param);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner != s->processId)
                return TRUE;
            if (TakeWindowWithText(window, param))
                ::EnumChildWindows(window, &TakeWindowWithText, param);
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The command of the item itemText in the popup popupText of menu, 0 when there is none.
UINT CommandOfItem(HMENU menu, const std::string& popupText, const std::string& itemText)
{
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        char text[256] = "";
        ::GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        HMENU popup = ::GetSubMenu(menu, i);
        if (popup == nullptr || popupText != text)
            continue;
        for (int j = 0; j < ::GetMenuItemCount(popup); ++j) {
            ::GetMenuStringA(popup, j, text, sizeof text, MF_BYPOSITION);
            const std::string item = text;
            if (item.substr(0, item.find('\t')) == itemText)
                return ::GetMenuItemID(popup, j);
        }
    }
    return 0;
}

}  // namespace

TEST(ProgramSave, FileSaveFromTheMenuBarRewritesTheOpenFileWhole)
{
    const std::string program = BuiltProgramPath();
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(program.c_str())) << program;
    ASSERT_EQ(nullptr, ::FindWindowA("Tessarin", nullptr)) << "another copy is running";
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    TempFolder folder;

    // The file as the program writes it, but with a header field the reader passes over
    // and the writer sets: the save must write it back.
    CChrImage image;
    ASSERT_TRUE(image.Create(4, 2, 0, 7));
    for (int i = 0; i < image.GetTileCount(); ++i) {
        ChrTile tile = image.GetTile(i);
        for (int dot = 0; dot < 64; ++dot)
            tile.pixels[dot] = static_cast<BYTE>((i + dot) % 16);
        tile.palette = static_cast<BYTE>(i);
        image.SetTile(i, tile, false);
    }
    const std::string path = folder.Path("tiles.zcg");
    {
        MessageBoxRecorder boxes;
        ASSERT_EQ(1, image.WriteZcg(path.c_str()));
    }
    const std::vector<BYTE> written = ReadBytes(path);
    std::vector<BYTE> changed = written;
    ASSERT_GT(changed.size(), 16u);
    changed[4] ^= 0x5A;
    WriteBytes(path, changed);

    ChildProcess copy;
    ASSERT_TRUE(copy.Start("\"" + program + "\" \"" + path + "\""));
    HWND main = nullptr;
    ASSERT_TRUE(copy.WaitFor([&] { return (main = ::FindWindowA("Tessarin", nullptr)) != nullptr; }));
    ASSERT_TRUE(copy.WaitFor([&] { return FindWindowWithText(copy.Id(), "tiles.zcg") != nullptr; }))
        << "the file did not open";

    // The menu bar as the program makes it from its resources (the system lets no other
    // process read a window's menu): its English form, whatever the language shown.
    HMODULE resources = ::LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, resources);
    HRSRC found = ::FindResourceExA(resources, RT_MENU, MAKEINTRESOURCEA(kMainMenu),
                                    MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    ASSERT_NE(nullptr, found);
    HMENU bar = ::LoadMenuIndirectA(::LockResource(::LoadResource(resources, found)));
    const UINT save = CommandOfItem(bar, "&File", "&Save");
    ::DestroyMenu(bar);
    ::FreeLibrary(resources);
    ASSERT_NE(0u, save);
    ::PostMessageA(main, WM_COMMAND, MAKEWPARAM(save, 0), 0);
    std::vector<BYTE> saved;
    copy.WaitFor([&] {
        saved = ReadBytes(path);
        return saved.size() > 6 && saved[4] == written[4];
    });
    // The header as the writer makes it, and the characters and their attributes as they
    // were (the blocks before the link, which the program may fill with its palette).
    ASSERT_GT(saved.size(), 16u);
    EXPECT_EQ(saved[4], written[4]);
    EXPECT_EQ(saved[5], written[5]);
    const std::string tag = "LINK";
    const auto link = std::search(written.begin(), written.end(), tag.begin(), tag.end());
    ASSERT_NE(link, written.end());
    const size_t blocks = static_cast<size_t>(link - written.begin());
    ASSERT_GE(saved.size(), blocks);
    EXPECT_TRUE(std::equal(written.begin() + 16, link, saved.begin() + 16));
    EXPECT_FALSE(FileExists(folder.Path("~tiles.zcg.tmp")));

    ::PostMessageA(main, WM_CLOSE, 0, 0);
    if (!copy.WaitEnd())
        copy.Kill();
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
}
