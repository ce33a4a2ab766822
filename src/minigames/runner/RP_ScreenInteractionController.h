#pragma once
#include "engine/Component.h"

// Tells a press on the runner's world from a press on its interface.
class RP_ScreenInteractionController final : public engine::Component {
public:
    // The primary pointer is held over something of the world and over no interface element.
    bool IsPlayerTapOnScreen() const;
};
