// Files the multi-cell window tests open, written without a window: the palette and
// character file of the cell tests, a cell file of two cells with an animation each, and a
// multi-cell file linked to it.
#pragma once

#include "tests/assembled/CellTestFiles.h"

#include "graphics/AnimeSequence.h"
#include "multicell/MultiCellDoc.h"

#include <string>
#include <vector>

struct MultiCellFiles {
    std::string palette, character, cell, multiCell;
};

// A multi-cell document read and written without a window.
class MultiCellTestDoc : public CMultiCellDoc
{
public:
    MultiCellTestDoc() { m_bAutoDelete = FALSE; }
};

// Character 1 of the character file is filled with colour 3. The cell file has `cells`
// cells, each an 8 x 8 OBJ of character 1 at the cell origin, and one animation per cell
// showing it. The multi-cell file links the cell file and holds one multi-cell with the
// given placements.
inline MultiCellFiles WriteMultiCellFiles(const TempFolder& folder,
                                          const std::vector<CellPlacement>& placements, int cells = 2)
{
    MultiCellFiles files{folder.Path("colors.zcl"), folder.Path("tiles.zcg"), folder.Path("hero.zce"),
                         folder.Path("crowd.zmc")};
    WriteDistinctPalette(files.palette, 37, 11);
    WriteCharacterFile(files.character, files.palette, RECT{8, 0, 16, 8}, 3);
    {
        CellTestObjDoc doc;
        doc.SetLinkedCharFile(files.character.c_str());
        for (int i = 0; i < cells; ++i) {
            EXPECT_EQ(doc.AddCell(), i);
            doc.GetCell(i)->AddObjValues(0, 0, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            EXPECT_NE(doc.AddAnimation(i, 0), 0);
            CAnimeSequence* animation = doc.GetAnimation(i);
            CAnimeFrame frame = animation->GetFrame(0);
            frame.cell = i;
            animation->SetFrame(0, frame);
        }
        EXPECT_EQ(doc.WriteCellFile(files.cell.c_str(), 1), 1);
    }
    MultiCellTestDoc multi;
    EXPECT_EQ(multi.AddMultiCell(), 0);
    for (const CellPlacement& p : placements)
        EXPECT_GE(multi.AppendPlacementRecord(0, p, FALSE), 0);
    multi.SetLinkedCellFile(files.cell.c_str());
    EXPECT_EQ(multi.SaveMultiCellFile(files.multiCell.c_str()), 1);
    return files;
}
