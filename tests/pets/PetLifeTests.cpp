/*
 * Checks sleep, death, ageing, revival, droppings and the removal of pets from the room. Needs and
 * life are stored as deadlines; sleep is booked on waking by moving all four deadlines forward by
 * the time slept, at most eight hours. Tests set deadlines, switch night mode, move the clock and
 * then run a frame, since the pet notices the change in its frame. Steps of a quarter second keep
 * sums exact where a test depends on the very moment a deadline is reached.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PetWorld.h"
#include "core/AnimalSO.h"
#include "core/GameConfigRepo.h"
#include "engine/Log.h"
#include "pets/PetAge.h"
#include "pets/PetFood.h"
#include "pets/PetHappines.h"
#include "pets/PetHygiene.h"
#include "pets/PetSleep.h"

namespace {

constexpr double k22h = kMidnight + 22 * kHour;
constexpr float kStep = 0.25f;  // exact in binary, so sums of times stay exact

struct Deadlines {
    double sated, happy, clear, alive;
    static Deadlines Of(const PetData& d) {
        return {d.SatedTillTimestamp, d.HappinesTillTimestamp, d.ClearTillTimestamp,
                d.AliveTillTimestamp};
    }
};

// The life deadline follows from the hunger deadline, so a test cannot set up a pet that breaks
// the 25 h rule by accident.
void SetDeadlines(PetData& d, double sated, double happy, double clear) {
    d.SatedTillTimestamp = sated;
    d.HappinesTillTimestamp = happy;
    d.ClearTillTimestamp = clear;
    d.AliveTillTimestamp = sated + GameConfigRepo::aliveDuration;
}

// Sleep pauses all needs alike, so one shift must fit all four deadlines; a need left out would
// have run down during the night.
void ExpectAllMoved(const Deadlines& before, const PetData& after, double seconds) {
    EXPECT_DOUBLE_EQ(after.SatedTillTimestamp - before.sated, seconds);
    EXPECT_DOUBLE_EQ(after.HappinesTillTimestamp - before.happy, seconds);
    EXPECT_DOUBLE_EQ(after.ClearTillTimestamp - before.clear, seconds);
    EXPECT_DOUBLE_EQ(after.AliveTillTimestamp - before.alive, seconds);
}

TEST(PetSleepTest, NightFromTenBooksEightHoursThenTheCycleLetsItSleepAgain) {
    PetWorld w(k22h - kHour);
    PetController* pet = w.AdoptAndPlace();
    w.clock->SetNow(k22h);
    SetDeadlines(*pet->Data, k22h + kHour, k22h + 0.5 * kHour, k22h + 1.5 * kHour);
    const Deadlines before = Deadlines::Of(*pet->Data);
    engine::LogCapture log;
    w.night->DayNightChange();
    w.Frame(kStep);
    ASSERT_TRUE(pet->Sleep->IsCurrentlySleeping());
    double wokeAt = 0;
    // wokeAt stays 0 until the first waking seen, which ends the loop. Waking is noticed in steps
    // of ten minutes, so the upper bound below allows two steps after 06:00.
    for (int i = 0; i < 6 * 12 && !wokeAt; ++i) {  // ten-minute steps, up to 12 h
        w.Away(600);
        if (!pet->Sleep->IsCurrentlySleeping()) wokeAt = w.clock->Now();
    }
    ASSERT_GT(wokeAt, 0);
    EXPECT_GE(wokeAt, kMidnight + 30 * kHour) << "not before 06:00";
    EXPECT_LE(wokeAt, kMidnight + 30 * kHour + 1200);
    // The shift is exactly eight hours even if the waking was noticed a step later, because the
    // booked time is capped.
    ExpectAllMoved(before, *pet->Data, GameConfigRepo::sleepDuration);
    EXPECT_TRUE(log.Contains("GO AWAKE, Sleep duration: 28800(0 +28800) / 28800"));
    // Night mode is still on, so the pet may sleep again without a new switch once its cycle has
    // passed.
    double asleepAgainAt = 0;
    for (int i = 0; i < 6 * 3 && !asleepAgainAt; ++i) {
        w.Away(600);
        if (pet->Sleep->IsCurrentlySleeping()) asleepAgainAt = w.clock->Now();
    }
    ASSERT_GT(asleepAgainAt, 0) << "sleeps again once the cycle has passed";
    EXPECT_LE(asleepAgainAt - wokeAt, GameConfigRepo::sleepCycleDuration + 600);
}

TEST(PetSleepTest, NightSwitchedOffAfterThreeHoursBooksThreeHours) {
    PetWorld w(k22h);
    PetController* pet = w.AdoptAndPlace();
    SetDeadlines(*pet->Data, k22h + kHour, k22h + kHour, k22h + kHour);
    pet->Data->NextSleepCycleTimestamp = k22h;  // a fresh cycle
    engine::LogCapture log;
    w.night->DayNightChange();
    w.Frame(kStep);
    const double felt = pet->Data->FeltAsleepTimeStamp;
    ASSERT_GT(felt, 0);
    EXPECT_TRUE(log.Contains("NextSleepCycle=12/24/2025 00:00:00")) << "two hours on";
    const Deadlines before = Deadlines::Of(*pet->Data);
    log.Clear();
    // Stops one step short of three hours, because the frame below adds kStep before the pet
    // wakes. The time slept is then exactly 10800 s, which the log line and the exact comparisons
    // need.
    w.clock->SetNow(felt + 3 * kHour - kStep);
    w.night->DayNightChange();
    w.Frame(kStep);
    EXPECT_FALSE(pet->Sleep->IsCurrentlySleeping());
    // The food level in the log is worked out after the booking: hunger moves from 23:00 to 02:00,
    // so about one hour of six is left, 16.7 cut to 16. Without the shift it would be overdue.
    EXPECT_TRUE(log.Contains("GO AWAKE, Sleep duration: 10800(0 +10800) / 28800"));
    // Sated till 02:00 at about 01:00: a sixth of a full meal left.
    EXPECT_TRUE(log.Contains("AWAKE: Food: 16 %"));
    ExpectAllMoved(before, *pet->Data, 3 * kHour);
    EXPECT_DOUBLE_EQ(pet->Data->AllDreamsDuration, 3 * kHour);
}

struct ClosedCase {
    const char* name;
    double satedAfterSleepStart;  // s from the moment it fell asleep
    bool dies;
};

class ClosedWhileAsleep : public ::testing::TestWithParam<ClosedCase> {};

// The game is closed for 20 h with the pet asleep and night mode on: on the next start only
// 8 h count as sleep; the other 12 h ran the needs down.
TEST_P(ClosedWhileAsleep, WakesWithEightHoursBookedAndDiesOnlyIfThatWasNotEnough) {
    PetWorld w(k22h);
    PetController* pet = w.AdoptAndPlace();
    w.night->DayNightChange();
    w.Frame(kStep);
    const double felt = pet->Data->FeltAsleepTimeStamp;
    const double sated = felt + GetParam().satedAfterSleepStart;
    SetDeadlines(*pet->Data, sated, sated, sated);
    const Deadlines before = Deadlines::Of(*pet->Data);
    w.Away(20 * kHour);
    w.Frame(kStep);
    EXPECT_FALSE(pet->Sleep->IsCurrentlySleeping());
    EXPECT_EQ(pet->Data->IsX_X, GetParam().dies);
    if (!GetParam().dies) {
        // The shift is eight hours and not the twenty away, so the needs did run down for the
        // rest.
        ExpectAllMoved(before, *pet->Data, GameConfigRepo::sleepDuration);
        return;
    }
    // Dead: its happiness and hygiene were reset, the hunger and life deadlines were booked.
    EXPECT_DOUBLE_EQ(pet->Data->SatedTillTimestamp - before.sated, GameConfigRepo::sleepDuration);
    EXPECT_DOUBLE_EQ(pet->Data->AliveTillTimestamp - before.alive, GameConfigRepo::sleepDuration);
}

// FedEnough is hungry 1 h after falling asleep, so it lives 1 + 25 = 26 h, or 34 h with the sleep
// booked, well past the 20 h away.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClosedWhileAsleep,
    ::testing::Values(ClosedCase{"FedEnough", kHour, false},
                      // alive until 11 h after falling asleep, 19 h with the sleep booked
                      ClosedCase{"StarvedDuringTheRest", -14 * kHour, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PetSleepTest, TheLifeDeadlinePassingDuringSleepKillsOnlyIfTheBookedSleepFallsShort) {
    PetWorld w(k22h);
    PetController* pet = w.AdoptAndPlace();
    w.night->DayNightChange();
    w.Frame(kStep);
    const double felt = pet->Data->FeltAsleepTimeStamp;
    pet->Data->AliveTillTimestamp = felt + kHour;
    w.Away(3 * kHour);
    EXPECT_FALSE(pet->Data->IsX_X) << "no death test while asleep";
    w.night->DayNightChange();
    // Waking and the death test fall in the same frame, so the sleep must be booked first. The
    // deadline moves from 1 h to 4 h after falling asleep, while the clock stands at 3 h.
    w.Frame(kStep);
    EXPECT_FALSE(pet->Data->IsX_X) << "3 h booked push the deadline past now";
}

TEST(PetLifeTest, DiesInTheFirstAwakeFrameAfterItsLifeDeadline) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    // Two steps of 0.25 s land exactly on this deadline and the third passes it, which shows that
    // the comparison is strict. A step that is not exact in binary could blur that.
    pet->Data->AliveTillTimestamp = w.clock->Now() + 0.5;
    pet->Data->HappinesTillTimestamp = w.clock->Now() + kHour;
    w.Frame(kStep);
    w.Frame(kStep);
    EXPECT_FALSE(pet->Data->IsX_X) << "the deadline is now, not earlier than now";
    w.Frame(kStep);
    EXPECT_TRUE(pet->Data->IsX_X);
    // The reset of the needs shows in the levels one frame after the death.
    w.Frame(kStep);
    EXPECT_NEAR(pet->Data->HappinesPersent, 0, 1e-4) << "a dead pet is bored and dirty";
    EXPECT_NEAR(pet->Data->HygienePersent, 0, 1e-4);
}

struct AgeCase {
    double age;
    const char* stage;
};

// Both limits belong to young: it begins at exactly 86400 s and still holds at exactly 259200 s,
// so the cases sit just beside them.
TEST(PetAgeTest, StagesChangeAfterOneDayAndAfterThreeDays) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    const AnimalSO& cat = *pet->SObj;
    const AgeCase cases[] = {
        {0, "baby"},       {86399.999, "baby"}, {86400, "young"},
        {200000, "young"}, {259200, "young"},   {259200.001, "adult"},
    };
    for (const AgeCase& c : cases) {
        const std::string& expected = std::string(c.stage) == "baby"    ? cat.Age1AnimalAnimator
                                      : std::string(c.stage) == "young" ? cat.Age2AnimalAnimator
                                                                        : cat.Age3AnimalAnimator;
        EXPECT_EQ(pet->Age->AnimatorForAge(c.age), expected) << c.age;
    }
}

TEST(PetAgeTest, ADeadPetsAgeStopsAtItsDeath) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    w.Away(GameConfigRepo::aliveDuration + 10 * kHour);
    ASSERT_TRUE(pet->Data->IsX_X);
    // The age is measured to the life deadline, not to the clock, which is ten hours further on.
    EXPECT_DOUBLE_EQ(pet->Age->GetLifeDuration(),
                     pet->Data->AliveTillTimestamp - pet->Data->DateOfBirthTimestamp);
}

TEST(PetLifeTest, RevivalAfterTenHoursKeepsTheAgeAndStartsLikeANewPet) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    auto record = pet->Data;
    w.Away(GameConfigRepo::aliveDuration + 1);
    ASSERT_TRUE(record->IsX_X);
    const double diedAt = record->AliveTillTimestamp;
    const double ageAtDeath = diedAt - record->DateOfBirthTimestamp;
    const double oldBirth = record->DateOfBirthTimestamp;
    // Ten hours are counted from the life deadline, not from the moment the death was noticed.
    // Revival moves the birth forward by the time spent dead, so the age goes on from where it
    // stopped.
    w.clock->SetNow(diedAt + 10 * kHour);
    w.inventory->Gems = 50;
    engine::LogCapture log;
    ASSERT_TRUE(w.manager->Resurect(record));
    EXPECT_DOUBLE_EQ(record->DateOfBirthTimestamp, oldBirth + 10 * kHour);
    EXPECT_TRUE(log.Contains("RESURECT old DOB = " + std::to_string(std::int64_t(oldBirth)) +
                             " new DOB" + std::to_string(std::int64_t(oldBirth + 10 * kHour))));
    EXPECT_FALSE(record->IsX_X);
    EXPECT_FALSE(record->IsX_XAcnowledged);
    EXPECT_DOUBLE_EQ(record->AliveTillTimestamp - record->SatedTillTimestamp, 90000);
    w.Frame(kStep);
    w.Frame(kStep);
    PetController* revived = w.PetOf(*record);
    ASSERT_NE(revived, nullptr);
    EXPECT_NEAR(revived->Age->GetLifeDuration(), ageAtDeath, 1.0);
    EXPECT_NEAR(record->HungryPersent, 0, 1e-4);
    EXPECT_NEAR(record->HappinesPersent, 0, 1e-4);
    EXPECT_EQ(w.inventory->Gems, 0);
}

TEST(PetLifeTest, InvariantOfLifeAndHungerHoldsAfterWakingToo) {
    PetWorld w(k22h);
    PetController* pet = w.AdoptAndPlace();
    w.night->DayNightChange();
    w.Frame(kStep);
    w.Away(kHour);
    w.night->DayNightChange();
    w.Frame(kStep);
    EXPECT_DOUBLE_EQ(pet->Data->AliveTillTimestamp - pet->Data->SatedTillTimestamp, 90000);
}

TEST(PetDroppingsTest, TenHoursAwayGiveOneDroppingAndAWholeNumberOfIntervals) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    w.controller->pooAmount = 0;
    // The coming frame adds 1/60 s to the clock, so this puts the last dropping exactly ten hours
    // before that frame.
    const double before = w.clock->Now() + 1.0 / 60 - 10 * kHour;
    pet->Data->LastPooTimestamp = before;
    w.Frame();
    EXPECT_EQ(w.controller->pooAmount, 1) << "one dropping, however many intervals passed";
    const double advanced = pet->Data->LastPooTimestamp - before;
    bool whole = false;
    // The interval is not known here, just that it lies between one and three hours, so the test
    // looks for a count that fits. With 7000 s, 36000 / 7000 gives 5 whole intervals and the clock
    // advances 35000 s; 35000 / 5 gives 7000 back, and k = 5 matches.
    for (int k = 3; k <= 10; ++k) {
        const double interval = advanced / k;
        if (interval >= 3600 && interval <= 10800 &&
            std::int64_t(36000) / std::int64_t(interval) == k)
            whole = true;
    }
    EXPECT_TRUE(whole) << advanced;
}

TEST(PetDroppingsTest, TwoPetsDropOnTheirOwnClocksIntoOneCount) {
    PetWorld w;
    PetController* a = w.AdoptAndPlace("BlackCat", "A");
    PetController* b = w.AdoptAndPlace("ShibaDog", "B");
    w.controller->pooAmount = 0;
    // Three hours and a second exceeds the longest interval, so A must drop whatever its interval
    // is, while B, at zero, cannot yet.
    a->Data->LastPooTimestamp = w.clock->Now() - 3 * kHour - 1;
    b->Data->LastPooTimestamp = w.clock->Now();
    w.Frame();
    EXPECT_EQ(w.controller->pooAmount, 1);
    b->Data->LastPooTimestamp = w.clock->Now() - 3 * kHour - 1;
    w.Frame();
    // At least two, since the test leaves open whether A drops again in this frame.
    EXPECT_GE(w.controller->pooAmount, 2);
}

TEST(PetControllerTest, ADeletedPetLeavesTheRoomAtTheEndOfItsNextFrame) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    int removed = 0;
    auto token = PetController::OnPetRemovedFromFlat.Add([&](PetController*) { ++removed; });
    w.inventory->petsInventory.erase(pet->Data->ID);
    EXPECT_EQ(w.PetsInRoom(), 1);
    w.Frame();
    EXPECT_EQ(w.PetsInRoom(), 0);
    EXPECT_EQ(removed, 1);
    // The event is static and outlives the test, while the callback holds a reference to a local
    // variable. It must be removed before that variable goes away.
    PetController::OnPetRemovedFromFlat.Remove(token);
}

TEST(PetControllerTest, PressingADeadPetAcknowledgesItOnceAndNeverStrokesIt) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    // The record is kept apart from the pet, whose object is gone after the frame that follows the
    // press; pet must not be used from then on.
    auto record = pet->Data;
    w.Away(GameConfigRepo::aliveDuration + 1);
    ASSERT_TRUE(record->IsX_X);
    std::vector<PetController*> removed;
    auto token =
        PetController::OnPetRemovedFromFlat.Add([&](PetController* p) { removed.push_back(p); });
    const double happiness = record->HappinesTillTimestamp;
    w.Press(pet);
    w.Frame();
    EXPECT_TRUE(record->IsX_XAcnowledged);
    EXPECT_EQ(w.PetsInRoom(), 0) << "its object is gone at the end of the frame";
    EXPECT_EQ(record->HappinesTillTimestamp, happiness);
    EXPECT_EQ(removed.size(), 2u) << "acknowledged, then destroyed";
    w.Frames(3);
    w.Release();
    w.Frames(3);
    EXPECT_EQ(removed.size(), 2u) << "no second acknowledgement";
    PetController::OnPetRemovedFromFlat.Remove(token);
}

TEST(PetControllerTest, PressingASleepingPetChangesNoNeedButStillReportsThePress) {
    PetWorld w(k22h);
    PetController* pet = w.AdoptAndPlace();
    w.night->DayNightChange();
    w.Frame();
    int reports = 0;
    auto token = PetController::OnInteractionInProgress.Add([&](PetController*) { ++reports; });
    const double happiness = pet->Data->HappinesTillTimestamp;
    w.Press(pet);
    w.Frames(40);
    w.Release();
    w.Frame();
    PetController::OnInteractionInProgress.Remove(token);
    EXPECT_EQ(pet->Data->HappinesTillTimestamp, happiness);
    EXPECT_FALSE(pet->Happines->IsPetting);
    // The first of the 40 frames starts the press and the frame after the release adds no report,
    // which leaves 39.
    EXPECT_EQ(reports, 39) << "every frame of the press after its start";
}

TEST(PetControllerTest, TappingALivingPetAcknowledgesNothing) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    w.Press(pet);
    w.Frame();
    w.Release();
    w.Frame();
    EXPECT_FALSE(pet->Data->IsX_XAcnowledged);
    EXPECT_EQ(w.PetsInRoom(), 1);
}

}  // namespace
