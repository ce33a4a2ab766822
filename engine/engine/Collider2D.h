#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// The 2D outline of an object for collisions, trigger contacts and pointer hits. It moves with
// the nearest Rigidbody2D on its object or above it; without one it is a static body standing
// where its object stands (moving such an object from code moves the collider with it).
// A collider takes part while it is enabled and its object is active.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger = false;  // reports overlaps to TriggerListeners instead of colliding
    Vector2 offset;          // centre of the outline from the object's position, local units

    // The rigid body this collider moves with, or nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Whether a world point lies inside the collider where the physics world has it now.
    bool OverlapPoint(Vector2 worldPoint) const;

    // One primitive of an outline, in the object's space scaled to world units.
    struct Shape {
        enum class Kind { Box, Circle };
        Kind kind = Kind::Box;
        Vector2 center;
        Vector2 halfSize;  // a box's half width and half height
        float radius = 0;  // a circle's
        bool operator==(const Shape&) const = default;
    };

protected:
    Collider2D() = default;
    void Awake() override;
    void OnDestroy() override;

    // Adds the outline's primitives for an object of the given (lossy) scale to `shapes`; the
    // physics world asks every step, into a list it keeps, so that asking allocates nothing.
    virtual void Shapes(Vector2 scale, std::vector<Shape>& shapes) const = 0;
    // The scaled centre of the outline.
    Vector2 ScaledOffset(Vector2 scale) const { return {offset.x * scale.x, offset.y * scale.y}; }
    // Box2D cannot use shapes of no size: every extent is at least this, world units.
    static constexpr float kMinExtent = 0.005f;

private:
    friend class PhysicsWorld;
    PhysicsWorld* m_world = nullptr;
};

}  // namespace engine
