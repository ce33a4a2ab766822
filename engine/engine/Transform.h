#pragma once
#include "engine/Vector2.h"

namespace engine {

class GameObject;

// Where an object sits: position, rotation (degrees, counter-clockwise) and scale relative to
// its parent. World values go through every parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& gameObject() const { return m_owner; }
    Transform* parent() const;

    Vector2 localPosition;
    float localRotation = 0;
    Vector2 localScale{1, 1};

    Vector2 position() const { return Parent_TransformPoint(localPosition); }
    void SetPosition(Vector2 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vector2 lossyScale() const;

    // A point in this transform's space to world space, and back.
    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;

private:
    Vector2 Parent_TransformPoint(Vector2 p) const;
    GameObject& m_owner;
};

}  // namespace engine
