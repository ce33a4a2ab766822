#pragma once
#include "engine/Collider2D.h"

namespace engine {

// Which way a capsule's long side runs.
enum class CapsuleDirection2D { Vertical, Horizontal };

// A rectangle with round ends (a pill) inside a box of the given size: the ends are half
// circles whose diameter is the short side. When the size along the direction is not longer
// than across it, the capsule is a circle of the size across.
class CapsuleCollider2D final : public Collider2D {
public:
    Vector2 size{0.5f, 1};  // width and height of the box it fills, local units
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

protected:
    void Shapes(Vector2 scale, std::vector<Shape>& shapes) const override;
};

}  // namespace engine
