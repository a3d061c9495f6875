// The print font: the face asked for, or a face of the device with the letters pages print.
#include "PrintFont.h"

#include <string>
#include <vector>

namespace {

struct FaceChoice {
    std::string face;
    BYTE charset = DEFAULT_CHARSET;
};

// The letters a printed page needs: header names, paths, numbers and, in Japanese, texts of
// the Japanese resources.
std::wstring NeededLetters()
{
    std::wstring text = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz:/\\.-_()[]%";
    if (::GetACP() == 932)
        text += L"\x3042\x30A2\x30BB\x30EB\x6F22\x5B57";  // hiragana, katakana and kanji
    return text;
}

HFONT MakeFont(int height, const FaceChoice& choice, BYTE pitchAndFamily)
{
    return ::CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, choice.charset, OUT_DEVICE_PRECIS,
                         CLIP_CHARACTER_PRECIS, PROOF_QUALITY, pitchAndFamily, choice.face.c_str());
}

// How many of the letters the font lacks on dc; -1 when it cannot be told.
int MissingLetters(HDC dc, HFONT font, const std::wstring& letters)
{
    if (font == nullptr)
        return -1;
    HGDIOBJ old = ::SelectObject(dc, font);
    std::vector<WORD> glyphs(letters.size(), 0xFFFF);
    const DWORD done = ::GetGlyphIndicesW(dc, letters.c_str(), static_cast<int>(letters.size()),
                                          glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    ::SelectObject(dc, old);
    if (done == GDI_ERROR)
        return -1;
    int missing = 0;
    for (WORD glyph : glyphs)
        missing += glyph == 0xFFFF ? 1 : 0;
    return missing;
}

int CALLBACK CollectFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM param)
{
    auto* faces = reinterpret_cast<std::vector<FaceChoice>*>(param);
    // Outline fonts only (they scale to any height), and no vertical (@) faces.
    if ((type & TRUETYPE_FONTTYPE) == 0 || font->lfFaceName[0] == '@')
        return 1;
    for (const FaceChoice& known : *faces)
        if (known.face == font->lfFaceName && known.charset == font->lfCharSet)
            return 1;
    faces->push_back(FaceChoice{font->lfFaceName, font->lfCharSet});
    return 1;
}

}  // namespace

HFONT CreatePrintFont(HDC dc, int height, BYTE charset, BYTE pitchAndFamily, const char* face)
{
    const FaceChoice asked{face != nullptr ? face : "", charset};
    if (dc == nullptr)
        return MakeFont(height, asked, pitchAndFamily);
    const std::wstring letters = NeededLetters();
    std::vector<FaceChoice> candidates = {asked, FaceChoice{asked.face, DEFAULT_CHARSET}};
    std::vector<FaceChoice> listed;
    LOGFONTA all = {};
    all.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExA(dc, &all, CollectFace, reinterpret_cast<LPARAM>(&listed), 0);
    for (const FaceChoice& choice : listed)
        if (choice.charset == charset)
            candidates.push_back(choice);
    for (const FaceChoice& choice : listed)
        if (choice.charset != charset)
            candidates.push_back(choice);

    HFONT best = nullptr;
    int bestMissing = -1;
    for (const FaceChoice& choice : candidates) {
        HFONT font = MakeFont(height, choice, pitchAndFamily);
        const int missing = MissingLetters(dc, font, letters);
        if (missing == 0) {
            if (best != nullptr)
                ::DeleteObject(best);
            return font;
        }
        if (missing > 0 && (bestMissing < 0 || missing < bestMissing)) {
            if (best != nullptr)
                ::DeleteObject(best);
            best = font;
            bestMissing = missing;
        } else if (font != nullptr) {
            ::DeleteObject(font);
        }
    }
    return best != nullptr ? best : MakeFont(height, asked, pitchAndFamily);
}
