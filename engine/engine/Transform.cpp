/*
 * Turns points, rotations and scales between an object's own space and the world by recursing
 * through the owners' parents until one has none. The way out scales, rotates, then moves; the way
 * in undoes these in reverse order.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
}

Vector2 Transform::Parent_TransformPoint(Vector2 p) const {
    Transform* t = parent();
    return t ? t->TransformPoint(p) : p;
}

Vector2 Transform::TransformPoint(Vector2 local) const {
    // With scale 2, rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2),
    // then (5, 2).
    Vector2 scaled{local.x * localScale.x, local.y * localScale.y};
    return Parent_TransformPoint(scaled.Rotated(localRotation) + localPosition);
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    Transform* t = parent();
    Vector2 inParent = t ? t->InverseTransformPoint(world) : world;
    Vector2 p = (inParent - localPosition).Rotated(-localRotation);
    // A zero scale can't be undone, so that axis gives 0 instead of a division by zero.
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0};
}

void Transform::SetPosition(Vector2 world) {
    Transform* t = parent();
    localPosition = t ? t->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    Transform* t = parent();
    return localRotation + (t ? t->rotation() : 0);
}

void Transform::SetRotation(float worldDegrees) {
    Transform* t = parent();
    localRotation = worldDegrees - (t ? t->rotation() : 0);
}

Vector2 Transform::lossyScale() const {
    Transform* t = parent();
    Vector2 s = t ? t->lossyScale() : Vector2{1, 1};
    return {s.x * localScale.x, s.y * localScale.y};
}

}  // namespace engine
