#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

class MiniGameSO;
class PlayMachineData;
class PlayMachineItemsRepo;
class UIPlayMachine;

// The play machine's brain: owns the stored battery record, recharges one battery every ten
// minutes of wall-clock time (the game closed included), starts the mini games and, each time
// the room comes back, pays out in gold the score the last mini game left behind.
class PlayMachineController final : public engine::Component {
public:
    static inline PlayMachineController* _ = nullptr;
    // The player asked to play with an empty machine. Subscriber: the dialogs manager.
    static inline engine::Event<std::shared_ptr<PlayMachineData>> OnChargeBateryClick;

    // Set with the scene.
    PlayMachineItemsRepo* miniGames = nullptr;
    ::UIPlayMachine* UIPlayMachine = nullptr;  // the machine's view; the code does not read it

    std::shared_ptr<PlayMachineData> data;  // the record in use, shared with the save

    // The recharge step, every frame.
    void UpdateBateriesAmount();
    // Time left to the next battery as "m:ss".
    std::string GetTimeToNextBateryString() const;
    // The play button pressed on an empty machine.
    void ChargeBatery();
    // A mini game chosen by its place in the list.
    void PlayGameOrChargeBatery(int index);
    void StartGame(const MiniGameSO& game);
    void UseBatery(int amount);
    void _Save();
    // Pays the last mini game's score in gold.
    void CalculateCoinsFromRunner();
    void CalculateCoinsFromMiniGames() { CalculateCoinsFromRunner(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadRecord();
};
