#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class AudioClip;
}

// Makes the button on the same object announce every click, so that a click sound plays.
class UIDefaultButton final : public engine::Component {
public:
    // The clip to play; none plays the default click.
    static inline engine::Event<engine::AudioClip*> OnClick;

    std::shared_ptr<engine::AudioClip> clickSound;  // set with the scene; may be empty

    void Click() { OnClick.Invoke(clickSound.get()); }
    // Gives the button its click listener back after all its listeners were removed.
    void AddDefaultListenersAgain();

protected:
    void Start() override;

private:
    bool m_listenerAdded = false;
};
