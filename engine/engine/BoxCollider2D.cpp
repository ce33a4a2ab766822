/*
 * Describes the rectangle to the physics world as a single box primitive.
 */
#include "engine/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BoxCollider2D::Shapes(Vector2 scale, std::vector<Shape>& shapes) const {
    Shape box;
    box.kind = Shape::Kind::Box;
    box.center = ScaledOffset(scale);
    // A mirrored object still needs positive extents: width 2 at scale -3 gives 3.
    box.halfSize = {std::max(std::abs(size.x * scale.x) / 2, kMinExtent),
                    std::max(std::abs(size.y * scale.y) / 2, kMinExtent)};
    shapes.push_back(box);
}

}  // namespace engine
