#include "room/DeliveryBox.h"

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "room/ImprovableItem.h"

void DeliveryBox::Awake() {
    gameObject().SetActive(false);
    item = gameObject().GetComponentInParent<ImprovableItem>();
    _sr = GetComponent<engine::SpriteRenderer>();
    _bc = GetComponent<engine::BoxCollider2D>();
    ImprovableItem::OnItemImprove.Add(this, &DeliveryBox::ItemImproved);
}

void DeliveryBox::OnDestroy() {
    ImprovableItem::OnItemImprove.Remove(this, &DeliveryBox::ItemImproved);
}

void DeliveryBox::ItemImproved(ImprovableItem* improvedItem) {
    if (improvedItem && improvedItem == item) DisplayBox();
}

void DeliveryBox::DisplayBox() {
    // A box won again while the last one is still opening must not be hidden by that opening.
    StopAllCoroutines();
    SetShown(true);
    gameObject().SetActive(true);
}

void DeliveryBox::SetShown(bool shown) {
    if (_sr) _sr->SetEnabled(shown);
    if (_bc) _bc->SetEnabled(shown);
}

void DeliveryBox::InteractionStart() {
    PlaySound();
    if (item) item->Unbox();
    if (_ps) _ps->Play();
    SetShown(false);  // at once, so that the opening box cannot be tapped again
    StartCoroutine(HideWhenOpened());
}

engine::Routine DeliveryBox::HideWhenOpened() {
    co_await engine::WaitForSeconds(openingSeconds);
    gameObject().SetActive(false);
}
