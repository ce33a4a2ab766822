#pragma once
#include "core/IGameController.h"
#include "engine/Component.h"
#include "engine/Scene.h"
#include "persistence/GameSaveSource.h"

class InventoryController;
class ItemsController;
class PetsManager;
class SleepTrigger;

// The main scene's central controller: the care-action mode, the droppings in the room, the
// gold for continuous care, the game save every frame, and the back key turned into an event.
class GameController final : public engine::Component,
                             public IGameController,
                             public GameSaveSource {
public:
    // Set with the scene.
    ItemsController* itemsController = nullptr;
    engine::Template pooTemplate;             // a dropping
    engine::GameObject* pooParent = nullptr;  // the room's items container

    // Found on the same object when created.
    SleepTrigger* sleepTrigger = nullptr;
    InventoryController* inventory = nullptr;
    PetsManager* petsManager = nullptr;

    Actions ActiveActionState = Actions::Pet;
    int pooAmount = 0;                   // droppings in the room; saved
    int displayedPooAmount = 0;          // dropping objects made in this scene
    float goldForActionTimeCounter = 0;  // s of care towards the next coin

    Actions ActiveAction() const override { return ActiveActionState; }
    void SetActionsDisable() override;
    void SetActionsDefault() override;
    void SetActionsFeeding() override;
    void ClickBath() override;
    bool GetCoinForAcion(int amount) override;
    void addPoo(int amount) override;
    void removePoo() override;
    void DisplayPoo();
    void BackButton();

    InventoryController* Inventory() const override { return inventory; }
    IBuyer* Buyer() const override;
    PetsManager* Pets() const override { return petsManager; }
    ItemsController* Items() const override { return itemsController; }
    SleepTrigger* NightSwitch() const override { return sleepTrigger; }

    // What the game save is made of: this controller, its inventory and its night switch.
    std::int32_t Gold() const override;
    std::int32_t Gems() const override;
    std::int32_t PooAmount() const override { return pooAmount; }
    double LastDailyRewardTimestamp() const override;
    std::int32_t DailyLoginsStreek() const override;
    bool IsSleepingTime() const override;
    const FoodStock& FoodInventory() const override;
    const PetStore& PetsInventory() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void TellOfALostSave();
    void SetMode(Actions mode);
};
