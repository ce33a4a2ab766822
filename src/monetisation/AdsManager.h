#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace YieldoraTool {

namespace Ads {
class RewardedAdsScript;
}

// The adverts of a scene: a rewarded advert that pays a gem, chosen by the player from the
// room's television or the gem store, and a free advert, shown when the player leaves a mini
// game, no more than once every four to eight minutes of game time.
class AdsManager final : public engine::Component {
public:
    // The service has a rewarded advert ready.
    static inline engine::Event<> OnRewardAdsReady;
    // A rewarded advert was watched to the end.
    static inline engine::Event<bool> OnRewardComplete;

    // Game time (s since the start of the run) before which no free advert is shown.
    static inline float nextAdAvailableAt = 0;

    std::string rewardPlacementId = "rewardedVideo";
    std::string freePlacementId = "video";
    std::string androidGameId;  // the build's settings
    std::string iOSGameId;
    bool testMode = true;
    std::unique_ptr<Ads::RewardedAdsScript> rewardedAdsScript;  // made before the first frame

    AdsManager();
    ~AdsManager() override;

    bool IsRewardedAdsAvailable() const;
    bool IsFreeAdsAvailable() const;
    void ShowRewardedAds();
    void ShowFreeAds();
    void RewardAdsReady();
    void RewardComplete(bool success);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool IsReady(const std::string& placementId) const;
};

}  // namespace YieldoraTool
