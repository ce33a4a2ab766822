/*
 * Pages through a snapshot of the inventory's pet records. LoadList takes the snapshot,
 * _CurrentIndex picks the page, and LoadPetData fills the labels, after which Update keeps the age
 * and the dead-pet section current. PetController's events tell which pet to open on. Deleting and
 * reviving are not done here: the buttons raise events carrying the record, and
 * ReloadViewOnPetDelete rebuilds the snapshot once a deletion is confirmed.
 */
#include "views/UIPetBookView.h"

#include <algorithm>
#include <cmath>

#include "core/AnimalSO.h"
#include "core/IGameController.h"
#include "core/PetsRepo.h"
#include "core/TimeUtils.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "inventory/InventoryController.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"
#include "views/UIDialogsManager.h"

namespace {

constexpr long kMinute = 60;
constexpr long kHour = 60 * kMinute;
constexpr long kDay = 24 * kHour;

const AnimalSO* SpeciesOf(const PetData& pet) {
    return PetsRepo::_ ? PetsRepo::_->Find(pet.AnilalSOName) : nullptr;
}

std::shared_ptr<engine::Sprite> PictureOf(const PetData& pet) {
    const AnimalSO* species = SpeciesOf(pet);
    return species ? engine::Resources::LoadSprite(species->itemImage) : nullptr;
}

void SetText(engine::ui::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

// Each form shows two units at most and cuts off the rest: 100000 seconds is 1 day with 13600
// left, giving "1 Days, 3 Hours", and 5000 seconds gives "1 H. 23 Min". A negative age, as from a
// birth time ahead of the clock, counts as 0.
std::string UIPetBookView::AgeText(double ageSeconds) {
    const long age = ageSeconds > 0 ? long(std::trunc(ageSeconds)) : 0;
    if (age >= kDay)
        return std::to_string(age / kDay) + " Days, " + std::to_string(age % kDay / kHour) +
               " Hours";
    if (age >= kHour)
        return std::to_string(age / kHour) + " H. " + std::to_string(age % kHour / kMinute) +
               " Min";
    return std::to_string(age / kMinute) + " Minutes";
}

void UIPetBookView::AwakeAction() {
    if (ForwardButton) ForwardButton->onClick.AddListener([this] { NextPet(); });
    if (BackButton) BackButton->onClick.AddListener([this] { PrewiousPet(); });
    if (RemovePetButton) RemovePetButton->onClick.AddListener([this] { DeletePet(); });
    if (ResurectPetButton) ResurectPetButton->onClick.AddListener([this] { ResurectPet(); });
    UIDialogsManager::OnPetDeletConfirm.Add(this, &UIPetBookView::ReloadViewOnPetDelete);
    PetController::OnInteractionInProgress.Add(this, &UIPetBookView::SaveLastActivePet);
    PetController::OnPetRemovedFromFlat.Add(this, &UIPetBookView::OnRemovedX_XPet);
}

void UIPetBookView::OnDestroy() {
    UIDialogsManager::OnPetDeletConfirm.Remove(this, &UIPetBookView::ReloadViewOnPetDelete);
    PetController::OnInteractionInProgress.Remove(this, &UIPetBookView::SaveLastActivePet);
    PetController::OnPetRemovedFromFlat.Remove(this, &UIPetBookView::OnRemovedX_XPet);
    UIAbstractView::OnDestroy();
}

void UIPetBookView::LoadList() {
    _PetsList.clear();
    _IndexesOfPets.clear();
    if (!IGameController::_ || !IGameController::_->Inventory()) return;
    for (const auto& [id, pet] : IGameController::_->Inventory()->petsInventory) {
        // The size before the push is the index the record is about to get, so the map and the
        // list agree.
        _IndexesOfPets[pet.get()] = int(_PetsList.size());
        _PetsList.push_back(pet);
    }
}

// A pet stays focused for as long as it stands in the room, marked for removal or not: a dead
// pet just acknowledged, or one whose record was just deleted, is still there until the end of
// the frame, and its page is the one that counts.
bool UIPetBookView::FocusedPetExists() const {
    return focusedPet != nullptr;
}

int UIPetBookView::FocusedIndex() const {
    if (!FocusedPetExists() || !m_focusedRecord) return 0;
    // The search goes by the record's address, so the room's pet and the inventory must share one
    // PetData object; an equal copy would not be found.
    auto found = _IndexesOfPets.find(m_focusedRecord.get());
    return found == _IndexesOfPets.end() ? -1 : found->second;
}

void UIPetBookView::Open() {
    LoadList();
    const int start = FocusedIndex();
    // With a focused record that has left the inventory, or with no pets, the book stays as it was
    // instead of showing some other page.
    if (start < 0 || _PetsList.empty()) return;
    _CurrentIndex = start;
    LoadPetData();
    DefaultOpen(Behaviour::InsteadOfCurrent);
}

void UIPetBookView::Close() {
    DefaultClose();
}

// Callers make sure that the list is not empty and that _CurrentIndex lies inside it; there is no
// check here.
void UIPetBookView::LoadPetData() {
    _CurrentPet = _PetsList[std::size_t(_CurrentIndex)];
    SetText(PetName, _CurrentPet->Name);
    SetText(PetGender, _CurrentPet->IsFemale ? "Female" : "MALE");
    const AnimalSO* species = SpeciesOf(*_CurrentPet);
    SetText(PetBreed, species ? species->Breed : "");
    if (PetAvatar) PetAvatar->sprite = PictureOf(*_CurrentPet);
    Refresh();
}

void UIPetBookView::Refresh() {
    if (!_CurrentPet) return;
    const double now = TimeUtils::Now();
    const PetData& pet = *_CurrentPet;
    // A dead pet's age stops at its end: born at 1000 and alive till 5000, it is 4000 seconds old
    // at 9000 and ever after, shown as "1 H. 6 Min", and its section is on because 5000 < 9000.
    SetText(PetAge, AgeText(std::min(now, pet.AliveTillTimestamp) - pet.DateOfBirthTimestamp));
    if (x_xSection) x_xSection->SetActive(pet.AliveTillTimestamp < now);
}

void UIPetBookView::Update() {
    Refresh();
}

void UIPetBookView::NextPet() {
    if (_PetsList.empty()) return;
    _CurrentIndex = (_CurrentIndex + 1) % int(_PetsList.size());
    LoadPetData();
}

void UIPetBookView::PrewiousPet() {
    if (_PetsList.empty()) return;
    const int count = int(_PetsList.size());
    // After a deletion the index may lie just past the shorter list, hence the min; adding count
    // keeps the left side from going negative. With 2 pets, index 2 gives (2 - 1 + 2) % 2 = 1, and
    // index 0 wraps round to 1 as well.
    _CurrentIndex = (std::min(_CurrentIndex, count) - 1 + count) % count;
    LoadPetData();
}

void UIPetBookView::Raise(PetEvent& event) {
    if (_CurrentPet) event.Invoke(_CurrentPet, PictureOf(*_CurrentPet));
}

void UIPetBookView::DeletePet() {
    Raise(OnDeleteButtonClick);
}

void UIPetBookView::ResurectPet() {
    Raise(OnResurectButtonClick);
}

void UIPetBookView::ReloadViewOnPetDelete() {
    LoadList();
    if (_PetsList.empty()) {
        // Without a current record, Refresh and Raise do nothing, so the deleted pet can no longer
        // be shown or sent to a dialog.
        _CurrentPet.reset();
        // Only an open book closes: a deletion confirmed elsewhere must not open it.
        if (gameObject().activeSelf()) OpenClose();
        return;
    }
    PrewiousPet();
}

void UIPetBookView::SaveLastActivePet(PetController* pet) {
    focusedPet = pet;
    // The record is shared, so it can still be looked up by address even if the inventory lets go
    // of it.
    m_focusedRecord = pet ? pet->Data : nullptr;
}

void UIPetBookView::OnRemovedX_XPet(PetController* pet) {
    // Pets leave the room with the scene too: a book on its way out opens nothing.
    if (gameObject().isDestroyed()) return;
    // The focus is set before opening because Open takes its first page from it.
    SaveLastActivePet(pet);
    Open();
    // Its object goes right after this notice: the next opening starts from the first page.
    if (pet && pet->IsLeavingRoom()) SaveLastActivePet(nullptr);
}
