/*
 * Checks how feeding, stroking and washing change a pet's needs and pay gold, and when feeding is
 * refused. Needs are stored as deadlines and shown as levels that a frame works out from the
 * clock, so tests run a frame before they read a level. Frames are 1/60 s unless a length is
 * given, and the expected coins and steps follow from counting them.
 */
#include <gtest/gtest.h>

#include "PetWorld.h"
#include "core/GameConfigRepo.h"
#include "engine/Log.h"
#include "pets/PetFood.h"
#include "pets/PetHappines.h"
#include "pets/PetHygiene.h"
#include "pets/PetSleep.h"

namespace {

constexpr double kSated = GameConfigRepo::satedDuration;

// Levels are fractions of a full meal's time: 1 is full, 0 is hungry now and a negative value is
// overdue.
struct CappedFeedCase {
    const char* name;
    double levelBefore;
    double levelAfter;
};

class CappedFeeding : public ::testing::TestWithParam<CappedFeedCase> {};

TEST_P(CappedFeeding, EndsAtTheRaisedLevelButNeverPastFull) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    ASSERT_NE(pet, nullptr);
    const double now = w.clock->Now();
    pet->Data->SatedTillTimestamp = now + GetParam().levelBefore * kSated;
    ASSERT_TRUE(pet->Food->Feed(*PetWorld::Food(PetType::Cat, 0.5f)));
    w.Frame();
    EXPECT_NEAR(pet->Data->HungryPersent, GetParam().levelAfter, 1e-6);
    EXPECT_DOUBLE_EQ(pet->Data->AliveTillTimestamp - pet->Data->SatedTillTimestamp,
                     GameConfigRepo::aliveDuration);
}

INSTANTIATE_TEST_SUITE_P(Levels, CappedFeeding,
                         ::testing::Values(CappedFeedCase{"AlmostFullIsCapped", 0.8, 1.0},
                                           CappedFeedCase{"LongOverdueRestartsFromEmpty", -2.0,
                                                          0.5},
                                           CappedFeedCase{"HalfFullGetsTheWholeMeal", 0.25, 0.75}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PetCareTest, AMealLogsThePetAndPaysItsCareTimeOnce) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace("BlackCat", "Luna");
    engine::LogCapture log;
    const int gold = w.inventory->Gold;
    // Care pays a coin per 3 s. From 2.99, one frame of 1/60 s passes that mark, and no frame runs
    // before the check, so Feed itself must add the time and pay.
    w.controller->goldForActionTimeCounter = 2.99f;
    w.controller->SetActionsFeeding();
    EXPECT_TRUE(pet->Food->Feed(*PetWorld::Food(PetType::Cat, 0.5f)));
    EXPECT_TRUE(log.Contains("PET Luna"));
    EXPECT_EQ(w.inventory->Gold, gold + 1) << "the meal's frame of care completes a coin";
    EXPECT_EQ(w.controller->ActiveActionState, GameController::Actions::Pet)
        << "the feeding mode ends with the meal";
    EXPECT_TRUE(pet->Food->IsEating());
    w.Frames(80);  // 1.33 s
    EXPECT_FALSE(pet->Food->IsEating()) << "a meal lasts 1.3 s";
}

enum class Refusal { WrongKind, WithinTheMeal, Asleep, Dead };

std::string RefusalName(Refusal r) {
    // Indexed by the enum's value, so the names must stay in the order of Refusal.
    const char* names[] = {"WrongKind", "WithinTheMeal", "Asleep", "Dead"};
    return names[int(r)];
}

class RefusedFeed : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedFeed, ReturnsFalseAndChangesNoNeed) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    auto catFood = PetWorld::Food(PetType::Cat, 0.5f);
    auto dogFood = PetWorld::Food(PetType::Dog, 0.5f, "Bone");
    const FoodItemSO* food = catFood.get();
    // WrongKind alone changes the food. The other cases offer food the cat would eat, so the
    // refusal must come from the pet's state.
    switch (GetParam()) {
        case Refusal::WrongKind:
            food = dogFood.get();
            break;
        case Refusal::WithinTheMeal:
            ASSERT_TRUE(pet->Food->Feed(*catFood));
            w.Frames(60);  // 1 s of the 1.3 s meal
            break;
        case Refusal::Asleep:
            w.night->DayNightChange();
            w.Frame();
            ASSERT_TRUE(pet->Sleep->IsCurrentlySleeping());
            break;
        case Refusal::Dead:
            w.Away(GameConfigRepo::aliveDuration + 1);
            ASSERT_TRUE(pet->Data->IsX_X);
            break;
    }
    // Copied after the setup, because the first meal in WithinTheMeal moves the deadlines too.
    const PetData before = *pet->Data;
    EXPECT_FALSE(pet->Food->Feed(*food));
    EXPECT_EQ(pet->Data->SatedTillTimestamp, before.SatedTillTimestamp);
    EXPECT_EQ(pet->Data->AliveTillTimestamp, before.AliveTillTimestamp);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedFeed,
                         ::testing::Values(Refusal::WrongKind, Refusal::WithinTheMeal,
                                           Refusal::Asleep, Refusal::Dead),
                         [](const auto& info) { return RefusalName(info.param); });

TEST(PetCareTest, TenSecondsOfStrokingFillHappinessAndPayAGoldEveryThreeSeconds) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    const int gold = w.inventory->Gold;
    w.Press(pet);
    w.Frames(101, 0.1f);  // the first frame only starts the press
    EXPECT_TRUE(pet->Happines->IsPetting);
    EXPECT_NEAR(pet->Data->HappinesPersent, 1.0, 1e-3) << "100 steps of 1/100";
    // The 100 steps of 0.1 s make 10 s: coins at 3, 6 and 9 s, with 1 s carried over. The next 3.5
    // s bring that to 4.5 s, enough for one more.
    EXPECT_EQ(w.inventory->Gold, gold + 3);
    w.Frames(35, 0.1f);  // three and a half seconds more
    EXPECT_DOUBLE_EQ(pet->Data->HappinesPersent, 1.0) << "stroking never passes full";
    EXPECT_EQ(w.inventory->Gold, gold + 4) << "and still pays for the care";
    w.Release();
    w.Frame();
    EXPECT_FALSE(pet->Happines->IsPetting);
}

TEST(PetCareTest, WashingPaysOnlyOnTheFramesThatTakeAStep) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    const int gold = w.inventory->Gold;
    w.controller->ClickBath();
    w.Press(pet);
    // At 60 frames a second the 0.1 s delay lets a step through every 7th frame: 6 s of
    // washing take about 51 steps of 1/100, but count only 51 frames of care, under a second.
    w.Frames(361);
    EXPECT_TRUE(pet->Hygiene->IsWashing);
    EXPECT_FALSE(pet->Happines->IsPetting) << "the bath mode does not stroke";
    EXPECT_GT(pet->Data->HygienePersent, 0.45);
    EXPECT_LT(pet->Data->HygienePersent, 0.6);
    // A coin takes 3 s of counted care and 51 frames are about 0.85 s, so none is due after 6 s of
    // washing.
    EXPECT_EQ(w.inventory->Gold, gold);
}

TEST(PetCareTest, StrokingDuringAMealDoesNothingAndEndsTheStroking) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    w.Press(pet);
    w.Frames(3, 0.1f);  // the delay has run out again after each step
    ASSERT_TRUE(pet->Happines->IsPetting);
    ASSERT_TRUE(pet->Food->Feed(*PetWorld::Food(PetType::Cat, 0.5f)));
    const double happiness = pet->Data->HappinesTillTimestamp;
    // The press is still held, and half a second stays inside the 1.3 s meal, so it is the meal
    // that ends the stroking.
    w.Frames(30);
    EXPECT_FALSE(pet->Happines->IsPetting);
    EXPECT_EQ(pet->Data->HappinesTillTimestamp, happiness);
}

TEST(PetCareTest, AfterFeedingTheLifeDeadlineIsTwentyFiveHoursAfterTheHungerDeadline) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    pet->Data->AliveTillTimestamp = 0;  // whatever it was
    ASSERT_TRUE(pet->Food->Feed(*PetWorld::Food(PetType::Cat, 0.3f)));
    EXPECT_DOUBLE_EQ(pet->Data->AliveTillTimestamp - pet->Data->SatedTillTimestamp, 90000);
}

TEST(PetCareTest, AnOverdueNeedShowsBelowZero) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    // A new pet starts at level 0, so one full meal's time later it stands at -1. It is still
    // alive, as life lasts 25 h past hunger.
    w.Away(kSated);
    EXPECT_NEAR(pet->Data->HungryPersent, -1.0, 1e-4);
}

}  // namespace
