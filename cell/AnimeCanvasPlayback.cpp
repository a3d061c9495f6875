// CAnimeCanvasPlayback: the playback the animation canvases share.
#include "AnimeCanvasPlayback.h"

#include "CellAnimeChildFrmBase.h"
#include "CellAnimeViewBase.h"
#include "CellDocBase.h"

#include "graphics/AnimeSequence.h"

// Drives an animation canvas from a periodic tick: OnTick advances the shared playback and
// repaints, while the commands start, stop or step it. During play the playback object holds the
// current frame; when stopped, the frame list's cursor does, so stopping writes the frame back to
// the window. SyncPlaying follows each change to the playback to keep the flag in agreement with
// it. The window may be absent, and its pointer is checked before use.
int CAnimeCanvasPlayback::GetAnimationIndex()
{
    CCellAnimeChildFrmBase* frame = GetPlaybackFrame();
    return frame != nullptr ? frame->GetCurrentAnimation() : -1;
}

CAnimeSequence* CAnimeCanvasPlayback::GetAnimation()
{
    CCellDocBase* doc = GetPlaybackDocument();
    const int index = GetAnimationIndex();
    // The index comes from the window and the count from the document, so they are compared here:
    // with 3 animations, -1 and 3 both give nullptr.
    if (doc == nullptr || index < 0 || index >= doc->GetAnimationCount())
        return nullptr;
    return doc->GetAnimation(index);
}

int CAnimeCanvasPlayback::GetShownFrame()
{
    if (m_playback.IsPlaying())
        return m_playback.GetFrame();
    CCellAnimeChildFrmBase* frame = GetPlaybackFrame();
    CCellAnimeViewBase* frames = frame != nullptr ? frame->GetFramePane() : nullptr;
    return frames != nullptr ? frames->GetCursorItem() : m_playback.GetFrame();
}

int CAnimeCanvasPlayback::IsForcedRepeat()
{
    CCellAnimeChildFrmBase* frame = GetPlaybackFrame();
    return frame != nullptr ? frame->IsForcedRepeat() : 0;
}

void CAnimeCanvasPlayback::SyncPlaying() { m_animationPlaying = m_playback.IsPlaying() ? TRUE : FALSE; }

void CAnimeCanvasPlayback::OnTick()
{
    CAnimeSequence* animation = GetPlaybackDocument() != nullptr ? GetAnimation() : nullptr;
    if (animation != nullptr && m_playback.IsPlaying()) {
        const CAnimePlayback::TickResult result = m_playback.Tick(animation, IsForcedRepeat() != 0);
        // Goes through the virtual Stop, so the frame list's cursor is moved just as for a Stop
        // command.
        if (result == CAnimePlayback::Stopped)
            Stop();
        else if (result == CAnimePlayback::Stepped || m_repaintEveryTick)
            RepaintCanvas();
    }
    SyncPlaying();
    ++m_handledTicks;
    // Added before the reset below: 3 missed ticks on a total of 10 give 13, then the count
    // restarts at 0.
    m_missedTotal += m_missedTicks;
    m_animationReady = TRUE;
    m_missedTicks = 0;
}

void CAnimeCanvasPlayback::Play()
{
    // This also stops a playback running in reverse; it does not turn it round.
    if (m_playback.IsPlaying())
        Stop();
    else
        m_playback.Toggle(CAnimePlayback::Forwards);
    SyncPlaying();
}

void CAnimeCanvasPlayback::PlayReverse()
{
    if (m_playback.IsPlaying())
        Stop();
    else
        m_playback.Toggle(CAnimePlayback::Reverse);
    SyncPlaying();
}

void CAnimeCanvasPlayback::StopAndRewind()
{
    m_playback.StopAndRewind();
    SyncPlaying();
    RepaintCanvas();
    if (CCellAnimeChildFrmBase* frame = GetPlaybackFrame())
        frame->SetFrameCursor(0);
}

void CAnimeCanvasPlayback::Stop()
{
    m_playback.Stop();
    SyncPlaying();
    RepaintCanvas();
    // GetShownFrame reads the list's cursor from now on. Without this move the canvas would go
    // back to the row selected before playing.
    if (CCellAnimeChildFrmBase* frame = GetPlaybackFrame())
        frame->SetFrameCursor(m_playback.GetFrame());
}

void CAnimeCanvasPlayback::StepForward()
{
    if (m_playback.IsPlaying())
        return;
    CCellAnimeChildFrmBase* frame = GetPlaybackFrame();
    // Moving the cursor is the whole step, since GetShownFrame reads it while stopped; m_playback
    // is not advanced.
    if (CCellAnimeViewBase* frames = frame != nullptr ? frame->GetFramePane() : nullptr)
        frames->CursorDownWrap();
    RepaintCanvas();
}

void CAnimeCanvasPlayback::StepBackward()
{
    if (m_playback.IsPlaying())
        return;
    CCellAnimeChildFrmBase* frame = GetPlaybackFrame();
    if (CCellAnimeViewBase* frames = frame != nullptr ? frame->GetFramePane() : nullptr)
        frames->CursorUpWrap();
    RepaintCanvas();
}
