/*
 * Passes the advertising service's events on to one AdsManager. It listens from construction until
 * CleanUp or destruction, and calls the manager without a null test, so the manager must be valid
 * for all that time.
 */
#include "monetisation/RewardedAdsScript.h"

#include "engine/Log.h"
#include "monetisation/AdsManager.h"

namespace YieldoraTool::Ads {

RewardedAdsScript::RewardedAdsScript(AdsManager* manager) : adsManager(manager) {
    platform::AdvertService::Current().AddListener(this);
    m_registered = true;
}

RewardedAdsScript::~RewardedAdsScript() {
    CleanUp();
}

void RewardedAdsScript::CleanUp() {
    // The flag lets CleanUp be called early and again by the destructor, with the listener removed
    // once.
    if (!m_registered) return;
    platform::AdvertService::Current().RemoveListener(this);
    m_registered = false;
}

void RewardedAdsScript::OnAdsReady(const std::string& placementId) {
    if (placementId == adsManager->rewardPlacementId) adsManager->RewardAdsReady();
}

void RewardedAdsScript::OnAdsError(const std::string&) {}

void RewardedAdsScript::OnAdsStarted(const std::string&) {}

void RewardedAdsScript::OnAdsFinished(const std::string& placementId, platform::ShowResult result) {
    switch (result) {
        case platform::ShowResult::Failed:
            engine::Log::Warning("The ad did not finish due to an error.");
            break;
        case platform::ShowResult::Skipped:
            engine::Log::Info("The ad did not finish due to skipping the ad.");
            break;
        case platform::ShowResult::Finished:
            // The service reports every placement here; only the rewarded one may pay out, and
            // only when watched to the end.
            if (placementId != adsManager->rewardPlacementId) break;
            adsManager->RewardComplete(true);
            engine::Log::Info("The user is rewarded for watching the ad to the end.");
            break;
    }
}

}  // namespace YieldoraTool::Ads
