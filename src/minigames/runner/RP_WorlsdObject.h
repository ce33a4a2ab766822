#pragma once
#include "engine/Component.h"

class RP_GameController;

// A piece of the scrolling background: it moves left with the world's speed and, past the left
// way point, goes round to the right one.
class RP_WorlsdObject final : public engine::Component {
public:
    float moveSpeedMultiplier = -2;  // world units a second per unit of the world's speed
    float leftWayPointX = -8;        // world x past which it goes round
    float rightWayPointX = 7;        // world x it goes round to
    RP_GameController* _gameController = nullptr;  // found above it

protected:
    void Awake() override;
    void Update() override;
};
