#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Scene.h"
#include "engine/Vector2.h"
#include "persistence/GameSaveSource.h"

class InventoryController;
class ItemsController;
class PetsManager;
class SleepTrigger;

// The main scene's central controller: the care-action mode, the droppings in the room, the
// gold for continuous care, the game save every frame, and the back key turned into an event.
class GameController final : public engine::Component, public GameSaveSource {
public:
    enum class Actions : int { No = 0, Pet = 1, Wash = 2, Feed = 3 };

    static inline GameController* _ = nullptr;
    // The back key went down. Raised only when someone listens.
    static inline engine::Event<> OnBackButton;
    // The care-action mode was changed by one of the setters.
    static inline engine::Event<Actions> OnActiveActionStatusChange;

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

    void SetActionsDisable();
    void SetActionsDefault();
    void SetActionsFeeding();
    void ClickBath();
    // Counts this frame's care time; pays `amount` gold each 3 s. True when it paid.
    bool GetCoinForAcion(int amount);
    void addPoo(int amount);
    void removePoo();
    void DisplayPoo();
    void BackButton();

    // The primary button or a touch is held, not over the interface.
    static bool isPlayerTapOnScreen();
    // The pointer in world coordinates.
    static engine::Vector2 GetMousePosition();
    // The point of the first collider under the pointer; zero when none.
    static engine::Vector2 GetMouseClickPosition();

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
    void SetMode(Actions mode);
};
