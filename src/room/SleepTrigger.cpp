/*
 * Without a saved player the room starts by day; loading raises no event, only toggling does.
 */
#include "room/SleepTrigger.h"

#include "persistence/Save.h"

void SleepTrigger::Awake() {
    if (auto save = Save::LoadGame(); save && save->playerData)
        value = save->playerData->isSleepingTime;
}

void SleepTrigger::DayNightChange() {
    value = !value;
    OnSetPetsSleep.Invoke(value);
}
