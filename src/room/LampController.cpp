/*
 * A tap flips the room's night switch, not the glow itself; the glow follows the switch's event,
 * so tapping the window changes it too. Start sets it first, since loading a saved night raises no
 * event.
 */
#include "room/LampController.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "room/ImprovableItem.h"
#include "room/NightSwitch.h"
#include "room/SleepTrigger.h"

void LampController::Awake() {
    SleepTrigger::OnSetPetsSleep.Add(this, &LampController::ShowGlow);
}

void LampController::OnDestroy() {
    SleepTrigger::OnSetPetsSleep.Remove(this, &LampController::ShowGlow);
}

void LampController::Start() {
    _sr = GetComponent<engine::SpriteRenderer>();
    _improvable = GetComponent<ImprovableItem>();
    ShowGlow(IsNightInRoom());
}

void LampController::ShowGlow(bool isNight) {
    if (glow) glow->SetActive(isNight);
}

void LampController::InteractionStart() {
    PlaySound();
    ToggleNightInRoom();
}
