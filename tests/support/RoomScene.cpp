#include "support/RoomScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "monetisation/AdsManager.h"
#include "monetisation/IAPManager.h"
#include "platform/AdvertService.h"
#include "platform/PurchasingService.h"
#include "support/FrameDriver.h"
#include "support/SdlEvents.h"
#include "views/UIDailyReward.h"
#include "views/UIShelter.h"

namespace {
constexpr int kWidth = 880, kHeight = 400;  // the whole room in view

// The services live for the process, as on the phone: each scene test starts as a new run,
// with the desktop's test adverts and test store made afresh for its data directory.
void StartServicesAfresh() {
    platform::AdvertService::Set(nullptr);
    platform::PurchasingService::Set(nullptr);
    YieldoraTool::IAPManager::ForgetStore();
    YieldoraTool::AdsManager::nextAdAvailableAt = 0;
}
}  // namespace

RoomScene::RoomScene(const std::function<void()>& prepare) {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Input::SetScreenSize(kWidth, kHeight);
    engine::Random::InitState(3);
    StartServicesAfresh();
    if (prepare) prepare();
    engine::SceneManager::Register("RoomTestScene",
                                   [this](engine::Scene& built) { made = BuildBaseScene(built); });
    engine::SceneManager::LoadSceneNow("RoomTestScene");
    scene = engine::SceneManager::Current();
    engine::ui::Canvas::Of(*scene).SetScreenSize(kWidth, kHeight);
    engine::Camera::main()->SetPixelSize(kWidth, kHeight);
    Frames(3);
    made.petViews.shelter->Close();
    // Unclaimed: the day's reward view a new player also sees first.
    if (made.roomViews.dailyReward) made.roomViews.dailyReward->Close();
    Frames(1);
}

RoomScene::~RoomScene() {
    engine::SceneManager::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::Input::Reset();
    StartServicesAfresh();
}

void RoomScene::Frame(std::initializer_list<SDL_Event> events) {
    testinput::FeedFrameInput(events);
    clock->Advance(1.0 / 60);
    engine::SceneManager::Tick(1.0f / 60);
    if (engine::SceneManager::Current() != scene) scene = engine::SceneManager::Current();
}

void RoomScene::Frames(int n) {
    for (int i = 0; i < n; ++i)
        Frame();
}

void RoomScene::Tap(engine::Vector2 p) {
    Frame({testinput::MouseMove(p.x, p.y), testinput::MouseButton(true, p.x, p.y)});
    Frame({testinput::MouseMove(p.x, p.y), testinput::MouseButton(false, p.x, p.y)});
}

void RoomScene::TapOn(const engine::GameObject& element) {
    SDL_FRect r = element.GetComponent<engine::ui::RectTransform>()->screenRect();
    Tap({r.x + r.w / 2, r.y + r.h / 2});
}

void RoomScene::TapInRoom(const engine::GameObject& object) {
    Tap(engine::Camera::main()->WorldToScreenPoint(object.transform().position()));
}

engine::GameObject& RoomScene::Child(engine::GameObject& root, const std::string& path) {
    engine::GameObject* at = &root;
    std::istringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) {
        engine::GameObject* next = nullptr;
        for (std::size_t i = 0; i < at->childCount(); ++i)
            if (at->GetChild(i)->name() == name) next = at->GetChild(i);
        if (!next) {
            ADD_FAILURE() << "no \"" << name << "\" below " << at->name();
            return *at;
        }
        at = next;
    }
    return *at;
}
