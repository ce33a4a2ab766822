#pragma once
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

// A fixed label of the interface: shows the text of its localisation key in the player's
// language, when it is created and again at every change of language.
class UILocalisedText final : public engine::Component {
public:
    class L10n;

    std::string localisationKey;       // set with the scene
    engine::ui::Text* text = nullptr;  // the label on the same object, found when created

    // Shows the key's text in `lang`; a missing text leaves the label as it is.
    void Translate(const std::string& lang);

protected:
    void Awake() override;
    void OnDestroy() override;
};
