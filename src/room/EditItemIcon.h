#pragma once
#include "core/InteractableComponent.h"
#include "engine/Event.h"

class ImprovableItem;
namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

// The pencil shown on a piece of furniture in edit mode; a tap opens the style list.
class EditItemIcon final : public InteractableComponent {
public:
    // Raised with the icon's furniture when the icon is tapped; the style view opens.
    static inline engine::Event<ImprovableItem*> OnEditClick;

    ImprovableItem* item = nullptr;  // the furniture among its parents
    engine::SpriteRenderer* _sr = nullptr;
    engine::BoxCollider2D* _bc = nullptr;

    // Shown, drawn and tappable only in edit mode.
    void DisplayIcon(bool isEditMode);

    void InteractionStart() override;
    void InteractionInProgress() override {}
    void InteractionEnd() override {}

protected:
    void Awake() override;
    void OnDestroy() override;
};
