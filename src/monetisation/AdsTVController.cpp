/*
 * Switches the room's television on when a rewarded advert is reported ready, and turns a tap on
 * it into a click event one frame later. InteractionStart notes the frame and Update raises the
 * event.
 */
#include "monetisation/AdsTVController.h"

#include "engine/BoxCollider2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "monetisation/AdsManager.h"

void AdsTVController::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    YieldoraTool::AdsManager::OnRewardAdsReady.Add(this,
                                                   &AdsTVController::TurnTvOnIfRewardAwailable);
}

void AdsTVController::OnDestroy() {
    YieldoraTool::AdsManager::OnRewardAdsReady.Remove(this,
                                                      &AdsTVController::TurnTvOnIfRewardAwailable);
}

void AdsTVController::TurnTvOnIfRewardAwailable() {
    TurnTV(true);
}

void AdsTVController::TurnTV(bool on) {
    // The collider doubles as the on state, which isOn reads back.
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(on);
    if (spriteRenderer) spriteRenderer->sprite = on ? OnImage : OffImage;
}

bool AdsTVController::isOn() const {
    auto* collider = GetComponent<engine::BoxCollider2D>();
    return collider && collider->enabled();
}

void AdsTVController::InteractionStart() {
    if (!OnAdsTVClick.HasSubscribers()) return;
    PlaySound();
    m_clickAfterFrame = engine::Time::frameCount;
}

void AdsTVController::Update() {
    // -1 means no tap is waiting; a tap in frame 100 is answered in frame 101.
    if (m_clickAfterFrame < 0 || engine::Time::frameCount <= m_clickAfterFrame) return;
    // Cleared before the event goes out, so each tap is answered once.
    m_clickAfterFrame = -1;
    OnAdsTVClick.Invoke(this);
}
