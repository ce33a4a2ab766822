#pragma once
#include <memory>
#include <optional>
#include <string>

#include "controllers/GameController.h"
#include "core/FoodItemSO.h"
#include "core/PetsRepo.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "inventory/InventoryController.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"
#include "pets/PetsManager.h"
#include "platform/DesktopNotificationService.h"
#include "room/SleepTrigger.h"
#include "support/ScratchDir.h"
#include "support/TestClock.h"

// Unix times of the tests' calendar: 2025-12-23 UTC.
constexpr double kMidnight = test::kMidnight;
constexpr double kHour = 3600;
constexpr double kNoon = kMidnight + 12 * kHour;

// Stands in for the input reader: presses a touchable object with the three-step protocol,
// in its own Update, as the game's input dispatch does.
class Finger final : public engine::Component {
public:
    InteractableComponent* target = nullptr;
    bool down = false;

protected:
    void Update() override;

private:
    InteractableComponent* m_pressed = nullptr;
};

// The main scene's controller object (game controller, inventory, night switch, pets manager,
// species catalogue) and the pets' container, with a fake wall clock, seeded randomness and
// the desktop notification service on a file of its own. Frames run through Scene::RunFrame
// as the game runs them; the wall clock moves with the frames.
class PetWorld {
public:
    // `dataDir`: the saves of an earlier world to start from; a fresh directory when empty
    // (removed with the world).
    explicit PetWorld(double now = kNoon, std::uint32_t seed = 7, std::string dataDir = "");
    ~PetWorld();
    PetWorld(const PetWorld&) = delete;
    PetWorld& operator=(const PetWorld&) = delete;

    // One frame of `seconds`; game time and the wall clock move together.
    void Frame(float seconds = 1.0f / 60);
    void Frames(int count, float seconds = 1.0f / 60);
    // The game is closed for `seconds` of wall clock; then one frame runs.
    void Away(double seconds);

    // A record born now, in the inventory; placed by the manager in the next frame.
    std::shared_ptr<PetData> Adopt(const std::string& species = "BlackCat",
                                   const std::string& name = "Tom");
    // Adopts and runs the two frames that place and start the pet.
    PetController* AdoptAndPlace(const std::string& species = "BlackCat",
                                 const std::string& name = "Tom");
    // The pet standing in the room for a record, or nullptr.
    PetController* PetOf(const PetData& record);
    int PetsInRoom() const;
    // Puts the finger on a pet (or a dropping) from the next frame on, and lifts it.
    void Press(InteractableComponent* target);
    void Release();

    static std::shared_ptr<FoodItemSO> Food(PetType kind, float fillValue,
                                            const std::string& name = "Fish");

    std::optional<test::ScratchDir> freshDir;  // made when no earlier world's folder is given
    std::string dataDir;  // the saves and the notification schedule of this world
    bool keepDataDir = false;
    engine::ScopedFakeClock clock;
    engine::Scene scene{"BaseScene"};
    engine::GameObject* controllerObject = nullptr;
    engine::GameObject* petsPlase = nullptr;
    GameController* controller = nullptr;
    InventoryController* inventory = nullptr;
    SleepTrigger* night = nullptr;
    PetsManager* manager = nullptr;
    PetsRepo* species = nullptr;
    Finger* finger = nullptr;
    std::string notificationFile;
    std::shared_ptr<platform::DesktopNotificationService> notifications;
};

// A pet with its walking component and no pictures or effects.
void PlainPetTemplate(engine::GameObject& root);
