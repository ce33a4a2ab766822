#include "room/Fridge.h"

#include "engine/Log.h"
#include "ui/UIAbstractView.h"

void Fridge::InteractionStart() {
    PlaySound();
    if (fridgeSidebarUI)
        fridgeSidebarUI->OpenClose();
    else
        engine::Log::Warning("Fridge: no fridge panel in the scene");
}
