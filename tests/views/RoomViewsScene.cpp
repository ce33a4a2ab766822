/*
 * Builds and tears down the main scene for room tests, and turns a request such as editing the
 * couch into taps at screen positions. The room's run state is forgotten before the saves are
 * prepared and again after shutdown, so one test's room does not reach the next. EditStylesOf
 * finds the piece through Furniture and taps its pencil through TapInRoom.
 */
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

namespace test {

RoomViewsScene::RoomViewsScene(const std::function<void(InventoryController&)>& beforeFirstFrame,
                               bool keepShelter, const std::function<void()>& beforeLoad)
    : MainScene({}, {.seed = 5}, [&] {
          ItemsController::ForgetRun();
          if (beforeLoad) beforeLoad();
      }) {
    if (beforeFirstFrame) beforeFirstFrame(inventory());
    Frames(3);
    if (!keepShelter) made.petViews.shelter->Close();
}

RoomViewsScene::~RoomViewsScene() {
    engine::SceneManager::Shutdown();  // before the run's room state is forgotten
    ItemsController::ForgetRun();
}

void RoomViewsScene::TapInRoom(engine::Vector2 world) {
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector2 at = camera->transform().position();
    // Only x follows the target. The frame runs before the point is converted, so the tap uses the
    // camera as that frame leaves it.
    camera->transform().SetPosition({world.x, at.y});
    Frame();
    Tap(camera->WorldToScreenPoint(world));
}

void RoomViewsScene::EditStylesOf(const std::string& furniture) {
    // Tapped only when edit mode is off, so a test can call this repeatedly.
    if (!ItemsController::_->editRoomModeValue) Tap(made.ui.editButton);
    ImprovableItem* item = Furniture(furniture);
    auto* pencil = item->gameObject().GetComponentInChildren<EditItemIcon>(true);
    TapInRoom(pencil->transform().position());
}

ImprovableItem* RoomViewsScene::Furniture(const std::string& name) const {
    for (ImprovableItem* item : made.room.furniture)
        if (item->gameObject().name() == name) return item;
    // EditStylesOf needs a name that exists.
    return nullptr;
}

bool RoomViewsScene::Shown(const engine::Component* view) {
    return view->gameObject().activeInHierarchy();
}

}  // namespace test
