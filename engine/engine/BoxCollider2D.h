#pragma once
#include "engine/Collider2D.h"

namespace engine {

// A rectangle around the object's position (plus the offset), turned with the object.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};  // width and height, local units

protected:
    void Shapes(Vector2 scale, std::vector<Shape>& shapes) const override;
};

}  // namespace engine
