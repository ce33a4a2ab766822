#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class AudioClip;
}

// Makes the toggle on the same object announce every change, so that the default click plays.
class UIDefaultToggle final : public engine::Component {
public:
    // Always raised with no clip: a toggle plays the default click.
    static inline engine::Event<engine::AudioClip*> OnToggle;

    // The toggle's new value does not matter.
    void Click(bool value);

protected:
    void Start() override;
};
