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
#include "room/RoomLightController.h"
#include "room/VolumeController.h"
#include "room/Window.h"
#include "ui/UIDefaultButton.h"

using engine::GameObject;
using engine::Scene;
using engine::Vector2;

namespace {

constexpr float kFloorTop = 0.2f;  // world y where the back wall meets the floor
constexpr Vector2 kWindowAt{-1.6f, 2.9f};

// Where a piece of furniture stands: the centre of its picture and the size of the picture's
// longer side, world units.
struct Spot {
    Vector2 position;
    float size;
    int sortingOrder;
};

// The furniture of the "Furniture" folder by asset name. Pieces against the wall stand with
// their feet on the floor's back edge; the pets walk in front of them.
Spot SpotFor(const std::string& asset) {
    // Hung below the interface header, which covers the top of the screen.
    if (asset == "Lamp") return {{1.2f, 3.35f}, 1.2f, RoomSorting::WallDecor};
    if (asset == "Couch") return {{-6.3f, 0.9f}, 3.0f, RoomSorting::BackFurniture};
    if (asset == "Clock") return {{-8.3f, 3.7f}, 1.1f, RoomSorting::WallDecor};
    if (asset == "Picture") return {{2.5f, 2.6f}, 1.6f, RoomSorting::WallDecor};
    if (asset == "Plant") return {{-3.9f, 0.6f}, 1.6f, RoomSorting::BackFurniture};
    if (asset == "Screen") return {{5.4f, 0.9f}, 1.9f, RoomSorting::BackFurniture};
    if (asset == "PetBed") return {{1.2f, -0.1f}, 1.9f, RoomSorting::BackFurniture};
    if (asset == "Toy") return {{-1.8f, -3.6f}, 0.9f, RoomSorting::FrontFurniture};
    // A piece added to the content later: along the back wall until it is given a place.
    return {{-1.4f, 2.0f}, 1.5f, RoomSorting::BackFurniture};
}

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
                        Vector2 localPosition, const std::string& picture, float worldSize) {
    GameObject* object = MakeObject(scene, name, localPosition, parent);
    float parentScale = parent->transform().localScale.x;
    auto* renderer = AddPicture(object, picture, worldSize / parentScale, RoomSorting::Overlays);
    AddTapArea(object, renderer);
    return object;
}

void AddDeliveryBox(Scene& scene, GameObject* furniture) {
    GameObject* box =
        MakeOverlay(scene, "DeliveryBox", furniture, {0.35f, -0.3f}, "art/package", 0.8f);
    auto* deliveryBox = box->AddComponent<DeliveryBox>();
    deliveryBox->interactionSound = engine::Resources::LoadAudioClip("sounds/box");
    GameObject* burst = MakeObject(scene, "Burst", {}, box);
    deliveryBox->_ps = burst->AddComponent<engine::ParticleSystem>();
    deliveryBox->_ps->LoadPreset("particles/burst");
    deliveryBox->_ps->sortingOrder = RoomSorting::Overlays + 1;
}

void AddEditIcon(Scene& scene, GameObject* furniture) {
    GameObject* icon =
        MakeOverlay(scene, "EditItemIcon", furniture, {0.45f, 0.45f}, "art/pencil", 0.6f);
    icon->AddComponent<EditItemIcon>()->interactionSound =
        engine::Resources::LoadAudioClip("sounds/click");
}

ImprovableItem* AddFurniture(Scene& scene, GameObject* room, const ImprovableItemsSO& so) {
    Spot spot = SpotFor(so.name);
    GameObject* object = MakeObject(scene, so.name, spot.position, room);
    // The first style until the item draws its placed one before the first frame.
    AddPicture(object, so.sprites.front().itemImage, spot.size, spot.sortingOrder);
    auto* item = object->AddComponent<ImprovableItem>();
    AddDeliveryBox(scene, object);
    AddEditIcon(scene, object);
    return item;
}

void AddWallsAndFloor(Scene& scene, GameObject* room, RoomObjects& made) {
    GameObject* wall = MakeObject(scene, "Wall", {0, kFloorTop + 2.5f}, room);
    AddPicture(wall, "room/wall", 22, RoomSorting::Walls);
    GameObject* floor = MakeObject(scene, "Floor", {0, kFloorTop - 2.6f}, room);
    AddPicture(floor, "room/floor", 22, RoomSorting::Walls);
    made.flat = floor->AddComponent<FlatComponent>();
    made.flatItemsContainer = MakeObject(scene, "FlatItemsContainer", {}, room);
    made.flat->FlatItemsContainer = made.flatItemsContainer;
}

void AddWindow(Scene& scene, GameObject* room, RoomObjects& made) {
    GameObject* object = MakeObject(scene, "Window", kWindowAt, room);
    auto* renderer = AddPicture(object, "room/window-day", 2.4f, RoomSorting::WallDecor);
    AddTapArea(object, renderer);
    made.window = object->AddComponent<Window>();
    made.window->day = engine::Resources::LoadSprite("room/window-day");
    made.window->night = engine::Resources::LoadSprite("room/window-night");
    made.window->interactionSound = engine::Resources::LoadAudioClip("sounds/window");
}

void AddFridge(Scene& scene, GameObject* room, RoomObjects& made) {
    GameObject* object = MakeObject(scene, "Fridge", {9.9f, 1.3f}, room);
    auto* renderer = AddPicture(object, "room/fridge", 3.2f, RoomSorting::BackFurniture);
    AddTapArea(object, renderer);
    made.fridge = object->AddComponent<Fridge>();
    made.fridge->interactionSound = engine::Resources::LoadAudioClip("sounds/fridge");
}

void AddBath(Scene& scene, GameObject* room, RoomObjects& made) {
    GameObject* object = MakeObject(scene, "Bath", {-9.9f, -1.2f}, room);
    auto* renderer = AddPicture(object, "art/bathtub", 2.2f, RoomSorting::BackFurniture);
    AddTapArea(object, renderer);
    made.bath = object->AddComponent<BathController>();
    made.bath->interactionSound = engine::Resources::LoadAudioClip("sounds/bath");
    GameObject* bubbles = MakeObject(scene, "Bubbles", {0, 0.2f}, object);
    made.bath->bubles = bubbles->AddComponent<engine::ParticleSystem>();
    made.bath->bubles->LoadPreset("particles/bubbles");
}

void AddFurnitureOfTheContent(Scene& scene, GameObject* room, RoomObjects& made) {
    for (const auto& so : ContentLibrary::Folder<ImprovableItemsSO>("Furniture")) {
        ImprovableItem* item = AddFurniture(scene, room, *so);
        made.furniture.push_back(item);
        if (so->name != "Lamp") continue;
        // The lamp is tapped to switch day and night.
        GameObject& lamp = item->gameObject();
        AddTapArea(&lamp, lamp.GetComponent<engine::SpriteRenderer>());
        made.lamp = lamp.AddComponent<LampController>();
        made.lamp->interactionSound = engine::Resources::LoadAudioClip("sounds/lamp");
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

void AddLights(Scene& scene, GameObject* room, RoomObjects& made) {
    GameObject* lights = MakeObject(scene, "RoomLight", {}, room);
    made.roomLight = lights->AddComponent<RoomLightController>();
    auto* global = MakeObject(scene, "GlobalLight", {}, lights)->AddComponent<engine::Light2D>();
    global->lightType = engine::Light2D::Type::Global;
    made.roomLight->global = global;
    Vector2 lampAt = SpotFor("Lamp").position;
    auto* lampLight = AddPointLight(scene, lights, "LampLight", lampAt, 4.5f);
    lampLight->color = engine::Color(1, 0.95f, 0.85f);
    made.roomLight->points.push_back(lampLight);
    auto* daylight = AddPointLight(scene, lights, "WindowLight", kWindowAt - Vector2{0, 0.9f}, 4);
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
    GameObject* room = scene.CreateGameObject("Room");
    made.itemsController =
        scene.CreateGameObject("ItemsController", room)->AddComponent<ItemsController>();
    AddWallsAndFloor(scene, room, made);
    AddWindow(scene, room, made);
    AddFridge(scene, room, made);
    AddBath(scene, room, made);
    AddFurnitureOfTheContent(scene, room, made);
    AddLights(scene, room, made);
    AddNightFilter(scene, room, made);
    if (withEditButton) AddEditButton(scene, made);
    if (gameController) {
        gameController->itemsController = made.itemsController;
        gameController->pooParent = made.flatItemsContainer;
    }
    return made;
}
