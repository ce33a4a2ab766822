/*
 * Turns game events into sound effects on a single audio source. The handlers choose a clip and
 * pass it to Play, which starts a coroutine for each request. That coroutine gives a sound already
 * playing a short moment before putting the new clip in its place.
 */
#include "audio/SoundsController.h"

#include "core/InteractableComponent.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "inventory/InventoryController.h"
#include "ui/UIDefaultButton.h"
#include "ui/UIDefaultToggle.h"

namespace {
// How long a playing sound is left before the next one replaces it, in seconds of game time.
constexpr double kReplaceDelay = 0.05;
}  // namespace

void SoundsController::AdditionalAwake() {
    _ = this;
    UIDefaultButton::OnClick.Add(this, &SoundsController::ClickPlaySound);
    UIDefaultToggle::OnToggle.Add(this, &SoundsController::ClickPlaySound);
    InventoryController::OnGemsAmountChange.Add(this, &SoundsController::CoinsPlaySound);
    InventoryController::OnGoldAmountChange.Add(this, &SoundsController::CoinsPlaySound);
    InteractableComponent::OnSoundTriggeredByInteraction.Add(this,
                                                             &SoundsController::PlayGivenSound);
}

void SoundsController::AdditionalDestroy() {
    // Cleared only if it still points here. A newer player that has registered itself in the
    // meantime keeps its place when this one is destroyed.
    if (_ == this) _ = nullptr;
    UIDefaultButton::OnClick.Remove(this, &SoundsController::ClickPlaySound);
    UIDefaultToggle::OnToggle.Remove(this, &SoundsController::ClickPlaySound);
    InventoryController::OnGemsAmountChange.Remove(this, &SoundsController::CoinsPlaySound);
    InventoryController::OnGoldAmountChange.Remove(this, &SoundsController::CoinsPlaySound);
    InteractableComponent::OnSoundTriggeredByInteraction.Remove(this,
                                                                &SoundsController::PlayGivenSound);
}

void SoundsController::ClickPlaySound(engine::AudioClip* clip) {
    // The event carries a plain pointer, while the coroutine may use the clip some frames later.
    // Taking shared ownership keeps the clip alive until then, so it must already be held by a
    // shared pointer.
    if (clip)
        Play(clip->shared_from_this());
    else
        Play(click);
}

void SoundsController::CoinsPlaySound() {
    Play(coins);
}

void SoundsController::PlayGivenSound(std::shared_ptr<engine::AudioClip> clip) {
    Play(std::move(clip));
}

void SoundsController::Play(std::shared_ptr<const engine::AudioClip> clip) {
    // A click or coins clip that was never set simply makes no sound.
    if (!clip) return;
    StartCoroutine(playIfReady(std::move(clip)));
}

// A muted player goes through the same steps; its sounds are simply not heard.
engine::Routine SoundsController::playIfReady(std::shared_ptr<const engine::AudioClip> clip) {
    // Waits once and does not test again: after the delay the clip is replaced even if the old one
    // is still playing. Waiting requests are not cancelled, so each plays in turn and cuts off the
    // one before.
    if (_as && _as->isPlaying()) co_await engine::WaitForSeconds(kReplaceDelay);
    // The condition above lets a missing source through, so it is checked here before use.
    if (!_as) co_return;
    _as->clip = std::move(clip);
    _as->Play();
}
