#pragma once
#include <cstddef>
#include <functional>
#include <utility>

#include "engine/Event.h"

namespace engine::ui {

// The listeners of a control (a button's clicks, a toggle's changes): added one by one,
// removed by token or all at once; raising walks a snapshot, so a listener may change the list.
template <class... Args>
class UIEvent {
public:
    using Token = typename Event<Args...>::Token;

    Token AddListener(std::function<void(Args...)> listener) {
        return m_event.Add(std::move(listener));
    }
    void RemoveListener(Token token) { m_event.Remove(token); }
    void RemoveAllListeners() { m_event.Clear(); }
    void Invoke(Args... args) const { m_event.Invoke(args...); }
    std::size_t listenerCount() const { return m_event.Count(); }

private:
    Event<Args...> m_event;
};

}  // namespace engine::ui
