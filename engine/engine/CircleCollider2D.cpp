#include "engine/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<Collider2D::Shape> CircleCollider2D::Shapes(Vector2 scale) const {
    Shape disc;
    disc.kind = Shape::Kind::Circle;
    disc.center = ScaledOffset(scale);
    float s = std::max(std::abs(scale.x), std::abs(scale.y));
    disc.radius = std::max(std::abs(radius) * s, kMinExtent);
    return {disc};
}

}  // namespace engine
