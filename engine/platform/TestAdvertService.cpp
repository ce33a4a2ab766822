/*
 * Holds the game's current advert service and implements the desktop one as a small simulation
 * stepped by Tick. A placement goes from loading to ready, is used up by Show, and loads again
 * after Finish, which both a full run and Skip reach. Listeners are never called directly: every
 * event is queued with its receiver and delivered at the start of a later Tick, so a listener may
 * call back into the service.
 */
#include "platform/TestAdvertService.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"

namespace platform {

namespace {
// A static inside a function is created on first use, so it is ready even for callers that run
// during static initialisation.
std::shared_ptr<AdvertService>& Installed() {
    static std::shared_ptr<AdvertService> service;
    return service;
}
}  // namespace

AdvertService& AdvertService::Current() {
    if (!Installed()) Installed() = std::make_shared<TestAdvertService>();
    return *Installed();
}

// Passing nullptr empties the slot, and the next Current() creates a fresh test service.
void AdvertService::Set(std::shared_ptr<AdvertService> service) {
    Installed() = std::move(service);
}

TestAdvertService::TestAdvertService(std::vector<std::string> placements) {
    for (std::string& id : placements)
        m_placements.emplace(std::move(id), Placement{});
}

void TestAdvertService::Initialize(const std::string& gameId, bool testMode) {
    // A second call changes nothing: the first game id and flag stay, and loading is not
    // restarted.
    if (m_initialized) return;
    m_initialized = true;
    m_gameId = gameId;
    m_testMode = testMode;
    // The desktop has no advertising network: whatever the flag, its adverts are test ones.
    engine::Log::Info(std::string("Adverts: test adverts on this platform") +
                      (testMode ? "" : " (live adverts were asked for)"));
    for (auto& [id, placement] : m_placements)
        placement.loadingFor = kLoadSeconds;
}

void TestAdvertService::AddListener(AdvertListener* listener) {
    if (!listener ||
        std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
        return;
    m_listeners.push_back(listener);
    // A listener added late is told of the placements already ready; the others have had that
    // call, so it goes to this one alone.
    for (const auto& [id, placement] : m_placements)
        if (placement.ready) PostTo(listener, [id = id](AdvertListener& l) { l.OnAdsReady(id); });
}

void TestAdvertService::RemoveListener(AdvertListener* listener) {
    std::erase(m_listeners, listener);
    // A listener that is gone hears nothing more, not even what was already on its way.
    std::erase_if(m_waiting, [listener](const auto& call) { return call.first == listener; });
}

bool TestAdvertService::IsReady(const std::string& placementId) const {
    auto it = m_placements.find(placementId);
    // One advert at a time: while any is showing, no placement counts as ready, even one that has
    // loaded.
    return m_initialized && it != m_placements.end() && it->second.ready && !isShowing();
}

void TestAdvertService::Show(const std::string& placementId) {
    // A refused Show still ends in OnAdsFinished, after the error, so a caller waiting for the
    // outcome always gets one.
    if (!IsReady(placementId)) {
        std::string message = "Placement " + placementId + " is not ready";
        Post([message](AdvertListener& l) { l.OnAdsError(message); });
        Post(
            [placementId](AdvertListener& l) { l.OnAdsFinished(placementId, ShowResult::Failed); });
        return;
    }
    m_placements[placementId].ready = false;
    m_showing = placementId;
    m_shownFor = 0;
    Post([placementId](AdvertListener& l) { l.OnAdsStarted(placementId); });
}

void TestAdvertService::Tick(float seconds) {
    // Only what was waiting before this Tick: calls posted by the listeners wait for the next.
    // (Moving a deque allocates: a frame with nothing waiting leaves it alone.)
    if (!m_waiting.empty()) {
        auto waiting = std::move(m_waiting);
        m_waiting.clear();
        // This batch has left m_waiting, where RemoveListener could reach it, so each listener is
        // looked up again before its call: an earlier call may have removed it.
        for (auto& [listener, call] : waiting)
            if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
                call(*listener);
    }
    if (isShowing()) {
        m_shownFor += seconds;
        if (m_shownFor >= kAdvertSeconds) Finish(ShowResult::Finished);
    }
    // Runs after the advert's step, so a placement just finished already loses this frame's time
    // from its 2 s. With ticks of 0.5 a placement is ready on the fourth, when the count reaches
    // 0; -1 then marks it idle, so it is announced once.
    for (auto& [id, placement] : m_placements) {
        if (placement.loadingFor < 0) continue;
        placement.loadingFor -= seconds;
        if (placement.loadingFor > 0) continue;
        placement.loadingFor = -1;
        placement.ready = true;
        Post([id = id](AdvertListener& l) { l.OnAdsReady(id); });
    }
}

bool TestAdvertService::Skip() {
    if (!canSkip()) return false;
    Finish(ShowResult::Skipped);
    return true;
}

void TestAdvertService::Finish(ShowResult result) {
    // Emptying m_showing is what ends the advert; the id is kept for the reload and the report.
    std::string placementId = std::exchange(m_showing, "");
    m_placements[placementId].loadingFor = kLoadSeconds;  // the next advert loads
    Post([placementId, result](AdvertListener& l) { l.OnAdsFinished(placementId, result); });
}

void TestAdvertService::Post(std::function<void(AdvertListener&)> call) {
    // Receivers are fixed at the time of posting: a listener added later does not get this call.
    for (AdvertListener* listener : m_listeners)
        PostTo(listener, call);
}

void TestAdvertService::PostTo(AdvertListener* listener,
                               std::function<void(AdvertListener&)> call) {
    m_waiting.emplace_back(listener, std::move(call));
}

}  // namespace platform
