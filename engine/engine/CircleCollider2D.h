#pragma once
#include "engine/Collider2D.h"

namespace engine {

// A disc around the object's position (plus the offset); the larger of the object's two scales
// sets its size.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;  // local units

protected:
    void Shapes(Vector2 scale, std::vector<Shape>& shapes) const override;
};

}  // namespace engine
