#include "engine/FrameLimiter.h"

#include <algorithm>

namespace engine {

FrameLimiter::FrameLimiter(double framesPerSecond) {
    SetRate(framesPerSecond);
}

void FrameLimiter::SetRate(double framesPerSecond) {
    m_rate = std::max(1.0, framesPerSecond);
    m_started = false;
}

double FrameLimiter::SleepBeforeNextFrame(double now) {
    const double period = 1.0 / m_rate;
    if (!m_started) {
        m_started = true;
        m_next = now + period;
        return period;
    }
    m_next += period;
    if (now < m_next) return m_next - now;
    // A slow frame (or the machine was asleep): no burst of frames to make up for it.
    if (now - m_next > period) m_next = now;
    return 0;
}

}  // namespace engine
