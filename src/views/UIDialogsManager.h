#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Sprite;
}
class AdsTVController;
class PetData;
class PlayMachineData;
class UIDialogWindow;
namespace YieldoraTool {
class Yieldora;
}

// Owns the game's five confirmation dialogs: it opens each when the game asks for it and sets
// what its OK does.
class UIDialogsManager final : public engine::Component {
public:
    // The player confirmed the gem reward after a rewarded advert (always true), raised after
    // the inventory has paid the gem.
    static inline engine::Event<bool> OnADSRewardConfirm;
    // A pet was deleted. Subscriber: the pet book, which pages on.
    static inline engine::Event<> OnPetDeletConfirm;

    // Set with the scene.
    UIDialogWindow* showAdsConfirmation = nullptr;
    UIDialogWindow* rewardAdsConfirmation = nullptr;
    UIDialogWindow* deletePetConfirmation = nullptr;
    UIDialogWindow* resurectPetConfirmation = nullptr;
    UIDialogWindow* buyEnergyConfirmation = nullptr;
    YieldoraTool::Yieldora* yieldora = nullptr;  // the scene's adverts

    // The pet book's delete button, with the pet and its picture.
    void DeletePet(std::shared_ptr<PetData> pet, std::shared_ptr<engine::Sprite> itemImage);
    // The pet book's revive button, with the dead pet and its picture.
    void ResurectPet(std::shared_ptr<PetData> pet, std::shared_ptr<engine::Sprite> itemImage);
    // A tap on the room's television, which offers a rewarded advert.
    void PlayADS(AdsTVController* tv);
    // A game chosen on an empty play machine, with the machine's record.
    void ChargeBatery(std::shared_ptr<PlayMachineData> data);
    // The end of a rewarded advert: true when it was watched to the end.
    void DisplayAdsGemsReward(bool isComplete);

protected:
    void Awake() override;
    void OnDestroy() override;
};
