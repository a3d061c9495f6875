// The Japanese texts of the assembled program name each thing one way: its strings, menus and
// dialogs, read out of the program's resources, say "キャラクタ" for a character and "既定"
// for a default, never the other spellings of the same words.
#include <gtest/gtest.h>

#include "support/ResourceTexts.h"

#include <string>
#include <vector>

using namespace resource_texts;

TEST(JapaneseTerms, EveryTextNamesACharacterAndADefaultOneWay)
{
    const std::vector<std::wstring> texts = EveryText(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    ASSERT_GT(texts.size(), 100u);
    const struct Term {
        const wchar_t* used;
        const wchar_t* avoided;
    } terms[] = {
        {L"\u30ad\u30e3\u30e9\u30af\u30bf",
         L"\u30ad\u30e3\u30e9\u30af\u30bf\u30fc"},  // キャラクタ, not キャラクター
        {L"\u65e2\u5b9a", L"\u6240\u5b9a"},         // 既定, not 所定
    };
    for (const Term& term : terms) {
        int used = 0;
        for (const std::wstring& text : texts) {
            EXPECT_EQ(text.find(term.avoided), std::wstring::npos)
                << "\"" << Utf8(text) << "\" says " << Utf8(term.avoided) << " for " << Utf8(term.used);
            used += text.find(term.used) != std::wstring::npos ? 1 : 0;
        }
        EXPECT_GT(used, 0) << Utf8(term.used);
    }
}
