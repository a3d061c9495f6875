// The files the whole-program tests open: a 16 x 16 palette with a distinct colour in every
// entry, a 16-colour character file that uses it and a small screen that uses the characters,
// written by the program's own document classes and writers before the program starts.
#pragma once

#include <gtest/gtest.h>

#include "character/ChrDocTestSupport.h"
#include "character/ScrFile.h"
#include "palette/PalDoc.h"
#include "platform/File.h"
#include "tests/app/ColorPaletteWindowFixture.h"

#include <string>

namespace program_test {

struct ProgramFiles {
    std::string palette, character, screen;
};

// Writes the three files into folder; the screen is 4 x 4 cells showing characters 0 to 15
// with palette 0.
inline ProgramFiles WriteProgramFiles(const std::string& folder)
{
    char full[MAX_PATH] = "";
    ::GetFullPathNameA(folder.c_str(), MAX_PATH, full, nullptr);
    const std::string base = full;
    ProgramFiles files{base + "\\colors.zcl", base + "\\tiles.zcg", base + "\\stage.zsc"};
    auto* palette = new palette_window_test::WindowTestPalDoc;
    palette->m_bAutoDelete = TRUE;
    EXPECT_TRUE(palette->OnNewDocument());
    for (int i = 0; i < 256; ++i)
        palette->SetColor(i % 16, i / 16, palette_window_test::EntryColour(i, 1));
    EXPECT_TRUE(palette->OnSaveDocument(files.palette.c_str()));
    palette->SetModifiedFlag(FALSE);
    palette->OnCloseDocument();

    {
        TestChrDoc chr;
        chr.m_bAutoDelete = FALSE;
        chr.m_choice.mode = 7;
        chr.m_choice.palettePath = files.palette.c_str();
        EXPECT_TRUE(chr.OnNewDocument());
        EXPECT_TRUE(chr.OnSaveDocument(files.character.c_str()));
    }

    CScrFileContent screen;
    screen.width = 4;
    screen.height = 4;
    screen.colorMode = 0;
    for (int i = 0; i < 16; ++i) {
        CScrCell cell;
        cell.character = static_cast<WORD>(i);
        screen.cells.push_back(cell);
    }
    screen.link = "tiles.zcg";
    CFile out;
    EXPECT_TRUE(out.Open(files.screen.c_str(), CFile::modeCreate | CFile::modeWrite));
    WriteZscFile(out, screen);
    out.Close();
    return files;
}

// The saved screen's cells, as the screen reader finds them.
inline std::vector<CScrCell> SavedScreenCells(const std::string& path)
{
    const std::vector<BYTE> bytes = ReadBytes(path);
    CScrFileContent content;
    if (bytes.empty() || ParseZsc(bytes.data(), bytes.size(), content) != ScrReadOk)
        return {};
    return content.cells;
}

// The palette and colour numbers of a dot of the saved character file, as the character
// document reads them; (-1, -1) when it cannot be read.
inline std::pair<int, int> SavedDot(const std::string& path, int x, int y)
{
    TestChrDoc doc;
    doc.m_bAutoDelete = FALSE;
    int palette = -1, index = -1;
    if (doc.OnOpenDocument(path.c_str()) && doc.GetImage() != nullptr)
        doc.GetImage()->GetPixelIndex(x, y, &palette, &index);
    return {palette, index};
}

}  // namespace program_test
