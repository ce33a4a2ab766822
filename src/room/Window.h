#pragma once
#include <memory>

#include "core/InteractableComponent.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

// The room's window: shows the sky by day or by night; a tap switches between them.
class Window final : public InteractableComponent {
public:
    std::shared_ptr<engine::Sprite> day;
    std::shared_ptr<engine::Sprite> night;
    engine::SpriteRenderer* _sr = nullptr;  // taken when created

    void InteractionStart() override;
    void InteractionInProgress() override {}
    void InteractionEnd() override {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Display(bool isNight);
};
