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

namespace test {

RoomScene::RoomScene(const std::function<void()>& prepare)
    : MainScene({}, {kWidth, kHeight}, [&prepare] {
          StartServicesAfresh();
          if (prepare) prepare();
      }) {
    Frames(3);
    // A new player first sees the shelter and the day's reward; the tests play in the room.
    made.petViews.shelter->Close();
    made.roomViews.dailyReward->Close();
    Frames(1);
}

FreshServicesAfterwards::~FreshServicesAfterwards() {
    StartServicesAfresh();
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

}  // namespace test
