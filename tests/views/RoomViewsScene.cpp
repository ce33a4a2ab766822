#include "RoomViewsScene.h"

#include "controllers/GameController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "inventory/InventoryController.h"
#include "room/EditItemIcon.h"
#include "room/ImprovableItem.h"
#include "room/ItemsController.h"
#include "support/FrameDriver.h"
#include "support/SdlEvents.h"
#include "ui/L10n.h"
#include "ui/UILocalisedText.h"
#include "views/UIShelter.h"

namespace viewstest {

namespace {
constexpr int kWidth = 540, kHeight = 960;
}

RoomViewsScene::RoomViewsScene(const std::function<void(InventoryController&)>& beforeFirstFrame,
                               bool keepShelter, const std::function<void()>& beforeLoad) {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Input::SetScreenSize(kWidth, kHeight);
    engine::Random::InitState(5);
    UILocalisedText::L10n::Reset();
    ItemsController::ForgetRun();
    if (beforeLoad) beforeLoad();
    engine::SceneManager::Register("RoomViewsTestScene",
                                   [this](engine::Scene& built) { made = BuildBaseScene(built); });
    engine::SceneManager::LoadSceneNow("RoomViewsTestScene");
    scene = engine::SceneManager::Current();
    engine::ui::Canvas::Of(*scene).SetScreenSize(kWidth, kHeight);
    engine::Camera::main()->SetPixelSize(kWidth, kHeight);
    if (beforeFirstFrame) beforeFirstFrame(inventory());
    Frames(3);
    if (!keepShelter) made.petViews.shelter->Close();
}

RoomViewsScene::~RoomViewsScene() {
    engine::SceneManager::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::Input::Reset();
    ItemsController::ForgetRun();
}

void RoomViewsScene::Frame(std::initializer_list<SDL_Event> events) {
    testinput::FeedFrameInput(events);
    clock->Advance(1.0 / 60);
    engine::SceneManager::Tick(1.0f / 60);
}

void RoomViewsScene::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

void RoomViewsScene::Tap(engine::Vector2 p) {
    Frame({testinput::MouseMove(p.x, p.y), testinput::MouseButton(true, p.x, p.y)});
    Frame({testinput::MouseMove(p.x, p.y), testinput::MouseButton(false, p.x, p.y)});
}

void RoomViewsScene::Tap(const engine::GameObject& element) {
    SDL_FRect r = element.GetComponent<engine::ui::RectTransform>()->screenRect();
    Tap(engine::Vector2{r.x + r.w / 2, r.y + r.h / 2});
}

void RoomViewsScene::Tap(const engine::Component* control) {
    Tap(control->gameObject());
}

void RoomViewsScene::TapInRoom(engine::Vector2 world) {
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector2 at = camera->transform().position();
    camera->transform().SetPosition({world.x, at.y});
    Frame();
    Tap(camera->WorldToScreenPoint(world));
}

void RoomViewsScene::BackKey() {
    Frame({testinput::KeyDown(SDLK_ESCAPE)});
}

void RoomViewsScene::EditStylesOf(const std::string& furniture) {
    if (!ItemsController::_->editRoomModeValue) Tap(made.ui.editButton);
    ImprovableItem* item = Furniture(furniture);
    auto* pencil = item->gameObject().GetComponentInChildren<EditItemIcon>(true);
    TapInRoom(pencil->transform().position());
}

ImprovableItem* RoomViewsScene::Furniture(const std::string& name) const {
    for (ImprovableItem* item : made.room.furniture)
        if (item->gameObject().name() == name) return item;
    return nullptr;
}

InventoryController& RoomViewsScene::inventory() const {
    return *GameController::_->Inventory();
}

bool RoomViewsScene::Shown(const engine::Component* view) {
    return view->gameObject().activeInHierarchy();
}

}  // namespace viewstest
