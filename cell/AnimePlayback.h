// CAnimePlayback: where a playing animation stands, apart from any window. A frame stays
// for its duration in ticks; frames of duration 0 are skipped; playback runs forwards or in
// reverse and at the end wraps when the animation loops (or repeating is forced), else
// stops on the last frame reached. Beside the frame it counts two times for what plays
// inside a frame: the running time (ticks since playback was rewound, never set back by a
// frame change) and the frame time (ticks since the current frame began).
#pragma once

class CAnimeSequence;

class CAnimePlayback
{
public:
    enum { Forwards = 0, Reverse = 1 };
    // What a tick did.
    enum TickResult { NoStep = 0, Stepped = 1, Stopped = 2 };

    // Play / Play in reverse: a running playback stops (false), else it starts in that
    // direction (true).
    bool Toggle(int direction);
    // Stops where it stands.
    void Stop() { m_playing = 0; }
    // Stops and goes back to frame 0.
    void StopAndRewind();
    // Shows frame 0 again, the tick count and both times cleared (another animation was chosen).
    void Rewind()
    {
        m_frame = 0;
        m_ticks = 0;
        m_runningTime = 0;
        m_frameTime = 0;
    }

    // One tick of the application's timer for the animation (nullptr: nothing): the tick
    // count and both times rise; when the tick count reaches the current frame's duration,
    // the frame steps in the playing direction past frames of duration 0 and the frame time
    // starts again. At the end without loop and without forced repeat the frame, the tick
    // count and the times stay as they were before the tick and playback stops.
    TickResult Tick(const CAnimeSequence* animation, bool forcedRepeat);
    // The document's "advance" notice: a forward tick that always wraps, whatever the
    // loop flag and the playing state; the frame time is left alone. True when the frame
    // changed.
    bool Advance(const CAnimeSequence* animation);

    int GetFrame() const { return m_frame; }
    void SetFrame(int frame) { m_frame = frame; }
    int GetTicks() const { return m_ticks; }
    bool IsPlaying() const { return m_playing != 0; }
    int GetDirection() const { return m_direction; }
    int GetRunningTime() const { return m_runningTime; }
    int GetFrameTime() const { return m_frameTime; }

private:
    TickResult Step(const CAnimeSequence* animation, int direction, bool wrap, bool frameTimeRuns);

    int m_frame = 0;
    int m_ticks = 0;
    int m_playing = 0;
    int m_direction = Forwards;
    int m_runningTime = 0;
    int m_frameTime = 0;
};
