// The shop and the fridge panel in the main scene as the game builds it, driven frame by frame
// through the real input path: buying food, the fridge's entries, and feeding a pet by dragging
// a food out of the fridge panel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controllers/FloatingCameraComponent.h"
#include "controllers/GameController.h"
#include "core/FoodItemsRepo.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "inventory/InventoryController.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"
#include "pets/PetSleep.h"
#include "room/Fridge.h"
#include "room/SleepTrigger.h"
#include "scenes/BaseScene.h"
#include "support/SceneDriver.h"
#include "support/SdlEvents.h"
#include "views/UIDailyReward.h"
#include "views/UIFridgeItemDisplay.h"
#include "views/UIFridgeSidebar.h"
#include "views/UIShelter.h"
#include "views/UIShop.h"
#include "views/UIShopItemDisplay.h"
#include "views/UIShopSection.h"

namespace {

using engine::Vector2;
namespace ui = engine::ui;

using test::kNoon;

using Start = test::Records;

// A hungry pet born a day ago: it eats whatever food of its kind it is given.
std::shared_ptr<PetData> HungryPet(const std::string& species, const std::string& name) {
    auto pet = std::make_shared<PetData>(species, name, false);
    pet->DateOfBirthTimestamp = pet->ID = kNoon - 86400 - pet->Name.size();
    pet->SatedTillTimestamp = kNoon - 3600;
    pet->AliveTillTimestamp = kNoon + 80000;
    pet->HappinesTillTimestamp = kNoon + 20000;
    pet->ClearTillTimestamp = kNoon + 30000;
    pet->LastPooTimestamp = kNoon - 600;
    pet->NextSleepCycleTimestamp = kNoon - 3600;  // not sleepy by day
    return pet;
}

// The main scene on a screen of a given size (at 880 x 400 the camera sees the whole room).
class ShopScene : public test::MainScene {
public:
    explicit ShopScene(const Start& start, int width = 880, int height = 400)
        : MainScene(start, {width, height}) {
        Frames(3);  // the pets are placed and start
        // A new player first sees the shelter; these tests play in the room behind it.
        made.petViews.shelter->Close();
        made.roomViews.dailyReward->Close();
    }

    // Where a pet is on the screen now (it may walk while the food comes).
    Vector2 OnScreen(const PetController& pet) const {
        return test::SceneDriver::OnScreen(pet.gameObject().transform().position() +
                                           Vector2{0, 0.3f});
    }

    // Presses on a fridge entry and drags it, in steps, to `target` (read again every step);
    // holds there for a few frames with small moves, as a finger does, and stops before the
    // release.
    template <class Target>
    void DragTo(const UIFridgeItemDisplay& entry, Target target) {
        Vector2 from = Centre(entry.gameObject());
        Press(from);
        for (int step = 1; step <= 12; ++step)
            MoveTo(from + (target() - from) * (float(step) / 12));
        for (int wiggle = 0; wiggle < 4; ++wiggle)
            MoveTo(target() + Vector2{float(wiggle % 2), 0});
    }

    UIFridgeSidebar* Fridge() const { return made.shop.fridge; }
    InventoryController& Inventory() const { return *made.controller->inventory; }
    // The fridge's entry of a food, or none.
    UIFridgeItemDisplay* Entry(const std::string& food) const {
        for (auto* entry : scene->FindObjectsOfType<UIFridgeItemDisplay>())
            if (entry->itemName == food) return entry;
        return nullptr;
    }
    PetController* Pet(const std::string& name) const {
        for (auto* pet : scene->FindObjectsOfType<PetController>())
            if (pet->Data && pet->Data->Name == name) return pet;
        return nullptr;
    }
    void OpenFridge() {
        made.room.fridge->InteractionStart();
        Frames(2);
    }
};

// ---- the shop ----

UIShopItemDisplay* ShopEntry(engine::Scene& scene, const std::string& food) {
    for (auto* entry : scene.FindObjectsOfType<UIShopItemDisplay>())
        if (entry->shopItem && entry->shopItem->name == food) return entry;
    return nullptr;
}

TEST(ShopSceneTest, BuyingAFoodAddsAPortionAndTakesItsPrice) {
    ShopScene s({});
    s.Inventory().Gold = 100;
    s.Tap(ShopScene::Centre(s.made.ui.shopButton->gameObject()));
    s.Frames(2);  // the section, then its entries, are made
    ASSERT_TRUE(s.made.shop.shop->gameObject().activeSelf());
    EXPECT_EQ(s.scene->FindObjectsOfType<UIShopItemDisplay>().size(),
              FoodItemsRepo::_->itemsList.size())
        << "one entry per food of the catalogue";
    UIShopItemDisplay* fish = ShopEntry(*s.scene, "CatFish");
    ASSERT_NE(fish, nullptr);
    const int price = fish->shopItem->price;
    ASSERT_LE(price, 100);
    EXPECT_EQ(fish->price->text, std::to_string(price));
    EXPECT_EQ(fish->currencyImage->sprite, fish->goldCurrencyImage);
    EXPECT_TRUE(fish->buyButton->interactable);

    s.Tap(ShopScene::Centre(fish->buyButton->gameObject()));
    EXPECT_EQ(s.Inventory().FoodCount("CatFish"), 1);
    EXPECT_EQ(s.Inventory().Gold, 100 - price);

    // The button was decided when the shop opened; with too little money a press buys nothing.
    s.Inventory().Gold = price - 1;
    EXPECT_TRUE(fish->buyButton->interactable);
    s.Tap(ShopScene::Centre(fish->buyButton->gameObject()));
    EXPECT_EQ(s.Inventory().FoodCount("CatFish"), 1);
    EXPECT_EQ(s.Inventory().Gold, price - 1);
}

TEST(ShopSceneTest, AnEntryTooDearWhenTheShopOpensCannotBePressed) {
    ShopScene s({});
    s.Inventory().Gold = 0;
    s.made.shop.shop->Open();
    s.Frames(2);
    UIShopItemDisplay* bone = ShopEntry(*s.scene, "DogBone");
    ASSERT_NE(bone, nullptr);
    EXPECT_FALSE(bone->buyButton->interactable);
    s.Tap(ShopScene::Centre(bone->buyButton->gameObject()));
    EXPECT_EQ(s.Inventory().FoodCount("DogBone"), 0);
}

TEST(ShopSceneTest, ReopeningTheShopBuildsAFreshFoodSectionAndTheFridgeClosesIt) {
    ShopScene s({.food = {{"CatFish", 1}}, .pets = {}});
    UIShop* shop = s.made.shop.shop;
    shop->Open();
    s.Frame();
    UIShopSection* first = shop->currentSection;
    ASSERT_NE(first, nullptr);
    shop->DisplaySection(std::vector<std::shared_ptr<SellingItemSO>>{});  // another list
    s.Frame();
    EXPECT_NE(shop->currentSection, first);
    EXPECT_EQ(s.scene->FindObjectsOfType<UIShopSection>().size(), 1u) << "the first one went";
    shop->Close();
    shop->Open();
    s.Frame();
    EXPECT_EQ(s.scene->FindObjectsOfType<UIShopSection>().size(), 1u);
    EXPECT_EQ(shop->currentSection->itemsList.size(), FoodItemsRepo::_->itemsList.size());

    s.OpenFridge();
    EXPECT_FALSE(shop->gameObject().activeSelf()) << "each opens instead of the current view";
    EXPECT_TRUE(s.Fridge()->gameObject().activeSelf());
    shop->Open();
    s.Frame();
    EXPECT_FALSE(s.Fridge()->gameObject().activeSelf());
}

// ---- the fridge ----

TEST(FridgeSceneTest, TheDoorStandsOpenExactlyWhileThePanelIsShown) {
    ShopScene s({.food = {{"CatFish", 1}}, .pets = {}});
    Fridge* fridge = s.made.room.fridge;
    auto* door = fridge->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(fridge->closedDoor && fridge->openDoor);
    ASSERT_NE(fridge->closedDoor, fridge->openDoor);
    EXPECT_EQ(door->sprite, fridge->closedDoor);
    const Vector2 handle = test::SceneDriver::OnScreen(fridge->transform().position());
    s.Tap(handle);
    s.Frame();
    ASSERT_TRUE(s.Fridge()->gameObject().activeSelf());
    EXPECT_EQ(door->sprite, fridge->openDoor);
    s.Tap(handle);  // a second tap on the fridge closes its panel
    s.Frame();
    EXPECT_FALSE(s.Fridge()->gameObject().activeSelf());
    EXPECT_EQ(door->sprite, fridge->closedDoor);
    s.Tap(handle);
    s.Frame();
    EXPECT_EQ(door->sprite, fridge->openDoor);
    s.made.shop.shop->Open();  // another view takes the panel's place
    s.Frame();
    EXPECT_EQ(door->sprite, fridge->closedDoor);
}

TEST(FridgeSceneTest, ShowsOneEntryPerFoodInStockWithItsCount) {
    ShopScene s({.food = {{"CatFish", 2}, {"DogBone", 5}, {"NoSuchFood", 3}}, .pets = {}});
    s.OpenFridge();
    ASSERT_TRUE(s.Fridge()->gameObject().activeSelf());
    std::vector<std::string> shown;
    for (auto* entry : s.Fridge()->foodInFridge)
        shown.push_back(entry->itemName + " " + entry->itemsAmount->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"CatFish 2", "DogBone 5"}))
        << "in the stock's order; a name the catalogue does not know gets no entry";
    // A second opening shows the same, not twice as many.
    s.made.room.fridge->InteractionStart();
    s.Frames(2);
    EXPECT_FALSE(s.Fridge()->gameObject().activeSelf()) << "a tap on the fridge closes it";
    s.OpenFridge();
    EXPECT_EQ(s.scene->FindObjectsOfType<UIFridgeItemDisplay>().size(), 2u);
}

TEST(FridgeSceneTest, DraggingAFoodOntoAPetFeedsItAndTakesOnePortion) {
    ShopScene s({.food = {{"CatFish", 2}}, .pets = {HungryPet("BlackCat", "Tom")}});
    PetController* tom = s.Pet("Tom");
    ASSERT_NE(tom, nullptr);
    s.OpenFridge();
    UIFridgeItemDisplay* fish = s.Entry("CatFish");
    ASSERT_NE(fish, nullptr);
    const double hungerBefore = tom->Data->SatedTillTimestamp;
    const Vector2 panelAt = s.Fridge()->_rt->anchoredPosition;

    s.DragTo(*fish, [&] { return s.OnScreen(*tom); });
    EXPECT_EQ(s.made.controller->ActiveActionState, GameController::Actions::Feed);
    EXPECT_LT(s.Fridge()->_rt->anchoredPosition.x, panelAt.x) << "the panel slides off";
    EXPECT_EQ(fish->petToFeed, tom);
    ASSERT_NE(fish->lastDraggedItem, nullptr);
    EXPECT_EQ(s.Fridge()->draggableItemContainer->childCount(), 1u);

    s.Release(s.OnScreen(*tom));
    s.Frame();
    EXPECT_GT(tom->Data->SatedTillTimestamp, hungerBefore) << "the pet ate";
    EXPECT_EQ(s.Inventory().FoodCount("CatFish"), 1);
    EXPECT_EQ(fish->itemsAmount->text, "1");
    EXPECT_EQ(s.made.controller->ActiveActionState, GameController::Actions::Pet);
    EXPECT_EQ(s.Fridge()->_rt->anchoredPosition.x, panelAt.x) << "and slides back";
    EXPECT_EQ(s.Fridge()->draggableItemContainer->childCount(), 0u);
}

TEST(FridgeSceneTest, EatingTheLastPortionRemovesTheEntryOnTheNextFrame) {
    ShopScene s({.food = {{"CatFish", 1}}, .pets = {HungryPet("BlackCat", "Tom")}});
    PetController* tom = s.Pet("Tom");
    ASSERT_NE(tom, nullptr);
    s.OpenFridge();
    UIFridgeItemDisplay* fish = s.Entry("CatFish");
    ASSERT_NE(fish, nullptr);
    s.DragTo(*fish, [&] { return s.OnScreen(*tom); });
    s.Release(s.OnScreen(*tom));
    s.Frames(2);
    EXPECT_EQ(s.Inventory().FoodCount("CatFish"), 0);
    EXPECT_EQ(s.Entry("CatFish"), nullptr);
    EXPECT_TRUE(s.Fridge()->foodInFridge.empty());
}

// A pet that will not eat keeps the food in the fridge, and the game goes back to its default.
struct Refusal {
    const char* name;
    const char* food;
    bool night;
    bool dead;
};

class RefusedFeed : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedFeed, KeepsTheFoodAndSetsTheModeBack) {
    const Refusal& c = GetParam();
    std::shared_ptr<PetData> tom = HungryPet("BlackCat", "Tom");
    if (c.dead) tom->AliveTillTimestamp = kNoon - 60;
    ShopScene s({.food = {{c.food, 2}}, .pets = {tom}, .night = c.night});
    s.Frames(60);  // the pet dies or falls asleep
    PetController* pet = s.Pet("Tom");
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->Sleep->IsCurrentlySleeping(), c.night);
    EXPECT_EQ(tom->IsX_X, c.dead);
    s.OpenFridge();
    UIFridgeItemDisplay* entry = s.Entry(c.food);
    ASSERT_NE(entry, nullptr);
    const double hungerBefore = tom->SatedTillTimestamp;
    s.DragTo(*entry, [&] { return s.OnScreen(*pet); });
    EXPECT_EQ(entry->petToFeed, pet) << "the food did reach the pet";
    s.Release(s.OnScreen(*pet));
    s.Frame();
    EXPECT_EQ(s.Inventory().FoodCount(c.food), 2);
    EXPECT_EQ(tom->SatedTillTimestamp, hungerBefore);
    EXPECT_EQ(s.made.controller->ActiveActionState, GameController::Actions::Pet);
    EXPECT_EQ(s.Fridge()->_rt->anchoredPosition.x, s.Fridge()->defaultPosition.x);
}

INSTANTIATE_TEST_SUITE_P(Pets, RefusedFeed,
                         ::testing::Values(Refusal{"DogFoodForACat", "DogBone", false, false},
                                           Refusal{"Asleep", "CatFish", true, false},
                                           Refusal{"Dead", "CatFish", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FridgeSceneTest, DroppingOnNoPetKeepsTheFoodAndSetsTheModeBack) {
    ShopScene s({.food = {{"CatFish", 2}}, .pets = {HungryPet("BlackCat", "Tom")}});
    s.OpenFridge();
    UIFridgeItemDisplay* fish = s.Entry("CatFish");
    ASSERT_NE(fish, nullptr);
    const Vector2 emptyWall{440, 100};  // above the floor, between the window and the lamp
    s.DragTo(*fish, [&] { return emptyWall; });
    EXPECT_EQ(s.made.controller->ActiveActionState, GameController::Actions::Feed);
    EXPECT_EQ(fish->petToFeed, nullptr);
    s.Release(emptyWall);
    s.Frame();
    EXPECT_EQ(s.Inventory().FoodCount("CatFish"), 2);
    EXPECT_EQ(s.made.controller->ActiveActionState, GameController::Actions::Pet);
    EXPECT_EQ(s.Fridge()->draggableItemContainer->childCount(), 0u);
}

TEST(FridgeSceneTest, ClosingThePanelInTheMiddleOfADragPutsEverythingBack) {
    ShopScene s({.food = {{"CatFish", 2}}, .pets = {}});
    s.OpenFridge();
    UIFridgeItemDisplay* fish = s.Entry("CatFish");
    ASSERT_NE(fish, nullptr);
    s.DragTo(*fish, [] { return Vector2{440, 300}; });
    s.Frame({test::KeyDown(SDLK_ESCAPE)});
    s.Release({440, 300});
    s.Frames(2);
    EXPECT_FALSE(s.Fridge()->gameObject().activeSelf());
    EXPECT_EQ(s.made.controller->ActiveActionState, GameController::Actions::Pet);
    EXPECT_EQ(s.Inventory().FoodCount("CatFish"), 2);
    s.OpenFridge();
    EXPECT_EQ(s.Fridge()->_rt->anchoredPosition.x, s.Fridge()->defaultPosition.x)
        << "the next opening shows the panel in place";
    EXPECT_EQ(s.Fridge()->draggableItemContainer->childCount(), 0u);
}

// On a portrait phone the room is wider than the screen: a drag over the room moves the
// camera, a food dragged from the fridge does not.
TEST(FridgeSceneTest, TheCameraStaysWhileAFoodIsDragged) {
    ShopScene s({.food = {{"CatFish", 2}}, .pets = {}}, 540, 960);
    engine::Transform& camera = engine::Camera::main()->gameObject().transform();
    const float x = camera.position().x;
    const Vector2 from{400, 600}, to{100, 600};
    s.Press(from);
    for (int step = 1; step <= 10; ++step)
        s.MoveTo(from + (to - from) * (float(step) / 10));
    EXPECT_GT(camera.position().x, x + 1) << "the finger pulls the room along";
    s.Release(to);
    s.Frames(240);  // the camera glides back within the room

    s.OpenFridge();
    UIFridgeItemDisplay* fish = s.Entry("CatFish");
    ASSERT_NE(fish, nullptr);
    const float before = camera.position().x;
    s.DragTo(*fish, [&] { return Vector2{500, 500}; });
    EXPECT_EQ(s.made.controller->ActiveActionState, GameController::Actions::Feed);
    EXPECT_FLOAT_EQ(camera.position().x, before);
    s.Release({500, 500});
}

}  // namespace
