#include "minigames/runner/RP_WorlsdObject.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "minigames/runner/RP_GameController.h"

void RP_WorlsdObject::Awake() {
    _gameController = gameObject().GetComponentInParent<RP_GameController>();
}

void RP_WorlsdObject::Update() {
    const float speed = _gameController ? _gameController->Speed : 0;
    engine::Vector2 p = transform().position();
    p.x += speed * moveSpeedMultiplier * engine::Time::deltaTime;
    // The distance already run past the left way point is kept, so that pieces laid edge to
    // edge stay so: dropping it would open a gap of up to one frame's travel at every turn.
    if (p.x < leftWayPointX) p.x = rightWayPointX - (leftWayPointX - p.x);
    transform().SetPosition(p);
}
