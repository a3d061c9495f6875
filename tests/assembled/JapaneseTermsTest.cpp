// The Japanese texts of the assembled program name each thing one way: its strings, menus and
// dialogs, read out of the program's resources, use one word for a thing ("キャラクタ" for a
// character, "既定" for a default, "上下反転" for a vertical flip, "優先度" for a priority...),
// never the other words or spellings of it; and the drawing tool bar's tips name the tools as
// the Tool menu does.
#include <gtest/gtest.h>

#include "support/ResourceTexts.h"

#include "res/resource.h"

#include <string>
#include <vector>

using namespace resource_texts;

namespace {

const LANGID kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// The text of a menu item as it names its command: without its access key, the dots of a
// command that asks more and the keys after a tab.
std::wstring ItemName(std::wstring text)
{
    const size_t tab = text.find(L'\t');
    if (tab != std::wstring::npos)
        text.erase(tab);
    const size_t key = text.find(L"(&");
    if (key != std::wstring::npos && key + 3 < text.size() && text[key + 3] == L')')
        text.erase(key, 4);
    std::wstring name;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        name += text[i];
    }
    while (!name.empty() && name.back() == L'.')
        name.pop_back();
    return name;
}

}  // namespace

TEST(JapaneseTerms, EveryTextNamesAThingOneWay)
{
    const std::vector<std::wstring> texts = EveryText(kJapanese);
    ASSERT_GT(texts.size(), 100u);
    const struct Term {
        const wchar_t* used;
        std::vector<const wchar_t*> avoided;
    } terms[] = {
        {L"\u30ad\u30e3\u30e9\u30af\u30bf",
         {L"\u30ad\u30e3\u30e9\u30af\u30bf\u30fc"}},  // キャラクタ: キャラクター
        {L"\u65e2\u5b9a", {L"\u6240\u5b9a", L"\u30c7\u30d5\u30a9\u30eb\u30c8"}},  // 既定: 所定, デフォルト
        {L"\u4e0a\u4e0b\u53cd\u8ee2", {L"\u5782\u76f4\u53cd\u8ee2"}},        // 上下反転: 垂直反転
        {L"\u5de6\u53f3\u53cd\u8ee2", {L"\u6c34\u5e73\u53cd\u8ee2"}},        // 左右反転: 水平反転
        {L"\u53cd\u8ee2", {L"\u30d5\u30ea\u30c3\u30d7"}},                    // 反転: フリップ
        {L"\u77e9\u5f62", {L"\u30dc\u30c3\u30af\u30b9"}},                    // 矩形: ボックス
        {L"\u5857\u308a\u3064\u3076\u3057", {L"\u30da\u30a4\u30f3\u30c8"}},  // 塗りつぶし: ペイント
        {L"\u30d3\u30c3\u30c8\u30c1\u30a7\u30f3\u30b8",
         {L"\u30d3\u30c3\u30c8\u5909\u63db"}},  // ビットチェンジ: ビット変換
        {L"\u512a\u5148\u5ea6",
         {L"\u512a\u5148\u9806\u4f4d",
          L"\u30d7\u30e9\u30a4\u30aa\u30ea\u30c6\u30a3"}},  // 優先度: 優先順位, プライオリティ
        {L"\u4e2d\u5fc3\u7dda", {L"\u30bb\u30f3\u30bf\u30fc\u30e9\u30a4\u30f3"}},  // 中心線: センターライン
        {L"\u901a\u5e38\u30d1\u30ec\u30c3\u30c8",
         {L"\u30ce\u30fc\u30de\u30eb\u30d1\u30ec\u30c3\u30c8"}},  // 通常パレット: ノーマルパレット
        {L"\u5171\u6709\u30e2\u30fc\u30c9", {L"\u5171\u901a\u30e2\u30fc\u30c9"}},  // 共有モード: 共通モード
        {L"\u30c9\u30ad\u30e5\u30e1\u30f3\u30c8", {L"\u6587\u66f8"}},        // ドキュメント: 文書
        {L"\u30d5\u30a9\u30eb\u30c0", {L"\u30d5\u30a9\u30eb\u30c0\u30fc"}},  // フォルダ: フォルダー
        {L"\u30d7\u30ea\u30f3\u30bf", {L"\u30d7\u30ea\u30f3\u30bf\u30fc"}},  // プリンタ: プリンター
        {L"\u30ab\u30e9\u30fc\u30e9\u30d9\u30eb\u306e\u9078\u629e",
         {L"\u8272\u306e\u9078\u629e"}},        // カラーラベルの選択: 色の選択
        {L"(\u30c9\u30c3\u30c8)", {L"(dot)"}},  // (ドット): (dot)
        {L"(\u30ad\u30e3\u30e9)", {L"(chr)"}},  // (キャラ): (chr)
    };
    for (const Term& term : terms) {
        int used = 0;
        for (const std::wstring& text : texts) {
            for (const wchar_t* avoided : term.avoided)
                EXPECT_EQ(text.find(avoided), std::wstring::npos)
                    << "\"" << Utf8(text) << "\" says " << Utf8(avoided) << " for " << Utf8(term.used);
            used += text.find(term.used) != std::wstring::npos ? 1 : 0;
        }
        EXPECT_GT(used, 0) << Utf8(term.used);
    }
}

TEST(JapaneseTerms, TheToolBarTipsNameTheToolsAsTheToolMenuDoes)
{
    DWORD size = 0;
    const BYTE* bytes = FindBytes(IDR_MAINFRAME, MAKEINTRESOURCEW(4) /* RT_MENU */, kJapanese, size);
    ASSERT_NE(bytes, nullptr);
    HMENU bar = ::LoadMenuIndirectW(bytes);
    ASSERT_NE(bar, nullptr);
    HMENU tools = nullptr;
    for (int i = 0; i < ::GetMenuItemCount(bar) && tools == nullptr; ++i) {
        wchar_t text[256] = L"";
        ::GetMenuStringW(bar, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        if (ItemName(text) == L"\u30c4\u30fc\u30eb")  // ツール
            tools = ::GetSubMenu(bar, i);
    }
    ASSERT_NE(tools, nullptr);
    int compared = 0;
    for (int i = 0; i < ::GetMenuItemCount(tools); ++i) {
        const UINT id = ::GetMenuItemID(tools, i);
        const std::wstring string = id != 0 && id != UINT(-1) ? StringText(id, kJapanese) : std::wstring();
        const size_t newline = string.find(L'\n');
        if (newline == std::wstring::npos)
            continue;
        wchar_t text[256] = L"";
        ::GetMenuStringW(tools, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        EXPECT_EQ(Utf8(string.substr(newline + 1)), Utf8(ItemName(text))) << "command " << id;
        ++compared;
    }
    EXPECT_GE(compared, 13);
    ::DestroyMenu(bar);
}

// The reader of the test itself: a menu item's name drops its key and what follows the name.
TEST(JapaneseTerms, AnItemsNameHasNoKeyDotsOrKeys)
{
    EXPECT_EQ(ItemName(L"\u77e9\u5f62(&B)"), L"\u77e9\u5f62");
    EXPECT_EQ(ItemName(L"\u958b\u304f(&O)...\tCtrl+O"), L"\u958b\u304f");
    EXPECT_EQ(ItemName(L"x &1"), L"x 1");
    EXPECT_EQ(ItemName(L"R&&&B"), L"R&B");
}
