// The texts of the program's own resources as it holds them, per language: string tables,
// menus and dialog templates read out of the program's module, for tests that check the
// wording and the access keys a user meets.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace resource_texts {

inline std::string Utf8(const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
    return out;
}

// The resource's bytes in one language; nullptr when it has none.
inline const BYTE* FindBytes(UINT id, LPCWSTR type, LANGID language, DWORD& size)
{
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceExW(module, type, MAKEINTRESOURCEW(id), language);
    HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    size = found != nullptr ? ::SizeofResource(module, found) : 0;
    return loaded != nullptr ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
}

// The ids of every resource of a type (RT_MENU, RT_DIALOG, RT_STRING...) the program holds.
inline std::vector<UINT> ResourceIds(LPCWSTR type)
{
    std::vector<UINT> ids;
    ::EnumResourceNamesW(
        ::GetModuleHandleW(nullptr), type,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
            if (IS_INTRESOURCE(name))
                reinterpret_cast<std::vector<UINT>*>(found)->push_back(
                    static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

// One control of a dialog template: its text, its class (the predefined ones by ordinal:
// 0x80 button, 0x81 edit, 0x82 static, 0x83 list box, 0x85 combo box; 0 for one named by
// text), its style and its id.
struct DialogControl {
    std::wstring text;
    WORD kind = 0;
    DWORD style = 0;
    DWORD id = 0;
};

// Reads the texts of a dialog template (plain or extended) out of its bytes.
class DialogTexts
{
public:
    DialogTexts(const BYTE* bytes, DWORD size) : m_at(bytes), m_end(bytes + size) {}

    bool Read(std::vector<std::wstring>& texts)
    {
        std::vector<DialogControl> controls;
        std::wstring caption;
        if (!ReadControls(controls, &caption))
            return false;
        if (!caption.empty())
            texts.push_back(caption);
        for (const DialogControl& control : controls)
            if (!control.text.empty())
                texts.push_back(control.text);
        return true;
    }

    // The controls in template order (the tab order), and the caption.
    bool ReadControls(std::vector<DialogControl>& controls, std::wstring* caption = nullptr)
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
        const std::wstring title = String();
        if (caption != nullptr)
            *caption = title;
        if (style & (DS_SETFONT | DS_SHELLFONT)) {
            Skip(extended ? 2 + 2 + 1 + 1 : 2);  // size (weight, italic, character set)
            String();
        }
        for (WORD i = 0; i < count && m_at < m_end; ++i) {
            Align(4);
            DialogControl control;
            if (extended) {
                Skip(4 + 4);  // help id, extended style
                control.style = Dword();
            } else {
                control.style = Dword();
                Skip(4);  // extended style
            }
            Skip(8);  // x, y, cx, cy
            control.id = extended ? Dword() : Word();
            if (Word(0) == 0xFFFF) {
                Skip(2);
                control.kind = Word();
            } else {
                String();
            }
            if (Word(0) == 0xFFFF)
                Skip(4);
            else
                control.text = String();
            Skip(Word());  // creation data
            controls.push_back(control);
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

// The string id of the string table in a language; empty when it has none.
inline std::wstring StringText(UINT id, LANGID language)
{
    DWORD size = 0;
    const BYTE* bytes = FindBytes(id / 16 + 1, MAKEINTRESOURCEW(6) /* RT_STRING */, language, size);
    const WCHAR* at = reinterpret_cast<const WCHAR*>(bytes);
    const WCHAR* end = at + size / sizeof(WCHAR);
    for (UINT i = 0; bytes != nullptr && at < end; ++i) {
        const WORD length = *at++;
        if (at + length > end)
            break;
        if (i == id % 16)
            return std::wstring(at, length);
        at += length;
    }
    return std::wstring();
}

// Every text of a menu, popups and their items alike.
inline void MenuTexts(HMENU menu, std::vector<std::wstring>& texts)
{
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = L"";
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        if (text[0] != 0)
            texts.push_back(text);
        if (HMENU popup = ::GetSubMenu(menu, i))
            MenuTexts(popup, texts);
    }
}

// Every text the program shows in a language: its strings, its menus' items and its dialogs'
// captions and controls.
inline std::vector<std::wstring> EveryText(LANGID language)
{
    std::vector<std::wstring> texts;
    for (const UINT block : ResourceIds(MAKEINTRESOURCEW(6) /* RT_STRING */)) {
        DWORD size = 0;
        const BYTE* bytes = FindBytes(block, MAKEINTRESOURCEW(6), language, size);
        // A block holds sixteen strings, each a length in characters and the characters.
        const WCHAR* at = reinterpret_cast<const WCHAR*>(bytes);
        const WCHAR* end = at + size / sizeof(WCHAR);
        for (int i = 0; bytes != nullptr && i < 16 && at < end; ++i) {
            const WORD length = *at++;
            if (length > 0 && at + length <= end)
                texts.emplace_back(at, length);
            at += length;
        }
    }
    for (const UINT id : ResourceIds(MAKEINTRESOURCEW(4) /* RT_MENU */)) {
        DWORD size = 0;
        if (const BYTE* bytes = FindBytes(id, MAKEINTRESOURCEW(4), language, size)) {
            HMENU menu = ::LoadMenuIndirectW(bytes);
            MenuTexts(menu, texts);
            ::DestroyMenu(menu);
        }
    }
    for (const UINT id : ResourceIds(MAKEINTRESOURCEW(5) /* RT_DIALOG */)) {
        DWORD size = 0;
        if (const BYTE* bytes = FindBytes(id, MAKEINTRESOURCEW(5), language, size))
            DialogTexts(bytes, size).Read(texts);
    }
    return texts;
}

}  // namespace resource_texts
