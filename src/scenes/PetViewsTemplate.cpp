/*
 * Builds the shelter, the adoption view and the pet book, and the two corner buttons that open the
 * shelter and the book. Each view is made the same way: a root under the shared views object, its
 * component, then a content panel whose parts are stored in the component's fields. Small helpers
 * make the parts that repeat. PetViewsTemplate::Build runs it all and needs a UiTemplate whose hud
 * and views already exist, since everything hangs under those two. The adoption view gets no
 * opening button here.
 */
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
#include "ui/UITwoSidedToggle.h"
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

// Alpha 120 of 255 is a little under half, so the name hint and the book's captions look fainter
// than text in full ink.
constexpr engine::Color32 kHintInk{74, 52, 33, 120};
constexpr float kSexSideWidth = 190;  // canvas units, each of "Boy" and "Girl"

// ---- the shelter ----

ui::Button* Tab(Scene& scene, GameObject* panel, const std::string& name, float x,
                const std::string& key, const std::string& icon) {
    GameObject* object = Element(scene, name, panel, {0.5f, 1}, {x, -138}, {200, 64});
    // Both tabs are built with the off picture; the build marks neither as chosen.
    ui::Button* button = AddButton(object, "ui/tab_off");
    AddIcon(scene, object, icon, {0, 0.5f}, {14, 2}, 40);
    AddLocalised(Element(scene, "Label", object, {0, 0.5f}, {60, 2}, {128, 48}), key, 26,
                 kOnButton);
    return button;
}

UIShelter* BuildShelter(Scene& scene, GameObject* views) {
    GameObject* view = ViewRoot(scene, "ShelterView", views);
    auto* shelter = view->AddComponentAfterBuild<UIShelter>();
    GameObject* panel = ContentPanel(scene, view, {500, 440});
    PanelTitle(scene, panel, "shelter.title", 38);
    AddLocalised(Element(scene, "Hint", panel, {0.5f, 1}, {0, -74}, {420, 36}), "shelter.hint", 24);
    // The tabs' positions are 212 apart and each is 200 wide, which leaves 12 between them.
    shelter->CatsButton = Tab(scene, panel, "CatsTab", -106, "shelter.cats", "cat-face");
    shelter->DogsButton = Tab(scene, panel, "DogsTab", 106, "shelter.dogs", "dog-face");
    shelter->shopSectionContainer =
        Element(scene, "Section", panel, {0.5f, 0}, {0, 24}, {480, 196});
    CloseCross(scene, panel, *shelter);
    // The template is only handed over, not run here, so the section container above is still
    // empty when the build ends.
    shelter->sectionTemplate = ShopSectionTemplate;
    shelter->BtnOn = engine::Resources::LoadSprite("ui/tab_on");
    shelter->BtnOff = engine::Resources::LoadSprite("ui/tab_off");
    return shelter;
}

// ---- the adoption view ----

void NameField(Scene& scene, GameObject* panel, UISetPetData& adoption) {
    // Joins three objects into one field: the background with the input on it, the hint and the
    // typed text. The input has to be told of both texts, as they are separate children.
    GameObject* object = Element(scene, "PetInput", panel, {0.5f, 1}, {0, -318}, {340, 64});
    AddPicture(object, "ui/field", false);
    adoption.petInput = object->AddComponent<ui::InputField>();
    // Left-aligned, the hint a little in: the caret of an empty name blinks at the start, before
    // the hint, and then after each letter typed.
    GameObject* hint = Element(scene, "Placeholder", object, {0.5f, 0.5f}, {6, 0}, {296, 52});
    // Measured from the field's middle, the hint's box starts at 6 - 148 = -142 and the typed
    // text's at -154, so the hint stands 12 units further in.
    adoption.petInput->placeholder = AddLocalised(
        hint, "petdata.name", {.size = 26, .align = ui::HorizontalAlign::Left, .color = kHintInk});
    adoption.petName = AddText(Element(scene, "Text", object, {0.5f, 0.5f}, {}, {308, 52}), "",
                               {.size = 30, .align = ui::HorizontalAlign::Left});
    // One Text serves twice: the input shows the typed letters in it, and the view holds it as
    // petName.
    adoption.petInput->textComponent = adoption.petName;
}

// One choice of the sex switch: its light (the chosen side's picture), its sign and its label.
UITwoSidedToggle::Side SexSide(Scene& scene, GameObject* row, const std::string& name,
                               engine::Vector2 anchor, const std::string& sign,
                               const std::string& key) {
    // The anchor also tells which end of the row this is. At x = 0 the side is moved 4 units
    // right, otherwise 4 units left, so both keep clear of the row's rim. Comparing floats exactly
    // works because the callers pass plain 0 and 1.
    GameObject* object =
        Element(scene, name, row, anchor, {anchor.x == 0 ? 4.0f : -4.0f, 0}, {kSexSideWidth, 52});
    UITwoSidedToggle::Side side;
    side.light = AddPicture(object, "ui/button", false);
    side.button = object->AddComponent<ui::Button>();
    // The plain side's light is hidden, so a press there lands on the toggle and flips it to
    // that side; a press on the lit side chooses it again and changes nothing.
    side.button->targetGraphic = side.light;
    AddIcon(scene, object, sign, {0, 0.5f}, {10, 0}, 34);
    // The sign ends at 10 + 34 = 44 and the label starts at 50. Its width of 190 - 58 = 132 takes
    // it to 182, leaving 8 at the far edge.
    side.label =
        AddLocalised(Element(scene, "Label", object, {0, 0.5f}, {50, 0}, {kSexSideWidth - 58, 44}),
                     key, {.size = 26, .align = ui::HorizontalAlign::Left});
    return side;
}

// The sex of the pet: "Boy" and "Girl" side by side on one toggle, the chosen one lit. The
// toggle is on exactly while the pet will be a girl.
ui::Toggle* SexToggle(Scene& scene, GameObject* panel) {
    // The row is 2 x 190 + 16 = 396 wide: with 4 kept free at each end, 8 remain between the two
    // sides.
    GameObject* object =
        Element(scene, "IsFemale", panel, {0.5f, 1}, {0, -400}, {2 * kSexSideWidth + 16, 60});
    AddPicture(object, "ui/choice_back", false);
    auto* toggle = object->AddComponent<ui::Toggle>();
    // Starts on "Boy", and quietly, since no player has made a choice yet.
    toggle->SetIsOnWithoutNotify(false);
    object->AddComponent<UIDefaultToggle>();
    auto* sides = object->AddComponent<UITwoSidedToggle>();
    sides->toggle = toggle;
    sides->plainInk = kInk;
    sides->chosenInk = kOnButton;
    // "Boy" has to be the off side: the toggle becomes the view's isFemale, so swapping the two
    // would show the opposite of what is chosen.
    sides->off = SexSide(scene, object, "Boy", {0, 0.5f}, "male-sign", "petdata.male");
    sides->on = SexSide(scene, object, "Girl", {1, 0.5f}, "female-sign", "petdata.female");
    return toggle;
}

void ConfirmButton(Scene& scene, GameObject* panel, UISetPetData& adoption) {
    GameObject* object = Element(scene, "ConfirmBuy", panel, {0.5f, 0}, {0, 28}, {260, 76});
    adoption.confirmBuy = AddButton(object);
    // Coin and gem lie on the same spot at the same size, and the view holds both, so that either
    // can stand beside the price.
    adoption.coinImage = AddIcon(scene, object, "coin", {0, 0.5f}, {20, 2}, 44);
    adoption.gemImage = AddIcon(scene, object, "gem-stone", {0, 0.5f}, {20, 2}, 44);
    // Unlike the icons, the price text is not put in a field of the view here. Code that needs it
    // has to find it under the button, so take care when changing its name or parent.
    AddText(Element(scene, "Price", object, {0, 0.5f}, {74, 2}, {160, 56}), "0", 32, kOnButton);
}

UISetPetData* BuildAdoption(Scene& scene, GameObject* views) {
    GameObject* view = ViewRoot(scene, "SetPetDataView", views);
    auto* adoption = view->AddComponentAfterBuild<UISetPetData>();
    GameObject* panel = ContentPanel(scene, view, {460, 620});
    PanelTitle(scene, panel, "petdata.title", 36);
    adoption->petImage = Element(scene, "PetImage", panel, {0.5f, 1}, {0, -84}, {160, 160})
                             ->AddComponent<ui::Image>();
    // The build gives no picture. Whatever shape a later one has, it keeps its proportions inside
    // the 160 x 160 square.
    adoption->petImage->preserveAspect = true;
    adoption->breedInfo =
        AddText(Element(scene, "BreedInfo", panel, {0.5f, 1}, {0, -252}, {400, 44}), "", 24);
    NameField(scene, panel, *adoption);
    // SexToggle returns its one result, while the helpers on either side take the view itself
    // because they fill several of its fields.
    adoption->isFemale = SexToggle(scene, panel);
    ConfirmButton(scene, panel, *adoption);
    CloseCross(scene, panel, *adoption);
    return adoption;
}

// ---- the pet book ----

// One line of a pet's page: the localised caption on the left, the value on the right.
ui::Text* InfoLine(Scene& scene, GameObject* panel, float y, const std::string& key) {
    GameObject* line = Element(scene, "Line", panel, {0.5f, 1}, {0, y}, {420, 44});
    auto* caption =
        AddLocalised(Element(scene, "Caption", line, {0, 0.5f}, {}, {150, 40}), key, 24, kHintInk);
    caption->horizontalAlign = ui::HorizontalAlign::Left;
    // Caption and value hang from opposite ends of the line: 150 + 266 = 416 of its 420 units, so
    // 4 stay free between them. Widening one means narrowing the other.
    auto* value = AddText(Element(scene, "Value", line, {1, 0.5f}, {}, {266, 40}), "", 26);
    value->horizontalAlign = ui::HorizontalAlign::Right;
    // The caption is settled by its key, so the value is all the caller needs to keep.
    return value;
}

ui::Button* Arrow(Scene& scene, GameObject* panel, const std::string& name, float x,
                  const std::string& icon) {
    // The height is fixed here and the caller gives only x, so the two arrows stay level on either
    // side of the pet's picture.
    GameObject* object = Element(scene, name, panel, {0.5f, 1}, {x, -160}, {64, 64});
    ui::Button* button = AddButton(object, "ui/round_button");
    AddIcon(scene, object, icon, {0.5f, 0.5f}, {0, 2}, 36);
    return button;
}

// The caller gives the anchor, so the same button can sit in either corner: the book uses the
// panel's bottom left for deleting and the section's bottom right for resurrecting.
ui::Button* WideButton(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor,
                       Vector2 position, const std::string& icon, const std::string& key) {
    GameObject* object = Element(scene, name, parent, anchor, position, {200, 68});
    ui::Button* button = AddButton(object);
    AddIcon(scene, object, icon, {0, 0.5f}, {12, 2}, 40);
    AddLocalised(Element(scene, "Label", object, {0, 0.5f}, {58, 2}, {132, 50}), key, 26,
                 kOnButton);
    return button;
}

void DeadSection(Scene& scene, GameObject* panel, UIPetBookView& book) {
    GameObject* section = Element(scene, "X_XSection", panel, {0.5f, 0}, {0, 24}, {440, 150});
    AddIcon(scene, section, "skull", {0, 1}, {10, -6}, 44);
    AddLocalised(Element(scene, "Text", section, {0, 1}, {62, -6}, {370, 44}), "pet.book.dead", 24);
    // Lines up with the delete button: the section stands 24 above the panel's bottom, and 4 more
    // makes 28, the same as that button. Across the panel this one covers 250 to 450 and the other
    // 30 to 230, so they do not overlap.
    book.ResurectPetButton = WideButton(scene, section, "ResurectPetButton", {1, 0}, {-10, 4},
                                        "sparkles", "pet.book.resurrect");
    // The view gets the whole section as one object, so the skull, the text and the button can be
    // shown or hidden together.
    book.x_xSection = section;
}

UIPetBookView* BuildPetBook(Scene& scene, GameObject* views) {
    GameObject* view = ViewRoot(scene, "PetBookView", views);
    auto* book = view->AddComponentAfterBuild<UIPetBookView>();
    GameObject* panel = ContentPanel(scene, view, {480, 660});
    PanelTitle(scene, panel, "pet.book.title", 36);
    UIPetBookView& p = *book;
    p.PetAvatar = Element(scene, "PetAvatar", panel, {0.5f, 1}, {0, -86}, {170, 170})
                      ->AddComponent<ui::Image>();
    p.PetAvatar->preserveAspect = true;
    p.BackButton = Arrow(scene, panel, "BackButton", -180, "left-arrow");
    p.ForwardButton = Arrow(scene, panel, "ForwardButton", 180, "right-arrow");
    // The lines are 48 apart and 44 high. The last one ends at -414 - 44 = -458 and the section
    // for a dead pet begins at -660 + 24 + 150 = -486, so a fifth line would not fit between them.
    p.PetName = InfoLine(scene, panel, -270, "pet.book.name");
    p.PetAge = InfoLine(scene, panel, -318, "pet.book.age");
    p.PetBreed = InfoLine(scene, panel, -366, "pet.book.breed");
    p.PetGender = InfoLine(scene, panel, -414, "pet.book.sex");
    p.RemovePetButton = WideButton(scene, panel, "RemovePetButton", {0, 0}, {30, 28}, "wastebasket",
                                   "pet.book.delete");
    DeadSection(scene, panel, p);
    CloseCross(scene, panel, *book);
    return book;
}

// ---- the room's buttons ----

ui::Button* CornerButton(Scene& scene, GameObject* root, const std::string& name, float x,
                         const std::string& icon) {
    // Placed from the bottom left corner of the screen's hud. The callers' x of 18 and 114 are 96
    // apart, which leaves 12 between buttons 84 wide.
    GameObject* object = Element(scene, name, root, {0, 0}, {x, 24}, {84, 72});
    ui::Button* button = AddButton(object);
    AddIcon(scene, object, icon, {0.5f, 0.5f}, {0, 2}, 48);
    return button;
}

}  // namespace

PetViewsTemplate PetViewsTemplate::Build(Scene& scene, const UiTemplate& uiTemplate) {
    engine::BuildScope build(scene);
    PetViewsTemplate built;
    built.petBookButton = CornerButton(scene, uiTemplate.hud, "PetBookButton", 18, "open-book");
    built.shelterButton = CornerButton(scene, uiTemplate.hud, "ShelterButton", 114, "paw-prints");
    built.shelter = BuildShelter(scene, uiTemplate.views);
    built.petBook = BuildPetBook(scene, uiTemplate.views);
    // After the shelter, over which it opens.
    built.adoption = BuildAdoption(scene, uiTemplate.views);
    // Each listener captures the view's pointer and not `built`, a local that is gone once this
    // returns. The view must live for as long as its button can be pressed.
    built.petBookButton->onClick.AddListener([book = built.petBook] { book->Open(); });
    built.shelterButton->onClick.AddListener([shelter = built.shelter] { shelter->Open(); });
    return built;
}
