// Files the cell window tests open, written without a window: a 16 x 16 palette of distinct
// colours and a 16-colour character file linked to it, on which the tests build their cell
// files.
#pragma once

#include "cell/ObjDoc.h"
#include "palette/ColorWord.h"
#include "palette/PalDoc.h"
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

// Writes a 16-colour character file linked to palette whose dots inside painted hold colour.
inline void WriteCharacterFile(const std::string& path, const std::string& palette, RECT painted, int colour)
{
    TestChrDoc chr;
    chr.m_bAutoDelete = FALSE;
    chr.m_choice.mode = 7;
    chr.m_choice.palettePath = palette.c_str();
    EXPECT_TRUE(chr.OnNewDocument());
    std::vector<DWORD> colours(256, 0);
    for (int y = painted.top; y < painted.bottom; ++y)
        for (int x = painted.left; x < painted.right; ++x)
            EXPECT_TRUE(chr.GetImage()->SetPixelIndex(x, y, 0, colour, colours.data(), 256));
    EXPECT_TRUE(chr.OnSaveDocument(path.c_str()));
}
