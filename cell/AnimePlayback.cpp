// CAnimePlayback: the stepping of a playing animation on the tick.
#include "AnimePlayback.h"

#include "graphics/AnimeSequence.h"

// Steps a frame index through a sequence by counting ticks. Tick and Advance both go through Step,
// which counts first and moves the frame only when the count reaches the current frame's duration.
// Step does not look at the playing flag, so a caller that wants a halted animation to hold still
// has to ask IsPlaying before it calls Tick.
bool CAnimePlayback::Toggle(int direction)
{
    if (m_playing) {
        Stop();
        return false;
    }
    m_playing = 1;
    m_direction = direction;
    return true;
}

void CAnimePlayback::StopAndRewind()
{
    Rewind();
    m_playing = 0;
}

CAnimePlayback::TickResult CAnimePlayback::Tick(const CAnimeSequence* animation, bool forcedRepeat)
{
    return Step(animation, m_direction, forcedRepeat || (animation && animation->GetLoop()), true);
}

bool CAnimePlayback::Advance(const CAnimeSequence* animation)
{
    return Step(animation, Forwards, true, false) == Stepped;
}

CAnimePlayback::TickResult CAnimePlayback::Step(const CAnimeSequence* animation, int direction, bool wrap,
                                                bool frameTimeRuns)
{
    if (!animation)
        return NoStep;
    const int oldFrame = m_frame;
    const int oldTicks = m_ticks;
    const int oldRunning = m_runningTime;
    const int oldFrameTime = m_frameTime;
    ++m_ticks;
    ++m_runningTime;
    if (frameTimeRuns)
        ++m_frameTime;
    const int count = animation->GetFrameCount();
    // The count is tested first, so an empty sequence is never asked for a frame. With duration 3
    // the first two ticks end here and the third steps.
    if (count <= 0 || m_ticks < animation->GetFrame(m_frame).duration)
        return NoStep;
    m_ticks = 0;
    if (direction != Forwards && direction != Reverse)
        return NoStep;
    const int start = m_frame;
    for (;;) {
        if (frameTimeRuns)
            m_frameTime = 0;
        m_frame += direction == Forwards ? 1 : -1;
        if (m_frame >= count || m_frame < 0) {
            if (!wrap) {
                // The search may already have passed frames of duration 0, so the saved frame is
                // put back: with durations 5, 0 playback ends on frame 0, not 1.
                m_frame = oldFrame;
                m_ticks = oldTicks;
                m_runningTime = oldRunning;
                m_frameTime = oldFrameTime;
                Stop();
                return Stopped;
            }
            m_frame = m_frame < 0 ? count - 1 : 0;
        }
        // Being back at the start ends the search, otherwise a wrapping sequence with only zero
        // durations would loop forever. With durations 5, 0, 4 a forward step from frame 0 lands
        // on frame 2.
        if (animation->GetFrame(m_frame).duration != 0 || m_frame == start)
            break;
    }
    return m_frame != oldFrame ? Stepped : NoStep;
}
