// The two lists of the multi-cell animation window.
#include "MultiCellAnimeLists.h"

#include "cell/CellAnimeChildFrmBase.h"
#include "cell/CellAnimeOptionBar.h"
#include "res/resource.h"

// Prepares the list of animations and the table of frames through their base classes; once its
// columns stand, the table makes animation 0 the window's.
IMPLEMENT_DYNCREATE(CMultiCellAnimeList, CCellAnimeListBase)
IMPLEMENT_DYNCREATE(CMultiCellAnimeView, CCellAnimeViewBase)

void CMultiCellAnimeList::OnInitialUpdate() { InitialiseColumns(100); }

CMultiCellAnimeView::CMultiCellAnimeView()
{
    SetListKind(FrameListKind);
    m_secondKind = MultiCellListKind;
}

void CMultiCellAnimeView::OnInitialUpdate()
{
    InitialiseColumns(IDS_MULTICELL_ANIME_COLUMN);
    CCellAnimeChildFrmBase* frame = GetAnimeFrame();
    // Without the frame or its option bar the columns stay, but no animation is selected here.
    if (frame == nullptr || frame->GetOptionBar() == nullptr)
        return;
    frame->GetOptionBar()->SetCurrentAnimation(0);
    frame->SelectAnimation(0, 0);
}
