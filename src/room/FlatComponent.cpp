#include "room/FlatComponent.h"

#include "engine/Random.h"

void FlatComponent::Awake() {
    _ = this;
}

void FlatComponent::OnDestroy() {
    if (_ == this) _ = nullptr;
}

engine::Vector2 FlatComponent::getRandomPosition() {
    float x = engine::Random::Range(xMinRange, xMaxRange);
    float y = engine::Random::Range(yMinRange, yMaxRange);
    return {x, y};
}
