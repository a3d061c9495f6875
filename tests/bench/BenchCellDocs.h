// BenchCellDocs: the documents the cell benches draw from: a 256 x 256-dot, 16-colour
// character document at a fixed path linked to the bench palette, the lookup through which
// cells find its image, and a cell document linked to it without the program; and the
// set-up every cell and multi-cell bench starts with, made once here.
#pragma once

#include "cell/ObjDoc.h"
#include "character/ChrDoc.h"
#include "graphics/ObjSet.h"
#include "graphics/PaletteLinkService.h"

#include "tests/bench/BenchPalette.h"

#include <windows.h>

inline const char* const kBenchCharacterPath = "C:\\bench\\cells.zcg";

class BenchChrDoc : public CChrDoc
{
public:
    bool Make()
    {
        if (!OnNewDocument())
            return false;
        SetPathName(kBenchCharacterPath, FALSE);
        return true;
    }
    // Made, and every dot painted in one of colours 1-15 in a diagonal pattern.
    bool MakePainted()
    {
        if (!Make())
            return false;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                GetImage()->SetPixelIndexLinked(x, y, 0, (x * 3 + y * 5) % 15 + 1);
        return true;
    }

protected:
    BOOL AskNewCharacter(ChrNewChoice& choice) override
    {
        choice.width = 32, choice.height = 32, choice.mode = 7, choice.freeSize = true;
        choice.palettePath = "bench.zcl";
        return TRUE;
    }
};

// The cells find the bench's character image by its path.
class BenchLookup : public ICharacterImageLookup
{
public:
    explicit BenchLookup(CChrDoc& doc) : m_doc(doc) {}
    CChrImage* FindCharacterImage(const char* path) override
    {
        return lstrcmpiA(path, kBenchCharacterPath) == 0 ? m_doc.GetImage() : nullptr;
    }

private:
    CChrDoc& m_doc;
};

class BenchObjDoc : public CObjDoc
{
public:
    CAssocDoc* m_linked = nullptr;
    CAssocDoc* GetLinkedDocument() override { return m_linked; }
    BOOL IsLinkReady() override { return m_linked != nullptr; }
};

// The sources every cell bench draws from, installed as the program's: the 256-colour bench
// palette, the painted character document and the lookup that finds its image. They must
// outlive every document that draws, so a bench keeps them in main's frame.
struct BenchCellSources {
    BenchPalette palette{256, 0x030507};
    BenchChrDoc chr;
    BenchLookup lookup{chr};

    // The palette first (the new character document links to it), then the painted
    // character document and its lookup. False when the document cannot be made.
    bool Install()
    {
        SetPaletteLinkService(&palette);
        chr.m_bAutoDelete = FALSE;
        if (!chr.MakePainted())
            return false;
        SetCharacterImageLookup(&lookup);
        return true;
    }
    // A new, empty cell document linked to the character document; the caller deletes it.
    BenchObjDoc* NewLinkedCells()
    {
        auto* cells = new BenchObjDoc;
        cells->m_bAutoDelete = FALSE;
        cells->m_linked = &chr;
        cells->SetLinkedCharFile(kBenchCharacterPath);
        return cells;
    }
};
