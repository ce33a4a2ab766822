/*
 * Holds the one clock that the whole program reads, created as the system clock on first use and
 * replaceable at run time.
 */
#include "engine/Clock.h"

#include <chrono>

namespace engine {

namespace {
std::shared_ptr<Clock>& Installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

const Clock& Clock::Current() {
    return *Installed();
}

void Clock::Set(std::shared_ptr<Clock> clock) {
    // Null is never stored, so Current can dereference without a check.
    Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

ScopedFakeClock::ScopedFakeClock(double now) : m_clock(std::make_shared<FakeClock>(now)) {
    Clock::Set(m_clock);
}

ScopedFakeClock::~ScopedFakeClock() {
    // Goes back to the system clock, whichever clock was installed before this scope.
    Clock::Set(nullptr);
}

}  // namespace engine
