#pragma once
#include <memory>

#include "core/InteractableComponent.h"
#include "engine/Event.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

// The television in the room: it switches on while the advertising service has a rewarded
// advert ready, and a tap on it offers the advert for a gem. Off, it cannot be tapped.
class AdsTVController final : public InteractableComponent {
public:
    // The player tapped the television. Subscriber: the dialogs manager.
    static inline engine::Event<AdsTVController*> OnAdsTVClick;

    // Set with the scene.
    std::shared_ptr<engine::Sprite> OnImage;
    std::shared_ptr<engine::Sprite> OffImage;
    engine::SpriteRenderer* spriteRenderer = nullptr;  // found before the first frame

    void TurnTvOnIfRewardAwailable();
    void TurnTV(bool on);
    bool isOn() const;

    void InteractionStart() override;
    void InteractionInProgress() override {}
    void InteractionEnd() override {}

protected:
    void Start() override;
    void OnDestroy() override;
};
