/*
 * Shows and hides the edit icon with the room's edit mode and passes a tap on as an event carrying
 * the furniture found in Awake(). The icon starts inactive.
 */
#include "room/EditItemIcon.h"

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "room/ImprovableItem.h"
#include "room/ItemsController.h"

void EditItemIcon::Awake() {
    gameObject().SetActive(false);
    item = gameObject().GetComponentInParent<ImprovableItem>();
    _sr = GetComponent<engine::SpriteRenderer>();
    _bc = GetComponent<engine::BoxCollider2D>();
    ItemsController::OnEditModeSwitch.Add(this, &EditItemIcon::DisplayIcon);
}

void EditItemIcon::OnDestroy() {
    // The event is static and outlives the icon, so the subscription made in Awake() must end
    // here.
    ItemsController::OnEditModeSwitch.Remove(this, &EditItemIcon::DisplayIcon);
}

void EditItemIcon::DisplayIcon(bool isEditMode) {
    if (_sr) _sr->SetEnabled(isEditMode);
    if (_bc) _bc->SetEnabled(isEditMode);
    gameObject().SetActive(isEditMode);
}

void EditItemIcon::InteractionStart() {
    engine::Log::Info("InteractionStart");
    PlaySound();
    OnEditClick.Invoke(item);
}
