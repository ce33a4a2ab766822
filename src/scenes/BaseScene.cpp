/*
 * Builds the main scene in one pass and returns pointers to its parts. The camera, catalogues and
 * game controller come first, then the room, the UI and the features that hang on both. Each
 * builder receives what earlier ones made, so the calls can't be reordered freely; links between
 * parts built at different times, such as the fridge and its sidebar, are set once both exist.
 */
#include "scenes/BaseScene.h"

#include "controllers/FloatingCameraComponent.h"
#include "controllers/GameController.h"
#include "controllers/PlayerInput.h"
#include "core/AnimalSO.h"
#include "core/ContentLibrary.h"
#include "core/FoodItemsRepo.h"
#include "core/PetsRepo.h"
#include "core/PlayMachineItemsRepo.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "inventory/InventoryController.h"
#include "pets/PetsManager.h"
#include "platform/NotificationToast.h"
#include "room/Fridge.h"
#include "room/ItemsController.h"
#include "room/RoomLayout.h"
#include "room/SleepTrigger.h"
#include "scenes/MonetisationTemplate.h"
#include "scenes/PetTemplate.h"
#include "scenes/PlayMachineTemplate.h"
#include "scenes/PooTemplate.h"
#include "scenes/RoomTemplate.h"
#include "scenes/UiTemplate.h"
#include "views/UIDialogsManager.h"
#include "views/UIFridgeSidebar.h"
#include "views/UIHeaderMoney.h"
#include "views/UIShop.h"

namespace {

// The room's camera, framed as the room's layout says: a portrait phone sees about a quarter of
// the room and drags sideways to see the rest.
void AddCamera(engine::Scene& scene) {
    // Shipped throws ContentError on a missing or bad layout, and as the camera is built first,
    // that stops the scene before the rest is made. The view is copied out, so it does not depend
    // on the layout pointer.
    engine::GameObject* object = scene.CreateGameObject("Main Camera");
    const RoomLayout::View view = RoomLayout::Shipped()->camera;
    object->transform().localPosition = {0, view.y};
    auto* camera = object->AddComponent<engine::Camera>();
    // The camera's size runs from the centre of the view to its edge, hence half the height: 10
    // units shown give 5.
    camera->orthographicSize = view.height / 2;
    camera->backgroundColor = engine::Color(0.93f, 0.87f, 0.78f);
    object->AddComponent<FloatingCameraComponent>();
}

PlayMachineItemsRepo* AddCatalogues(engine::Scene& scene) {
    engine::GameObject* object = scene.CreateGameObject("Catalogues");
    auto* foods = object->AddComponent<FoodItemsRepo>();
    foods->foodItemsList = ContentLibrary::Folder<FoodItemSO>("Foods");
    auto* pets = object->AddComponent<PetsRepo>();
    pets->CatsList = ContentLibrary::Folder<AnimalSO>("Pets/Cats");
    pets->DogsList = ContentLibrary::Folder<AnimalSO>("Pets/Dogs");
    auto* games = object->AddComponent<PlayMachineItemsRepo>();
    games->playMachuneItemsList = ContentLibrary::Folder<MiniGameSO>("MiniGames");
    return games;
}

// These share one object on purpose: BuildBaseScene later gets the PetsManager back from the
// controller with GetComponent, which would find nothing if it stood elsewhere.
GameController* AddGameController(engine::Scene& scene) {
    engine::GameObject* object = scene.CreateGameObject("GameController");
    object->AddComponent<SleepTrigger>();
    object->AddComponent<InventoryController>();
    auto* pets = object->AddComponent<PetsManager>();
    pets->petTemplate = PetTemplate;
    auto* controller = object->AddComponent<GameController>();
    controller->pooTemplate = PooTemplate;
    return controller;
}

}  // namespace

BaseSceneObjects BuildBaseScene(engine::Scene& scene) {
    BaseSceneObjects made;
    AddCamera(scene);
    PlayMachineItemsRepo* miniGames = AddCatalogues(scene);
    scene.CreateGameObject("PlayerInput")->AddComponent<PlayerInput>();
    made.controller = AddGameController(scene);
    // The room is told to make no edit button, because the one in the UI is connected to edit mode
    // below.
    made.room = BuildRoom(scene, made.controller, /*withEditButton=*/false);
    // Pets walk among the room's things, where the droppings lie too.
    made.controller->GetComponent<PetsManager>()->petsPlase = made.room.flatItemsContainer;
    made.ui = UiTemplate::Build(scene);
    made.petViews = PetViewsTemplate::Build(scene, made.ui);
    // The room's controller is looked up at each tap rather than captured, so a tap while there is
    // none does nothing.
    made.ui.editButton->onClick.AddListener([] {
        if (ItemsController::_) ItemsController::_->SwitchEditRoomMode();
    });
    made.shop = BuildShop(scene, made.ui.views, made.ui.dragged);
    made.room.fridge->fridgeSidebarUI = made.shop.fridge;
    // The pointer is copied for the listener, because "made" is a local that is gone from here by
    // the time the button is tapped.
    UIShop* shop = made.shop.shop;
    made.ui.shopButton->onClick.AddListener([shop] { shop->OpenClose(); });
    // "Room" is looked up by name here and for the monetisation, so both come after BuildRoom.
    made.playMachine = BuildPlayMachine(scene, scene.Find("Room"), made.ui.views, miniGames);
    made.monetisation = BuildMonetisation(scene, scene.Find("Room"), made.ui.views,
                                          made.ui.money->gameObject().FindChild("Gems"));
    // The dialogs were made with the UI, before the monetisation objects existed, so this link can
    // only be set now.
    made.ui.dialogs->yieldora = made.monetisation.yieldora;
    made.roomViews = RoomViewsTemplate::Build(scene, made.ui);
    made.audio = BuildAudio(scene, "sounds/music");
    // Last, so that a notification coming due while the game runs shows over everything.
    auto* toast =
        scene.CreateGameObject("NotificationToast")->AddComponent<platform::NotificationToast>();
    toast->topInset = UiTemplate::kTopBandHeight;
    toast->background = engine::Resources::LoadSprite("ui/toast");
    return made;
}
