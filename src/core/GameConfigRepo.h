#pragma once
#include <string>

// The game's tuning table: durations (seconds unless said otherwise), prices, rewards, chances,
// notification texts and the main scene's name. Compiled in; nothing writes it at run time.
struct GameConfigRepo {
    static inline const std::string BASE_SCENE_NAME = "BaseScene";

    // Appended to notification texts; built from their UTF-16 code units.
    static const std::string EMOJI_BURGER;  // U+1F354, two UTF-16 units
    static const std::string EMOJI_BATH;    // U+1F6C1, two UTF-16 units
    static const std::string EMOJI_BALL;    // U+26BE, one UTF-16 unit

    static constexpr double _01sec = 0.1;  // runner pet: tap delay, blink step
    static constexpr double _03sec = 0.3;  // camera drag lock after a pet interaction
    static constexpr double Minutes = 60;
    static constexpr double Hour = 3600;
    static constexpr double Day = Hour * 24;

    static constexpr float actionDelayCountdown = 0.1f;  // pause between stroke / wash steps
    static constexpr float goldForActionCountdown = 3;   // care seconds per gold coin

    static constexpr double sleepCycleDuration = Hour + Hour;  // awake between two sleeps
    static constexpr double sleepDuration = Hour * 8;          // one sleep

    static constexpr int maxBateriesAmount = 10;
    static constexpr double recieveBateryCountdown = Minutes * 10;  // recharge of one battery
    static constexpr int petResurectPrice = 50;                     // gems
    static constexpr int bateriesPrice = 10;                        // gems for a full machine
    static constexpr int initGoldAmount = 1000;
    static constexpr int initGemsAmount = 50;

    static constexpr double feedingAnimationDuration = 1.3;  // a meal; no other food meanwhile
    static constexpr float updateAgeCountdown = 15;          // between two age-stage checks
    static constexpr double petSittingDurationMin = 15;      // shortest pause at a destination
    static constexpr double petSittingDurationMax = Minutes + Minutes;  // longest such pause
    static constexpr double pooRangeMin = Hour;                         // between two droppings
    static constexpr double pooRangeMax = Hour * 3;

    static constexpr double satedDuration = Hour * 6;   // a full meal keeps a pet sated
    static constexpr double happyDuration = Hour * 8;   // a full stroking keeps it happy
    static constexpr double clearDuration = Hour * 12;  // a full bath keeps it clean
    static constexpr double aliveDuration = Hour * 25;  // life left after the sated deadline
    static constexpr double youngAge = Day;             // below: shown as a baby
    static constexpr double adultAge = Day * 3;         // above: shown as an adult

    static constexpr int day1GoldAmount = 100;
    static constexpr int day2GoldAmount = 200;
    static constexpr int day3GoldAmount = 300;
    static constexpr int day4GemAmount = 1;
    static constexpr int day5GemAmount = 2;
    static constexpr int day6GemAmount = 3;
    static constexpr int day7AlterGemAmount = 10;  // day 7 when no room item can be improved

    static constexpr float NextAdDelay = float(Minutes) * 4;  // between two free adverts

    static inline const std::string NotificationsChannelID = "QuilloCatNotifications";
    static inline const std::string NotificationsChannelName = "QuilloPetNeedsNotifications";
    static inline const std::string NotificationsChannelDescription =
        "Notify user about the Hungry Pet";
    static constexpr double x_xNotifyBefore = Hour + Hour;  // dying warning before death
    static constexpr bool displayX_XNotification = true;
    static constexpr bool displayFoodNotification = true;
    static constexpr bool displayHappinesNotification = false;
    static constexpr bool displayHygieneNotification = false;

    // Settings-store key (int) of the last mini game's unpaid score.
    static inline const std::string MiniGAME_remainingScoresLocalSave =
        "QuilloCat_reminingGoldOfMiniGame";
    static constexpr float PET_RUNNER_scoreToGoldMultiplyer = 1;  // gold per point
    static constexpr float PET_RUNNER_roomItemReceiveChance = 0;  // percent, 0 to 100
    static constexpr float MATCH3_MaxTimeSeconds = 20;            // base of the match-3 timer
};

// The pets' stored deadlines were written with these lengths; changing one changes what every
// existing save means.
static_assert(GameConfigRepo::Day == 86400);
static_assert(GameConfigRepo::sleepCycleDuration == 2 * 3600);
static_assert(GameConfigRepo::aliveDuration == 25 * 3600);
static_assert(GameConfigRepo::adultAge == 3 * 86400);
static_assert(GameConfigRepo::petSittingDurationMax == 120);
static_assert(GameConfigRepo::recieveBateryCountdown == 600);
