/*
 * Runs a GameController with its inventory and sleep switch in a small scene, and checks
 * droppings, the active care action, coins for care time, the night switch, the back button and
 * saving. pooAmount is how many droppings there should be and displayedPooAmount how many have
 * been shown; each frame closes that gap by at most one. The events are static and outlive a
 * scene, so a test that adds a listener removes it again by its token. The save tests call
 * Save::Reset so that the next read comes from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/Random.h"
#include "persistence/Save.h"
#include "support/ControllerScene.h"

namespace {

// A dropping needs no content here: the test finds droppings by the name of their root object,
// which this template does not set.
void EmptyDropping(engine::GameObject&) {}

TEST(GameControllerTest, BackloggedDroppingsAppearOnePerFrameInTheBand) {
    // A fixed seed makes the random positions the same on each run.
    engine::Random::InitState(5);
    ControllerScene s;
    s.controller->pooTemplate = EmptyDropping;
    s.controller->pooAmount = 5;
    for (int frame = 1; frame <= 7; ++frame) {
        s.Frame();
        // Frames 1 to 5 show one dropping each; frames 6 and 7 must add nothing, as min(6, 5) is
        // 5.
        EXPECT_EQ(s.controller->displayedPooAmount, std::min(frame, 5));
    }
    int droppings = 0;
    for (const auto& root : s.scene.roots()) {
        if (root->name() != "Poo") continue;
        ++droppings;
        engine::Vector2 p = root->transform().position();
        EXPECT_GE(p.x, -9.0f);
        EXPECT_LE(p.x, 9.0f);
        EXPECT_GE(p.y, -2.0f);
        EXPECT_LE(p.y, -0.5f);
    }
    EXPECT_EQ(droppings, 5);
}

// A pet's dropping when the count is already at its largest changes nothing (and is no
// overflow for the sanitizers to stop at).
TEST(GameControllerTest, TheDroppingsCountStopsAtItsLargestValue) {
    ControllerScene s;
    s.controller->pooAmount = std::numeric_limits<int>::max();
    s.controller->addPoo(1);
    EXPECT_EQ(s.controller->pooAmount, std::numeric_limits<int>::max());
    // A negative amount subtracts. The dropping refused above was not remembered, so the result is
    // exactly three below the largest value.
    s.controller->addPoo(-3);
    EXPECT_EQ(s.controller->pooAmount, std::numeric_limits<int>::max() - 3);
}

TEST(GameControllerTest, CleaningWhileOthersWaitKeepsTheGap) {
    ControllerScene s;
    s.controller->pooTemplate = EmptyDropping;
    s.controller->pooAmount = 4;
    s.Frame();
    s.Frame();
    // Four are due and two are shown. Cleaning lowers both counts, to 3 and 1, so two still wait;
    // the next two frames show them and the third adds nothing.
    s.controller->removePoo();  // one of the two shown is cleaned
    EXPECT_EQ(s.controller->pooAmount, 3);
    EXPECT_EQ(s.controller->displayedPooAmount, 1);
    s.Frame();
    s.Frame();
    s.Frame();
    EXPECT_EQ(s.controller->displayedPooAmount, 3) << "the two still waiting were shown";
    // With both counts at zero, a plain decrement would leave -1 and upset the gap between them.
    s.controller->pooAmount = 0;
    s.controller->displayedPooAmount = 0;
    s.controller->removePoo();
    EXPECT_EQ(s.controller->pooAmount, 0) << "nothing to clean does nothing";
}

TEST(GameControllerTest, ClickBathTwiceEndsInPetAndRaisesTwice) {
    ControllerScene s;
    std::vector<GameController::Actions> seen;
    auto token = GameController::OnActiveActionStatusChange.Add(
        [&](GameController::Actions a) { seen.push_back(a); });
    // The first press turns washing on and the second goes back to petting. Each press raises the
    // event once, with the new action.
    s.controller->ClickBath();
    s.controller->ClickBath();
    GameController::OnActiveActionStatusChange.Remove(token);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(seen, (std::vector{GameController::Actions::Wash, GameController::Actions::Pet}));
    EXPECT_EQ(s.controller->ActiveActionState, GameController::Actions::Pet);
}

TEST(GameControllerTest, CareTimeAddsUpAcrossPetsAndALongFramePaysOnce) {
    ControllerScene s;
    s.Frame();
    const int gold = s.inventory->Gold;
    // The time is set by hand because GetCoinForAcion adds the current deltaTime to one shared
    // sum: 2 + 0.5 + 0.5 reaches 3 on the third call.
    engine::Time::deltaTime = 2.0f;  // two seconds of stroking one pet
    EXPECT_FALSE(s.controller->GetCoinForAcion(1));
    engine::Time::deltaTime = 0.5f;  // a pause does not reset; another pet adds half a second
    EXPECT_FALSE(s.controller->GetCoinForAcion(1));
    EXPECT_TRUE(s.controller->GetCoinForAcion(1)) << "the sum reaches 3 s";
    EXPECT_EQ(s.inventory->Gold, gold + 1);
    // The sum starts again at 0, so this call brings it to 7. One coin is paid and the other 4
    // seconds are dropped, not carried over, as the counter check shows.
    engine::Time::deltaTime = 7.0f;  // a frame longer than 3 s
    EXPECT_TRUE(s.controller->GetCoinForAcion(1));
    EXPECT_EQ(s.inventory->Gold, gold + 2) << "one coin, not two";
    EXPECT_EQ(s.controller->goldForActionTimeCounter, 0);
}

TEST(GameControllerTest, NightSwitchTwiceRestoresAndRaisesTwice) {
    ControllerScene s;
    std::vector<bool> seen;
    auto token = SleepTrigger::OnSetPetsSleep.Add([&](bool v) { seen.push_back(v); });
    // Each call flips the value and raises the event with the new one: true, then false.
    s.sleepTrigger->DayNightChange();
    s.sleepTrigger->DayNightChange();
    SleepTrigger::OnSetPetsSleep.Remove(token);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(s.sleepTrigger->value);
}

TEST(GameControllerTest, BackButtonIsRaisedOnlyForListeners) {
    ControllerScene s;
    int backs = 0;
    s.controller->BackButton();  // nobody listens: nothing happens
    auto token = GameController::OnBackButton.Add([&] { ++backs; });
    s.controller->BackButton();
    GameController::OnBackButton.Remove(token);
    EXPECT_EQ(backs, 1);
}

}  // namespace

namespace {

TEST(GameControllerSaveTest, EveryFrameAndPauseWriteTheGameSave) {
    ControllerScene s;
    s.Frame();
    const std::string file = s.dataDir + "/.gamefiles/data.svgm";
    ASSERT_TRUE(std::filesystem::exists(file)) << "the first frame writes the save";
    // No frame runs after this change, so only the pause can bring 1234 to the file.
    s.inventory->Gold = 1234;
    s.scene.SendApplicationPause(true);  // a save was already written in this frame's Update
    Save::Reset();                       // forget what is held: read the file as a new run would
    auto save = Save::LoadGame();
    ASSERT_TRUE(save && save->playerData);
    EXPECT_EQ(save->playerData->Gold, 1234);
}

TEST(GameControllerSaveTest, ASecondStartReadsTheSameMoneyAndDroppings) {
    ControllerScene s;
    s.inventory->Gems = 77;
    s.controller->pooAmount = 3;
    s.sleepTrigger->value = true;
    // This frame writes the three values set above to the save.
    s.Frame();
    Save::Reset();
    // The scene of the next start, reading the same directory.
    engine::Scene next("Next");
    {
        // The three components are built together in one scope, and the controller ends up with
        // pointers to the other two, which the checks below go through.
        engine::BuildScope build(next);
        auto* object = next.CreateGameObject("GameController");
        object->AddComponent<SleepTrigger>();
        object->AddComponent<InventoryController>();
        object->AddComponent<GameController>();
    }
    auto* controller = next.FindObjectOfType<GameController>();
    EXPECT_EQ(controller->inventory->Gems, 77);
    // Gold was not touched in the first scene, so this is the amount it started with. Since a save
    // was found, this start no longer counts as the first.
    EXPECT_EQ(controller->inventory->Gold, 1000);
    EXPECT_EQ(controller->pooAmount, 3);
    EXPECT_TRUE(controller->sleepTrigger->value);
    EXPECT_FALSE(controller->inventory->firstEnterEver);
    next.Unload();
}

}  // namespace
