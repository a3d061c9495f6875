// Helpers of the screen document tests: a screen document whose options and open character
// documents the test chooses, file fixtures built byte by byte, and content comparison.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include "ChrDocTestSupport.h"
#include "character/ScrDoc.h"
#include "character/ScrFile.h"
#include "platform/MemFile.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// A screen document with the test's new-screen choice, undo levels and open characters.
class TestScrDoc : public CScrDoc
{
public:
    CScrNewChoice m_choice;
    bool m_cancel = false;
    int m_undoLevels = 100;
    std::vector<CChrDoc*> m_characters;       // the open character documents
    std::vector<std::string> m_available;     // character files that count as present
    std::vector<std::string> m_openRequests;  // files the screen asked to open
    int m_opened = 0;
    int m_linkNotices = 0;
    bool m_transparent = false;  // "Paste with Transparency"

protected:
    bool IsPasteTransparent() const override { return m_transparent; }

    BOOL AskNewScreen(CScrNewChoice& choice) override
    {
        choice = m_choice;
        return m_cancel ? FALSE : TRUE;
    }
    CScrNewChoice GetNewScreenOption() const override { return m_choice; }
    void StoreNewScreenOption(const CScrNewChoice&) override {}
    int GetUndoLevels() const override { return m_undoLevels; }
    CChrDoc* LookUpCharacterDocument(const char* path) override
    {
        for (CChrDoc* doc : m_characters)
            if (path && doc->GetPathName().CompareNoCase(path) == 0)
                return doc;
        return nullptr;
    }
    std::vector<CChrDoc*> GetOpenCharacterDocuments() override { return m_characters; }
    bool IsCharacterFileAvailable(const char* path) override
    {
        if (LookUpCharacterDocument(path))
            return true;
        for (const std::string& p : m_available)
            if (_stricmp(p.c_str(), path) == 0)
                return true;
        return false;
    }
    void OpenReferencedCharacterFile(const char* path) override { m_openRequests.push_back(path); }
    void NotifyLinkChanged() override { ++m_linkNotices; }
    void NotifyOpened() override { ++m_opened; }
    void NotifyRenamed(const CString&, const CString&) override {}
    CString MakeNewScreenPath() override { return "C:\\screens\\Screen1.zsc"; }
};

// A cell of the given values (not cleared).
inline CScrCell Cell(int character, int palette = 0, int h = 0, int v = 0)
{
    CScrCell cell;
    cell.character = static_cast<WORD>(character);
    cell.palette = static_cast<BYTE>(palette);
    cell.hFlip = static_cast<BYTE>(h);
    cell.vFlip = static_cast<BYTE>(v);
    return cell;
}

// A content of width x height cells with a pattern of characters, palettes and flips, every
// seventh cell cleared.
inline CScrFileContent PatternContent(int width, int height, int affine, int colorMode)
{
    CScrFileContent c;
    c.width = width;
    c.height = height;
    c.affine = affine;
    c.colorMode = colorMode;
    c.clearCode = Cell(5, affine && colorMode != 2 ? 0 : 3, 1, 0);
    c.clearCode.cleared = 1;
    for (int i = 0; i < width * height; ++i) {
        CScrCell cell = affine && colorMode != 2 ? Cell(i % 256) : Cell(i % 1024, i % 16, i % 2, (i / 2) % 2);
        if (i % 7 == 3) {
            cell = c.clearCode;
            cell.cleared = 1;
        }
        c.cells.push_back(cell);
    }
    c.link = "chars\\tiles.zcg";
    c.comment = "a screen";
    return c;
}

// The bytes a writer makes.
template <typename Writer>
std::vector<BYTE> WrittenBytes(Writer write, const CScrFileContent& content)
{
    CMemFile file;
    write(file, content);
    const size_t length = static_cast<size_t>(file.GetLength());
    std::vector<BYTE> bytes(length);
    file.SeekToBegin();
    if (length)
        file.Read(bytes.data(), static_cast<UINT>(length));
    return bytes;
}

inline std::vector<BYTE> ZscBytes(const CScrFileContent& c) { return WrittenBytes(&WriteZscFile, c); }
inline std::vector<BYTE> VscBytes(const CScrFileContent& c) { return WrittenBytes(&WriteVscFile, c); }

// Cells compared by content (marks ignored).
inline void ExpectSameCells(const std::vector<CScrCell>& a, const std::vector<CScrCell>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_TRUE(a[i].SameContent(b[i]))
            << "cell " << i << ": " << a[i].character << "/" << int(b[i].character) << " cleared "
            << int(a[i].cleared) << "/" << int(b[i].cleared);
}

// Little-endian appends for fixtures.
inline void Put16(std::vector<BYTE>& out, unsigned v)
{
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}
inline void Put32(std::vector<BYTE>& out, unsigned v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
inline void PutTag(std::vector<BYTE>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
// A record of a tag, a 32-bit length and data.
inline void PutRecord(std::vector<BYTE>& out, const char* tag, const std::vector<BYTE>& data)
{
    PutTag(out, tag);
    Put32(out, static_cast<unsigned>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

// The blocks of a tagged-block file: tag -> (offset of the block, size field).
inline std::map<std::string, std::pair<size_t, unsigned>> BlocksOf(const std::vector<BYTE>& bytes)
{
    std::map<std::string, std::pair<size_t, unsigned>> blocks;
    size_t at = 16;
    while (at + 8 <= bytes.size()) {
        unsigned size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        blocks[std::string(reinterpret_cast<const char*>(&bytes[at]), 4)] = {at, size};
        if (size < 8)
            break;
        at += size;
    }
    return blocks;
}

// A ".ksc" file of a text screen whose cell (x, y) holds character x + 100 y, palette
// y % 16, flips by x; cells where (x + y) % 5 == 0 are flagged cleared; linked to a character
// file of the previous generation.
inline std::vector<BYTE> MakeKsc(int version, int width, int height, int affine = 0,
                                 const char* linkedCharacters = "chars\\tiles.kcg")
{
    auto value = [affine](int x, int y) {
        return affine ? static_cast<unsigned>((x + 3 * y) & 0xFF)
                      : Cell((x + 100 * y) & 0x3FF, y % 16, x % 2, (x / 2) % 2).ToEntry16();
    };
    std::vector<int> order;  // cell index of each entry
    if (affine || version == 1) {
        for (int i = 0; i < width * height; ++i)
            order.push_back(i);
    } else if (version == 2) {
        for (int strip = 0; strip < 2; ++strip)
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < 32; ++x)
                    order.push_back(y * width + strip * 32 + x);
    } else {
        for (int by = 0; by < height / 32; ++by)
            for (int bx = 0; bx < width / 32; ++bx)
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x)
                        order.push_back((by * 32 + y) * width + bx * 32 + x);
    }
    std::vector<BYTE> out;
    std::vector<BYTE> mask((order.size() + 7) / 8);
    for (size_t e = 0; e < order.size(); ++e) {
        const int x = order[e] % width, y = order[e] / width;
        if (affine)
            out.push_back(static_cast<BYTE>(value(x, y)));
        else
            Put16(out, value(x, y));
        if ((x + y) % 5 == 0)
            mask[e / 8] |= static_cast<BYTE>(1 << (e % 8));
    }
    std::vector<BYTE> clrc;
    Put16(clrc, Cell(9, 2).ToEntry16());
    PutRecord(out, "CLRC", clrc);
    PutRecord(out, "CLRF", mask);
    PutRecord(out, "LINK",
              std::vector<BYTE>(linkedCharacters, linkedCharacters + std::strlen(linkedCharacters) + 1));
    PutRecord(out, "CMNT", {1, 3, 'o', 'l', 'd'});
    PutRecord(out, "END ", {});
    PutRecord(out, "MODE",
              {static_cast<BYTE>(width), static_cast<BYTE>(height), static_cast<BYTE>(affine), 0});
    char ver[9];
    std::snprintf(ver, sizeof(ver), "BW-KSC%02d", version);
    PutRecord(out, "VER ", std::vector<BYTE>(ver, ver + 8));
    PutRecord(out, "END ", {});
    return out;
}
