/*
 * Puts a window, a lamp, a bath and a fridge into one scene and checks how they answer taps, and
 * that lights, window picture and colour filter follow one shared day-or-night flag. A test calls
 * Build, which makes a RoomWorld, has AddFixtures add the objects while the scene is being built,
 * and runs one frame. The tests then call the Interaction methods directly, so no touch input
 * takes part. The fixture's raw pointers refer to objects of that world's scene and are good only
 * until world is reset.
 */
#include <gtest/gtest.h>

#include "RoomTestContent.h"
#include "RoomWorld.h"
#include "engine/AudioClip.h"
#include "engine/ColorFilter.h"
#include "engine/Light2D.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "room/BathController.h"
#include "room/Fridge.h"
#include "room/ImprovableItem.h"
#include "room/LampController.h"
#include "room/RoomLightController.h"
#include "room/VolumeController.h"
#include "room/Window.h"
#include "ui/UIAbstractView.h"

namespace {

using engine::Color;
using test::RoomWorld;

// The fridge panel as the views open it: over what is shown.
class FoodPanel final : public UIAbstractView {
public:
    void AwakeAction() override {}
    void Open() override { DefaultOpen(Behaviour::OverCurrent); }
    void Close() override { DefaultClose(); }
};

// The day-and-night fixtures of the room, built into one scene.
class RoomFixturesTest : public ::testing::Test {
protected:
    // The files must be there before Build, because AddFixtures loads pictures and the particle
    // preset straight away. The day and night pictures have the same content and differ only by
    // name.
    void SetUp() override {
        content.WriteFurniture("Lamp", {"lamp-a", "lamp-b", "lamp-c"});
        content.CopyShippedAsset("particles/bubbles.json");
        content.CopyShippedAsset("art/bubbles.svg");
        content.WritePicture("art/day");
        content.WritePicture("art/night");
    }

    void Build(bool night = false) {
        // The flag is set after AddFixtures has run and before the first frame, so the fixtures
        // take up day or night in that frame. The new world is made before an old one is released,
        // so a test that builds twice resets world in between.
        world = std::make_unique<RoomWorld>([this](RoomWorld& w) { AddFixtures(w); }, night);
        world->Frame();
    }
    // Runs inside the RoomWorld constructor, when the member world is not yet set; that is why it
    // works through w.
    void AddFixtures(RoomWorld& w) {
        engine::Scene& scene = w.scene;
        engine::GameObject* windowObject = scene.CreateGameObject("Window");
        windowObject->AddComponent<engine::SpriteRenderer>();
        window = windowObject->AddComponent<Window>();
        window->day = RoomWorld::Picture("art/day");
        window->night = RoomWorld::Picture("art/night");
        // ExpectRoomIn compares sprite pointers, so with one shared sprite for both pictures it
        // could not tell day from night.
        ASSERT_TRUE(window->day && window->night && window->day != window->night);

        lampItem = w.AddFurniture("Lamp");
        // Sits on the same object as the furniture item and its renderer; the tap test checks that
        // the lamp has found both.
        lamp = lampItem->gameObject().AddComponent<LampController>();

        engine::GameObject* lights = scene.CreateGameObject("Lights");
        roomLight = lights->AddComponent<RoomLightController>();
        roomLight->global =
            scene.CreateGameObject("Global", lights)->AddComponent<engine::Light2D>();
        // Two lamp lights, so a controller that sets just the first of its list fails.
        for (int i = 0; i < 2; ++i)
            roomLight->points.push_back(
                scene.CreateGameObject("LampLight", lights)->AddComponent<engine::Light2D>());
        roomLight->windows.push_back(
            scene.CreateGameObject("Daylight", lights)->AddComponent<engine::Light2D>());

        engine::GameObject* volume = scene.CreateGameObject("Volume");
        filter = volume->AddComponent<engine::ColorFilter>();
        volume->AddComponent<VolumeController>();

        fridge = scene.CreateGameObject("Fridge")->AddComponent<Fridge>();
        panel = scene.CreateGameObject("FridgeSidebar")->AddComponent<FoodPanel>();
        fridge->fridgeSidebarUI = panel;

        engine::GameObject* bathObject = scene.CreateGameObject("Bath");
        bath = bathObject->AddComponent<BathController>();
        bath->bubles =
            scene.CreateGameObject("Bubbles", bathObject)->AddComponent<engine::ParticleSystem>();
        bath->bubles->LoadPreset("particles/bubbles");
    }
    // The room as it must look by day or by night.
    void ExpectRoomIn(bool night) {
        // By night the global light drops from 0.9 to 0.2, the lamp lights go from 0 to 0.8, the
        // daylight from 0.1 to 0, and the filter turns from white to a bluish tint.
        EXPECT_EQ(world->sleepTrigger->value, night);
        EXPECT_EQ(window->_sr->sprite, RoomWorld::Picture(night ? "art/night" : "art/day"));
        EXPECT_FLOAT_EQ(roomLight->global->intensity, night ? 0.2f : 0.9f);
        for (auto* light : roomLight->points)
            EXPECT_FLOAT_EQ(light->intensity, night ? 0.8f : 0.0f);
        for (auto* light : roomLight->windows)
            EXPECT_FLOAT_EQ(light->intensity, night ? 0.0f : 0.1f);
        EXPECT_EQ(filter->color, night ? Color(0.825f, 0.8f, 1, 1) : Color::White());
    }

    test::ScratchContent content;
    // Declared after content, so it is destroyed first, while the scratch folders still exist.
    std::unique_ptr<RoomWorld> world;
    Window* window = nullptr;
    ImprovableItem* lampItem = nullptr;
    LampController* lamp = nullptr;
    RoomLightController* roomLight = nullptr;
    engine::ColorFilter* filter = nullptr;
    BathController* bath = nullptr;
    Fridge* fridge = nullptr;
    FoodPanel* panel = nullptr;
};

TEST_F(RoomFixturesTest, TheRoomStartsInTheStoredDayOrNight) {
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        Build(night);
        ExpectRoomIn(night);
        world.reset();
    }
}

TEST_F(RoomFixturesTest, TappingTheWindowOrTheLampSwitchesDayAndNight) {
    Build();
    std::vector<bool> announced;
    // Added after Build, so the list holds what the taps announce and nothing from the start of
    // the room.
    auto token = SleepTrigger::OnSetPetsSleep.Add([&](bool v) { announced.push_back(v); });
    window->InteractionStart();
    ExpectRoomIn(true);
    lamp->InteractionStart();
    ExpectRoomIn(false);
    lamp->InteractionStart();
    ExpectRoomIn(true);
    window->InteractionStart();
    ExpectRoomIn(false);
    // The later phases of a touch must not switch again: the room stays in day and the list gets
    // no fifth entry.
    window->InteractionInProgress();
    window->InteractionEnd();
    lamp->InteractionInProgress();
    lamp->InteractionEnd();
    ExpectRoomIn(false);
    // The event is static and the handler refers to a local list, so it has to be removed before
    // the test returns.
    SleepTrigger::OnSetPetsSleep.Remove(token);
    // Four taps starting from day: night, day, night, day.
    EXPECT_EQ(announced, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(lamp->_improvable, lampItem);
    EXPECT_EQ(lamp->_sr, lampItem->_sr);
}

TEST_F(RoomFixturesTest, BubblesRiseOnlyWhileWashing) {
    Build();
    bath->InteractionStart();
    EXPECT_EQ(world->controller->ActiveActionState, GameController::Actions::Wash);
    EXPECT_TRUE(bath->bubles->isPlaying());
    // About thirty frames, enough for the emitter to have bubbles out.
    world->Run(0.5f);
    EXPECT_GT(bath->bubles->particleCount(), 0);
    bath->InteractionStart();
    EXPECT_EQ(world->controller->ActiveActionState, GameController::Actions::Pet);
    EXPECT_FALSE(bath->bubles->isEmitting());
    // Washing starts a third time so that something other than a tap on the bath can end it.
    bath->InteractionStart();
    world->controller->SetActionsFeeding();  // a food dragged from the fridge ends washing
    EXPECT_FALSE(bath->bubles->isEmitting());
    // Ending the touch must leave the feeding state as it is, and not fall back to petting or
    // washing.
    bath->InteractionInProgress();
    bath->InteractionEnd();
    EXPECT_EQ(world->controller->ActiveActionState, GameController::Actions::Feed);
}

TEST_F(RoomFixturesTest, TappingTheFridgeOpensItsPanelAndTappingAgainClosesIt) {
    Build();
    // Nobody has closed the panel here; it is already hidden after the first frame.
    EXPECT_FALSE(panel->gameObject().activeSelf());
    fridge->InteractionStart();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    fridge->InteractionInProgress();
    fridge->InteractionEnd();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    fridge->InteractionStart();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    fridge->fridgeSidebarUI = nullptr;
    engine::LogCapture log;
    fridge->InteractionStart();
    EXPECT_TRUE(log.Contains("Fridge: no fridge panel in the scene"));
}

TEST_F(RoomFixturesTest, ATapPlaysTheFixturesSoundWhenItHasOne) {
    Build();
    std::vector<std::shared_ptr<engine::AudioClip>> played;
    auto token = InteractableComponent::OnSoundTriggeredByInteraction.Add(
        [&](std::shared_ptr<engine::AudioClip> clip) { played.push_back(clip); });
    window->InteractionStart();
    bath->InteractionStart();
    // Even a null clip would be recorded, so an empty list shows that the event is not raised at
    // all without a sound.
    EXPECT_TRUE(played.empty()) << "no sound set";
    auto click = engine::AudioClip::Load(QUILLO_SOURCE_DIR "/assets/sounds/click.ogg");
    ASSERT_TRUE(click);
    window->interactionSound = click;
    lamp->interactionSound = click;
    bath->interactionSound = click;
    fridge->interactionSound = click;
    window->InteractionStart();
    lamp->InteractionStart();
    // The bath has been washing since the silent tap above, so this one ends it; the sound is
    // expected either way.
    bath->InteractionStart();
    fridge->InteractionStart();
    window->InteractionInProgress();
    window->InteractionEnd();
    InteractableComponent::OnSoundTriggeredByInteraction.Remove(token);
    // One sound for each of the four starts; the window's InProgress and End add none.
    EXPECT_EQ(played.size(), 4u);
}

}  // namespace
