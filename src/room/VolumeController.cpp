/*
 * The tint is set at Start and again on each toggle. Loading the saved switch raises no event, so
 * without Start a game saved at night would open untinted.
 */
#include "room/VolumeController.h"

#include "engine/ColorFilter.h"
#include "room/NightSwitch.h"
#include "room/SleepTrigger.h"

void VolumeController::Awake() {
    colorAdjustments = GetComponent<engine::ColorFilter>();
    SleepTrigger::OnSetPetsSleep.Add(this, &VolumeController::SetColorCorrection);
}

void VolumeController::Start() {
    SetColorCorrection(IsNightInRoom());
}

void VolumeController::OnDestroy() {
    SleepTrigger::OnSetPetsSleep.Remove(this, &VolumeController::SetColorCorrection);
}

void VolumeController::SetColorCorrection(bool isNight) {
    if (colorAdjustments) colorAdjustments->color = isNight ? nightFilter : engine::Color::White();
}
