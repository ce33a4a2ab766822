/*
 * Holds the room's layout and draws random floor points from it; with no live instance, a point
 * request falls back to asking RoomLayout::Shipped() itself.
 */
#include "room/FlatComponent.h"

#include "engine/Random.h"
#include "room/RoomLayout.h"

void FlatComponent::Awake() {
    _ = this;
    m_layout = RoomLayout::Shipped();
}

void FlatComponent::OnDestroy() {
    if (_ == this) _ = nullptr;
}

engine::Vector2 FlatComponent::getRandomPosition() {
    const RoomLayout::Band floor = (_ ? _->m_layout : RoomLayout::Shipped())->floor;
    float x = engine::Random::Range(floor.xMin, floor.xMax);
    float y = engine::Random::Range(floor.yMin, floor.yMax);
    return {x, y};
}
