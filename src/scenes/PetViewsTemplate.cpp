#include "scenes/PetViewsTemplate.h"

#include <string>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/ShopTemplate.h"
#include "scenes/UiParts.h"
#include "scenes/UiTemplate.h"
#include "ui/UIDefaultButton.h"
#include "ui/UIDefaultToggle.h"
#include "ui/UIDialogWindow.h"
#include "ui/UILocalisedText.h"
#include "views/UIDialogsManager.h"
#include "views/UIPetBookView.h"
#include "views/UISetPetData.h"
#include "views/UIShelter.h"

namespace {

using namespace uiparts;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;
namespace ui = engine::ui;

constexpr engine::Color32 kField{255, 250, 240, 255};
constexpr engine::Color32 kHintInk{74, 52, 33, 120};

// The view's component goes on last: it hides its panel when created, and the labels inside
// must have looked up their texts by then.
template <class View>
View* AddView(GameObject* root, ui::Button* closeCross) {
    auto* view = root->AddComponent<View>();
    closeCross->onClick.AddListener([view] { view->Close(); });
    return view;
}

// ---- the shelter ----

ui::Button* Tab(Scene& scene, GameObject* panel, const std::string& name, float x,
                const std::string& key, const std::string& english, const std::string& icon) {
    GameObject* object = Element(scene, name, panel, {0.5f, 1}, {x, -138}, {200, 64});
    ui::Button* button = AddButton(object, "ui/switch_off");
    AddIcon(scene, object, icon, {0, 0.5f}, {14, 2}, 40);
    AddLocalised(Element(scene, "Label", object, {0, 0.5f}, {60, 2}, {128, 48}), key, english, 26,
                 kOnButton);
    return button;
}

UIShelter* BuildShelter(Scene& scene, GameObject* root) {
    GameObject* view = ViewRoot(scene, "ShelterView", root);
    GameObject* panel = ContentPanel(scene, view, {500, 440});
    AddLocalised(Element(scene, "Title", panel, {0.5f, 1}, {0, -22}, {360, 52}), "shelter.title",
                 "Shelter", 38);
    AddLocalised(Element(scene, "Hint", panel, {0.5f, 1}, {0, -74}, {420, 36}), "shelter.hint",
                 "Adopt a new friend", 24);
    ui::Button* cats = Tab(scene, panel, "CatsTab", -106, "shelter.cats", "Cats", "cat-face");
    ui::Button* dogs = Tab(scene, panel, "DogsTab", 106, "shelter.dogs", "Dogs", "dog-face");
    GameObject* list = Element(scene, "Section", panel, {0.5f, 0}, {0, 24}, {480, 196});
    ui::Button* cross = CloseCross(scene, panel);
    auto* shelter = AddView<UIShelter>(view, cross);
    shelter->CatsButton = cats;
    shelter->DogsButton = dogs;
    shelter->shopSectionContainer = list;
    shelter->sectionTemplate = ShopSectionTemplate;
    shelter->BtnOn = engine::Resources::LoadSprite("ui/switch_on");
    shelter->BtnOff = engine::Resources::LoadSprite("ui/switch_off");
    return shelter;
}

// ---- the adoption view ----

// The parts of the adoption view, made before the view's component.
struct AdoptionParts {
    ui::Image* petImage = nullptr;
    ui::InputField* petInput = nullptr;
    ui::Text* petName = nullptr;
    ui::Text* breedInfo = nullptr;
    ui::Toggle* isFemale = nullptr;
    ui::Button* confirmBuy = nullptr;
    ui::Image* coinImage = nullptr;
    ui::Image* gemImage = nullptr;
};

void NameField(Scene& scene, GameObject* panel, AdoptionParts& parts) {
    GameObject* object = Element(scene, "PetInput", panel, {0.5f, 1}, {0, -318}, {340, 64});
    object->AddComponent<ui::Image>()->color = kField;
    parts.petInput = object->AddComponent<ui::InputField>();
    GameObject* hint = Element(scene, "Placeholder", object, {0.5f, 0.5f}, {}, {320, 52});
    parts.petInput->placeholder = AddLocalised(hint, "petdata.name", "Choose a name", 26, kHintInk);
    parts.petName = AddText(Element(scene, "Text", object, {0.5f, 0.5f}, {}, {320, 52}), "", 30);
    parts.petInput->textComponent = parts.petName;
}

ui::Toggle* SexToggle(Scene& scene, GameObject* panel) {
    GameObject* object = Element(scene, "IsFemale", panel, {0.5f, 1}, {0, -400}, {240, 60});
    // The whole row, label included, takes the press.
    object->AddComponent<ui::Image>()->color = {0, 0, 0, 0};
    auto* box = AddPicture(Element(scene, "Box", object, {0, 0.5f}, {}, {52, 52}),
                           "art/check-box-with-check");
    box->color = {255, 255, 255, 90};
    auto* toggle = object->AddComponent<ui::Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = AddIcon(scene, object, "female-sign", {0, 0.5f}, {6, 0}, 40);
    object->AddComponent<UIDefaultToggle>();
    AddLocalised(Element(scene, "Label", object, {0, 0.5f}, {64, 0}, {170, 48}), "petdata.female",
                 "Girl", 28);
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

void ConfirmButton(Scene& scene, GameObject* panel, AdoptionParts& parts) {
    GameObject* object = Element(scene, "ConfirmBuy", panel, {0.5f, 0}, {0, 28}, {260, 76});
    parts.confirmBuy = AddButton(object);
    parts.coinImage = AddIcon(scene, object, "coin", {0, 0.5f}, {20, 2}, 44);
    parts.gemImage = AddIcon(scene, object, "gem-stone", {0, 0.5f}, {20, 2}, 44);
    AddText(Element(scene, "Price", object, {0, 0.5f}, {74, 2}, {160, 56}), "0", 32, kOnButton);
}

UISetPetData* BuildAdoption(Scene& scene, GameObject* root) {
    GameObject* view = ViewRoot(scene, "SetPetDataView", root);
    GameObject* panel = ContentPanel(scene, view, {460, 620});
    AddLocalised(Element(scene, "Title", panel, {0.5f, 1}, {0, -22}, {340, 52}), "petdata.title",
                 "New friend", 36);
    AdoptionParts parts;
    parts.petImage = Element(scene, "PetImage", panel, {0.5f, 1}, {0, -84}, {160, 160})
                         ->AddComponent<ui::Image>();
    parts.petImage->preserveAspect = true;
    parts.breedInfo =
        AddText(Element(scene, "BreedInfo", panel, {0.5f, 1}, {0, -252}, {400, 44}), "", 24);
    NameField(scene, panel, parts);
    parts.isFemale = SexToggle(scene, panel);
    ConfirmButton(scene, panel, parts);
    auto* adoption = AddView<UISetPetData>(view, CloseCross(scene, panel));
    adoption->petImage = parts.petImage;
    adoption->petInput = parts.petInput;
    adoption->petName = parts.petName;
    adoption->breedInfo = parts.breedInfo;
    adoption->isFemale = parts.isFemale;
    adoption->confirmBuy = parts.confirmBuy;
    adoption->coinImage = parts.coinImage;
    adoption->gemImage = parts.gemImage;
    return adoption;
}

// ---- the pet book ----

// One line of a pet's page: the localised caption on the left, the value on the right.
ui::Text* InfoLine(Scene& scene, GameObject* panel, float y, const std::string& key,
                   const std::string& english) {
    GameObject* line = Element(scene, "Line", panel, {0.5f, 1}, {0, y}, {420, 44});
    auto* caption = AddLocalised(Element(scene, "Caption", line, {0, 0.5f}, {}, {150, 40}), key,
                                 english, 24, kHintInk);
    caption->horizontalAlign = ui::HorizontalAlign::Left;
    auto* value = AddText(Element(scene, "Value", line, {1, 0.5f}, {}, {266, 40}), "", 26);
    value->horizontalAlign = ui::HorizontalAlign::Right;
    return value;
}

ui::Button* Arrow(Scene& scene, GameObject* panel, const std::string& name, float x,
                  const std::string& icon) {
    GameObject* object = Element(scene, name, panel, {0.5f, 1}, {x, -160}, {64, 64});
    ui::Button* button = AddButton(object, "ui/round_button");
    AddIcon(scene, object, icon, {0.5f, 0.5f}, {0, 2}, 36);
    return button;
}

ui::Button* WideButton(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor,
                       Vector2 position, const std::string& icon, const std::string& key,
                       const std::string& english) {
    GameObject* object = Element(scene, name, parent, anchor, position, {200, 68});
    ui::Button* button = AddButton(object);
    AddIcon(scene, object, icon, {0, 0.5f}, {12, 2}, 40);
    AddLocalised(Element(scene, "Label", object, {0, 0.5f}, {58, 2}, {132, 50}), key, english, 26,
                 kOnButton);
    return button;
}

// The parts of the pet book, made before the view's component.
struct BookParts {
    ui::Button* ForwardButton = nullptr;
    ui::Button* BackButton = nullptr;
    GameObject* x_xSection = nullptr;
    ui::Button* RemovePetButton = nullptr;
    ui::Button* ResurectPetButton = nullptr;
    ui::Text* PetName = nullptr;
    ui::Text* PetAge = nullptr;
    ui::Text* PetBreed = nullptr;
    ui::Text* PetGender = nullptr;
    ui::Image* PetAvatar = nullptr;
};

void DeadSection(Scene& scene, GameObject* panel, BookParts& parts) {
    GameObject* section = Element(scene, "X_XSection", panel, {0.5f, 0}, {0, 24}, {440, 150});
    AddIcon(scene, section, "skull", {0, 1}, {10, -6}, 44);
    AddLocalised(Element(scene, "Text", section, {0, 1}, {62, -6}, {370, 44}), "pet.book.dead",
                 "No longer with us", 24);
    parts.ResurectPetButton = WideButton(scene, section, "ResurectPetButton", {1, 0}, {-10, 4},
                                         "sparkles", "pet.book.resurrect", "Revive");
    parts.x_xSection = section;
}

UIPetBookView* BuildPetBook(Scene& scene, GameObject* root) {
    GameObject* view = ViewRoot(scene, "PetBookView", root);
    GameObject* panel = ContentPanel(scene, view, {480, 660});
    AddLocalised(Element(scene, "Title", panel, {0.5f, 1}, {0, -22}, {340, 52}), "pet.book.title",
                 "My pets", 36);
    BookParts p;
    p.PetAvatar = Element(scene, "PetAvatar", panel, {0.5f, 1}, {0, -86}, {170, 170})
                      ->AddComponent<ui::Image>();
    p.PetAvatar->preserveAspect = true;
    p.BackButton = Arrow(scene, panel, "BackButton", -180, "left-arrow");
    p.ForwardButton = Arrow(scene, panel, "ForwardButton", 180, "right-arrow");
    p.PetName = InfoLine(scene, panel, -270, "pet.book.name", "Name");
    p.PetAge = InfoLine(scene, panel, -318, "pet.book.age", "Age");
    p.PetBreed = InfoLine(scene, panel, -366, "pet.book.breed", "Breed");
    p.PetGender = InfoLine(scene, panel, -414, "pet.book.sex", "Sex");
    p.RemovePetButton = WideButton(scene, panel, "RemovePetButton", {0, 0}, {30, 28}, "wastebasket",
                                   "pet.book.delete", "Delete");
    DeadSection(scene, panel, p);
    auto* book = AddView<UIPetBookView>(view, CloseCross(scene, panel));
    book->ForwardButton = p.ForwardButton;
    book->BackButton = p.BackButton;
    book->x_xSection = p.x_xSection;
    book->RemovePetButton = p.RemovePetButton;
    book->ResurectPetButton = p.ResurectPetButton;
    book->PetName = p.PetName;
    book->PetAge = p.PetAge;
    book->PetBreed = p.PetBreed;
    book->PetGender = p.PetGender;
    book->PetAvatar = p.PetAvatar;
    return book;
}

// ---- the room's buttons ----

ui::Button* CornerButton(Scene& scene, GameObject* root, const std::string& name, float x,
                         const std::string& icon) {
    GameObject* object = Element(scene, name, root, {0, 0}, {x, 24}, {84, 72});
    ui::Button* button = AddButton(object);
    AddIcon(scene, object, icon, {0.5f, 0.5f}, {0, 2}, 48);
    return button;
}

}  // namespace

// The views go just before the first dialog, so that the dialogs draw over them.
void PutBeforeDialogs(const UiTemplate& ui, const PetViewsTemplate& built) {
    if (!ui.dialogs || !ui.dialogs->showAdsConfirmation) return;
    int at = ui.dialogs->showAdsConfirmation->gameObject().GetSiblingIndex();
    for (engine::Component* part : {static_cast<engine::Component*>(built.petBookButton),
                                    static_cast<engine::Component*>(built.shelterButton),
                                    static_cast<engine::Component*>(built.shelter),
                                    static_cast<engine::Component*>(built.petBook),
                                    static_cast<engine::Component*>(built.adoption)})
        part->gameObject().SetSiblingIndex(at++);
}

PetViewsTemplate PetViewsTemplate::Build(Scene& scene, const UiTemplate& uiTemplate) {
    engine::BuildScope build(scene);
    GameObject* ui = uiTemplate.root;
    PetViewsTemplate built;
    built.petBookButton = CornerButton(scene, ui, "PetBookButton", 18, "open-book");
    built.shelterButton = CornerButton(scene, ui, "ShelterButton", 114, "paw-prints");
    built.shelter = BuildShelter(scene, ui);
    built.petBook = BuildPetBook(scene, ui);
    built.adoption = BuildAdoption(scene, ui);
    built.petBookButton->onClick.AddListener([book = built.petBook] { book->Open(); });
    built.shelterButton->onClick.AddListener([shelter = built.shelter] { shelter->Open(); });
    PutBeforeDialogs(uiTemplate, built);
    return built;
}
