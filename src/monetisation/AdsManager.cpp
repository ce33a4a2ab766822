/*
 * Shows rewarded and free adverts through the platform's advert service and passes reward news on
 * as events. Start creates the reward script and initializes the service; each show call then asks
 * the service whether its placement is ready. Free adverts are also held back by a game time that
 * every manager shares. The reward events are static as well, so listeners need no pointer to a
 * manager.
 */
#include "monetisation/AdsManager.h"

#include <cstdio>

#include "core/GameConfigRepo.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "monetisation/RewardedAdsScript.h"
#include "platform/AdvertService.h"

// The advertising service's identifiers of the game and whether it runs in test mode are
// settings of the build (CMake: QUILLO_ADS_ANDROID_GAME_ID, QUILLO_ADS_IOS_GAME_ID,
// QUILLO_ADS_TEST_MODE).
#ifndef QUILLO_ADS_ANDROID_GAME_ID
#error "the build sets QUILLO_ADS_ANDROID_GAME_ID"
#endif
#ifndef QUILLO_ADS_IOS_GAME_ID
#error "the build sets QUILLO_ADS_IOS_GAME_ID"
#endif
#ifndef QUILLO_ADS_TEST_MODE
#error "the build sets QUILLO_ADS_TEST_MODE"
#endif

namespace YieldoraTool {

AdsManager::AdsManager()
    : androidGameId(QUILLO_ADS_ANDROID_GAME_ID),
      iOSGameId(QUILLO_ADS_IOS_GAME_ID),
      testMode(QUILLO_ADS_TEST_MODE) {}

AdsManager::~AdsManager() = default;

void AdsManager::Start() {
    rewardedAdsScript = std::make_unique<Ads::RewardedAdsScript>(this);
    platform::AdvertService& service = platform::AdvertService::Current();
    // The service may already be running when a manager starts, for example from an earlier scene,
    // and is then left as it is.
    if (!service.IsInitialized()) service.Initialize(androidGameId, testMode);
}

void AdsManager::OnDestroy() {
    if (rewardedAdsScript) rewardedAdsScript->CleanUp();
}

bool AdsManager::IsReady(const std::string& placementId) const {
    bool ready = platform::AdvertService::Current().IsReady(placementId);
    engine::Log::Info("Advert " + placementId + " ready: " + (ready ? "True" : "False"));
    return ready;
}

bool AdsManager::IsRewardedAdsAvailable() const {
    return IsReady(rewardPlacementId);
}

bool AdsManager::IsFreeAdsAvailable() const {
    // The time counts only for the free placement; rewarded adverts depend on readiness alone.
    return IsReady(freePlacementId) && nextAdAvailableAt < float(engine::Time::time);
}

void AdsManager::ShowRewardedAds() {
    if (IsRewardedAdsAvailable()) platform::AdvertService::Current().Show(rewardPlacementId);
}

void AdsManager::ShowFreeAds() {
    // Asked again here, so a caller that skips the check cannot get round the waiting time.
    if (!IsFreeAdsAvailable()) return;
    platform::AdvertService::Current().Show(freePlacementId);
    // The wait is one to two times NextAdDelay: with a delay of 240 s and a factor of 1.5, an
    // advert shown at 100 s blocks the next until 460 s.
    nextAdAvailableAt =
        float(engine::Time::time) + GameConfigRepo::NextAdDelay * engine::Random::Range(1.0f, 2.0f);
    char value[32];
    std::snprintf(value, sizeof value, "%.7g", double(nextAdAvailableAt));
    engine::Log::Info(std::string("nextAdAvailableAt ") + value);
}

void AdsManager::RewardAdsReady() {
    OnRewardAdsReady.Invoke();
}

void AdsManager::RewardComplete(bool success) {
    engine::Log::Info("RewardComplete");
    OnRewardComplete.Invoke(success);
}

}  // namespace YieldoraTool
