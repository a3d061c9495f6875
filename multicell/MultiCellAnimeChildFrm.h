// CMultiCellAnimeChildFrm: the multi-cell animation window of a multi-cell document: the
// list of its animations, the frame table of the window's animation (each frame a
// multi-cell shown for a number of ticks, translated, scaled and rotated) and the playback
// canvas side by side under the option bar. The cell animation window's base does the work;
// this frame makes the panes and names the window kind in the title.
#pragma once

#include "cell/CellAnimeChildFrmBase.h"

class CDocument;
class CMultiCellAnime;

class CMultiCellAnimeChildFrm : public CCellAnimeChildFrmBase
{
    DECLARE_DYNCREATE(CMultiCellAnimeChildFrm)
public:
    CMultiCellAnimeChildFrm();

    // Opens a new multi-cell animation window of doc through its template and gives it its
    // initial update; nullptr on failure.
    static CFrameWnd* OpenNewWindow(CDocument* doc);
    // The canvas pane, or nullptr.
    CMultiCellAnime* GetAnimeCanvas() const;

protected:
    // Splitter of 1 x 3: the frame table, the animation list, the canvas (in this order).
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // "Multicell Animation".
    UINT GetTitleKindId() const override;
    // The option bar's button opens the multi-cell window.
    UINT GetItemWindowCommand() const override;
    // New Window: another multi-cell window on the same document.
    void OnWindowNew();
    DECLARE_MESSAGE_MAP()
};
