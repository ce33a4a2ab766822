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

    // The offer follows in the next frame: the interface reads a press after the room has,
    // and would take the release over a dialog opened in the press's own frame for a tap
    // beside it.
    void InteractionStart() override;
    void InteractionInProgress() override {}
    void InteractionEnd() override {}

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    long m_clickAfterFrame = -1;  // the frame of the tap still to be answered
};
