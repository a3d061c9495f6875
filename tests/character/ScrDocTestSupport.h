// Helpers of the screen document tests: a screen document whose options and open character
// documents the test chooses, file fixtures built byte by byte, and content comparison.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include "ChrDocTestSupport.h"
#include "character/ScrDoc.h"
#include "character/ScrFile.h"
#include "platform/MemFile.h"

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
