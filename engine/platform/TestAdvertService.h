#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/AdvertService.h"

namespace platform {

// Adverts on the desktop, in test mode: every placement gets an advert a short while after
// the service starts and again after each showing; a shown advert runs for `kAdvertSeconds`
// and may be skipped once `kSkippableAfter` seconds have run. The game draws it
// (TestAdvertScreen) and moves it on with Tick, once a frame. Whatever the service has to
// tell its listeners waits for the next Tick, as the phone's service answers in a later frame.
class TestAdvertService final : public AdvertService {
public:
    static constexpr float kLoadSeconds = 2;     // until a placement's advert is ready
    static constexpr float kAdvertSeconds = 10;  // one test advert, watched to the end
    static constexpr float kSkippableAfter = 5;  // the skip button appears

    // The placements it serves.
    explicit TestAdvertService(std::vector<std::string> placements = {"rewardedVideo", "video"});

    bool IsInitialized() const override { return m_initialized; }
    void Initialize(const std::string& gameId, bool testMode) override;
    void AddListener(AdvertListener* listener) override;
    void RemoveListener(AdvertListener* listener) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;

    // One frame of `seconds`: tells the listeners what happened before it, then lets the
    // adverts load and run.
    void Tick(float seconds);
    // The player skips the advert shown; refused before kSkippableAfter.
    bool Skip();

    bool isShowing() const { return !m_showing.empty(); }
    const std::string& shownPlacement() const { return m_showing; }
    float shownSeconds() const { return m_shownFor; }  // of the advert shown
    bool canSkip() const { return isShowing() && m_shownFor >= kSkippableAfter; }
    const std::string& gameId() const { return m_gameId; }
    bool testMode() const { return m_testMode; }

private:
    struct Placement {
        bool ready = false;
        float loadingFor = -1;  // s until ready; negative while not loading
    };

    void Finish(ShowResult result);
    void Post(std::function<void(AdvertListener&)> call);
    void PostTo(AdvertListener* listener, std::function<void(AdvertListener&)> call);

    bool m_initialized = false;
    std::string m_gameId;
    bool m_testMode = true;
    std::map<std::string, Placement> m_placements;
    std::vector<AdvertListener*> m_listeners;
    std::string m_showing;
    float m_shownFor = 0;
    // Calls waiting for the next Tick, each for one listener.
    std::deque<std::pair<AdvertListener*, std::function<void(AdvertListener&)>>> m_waiting;
};

}  // namespace platform
