#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine::ui {
class RectTransform;
}

// A shower of paper bits over an end screen: small coloured rectangles thrown up from the
// middle of the element, falling and swaying, gone after a few seconds. The bits take no presses.
class UIConfetti final : public engine::Component {
public:
    int count = 36;
    float lifetime = 2.6f;  // s of unscaled time a bit falls
    std::vector<engine::Color32> colours = {{255, 94, 98, 255},
                                            {255, 196, 61, 255},
                                            {78, 205, 124, 255},
                                            {74, 163, 235, 255},
                                            {186, 120, 230, 255}};

    void Play();
    int liveBits() const;

protected:
    void Update() override;

private:
    struct Bit {
        engine::ui::RectTransform* rect = nullptr;
        engine::Vector2 velocity;  // canvas units per second
        float sway = 0, phase = 0, age = 0;
    };
    std::vector<Bit> m_bits;
    void Throw(Bit& bit);
};
