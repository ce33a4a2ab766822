#pragma once
#include <string>

#include "platform/AdvertService.h"

namespace YieldoraTool {
class AdsManager;
}

namespace YieldoraTool::Ads {

// Hears the advertising service for one AdsManager: a rewarded advert ready, and how each
// advert ended.
class RewardedAdsScript final : public platform::AdvertListener {
public:
    // Registers with the service.
    explicit RewardedAdsScript(AdsManager* manager);
    ~RewardedAdsScript() override;
    RewardedAdsScript(const RewardedAdsScript&) = delete;
    RewardedAdsScript& operator=(const RewardedAdsScript&) = delete;

    AdsManager* adsManager;

    // Unregisters from the service.
    void CleanUp();

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsError(const std::string& message) override;
    void OnAdsStarted(const std::string& placementId) override;
    void OnAdsFinished(const std::string& placementId, platform::ShowResult result) override;

private:
    bool m_registered = false;
};

}  // namespace YieldoraTool::Ads
