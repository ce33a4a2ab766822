// The main scene as the game builds it: what the player hears when tapping the room's things,
// stroking, washing and feeding the pets, through the sound effects player.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/MusicController.h"
#include "audio/SoundsController.h"
#include "controllers/GameController.h"
#include "core/InteractableComponent.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "inventory/InventoryController.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"
#include "pets/PetFood.h"
#include "pets/Poo.h"
#include "playmachine/PlayMachine.h"
#include "room/BathController.h"
#include "room/Fridge.h"
#include "room/LampController.h"
#include "room/Window.h"
#include "scenes/BaseScene.h"
#include "scenes/PooTemplate.h"
#include "support/SceneDriver.h"
#include "support/SdlEvents.h"
#include "support/TestClock.h"
#include "views/UIDailyReward.h"
#include "views/UIShelter.h"

namespace {

using engine::Vector2;

constexpr double kNoon = test::kNoon;

// An awake, hungry, healthy pet: it can be stroked, washed and fed.
std::shared_ptr<PetData> AwakePet(const std::string& species, const std::string& name, int n) {
    auto pet = std::make_shared<PetData>(species, name, false);
    pet->DateOfBirthTimestamp = pet->ID = kNoon - 86400 - n;
    pet->SatedTillTimestamp = kNoon - 3600;
    pet->AliveTillTimestamp = kNoon + 80000;
    pet->HappinesTillTimestamp = kNoon + 2000;
    pet->ClearTillTimestamp = kNoon + 3000;
    pet->LastPooTimestamp = kNoon - 600;
    pet->NextSleepCycleTimestamp = kNoon - 3600;
    return pet;
}

// The main scene on a screen wide enough to see the whole room, with a cat and a dog.
class RoomSoundsTest : public ::testing::Test, public test::MainScene {
protected:
    RoomSoundsTest()
        : MainScene({.food = {},
                     .pets = {AwakePet("BlackCat", "Tom", 1), AwakePet("ShibaDog", "Rex", 2)}},
                    {.width = 880, .height = 400, .seed = 5}) {
        Frames(3);
        made.petViews.shelter->Close();
        made.roomViews.dailyReward->Close();  // a new player's reward of the day covers the room
        Frames(10);
    }

    Vector2 OnScreen(const engine::Component& thing, Vector2 offset = {}) const {
        return engine::Camera::main()->WorldToScreenPoint(thing.transform().position() + offset);
    }
    // Holds the pointer on a pet for half a second, following it if it walks.
    void Hold(const PetController& pet) {
        Vector2 p = OnScreen(pet, {0, 0.3f});
        Frame({test::MouseMove(p.x, p.y), test::MouseButton(true, p.x, p.y)});
        for (int i = 0; i < 30; ++i) {
            p = OnScreen(pet, {0, 0.3f});
            Frame({test::MouseMove(p.x, p.y)});
        }
        Frame({test::MouseButton(false, p.x, p.y)});
    }
    PetController* Pet(const std::string& name) const {
        for (auto* pet : scene->FindObjectsOfType<PetController>())
            if (pet->Data && pet->Data->Name == name) return pet;
        return nullptr;
    }
    // The clip the sound effects player has played last, by name.
    std::string Heard() {
        Frames(6);  // past the pause before a sound replaces another
        const auto& clip = made.audio.sounds->source()->clip;
        return clip ? clip->name() : "";
    }
};

TEST_F(RoomSoundsTest, StrokingWashingAndFeedingThePetsSoundAsAPlayerExpects) {
    PetController* cat = Pet("Tom");
    PetController* dog = Pet("Rex");
    ASSERT_TRUE(cat && dog);
    Hold(*cat);
    EXPECT_EQ(Heard(), "purr") << "a stroked cat purrs";
    Hold(*dog);
    EXPECT_EQ(Heard(), "bark") << "a stroked dog barks";

    Tap(OnScreen(*made.room.bath));
    EXPECT_EQ(Heard(), "bath");
    made.audio.sounds->source()->Stop();
    Hold(*cat);
    EXPECT_EQ(Heard(), "bath") << "washing splashes";

    made.audio.sounds->source()->Stop();
    ASSERT_TRUE(dog->Food->FeedTheFood(1));
    EXPECT_EQ(Heard(), "eat") << "the meal is heard over the coins it pays";
}

TEST_F(RoomSoundsTest, TheRoomsMusicStreamsInALoopFromTheStart) {
    ASSERT_NE(made.audio.music, nullptr);
    engine::AudioSource* music = made.audio.music->source();
    ASSERT_TRUE(music && music->clip);
    EXPECT_EQ(music->clip->name(), "music");
    EXPECT_NE(music->clip->stream(), nullptr) << "streamed, not held whole in memory";
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(music->mute());
}

TEST_F(RoomSoundsTest, TappingTheFixturesPlaysTheirOwnSounds) {
    struct Case {
        const engine::Component* thing;
        const char* clip;
    };
    const Case cases[] = {{made.room.fridge, "fridge"},
                          {made.room.window, "window"},
                          {made.room.lamp, "lamp"},
                          {made.room.bath, "bath"},
                          {made.playMachine.machine, "playmachine"}};
    for (const Case& c : cases) {
        made.audio.sounds->source()->Stop();
        Tap(OnScreen(*c.thing));
        EXPECT_EQ(Heard(), c.clip);
    }
}

// Every tappable thing of the room carries a sound, and a dropping is mopped up audibly.
TEST_F(RoomSoundsTest, EveryTappableThingOfTheRoomHasASound) {
    auto tappables = scene->FindObjectsOfType<InteractableComponent>(/*includeInactive=*/true);
    ASSERT_GT(tappables.size(), 10u);
    for (InteractableComponent* thing : tappables)
        EXPECT_TRUE(thing->interactionSound) << thing->gameObject().name() << " is silent";
    engine::GameObject* dropping = scene->Instantiate(PooTemplate, {0, -2});
    auto* poo = dropping->GetComponent<Poo>();
    ASSERT_TRUE(poo && poo->interactionSound);
    EXPECT_EQ(poo->interactionSound->name(), "mop");
}

}  // namespace
