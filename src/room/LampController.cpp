#include "room/LampController.h"

#include "engine/SpriteRenderer.h"
#include "room/ImprovableItem.h"
#include "room/NightSwitch.h"

void LampController::Start() {
    _sr = GetComponent<engine::SpriteRenderer>();
    _improvable = GetComponent<ImprovableItem>();
}

void LampController::InteractionStart() {
    PlaySound();
    ToggleNightInRoom();
}
