// Files the multi-cell animation tests open, written without a window: the palette and
// character file of the cell tests, a cell file of cells with cell animations, and a
// multi-cell file whose multi-cells place those animations and whose animations show the
// multi-cells.
#pragma once

#include "tests/assembled/MultiCellTestFiles.h"

// Cells 0..3 (an OBJ each, 16 dots apart) with cell animation 0 "Spin" cycling through them
// (2 ticks a cell) and animation 1 "Still" (cell 0 only); multi-cells 0..multiCells-1 of
// `placements` placements each (animation 0, on a 16 x 16 grid from the origin; every
// second one follows the frame time), and one multi-cell animation "Show" looping over the
// multi-cells for 4 ticks each.
inline MultiCellFiles WriteMultiCellAnimeFiles(const TempFolder& folder, int multiCells, int placements)
{
    MultiCellFiles files{folder.Path("colors.zcl"), folder.Path("tiles.zcg"), folder.Path("parts.zce"),
                         folder.Path("scene.zmc")};
    WriteDistinctPalette(files.palette, 37, 11);
    WriteCharacterFile(files.character, files.palette, RECT{0, 0, 64, 8}, 3);
    CellTestObjDoc cells;
    cells.SetLinkedCharFile(files.character.c_str());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cells.AddCell(), i);
        cells.GetCell(i)->AddObjValues(i * 16, 0, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    for (int a = 0; a < 2; ++a)
        EXPECT_EQ(cells.AddAnimation(a, 0), 1);
    CAnimeSequence* spin = cells.GetAnimation(0);
    spin->SetLabel("Spin");
    spin->Clear();
    for (int i = 0; i < 4; ++i)
        spin->AddFrame(i, 2, 1.0f, 1.0f, 0.0f, 0, 0, "");
    spin->SetLoop(1);
    cells.GetAnimation(1)->SetLabel("Still");
    EXPECT_EQ(cells.WriteCellFile(files.cell.c_str(), 1), 1);

    MultiCellTestDoc doc;
    doc.SetLinkedCellFile(files.cell.c_str());
    for (int m = 0; m < multiCells; ++m) {
        EXPECT_EQ(doc.AddMultiCell(), m);
        for (int p = 0; p < placements; ++p) {
            const CellPlacement record =
                MakePlacement((p % 16) * 16 - 128 + m * 4, (p / 16) * 8 - 64, 0, 0, 1, p % 2);
            EXPECT_GE(doc.AppendPlacementRecord(m, record, FALSE), 0);
        }
    }
    EXPECT_TRUE(doc.AddAnimation(0, 0));
    CAnimeSequence* show = doc.GetAnimation(0);
    show->SetLabel("Show");
    show->Clear();
    for (int m = 0; m < multiCells; ++m)
        show->AddFrame(m, 4, 1.0f, 1.0f, 0.0f, 0, 0, "");
    show->SetLoop(1);
    EXPECT_EQ(doc.SaveMultiCellFile(files.multiCell.c_str()), 1);
    return files;
}
