#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

// Makes the button on the same object announce every click, so that a click sound plays.
class UIDefaultButton final : public engine::Component {
public:
    // The clip to play (its sound asset name); empty plays the default click.
    static inline engine::Event<const std::string&> OnClick;

    std::string clickSound;  // set with the scene; may be empty

    void Click() { OnClick.Invoke(clickSound); }
    // Gives the button its click listener back after all its listeners were removed.
    void AddDefaultListenersAgain();

protected:
    void Start() override;

private:
    bool m_listenerAdded = false;
};
