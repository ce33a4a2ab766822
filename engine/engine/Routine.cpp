#include "engine/Routine.h"

#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a routine: ") + e.what());
    } catch (...) {
        Log::Error("Exception in a routine");
    }
}

void Routine::Reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
}

bool Routine::Tick() {
    if (Done()) return false;
    promise_type& p = m_handle.promise();
    if (p.child) {
        Routine child(p.child);  // borrowed: the child frame is owned by the awaiting frame
        bool running = child.Tick();
        child.m_handle = {};
        if (running) return true;
        p.child = {};
    } else if (p.until) {
        if (!p.until()) return true;
        p.until = nullptr;
    } else {
        if (Time::frameCount <= p.resumeFrame || Time::time < p.resumeAt) return true;
    }
    m_handle.resume();
    return !m_handle.done();
}

// A wait always suspends, even for zero seconds: the routine goes on in a later frame, as
// the engine the game was designed on does.
void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().resumeAt = Time::time + seconds;
    h.promise().resumeFrame = Time::frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().resumeAt = 0;
    h.promise().resumeFrame = Time::frameCount;
}

}  // namespace engine
