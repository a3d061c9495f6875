// Helpers of the character document tests: a palette whose every entry has its own colour,
// a palette service that knows one linked palette file, a document whose options the test
// chooses, and a view that records the update hints.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include "character/ChrDoc.h"
#include "character/ChrDrawServices.h"
#include "graphics/PaletteLinkService.h"
#include "platform/View.h"

#include <cstring>
#include <string>
#include <vector>

// 16 palettes of 256 entries, each colour distinct.
class DistinctPalette : public IPaletteColors
{
public:
    DistinctPalette()
    {
        for (DWORD i = 0; i < 4096; ++i)
            m_colours.push_back(0x00100000 + i * 3);
    }
    const DWORD* GetColorArray(int& count) const override
    {
        count = static_cast<int>(m_colours.size());
        return m_colours.data();
    }
    DWORD GetColorFor(int index, int palette, int mode) const override
    {
        return CChrImage::ColourOf(mode, palette, index, m_colours.data(),
                                   static_cast<int>(m_colours.size()));
    }
    std::vector<DWORD> m_colours;
};

// The application's palette side for the tests: the palette file at m_path is open.
class OnePaletteLinks : public IPaletteLinkService
{
public:
    OnePaletteLinks() { m_previous = SetPaletteLinkService(this); }
    ~OnePaletteLinks() override { SetPaletteLinkService(m_previous); }
    IPaletteColors* FindPaletteDocument(const char* path) override
    {
        return m_open && path && m_path.size() && _stricmp(path, m_path.c_str()) == 0 ? &m_palette : nullptr;
    }
    IPaletteColors* GetCurrentPaletteDocument() override { return nullptr; }
    CString ResolveLinkedFilePath(const char* stored, const char* folder) override
    {
        std::string s = stored ? stored : "";
        if (s.empty() || (s.size() > 1 && s[1] == ':'))
            return CString(s.c_str());
        std::string f = folder ? folder : "";
        char full[MAX_PATH] = {};
        GetFullPathNameA((f.empty() ? s : f + "\\" + s).c_str(), MAX_PATH, full, nullptr);
        return CString(full);
    }
    bool IsPaletteFileAvailable(const char* path) override { return FindPaletteDocument(path) != nullptr; }
    void OpenReferencedFile(const char* path, const char* /*referrer*/) override { m_opened.push_back(path); }

    std::string m_path = "C:\\palettes\\colors.zcl";
    bool m_open = true;
    DistinctPalette m_palette;
    std::vector<std::string> m_opened;

private:
    IPaletteLinkService* m_previous;
};

// A current colour chosen by the test.
class ChosenColor : public IChrColorSource
{
public:
    ChosenColor() { m_previous = SetChrColorSource(this); }
    ~ChosenColor() override { SetChrColorSource(m_previous); }
    ChrColorPos GetCurrentColorPos(int /*mode*/) override { return m_color; }
    void SetCurrentColor(int colour, int palette, bool extended) override
    {
        m_color = ChrColorPos{colour, palette};
        m_extended = extended;
    }
    ChrColorPos m_color{5, 2};
    bool m_extended = false;

private:
    IChrColorSource* m_previous;
};

// A document whose options are the test's.
class TestChrDoc : public CChrDoc
{
public:
    ChrNewChoice m_choice;
    bool m_cancel = false;
    int m_undoLevels = 100;
    bool m_keep = false;
    int m_brush = 0;
    CString m_activePalette;
    int m_opened = 0;
    std::vector<std::pair<std::string, std::string>> m_renames;

    using CChrDoc::UpdateCharacters;

protected:
    BOOL AskNewCharacter(ChrNewChoice& choice) override
    {
        choice = m_choice;
        return m_cancel ? FALSE : TRUE;
    }
    int GetUndoLevels() const override { return m_undoLevels; }
    bool IsKeepAttributes() const override { return m_keep; }
    int GetSelectBrush() const override { return m_brush; }
    CString GetActivePalettePath() const override { return m_activePalette; }
    void NotifyOpened() override { ++m_opened; }
    void NotifyRenamed(const CString& oldPath, const CString& newPath) override
    {
        m_renames.emplace_back(oldPath.GetString(), newPath.GetString());
    }
};

// A view that records the hints it is sent (with the rectangle of hint 1).
class HintView : public CView
{
public:
    struct Hint {
        LPARAM hint;
        RECT rect;
    };
    std::vector<Hint> m_hints;
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override
    {
        Hint h{lHint, RECT{}};
        if (auto* r = dynamic_cast<CChrRectHint*>(pHint))
            h.rect = r->m_rect;
        m_hints.push_back(h);
    }
};

// Every tile record of a document's bitmap (flags left out), to compare states exactly.
inline std::vector<BYTE> TileContents(CChrDoc& doc)
{
    std::vector<BYTE> out;
    CChrImage* image = doc.GetImage();
    for (int i = 0; image && i < image->GetTileCount(); ++i) {
        ChrTile tile = image->GetTile(i);
        out.push_back(tile.palette);
        out.insert(out.end(), tile.pixels, tile.pixels + 64);
    }
    return out;
}

// The (palette, colour) of a dot.
inline std::pair<int, int> DotAt(CChrDoc& doc, int x, int y)
{
    int palette = -1, index = -1;
    doc.GetImage()->GetPixelIndex(x, y, &palette, &index);
    return {palette, index};
}

// A new document of a mode (standard size unless width and height are given) linked to the
// test palette.
inline void MakeNewDocument(TestChrDoc& doc, int mode, int width = 0, int height = 0, int palette = 0)
{
    doc.m_choice.mode = mode;
    doc.m_choice.palette = palette;
    doc.m_choice.freeSize = width > 0;
    doc.m_choice.width = width;
    doc.m_choice.height = height;
    doc.m_choice.palettePath = "C:\\palettes\\colors.zcl";
    ASSERT_TRUE(doc.OnNewDocument());
}

// A version 1, 16-colour ".kcg" of the previous generation: 32 x 32 characters whose dots are
// 1 and 2 in turn, with palette 3, a link to the palette (at most 255 characters), the
// comment "note" and the trailer.
inline std::vector<BYTE> MakeKcg(const char* palette = "pal.kcl")
{
    std::vector<BYTE> bytes(0x8000, 0x21);
    bytes.insert(bytes.end(), 1024, 0x03);
    auto text = [&bytes](const char* t) { bytes.insert(bytes.end(), t, t + std::strlen(t)); };
    auto u32 = [&bytes](DWORD value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
    };
    // A link right behind the attributes tells this version that no 256-byte block follows.
    const BYTE length = static_cast<BYTE>(std::strlen(palette));
    text("LINK");
    u32(2u + length);
    bytes.push_back(1);
    bytes.push_back(length);
    text(palette);
    text("CMNT");
    u32(6);
    bytes.push_back(1);
    bytes.push_back(4);
    text("note");
    text("VER ");
    u32(8);
    text("BW-KCG01");
    text("END ");
    u32(0);
    return bytes;
}
