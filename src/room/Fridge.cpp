#include "room/Fridge.h"

#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "ui/UIAbstractView.h"

void Fridge::Awake() {
    m_sr = GetComponent<engine::SpriteRenderer>();
}

// After the views have opened or closed this frame (a tap here, the panel's own close button,
// another view taking its place).
void Fridge::LateUpdate() {
    if (!m_sr || !closedDoor || !openDoor) return;
    bool open = fridgeSidebarUI && fridgeSidebarUI->isViewDisplayed;
    m_sr->sprite = open ? openDoor : closedDoor;
}

void Fridge::InteractionStart() {
    PlaySound();
    if (fridgeSidebarUI)
        fridgeSidebarUI->OpenClose();
    else
        engine::Log::Warning("Fridge: no fridge panel in the scene");
}
