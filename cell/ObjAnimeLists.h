// The two lists of the cell animation window: CObjAnimeList (label, loop mode, comment of
// every animation) and CObjAnimeView (the frames of the window's animation, cells shown as
// "Cell_xx"). The bases hold what they do; these set up their columns.
#pragma once

#include "CellAnimeListBase.h"
#include "CellAnimeViewBase.h"

class CObjAnimeList : public CCellAnimeListBase
{
    DECLARE_DYNCREATE(CObjAnimeList)
public:
    CObjAnimeList() = default;
    // The three columns, the rows, row 0 selected (which makes animation 0 the window's).
    void OnInitialUpdate() override;
};

class CObjAnimeView : public CCellAnimeViewBase
{
    DECLARE_DYNCREATE(CObjAnimeView)
public:
    CObjAnimeView() = default;
    // The eight columns, then the document's first animation no window shows becomes the
    // window's.
    void OnInitialUpdate() override;
};
