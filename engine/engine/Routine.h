#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// A routine that waits across frames, written as a C++20 coroutine:
//     engine::Routine Lie() { co_await engine::WaitForSeconds(2); ... }
// It runs at once up to its first wait when its component starts it, is resumed by the scene
// after the frame's Update, and ends with its component (or when its object is deactivated).
class Routine {
public:
    struct promise_type {
        double resumeAt = 0;                        // game time (Time::time) at which a wait ends
        long resumeFrame = -1;                      // frame after which a one-frame wait ends
        std::function<bool()> until;                // a condition wait
        std::coroutine_handle<promise_type> child;  // a nested routine being awaited

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // A failure inside a routine ends that routine with an error line; the game goes on.
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Done() const { return !m_handle || m_handle.done(); }
    // Resumes the routine if what it waits for is over; true while it still has work.
    bool Tick();
    void Reset();

    // A routine can wait for another one: co_await Child();
    bool await_ready() const noexcept { return Done(); }
    void await_suspend(Handle parent) noexcept { parent.promise().child = m_handle; }
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

// Waits a number of seconds of scaled game time.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until a condition holds, tested once per frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) { h.promise().until = std::move(condition); }
    void await_resume() const noexcept {}
};

}  // namespace engine
