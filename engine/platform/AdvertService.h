#pragma once
#include <memory>
#include <string>

namespace platform {

// How a shown advert ended.
enum class ShowResult { Failed, Skipped, Finished };

// What the advertising service tells the game, always on the main thread, in a frame after the
// call that caused it.
class AdvertListener {
public:
    virtual ~AdvertListener() = default;
    // A placement has an advert ready to show.
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsError(const std::string& message) = 0;
    virtual void OnAdsStarted(const std::string& placementId) = 0;
    virtual void OnAdsFinished(const std::string& placementId, ShowResult result) = 0;
};

// The phone's advertising service: adverts by placement, initialised once per run with the
// game's identifier at the service.
class AdvertService {
public:
    virtual ~AdvertService() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // A listener added while a placement is ready hears of it too, as if it had just loaded.
    virtual void AddListener(AdvertListener* listener) = 0;
    virtual void RemoveListener(AdvertListener* listener) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId) = 0;

    // The service the game uses: the desktop's test adverts unless another was installed.
    static AdvertService& Current();
    // Installs a service; nullptr goes back to a fresh desktop one on next use.
    static void Set(std::shared_ptr<AdvertService> service);
};

}  // namespace platform
