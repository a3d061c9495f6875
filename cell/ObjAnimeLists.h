// The two lists of the cell animation window: CObjAnimeList (label, loop mode, comment of
// every animation) and CObjAnimeView (the frames of the window's animation, cells shown as
// "Cell_xx"). They add the columns and texts to the animation list and frame list bases,
// hand the window's canvas the activation and the print commands.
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
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
};

class CObjAnimeView : public CCellAnimeViewBase
{
    DECLARE_DYNCREATE(CObjAnimeView)
public:
    CObjAnimeView() = default;
    // The eight columns, then the document's first animation no window shows becomes the
    // window's.
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Column 0 "Cell_%02x", the others "%d" or the text.
    void DrawCell(CDC* pDC, int row, int column, const CRect& rect) override;
    // On the empty row after the last frame a frame is appended first; column 0 edits the
    // cell as hexadecimal digits, column 1 the duration, the others their text.
    BOOL PrepareEditor(int column) override;
};
