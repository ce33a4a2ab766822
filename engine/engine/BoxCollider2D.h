#pragma once
#include "engine/Collider2D.h"

namespace engine {

// A rectangle around the object's position (plus the offset), turned with the object.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};  // width and height, local units

protected:
    std::vector<Shape> Shapes(Vector2 scale) const override;
};

}  // namespace engine
