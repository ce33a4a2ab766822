#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "pets/PetController.h"

class PetData;

// Keeps the room's pets in step with the inventory: places a pet for every record that is
// alive or not yet seen dead, adds newly adopted pets, revives dead pets for gems, and aims
// each kind of notification at the pet whose deadline comes first.
class PetsManager final : public engine::Component {
public:
    // The most pets placed in the room, so that a frame stays in budget; the others stay in the
    // inventory and the save, untouched.
    static constexpr std::size_t kMaxPetsInRoom = 60;

    // A placed record and its pet in the room. The pet is null once its object is gone.
    struct PlacedPet {
        std::shared_ptr<PetData> record;
        PetController* pet = nullptr;
    };

    // Set with the scene.
    engine::Template petTemplate;             // builds one pet
    engine::GameObject* petsPlase = nullptr;  // the pets' container

    // Records placed in this scene, in placing order; looked up by record identity.
    std::vector<PlacedPet> petsOnScene;

    // The records that stood in the room when the main scene was last left (the runner picks
    // its pet from them); empty before the room was ever left. Records only: no pet object
    // outlives its scene.
    static std::vector<std::shared_ptr<PetData>> PetsOnSceneWhenLeft();

    // Revives a dead pet for petResurectPrice gems; false when the player has too few.
    bool Resurect(const std::shared_ptr<PetData>& pet);
    // Schedules the notification of `state` for the pet whose deadline comes first.
    void ScheduleNearestNotifiaction(const std::string& state,
                                     const PetController::DeadlineSelector& timestampProvider,
                                     const std::string& text, double postpone);
    void UpdatePetsOnScene();
    PetController* AddPetToScene(const std::shared_ptr<PetData>& pet);

    // The entry of a record, or nullptr.
    PlacedPet* FindPlaced(const PetData* record);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DropEntriesOfRemovedRecords();
    void PlaceInView(PetController& pet, bool walkIn);
    bool HasSpecies(const PetData& pet);
    void ForgetPet(PetController* pet);

    std::set<double> m_reportedUnknownSpecies;  // IDs already named in the error log
    bool m_storedPetsPlaced = false;            // the pets of the save stand in the room
    std::size_t m_fullAt = 0;  // the inventory's size when the room was last found full (0: not)
    static inline std::vector<std::shared_ptr<PetData>> s_petsOnSceneWhenLeft;
};
