#pragma once
#include "core/GameController.h"
#include "core/SleepTrigger.h"

// Whether the room is in night mode now: the game controller's night switch, day without one.
inline bool IsNightInRoom() {
    GameController* controller = GameController::_;
    return controller && controller->sleepTrigger && controller->sleepTrigger->value;
}

// Flips day and night, as the window and the lamp do when tapped.
inline void ToggleNightInRoom() {
    GameController* controller = GameController::_;
    if (controller && controller->sleepTrigger) controller->sleepTrigger->DayNightChange();
}
