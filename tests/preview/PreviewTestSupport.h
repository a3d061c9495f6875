// Helpers of the preview tests: open documents that a test describes by their facts (a
// palette's shape, a character bitmap's colour mode and size, a screen's size and links, the
// animations of cell and multi-cell files), installed for the model while the fixture
// lives; and the archive text of a property list.
#pragma once

#include <gtest/gtest.h>

#include "framework/PropertyList.h"
#include "graphics/PathFunctions.h"
#include "platform/Archive.h"
#include "platform/Document.h"
#include "platform/MemFile.h"
#include "preview/PreviewDocuments.h"
#include "support/ArchiveBytes.h"

#include <cctype>
#include <map>
#include <memory>
#include <string>

class FakePreviewDocuments : public IPreviewDocuments
{
public:
    std::map<std::string, CPreviewPaletteFacts> palettes;
    std::map<std::string, CPreviewCharacterFacts> characters;
    std::map<std::string, CPreviewScreenFacts> screens;
    std::map<std::string, CPreviewCellFacts> cells;
    std::map<std::string, CPreviewMultiCellFacts> multiCells;

    // Each opens a document of that kind at path with the facts given.
    void OpenPalette(const std::string& path, int width, int height, int type)
    {
        CPreviewPaletteFacts& facts = palettes[Key(path)];
        facts.path = path.c_str();
        facts.width = width;
        facts.height = height;
        facts.paletteType = type;
    }
    void OpenCharacter(const std::string& path, int mode, int widthDots, int heightDots,
                       const std::string& palette = "")
    {
        CPreviewCharacterFacts& facts = characters[Key(path)];
        facts.path = path.c_str();
        facts.colorMode = mode;
        facts.widthDots = widthDots;
        facts.heightDots = heightDots;
        facts.palettePath = palette.c_str();
    }
    void OpenScreen(const std::string& path, bool affine, int widthCells, int heightCells,
                    const std::string& character = "", const std::string& comment = "")
    {
        CPreviewScreenFacts& facts = screens[Key(path)];
        facts.path = path.c_str();
        facts.affine = affine;
        facts.widthCells = widthCells;
        facts.heightCells = heightCells;
        facts.characterPath = character.c_str();
        facts.comment = comment.c_str();
    }
    CPreviewCellFacts& OpenCell(const std::string& path)
    {
        CPreviewCellFacts& facts = cells[Key(path)];
        facts.path = path.c_str();
        return facts;
    }
    CPreviewMultiCellFacts& OpenMultiCell(const std::string& path)
    {
        CPreviewMultiCellFacts& facts = multiCells[Key(path)];
        facts.path = path.c_str();
        return facts;
    }

    CDocument* FindDocument(int kind, const char* path) override
    {
        const std::string key = Key(path ? path : "");
        bool open = false;
        switch (kind) {
        case PreviewFilePalette: open = palettes.count(key) != 0; break;
        case PreviewFileCharacter: open = characters.count(key) != 0; break;
        case PreviewFileScreen: open = screens.count(key) != 0; break;
        case PreviewFileCell: open = cells.count(key) != 0; break;
        case PreviewFileMultiCell: open = multiCells.count(key) != 0; break;
        default: break;
        }
        return open ? &m_documents[kind] : nullptr;
    }
    bool GetPalette(const char* path, CPreviewPaletteFacts& facts) override
    {
        return Find(palettes, path, facts);
    }
    bool GetCharacter(const char* path, CPreviewCharacterFacts& facts) override
    {
        return Find(characters, path, facts);
    }
    bool GetScreen(const char* path, CPreviewScreenFacts& facts) override
    {
        return Find(screens, path, facts);
    }
    bool GetCell(const char* path, CPreviewCellFacts& facts) override { return Find(cells, path, facts); }
    bool GetMultiCell(const char* path, CPreviewMultiCellFacts& facts) override
    {
        return Find(multiCells, path, facts);
    }
    // Names beside the base file's folder, as the program resolves a file that exists there.
    CString ResolveFileName(const char* name, const char* baseFile) override
    {
        m_resolvedWithBase.push_back(baseFile != nullptr);
        const CString folder = FolderPartOf(baseFile);
        if (name == nullptr || (name[0] != '\0' && name[1] == ':') || folder.IsEmpty())
            return CString(name ? name : "");
        CString full;
        char buffer[MAX_PATH] = {};
        const CString joined = folder + "\\" + name;
        GetFullPathNameA(joined, MAX_PATH, buffer, nullptr);
        return CString(buffer);
    }

    // For each resolution: whether a base file was given.
    std::vector<bool> m_resolvedWithBase;

private:
    static std::string Key(const std::string& path)
    {
        std::string key = path;
        for (char& c : key)
            c = (char)tolower((unsigned char)c);
        return key;
    }
    template <class Map, class Facts>
    static bool Find(const Map& map, const char* path, Facts& facts)
    {
        auto found = map.find(Key(path ? path : ""));
        if (found == map.end())
            return false;
        facts = found->second;
        return true;
    }
    CDocument m_documents[6];
};

// Installs a FakePreviewDocuments for the test's life.
class PreviewModelFixture : public testing::Test
{
protected:
    void SetUp() override { m_previous = SetPreviewDocuments(&m_docs); }
    void TearDown() override { SetPreviewDocuments(m_previous); }

    FakePreviewDocuments m_docs;
    IPreviewDocuments* m_previous = nullptr;
};

// The archive form of a property list.
inline std::string ArchiveText(const CPropertyList& list) { return StoredArchiveBytes(list); }

// A list of "name = value" lines.
inline std::unique_ptr<CPropertyList> ListOf(std::initializer_list<std::string> lines)
{
    auto list = std::make_unique<CPropertyList>();
    for (const std::string& line : lines)
        list->AddLine(line.c_str());
    return list;
}

// The value of an entry, "<missing>" when there is none.
inline std::string ValueOf(const CPropertyList& list, const std::string& name)
{
    CString value;
    return list.GetValueOf(name.c_str(), value) ? std::string(value.GetString()) : std::string("<missing>");
}
