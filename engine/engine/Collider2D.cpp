#include "engine/Collider2D.h"

#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace engine {

Collider2D::~Collider2D() {
    // A scene that is torn down without OnDestroy (a component that never woke is never added).
    if (m_world) m_world->Remove(*this);
}

void Collider2D::Awake() {
    scene().System<PhysicsWorld>().Add(*this);
}

void Collider2D::OnDestroy() {
    if (m_world) m_world->Remove(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    return m_world && m_world->ColliderContains(*this, worldPoint);
}

}  // namespace engine
