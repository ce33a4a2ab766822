#include "pets/PetsManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/GameConfigRepo.h"
#include "core/IGameController.h"
#include "core/PetsRepo.h"
#include "core/TimeUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "inventory/InventoryController.h"
#include "persistence/PetData.h"
#include "pets/MovementController.h"
#include "pets/NotificationSheduler.h"
#include "pets/PetText.h"
#include "room/FlatComponent.h"
#include "room/RoomLayout.h"

namespace {
InventoryController* Inventory() {
    return IGameController::_ ? IGameController::_->Inventory() : nullptr;
}
}  // namespace

void PetsManager::Awake() {
    PetController::OnPetRemovedFromFlat.Add(this, &PetsManager::ForgetPet);
}

void PetsManager::Start() {
    petsOnScene.clear();
}

void PetsManager::OnDestroy() {
    PetController::OnPetRemovedFromFlat.Remove(this, &PetsManager::ForgetPet);
    s_petsOnSceneWhenLeft.clear();
    for (const PlacedPet& placed : petsOnScene)
        s_petsOnSceneWhenLeft.push_back(placed.record);
}

std::vector<std::shared_ptr<PetData>> PetsManager::PetsOnSceneWhenLeft() {
    return s_petsOnSceneWhenLeft;
}

// A pet whose object is going away keeps its entry (the re-sync reads the counts), but no
// one may reach the object through it any more.
void PetsManager::ForgetPet(PetController* pet) {
    if (!pet->gameObject().isDestroyed()) return;
    for (PlacedPet& placed : petsOnScene)
        if (placed.pet == pet) placed.pet = nullptr;
}

void PetsManager::Update() {
    InventoryController* inventory = Inventory();
    if (inventory && petsOnScene.size() != inventory->petsInventory.size() &&
        inventory->petsInventory.size() != m_fullAt)
        UpdatePetsOnScene();
    // The first frame placed the save's pets; whoever comes later is new to the room.
    m_storedPetsPlaced = true;
}

PetsManager::PlacedPet* PetsManager::FindPlaced(const PetData* record) {
    auto it = std::find_if(petsOnScene.begin(), petsOnScene.end(),
                           [record](const PlacedPet& p) { return p.record.get() == record; });
    return it == petsOnScene.end() ? nullptr : &*it;
}

void PetsManager::UpdatePetsOnScene() {
    InventoryController* inventory = Inventory();
    if (!inventory) return;
    m_fullAt = 0;
    DropEntriesOfRemovedRecords();
    for (const auto& [id, record] : inventory->petsInventory) {
        if (!record) continue;
        PlacedPet* placed = FindPlaced(record.get());
        if (placed) {
            if (record->IsX_XAcnowledged)
                std::erase_if(petsOnScene, [&](const PlacedPet& p) { return p.record == record; });
            continue;
        }
        if (record->IsX_XAcnowledged || !HasSpecies(*record)) continue;
        if (petsOnScene.size() >= kMaxPetsInRoom) {
            if (m_fullAt != inventory->petsInventory.size())
                engine::Log::Warning("Pets: " + std::to_string(inventory->petsInventory.size()) +
                                     " pets, the room shows the first " +
                                     std::to_string(kMaxPetsInRoom) +
                                     "; the others stay in the save");
            m_fullAt = inventory->petsInventory.size();
            return;
        }
        PetController* pet = AddPetToScene(record);
        if (!pet) continue;
        petsOnScene.push_back({record, pet});
        // A pet the player has just adopted walks into the view the player is looking at.
        if (m_storedPetsPlaced) PlaceInView(*pet, true);
    }
}

// Where the player is looking: the middle of the view, a little to either side, on the floor;
// a pet that walks in starts just outside the view, on the side that has floor.
void PetsManager::PlaceInView(PetController& pet, bool walkIn) {
    const engine::Camera* camera = engine::Camera::ForScene(scene());
    if (!camera) return;
    const float centre = camera->transform().position().x;
    const float half = camera->halfWidth();
    const RoomLayout::Band floor = RoomLayout::Shipped()->floor;
    auto onFloor = [&](float x) { return std::clamp(x, floor.xMin, floor.xMax); };
    const engine::Vector2 inView{onFloor(centre + engine::Random::Range(-0.35f, 0.35f) * half),
                                 engine::Random::Range(floor.yMin, floor.yMax)};
    if (!walkIn || !pet.Move) {
        pet.transform().SetPosition(inView);
        return;
    }
    const float side = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    float from = onFloor(centre + side * (half + 1.0f));
    if (std::abs(from - centre) < half) from = onFloor(centre - side * (half + 1.0f));
    pet.transform().SetPosition({from, inView.y});
    pet.Move->WalkTo(inView);
}

// Records deleted from the inventory leave the map too, so that the counts keep telling when
// a newly adopted pet is waiting to be placed.
void PetsManager::DropEntriesOfRemovedRecords() {
    std::unordered_set<const PetData*> records;
    for (const auto& [id, record] : Inventory()->petsInventory)
        records.insert(record.get());
    std::erase_if(petsOnScene,
                  [&](const PlacedPet& p) { return records.count(p.record.get()) == 0; });
}

bool PetsManager::HasSpecies(const PetData& pet) {
    if (PetsRepo::_ && PetsRepo::_->Find(pet.AnilalSOName)) return true;
    if (m_reportedUnknownSpecies.insert(pet.ID).second)
        engine::Log::Error("PetsManager: the pet '" + pet.Name + "' (ID " +
                           PetText::Decimal(pet.ID) + ") is of the species '" + pet.AnilalSOName +
                           "' that no pet asset has; kept in the save, not placed");
    return false;
}

PetController* PetsManager::AddPetToScene(const std::shared_ptr<PetData>& pet) {
    engine::GameObject* object =
        scene().Instantiate(petTemplate, FlatComponent::getRandomPosition(), petsPlase, pet->Name);
    object->SetName(pet->Name);
    object->SetAsFirstSibling();
    PetController* controller = object->GetComponent<PetController>();
    if (!controller) {
        engine::Log::Error("PetsManager: the pet template has no PetController");
        scene().Destroy(object);
        return nullptr;
    }
    controller->InitPet(pet);
    return controller;
}

bool PetsManager::Resurect(const std::shared_ptr<PetData>& pet) {
    if (!pet) return false;
    if (PlacedPet* placed = FindPlaced(pet.get()); placed && placed->pet)
        placed->pet->X_XInformed();
    InventoryController* inventory = Inventory();
    if (!inventory || inventory->Gems < GameConfigRepo::petResurectPrice) return false;
    // A living pet already stands in the room: reviving it would place it twice.
    if (!pet->IsX_X) return false;
    // No gems are taken for a pet that could not stand in the room.
    if (!HasSpecies(*pet)) return false;
    inventory->AddGems(-GameConfigRepo::petResurectPrice);
    const double x_xDuration = TimeUtils::Now() - pet->AliveTillTimestamp;
    PetController* revived = AddPetToScene(pet);
    if (!revived) return false;
    PlaceInView(*revived, false);
    revived->Resurect(x_xDuration);
    if (PlacedPet* placed = FindPlaced(pet.get()))
        placed->pet = revived;
    else
        petsOnScene.push_back({pet, revived});
    return true;
}

// Among the living pets, the earliest fire time still to come (ties in inventory order). A
// dead pet or a deadline already past would leave the key with nothing to send.
void PetsManager::ScheduleNearestNotifiaction(
    const std::string& state, const PetController::DeadlineSelector& timestampProvider,
    const std::string& text, double postpone) {
    InventoryController* inventory = Inventory();
    if (!inventory) return;
    if (inventory->petsInventory.empty()) {
        // The last pet is gone: a warning still pending for it is taken back.
        if (NotificationSheduler::WasEverScheduled(state))
            NotificationSheduler::RemoveNotification(state);
        return;
    }
    const double now = TimeUtils::Now();
    const PetData* nearest = nullptr;
    double fireTime = 0;
    for (const auto& [id, record] : inventory->petsInventory) {
        if (!record || record->IsX_X) continue;
        const double t = timestampProvider(*record) + postpone;
        if (!(t > now) || (nearest && !(t < fireTime))) continue;
        nearest = record.get();
        fireTime = t;
    }
    NotificationSheduler::RemoveNotification(state);
    if (nearest) NotificationSheduler::ScheduleNotification(state, nearest->Name, text, fireTime);
}
