// The access keys of the program's menus and of the dialogs of the cell, multi-cell and preview
// setup windows, of the new-file dialogs and of the picture import, as the program's resources
// hold them, in both languages: within one menu level and within one dialog no two items may
// be reached by the same key ("&X" in a text, "(&X)" in a Japanese one; "&&" is a plain
// ampersand), every Japanese menu item has a key, and every item of the new-file and import
// dialogs has one.
#include <gtest/gtest.h>

#include "support/ResourceTexts.h"

#include "res/BmpImportIds.h"
#include "res/CellEditingIds.h"
#include "res/ChrWindowIds.h"
#include "res/DocManagerIds.h"
#include "res/PreviewBasisPageIds.h"
#include "res/PreviewEffectPageIds.h"
#include "res/PreviewRambankPageIds.h"
#include "res/PreviewSetupIds.h"
#include "res/PreviewWindowPageIds.h"
#include "res/resource.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace resource_texts;

struct Resource {
    UINT id;
    const char* what;
};

// The menus shown as menu bars: the main window's and the document windows'. Every other menu
// of the program holds the popups its panes open, whose own titles are never shown.
const UINT kMenuBars[] = {IDR_MAINFRAME,  IDR_PALETTE_DOC, IDR_CHARACTER_DOC,
                          IDR_SCREEN_DOC, IDR_CELL_DOC,    IDR_MULTICELL_DOC};

// The dialogs they show: their own, the Cell page the Cell menu opens, the preview setup
// window's form and pages.
const Resource kDialogs[] = {
    {IDD_NEW_CELL, "new cell file"},          {IDD_NEW_MULTICELL, "new multi-cell file"},
    {IDD_CELL_MOVE_TOOL, "relative move"},    {IDD_CELL_FILE_MERGE, "merge cell files"},
    {IDD_OPTION_CELL, "cell options"},        {IDD_PREVIEW_DETAIL, "preview setup form"},
    {IDD_PREVIEW_BASIS_PAGE, "Basis page"},   {IDD_PREVIEW_RAMBANK_PAGE, "VRAM page"},
    {IDD_PREVIEW_EFFECT_PAGE, "Effect page"}, {IDD_PREVIEW_WINDOW_PAGE, "Window page"},
    {IDD_NEW_PALETTE, "new palette"},         {IDD_NEW_CHARACTER, "new character"},
    {IDD_NEW_SCREEN, "new screen"},           {IDD_BMP_IMPORT_OPTIONS, "import options"},
    {IDD_INDEX_BMP_IMPORT, "import mode"},
};

// The dialogs of File > New and of a picture's import, every item of which has a key.
const Resource kKeyedDialogs[] = {
    {IDD_NEW_PALETTE, "new palette"},      {IDD_NEW_CHARACTER, "new character"},
    {IDD_NEW_SCREEN, "new screen"},        {IDD_NEW_CELL, "new cell file"},
    {IDD_NEW_MULTICELL, "new multi-cell"}, {IDD_BMP_IMPORT_OPTIONS, "import options"},
    {IDD_INDEX_BMP_IMPORT, "import mode"},
};

const LANGID kLanguages[] = {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                             MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)};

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

// Every level of the menu: its items' texts checked together, then each popup's. With
// everyKeyed, an item without a key fails too; a level that is not shown (the holder of
// popups) is not checked itself.
void CheckMenuLevel(HMENU menu, const std::string& where, bool everyKeyed, bool shown = true)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = L"";
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        MENUITEMINFOW item = {sizeof item};
        item.fMask = MIIM_FTYPE;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item);
        if ((item.fType & MFT_SEPARATOR) != 0)
            continue;
        texts.push_back(text);
        if (shown && everyKeyed) {
            EXPECT_NE(AccessKey(text), 0) << where << ": \"" << Utf8(text) << "\" has no key";
        }
        if (HMENU popup = ::GetSubMenu(menu, i))
            CheckMenuLevel(popup, where + " > " + Utf8(text), everyKeyed);
    }
    if (shown)
        ExpectUniqueKeys(texts, where);
}

TEST(AccessKeys, NoMenuLevelGivesTwoItemsOneKeyAndEveryJapaneseItemHasOne)
{
    const std::vector<UINT> menus = ResourceIds(MAKEINTRESOURCEW(4) /* RT_MENU */);
    ASSERT_GE(menus.size(), std::size(kMenuBars));
    for (LANGID language : kLanguages) {
        const bool japanese = PRIMARYLANGID(language) == LANG_JAPANESE;
        for (const UINT id : menus) {
            const std::string where =
                "menu " + std::to_string(id) + " (language " + std::to_string(language) + ")";
            DWORD size = 0;
            const BYTE* bytes = FindBytes(id, MAKEINTRESOURCEW(4) /* RT_MENU */, language, size);
            ASSERT_NE(bytes, nullptr) << where;
            HMENU loaded = ::LoadMenuIndirectW(bytes);
            ASSERT_NE(loaded, nullptr) << where;
            const bool bar = std::find(std::begin(kMenuBars), std::end(kMenuBars), id) != std::end(kMenuBars);
            CheckMenuLevel(loaded, where, japanese, bar);
            ::DestroyMenu(loaded);
        }
    }
}

// The controls of the dialog in the language, and where they are for a failure's message;
// false (after a failure) when the program has no such dialog or it cannot be read.
bool ReadDialog(const Resource& dialog, LANGID language, std::vector<DialogControl>& controls,
                std::string& where)
{
    where = std::string(dialog.what) + " dialog " + std::to_string(dialog.id) + " (language " +
            std::to_string(language) + ")";
    DWORD size = 0;
    const BYTE* bytes = FindBytes(dialog.id, MAKEINTRESOURCEW(5) /* RT_DIALOG */, language, size);
    if (bytes == nullptr || !DialogTexts(bytes, size).ReadControls(controls)) {
        ADD_FAILURE() << where << " cannot be read";
        return false;
    }
    return true;
}

TEST(AccessKeys, NoDialogOfTheCellMultiCellAndPreviewWindowsGivesTwoControlsOneKey)
{
    for (LANGID language : kLanguages) {
        for (const Resource& dialog : kDialogs) {
            std::vector<DialogControl> controls;
            std::string where;
            if (!ReadDialog(dialog, language, controls, where))
                continue;
            std::vector<std::wstring> texts;
            for (const DialogControl& control : controls)
                texts.push_back(control.text);
            EXPECT_FALSE(texts.empty()) << where;
            ExpectUniqueKeys(texts, where);
        }
    }
}

// Whether a user reaches the control with a key of its own: a radio button, a check box, a
// push button other than OK, Cancel and a browse button ("..."), and a label that names the
// box after it (a static text ending in a colon, or a group box with a box as its only item).
bool WantsKey(const DialogControl& control, const DialogControl* next)
{
    const DWORD type = control.style & 0x0F;
    if (control.kind == 0x80) {
        if (type == BS_GROUPBOX)
            return next != nullptr && (next->kind == 0x81 || next->kind == 0x85);
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
            return control.id != IDOK && control.id != IDCANCEL && control.text != L"...";
        return true;
    }
    return control.kind == 0x82 && !control.text.empty() && control.text.back() == L':';
}

TEST(AccessKeys, EveryItemOfTheNewFileAndImportDialogsHasAKey)
{
    for (LANGID language : kLanguages) {
        for (const Resource& dialog : kKeyedDialogs) {
            std::vector<DialogControl> controls;
            std::string where;
            if (!ReadDialog(dialog, language, controls, where))
                continue;
            int keyed = 0;
            for (size_t i = 0; i < controls.size(); ++i) {
                const DialogControl* next = i + 1 < controls.size() ? &controls[i + 1] : nullptr;
                if (!WantsKey(controls[i], next))
                    continue;
                ++keyed;
                EXPECT_NE(AccessKey(controls[i].text), 0)
                    << where << ": \"" << Utf8(controls[i].text) << "\"";
            }
            EXPECT_GT(keyed, 0) << where;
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
