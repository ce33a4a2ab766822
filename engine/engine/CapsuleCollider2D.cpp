#include "engine/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Box2D has no capsule: two circles and the box between their centres make the same outline.
void CapsuleCollider2D::Shapes(Vector2 scale, std::vector<Shape>& shapes) const {
    bool vertical = direction == CapsuleDirection2D::Vertical;
    float width = std::abs(size.x * scale.x), height = std::abs(size.y * scale.y);
    float across = vertical ? width : height, along = vertical ? height : width;
    float radius = std::max(across / 2, kMinExtent);
    float half = std::max(along / 2 - radius, 0.0f);  // centre of the middle to a cap's centre

    Vector2 center = ScaledOffset(scale);
    Vector2 axis = vertical ? Vector2{0, 1} : Vector2{1, 0};
    Shape cap;
    cap.kind = Shape::Kind::Circle;
    cap.radius = radius;
    cap.center = center;
    if (half < kMinExtent) {
        shapes.push_back(cap);
        return;
    }

    Shape middle;
    middle.kind = Shape::Kind::Box;
    middle.center = center;
    middle.halfSize = vertical ? Vector2{radius, half} : Vector2{half, radius};
    shapes.push_back(middle);
    cap.center = center + axis * half;
    shapes.push_back(cap);
    cap.center = center - axis * half;
    shapes.push_back(cap);
}

}  // namespace engine
