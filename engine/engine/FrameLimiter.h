#pragma once

namespace engine {

// Paces the frames of a window: after a frame is shown it says how long to sleep so that the
// next frame starts on its deadline, instead of drawing as fast as the machine can (which on
// a phone drains the battery). Deadlines follow each other by exactly one period, so a frame a
// little late does not slow the rate down; one later than a whole period starts a new schedule
// rather than rushing frames out to catch up.
class FrameLimiter {
public:
    // Frames a second; at least 1.
    explicit FrameLimiter(double framesPerSecond);

    // Changes the rate (a paused or hidden game runs slower); the schedule starts afresh.
    void SetRate(double framesPerSecond);
    double rate() const { return m_rate; }

    // Seconds to sleep before the next frame, given the time now (seconds of a steady clock).
    // The first call starts the schedule: the next frame is one period away.
    double SleepBeforeNextFrame(double now);

private:
    double m_rate = 60;
    double m_next = 0;  // when the next frame is due
    bool m_started = false;
};

}  // namespace engine
