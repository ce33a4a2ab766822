/*
 * Builds a small room scene with the game's controllers and steps it frame by frame without a real
 * clock. The constructor adds the controllers first and then calls the test's own builder, so that
 * code can already use them; Frame and Run move time on afterwards.
 */
#include "RoomWorld.h"

#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "inventory/InventoryController.h"
#include "room/ImprovableItem.h"
#include "support/FrameDriver.h"

namespace test {

RoomWorld::RoomWorld(const std::function<void(RoomWorld&)>& more, bool night) {
    engine::Time::Reset();
    {
        engine::BuildScope build(scene);
        engine::GameObject* object = scene.CreateGameObject("GameController");
        sleepTrigger = object->AddComponent<SleepTrigger>();
        object->AddComponent<InventoryController>();
        controller = object->AddComponent<GameController>();
        items = scene.CreateGameObject("ItemsController")->AddComponent<ItemsController>();
        controller->itemsController = items;
        if (more) more(*this);
    }
    // As a game save from the night would leave it, before anyone's first frame.
    sleepTrigger->value = night;
}

RoomWorld::~RoomWorld() {
    // Unloads while the other members are still alive, since they are destroyed after this body.
    scene.Unload();
}

ImprovableItem* RoomWorld::AddFurniture(const std::string& name, const std::string& scenePicture) {
    engine::GameObject* object = scene.CreateGameObject(name);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    if (!scenePicture.empty()) renderer->sprite = Picture(scenePicture);
    return object->AddComponent<ImprovableItem>();
}

void RoomWorld::Frame(float seconds) {
    // The clock moves first, so the frame already sees the new time.
    clock->Advance(seconds);
    test::RunStandaloneFrame(scene, seconds);
}

void RoomWorld::Run(float seconds) {
    // Whole frames only: 0.5 seconds gives about thirty, zero gives none.
    for (float passed = 0; passed < seconds; passed += 1.0f / 60)
        Frame();
}

std::shared_ptr<engine::Sprite> RoomWorld::Picture(const std::string& name) {
    return engine::Resources::LoadSprite(name);
}

}  // namespace test
