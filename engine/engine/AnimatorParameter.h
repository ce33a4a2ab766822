#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace engine {

// A parameter that code sets in every frame, named once: the animator finds it by name again
// only when it runs another controller, and otherwise goes straight to it.
class AnimatorParameter {
public:
    explicit AnimatorParameter(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }

private:
    friend class Animator;
    std::string m_name;
    // Where it was found last: the giving of a controller to an animator (Animator numbers
    // them all, so that one names both), as what type, at what index (-1: not found).
    std::uint64_t m_controller = 0;
    int m_type = -1;
    int m_index = -1;
};

}  // namespace engine
