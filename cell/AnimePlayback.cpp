// CAnimePlayback: the stepping of a playing animation on the tick.
#include "AnimePlayback.h"

#include "graphics/AnimeSequence.h"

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
    m_ticks = 0;
    m_frame = 0;
    m_playing = 0;
}

CAnimePlayback::TickResult CAnimePlayback::Tick(const CAnimeSequence* animation, bool forcedRepeat)
{
    return Step(animation, m_direction, forcedRepeat || (animation && animation->GetLoop()));
}

bool CAnimePlayback::Advance(const CAnimeSequence* animation)
{
    return Step(animation, Forwards, true) == Stepped;
}

CAnimePlayback::TickResult CAnimePlayback::Step(const CAnimeSequence* animation, int direction, bool wrap)
{
    if (!animation)
        return NoStep;
    const int oldFrame = m_frame;
    const int oldTicks = m_ticks;
    ++m_ticks;
    const int count = animation->GetFrameCount();
    if (count <= 0 || m_ticks < animation->GetFrame(m_frame).duration)
        return NoStep;
    m_ticks = 0;
    if (direction != Forwards && direction != Reverse)
        return NoStep;
    const int start = m_frame;
    for (;;) {
        m_frame += direction == Forwards ? 1 : -1;
        if (m_frame >= count || m_frame < 0) {
            if (!wrap) {
                m_frame = oldFrame;
                m_ticks = oldTicks;
                Stop();
                return Stopped;
            }
            m_frame = m_frame < 0 ? count - 1 : 0;
        }
        if (animation->GetFrame(m_frame).duration != 0 || m_frame == start)
            break;
    }
    return m_frame != oldFrame ? Stepped : NoStep;
}
