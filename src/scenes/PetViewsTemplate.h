#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace engine::ui {
class Button;
}
class UIPetBookView;
class UISetPetData;
class UIShelter;
class UiTemplate;

// The three views of the pets as records, as the editor would have made them: the shelter
// with its cats and dogs tabs, the adoption view that names the chosen species, and the pet
// book, with the room's button that opens the book. Laid out for a 540 x 960 portrait screen;
// the views stay centred on a wider window and the book's button keeps to the bottom-left
// corner, clear of the edit button on the right.
class PetViewsTemplate {
public:
    // Builds the views into the interface `ui`, drawn under its dialogs, so that the delete
    // and revive dialogs show over the book.
    static PetViewsTemplate Build(engine::Scene& scene, const UiTemplate& ui);

    UIShelter* shelter = nullptr;
    UISetPetData* adoption = nullptr;
    UIPetBookView* petBook = nullptr;
    engine::ui::Button* petBookButton = nullptr;  // in the room: opens the book
    engine::ui::Button* shelterButton = nullptr;  // in the book: opens the shelter
};
