#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

// A multicast event like the game's static C#-style events: the same handler added twice is
// called twice, removing takes away one subscription (the last added), and raising walks a
// snapshot, so handlers may add or remove handlers while the event is being raised.
template <class... Args>
class Event {
public:
    using Token = std::uint64_t;
    using Handler = std::function<void(Args...)>;

    // Adds a lambda or function object; remove it with the token.
    Token Add(Handler handler) { return Push(Key{}, std::move(handler)); }

    // Adds a member function; removed again by the same object and method.
    template <class T, class R>
    void Add(T* object, R (T::*method)(Args...)) {
        Push(MakeKey(object, method),
             [object, method](Args... args) { (object->*method)(args...); });
    }

    // Adds a free or static function; removed again by the same function.
    void Add(void (*function)(Args...)) {
        Push(MakeKey(function), [function](Args... args) { function(args...); });
    }

    void Remove(Token token) {
        RemoveLast([token](const Entry& e) { return e.token == token; });
    }
    template <class T, class R>
    void Remove(T* object, R (T::*method)(Args...)) {
        Key key = MakeKey(object, method);
        RemoveLast([&key](const Entry& e) { return e.key == key; });
    }
    void Remove(void (*function)(Args...)) {
        Key key = MakeKey(function);
        RemoveLast([&key](const Entry& e) { return e.key == key; });
    }

    // Raises the event with every handler subscribed when the raise began.
    void Invoke(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> snapshot = m_entries;
        if (!snapshot) return;
        for (const Entry& entry : *snapshot)
            entry.handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    std::size_t Count() const { return m_entries ? m_entries->size() : 0; }
    bool HasSubscribers() const { return Count() > 0; }
    void Clear() { m_entries.reset(); }

private:
    struct Key {
        const void* object = nullptr;
        std::type_index type = typeid(void);
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const Key& other) const {
            return object == other.object && type == other.type &&
                   std::memcmp(bytes, other.bytes, sizeof(bytes)) == 0;
        }
    };
    struct Entry {
        Token token;
        Key key;
        Handler handler;
    };

    template <class T, class M>
    static Key MakeKey(T* object, M method) {
        static_assert(sizeof(M) <= sizeof(Key::bytes));
        Key key;
        key.object = object;
        key.type = typeid(M);
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }
    static Key MakeKey(void (*function)(Args...)) { return MakeKey<void>(nullptr, function); }

    Token Push(Key key, Handler handler) {
        auto next = m_entries ? std::make_shared<std::vector<Entry>>(*m_entries)
                              : std::make_shared<std::vector<Entry>>();
        Token token = ++m_lastToken;
        next->push_back({token, key, std::move(handler)});
        m_entries = std::move(next);
        return token;
    }

    template <class Pred>
    void RemoveLast(Pred pred) {
        if (!m_entries) return;
        auto it = std::find_if(m_entries->rbegin(), m_entries->rend(), pred);
        if (it == m_entries->rend()) return;
        auto next = std::make_shared<std::vector<Entry>>(*m_entries);
        next->erase(next->begin() + (std::distance(it, m_entries->rend()) - 1));
        m_entries = std::move(next);
    }

    std::shared_ptr<const std::vector<Entry>> m_entries;
    Token m_lastToken = 0;
};

}  // namespace engine
