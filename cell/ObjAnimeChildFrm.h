// CObjAnimeChildFrm: the cell animation window of a cell document: the animation list, the
// frame list and the playback canvas side by side under the option bar. It makes an
// animation the window's, starts, stops and steps playback through its canvas, and shows
// the file, "Cell Animation" and the animation's frame count in its title.
#pragma once

#include "CellAnimeChildFrmBase.h"

class CDocument;
class CObjAnime;

class CObjAnimeChildFrm : public CCellAnimeChildFrmBase
{
    DECLARE_DYNCREATE(CObjAnimeChildFrm)
public:
    CObjAnimeChildFrm();

    // Opens a new animation window of doc through its template and gives it its initial
    // update; nullptr on failure.
    static CFrameWnd* OpenNewWindow(CDocument* doc);
    // "<file> [ Cell Animation ] FrameCount:<n>", "* " in front while modified (string 354
    // for an empty path).
    static CString MakeTitle(const char* path, bool modified, int frameCount);
    int GetStoredCalcMethod() const override;
    void StoreCalcMethod(int method) override;

    // The canvas pane, or nullptr.
    CObjAnime* GetAnimeCanvas() const;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    UINT GetItemWindowCommand() const override;
    void OnWindowNew();
    DECLARE_MESSAGE_MAP()
};
