// CCellAnimeChildFrmBase: the frame of an animation window, with three panes side by side
// in a splitter (the list of the document's animations, the frame list of the animation
// being edited and a canvas that shows and plays it) under the option bar. It carries the
// play, stop, step, reverse and forced-repeat commands and the animation and frame
// commands of the option bar's buttons, passes them to the panes, and keeps the pane widths
// in the window layout. The cell animation window derives from it; playback itself belongs
// to the derived frame and its canvas.
#pragma once

#include "framework/CadChildWnd.h"
#include "framework/CadSplitterWnd.h"

#include <memory>

class CAnimeCanvasPlayback;
class CCadDataSource;
class CCellAnimeOptionBar;
class CCellAnimeListBase;
class CCellAnimeViewBase;
class CCellDocBase;
class CView;

class CCellAnimeChildFrmBase : public CCadChildWnd
{
    DECLARE_DYNAMIC(CCellAnimeChildFrmBase)
public:
    // Play states: none chosen yet, playing, stopped.
    enum { PlayInitial = 0, PlayPlaying = 1, PlayStopped = 2 };
    // Pane columns of the splitter.
    enum { PaneList = 0, PaneFrames = 1, PaneCanvas = 2 };

    // The option bar made (not yet a window), no saved widths, flags 0.
    CCellAnimeChildFrmBase();
    ~CCellAnimeChildFrmBase() override;

    // A new window makes its first pane, the animation list, the active view when none is yet,
    // so the document's commands (Save, Print) reach the window before a pane is clicked.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) override;
    // The calculation's apply command goes to the frame list alone; Jump to Reference is
    // offered to it first; then the frame's route, last the option bar.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The play band takes the rest of its row; outside a batch open the private layout copy
    // is dropped.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL IsAnimationFrame() const override { return TRUE; }
    // Called by the canvas after its initial update: pane widths and scroll positions.
    void RestorePaneLayout() override;
    // The placement, then "ColumnSize0..2" and the panes' sections "%s.AnimeList",
    // "%s.AnimeView" and "%s.Anime".
    BOOL LoadLayout(LPCTSTR lpszSection, CPropertyList* pList, BOOL bShow) override;
    void SaveLayout(LPCTSTR lpszSection, CPropertyList* pList) override;

    // The title text for a path, a modified flag, a frame count and the window kind's text
    // (string kindId): "<file> [ <kind> ] FrameCount:<n>", "* " in front while modified,
    // string 354 for an empty path.
    static CString MakeTitle(const char* path, bool modified, int frameCount, UINT kindId);
    // The title of the window kind's text, set only when it changed.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // --- the animation frame's own operations (CellAnimeChildFrmPlayback.cpp) --------------
    // Makes animation index the window's (nothing for an index outside the animations): its
    // shown flag moves to it, the combo and the frame list follow, the canvas goes back to
    // frame 0 and time 0, the title follows.
    virtual void SelectAnimation(int index, int flag);
    // Fills the option bar's animation combo with the labels and reselects its animation.
    virtual void RefillAnimationCombo();
    virtual void AddFrame();
    virtual void InsertFrame();
    virtual void DeleteFrame();
    // The next (previous) animation that no window shows becomes the window's; the list's
    // cursor follows.
    virtual void SelectNextAnimation();
    virtual void SelectPreviousAnimation();
    virtual BOOL HasFrameSelection();
    virtual int QueryState() { return 0; }
    virtual BOOL CopyFrames(CCadDataSource* pSource);
    virtual BOOL CutFrames(CCadDataSource* pSource);
    // Play / Play in reverse through the canvas, refused with message 322 when the
    // animation's frames last 0 ticks in all (a running playback always stops).
    virtual void Play();
    virtual void PlayReverse();
    // The window's Stop: back to frame 0 and time 0.
    virtual void Stop();
    // Steps the frame list's cursor while stopped.
    virtual void NextFrame();
    virtual void PreviousFrame();
    // The frame list's cursor moved to frame: the canvas shows it unless it plays.
    virtual void ShowFrame(int frame);
    virtual void OpenItemWindow();
    virtual void AddAnimation();
    virtual void InsertAnimation();
    virtual void DeleteAnimation();
    // Gives the keyboard focus to pane 0, 1 or 2.
    virtual void FocusPane(int pane);
    // Repaints pane 0, 1 or 2 with erase.
    virtual void RedrawPane(int pane);
    virtual void SetColumnWidths(int w0, int w1, int w2);
    // Widens the animation list and the frame list to show all their columns, the frame
    // growing by as much as the main window's client area leaves room for.
    void FitListsToColumns();
    // The frame list's cursor moves to the row with selection.
    virtual void SetFrameCursor(int row);
    virtual void GetColumnWidths(int& w0, int& w1, int& w2);
    // The document of the frame list pane; nullptr without it.
    virtual CCellDocBase* GetAnimationDocument();
    virtual int IsForcedRepeat() { return m_forcedRepeat; }
    virtual CView* GetCanvasPane();
    // The calculation method of this kind of window, kept by the application (the
    // multi-cell animation window's here).
    virtual int GetStoredCalcMethod() const;
    virtual void StoreCalcMethod(int method);
    // Whether the window's animation is playing now (the play bar's images follow it): the
    // canvas's playback; without a canvas, the last play command started it.
    virtual bool IsPlaybackRunning() const;
    // The canvas as the playback it runs, or nullptr.
    CAnimeCanvasPlayback* GetPlaybackCanvas() const;

    // The panes (nullptr while missing) and the option bar.
    CCellAnimeListBase* GetListPane() const;
    CCellAnimeViewBase* GetFramePane() const;
    CCellAnimeOptionBar* GetOptionBar() const { return m_optionBar.get(); }
    CCadSplitterWnd& GetSplitter() { return m_splitter; }
    // The option bar's animation (-1 without the bar).
    int GetCurrentAnimation() const;
    int GetPlayState() const { return m_playState; }

protected:
    // The text of the window kind in the title (string id).
    virtual UINT GetTitleKindId() const;
    // Shows message 322 (tests record it).
    virtual void ShowNotPlayable();
    // Play in a direction when the animation's frames last longer than 0 ticks.
    void StartPlayback(bool reverse);
    // The command of the option bar's button that opens the document's editing window.
    virtual UINT GetItemWindowCommand() const = 0;
    // Makes the splitter's three panes side by side: the animation list of listClass
    // (listWidth wide and a scroll bar), the frame list of framesClass and the canvas of
    // canvasClass; FALSE on failure.
    BOOL CreatePanes(CCreateContext* pContext, CRuntimeClass* listClass, int listWidth,
                     CRuntimeClass* framesClass, CRuntimeClass* canvasClass);
    // The option bar and its bands, with the calculation method this kind of window keeps.
    int OnCreate(LPCREATESTRUCT lpcs);
    // The pane of a column, or nullptr.
    CWnd* GetPaneAt(int column) const;
    // The play bar's images follow whether playback runs, when that changed.
    void SyncPlayImages();

    void OnAddAnimation() { AddAnimation(); }
    void OnInsertAnimation() { InsertAnimation(); }
    void OnDeleteAnimation() { DeleteAnimation(); }
    void OnAddFrame() { AddFrame(); }
    void OnInsertFrame() { InsertFrame(); }
    void OnDeleteFrame() { DeleteFrame(); }
    void OnNextAnimation() { SelectNextAnimation(); }
    void OnPreviousAnimation() { SelectPreviousAnimation(); }
    void OnPlay();
    void OnPlayReverse();
    void OnStop();
    void OnNextFrame() { NextFrame(); }
    void OnPreviousFrame() { PreviousFrame(); }
    void OnForceRepeat() { m_forcedRepeat = !m_forcedRepeat; }
    void OnUpdateForceRepeat(CCmdUI* pCmdUI);
    void OnOpenItemWindow() { OpenItemWindow(); }
    void OnUpdateLinkCommand(CCmdUI* pCmdUI);
    void OnUpdateAlways(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CCadSplitterWnd m_splitter;
    std::unique_ptr<CCellAnimeOptionBar> m_optionBar;
    int m_savedWidths[3] = {-1, -1, -1};
    int m_forcedRepeat = 0;
    int m_shownPlayState = PlayInitial;
    int m_playState = PlayInitial;
};
