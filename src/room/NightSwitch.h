#pragma once
#include "core/IGameController.h"
#include "room/SleepTrigger.h"

// Whether the room is in night mode now: the game controller's night switch, day without one.
inline bool IsNightInRoom() {
    IGameController* controller = IGameController::_;
    return controller && controller->NightSwitch() && controller->NightSwitch()->value;
}

// Flips day and night, as the window and the lamp do when tapped.
inline void ToggleNightInRoom() {
    IGameController* controller = IGameController::_;
    if (controller && controller->NightSwitch()) controller->NightSwitch()->DayNightChange();
}
