#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class AudioClip;
}

// Makes the button on the same object announce every click, so that a click sound plays, and
// shows it pressed while a finger holds it: its picture darkens (the button's tint) and what
// is drawn on it sinks, as a key goes down.
class UIDefaultButton final : public engine::Component {
public:
    static constexpr float kPressDepth = 4;  // canvas units the content sinks while held

    // The clip to play; none plays the default click.
    static inline engine::Event<engine::AudioClip*> OnClick;

    std::shared_ptr<engine::AudioClip> clickSound;  // set with the scene; may be empty

    void Click() { OnClick.Invoke(clickSound.get()); }
    // Gives the button its click listener back after all its listeners were removed.
    void AddDefaultListenersAgain();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Sink(float depth);

    bool m_listenerAdded = false;
    bool m_shownPressed = false;
};
