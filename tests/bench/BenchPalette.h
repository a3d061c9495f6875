// BenchPalette: the one open palette the character and screen benches link every file to.
// It holds `count` colours, colour i being (i * step) & 0xFFFFFF, and answers every palette
// lookup with itself.
#pragma once

#include "graphics/ChrImage.h"
#include "graphics/PaletteLinkService.h"

#include <vector>

class BenchPalette : public IPaletteColors, public IPaletteLinkService
{
public:
    BenchPalette(DWORD count, DWORD step)
    {
        for (DWORD i = 0; i < count; ++i)
            m_colours.push_back((i * step) & 0xFFFFFF);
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
    IPaletteColors* FindPaletteDocument(const char*) override { return this; }
    IPaletteColors* GetCurrentPaletteDocument() override { return this; }
    CString ResolveLinkedFilePath(const char* stored, const char*) override { return CString(stored); }
    bool IsPaletteFileAvailable(const char*) override { return true; }
    void OpenReferencedFile(const char*, const char*) override {}

private:
    std::vector<DWORD> m_colours;
};
