// The filter names the document templates give the file dialogs ("Screen File(*.zsc)"),
// in English and in Japanese: the kind's name and the extension the filter matches.
#include <gtest/gtest.h>

#include "platform/ResourceLoader.h"
#include "platform/Resources.h"
#include "platform/WideText.h"
#include "res/resource.h"

#include <cwchar>
#include <string>

namespace {

// The fourth part of a template's string, the filter's name.
std::string FilterName(UINT templateId, LANGID language)
{
    const LANGID previous = GetResourceLanguage();
    SetResourceLanguage(language);
    CString text;
    LoadResourceString(templateId, text);
    SetResourceLanguage(previous);
    std::string all = text.GetString();
    for (int part = 0; part < 3; ++part) {
        const size_t end = all.find('\n');
        if (end == std::string::npos)
            return std::string();
        all = all.substr(end + 1);
    }
    return all.substr(0, all.find('\n'));
}

}  // namespace

TEST(TemplateFilterNamesTest, EachKindNamesItselfAndItsExtension)
{
    const struct {
        UINT id;
        const char* english;
        const wchar_t* japanese;
    } cases[] = {
        {IDR_PALETTE_DOC, "Color Palette File(*.zcl)",
         L"\u30ab\u30e9\u30fc\u30d1\u30ec\u30c3\u30c8 \u30d5\u30a1\u30a4\u30eb(*.zcl)"},
        {IDR_CHARACTER_DOC, "Character File(*.zcg)",
         L"\u30ad\u30e3\u30e9\u30af\u30bf \u30d5\u30a1\u30a4\u30eb(*.zcg)"},
        {IDR_SCREEN_DOC, "Screen File(*.zsc)",
         L"\u30b9\u30af\u30ea\u30fc\u30f3 \u30d5\u30a1\u30a4\u30eb(*.zsc)"},
        {IDR_CELL_DOC, "Cell File(*.zce)", L"\u30bb\u30eb \u30d5\u30a1\u30a4\u30eb(*.zce)"},
        {IDR_PREVIEW_DOC, "Preview File(*.zpv)",
         L"\u30d7\u30ec\u30d3\u30e5\u30fc \u30d5\u30a1\u30a4\u30eb(*.zpv)"},
        {IDR_SCENE_DOC, "Scene File(*.zsn)", L"\u30b7\u30fc\u30f3 \u30d5\u30a1\u30a4\u30eb(*.zsn)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.english, FilterName(c.id, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US))) << c.id;
        // Only a code page that holds the Japanese texts can compare them.
        if (::GetACP() == 932) {
            EXPECT_EQ(AnsiText(c.japanese, (int)wcslen(c.japanese)).GetString(),
                      FilterName(c.id, MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)))
                << c.id;
        }
    }
}
