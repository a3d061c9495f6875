// CAnimePlayback: where a playing animation stands, apart from any window. A frame stays
// for its duration in ticks; frames of duration 0 are skipped; playback runs forwards or in
// reverse and at the end wraps when the animation loops (or repeating is forced), else
// stops on the last frame reached.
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
    // Shows frame 0 again, the tick count cleared (another animation was chosen).
    void Rewind()
    {
        m_frame = 0;
        m_ticks = 0;
    }

    // One tick of the application's timer for the animation (nullptr: nothing): the tick
    // count rises; when it reaches the current frame's duration, the frame steps in the
    // playing direction past frames of duration 0. At the end without loop and without
    // forced repeat the frame and tick count stay as they were and playback stops.
    TickResult Tick(const CAnimeSequence* animation, bool forcedRepeat);
    // The document's "advance" notice: a forward tick that always wraps, whatever the
    // loop flag and the playing state. True when the frame changed.
    bool Advance(const CAnimeSequence* animation);

    int GetFrame() const { return m_frame; }
    void SetFrame(int frame) { m_frame = frame; }
    int GetTicks() const { return m_ticks; }
    bool IsPlaying() const { return m_playing != 0; }
    int GetDirection() const { return m_direction; }

private:
    TickResult Step(const CAnimeSequence* animation, int direction, bool wrap);

    int m_frame = 0;
    int m_ticks = 0;
    int m_playing = 0;
    int m_direction = Forwards;
};
