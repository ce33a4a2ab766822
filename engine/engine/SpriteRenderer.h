#pragma once
#include <memory>
#include <optional>

#include "engine/Color.h"
#include "engine/Renderer.h"
#include "engine/Vector2.h"

namespace engine {

class Sprite;

// Draws a sprite at its object's transform: the pets, the furniture, the room.
class SpriteRenderer final : public Renderer {
public:
    // What an animation adds on top of the transform; the identity pose changes nothing.
    struct Pose {
        Vector2 offset;  // world units
        Vector2 scale{1, 1};
        float rotation = 0;  // degrees, counter-clockwise
        float alpha = 1;     // multiplies the colour's alpha
        constexpr bool operator==(const Pose&) const = default;
    };

    std::shared_ptr<Sprite> sprite;
    bool flipX = false;            // mirrored horizontally (the pose too)
    Color color = Color::White();  // tint, alpha included
    Pose pose;                     // set by an animator

    // Where the sprite lands on the output: its rectangle before rotation (pixels), turned
    // by `angle` (clockwise degrees, SDL's sense) around the rectangle's centre.
    struct Placement {
        float x = 0, y = 0, width = 0, height = 0;
        float angle = 0;
        bool mirrored = false;
    };
    // Nothing when there is no sprite to draw.
    std::optional<Placement> PlacementOn(const Camera& camera) const;

    void Render(const Camera& camera, Graphics& graphics) override;
};

}  // namespace engine
