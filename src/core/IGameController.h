#pragma once
#include "engine/Event.h"
#include "engine/Vector2.h"

class IBuyer;
class InventoryController;
class ItemsController;
class PetsManager;
class SleepTrigger;

// What the game's systems and views use of the main scene's game controller. The controller sits
// above the systems and implements this; the systems reach it through `_` without including it.
// `_` is empty outside the main scene (a mini game's scene, most tests), and every caller copes.
class IGameController {
public:
    // The care action a press on a pet does.
    enum class Actions : int { No = 0, Pet = 1, Wash = 2, Feed = 3 };

    static inline IGameController* _ = nullptr;
    // The back key went down. Raised only when someone listens.
    static inline engine::Event<> OnBackButton;
    // The care-action mode was changed by one of the setters.
    static inline engine::Event<Actions> OnActiveActionStatusChange;

    virtual Actions ActiveAction() const = 0;
    virtual void SetActionsDisable() = 0;
    virtual void SetActionsDefault() = 0;
    virtual void SetActionsFeeding() = 0;
    virtual void ClickBath() = 0;
    // Counts this frame's care time; pays `amount` gold each 3 s. True when it paid.
    virtual bool GetCoinForAcion(int amount) = 0;
    virtual void addPoo(int amount) = 0;
    virtual void removePoo() = 0;

    // The systems the controller holds; each may be missing.
    virtual InventoryController* Inventory() const = 0;
    virtual IBuyer* Buyer() const = 0;  // the inventory, as the shop's content sees it
    virtual PetsManager* Pets() const = 0;
    virtual ItemsController* Items() const = 0;
    virtual SleepTrigger* NightSwitch() const = 0;

    // The primary button or a touch is held, not over the interface.
    static bool isPlayerTapOnScreen();
    // The pointer in world coordinates.
    static engine::Vector2 GetMousePosition();
    // The point of the first collider under the pointer; zero when none.
    static engine::Vector2 GetMouseClickPosition();

protected:
    ~IGameController() = default;
};
