#include "engine/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<Collider2D::Shape> BoxCollider2D::Shapes(Vector2 scale) const {
    Shape box;
    box.kind = Shape::Kind::Box;
    box.center = ScaledOffset(scale);
    box.halfSize = {std::max(std::abs(size.x * scale.x) / 2, kMinExtent),
                    std::max(std::abs(size.y * scale.y) / 2, kMinExtent)};
    return {box};
}

}  // namespace engine
