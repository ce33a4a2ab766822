#pragma once
#include <memory>

namespace engine {

// The wall clock, read as unix time in seconds with a fraction. The game's deadlines follow it;
// tests and the --now / --clock-rate options replace it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;

    // The clock the game reads; the system clock unless replaced.
    static const Clock& Current();
    static double UnixNow() { return Current().Now(); }
    // Installs a clock; nullptr restores the system clock.
    static void Set(std::shared_ptr<Clock> clock);
};

// The real time of day.
class SystemClock final : public Clock {
public:
    double Now() const override;
};

// A clock that moves only when told: tests and headless runs.
class FakeClock final : public Clock {
public:
    explicit FakeClock(double now = 0) : m_now(now) {}
    double Now() const override { return m_now; }
    void SetNow(double now) { m_now = now; }
    void Advance(double seconds) { m_now += seconds; }

private:
    double m_now;
};

// Installs a fake clock for the lifetime of the scope (tests).
class ScopedFakeClock {
public:
    explicit ScopedFakeClock(double now = 0);
    ~ScopedFakeClock();
    ScopedFakeClock(const ScopedFakeClock&) = delete;
    ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;
    FakeClock& operator*() { return *m_clock; }
    FakeClock* operator->() { return m_clock.get(); }

private:
    std::shared_ptr<FakeClock> m_clock;
};

}  // namespace engine
