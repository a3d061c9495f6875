// The two lists of the cell animation window.
#include "ObjAnimeLists.h"

#include "CellAnimeChildFrmBase.h"
#include "CellAnimeOptionBar.h"
#include "ObjDoc.h"

#include "res/resource.h"

// Sets up the columns of both list panes, after which the frame list picks the animation a new
// window starts with.
IMPLEMENT_DYNCREATE(CObjAnimeList, CCellAnimeListBase)
IMPLEMENT_DYNCREATE(CObjAnimeView, CCellAnimeViewBase)

void CObjAnimeList::OnInitialUpdate() { InitialiseColumns(80); }

void CObjAnimeView::OnInitialUpdate()
{
    InitialiseColumns(IDS_ANIME_COLUMN_CELL);
    auto* cellDoc = dynamic_cast<CObjDoc*>(GetCellDocument());
    CCellAnimeChildFrmBase* frame = GetAnimeFrame();
    // Here -1 covers both a missing document and no animation left without a view; the window's
    // present animation then stays.
    const int first = cellDoc != nullptr ? cellDoc->FirstAnimationWithoutView() : -1;
    if (first == -1 || frame == nullptr || frame->GetOptionBar() == nullptr)
        return;
    frame->GetOptionBar()->SetCurrentAnimation(first);
    frame->SelectAnimation(first, 0);
}
