/*
 * Checks when the hunger and death warnings are sent, moved, replaced or taken back as pets eat,
 * sleep, start and leave. Tests drive a PetWorld whose clock they control, or call
 * NotificationSheduler directly, then read the result through Pending, which follows the id saved
 * in the player prefs to the world's own service. SpyService goes in front of that service where
 * platform calls must be counted or made to fail. The scheduler remembers the last fire time per
 * event key in static state, so a repeated call depends on what the earlier one left there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "PetWorld.h"
#include "core/ConstPlayerPrefsKeys.h"
#include "core/GameConfigRepo.h"
#include "engine/Log.h"
#include "persistence/Save.h"
#include "pets/NotificationSheduler.h"
#include "pets/PetFood.h"
#include "pets/PetHappines.h"
#include "pets/PetHygiene.h"
#include "pets/PetSleep.h"

namespace {

using platform::NotificationStatus;

const std::string kHungry = "HUNGRY_STATE";
const std::string kDying = "X_X_STATE";

// Counts every call into the platform, and can make the calls fail like a broken service.
class SpyService final : public platform::NotificationService {
public:
    explicit SpyService(std::shared_ptr<platform::NotificationService> inner)
        : m_inner(std::move(inner)) {}
    int calls = 0;
    bool failSending = false;
    bool failChannels = false;

    void RegisterNotificationChannel(const platform::NotificationChannel& c) override {
        Call(failChannels);
        m_inner->RegisterNotificationChannel(c);
    }
    void DeleteNotificationChannel(const std::string& id) override {
        Call(failChannels);
        m_inner->DeleteNotificationChannel(id);
    }
    int SendNotification(const platform::Notification& n, const std::string& channel) override {
        // Call comes first, so a failing send throws before the inner service is touched and
        // nothing becomes pending.
        Call(failSending);
        return m_inner->SendNotification(n, channel);
    }
    NotificationStatus CheckScheduledNotificationStatus(int id) override {
        Call(false);
        return m_inner->CheckScheduledNotificationStatus(id);
    }
    void CancelNotification(int id) override {
        Call(false);
        m_inner->CancelNotification(id);
    }
    // Passed on without Call, so collecting due notifications does not raise the count that tests
    // compare.
    std::vector<platform::DueNotification> TakeDueNotifications() override {
        return m_inner->TakeDueNotifications();
    }

private:
    void Call(bool fail) {
        ++calls;
        if (fail) throw std::runtime_error("the service is gone");
    }
    std::shared_ptr<platform::NotificationService> m_inner;
};

// The notification pending for an event key, if one is.
std::optional<platform::Notification> Pending(PetWorld& w, const std::string& key) {
    const int id = Save::Prefs()->GetInt(NotificationSheduler::IdKey(key));
    // Asks the world's own service rather than the installed one, so looking does not add to a
    // spy's count. Delivered and cancelled notifications give an empty result too.
    if (w.notifications->CheckScheduledNotificationStatus(id) != NotificationStatus::Scheduled)
        return std::nullopt;
    return *w.notifications->FindNotification(id);
}

double FireTime(const platform::Notification& n) {
    return double(n.fireTimeUnixMs) / 1000.0;
}

// Keeps the life deadline aliveDuration after the hunger deadline. It writes the data alone, so a
// warning already pending keeps its old time until something reschedules it.
void SetSated(PetData& pet, double sated) {
    pet.SatedTillTimestamp = sated;
    pet.AliveTillTimestamp = sated + GameConfigRepo::aliveDuration;
}

// Makes the log's local date-times UTC for the tests that read them.
class UtcZone {
public:
    // Copies the old value because the pointer from getenv may stop being valid once setenv runs.
    // m_had tells an unset TZ from an empty one, so the destructor restores the right state.
    UtcZone() {
        const char* tz = std::getenv("TZ");
        if (tz) m_previous = tz;
        m_had = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~UtcZone() {
        if (m_had)
            setenv("TZ", m_previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_previous;
    bool m_had = false;
};

// A full meal lasts six hours, so noon gives 18:00. Life ends 25 hours later, at 19:00 the next
// day, and the warning comes x_xNotifyBefore earlier, at 17:00, hence 24 + 17 hours after
// midnight. The zone guard is declared first so that it outlives the world.
TEST(NotificationTest, AFullMealAtNoonWarnsOfHungerAtSixAndOfDeathAtFiveNextDay) {
    UtcZone utc;
    PetWorld w;
    PetController* pet = w.AdoptAndPlace("BlackCat", "Tom");
    engine::LogCapture log;
    ASSERT_TRUE(pet->Food->Feed(*PetWorld::Food(PetType::Cat, 1.0f)));
    auto hungry = Pending(w, kHungry);
    auto dying = Pending(w, kDying);
    ASSERT_TRUE(hungry && dying);
    EXPECT_EQ(hungry->title, "Tom");
    EXPECT_EQ(hungry->text, "is hungry " + GameConfigRepo::EMOJI_BURGER);
    EXPECT_EQ(hungry->smallIcon, "icon_0");
    EXPECT_NEAR(FireTime(*hungry), kMidnight + 18 * kHour, 0.1);
    EXPECT_EQ(dying->text, "Is hungry " + GameConfigRepo::EMOJI_BURGER);
    EXPECT_NEAR(FireTime(*dying), kMidnight + (24 + 17) * kHour, 0.1);
    EXPECT_TRUE(log.Contains("OK: NotificationManager.scheduleNotification(Tom, is hungry " +
                             GameConfigRepo::EMOJI_BURGER + ", 12/23/2025 18:00:00)"));
    EXPECT_TRUE(log.Contains("TRY: NotificationManager.scheduleNotification(Tom, Is hungry " +
                             GameConfigRepo::EMOJI_BURGER + ", 12/24/2025 17:00:00)"));
}

// The name holds marks like those of a message format. If the log line were filled in one mark at
// a time, a {1} or {2} inside the name would be replaced by another argument.
TEST(NotificationTest, APetNameWithPlaceholdersIsLoggedAsItIs) {
    UtcZone utc;
    PetWorld w;
    PetController* pet = w.AdoptAndPlace("BlackCat", "Tom{2}{1}");
    engine::LogCapture log;
    ASSERT_TRUE(pet->Food->Feed(*PetWorld::Food(PetType::Cat, 1.0f)));
    EXPECT_TRUE(log.Contains("OK: NotificationManager.scheduleNotification(Tom{2}{1}, is hungry " +
                             GameConfigRepo::EMOJI_BURGER + ", 12/23/2025 18:00:00)"))
        << log.Texts().front();
    EXPECT_EQ(Pending(w, kHungry)->title, "Tom{2}{1}");
}

// At 22:00 the pet has one hour of food left. Falling asleep puts the warning off by the eight
// hours of sleep expected, so 23:00 becomes 31 hours after midnight.
TEST(NotificationTest, FallingAsleepAtTenMovesTheHungerWarningByTheSleepToCome) {
    PetWorld w(kMidnight + 22 * kHour);
    PetController* pet = w.AdoptAndPlace();
    SetSated(*pet->Data, kMidnight + 23 * kHour);
    w.night->DayNightChange();
    w.Frame();
    auto hungry = Pending(w, kHungry);
    ASSERT_TRUE(hungry);
    EXPECT_NEAR(FireTime(*hungry), kMidnight + 31 * kHour, 0.1) << "07:00 the next morning";
}

// The pet fell asleep at 23:00 and it is now 02:00, so five of its eight hours remain. Hunger due
// at 03:00 moves to 08:00, and the death warning is counted from there.
TEST(NotificationTest, APetAsleepWhenTheGameStartsHasItsWarningsPutOffByTheRestOfItsSleep) {
    PetWorld w(kMidnight + 2 * kHour);
    w.night->DayNightChange();
    ASSERT_TRUE(w.night->value) << "night";
    auto record = w.Adopt();
    record->FeltAsleepTimeStamp = w.clock->Now() - 3 * kHour;  // five hours of sleep to go
    record->NextSleepCycleTimestamp = w.clock->Now() + kHour;
    SetSated(*record, w.clock->Now() + kHour);
    w.Frames(3);
    ASSERT_NE(w.PetOf(*record), nullptr);
    ASSERT_TRUE(w.PetOf(*record)->Sleep->IsCurrentlySleeping());
    auto hungry = Pending(w, kHungry);
    auto dying = Pending(w, kDying);
    ASSERT_TRUE(hungry && dying);
    EXPECT_NEAR(FireTime(*hungry), kMidnight + 8 * kHour, 1) << "an hour after it wakes at 07:00";
    EXPECT_NEAR(
        FireTime(*dying),
        kMidnight + 8 * kHour + GameConfigRepo::aliveDuration - GameConfigRepo::x_xNotifyBefore, 1);
}

TEST(NotificationTest, SwitchedOffNothingIsScheduledOrCancelledAndEarlierOnesStay) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    ASSERT_TRUE(pet->Food->Feed(*PetWorld::Food(PetType::Cat, 0.5f)));
    auto before = Pending(w, kHungry);
    ASSERT_TRUE(before);
    Save::Prefs()->SetBool(ConstPlayerPrefsKeys::NotificationOn, false);
    auto spy = std::make_shared<SpyService>(w.notifications);
    platform::NotificationService::Set(spy);
    // 90 frames are 1.5 s, longer than the 1.3 s meal, so the second feeding is accepted and moves
    // the hunger deadline. The warning keeps its old time because of the setting.
    w.Frames(90);
    ASSERT_TRUE(pet->Food->Feed(*PetWorld::Food(PetType::Cat, 0.5f)));
    EXPECT_EQ(spy->calls, 0);
    auto after = Pending(w, kHungry);
    ASSERT_TRUE(after) << "the earlier one still fires";
    EXPECT_EQ(after->fireTimeUnixMs, before->fireTimeUnixMs);
}

// A repeat of the remembered fire time returns before even a status check, which is why the count
// must not grow at all.
TEST(NotificationTest, TheSameFireTimeTwiceInARunIsSkippedWithoutThePlatform) {
    PetWorld w;
    auto spy = std::make_shared<SpyService>(w.notifications);
    platform::NotificationService::Set(spy);
    engine::LogCapture log;
    const double at = w.clock->Now() + kHour;
    NotificationSheduler::ScheduleNotification(kHungry, "Tom", "is hungry", at);
    const int calls = spy->calls;
    NotificationSheduler::ScheduleNotification(kHungry, "Tom", "is hungry", at);
    EXPECT_EQ(spy->calls, calls);
    // rfind at position 0 is a starts-with test. The date after the prefix is left out because it
    // depends on the machine's time zone.
    EXPECT_EQ(log.Lines().back().text.rfind("SKIP: NotificationManager.scheduleNotification(Tom, "
                                            "is hungry, ",
                                            0),
              0u);
}

TEST(NotificationTest, APastFireTimeCancelsThePendingOneAndSendsNone) {
    PetWorld w;
    NotificationSheduler::ScheduleNotification(kHungry, "Tom", "is hungry", w.clock->Now() + 60);
    ASSERT_TRUE(Pending(w, kHungry));
    const int id = Save::Prefs()->GetInt(NotificationSheduler::IdKey(kHungry));
    NotificationSheduler::ScheduleNotification(kHungry, "Tom", "is hungry", w.clock->Now() - 60);
    EXPECT_EQ(w.notifications->CheckScheduledNotificationStatus(id), NotificationStatus::Unknown);
    EXPECT_FALSE(Pending(w, kHungry));
}

// After 120 s away, the warning due at 60 s is Delivered and no longer Scheduled. The next call
// just clears it from the tray; the unchanged saved id shows that no new one was sent.
TEST(NotificationTest, AShownNotificationIsTakenOffTheTrayAndNothingIsSent) {
    PetWorld w;
    NotificationSheduler::ScheduleNotification(kHungry, "Tom", "is hungry", w.clock->Now() + 60);
    const int id = Save::Prefs()->GetInt(NotificationSheduler::IdKey(kHungry));
    w.Away(120);
    ASSERT_EQ(w.notifications->CheckScheduledNotificationStatus(id), NotificationStatus::Delivered);
    NotificationSheduler::ScheduleNotification(kHungry, "Tom", "is hungry", w.clock->Now() + 60);
    EXPECT_EQ(w.notifications->CheckScheduledNotificationStatus(id), NotificationStatus::Unknown);
    EXPECT_EQ(Save::Prefs()->GetInt(NotificationSheduler::IdKey(kHungry)), id);
}

TEST(NotificationTest, BoredomAndDirtAreNeverScheduled) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    engine::LogCapture log;
    w.Press(pet);
    w.Frames(30);
    w.Release();
    w.Frame();
    w.controller->ClickBath();
    w.Press(pet);
    w.Frames(30);
    w.Release();
    w.Frame();
    for (const std::string& line : log.Texts()) {
        EXPECT_EQ(line.find("is bored"), std::string::npos) << line;
        EXPECT_EQ(line.find("needs bath"), std::string::npos) << line;
    }
    EXPECT_EQ(Save::Prefs()->GetInt(NotificationSheduler::IdKey("BORED_STATE")), 0);
    EXPECT_EQ(Save::Prefs()->GetInt(NotificationSheduler::IdKey("DIRTY_STATE")), 0);
}

// RemoveNotification has to forget the remembered fire time as well as cancel. If the time stayed,
// the second call would be skipped as a repeat and nothing would be pending.
TEST(NotificationTest, AfterARemovalTheSameFireTimeIsScheduledAgain) {
    PetWorld w;
    const double at = w.clock->Now() + kHour;
    NotificationSheduler::ScheduleNotification(kHungry, "Tom", "is hungry", at);
    NotificationSheduler::RemoveNotification(kHungry);
    ASSERT_FALSE(Pending(w, kHungry));
    NotificationSheduler::ScheduleNotification(kHungry, "Tom", "is hungry", at);
    EXPECT_TRUE(Pending(w, kHungry)) << "a notification stays pending";
}

// First ate half a meal: hungry in 3 h, death warning in 3 + 25 - 2 = 26 h. Second has not eaten,
// so its hunger deadline is past and cannot claim that warning, but its death warning is due in
// about 23 h and wins. The two kinds choose their pets separately.
TEST(NotificationTest, ASecondPetStartingLeavesTheFirstPetsWarningPending) {
    PetWorld w;
    PetController* first = w.AdoptAndPlace("BlackCat", "First");
    ASSERT_TRUE(first->Food->Feed(*PetWorld::Food(PetType::Cat, 0.5f)));
    w.Adopt("ShibaDog", "Second");
    w.Frames(3);  // placed, started: it reschedules every kind for the nearest pet
    auto hungry = Pending(w, kHungry);
    auto dying = Pending(w, kDying);
    ASSERT_TRUE(hungry);
    ASSERT_TRUE(dying);
    EXPECT_EQ(hungry->title, "First");
    EXPECT_EQ(dying->title, "Second") << "its life deadline comes first: it has not eaten";
}

TEST(NotificationTest, DeletingAPetAimsItsWarningsAtTheNextPetOrTakesThemBack) {
    PetWorld w;
    PetController* first = w.AdoptAndPlace("BlackCat", "First");
    PetController* second = w.AdoptAndPlace("ShibaDog", "Second");
    SetSated(*first->Data, w.clock->Now() + 2 * kHour);
    SetSated(*second->Data, w.clock->Now() + 5 * kHour);
    // SetSated changed the data alone, so the warnings are rescheduled by hand. First has the
    // nearer deadlines, 2 h against 5 h, and gets both kinds.
    first->SchedulePetNotifications(0);
    ASSERT_TRUE(Pending(w, kHungry));
    ASSERT_EQ(Pending(w, kHungry)->title, "First");
    ASSERT_EQ(Pending(w, kDying)->title, "First");

    w.inventory->petsInventory.erase(first->Data->ID);  // the pet book's delete, confirmed
    w.Frames(3);
    ASSERT_EQ(w.PetsInRoom(), 1);
    auto hungry = Pending(w, kHungry);
    auto dying = Pending(w, kDying);
    ASSERT_TRUE(hungry && dying);
    EXPECT_EQ(hungry->title, "Second");
    EXPECT_NEAR(FireTime(*hungry), w.clock->Now() + 5 * kHour, 1);
    EXPECT_EQ(dying->title, "Second");

    w.inventory->petsInventory.erase(second->Data->ID);
    w.Frames(3);
    EXPECT_EQ(w.PetsInRoom(), 0);
    EXPECT_FALSE(Pending(w, kHungry)) << "no warning for a pet that is gone";
    EXPECT_FALSE(Pending(w, kDying));
}

TEST(NotificationTest, FailuresOfTheServiceAreLoggedAndTheGameGoesOn) {
    PetWorld w;
    auto spy = std::make_shared<SpyService>(w.notifications);
    platform::NotificationService::Set(spy);
    engine::LogCapture log;
    spy->failChannels = true;
    NotificationSheduler::ScheduleNotification(kHungry, "Tom", "is hungry", w.clock->Now() + 60);
    EXPECT_TRUE(log.Contains("GameConfigRepo.createTheChannel()\nthe service is gone"));
    EXPECT_FALSE(NotificationSheduler::chanelCteated) << "tried again next time";
    spy->failChannels = false;
    spy->failSending = true;
    log.Clear();
    const double at = w.clock->Now() + 120;
    NotificationSheduler::ScheduleNotification(kHungry, "Tom", "is hungry", at);
    ASSERT_FALSE(log.Lines().empty());
    const auto& error = log.Lines().back();
    EXPECT_EQ(error.level, engine::Log::Level::Error);
    EXPECT_EQ(error.text.rfind("ERRORNotificationManager.scheduleNotification(Tom, is hungry, ", 0),
              0u);
    EXPECT_NE(error.text.find(")\nthe service is gone"), std::string::npos);
    // The remembered time may change after a successful send, not before. Had it been stored here,
    // the retry below with the same time would be skipped.
    EXPECT_NE(NotificationSheduler::eventTimeStamp[kHungry], at) << "the old time is kept";
    spy->failSending = false;
    NotificationSheduler::ScheduleNotification(kHungry, "Tom", "is hungry", at);
    EXPECT_TRUE(Pending(w, kHungry));
}

// The nearest pet: who the single hunger warning of the room is aimed at.
struct NearestPet {
    // Becomes the end of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* name;
    double satedA, satedB;  // hours from now
    bool deadA;
    const char* expected;  // title, or nullptr when none is sent
};

class NearestNotification : public ::testing::TestWithParam<NearestPet> {};

// No frame has run, so both pets exist just as inventory records, and the manager chooses from
// those. The Old warning is pending first, so the cases show whether it gets replaced or removed.
TEST_P(NearestNotification, GoesToTheLivingPetWhoseFireTimeComesFirst) {
    const NearestPet& c = GetParam();
    PetWorld w;
    auto a = w.Adopt("BlackCat", "A");
    auto b = w.Adopt("ShibaDog", "B");
    const double now = w.clock->Now();
    SetSated(*a, now + c.satedA * kHour);
    SetSated(*b, now + c.satedB * kHour);
    a->IsX_X = c.deadA;
    NotificationSheduler::ScheduleNotification(kHungry, "Old", "is hungry", now + 30 * kHour);
    ASSERT_TRUE(Pending(w, kHungry));
    w.manager->ScheduleNearestNotifiaction(
        kHungry, [](const PetData& p) { return p.SatedTillTimestamp; }, "is hungry", 0);
    auto hungry = Pending(w, kHungry);
    if (!c.expected) {
        EXPECT_FALSE(hungry) << "the old warning is removed and none is sent";
        return;
    }
    ASSERT_TRUE(hungry);
    EXPECT_EQ(hungry->title, c.expected);
}

// Hours below zero are deadlines already past. At -30 h, A's life ended 5 h ago, which agrees with
// its dead flag. At -1 h, A is alive but overdue: its time is the smallest, yet it must be passed
// over, or B's warning in 5 h would be lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearestNotification,
    ::testing::Values(NearestPet{"EarlierDeadlineWins", 6, 3, false, "B"},
                      NearestPet{"TiesGoInInventoryOrder", 4, 4, false, "A"},
                      NearestPet{"ADeadPetDoesNotHideTheOthers", -30, 5, true, "B"},
                      NearestPet{"APastDeadlineDoesNotHideTheOthers", -1, 5, false, "B"},
                      NearestPet{"NoFutureDeadlineSendsNone", -1, -2, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// With nobody to warn and nothing pending, the search must end without touching the platform, not
// even to cancel.
TEST(NotificationTest, WithNoPetsNothingIsScheduled) {
    PetWorld w;
    auto spy = std::make_shared<SpyService>(w.notifications);
    platform::NotificationService::Set(spy);
    w.Frames(5);
    w.manager->ScheduleNearestNotifiaction(
        kHungry, [](const PetData& p) { return p.SatedTillTimestamp; }, "is hungry", 0);
    EXPECT_EQ(spy->calls, 0);
}

}  // namespace
