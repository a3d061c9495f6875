// The two lists of the multi-cell animation window: CMultiCellAnimeList (label, loop mode,
// comment of every multi-cell animation) and CMultiCellAnimeView (the frames of the
// window's animation, multi-cells shown as "MCell_xx"; rows of the document's multi-cell
// list dropped on it become frames of 4 ticks). The animation window bases do the work.
#pragma once

#include "cell/CellAnimeListBase.h"
#include "cell/CellAnimeViewBase.h"

class CMultiCellAnimeList : public CCellAnimeListBase
{
    DECLARE_DYNCREATE(CMultiCellAnimeList)
public:
    CMultiCellAnimeList() = default;
    // The three columns, the rows, row 0 selected.
    void OnInitialUpdate() override;
};

class CMultiCellAnimeView : public CCellAnimeViewBase
{
    DECLARE_DYNCREATE(CMultiCellAnimeView)
public:
    // The list kinds of the frame blocks and of the multi-cell list's rows.
    enum { FrameListKind = 12, MultiCellListKind = 9 };

    // List kind 12; rows of the multi-cell list of the same document accepted.
    CMultiCellAnimeView();
    // The eight columns, then animation 0 becomes the window's.
    void OnInitialUpdate() override;
    const char* GetItemFormat() const override { return "MCell_%02x"; }
};
