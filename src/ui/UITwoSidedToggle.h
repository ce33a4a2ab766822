#pragma once
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine::ui {
class Button;
class Graphic;
class Text;
class Toggle;
}  // namespace engine::ui

// A toggle shown as its two choices side by side ("Boy | Girl"): the chosen side is lit and
// its label light, the other side plain, so the state never rests on reading one ticked box.
// A press on a side chooses that side; a press between them flips the toggle, as on any
// toggle. The toggle's value stays the one the game reads: on is the right-hand side.
class UITwoSidedToggle final : public engine::Component {
public:
    struct Side {
        engine::ui::Button* button = nullptr;  // a press chooses the side
        engine::ui::Graphic* light = nullptr;  // shown while the side is chosen
        engine::ui::Text* label = nullptr;
    };

    engine::ui::Toggle* toggle = nullptr;  // on the same object, set with the scene
    Side off, on;
    engine::Color32 chosenInk{255, 255, 255, 255};
    engine::Color32 plainInk{74, 52, 33, 255};

    // Lights the side of the toggle's value (also after a change that told no one).
    void Show();

protected:
    void Awake() override;
    void LateUpdate() override { Show(); }
};
