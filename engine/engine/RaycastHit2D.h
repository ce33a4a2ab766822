#pragma once
#include "engine/Vector2.h"

namespace engine {

class Collider2D;

// What a physics query hit: the collider (nullptr for nothing), where, and how far along.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;   // world point where the query met the collider
    Vector2 normal;  // the collider's outward normal there (unit length; zero for point queries)
    float distance = 0;  // world units from the ray's origin (0 for point queries)

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
