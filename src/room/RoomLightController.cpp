/*
 * Writes fixed day or night intensities, at Start from the current switch and then on each toggle,
 * so nothing accumulates over repeated switching. The global light may be absent, but the two
 * lists must hold no null.
 */
#include "room/RoomLightController.h"

#include "engine/Light2D.h"
#include "room/NightSwitch.h"
#include "room/SleepTrigger.h"

void RoomLightController::Awake() {
    SleepTrigger::OnSetPetsSleep.Add(this, &RoomLightController::SetLights);
}

void RoomLightController::Start() {
    SetLights(IsNightInRoom());
}

void RoomLightController::OnDestroy() {
    SleepTrigger::OnSetPetsSleep.Remove(this, &RoomLightController::SetLights);
}

void RoomLightController::SetLights(bool isNight) {
    if (global) global->intensity = isNight ? globalNight : globalDay;
    for (engine::Light2D* light : points)
        light->intensity = isNight ? pointNight : pointDay;
    for (engine::Light2D* light : windows)
        light->intensity = isNight ? windowNight : windowDay;
}
