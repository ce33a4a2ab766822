#include "scenes/RoomTemplate.h"

#include <algorithm>
#include <memory>
#include <string>

#include "controllers/GameController.h"
#include "core/ContentLibrary.h"
#include "core/ImprovableItemsSO.h"
#include "engine/BoxCollider2D.h"
#include "engine/ColorFilter.h"
#include "engine/Light2D.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "room/BathController.h"
#include "room/DeliveryBox.h"
#include "room/EditItemIcon.h"
#include "room/FlatComponent.h"
#include "room/Fridge.h"
#include "room/ImprovableItem.h"
#include "room/ItemsController.h"
#include "room/LampController.h"
#include "room/RoomLayout.h"
#include "room/RoomLightController.h"
#include "room/VolumeController.h"
#include "room/Window.h"
#include "ui/UIDefaultButton.h"

using engine::GameObject;
using engine::Scene;
using engine::Vector2;

namespace {

using Spot = RoomLayout::Spot;

// An object with a picture scaled so that its longer side is `size` world units.
engine::SpriteRenderer* AddPicture(GameObject* object, const std::string& picture, float size,
                                   int sortingOrder) {
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Resources::LoadSprite(picture);
    renderer->sortingOrder = sortingOrder;
    object->transform().localScale = {size, size};
    return renderer;
}

GameObject* MakeObject(Scene& scene, const std::string& name, Vector2 position,
                       GameObject* parent = nullptr) {
    GameObject* object = scene.CreateGameObject(name, parent);
    object->transform().localPosition = position;
    return object;
}

// A collider over the picture: one unit across its longer side, like the picture.
engine::BoxCollider2D* AddTapArea(GameObject* object, const engine::SpriteRenderer* renderer) {
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    if (renderer && renderer->sprite) {
        Vector2 pixels = renderer->sprite->pixelSize();
        float longer = std::max(pixels.x, pixels.y);
        if (longer > 0) collider->size = {pixels.x / longer, pixels.y / longer};
    }
    return collider;
}

// A child that keeps a fixed world size under a scaled parent.
GameObject* MakeOverlay(Scene& scene, const std::string& name, GameObject* parent,
                        Vector2 localPosition, const std::string& picture, float worldSize,
                        int sortingOrder) {
    GameObject* object = MakeObject(scene, name, localPosition, parent);
    float parentScale = parent->transform().localScale.x;
    auto* renderer = AddPicture(object, picture, worldSize / parentScale, sortingOrder);
    AddTapArea(object, renderer);
    return object;
}

// Half the width and height of a piece's picture in its own units (its longer side is one).
Vector2 HalfExtent(const GameObject& furniture) {
    const auto* renderer = furniture.GetComponent<engine::SpriteRenderer>();
    if (!renderer || !renderer->sprite) return {0.5f, 0.5f};
    Vector2 pixels = renderer->sprite->pixelSize();
    float longer = std::max(pixels.x, pixels.y);
    return longer > 0 ? Vector2{pixels.x / longer / 2, pixels.y / longer / 2} : Vector2{0.5f, 0.5f};
}

// The box lands in front of the piece, near its foot at the right; on a piece smaller than the
// box (a toy on the floor) it sits on top, so that it stays clear of the interface's bottom row.
void AddDeliveryBox(Scene& scene, GameObject* furniture, const RoomLayout& layout) {
    constexpr float boxSize = 0.8f;  // world units
    Vector2 half = HalfExtent(*furniture);
    float scale = furniture->transform().localScale.x;
    Vector2 at = scale > 2 * boxSize ? Vector2{half.x * 0.6f, -half.y * 0.5f}
                                     : Vector2{0, half.y + boxSize / 2 / scale};
    GameObject* box = MakeOverlay(scene, "DeliveryBox", furniture, at, "art/package", boxSize,
                                  layout.layers.overlays);
    auto* deliveryBox = box->AddComponent<DeliveryBox>();
    deliveryBox->interactionSound = engine::Resources::LoadAudioClip("sounds/box");
    GameObject* burst = MakeObject(scene, "Burst", {}, box);
    deliveryBox->_ps = burst->AddComponent<engine::ParticleSystem>();
    deliveryBox->_ps->LoadPreset("particles/burst");
    deliveryBox->_ps->sortingOrder = layout.layers.overlays + 1;
}

// The pencil at the top right of the piece's picture.
void AddEditIcon(Scene& scene, GameObject* furniture, const RoomLayout& layout) {
    Vector2 half = HalfExtent(*furniture);
    GameObject* icon = MakeOverlay(scene, "EditItemIcon", furniture, {half.x * 0.8f, half.y * 0.8f},
                                   "art/pencil", 0.6f, layout.layers.overlays);
    icon->AddComponent<EditItemIcon>()->interactionSound =
        engine::Resources::LoadAudioClip("sounds/click");
}

ImprovableItem* AddFurniture(Scene& scene, GameObject* room, const ImprovableItemsSO& so,
                             const RoomLayout& layout) {
    const Spot& spot = layout.SpotOf(so.name);
    GameObject* object = MakeObject(scene, so.name, spot.position, room);
    // The first style until the item draws its placed one before the first frame.
    AddPicture(object, so.sprites.front().itemImage, spot.size, spot.sortingOrder);
    auto* item = object->AddComponent<ImprovableItem>();
    AddDeliveryBox(scene, object, layout);
    AddEditIcon(scene, object, layout);
    return item;
}

// Height in world units of a picture drawn `width` units wide.
float HeightAt(const engine::SpriteRenderer& renderer, float width) {
    if (!renderer.sprite) return 0;
    Vector2 pixels = renderer.sprite->pixelSize();
    return pixels.x > 0 ? width * pixels.y / pixels.x : 0;
}

// The wall stands on the floor's back edge and the floor hangs below it, both as wide as the
// room.
void AddWallsAndFloor(Scene& scene, GameObject* room, const RoomLayout& layout, RoomObjects& made) {
    GameObject* wall = MakeObject(scene, "Wall", {}, room);
    auto* wallPicture = AddPicture(wall, "room/wall", layout.width, layout.layers.walls);
    wall->transform().localPosition = {0,
                                       layout.floorTop + HeightAt(*wallPicture, layout.width) / 2};
    GameObject* floor = MakeObject(scene, "Floor", {}, room);
    auto* floorPicture = AddPicture(floor, "room/floor", layout.width, layout.layers.walls);
    floor->transform().localPosition = {
        0, layout.floorTop - HeightAt(*floorPicture, layout.width) / 2};
    made.flat = floor->AddComponent<FlatComponent>();
    made.flatItemsContainer = MakeObject(scene, "FlatItemsContainer", {}, room);
    made.flat->FlatItemsContainer = made.flatItemsContainer;
}

// A fixture at its spot of the layout, with its picture and the area a tap reaches.
GameObject* AddFixture(Scene& scene, GameObject* room, const RoomLayout& layout,
                       const std::string& name, const std::string& picture) {
    const Spot& spot = layout.SpotOf(name);
    GameObject* object = MakeObject(scene, name, spot.position, room);
    auto* renderer = AddPicture(object, picture, spot.size, spot.sortingOrder);
    AddTapArea(object, renderer);
    return object;
}

void AddWindow(Scene& scene, GameObject* room, const RoomLayout& layout, RoomObjects& made) {
    GameObject* object = AddFixture(scene, room, layout, "Window", "room/window-day");
    made.window = object->AddComponent<Window>();
    made.window->day = engine::Resources::LoadSprite("room/window-day");
    made.window->night = engine::Resources::LoadSprite("room/window-night");
    made.window->interactionSound = engine::Resources::LoadAudioClip("sounds/window");
}

void AddFridge(Scene& scene, GameObject* room, const RoomLayout& layout, RoomObjects& made) {
    GameObject* object = AddFixture(scene, room, layout, "Fridge", "room/fridge");
    made.fridge = object->AddComponent<Fridge>();
    made.fridge->closedDoor = engine::Resources::LoadSprite("room/fridge");
    made.fridge->openDoor = engine::Resources::LoadSprite("room/fridge-open");
    made.fridge->interactionSound = engine::Resources::LoadAudioClip("sounds/fridge");
}

void AddBath(Scene& scene, GameObject* room, const RoomLayout& layout, RoomObjects& made) {
    GameObject* object = AddFixture(scene, room, layout, "Bath", "room/bath");
    made.bath = object->AddComponent<BathController>();
    made.bath->interactionSound = engine::Resources::LoadAudioClip("sounds/bath");
    // Drawn on the same canvas as the tub, just in front of it.
    GameObject* foam = MakeObject(scene, "Foam", {}, object);
    auto* foamPicture = foam->AddComponent<engine::SpriteRenderer>();
    foamPicture->sprite = engine::Resources::LoadSprite("room/bath-foam");
    foamPicture->sortingOrder = layout.SpotOf("Bath").sortingOrder + 1;
    foam->SetActive(false);
    made.bath->foam = foam;
    GameObject* bubbles = MakeObject(scene, "Bubbles", {0, 0.2f}, object);
    made.bath->bubles = bubbles->AddComponent<engine::ParticleSystem>();
    made.bath->bubles->LoadPreset("particles/bubbles");
}

// The warm halo around the lamp at night, behind the lamp and in front of the wall.
GameObject* AddLampGlow(Scene& scene, GameObject& lamp, const RoomLayout& layout) {
    GameObject* glow = MakeObject(scene, "Glow", {}, &lamp);
    const float worldSize = 4.5f;
    AddPicture(glow, "room/glow", worldSize / lamp.transform().localScale.x,
               layout.SpotOf("Lamp").sortingOrder - 1);
    glow->SetActive(false);
    return glow;
}

void AddFurnitureOfTheContent(Scene& scene, GameObject* room, const RoomLayout& layout,
                              RoomObjects& made) {
    for (const auto& so : ContentLibrary::Folder<ImprovableItemsSO>("Furniture")) {
        ImprovableItem* item = AddFurniture(scene, room, *so, layout);
        made.furniture.push_back(item);
        if (so->name != "Lamp") continue;
        // The lamp is tapped to switch day and night.
        GameObject& lamp = item->gameObject();
        AddTapArea(&lamp, lamp.GetComponent<engine::SpriteRenderer>());
        made.lamp = lamp.AddComponent<LampController>();
        made.lamp->interactionSound = engine::Resources::LoadAudioClip("sounds/lamp");
        made.lamp->glow = AddLampGlow(scene, lamp, layout);
    }
}

// The decoration of the room: pictures at their spots, nothing to tap.
void AddDecor(Scene& scene, GameObject* room, const RoomLayout& layout) {
    for (const RoomLayout::Decor& decor : layout.decor) {
        GameObject* object = MakeObject(scene, decor.name, decor.spot.position, room);
        AddPicture(object, decor.picture, decor.spot.size, decor.spot.sortingOrder);
    }
}

engine::Light2D* AddPointLight(Scene& scene, GameObject* parent, const std::string& name,
                               Vector2 at, float radius) {
    auto* light = MakeObject(scene, name, at, parent)->AddComponent<engine::Light2D>();
    light->lightType = engine::Light2D::Type::Point;
    light->radius = radius;
    light->innerRadius = radius * 0.3f;
    return light;
}

void AddLights(Scene& scene, GameObject* room, const RoomLayout& layout, RoomObjects& made) {
    GameObject* lights = MakeObject(scene, "RoomLight", {}, room);
    made.roomLight = lights->AddComponent<RoomLightController>();
    auto* global = MakeObject(scene, "GlobalLight", {}, lights)->AddComponent<engine::Light2D>();
    global->lightType = engine::Light2D::Type::Global;
    made.roomLight->global = global;
    Vector2 lampAt = layout.SpotOf("Lamp").position;
    auto* lampLight = AddPointLight(scene, lights, "LampLight", lampAt, 4.5f);
    lampLight->color = engine::Color(1, 0.95f, 0.85f);
    made.roomLight->points.push_back(lampLight);
    auto* daylight = AddPointLight(scene, lights, "WindowLight",
                                   layout.SpotOf("Window").position - Vector2{0, 0.9f}, 4);
    daylight->color = engine::Color(1, 1, 0.9f);
    made.roomLight->windows.push_back(daylight);
}

void AddNightFilter(Scene& scene, GameObject* room, RoomObjects& made) {
    GameObject* volume = MakeObject(scene, "Volume", {}, room);
    volume->AddComponent<engine::ColorFilter>();
    made.volume = volume->AddComponent<VolumeController>();
}

// The room's edit button, at the right edge of the screen above the floor.
void AddEditButton(Scene& scene, RoomObjects& made) {
    GameObject* object = scene.CreateGameObject("EditRoomButton");
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors({1, 0.3f}, {1, 0.3f});
    rect->pivot = {1, 0.5f};
    rect->sizeDelta = {96, 96};
    rect->anchoredPosition = {-16, 0};
    auto* image = object->AddComponent<engine::ui::Image>();
    image->sprite = engine::Resources::LoadSprite("art/hammer-and-wrench");
    image->preserveAspect = true;
    auto* button = object->AddComponent<engine::ui::Button>();
    button->onClick.AddListener([] {
        if (ItemsController::_) ItemsController::_->SwitchEditRoomMode();
    });
    object->AddComponent<UIDefaultButton>();
    made.editButton = object;
}

}  // namespace

RoomObjects BuildRoom(Scene& scene, GameController* gameController, bool withEditButton) {
    engine::BuildScope build(scene);
    RoomObjects made;
    // Read first: a bad layout stops the build before anything of the room exists.
    std::shared_ptr<const RoomLayout> layout = RoomLayout::Shipped();
    GameObject* room = scene.CreateGameObject("Room");
    made.itemsController =
        scene.CreateGameObject("ItemsController", room)->AddComponent<ItemsController>();
    AddWallsAndFloor(scene, room, *layout, made);
    AddWindow(scene, room, *layout, made);
    AddFridge(scene, room, *layout, made);
    AddBath(scene, room, *layout, made);
    AddFurnitureOfTheContent(scene, room, *layout, made);
    AddDecor(scene, room, *layout);
    AddLights(scene, room, *layout, made);
    AddNightFilter(scene, room, made);
    if (withEditButton) AddEditButton(scene, made);
    if (gameController) {
        gameController->itemsController = made.itemsController;
        gameController->pooParent = made.flatItemsContainer;
    }
    return made;
}
