#include "playmachine/PlayMachineController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/GameConfigRepo.h"
#include "core/IGameController.h"
#include "core/MiniGameSO.h"
#include "core/PlayMachineItemsRepo.h"
#include "core/TimeUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "inventory/InventoryController.h"
#include "persistence/PlayMachineData.h"
#include "persistence/Prefs.h"
#include "persistence/Save.h"
#include "playmachine/UIPlayMachine.h"
#include "room/ItemsController.h"

namespace {

// A double truncated toward zero to an int32, held inside the int32 range: a stored timestamp
// may lie anywhere, and no conversion may leave the range.
std::int32_t TruncateToInt32(double value) {
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(value)) return 0;
    return std::int32_t(std::clamp(std::trunc(value), lowest, highest));
}

// The statistics are int32 in the file: a sum that would leave the range stays at its end.
std::int32_t AddSaturated(std::int32_t a, std::int32_t b) {
    return std::int32_t(std::clamp<std::int64_t>(std::int64_t(a) + b,
                                                 std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

InventoryController* Inventory() {
    return IGameController::_ ? IGameController::_->Inventory() : nullptr;
}

}  // namespace

void PlayMachineController::Awake() {
    _ = this;
    LoadRecord();
    ::UIPlayMachine::OnPlayGame.Add(this, &PlayMachineController::PlayGameOrChargeBatery);
    ::UIPlayMachine::OnPlayButtonClick.Add(this, &PlayMachineController::ChargeBatery);
}

void PlayMachineController::LoadRecord() {
    data = Save::LoadPlayMachine();
    if (!data) {
        engine::Log::Info("PlayMachineData == null");
        data = std::make_shared<PlayMachineData>();
        return;
    }
    // A timestamp that is no point in time cannot count down; a clock set back is a real
    // point in time and keeps its long countdown.
    if (!std::isfinite(data->LastRecievedBateryTimestamp)) {
        engine::Log::Warning("PlayMachineData: the battery timestamp is not a time; taken as now");
        data->LastRecievedBateryTimestamp = TimeUtils::Now();
    }
}

void PlayMachineController::Start() {
    CalculateCoinsFromRunner();
}

void PlayMachineController::Update() {
    UpdateBateriesAmount();
    _Save();
}

void PlayMachineController::OnDestroy() {
    engine::Log::Info("PlayMachineController destroyed");
    ::UIPlayMachine::OnPlayGame.Remove(this, &PlayMachineController::PlayGameOrChargeBatery);
    ::UIPlayMachine::OnPlayButtonClick.Remove(this, &PlayMachineController::ChargeBatery);
    if (_ == this) _ = nullptr;
}

void PlayMachineController::UpdateBateriesAmount() {
    if (data->BateriesAmount >= GameConfigRepo::maxBateriesAmount) {
        data->LastRecievedBateryTimestamp = TimeUtils::Now();
        return;
    }
    const double elapsed = TimeUtils::Now() - data->LastRecievedBateryTimestamp;
    const std::int32_t n = TruncateToInt32(elapsed / GameConfigRepo::recieveBateryCountdown);
    if (n < 1) return;
    engine::Log::Info("batteriesToAdd " + std::to_string(n));
    data->BateriesAmount = std::int32_t(std::min<std::int64_t>(
        std::int64_t(data->BateriesAmount) + n, GameConfigRepo::maxBateriesAmount));
    // What has run of the current interval carries over to the next battery.
    data->LastRecievedBateryTimestamp += GameConfigRepo::recieveBateryCountdown * n;
}

std::string PlayMachineController::GetTimeToNextBateryString() const {
    const double r = GameConfigRepo::recieveBateryCountdown -
                     (TimeUtils::Now() - data->LastRecievedBateryTimestamp);
    const std::int32_t m = TruncateToInt32(r / GameConfigRepo::Minutes);
    const std::int32_t s = TruncateToInt32(std::fmod(r, GameConfigRepo::Minutes));
    return std::to_string(m) + (s <= 9 ? ":0" : ":") + std::to_string(s);
}

void PlayMachineController::ChargeBatery() {
    if (data->BateriesAmount > 0) return;
    if (OnChargeBateryClick.HasSubscribers()) OnChargeBateryClick.Invoke(data);
}

void PlayMachineController::PlayGameOrChargeBatery(int index) {
    if (data->BateriesAmount > 0) {
        if (!miniGames || index < 0 ||
            std::size_t(index) >= miniGames->playMachuneItemsList.size()) {
            engine::Log::Error("PlayMachineController: no mini game at " + std::to_string(index));
            return;
        }
        StartGame(*miniGames->playMachuneItemsList[std::size_t(index)]);
        return;
    }
    if (OnChargeBateryClick.HasSubscribers()) OnChargeBateryClick.Invoke(data);
}

void PlayMachineController::StartGame(const MiniGameSO& game) {
    if (data->BateriesAmount < game.bateriesCost) return;
    // A mini game whose scene is not in this build would take the battery and go nowhere.
    if (!engine::SceneManager::IsRegistered(game.name)) {
        engine::Log::Error("PlayMachineController: there is no scene \"" + game.name + "\"");
        return;
    }
    // Written before the scene changes: leaving during the game does not refund the battery.
    UseBatery(game.bateriesCost);
    engine::Log::Info(game.name);
    engine::SceneManager::LoadScene(game.name);
}

void PlayMachineController::UseBatery(int amount) {
    data->BateriesAmount -= amount;
    _Save();
}

void PlayMachineController::_Save() {
    Save::SavePlayMachine(data);
}

void PlayMachineController::CalculateCoinsFromRunner() {
    auto prefs = Save::Prefs();
    const std::string& key = GameConfigRepo::MiniGAME_remainingScoresLocalSave;
    if (!prefs->HasInt(key)) return;
    const std::int32_t score = prefs->GetInt(key);
    data->Runner_ScoresEarned = AddSaturated(data->Runner_ScoresEarned, score);
    data->Runner_GamesPlayed = AddSaturated(data->Runner_GamesPlayed, 1);
    const float gold = GameConfigRepo::PET_RUNNER_scoreToGoldMultiplyer * float(score);
    const std::int32_t amount = TruncateToInt32(gold);
    if (amount < 1) return;
    InventoryController* inventory = Inventory();
    if (!inventory) {
        // Kept under the key: the gold is paid when a room with a purse starts.
        engine::Log::Error("PlayMachineController: no inventory to pay the mini game's gold");
        return;
    }
    if (engine::Random::Range(0.0f, 100.0f) < GameConfigRepo::PET_RUNNER_roomItemReceiveChance &&
        IGameController::_->Items())
        IGameController::_->Items()->ImproveRandomItem();
    inventory->AddGold(amount);
    prefs->SetInt(key, 0);
}
