#include "room/DeliveryBox.h"

#include <cmath>

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "room/ImprovableItem.h"

namespace {
// Height of the hop, 0 to 1, at a moment of the hop's cycle: up and down in its first half,
// resting in the second.
float HopAt(float cycle) {
    if (cycle >= 0.5f) return 0;
    float t = cycle * 2;  // 0 to 1 over the hop
    return 4 * t * (1 - t);
}
}  // namespace

void DeliveryBox::Awake() {
    m_restPosition = transform().localPosition;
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

void DeliveryBox::Update() {
    if (!_sr || !_sr->enabled()) return;  // hidden or opening: it lies still
    m_shownFor += engine::Time::deltaTime;
    float cycle = std::fmod(m_shownFor, hopSeconds) / hopSeconds;
    float parentScale = transform().parent() ? transform().parent()->lossyScale().y : 1;
    float hop = hopHeight * HopAt(cycle) / (parentScale != 0 ? parentScale : 1);
    transform().localPosition = m_restPosition + engine::Vector2{0, hop};
}

void DeliveryBox::SetShown(bool shown) {
    // It lands at once: it opens, and shows the next time, where it rests.
    transform().localPosition = m_restPosition;
    m_shownFor = 0;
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
