// CAnimeCanvasPlayback: what the playback canvases of the cell and multi-cell animation
// windows do alike on the application's 16 ms tick: the window's animation played forwards
// or in reverse, stopped where it stands or rewound to frame 0, stepped frame by frame
// through the frame list while stopped, and the ready and missed-tick flags of the tick.
// The canvas supplies its window, its document and its repaint.
#pragma once

#include "AnimePlayback.h"

#include "docbase/AnimationTicker.h"

class CAnimeSequence;
class CCellAnimeChildFrmBase;
class CCellDocBase;

class CAnimeCanvasPlayback : public CAnimationTickTarget
{
public:
    // One tick (what WM_TIMER does): steps the playback and repaints when the frame changed
    // (every tick with repaintEveryTick); always ready again afterwards, the missed ticks
    // counted into the total.
    void OnTick();

    // The window's animation index (-1 without a window) and the animation (nullptr for an
    // index outside the document's animations).
    virtual int GetAnimationIndex();
    CAnimeSequence* GetAnimation();
    // The frame shown: while playing the playback's, else the frame list's cursor row.
    int GetShownFrame();

    // Play / Play in reverse: a running playback stops instead.
    virtual void Play();
    virtual void PlayReverse();
    // Stops and goes back to frame 0 and time 0; the frame list's cursor to row 0.
    virtual void StopAndRewind();
    // Stops where it stands; the frame list's cursor to that frame.
    virtual void Stop();
    // Steps the frame list's cursor (wrapping) while stopped.
    virtual void StepForward();
    virtual void StepBackward();
    // The window's "Forcibly repeat" switch (0 without a window).
    virtual int IsForcedRepeat();

    bool IsPlaying() const { return m_playback.IsPlaying(); }
    // Ticks handled and ticks the application could not post while one was pending, since
    // the canvas was made (what a playing window keeps up with).
    long long GetHandledTicks() const { return m_handledTicks; }
    long long GetMissedTickTotal() const { return m_missedTotal; }
    CAnimePlayback& GetPlayback() { return m_playback; }

protected:
    CAnimeCanvasPlayback() = default;
    // The canvas's window frame, document and repaint.
    virtual CCellAnimeChildFrmBase* GetPlaybackFrame() const = 0;
    virtual CCellDocBase* GetPlaybackDocument() const = 0;
    virtual void RepaintCanvas() = 0;
    // The playing flag the tick reads follows the playback.
    void SyncPlaying();

    CAnimePlayback m_playback;
    // A canvas whose picture changes inside a frame (the multi-cell placements play their own
    // cell animations) repaints at every tick.
    bool m_repaintEveryTick = false;
    long long m_handledTicks = 0;
    long long m_missedTotal = 0;
};
