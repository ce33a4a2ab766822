/*
 * Describes the disc to the physics world as one circle primitive.
 */
#include "engine/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::Shapes(Vector2 scale, std::vector<Shape>& shapes) const {
    Shape disc;
    disc.kind = Shape::Kind::Circle;
    disc.center = ScaledOffset(scale);
    // The disc stays round under uneven scale: (2, -3) gives 3, so radius 0.5 becomes 1.5.
    float s = std::max(std::abs(scale.x), std::abs(scale.y));
    disc.radius = std::max(std::abs(radius) * s, kMinExtent);
    shapes.push_back(disc);
}

}  // namespace engine
