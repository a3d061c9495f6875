// Fakes of the palette services the character bitmap asks for.
#pragma once
#include "graphics/ChrImage.h"
#include "graphics/PaletteLinkService.h"

#include <string>
#include <vector>

// A palette document with a colour array.
class FakePalette : public IPaletteColors
{
public:
    // The fixed blue byte of 1 keeps even entry 0 from being black, so tests can tell a drawn
    // pixel from an untouched or out-of-range one.
    explicit FakePalette(size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            colours.push_back(static_cast<DWORD>(0x010000 + i));  // each entry distinct
    }
    const DWORD* GetColorArray(int& count) const override
    {
        count = static_cast<int>(colours.size());
        // The pointer belongs to this object and holds only until the vector changes.
        return colours.data();
    }
    DWORD GetColorFor(int index, int palette, int mode) const override
    {
        // ColourOf takes mode, palette, index, the reverse of this method's order.
        return CChrImage::ColourOf(mode, palette, index, colours.data(), static_cast<int>(colours.size()));
    }
    std::vector<DWORD> colours;
};

// The application's side: resolves links against the folder, records open requests.
class FakeLinkService : public IPaletteLinkService
{
public:
    // Construction installs the fake and remembers the service it displaces; destruction puts that
    // one back. Nested fakes must therefore end in reverse order, as local variables do.
    FakeLinkService() { m_previous = SetPaletteLinkService(this); }
    ~FakeLinkService() override { SetPaletteLinkService(m_previous); }

    IPaletteColors* FindPaletteDocument(const char* path) override
    {
        found.push_back(path);
        // The same document is returned whatever the path; tests check the path through the
        // recorded list.
        return byPath;
    }
    IPaletteColors* GetCurrentPaletteDocument() override { return current; }
    CString ResolveLinkedFilePath(const char* stored, const char* folder) override
    {
        std::string s = stored;
        if (s.empty())
            return CString();
        if (s.size() > 1 && s[1] == ':')
            return CString(stored);
        // A relative name is joined to the folder, "a.zcl" in "C:\pal" giving "C:\pal\a.zcl"; with
        // a null or empty folder it stays as stored.
        std::string f = folder ? folder : "";
        return CString((f.empty() ? s : f + "\\" + s).c_str());
    }
    bool IsPaletteFileAvailable(const char* path) override
    {
        for (const auto& p : open)
            if (p == path)
                return true;
        return false;
    }
    void OpenReferencedFile(const char* path, const char* referrer) override
    {
        opened.push_back(path);
        referrers.push_back(referrer);
    }

    // Neither palette is owned here, and null means that none is found.
    IPaletteColors* byPath = nullptr;
    IPaletteColors* current = nullptr;
    std::vector<std::string> found, open, opened, referrers;

private:
    IPaletteLinkService* m_previous;
};
