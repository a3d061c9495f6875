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

    // Opens a new animation window of doc through its template (whose frame class is this
    // one for that creation only) and gives it its initial update; nullptr on failure.
    static CFrameWnd* OpenNewWindow(CDocument* doc);

    // "<file> [ Cell Animation ] FrameCount:<n>", "* " in front while modified.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // The title text for a path, a modified flag and a frame count (string 354 for an empty
    // path).
    static CString MakeTitle(const char* path, bool modified, int frameCount);

    void SelectAnimation(int index, int flag) override;
    void Play() override;
    void PlayReverse() override;
    void Stop() override;
    void NextFrame() override;
    void PreviousFrame() override;
    void ShowFrame(int frame) override;
    bool IsPlaybackRunning() const override;
    int GetStoredCalcMethod() const override;
    void StoreCalcMethod(int method) override;

    // The canvas pane, or nullptr.
    CObjAnime* GetAnimeCanvas() const;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // Shows message 322 (tests record it).
    virtual void ShowNotPlayable();
    // Play in a direction when the animation's frames last longer than 0 ticks.
    void StartPlayback(bool reverse);
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnWindowNew();
    DECLARE_MESSAGE_MAP()
};
