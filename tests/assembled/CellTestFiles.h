// Files the cell window tests open, written without a window: a 16 x 16 palette of distinct
// colours and a 16-colour character file linked to it, on which the tests build their cell
// files.
#pragma once

#include "cell/ObjDoc.h"
#include "palette/ColorWord.h"
#include "palette/PalDoc.h"
#include "support/TempFiles.h"
#include "tests/character/ChrDocTestSupport.h"

#include <string>
#include <vector>

// A 16 x 16 palette made without the new-palette dialog.
class CellTestPalDoc : public CPalDoc
{
protected:
    BOOL AskPaletteKind(int& kind) override
    {
        kind = 0;
        return TRUE;
    }
    bool IsMainFrameCreated() const override { return false; }
    int GetNewPaletteOption() const override { return 0; }
    CString GetDefaultPaletteFolder() const override { return "Z:\\no-such-folder-for-defaults"; }
};

// A cell document read and written without a window.
class CellTestObjDoc : public CObjDoc
{
public:
    CellTestObjDoc() { m_bAutoDelete = FALSE; }
};

// Writes a palette whose colour i is the 15-bit word (i * step + offset).
inline void WriteDistinctPalette(const std::string& path, int step, int offset)
{
    auto* palette = new CellTestPalDoc;
    palette->m_bAutoDelete = TRUE;
    EXPECT_TRUE(palette->OnNewDocument());
    for (int i = 0; i < 256; ++i)
        palette->SetColor(i % 16, i / 16, WordToColor(static_cast<WORD>((i * step + offset) & 0x7FFF)));
    EXPECT_TRUE(palette->OnSaveDocument(path.c_str()));
    palette->SetModifiedFlag(FALSE);
    palette->OnCloseDocument();
}

// Writes a 16-colour character file linked to palette whose dots inside painted hold colour;
// of the standard size, or of a free size of width x height characters when width is given.
inline void WriteCharacterFile(const std::string& path, const std::string& palette, RECT painted, int colour,
                               int width = 0, int height = 0)
{
    TestChrDoc chr;
    chr.m_bAutoDelete = FALSE;
    chr.m_choice.mode = 7;
    chr.m_choice.freeSize = width > 0;
    chr.m_choice.width = width;
    chr.m_choice.height = height;
    chr.m_choice.palettePath = palette.c_str();
    EXPECT_TRUE(chr.OnNewDocument());
    std::vector<DWORD> colours(256, 0);
    for (int y = painted.top; y < painted.bottom; ++y)
        for (int x = painted.left; x < painted.right; ++x)
            EXPECT_TRUE(chr.GetImage()->SetPixelIndex(x, y, 0, colour, colours.data(), 256));
    EXPECT_TRUE(chr.OnSaveDocument(path.c_str()));
}

// The palette ("colors.zcl") and the character file linked to it ("tiles.zcg", colour 4
// inside painted) of folder that the list pane tests build their cell files on.
struct PaintedCharacterFiles {
    std::string palette, character;
};
inline PaintedCharacterFiles WritePaintedCharacterFiles(const TempFolder& folder, RECT painted)
{
    PaintedCharacterFiles files{folder.Path("colors.zcl"), folder.Path("tiles.zcg")};
    WriteDistinctPalette(files.palette, 53, 7);
    WriteCharacterFile(files.character, files.palette, painted, 4);
    return files;
}

// Links cells to character and gives it count new cells, cell i holding one OBJ of
// character 0 at (i * xStep, 0) with palette i * paletteStep.
inline void AddOneObjCells(CellTestObjDoc& cells, const std::string& character, int count, int xStep,
                           int paletteStep)
{
    cells.SetLinkedCharFile(character.c_str());
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(cells.AddCell(), i);
        cells.GetCell(i)->AddObjValues(0, i * xStep, 0, 1, i * paletteStep, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
}
