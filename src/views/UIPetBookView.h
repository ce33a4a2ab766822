#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "ui/UIAbstractView.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class PetController;
class PetData;

// The pet book: pages through every pet the player has adopted, dead ones included, with its
// name, age, breed and sex, and offers to delete a pet or to revive a dead one.
class UIPetBookView final : public UIAbstractView {
public:
    // A request about one pet: its record and its species picture.
    using PetEvent = engine::Event<std::shared_ptr<PetData>, std::shared_ptr<engine::Sprite>>;

    // The revive button, with the shown record and its species picture.
    // Subscriber: the dialogs manager, which asks for confirmation.
    static inline PetEvent OnResurectButtonClick;
    // The delete button, with the shown record and its species picture.
    static inline PetEvent OnDeleteButtonClick;

    // Set with the scene.
    engine::ui::Button* ForwardButton = nullptr;
    engine::ui::Button* BackButton = nullptr;
    engine::GameObject* x_xSection = nullptr;  // shown on the page of a dead pet
    engine::ui::Button* RemovePetButton = nullptr;
    engine::ui::Button* ResurectPetButton = nullptr;
    engine::ui::Text* PetName = nullptr;
    engine::ui::Text* PetAge = nullptr;
    engine::ui::Text* PetBreed = nullptr;
    engine::ui::Text* PetGender = nullptr;
    engine::ui::Image* PetAvatar = nullptr;

    // The player's records in the inventory's order, and each record's page.
    std::vector<std::shared_ptr<PetData>> _PetsList;
    std::map<const PetData*, int> _IndexesOfPets;
    // The pet last pressed in the room, or the dead pet just taken out of it, for as long as it
    // stands in the room; none once its object has gone.
    PetController* focusedPet = nullptr;
    int _CurrentIndex = 0;
    std::shared_ptr<PetData> _CurrentPet;

    // The age shown for a pet `ageSeconds` old: days and hours, hours and minutes, or minutes.
    static std::string AgeText(double ageSeconds);

    void AwakeAction() override;
    void Open() override;
    void Close() override;

    void NextPet();
    void PrewiousPet();
    void DeletePet();
    void ResurectPet();
    // After a confirmed deletion: pages on, or closes the book when no pet is left.
    void ReloadViewOnPetDelete();
    void SaveLastActivePet(PetController* pet);
    // A dead pet was acknowledged in the room: the book opens on it.
    void OnRemovedX_XPet(PetController* pet);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void LoadList();
    void LoadPetData();
    void Refresh();
    void Raise(PetEvent& event);
    // The page of the focused pet: -1 when its record has left the list, 0 with no pet to
    // focus on.
    int FocusedIndex() const;
    bool FocusedPetExists() const;

    std::shared_ptr<PetData> m_focusedRecord;  // the focused pet's record, held while focused
};
