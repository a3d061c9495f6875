// Menu items found by the text a user reads on them, in either language of the program:
// each step of a path is "English|Japanese" (or one text alone), matched against the item's
// label without its "&" marks, its Japanese "(&X)" key mark and what follows a tab.
#pragma once

#include <windows.h>

#include <string>

namespace menu_path {

inline std::string Utf8(const wchar_t* text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, nullptr, nullptr);
    return out;
}

// The label of the item at position, as read (UTF-8).
inline std::string ItemLabel(HMENU menu, int position)
{
    wchar_t text[256] = L"";
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
    std::wstring label;
    for (const wchar_t* c = text; *c != 0 && *c != L'\t'; ++c) {
        if (c[0] == L'(' && c[1] == L'&' && c[2] != 0 && c[3] == L')') {
            c += 3;
            continue;
        }
        if (*c != L'&')
            label += *c;
    }
    return Utf8(label.c_str());
}

// Whether label is one of the '|'-separated alternatives of step.
inline bool Matches(const std::string& label, const char* step)
{
    const std::string alternatives(step);
    size_t start = 0;
    for (;;) {
        const size_t bar = alternatives.find('|', start);
        if (alternatives.substr(start, bar == std::string::npos ? std::string::npos : bar - start) == label)
            return true;
        if (bar == std::string::npos)
            return false;
        start = bar + 1;
    }
}

// The position of the item labelled step in menu; -1 when none is.
inline int FindItem(HMENU menu, const char* step)
{
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
        if (Matches(ItemLabel(menu, i), step))
            return i;
    return -1;
}

// The labels of menu's items, quoted, for a failure message.
inline std::string ListItems(HMENU menu)
{
    std::string items;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
        items += " \"" + ItemLabel(menu, i) + "\"";
    return items;
}

}  // namespace menu_path
