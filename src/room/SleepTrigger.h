#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

// The room's night switch: true at night (lights off, pets may sleep). The window and the lamp
// toggle it.
class SleepTrigger final : public engine::Component {
public:
    // Raised with the new value after each toggle.
    static inline engine::Event<bool> OnSetPetsSleep;

    bool value = false;

    void DayNightChange();

protected:
    void Awake() override;
};
