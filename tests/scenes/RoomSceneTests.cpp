// The whole room as the main scene builds it, driven through the real input path and drawn
// off-screen: day, a tap on the window, night, a tap on the lamp, day again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "controllers/FloatingCameraComponent.h"
#include "controllers/GameController.h"
#include "controllers/PlayerInput.h"
#include "core/ContentLibrary.h"
#include "core/ResourcesProvider.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/ColorFilter.h"
#include "engine/Input.h"
#include "engine/Light2D.h"
#include "engine/Log.h"
#include "engine/OffscreenRenderer.h"
#include "engine/PhysicsWorld.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "inventory/InventoryController.h"
#include "room/BathController.h"
#include "room/DeliveryBox.h"
#include "room/EditItemIcon.h"
#include "room/FlatComponent.h"
#include "room/Fridge.h"
#include "room/ImprovableItem.h"
#include "room/LampController.h"
#include "room/RoomLayout.h"
#include "room/RoomLightController.h"
#include "room/SleepTrigger.h"
#include "room/VolumeController.h"
#include "room/Window.h"
#include "scenes/RoomTemplate.h"
#include "support/SceneDriver.h"
#include "support/SdlEvents.h"

namespace {

using engine::Color;
using engine::Vector2;

// The main scene's room with a camera like the game's (ten units high: 54 pixels per unit at
// 540x960, the centre at 270,480), the input reader and the controller object.
class RoomScene : public test::SceneDriver {
public:
    // The shared catalogues and the items' run state are emptied before Load, so the room is built
    // from a fresh start whatever an earlier test in the same process left behind.
    RoomScene() : SceneDriver({540, 960, 3, test::kMidnight}) {
        ContentLibrary::Clear();
        ResourcesProvider::Clear();
        ItemsController::ForgetRun();
        Load("RoomTestScene", [this](engine::Scene& s) { Build(s); });
    }
    // The run state outlives the scene object, so it is forgotten again here for the sake of tests
    // that do not use this class.
    ~RoomScene() override { ItemsController::ForgetRun(); }

    // The order matters at the end: BuildRoom takes the GameController, so the controller object
    // must have its components first. The raw pointers kept here are never deleted by this class
    // and are of use only while the scene lives.
    void Build(engine::Scene& s) {
        auto* cameraObject = s.CreateGameObject("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        cameraObject->AddComponent<FloatingCameraComponent>();
        s.CreateGameObject("Input")->AddComponent<PlayerInput>();
        auto* controller = s.CreateGameObject("GameController");
        sleepTrigger = controller->AddComponent<SleepTrigger>();
        controller->AddComponent<InventoryController>();
        game = controller->AddComponent<GameController>();
        room = BuildRoom(s, game);
    }

    // A press and a release on a world point, as a finger would tap it.
    void TapWorld(Vector2 world) { Tap(camera->WorldToScreenPoint(world)); }
    // Coordinates are screen pixels, not world units. A type other than SDL_MOUSEBUTTONDOWN gives
    // a release.
    static SDL_Event Button(Uint32 type, Vector2 at) {
        return test::MouseButton(type == SDL_MOUSEBUTTONDOWN, at.x, at.y);
    }
    // Draws the frame; writes it beside the tests when a file name is given.
    std::unique_ptr<engine::OffscreenRenderer> Draw(const std::string& file = "") {
        // Each call makes its own picture, so a test can keep the day's and compare it with a
        // later one. The size equals the screen given in the constructor, which lets points from
        // WorldToScreenPoint serve directly as pixel positions.
        auto target = std::make_unique<engine::OffscreenRenderer>(540, 960);
        engine::Graphics graphics = target->graphics();
        engine::SceneManager::Render(graphics);
        if (!file.empty()) target->SavePng(std::string(QUILLO_BINARY_DIR) + "/" + file);
        return target;
    }

    // Null until Build has filled them in.
    engine::Camera* camera = nullptr;
    SleepTrigger* sleepTrigger = nullptr;
    GameController* game = nullptr;
    RoomObjects room;
};

// The average colour of a square of pixels around a world point.
Color Average(const engine::OffscreenRenderer& picture, const engine::Camera& camera, Vector2 world,
              int half = 6) {
    // The square has 2 * half + 1 pixels a side: the default 6 averages 13 x 13 = 169 pixels, and
    // 3 averages 49, for small targets such as the window's sky.
    Vector2 p = camera.WorldToScreenPoint(world);
    Color sum(0, 0, 0, 0);
    int n = 0;
    for (int y = int(p.y) - half; y <= int(p.y) + half; ++y)
        for (int x = int(p.x) - half; x <= int(p.x) + half; ++x, ++n)
            sum = {sum.r + picture.PixelAt(x, y).r, sum.g + picture.PixelAt(x, y).g,
                   sum.b + picture.PixelAt(x, y).b, 1};
    // Only the colour channels are averaged; alpha is set to 1.
    return {sum.r / n, sum.g / n, sum.b / n, 1};
}
// A plain mean that ignores alpha: (0.9, 0.6, 0.3) gives 0.6.
float Brightness(Color c) {
    return (c.r + c.g + c.b) / 3;
}

TEST(RoomSceneTest, EveryPieceIsInsideTheRoomAndFindsItsStyles) {
    // Declared before the scene, so that it also catches what is logged while the room is being
    // built.
    engine::LogCapture log;
    RoomScene s;
    s.Frame();
    EXPECT_FALSE(log.Contains("GetItemDataContainerFor > No item with name"))
        << "every piece bears its asset's name";
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::Log::Level::Error) << line.text;
    EXPECT_EQ(s.game->itemsController, s.room.itemsController);
    EXPECT_EQ(s.game->pooParent, FlatComponent::_->FlatItemsContainer);
    ASSERT_EQ(s.room.furniture.size(), ItemsController::GetAllItems().size());
    std::set<std::string> names;
    for (ImprovableItem* item : s.room.furniture) {
        SCOPED_TRACE(item->gameObject().name());
        names.insert(item->gameObject().name());
        // This has to be an ASSERT, because the following check dereferences the pointer.
        ASSERT_NE(item->DataAndSO, nullptr);
        EXPECT_EQ(item->_sr->sprite, item->DataAndSO->sprite());
        // The argument true includes inactive objects; boxes and icons stay hidden until a
        // delivery or the edit mode.
        EXPECT_NE(item->gameObject().GetComponentInChildren<DeliveryBox>(true), nullptr);
        EXPECT_NE(item->gameObject().GetComponentInChildren<EditItemIcon>(true), nullptr);
    }
    EXPECT_TRUE(names.count("Lamp"));
    EXPECT_EQ(s.room.lamp->_improvable->gameObject().name(), "Lamp");
    // Everything drawn lies between the room's walls and within the height the game's camera
    // frames (the floor may reach a little below the screen's bottom).
    const auto layout = RoomLayout::Shipped();
    const float half = layout->HalfWidth();
    // The layout gives the camera's centre and full height, so half the height is added for the
    // top edge and subtracted for the bottom.
    const float top = layout->camera.y + layout->camera.height / 2;
    const float bottom = layout->camera.y - layout->camera.height / 2;
    // Hidden renderers are checked too, so a piece that appears only later must also fit.
    for (auto* renderer : s.scene->FindObjectsOfType<engine::SpriteRenderer>(true)) {
        if (!renderer->sprite) continue;
        SCOPED_TRACE(renderer->gameObject().name());
        Vector2 centre = renderer->transform().position();
        Vector2 pixels = renderer->sprite->pixelSize();
        // A sprite's longer side spans lossyScale().x world units and the other side keeps the
        // proportion. A 200 x 100 sprite at scale 3 has a half extent of 1.5 by 0.75, which is
        // then laid off on both sides of the centre.
        float longer = std::max(pixels.x, pixels.y);
        Vector2 extent = Vector2{pixels.x / longer, pixels.y / longer} *
                         renderer->transform().lossyScale().x * 0.5f;
        EXPECT_GE(centre.x - extent.x, -half - 0.01f);
        EXPECT_LE(centre.x + extent.x, half + 0.01f);
        EXPECT_GE(centre.y - extent.y, bottom - 0.21f);
        EXPECT_LE(centre.y + extent.y, top + 0.01f);
    }
}

TEST(RoomSceneTest, PetsWalkInFrontOfTheWallFurnitureAndBehindTheToys) {
    RoomScene s;
    s.Frame();
    // An unknown name records a failure and returns 0, which the strict comparisons below reject
    // as well: 0 is neither less than 0 nor greater than 30.
    auto order = [&](const std::string& name) {
        for (ImprovableItem* item : s.room.furniture)
            if (item->gameObject().name() == name) return item->_sr->sortingOrder;
        ADD_FAILURE() << name;
        return 0;
    };
    const int pet = 0;  // the pets draw at the default order
    for (const char* behind : {"Couch", "PetBed", "Screen", "Plant", "Lamp", "Picture", "Clock"})
        EXPECT_LT(order(behind), pet) << behind;
    EXPECT_GT(order("Toy"), pet + 30) << "in front of a pet and its hearts";
    EXPECT_LT(s.room.bath->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder, pet);
}

TEST(RoomSceneTest, TheWindowTheLampAndTheBathAreWhatATapThereReaches) {
    RoomScene s;
    s.Frame();
    auto& physics = s.scene->System<engine::PhysicsWorld>();
    // The element type is spelled out because the four pointers have different types, from which a
    // bare braced list could not be deduced.
    for (engine::Component* fixture : std::initializer_list<engine::Component*>{
             s.room.window, s.room.lamp, s.room.bath, s.room.fridge}) {
        SCOPED_TRACE(fixture->gameObject().name());
        // Asking for the object at the fixture's own centre also shows that no other collider,
        // such as a neighbouring piece's, is returned there instead.
        engine::Collider2D* hit = physics.OverlapPoint(fixture->transform().position());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(&hit->gameObject(), &fixture->gameObject());
    }
}

TEST(RoomSceneTest, DayNightAndDayAgainByTappingTheWindowThenTheLamp) {
    RoomScene s;
    s.Frames(5);
    Vector2 wall{-2.4f, 1.2f};  // bare wall at the left, below the window, away from the lamp
    // This point follows the window when the layout changes; the other three are fixed world
    // positions and have to be moved by hand.
    Vector2 sky = s.room.window->transform().position() + Vector2{-0.5f, 0.55f};
    Vector2 lampSide{1.2f, 2.3f};     // wall just below the lamp
    Vector2 windowSide{-1.6f, 1.0f};  // wall just below the window

    auto day = s.Draw("room-day.png");
    // The scene is started with kMidnight and still begins as day: what counts here is the
    // trigger's value, which the taps change.
    EXPECT_FALSE(s.sleepTrigger->value);
    ASSERT_NE(s.room.lamp->glow, nullptr);
    EXPECT_FALSE(s.room.lamp->glow->activeSelf()) << "no glow by day";
    Color dayWall = Average(*day, *s.camera, wall);
    Color daySky = Average(*day, *s.camera, sky, 3);
    EXPECT_GT(dayWall.r, dayWall.b) << "a warm wall by day";
    EXPECT_GT(daySky.b, 0.6f) << "a blue sky in the window";

    s.TapWorld(s.room.window->transform().position());
    s.Frames(10);
    EXPECT_TRUE(s.sleepTrigger->value);
    EXPECT_TRUE(s.room.lamp->glow->activeSelf()) << "the lamp glows at night";
    auto night = s.Draw("room-night.png");
    Color nightWall = Average(*night, *s.camera, wall);
    // A ratio to the day's picture, not a fixed level: a day wall of 0.7 must fall below 0.42.
    EXPECT_LT(Brightness(nightWall), Brightness(dayWall) * 0.6f);
    // Dividing blue by red cancels plain dimming, so a wall that only got darker would not pass;
    // the tint itself must shift.
    EXPECT_GT(nightWall.b / nightWall.r, dayWall.b / dayWall.r) << "the blue night filter";
    EXPECT_GT(Brightness(Average(*night, *s.camera, lampSide)),
              Brightness(Average(*night, *s.camera, {-5.0f, 4.8f})) * 1.5f)
        << "the lamp lights the wall around it";
    EXPECT_LT(Brightness(Average(*night, *s.camera, sky, 3)), Brightness(daySky) * 0.4f)
        << "a night sky";
    // Compared with exactly 0, so any fading has to be finished within the ten frames above.
    EXPECT_EQ(s.room.roomLight->windows.front()->intensity, 0);

    s.TapWorld(s.room.lamp->transform().position());
    s.Frames(10);
    EXPECT_FALSE(s.sleepTrigger->value);
    EXPECT_FALSE(s.room.lamp->glow->activeSelf());
    auto again = s.Draw("room-day-again.png");
    Color againWall = Average(*again, *s.camera, wall);
    // The tolerance of 0.02 is about five steps of an 8-bit channel.
    EXPECT_NEAR(againWall.r, dayWall.r, 0.02f);
    EXPECT_NEAR(againWall.b, dayWall.b, 0.02f);
    EXPECT_GT(Brightness(Average(*again, *s.camera, windowSide)),
              Brightness(Average(*again, *s.camera, {4.0f, 4.8f})) * 0.98f);
}

TEST(RoomSceneTest, TheBathFoamsExactlyWhileWashingIsOn) {
    RoomScene s;
    s.Frame();
    engine::GameObject* foam = s.room.bath->foam;
    ASSERT_NE(foam, nullptr);
    EXPECT_FALSE(foam->activeSelf());
    const Vector2 bath = s.room.bath->transform().position();
    // The camera must move before the tap, since TapWorld converts the world point with the
    // camera's position at that moment.
    s.camera->transform().localPosition = {bath.x, 0};  // dragged to the bath, as a player would
    s.TapWorld(bath);
    ASSERT_EQ(s.game->ActiveAction(), GameController::Actions::Wash);
    EXPECT_TRUE(foam->activeSelf());
    s.TapWorld(bath);
    EXPECT_NE(s.game->ActiveAction(), GameController::Actions::Wash);
    EXPECT_FALSE(foam->activeSelf());
    // Washing is switched on a third time so that the last step has foam to remove.
    s.TapWorld(bath);
    EXPECT_TRUE(foam->activeSelf());
    // No frame runs between this call and the check, so the foam must vanish within the call and
    // not at a later update.
    s.game->SetActionsDefault();  // washing ends elsewhere (a food is dragged out, say)
    EXPECT_FALSE(foam->activeSelf());
}

}  // namespace

namespace {

// The delivery boxes that are shown now.
std::vector<DeliveryBox*> ShownBoxes(engine::Scene& scene) {
    // The search includes inactive boxes and then filters them. The hierarchy is tested first, so
    // _sr is read only on active boxes.
    std::vector<DeliveryBox*> shown;
    for (DeliveryBox* box : scene.FindObjectsOfType<DeliveryBox>(true))
        if (box->gameObject().activeInHierarchy() && box->_sr->enabled()) shown.push_back(box);
    return shown;
}

TEST(RoomSceneTest, ARewardedStyleArrivesInABoxThatATapUnpacks) {
    RoomScene s;
    s.Frame();
    // A fixed seed makes the random choice repeatable; the checks below do not depend on which
    // piece wins.
    engine::Random::InitState(3);
    ASSERT_TRUE(s.game->itemsController->IsItemToImprove());
    s.game->itemsController->ImproveRandomItem();
    std::vector<DeliveryBox*> shown = ShownBoxes(*s.scene);
    // Guards front(), which must not be called on an empty vector.
    ASSERT_EQ(shown.size(), 1u);
    DeliveryBox* box = shown.front();
    ImprovableItem* item = box->item;
    ASSERT_EQ(item->DataAndSO->GetInBoxIds().size(), 1u);
    // Copied before the tap, because unpacking is expected to change which styles are still in a
    // box.
    std::string won = item->DataAndSO->GetInBoxIds().front();
    // Bring the piece into view, as the player would by dragging the room.
    s.camera->transform().localPosition = {box->transform().position().x, 0};
    s.TapWorld(box->transform().position());
    EXPECT_TRUE(item->DataAndSO->IsPlaced(won));
    EXPECT_EQ(item->_sr->sprite, item->DataAndSO->sprite());
    EXPECT_TRUE(ShownBoxes(*s.scene).empty());
    // The box already stopped being shown right after the tap; its object is given these frames to
    // become inactive.
    s.Frames(125);
    EXPECT_FALSE(box->gameObject().activeSelf());
}

TEST(RoomSceneTest, TheEditButtonShowsTheIconsAndATapOnOneAsksForItsStyles) {
    RoomScene s;
    s.Frame();
    std::vector<bool> modes;
    // Both callbacks write to local vectors by reference while the events are static, so the
    // tokens must be removed before those vectors go.
    auto modeToken = ItemsController::OnEditModeSwitch.Add([&](bool on) { modes.push_back(on); });
    std::vector<ImprovableItem*> asked;
    auto clickToken = EditItemIcon::OnEditClick.Add([&](ImprovableItem* i) { asked.push_back(i); });
    auto* button = s.room.editButton->GetComponent<engine::ui::RectTransform>();
    SDL_FRect r = button->screenRect();
    // The button's rectangle is already in screen pixels, so its centre needs no camera
    // conversion: x 20 and width 80 give 60.
    Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
    s.Frame({RoomScene::Button(SDL_MOUSEBUTTONDOWN, centre)});
    s.Frame({RoomScene::Button(SDL_MOUSEBUTTONUP, centre)});
    ImprovableItem* bed = nullptr;
    for (ImprovableItem* item : s.room.furniture)
        if (item->gameObject().name() == "PetBed") bed = item;
    ASSERT_NE(bed, nullptr);
    EditItemIcon* icon = bed->gameObject().GetComponentInChildren<EditItemIcon>(true);
    EXPECT_TRUE(icon->gameObject().activeInHierarchy());
    s.TapWorld(icon->transform().position());
    // A second press on the same button leaves the edit mode again.
    s.Frame({RoomScene::Button(SDL_MOUSEBUTTONDOWN, centre)});
    s.Frame({RoomScene::Button(SDL_MOUSEBUTTONUP, centre)});
    ItemsController::OnEditModeSwitch.Remove(modeToken);
    EditItemIcon::OnEditClick.Remove(clickToken);
    // Exactly two switches are expected, so the tap on the icon in between must not change the
    // mode.
    EXPECT_EQ(modes, (std::vector<bool>{true, false}));
    EXPECT_EQ(asked, std::vector<ImprovableItem*>{bed});
    EXPECT_FALSE(icon->gameObject().activeInHierarchy());
}

}  // namespace
