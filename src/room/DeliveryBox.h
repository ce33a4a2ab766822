#pragma once
#include "core/InteractableComponent.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"

class ImprovableItem;
namespace engine {
class BoxCollider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

// The parcel that shows up on a piece of furniture when a new style of it has been won; a tap
// unpacks it. Hidden, shown (hopping on the spot to be noticed), or opening for two seconds
// while its burst plays out.
class DeliveryBox final : public InteractableComponent {
public:
    static constexpr double openingSeconds = 2;  // s of game time before the box hides
    static constexpr float hopHeight = 0.25f;    // world units
    static constexpr float hopSeconds = 1.2f;    // one hop and the rest after it

    engine::ParticleSystem* _ps = nullptr;  // played when the box opens; set with the scene
    ImprovableItem* item = nullptr;         // the furniture among its parents
    engine::SpriteRenderer* _sr = nullptr;
    engine::BoxCollider2D* _bc = nullptr;

    // Shows the box, drawn and tappable.
    void DisplayBox();
    // Shows the box when the improved item is its own.
    void ItemImproved(ImprovableItem* improvedItem);

    void InteractionStart() override;
    void InteractionInProgress() override {}
    void InteractionEnd() override {}

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine HideWhenOpened();
    void SetShown(bool shown);
    engine::Vector2 m_restPosition;  // local; where the box lands between hops
    float m_shownFor = 0;            // s of game time since it was shown
};
