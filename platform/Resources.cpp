// Resources in the program's chosen UI language. String tables are stored as blocks of
// 16 counted UTF-16 strings; a string is read from its block and converted to the ANSI
// code page.
#include "Resources.h"
#include <vector>

namespace {
LANGID g_language = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
HINSTANCE g_resourceModule = nullptr;

// The languages tried in order: the chosen one, its primary language's default form
// (a bare primary language such as 0x0011 means that one), English, neutral.
std::vector<LANGID> LanguageOrder()
{
    std::vector<LANGID> order;
    auto add = [&order](LANGID language) {
        for (LANGID known : order)
            if (known == language)
                return;
        order.push_back(language);
    };
    add(g_language);
    add(MAKELANGID(PRIMARYLANGID(g_language), SUBLANG_DEFAULT));
    add(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    add(MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    return order;
}

// The string `index` of a string-table block in one language; empty when absent.
bool ReadFromBlock(HINSTANCE module, UINT id, LANGID language, CString& out)
{
    HRSRC info =
        FindResourceExA(module, MAKEINTRESOURCEA(6) /* RT_STRING */, MAKEINTRESOURCEA(id / 16 + 1), language);
    if (info == nullptr)
        return false;
    HGLOBAL loaded = LoadResource(module, info);
    const WCHAR* p = loaded ? static_cast<const WCHAR*>(LockResource(loaded)) : nullptr;
    const DWORD blockBytes = SizeofResource(module, info);
    if (p == nullptr)
        return false;
    // Walk the counted strings, never past the block's real size.
    const WCHAR* end = p + blockBytes / sizeof(WCHAR);
    for (UINT i = 0; i < id % 16; ++i) {
        if (p >= end)
            return false;
        p += 1 + *p;
    }
    if (p >= end || *p == 0 || p + 1 + *p > end)
        return false;
    const int length = *p;
    const int bytes = WideCharToMultiByte(CP_ACP, 0, p + 1, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return false;
    char* buffer = out.GetBufferSetLength(bytes);
    WideCharToMultiByte(CP_ACP, 0, p + 1, length, buffer, bytes, nullptr, nullptr);
    out.ReleaseBuffer(bytes);
    return true;
}
}  // namespace

void SetResourceLanguage(LANGID language) { g_language = language; }

LANGID GetResourceLanguage() { return g_language; }

HINSTANCE AfxGetResourceHandle()
{
    return g_resourceModule != nullptr ? g_resourceModule : GetModuleHandleA(nullptr);
}

void AfxSetResourceHandle(HINSTANCE module) { g_resourceModule = module; }

HRSRC FindLocalizedResource(HINSTANCE module, LPCSTR type, LPCSTR name)
{
    if (module == nullptr)
        module = AfxGetResourceHandle();
    for (LANGID language : LanguageOrder())
        if (HRSRC found = FindResourceExA(module, type, name, language))
            return found;
    return nullptr;
}

BOOL LoadResourceString(UINT id, CString& out)
{
    const HINSTANCE module = AfxGetResourceHandle();
    for (LANGID language : LanguageOrder())
        if (ReadFromBlock(module, id, language, out))
            return TRUE;
    out.Empty();
    return FALSE;
}
