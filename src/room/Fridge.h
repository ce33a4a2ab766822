#pragma once
#include "core/InteractableComponent.h"

class UIAbstractView;

// The room's fridge: a tap opens the food panel, or closes it when it is open.
class Fridge final : public InteractableComponent {
public:
    UIAbstractView* fridgeSidebarUI = nullptr;  // the fridge panel; set with the scene

    void InteractionStart() override;
    void InteractionInProgress() override {}
    void InteractionEnd() override {}
};
