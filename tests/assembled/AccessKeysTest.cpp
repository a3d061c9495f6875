// The access keys of the cell, multi-cell and preview setup windows as the program's
// resources hold them, in both languages: within one menu level and within one dialog no two
// items may be reached by the same key ("&X" in a text, "(&X)" in a Japanese one; "&&" is a
// plain ampersand).
#include <gtest/gtest.h>

#include "res/CellEditingIds.h"
#include "res/ChrWindowIds.h"
#include "res/PreviewBasisPageIds.h"
#include "res/PreviewEffectPageIds.h"
#include "res/PreviewRambankPageIds.h"
#include "res/PreviewSetupIds.h"
#include "res/PreviewWindowPageIds.h"
#include "res/resource.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct Resource {
    UINT id;
    const char* what;
};

// The menus of the windows: their menu bars and every context menu their panes open.
const Resource kMenus[] = {
    {IDR_CELL_DOC, "cell window"},
    {IDR_CELL_OBJ_MENU, "cell canvas OBJs"},
    {IDR_CELL_OBJ_COPY_MENU, "cell canvas OBJs with Ctrl"},
    {IDR_CHR_VIEW_MENU, "cell and multi-cell canvas"},
    {IDR_CELL_LIST_MENU, "cell list"},
    {IDR_ANIME_LIST_MENU, "animation list"},
    {IDR_ANIME_FRAME_MENU, "animation frame list"},
    {IDR_MULTICELL_DOC, "multi-cell window"},
    {IDR_MULTICELL_PLACEMENT_MENU, "multi-cell placements"},
    {IDR_MULTICELL_LIST_MENU, "multi-cell list"},
    {IDR_MULTICELL_CELL_LIST_MENU, "multi-cell window's cell list"},
    {IDR_PREVIEW_DETAIL_MENU, "preview setup window"},
};

// The dialogs they show: their own, the Cell page the Cell menu opens, the preview setup
// window's form and pages.
const Resource kDialogs[] = {
    {IDD_NEW_CELL, "new cell file"},          {IDD_NEW_MULTICELL, "new multi-cell file"},
    {IDD_CELL_MOVE_TOOL, "relative move"},    {IDD_CELL_FILE_MERGE, "merge cell files"},
    {IDD_OPTION_CELL, "cell options"},        {IDD_PREVIEW_DETAIL, "preview setup form"},
    {IDD_PREVIEW_BASIS_PAGE, "Basis page"},   {IDD_PREVIEW_RAMBANK_PAGE, "VRAM page"},
    {IDD_PREVIEW_EFFECT_PAGE, "Effect page"}, {IDD_PREVIEW_WINDOW_PAGE, "Window page"},
};

const LANGID kLanguages[] = {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                             MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)};

std::string Utf8(const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
    return out;
}

// The key that reaches the text's item (upper case), 0 when it has none.
wchar_t AccessKey(const std::wstring& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(
            ::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(text[i + 1])))));
    }
    return 0;
}

// One failure per key that two or more of the texts share.
void ExpectUniqueKeys(const std::vector<std::wstring>& texts, const std::string& where)
{
    std::map<wchar_t, std::vector<std::wstring>> byKey;
    for (const std::wstring& text : texts)
        if (wchar_t key = AccessKey(text))
            byKey[key].push_back(text);
    for (const auto& entry : byKey) {
        if (entry.second.size() < 2)
            continue;
        std::string list;
        for (const std::wstring& text : entry.second)
            list += " \"" + Utf8(text) + "\"";
        ADD_FAILURE() << where << ": key " << Utf8(std::wstring(1, entry.first)) << " on" << list;
    }
}

// The resource's bytes in one language; nullptr when it has none.
const BYTE* FindBytes(UINT id, LPCWSTR type, LANGID language, DWORD& size)
{
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceExW(module, type, MAKEINTRESOURCEW(id), language);
    HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    size = found != nullptr ? ::SizeofResource(module, found) : 0;
    return loaded != nullptr ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
}

// Every level of the menu: its items' texts checked together, then each popup's.
void CheckMenuLevel(HMENU menu, const std::string& where)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = L"";
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        texts.push_back(text);
        if (HMENU popup = ::GetSubMenu(menu, i))
            CheckMenuLevel(popup, where + " > " + Utf8(text));
    }
    ExpectUniqueKeys(texts, where);
}

// Reads the texts of a dialog template (plain or extended) out of its bytes.
class DialogTexts
{
public:
    DialogTexts(const BYTE* bytes, DWORD size) : m_at(bytes), m_end(bytes + size) {}

    bool Read(std::vector<std::wstring>& texts)
    {
        const bool extended = Word(0) == 1 && Word(2) == 0xFFFF;
        WORD count = 0;
        DWORD style = 0;
        if (extended) {
            Skip(4 + 4 + 4);  // version and signature, help id, extended style
            style = Dword();
            count = Word();
        } else {
            style = Dword();
            Skip(4);  // extended style
            count = Word();
        }
        Skip(8);              // x, y, cx, cy
        SkipNameOrOrdinal();  // menu
        SkipNameOrOrdinal();  // class
        String();             // caption
        if (style & (DS_SETFONT | DS_SHELLFONT)) {
            Skip(extended ? 2 + 2 + 1 + 1 : 2);  // size (weight, italic, character set)
            String();
        }
        for (WORD i = 0; i < count && m_at < m_end; ++i) {
            Align(4);
            Skip(extended ? 4 + 4 + 4 : 4 + 4);  // (help id,) styles
            Skip(8);                             // x, y, cx, cy
            Skip(extended ? 4 : 2);              // id
            SkipNameOrOrdinal();                 // class
            if (Word(0) == 0xFFFF)
                Skip(4);
            else
                texts.push_back(String());
            Skip(Word());  // creation data
        }
        return m_at <= m_end;
    }

private:
    WORD Word(size_t offset) const
    {
        return m_at + offset + 2 <= m_end ? static_cast<WORD>(m_at[offset] | m_at[offset + 1] << 8) : 0;
    }
    WORD Word()
    {
        const WORD value = Word(0);
        Skip(2);
        return value;
    }
    DWORD Dword()
    {
        const DWORD value = Word(0) | static_cast<DWORD>(Word(2)) << 16;
        Skip(4);
        return value;
    }
    void Skip(size_t bytes) { m_at += bytes; }
    void Align(size_t to)
    {
        while ((reinterpret_cast<ULONG_PTR>(m_at) % to) != 0)
            ++m_at;
    }
    std::wstring String()
    {
        std::wstring text;
        for (WORD c = Word(); c != 0 && m_at < m_end; c = Word())
            text += static_cast<wchar_t>(c);
        return text;
    }
    void SkipNameOrOrdinal()
    {
        if (Word(0) == 0xFFFF)
            Skip(4);
        else
            String();
    }

    const BYTE* m_at;
    const BYTE* m_end;
};

TEST(AccessKeys, NoMenuLevelOfTheCellMultiCellAndPreviewWindowsGivesTwoItemsOneKey)
{
    for (LANGID language : kLanguages) {
        for (const Resource& menu : kMenus) {
            const std::string where = std::string(menu.what) + " menu " + std::to_string(menu.id) +
                                      " (language " + std::to_string(language) + ")";
            DWORD size = 0;
            const BYTE* bytes = FindBytes(menu.id, MAKEINTRESOURCEW(4) /* RT_MENU */, language, size);
            ASSERT_NE(bytes, nullptr) << where;
            HMENU loaded = ::LoadMenuIndirectW(bytes);
            ASSERT_NE(loaded, nullptr) << where;
            CheckMenuLevel(loaded, where);
            ::DestroyMenu(loaded);
        }
    }
}

TEST(AccessKeys, NoDialogOfTheCellMultiCellAndPreviewWindowsGivesTwoControlsOneKey)
{
    for (LANGID language : kLanguages) {
        for (const Resource& dialog : kDialogs) {
            const std::string where = std::string(dialog.what) + " dialog " + std::to_string(dialog.id) +
                                      " (language " + std::to_string(language) + ")";
            DWORD size = 0;
            const BYTE* bytes = FindBytes(dialog.id, MAKEINTRESOURCEW(5) /* RT_DIALOG */, language, size);
            ASSERT_NE(bytes, nullptr) << where;
            std::vector<std::wstring> texts;
            ASSERT_TRUE(DialogTexts(bytes, size).Read(texts)) << where;
            EXPECT_FALSE(texts.empty()) << where;
            ExpectUniqueKeys(texts, where);
        }
    }
}

// The reader of the test itself: a key is the character after a single "&".
TEST(AccessKeys, TheKeyIsTheCharacterAfterASingleAmpersand)
{
    EXPECT_EQ(L'A', AccessKey(L"Cell &Animation Window"));
    EXPECT_EQ(L'W', AccessKey(L"Cell Animation &window"));
    EXPECT_EQ(L'X', AccessKey(L"\x30bb\x30eb(&X)"));
    EXPECT_EQ(L'B', AccessKey(L"R&&&B"));
    EXPECT_EQ(0, AccessKey(L"Black && White"));
    EXPECT_EQ(0, AccessKey(L"End&"));
}

}  // namespace
