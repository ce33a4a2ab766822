/*
 * Drives the pet shelter, adoption view and pet book of the main scene as a player would, with
 * taps, typing and keys fed in frame by frame, then checks the views, the inventory and the room.
 * The shelter tests start from a new player and follow a choice from the list through naming to
 * the stored record. The pet book tests share a fixture of three records and look at paging,
 * deletion and revival, where the inventory changes at once but a pet's object in the room follows
 * some frames later. The layout test draws the same views and measures their labels.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controllers/GameController.h"
#include "core/AnimalSO.h"
#include "core/ConstPlayerPrefsKeys.h"
#include "core/GameConfigRepo.h"
#include "core/PetsRepo.h"
#include "core/TimeUtils.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/OffscreenRenderer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "inventory/InventoryController.h"
#include "persistence/PetData.h"
#include "persistence/Save.h"
#include "pets/PetController.h"
#include "pets/PetsManager.h"
#include "scenes/BaseScene.h"
#include "support/SceneDriver.h"
#include "support/SdlEvents.h"
#include "ui/L10n.h"
#include "ui/UIDialogWindow.h"
#include "ui/UILocalisedText.h"
#include "ui/UIMenuView.h"
#include "ui/UITwoSidedToggle.h"
#include "views/UIDailyReward.h"
#include "views/UIDialogsManager.h"
#include "views/UIPetBookView.h"
#include "views/UISetPetData.h"
#include "views/UIShelter.h"
#include "views/UIShopItemDisplay.h"
#include "views/UIShopSection.h"

namespace {

namespace ui = engine::ui;
constexpr double kNow = test::kNoon;
constexpr double kMinute = 60, kHour = 3600, kDay = 86400;

// The whole main scene on a screen (540 x 960 unless told), on a data folder of its own (a new
// player unless a test adds records), driven frame by frame with the player's taps and typing.
class PetViewsScene : public test::MainScene {
public:
    // The base class has built the scene before this body runs. The frames come first because
    // BuyButtons() has nothing to find until the shelter's section and its entries exist.
    explicit PetViewsScene(int width = 540, int height = 960) : MainScene({}, {width, height, 11}) {
        // Sections and their entries are made before their first frames.
        Frames(3);
        // A new player's reward of the day opens over the shelter; these tests are about the
        // views of the pets.
        made.roomViews.dailyReward->Close();
    }

    UIShelter& shelter() const { return *made.petViews.shelter; }
    UISetPetData& adoption() const { return *made.petViews.adoption; }
    UIPetBookView& book() const { return *made.petViews.petBook; }
    UIDialogsManager& dialogs() const { return *made.ui.dialogs; }

    // The buy buttons of the shelter's list, in the order shown.
    std::vector<ui::Button*> BuyButtons() const {
        // An unset section gives an empty list, so callers that take front() rely on the shelter
        // being open with entries. The pointers belong to the current section; fetch them again
        // after a tab change or a reopening.
        std::vector<ui::Button*> buttons;
        if (!shelter().currentSection) return buttons;
        for (auto* entry :
             shelter().currentSection->gameObject().GetComponentsInChildren<UIShopItemDisplay>())
            buttons.push_back(entry->buyButton);
        return buttons;
    }
    // A record of the species born `age` seconds ago, with ID `id`; its life runs `lifeLeft`
    // seconds more (negative: it died that long ago).
    std::shared_ptr<PetData> AddRecord(double id, const std::string& species,
                                       const std::string& name, double age,
                                       double lifeLeft = kDay) {
        // Both timestamps are offsets from the clock at the moment of the call, so a living pet
        // goes on ageing as frames pass. An age of 98 hours with a lifeLeft of -72 hours gives a
        // pet that lived 26 hours. A lifeLeft of exactly 0 leaves the dead flag unset.
        auto pet = std::make_shared<PetData>(species, name, false);
        pet->ID = id;
        pet->DateOfBirthTimestamp = TimeUtils::Now() - age;
        pet->AliveTillTimestamp = TimeUtils::Now() + lifeLeft;
        pet->IsX_X = lifeLeft < 0;
        // emplace keeps an existing entry, so a test must give a fresh ID: with a used one the
        // returned record would not be the one in the inventory.
        inventory().petsInventory.emplace(id, pet);
        return pet;
    }
};

// Looks at the object and its parents, not at the component's own enabled flag, so a view under a
// hidden parent counts as not shown.
bool Shown(const engine::Component* view) {
    return view->gameObject().activeInHierarchy();
}

// ---- the shelter and the adoption ----

TEST(Shelter, TheFirstStartOpensTheShelterOnTheCatsTabWithEveryCat) {
    PetViewsScene s;
    // The automatic opening depends on this being a first start, so the test stops here if the
    // data folder did not give one.
    ASSERT_TRUE(s.inventory().firstEnterEver);
    EXPECT_TRUE(Shown(&s.shelter()));
    EXPECT_TRUE(s.shelter().m_ShowCats);
    EXPECT_FALSE(s.shelter().m_ShowDogs);
    ASSERT_NE(s.shelter().currentSection, nullptr);
    // Names are compared as whole lists, so a missing, extra or reordered cat fails the test, and
    // the button count shows that the entries were built as well as listed.
    std::vector<std::string> listed;
    for (const auto& item : s.shelter().currentSection->itemsList)
        listed.push_back(item->name);
    std::vector<std::string> cats;
    for (const auto& cat : PetsRepo::_->CatsList)
        cats.push_back(cat->name);
    EXPECT_EQ(listed, cats);
    EXPECT_EQ(s.BuyButtons().size(), cats.size());
}

TEST(Shelter, TheDogsTabListsTheDogsAndStaysSelectedForTheNextOpening) {
    PetViewsScene s;
    // Kept for comparing addresses and not dereferenced after the tap, since changing the tab
    // removes the section it points to.
    UIShopSection* cats = s.shelter().currentSection;
    s.Tap(s.shelter().DogsButton);
    ASSERT_NE(s.shelter().currentSection, nullptr);
    EXPECT_NE(s.shelter().currentSection, cats);
    EXPECT_EQ(s.shelter().currentSection->itemsList.front()->name,
              PetsRepo::_->DogsList.front()->name);
    EXPECT_EQ(s.scene->FindObjectsOfType<UIShopSection>().size(), 1u) << "the cats' list is gone";
    auto* dogsTab = s.shelter().DogsButton->GetComponent<ui::Image>();
    EXPECT_EQ(dogsTab->sprite, s.shelter().BtnOn);
    EXPECT_EQ(s.shelter().CatsButton->GetComponent<ui::Image>()->sprite, s.shelter().BtnOff);

    s.shelter().Close();
    // The section is looked for a frame after Close(), so the test asks that it be gone by then
    // and not at the very moment of closing.
    s.Frame();
    EXPECT_TRUE(s.scene->FindObjectsOfType<UIShopSection>(true).empty());
    s.Tap(s.made.petViews.shelterButton);
    EXPECT_TRUE(Shown(&s.shelter()));
    // The choice of tab has to survive the removal of the list, which is why it is read from the
    // shelter's own flag after reopening.
    EXPECT_TRUE(s.shelter().m_ShowDogs);
}

TEST(Shelter, ChoosingASpeciesOpensTheAdoptionViewOverTheShelter) {
    PetViewsScene s;
    // Capturing starts before the tap because the picture's name is logged while the choice is
    // handled.
    engine::LogCapture log;
    const AnimalSO& cat = *PetsRepo::_->CatsList.front();
    s.Tap(s.BuyButtons().front());
    EXPECT_TRUE(Shown(&s.adoption()));
    EXPECT_TRUE(Shown(&s.shelter())) << "it opens over the shelter";
    // The species picture by its name, as the picture bears it, not by its asset path.
    const std::string picture = std::filesystem::path(cat.itemImage).stem().string();
    const std::vector<std::string> lines = log.Texts();
    // One log line must equal the name exactly; a line that merely contains it, such as the full
    // asset path, does not count.
    EXPECT_NE(std::find(lines.begin(), lines.end(), picture), lines.end()) << picture;
    EXPECT_EQ(s.adoption()._pet, &cat);
    EXPECT_EQ(s.adoption().breedInfo->text, "BREED: " + cat.Breed);
    EXPECT_FALSE(s.adoption().confirmBuy->gameObject().activeSelf()) << "no name yet";
    // The two expectations are opposites, so exactly one currency picture is active whichever way
    // this cat is priced.
    EXPECT_EQ(s.adoption().coinImage->gameObject().activeSelf(), !cat.isDiamondPrice);
    EXPECT_EQ(s.adoption().gemImage->gameObject().activeSelf(), cat.isDiamondPrice);
    auto* price = s.adoption().confirmBuy->gameObject().GetComponentInChildren<ui::Text>(true);
    EXPECT_EQ(price->text, std::to_string(cat.price));

    // A second choice while the view is open changes nothing.
    PetsRepo::_->DogsList.front()->Buy();
    // Buy() is called on the dog directly, so it is the adoption view that has to hold on to its
    // first choice, whatever the buttons beneath would allow.
    EXPECT_EQ(s.adoption()._pet, &cat);
    EXPECT_EQ(s.adoption().breedInfo->text, "BREED: " + cat.Breed);
}

struct NameCase {
    const char* typed;
    const char* kept;  // at most ten UTF-16 code units
    bool full;         // no further letter fits
};

TEST(Shelter, ANameLongerThanTenUnitsCannotBeTyped) {
    // The limit counts UTF-16 units, not bytes or visible signs. "Ängstlichk" is 10 units but 11
    // bytes in UTF-8. "Tom" and three emoji make 3 + 3 * 2 = 9 units: a fourth emoji needs two and
    // is refused whole, while a single "x" still fits. Five emoji make 10 and leave no room.
    const NameCase cases[] = {
        {"Mia", "Mia", false},
        {"Bartholomew", "Bartholome", true},
        {"Ängstlichkeit", "Ängstlichk", true},
        {"Барсикмурзик", "Барсикмурз", true},
        {"Tom😺😺😺😺", "Tom😺😺😺", false},  // an emoji is two units: one unit is left
        {"😺😺😺😺😺😺", "😺😺😺😺😺", true},
    };
    PetViewsScene s;
    s.Tap(s.BuyButtons().front());
    for (const NameCase& c : cases) {
        // The scene is shared by the cases, so the field is emptied first; otherwise the previous
        // name would use up part of the ten units.
        s.adoption().petInput->SetText("");
        s.Tap(s.adoption().petInput);
        s.Type(c.typed);
        EXPECT_EQ(s.adoption().petName->text, c.kept) << c.typed;
        // The extra letter tells a name that was cut at the limit from one that still has room,
        // which the kept text alone does not show.
        s.Type("x");
        EXPECT_EQ(s.adoption().petName->text, c.full ? c.kept : std::string(c.kept) + "x")
            << c.typed;
    }
}

TEST(Shelter, ConfirmingPaysAddsThePetWithItsNameAndSexAndClosesEveryView) {
    PetViewsScene s;
    engine::LogCapture log;
    const AnimalSO& cat = *PetsRepo::_->CatsList.front();
    // The balances are read before the purchase, so the checks below are about the difference: the
    // price leaves one currency and the other must stay as it was.
    const int gold = s.inventory().Gold, gems = s.inventory().Gems;
    s.Tap(s.BuyButtons().front());
    s.Tap(s.adoption().petInput);
    s.Type("Mia");
    ASSERT_TRUE(s.adoption().confirmBuy->gameObject().activeSelf()) << "shown once named";
    // The tap on the toggle flips it from its starting state, male, so IsFemale on the record
    // below proves that the choice was carried over and not just a default.
    s.Tap(s.adoption().isFemale);
    ASSERT_TRUE(s.adoption().isFemale->isOn());
    s.Tap(s.adoption().confirmBuy);

    EXPECT_TRUE(log.Contains("click"));
    EXPECT_EQ(s.inventory().Gold, cat.isDiamondPrice ? gold : gold - cat.price);
    EXPECT_EQ(s.inventory().Gems, cat.isDiamondPrice ? gems - cat.price : gems);
    ASSERT_EQ(s.inventory().petsInventory.size(), 1u);
    // A shared copy of the record, whose raw address serves below as the key for finding the
    // placed pet.
    const std::shared_ptr<PetData> pet = s.inventory().petsInventory.begin()->second;
    EXPECT_EQ(pet->Name, "Mia");
    EXPECT_EQ(pet->AnilalSOName, cat.name);
    EXPECT_TRUE(pet->IsFemale);
    EXPECT_FALSE(Shown(&s.adoption()));
    EXPECT_FALSE(Shown(&s.shelter()));
    EXPECT_EQ(s.adoption()._pet, nullptr);
    EXPECT_TRUE(s.adoption().petInput->text().empty()) << "the next adoption starts unnamed";

    // The record is in the inventory as soon as the tap is handled, but the pets manager gets a
    // frame before the test looks for the pet in the room.
    s.Frame();
    PetsManager::PlacedPet* placed = GameController::_->Pets()->FindPlaced(pet.get());
    ASSERT_NE(placed, nullptr) << "the pets manager places the new pet";
    EXPECT_NE(placed->pet, nullptr);
}

// The pictures the sex toggle shows now: the names of its active, drawn images.
// Which side of the sex switch the player sees chosen: "Boy", "Girl", or what is wrong.
std::string ShownSex(const UITwoSidedToggle& sides) {
    // The lit picture decides the side. Equal flags mean that both or neither are lit, and the
    // result then names the fault, so that a failed comparison explains itself.
    const bool boy = sides.off.light->isActiveAndEnabled();
    const bool girl = sides.on.light->isActiveAndEnabled();
    if (boy == girl) return boy ? "both lit" : "none lit";
    const UITwoSidedToggle::Side& lit = boy ? sides.off : sides.on;
    const UITwoSidedToggle::Side& plain = boy ? sides.on : sides.off;
    // A moved light is not enough: the chosen side's label must also differ in colour from the
    // other one, or the switch is reported as unclear.
    if (lit.label->color == plain.label->color) return "labels alike";
    return boy ? "Boy" : "Girl";
}

TEST(Shelter, TheSexSwitchShowsTheChosenSideAndAdoptsThatSex) {
    // Taps on the sides choose them (a second tap on the chosen side changes nothing); a tap
    // between them, where scripts aim at the toggle, flips it.
    struct Case {
        // Names of the child objects to tap in order; "toggle" stands for the toggle object
        // itself, which is hit between its sides.
        std::vector<std::string> taps;
        bool girl;
    };
    for (const Case& c : {Case{{}, false}, Case{{"Girl"}, true}, Case{{"Girl", "Girl"}, true},
                          Case{{"Girl", "Boy"}, false}, Case{{"Boy"}, false},
                          Case{{"toggle"}, true}, Case{{"toggle", "toggle"}, false}}) {
        SCOPED_TRACE(::testing::PrintToString(c.taps));
        // A new scene for each case puts the switch back to its starting side and the inventory
        // back to empty, which the count of one pet below relies on.
        PetViewsScene s;
        s.Tap(s.BuyButtons().front());
        ui::Toggle& toggle = *s.adoption().isFemale;
        const UITwoSidedToggle& sides = *toggle.GetComponent<UITwoSidedToggle>();
        ASSERT_EQ(toggle.gameObject().name(), "IsFemale");
        for (const std::string& tap : c.taps) {
            if (tap == "toggle")
                s.Tap(&toggle);
            else
                s.Tap(*toggle.gameObject().FindChild(tap));
        }
        EXPECT_EQ(toggle.isOn(), c.girl);
        EXPECT_EQ(ShownSex(sides), c.girl ? "Girl" : "Boy");
        // A name is needed before the confirm button appears, so even the cases about the sex type
        // one.
        s.Tap(s.adoption().petInput);
        s.Type("Kit");
        s.Tap(s.adoption().confirmBuy);
        ASSERT_EQ(s.inventory().petsInventory.size(), 1u);
        EXPECT_EQ(s.inventory().petsInventory.begin()->second->IsFemale, c.girl);
    }
}

// The pixels of the name field's row that two drawings of the scene tell apart.
std::vector<SDL_Point> Differing(const engine::OffscreenRenderer& a,
                                 const engine::OffscreenRenderer& b, SDL_FRect area) {
    // Scans the area row by row with its edges cut to whole pixels; it must lie inside both
    // drawings. The three colour differences are added before the threshold is applied: 0.06 in
    // one channel counts, 0.01 in each of three does not. Alpha is not compared.
    std::vector<SDL_Point> points;
    for (int y = int(area.y); y < int(area.y + area.h); ++y)
        for (int x = int(area.x); x < int(area.x + area.w); ++x) {
            engine::Color p = a.PixelAt(x, y), q = b.PixelAt(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.05f)
                points.push_back({x, y});
        }
    return points;
}

TEST(Shelter, TheNameFieldTakesTypingAtOnceWithTheCaretBeforeTheHintThenAfterTheName) {
    // Locals are destroyed in reverse order, so standing above the scene is what makes the targets
    // outlive it. Swapping the two declarations would break that.
    std::vector<std::unique_ptr<engine::OffscreenRenderer>> targets;  // outlive the labels
    PetViewsScene s;
    s.Tap(s.BuyButtons().front());
    ui::InputField& field = *s.adoption().petInput;
    ui::Text& name = *s.adoption().petName;
    ASSERT_TRUE(field.isFocused()) << "focused as the view opens";
    const SDL_FRect area = field.GetComponent<ui::RectTransform>()->screenRect();
    // Draws the scene as it is now, with the caret and the hint shown or not.
    auto draw = [&](bool caret, bool hint) -> engine::OffscreenRenderer& {
        // Caret and hint are set by hand for each drawing and no frame runs between drawings, so
        // two pictures differ just in what the test switched.
        name.SetCaretVisible(caret);
        field.placeholder->SetEnabled(hint);
        // The vector holds pointers, so its growth moves the pointers and not the renderers, and
        // references returned by earlier calls stay valid.
        targets.push_back(std::make_unique<engine::OffscreenRenderer>(540, 960));
        engine::Graphics graphics = targets.back()->graphics();
        s.scene->Render(graphics);
        return *targets.back();
    };
    // The two arguments may be evaluated in either order. That does no harm, because each call
    // sets both states itself and draws on its own target.
    const auto caret = Differing(draw(true, true), draw(false, true), area);
    const auto hint = Differing(draw(false, true), draw(false, false), area);
    ASSERT_FALSE(caret.empty());
    ASSERT_FALSE(hint.empty());
    // Both start at the far wrong end, the screen's width and 0, so the first point found replaces
    // them. The check that neither list is empty comes before, since an empty one would leave
    // these values and let the comparison pass.
    int hintLeft = 540, caretRight = 0;
    for (SDL_Point p : hint)
        hintLeft = std::min(hintLeft, p.x);
    for (SDL_Point p : caret)
        caretRight = std::max(caretRight, p.x);
    EXPECT_LT(caretRight, hintLeft) << "the caret stands before the hint, not over it";

    s.Type("Mia");  // no tap on the field first
    EXPECT_EQ(name.text, "Mia");
    EXPECT_FALSE(field.placeholder->isActiveAndEnabled());
    const auto typedCaret = Differing(draw(true, false), draw(false, false), area);
    // Kept while the label's text is emptied directly, behind the field's back, so the difference
    // is the letters alone. The name is put back afterwards to match what the field holds.
    engine::OffscreenRenderer& withName = draw(false, false);
    name.text = "";
    const auto letters = Differing(withName, draw(false, false), area);
    name.text = "Mia";
    ASSERT_FALSE(typedCaret.empty());
    ASSERT_FALSE(letters.empty());
    int lettersRight = 0, typedCaretLeft = 540;
    for (SDL_Point p : letters)
        lettersRight = std::max(lettersRight, p.x);
    for (SDL_Point p : typedCaret)
        typedCaretLeft = std::min(typedCaretLeft, p.x);
    // Sharing the last letter's column is accepted here, whereas the caret before the hint had to
    // be strictly to its left.
    EXPECT_GE(typedCaretLeft, lettersRight) << "the caret stands after the name";
}

TEST(Shelter, AnAdoptionThatCannotBePaidAddsNoPetAndStillClosesTheViews) {
    PetViewsScene s;
    // The shelter is closed before the balances change and opened again afterwards, so that its
    // list is built anew for a player with 10 gold and no gems.
    s.shelter().Close();
    s.inventory().Gold = 10;
    s.inventory().Gems = 0;
    s.Tap(s.made.petViews.shelterButton);
    s.Frame();
    s.Frame();
    ASSERT_FALSE(s.BuyButtons().empty());
    for (ui::Button* buy : s.BuyButtons())
        EXPECT_FALSE(buy->interactable) << "nothing can be afforded";
    // The listed buttons are disabled, so the choice is made on the species itself to reach the
    // confirm button without the means to pay.
    PetsRepo::_->CatsList.front()->Buy();  // the choice, as a stale entry would still make it
    s.Tap(s.adoption().petInput);
    s.Type("Tom");
    s.Tap(s.adoption().confirmBuy);
    // The refused payment must leave no trace: the gold stays at 10 and no record appears,
    // although the views close just as after a successful adoption.
    EXPECT_EQ(s.inventory().Gold, 10);
    EXPECT_TRUE(s.inventory().petsInventory.empty());
    EXPECT_FALSE(Shown(&s.adoption()));
    EXPECT_FALSE(Shown(&s.shelter()));
}

TEST(Shelter, TheBackKeyClosesTheAdoptionWithItsNameForgotten) {
    PetViewsScene s;
    s.Tap(s.BuyButtons().front());
    s.Tap(s.adoption().petInput);
    s.Type("Tom");
    // Escape stands for the back key. Both the typed name and the chosen species must be cleared,
    // or the next adoption would start with them.
    s.Frame({test::KeyDown(SDLK_ESCAPE)});
    EXPECT_FALSE(Shown(&s.adoption()));
    EXPECT_TRUE(s.adoption().petInput->text().empty());
    EXPECT_EQ(s.adoption()._pet, nullptr);
    EXPECT_TRUE(s.inventory().petsInventory.empty());
}

// ---- the pet book ----

struct AgeCase {
    double age;  // seconds
    const char* text;
};

TEST(PetBook, TheAgeReadsInDaysHoursOrMinutes) {
    // Smaller units are cut off, not rounded: 1 day, 2 hours and 59 minutes reads as 2 hours, and
    // 59.9 seconds as 0 minutes. The cases at exactly one day and one hour fix that a limit
    // belongs to the larger form, while 3599 seconds still reads as 59 minutes.
    const AgeCase cases[] = {
        {kDay + 2 * kHour + 59 * kMinute, "1 Days, 2 Hours"},
        {kDay, "1 Days, 0 Hours"},
        {2 * kHour + 5 * kMinute, "2 H. 5 Min"},
        {kHour, "1 H. 0 Min"},
        {kHour - 1, "59 Minutes"},
        {59.9, "0 Minutes"},
        {0, "0 Minutes"},
    };
    for (const AgeCase& c : cases)
        EXPECT_EQ(UIPetBookView::AgeText(c.age), c.text) << c.age;
}

// Three pets in a ready scene: Tom alive and first, Rex alive and female, Bella dead and last.
// Many tests rest on this order, since stepping back from Tom wraps round to Bella.
class PetBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.shelter().Close();
        // IDs in adoption order: the book pages in the inventory's order.
        tom = s.AddRecord(1, "BlackCat", "Tom", 2 * kHour + 5 * kMinute);
        // One more minute would turn this into 1 day and 3 hours, so a test that expects 2 hours
        // on Rex's page must not let that much game time pass.
        rex = s.AddRecord(2, "ShibaDog", "Rex", kDay + 2 * kHour + 59 * kMinute);
        rex->IsFemale = true;
        bella = s.AddRecord(3, "TabbyCat", "Bella", 3 * kDay + 26 * kHour, -3 * kDay);
        // This frame lets the pets manager place the new records, so the tests can look for their
        // objects in the room at once.
        s.Frame();
    }
    // Joins the page into one line for comparison. The word "dead" is added here from the
    // section's own active flag; it is not text from the book, so it stays English in the other
    // languages.
    std::string Page() const {
        const UIPetBookView& b = s.book();
        return b.PetName->text + " | " + b.PetAge->text + " | " + b.PetBreed->text + " | " +
               b.PetGender->text + (b.x_xSection->activeSelf() ? " | dead" : "");
    }

    // The pet standing in the room for a record, or none.
    PetController* InRoom(const std::shared_ptr<PetData>& record) const {
        // Matches by the identity of the record and not by its name, so a pet whose object is
        // replaced, as after a revival, is still found.
        for (auto* pet : s.scene->FindObjectsOfType<PetController>())
            if (pet->Data == record) return pet;
        return nullptr;
    }
    // A press on a pet in the room, as the player's finger makes it: the pet is brought before
    // the camera (pets stand at random points of the floor), the others away from it.
    void TapInRoom(PetController& pet) {
        // The point lies two units below the camera's centre. The other pets go 40 units above it,
        // so that none of them can take the press instead.
        const engine::Vector2 spot =
            engine::Camera::main()->transform().position() + engine::Vector2{0, -2};
        for (auto* other : s.scene->FindObjectsOfType<PetController>())
            other->transform().SetPosition(other == &pet ? spot : spot + engine::Vector2{0, 40});
        Frames(3);  // a physics step or two takes the bodies along
        // Converted after the frames, so that the screen point fits the camera as it stands at the
        // press.
        const engine::Vector2 p = engine::Camera::main()->WorldToScreenPoint(spot);
        // Pressing and releasing are in separate frames, which gives the pet a frame in which it
        // is held.
        s.Frame({test::MouseMove(p.x, p.y), test::MouseButton(true, p.x, p.y)});
        s.Frame({test::MouseMove(p.x, p.y), test::MouseButton(false, p.x, p.y)});
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            s.Frame();
    }

    PetViewsScene s;
    std::shared_ptr<PetData> tom, rex, bella;
};

TEST_F(PetBookTest, PagesThroughEveryPetWithAgeBreedAndSexRoundTheEnds) {
    s.Tap(s.made.petViews.petBookButton);
    ASSERT_TRUE(Shown(&s.book()));
    const std::string tomPage =
        "Tom | 2 H. 5 Min | " + PetsRepo::_->Find("BlackCat")->Breed + " | MALE";
    const std::string rexPage =
        "Rex | 1 Days, 2 Hours | " + PetsRepo::_->Find("ShibaDog")->Breed + " | Female";
    // Died three days ago at 26 hours: the age stopped at death.
    const std::string bellaPage =
        "Bella | 1 Days, 2 Hours | " + PetsRepo::_->Find("TabbyCat")->Breed + " | MALE | dead";
    EXPECT_EQ(Page(), tomPage);
    EXPECT_NE(s.book().PetAvatar->sprite, nullptr);
    s.Tap(s.book().ForwardButton);
    EXPECT_EQ(Page(), rexPage);
    s.Tap(s.book().ForwardButton);
    EXPECT_EQ(Page(), bellaPage);
    s.Tap(s.book().ForwardButton);
    EXPECT_EQ(Page(), tomPage) << "from the last back to the first";
    s.Tap(s.book().BackButton);
    EXPECT_EQ(Page(), bellaPage) << "from the first back to the last";
}

// The book and the adoption in the player's language, and again at once after a change of it.
TEST_F(PetBookTest, TheBookAndTheAdoptionSpeakThePlayersLanguage) {
    // Set before the book opens, the preference is enough for its pages to come up in German. For
    // the book already open further down, the change is announced as well.
    Save::Prefs()->SetString(ConstPlayerPrefsKeys::LanguageValue, "DE");
    s.Tap(s.made.petViews.petBookButton);
    s.Tap(s.book().ForwardButton);
    EXPECT_EQ(Page(), "Rex | 1 Tag, 2 Stunden | Shiba Inu | Weibchen");
    s.Tap(s.book().ForwardButton);
    EXPECT_EQ(Page(), "Bella | 1 Tag, 2 Stunden | Getigert | Männchen | dead");
    Save::Prefs()->SetString(ConstPlayerPrefsKeys::LanguageValue, "RU");
    UIMenuView::OnLanguageChange.Invoke("RU");  // as the settings view tells of a change
    s.Frame();
    EXPECT_EQ(Page(), "Bella | 1 день, 2 часа | Полосатая | Мальчик | dead");

    s.book().Close();
    Save::Prefs()->SetString(ConstPlayerPrefsKeys::LanguageValue, "ES");
    // Choosing through the repository opens the adoption without the shelter. The breed is read
    // with no frame in between, so it must be filled in on opening.
    PetsRepo::_->Find("BlackCat")->Buy();
    EXPECT_EQ(s.adoption().breedInfo->text, "RAZA: Pelo corto negro");
}

TEST_F(PetBookTest, TheAgeRunsOnWhileTheBookIsOpenAndALifeEndingShowsTheDeadSection) {
    tom->AliveTillTimestamp = TimeUtils::Now() + 30;
    s.book().Open();
    EXPECT_FALSE(s.book().x_xSection->activeSelf());
    // At sixty frames a second this is one minute, well past the 30 seconds left. Tom started at 2
    // hours and 5 minutes, so an age that went on running would read 6 minutes by now, while one
    // stopped at the deadline still reads 5.
    for (int i = 0; i < 60 * 60; ++i)
        s.Frame();
    EXPECT_EQ(s.book().PetAge->text, "2 H. 5 Min") << "stopped at the life deadline";
    EXPECT_TRUE(s.book().x_xSection->activeSelf()) << "dead here before the room flags it";
}

TEST_F(PetBookTest, AnEmptyBookDoesNotOpen) {
    s.inventory().petsInventory.clear();
    s.Frame();
    s.Tap(s.made.petViews.petBookButton);
    EXPECT_FALSE(Shown(&s.book()));
}

TEST_F(PetBookTest, DeletingTheFirstOfThreeAsksAndThenShowsTheLastOfTheOtherTwo) {
    s.book().Open();
    // From the first page the step back wraps round to the last one, so with Tom gone the book
    // lands on Bella and not on Rex, who is now first.
    s.Tap(s.book().RemovePetButton);
    UIDialogWindow* dialog = s.dialogs().deletePetConfirmation;
    ASSERT_TRUE(Shown(dialog));
    EXPECT_EQ(s.inventory().petsInventory.size(), 3u) << "nothing is gone before OK";
    s.Tap(dialog->OkButton);
    EXPECT_FALSE(Shown(dialog));
    // The fixture's own shared pointer keeps Tom's record alive after the deletion, which is why
    // its ID can still be read.
    EXPECT_EQ(s.inventory().petsInventory.count(tom->ID), 0u);
    EXPECT_TRUE(Shown(&s.book()));
    EXPECT_EQ(s.book()._CurrentPet, bella);
    EXPECT_EQ(s.book()._PetsList.size(), 2u);
}

TEST_F(PetBookTest, DeletingTheOnlyPetClosesTheBook) {
    // Two records are taken straight from the inventory, without the book, and the frame lets the
    // room catch up before the book opens on the one left.
    s.inventory().petsInventory.erase(rex->ID);
    s.inventory().petsInventory.erase(bella->ID);
    s.Frame();
    s.book().Open();
    s.Tap(s.book().RemovePetButton);
    s.Tap(s.dialogs().deletePetConfirmation->OkButton);
    EXPECT_TRUE(s.inventory().petsInventory.empty());
    EXPECT_FALSE(Shown(&s.book()));
}

TEST_F(PetBookTest, ReviveAsksAndBringsTheDeadPetBackForItsGems) {
    // Five gems above the price, so the 5 left at the end show that the price was taken exactly
    // once.
    s.inventory().Gems = GameConfigRepo::petResurectPrice + 5;
    s.book().Open();
    // One step back from the first page wraps round to Bella, the dead pet on the last.
    s.Tap(s.book().BackButton);
    ASSERT_EQ(s.book()._CurrentPet, bella);
    ASSERT_TRUE(s.book().ResurectPetButton->gameObject().activeInHierarchy());
    s.Tap(s.book().ResurectPetButton);
    UIDialogWindow* dialog = s.dialogs().resurectPetConfirmation;
    ASSERT_TRUE(Shown(dialog));
    EXPECT_TRUE(bella->IsX_X) << "nothing happens before OK";
    s.Tap(dialog->OkButton);
    EXPECT_FALSE(bella->IsX_X);
    EXPECT_GT(bella->AliveTillTimestamp, TimeUtils::Now());
    EXPECT_EQ(s.inventory().Gems, 5);
    s.Frame();
    EXPECT_FALSE(s.book().x_xSection->activeSelf());
}

TEST_F(PetBookTest, TheBookOpensOnThePetLastPressedAndNotAtAllOnceThatPetIsDeleted) {
    PetController* rexInRoom = GameController::_->Pets()->FindPlaced(rex.get())->pet;
    ASSERT_NE(rexInRoom, nullptr);
    // Raised directly in place of a finger on the pet; the book takes its opening page from the
    // pet last announced here.
    PetController::OnInteractionInProgress.Invoke(rexInRoom);
    s.book().Open();
    EXPECT_EQ(s.book()._CurrentPet, rex);
    s.book().Close();

    s.inventory().petsInventory.erase(rex->ID);
    // The pressed pet's object is still there but its record is gone, so the book has no page for
    // it and must stay shut instead of showing another pet.
    s.book().Open();  // the pet has not yet left the room
    EXPECT_FALSE(Shown(&s.book()));
    s.Frame();
    s.Frame();
    s.book().Open();  // it has left: the book starts from the first page
    EXPECT_TRUE(Shown(&s.book()));
    EXPECT_EQ(s.book()._CurrentPet, tom);
}

TEST_F(PetBookTest, ADeadPetTakenOutOfTheRoomOpensTheBookOnIt) {
    PetsManager::PlacedPet* placed = GameController::_->Pets()->FindPlaced(bella.get());
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed->pet, nullptr) << "a dead pet not yet seen stands in the room";
    // The notice is raised alone, with no frame before the checks, so this covers the book's
    // answer to it and not the removal of the object.
    PetController::OnPetRemovedFromFlat.Invoke(placed->pet);
    EXPECT_TRUE(Shown(&s.book()));
    EXPECT_EQ(s.book()._CurrentPet, bella);
    EXPECT_TRUE(s.book().x_xSection->activeSelf());
}

// What the book shows a few frames after each of these, once the pet's object has left the
// room at the end of its frame: the page of the pet concerned, never the first page instead.

TEST_F(PetBookTest, TappingADeadPetInTheRoomOpensTheBookOnItAndKeepsItThere) {
    PetController* dead = InRoom(bella);
    ASSERT_NE(dead, nullptr) << "a dead pet not yet seen stands in the room";
    TapInRoom(*dead);
    EXPECT_TRUE(bella->IsX_XAcnowledged);
    // Several frames pass so that the object is really gone. The book must then still show Bella,
    // although the pet it was opened for can no longer be found in the room.
    Frames(5);
    EXPECT_EQ(InRoom(bella), nullptr) << "the seen dead pet has left the room";
    EXPECT_TRUE(Shown(&s.book()));
    EXPECT_EQ(s.book()._CurrentPet, bella);
    EXPECT_TRUE(s.book().x_xSection->activeSelf());
}

TEST_F(PetBookTest, AfterADeletionTheBookStaysOnThePreviousPageOnceThePetHasLeft) {
    // Pressing Tom makes the book open on him through the room's pet, unlike the earlier deletion
    // test, where no pet had been pressed. His leaving must not send the book back to its first
    // page.
    TapInRoom(*InRoom(tom));
    s.Tap(s.made.petViews.petBookButton);
    ASSERT_EQ(s.book()._CurrentPet, tom) << "the book opens on the pet last pressed";
    s.Tap(s.book().RemovePetButton);
    s.Tap(s.dialogs().deletePetConfirmation->OkButton);
    Frames(5);
    EXPECT_EQ(InRoom(tom), nullptr);
    EXPECT_TRUE(Shown(&s.book()));
    EXPECT_EQ(s.book()._CurrentPet, bella) << "the last of the other two, not the first page";
}

TEST_F(PetBookTest, AfterAReviveTheBookShowsTheRevivedPet) {
    // Exactly the price, so a balance that just covers the revival has to be accepted.
    s.inventory().Gems = GameConfigRepo::petResurectPrice;
    s.Tap(s.made.petViews.petBookButton);
    s.Tap(s.book().BackButton);
    ASSERT_EQ(s.book()._CurrentPet, bella);
    ASSERT_NE(InRoom(bella), nullptr) << "the dead pet, not yet seen, stands in the room";
    s.Tap(s.book().ResurectPetButton);
    s.Tap(s.dialogs().resurectPetConfirmation->OkButton);
    Frames(5);
    EXPECT_FALSE(bella->IsX_X);
    EXPECT_NE(InRoom(bella), nullptr) << "a new object stands in the room";
    EXPECT_TRUE(Shown(&s.book()));
    EXPECT_EQ(s.book()._CurrentPet, bella);
    EXPECT_FALSE(s.book().x_xSection->activeSelf());
}

TEST_F(PetBookTest, ABookClosedBeforeTheDeletedPetLeavesStaysClosed) {
    TapInRoom(*InRoom(tom));
    s.Tap(s.made.petViews.petBookButton);
    s.Tap(s.book().RemovePetButton);
    s.Tap(s.dialogs().deletePetConfirmation->OkButton);
    // Checks that the order under test really occurs: the record is deleted, the object is still
    // in the room, and the book closes in between. If the object had already gone, the rest would
    // prove nothing.
    ASSERT_NE(InRoom(tom), nullptr) << "the pet leaves the room in a later frame";
    s.book().Close();
    Frames(5);
    EXPECT_EQ(InRoom(tom), nullptr);
    EXPECT_FALSE(Shown(&s.book()));
    s.Tap(s.made.petViews.petBookButton);
    EXPECT_EQ(s.book()._CurrentPet, rex) << "with the pet gone the book starts from the first page";
}

// ---- the layout ----

// Whether a shown label keeps all of its text inside its rectangle, on the screen.
::testing::AssertionResult Fits(ui::Text& text, engine::Vector2 screen) {
    // Two conditions: the rectangle lies on the screen, with half a unit allowed at the right and
    // bottom edges for rounding, and the laid-out text fits in the rectangle. The first failure
    // found is returned with the text in its message.
    SDL_FRect r = text.rectTransform()->screenRect();
    if (r.x < 0 || r.y < 0 || r.x + r.w > screen.x + 0.5f || r.y + r.h > screen.y + 0.5f)
        return ::testing::AssertionFailure() << "\"" << text.text << "\" lies off the screen";
    if (!text.layout().FitsIn(r.w, r.h))
        return ::testing::AssertionFailure()
               << "\"" << text.text << "\" overflows " << r.w << " x " << r.h;
    return ::testing::AssertionSuccess();
}

struct ScreenCase {
    int width, height;
};

TEST(PetViewsLayout, EveryShownLabelFitsInEveryLanguageOnAPhoneAndOnAWideWindow) {
    for (const ScreenCase& screen : {ScreenCase{540, 960}, ScreenCase{1280, 720}}) {
        // Labels keep textures made for the target they were drawn on: targets outlive the scene.
        std::vector<std::unique_ptr<engine::OffscreenRenderer>> targets;
        PetViewsScene s(screen.width, screen.height);
        // Added before the book is first opened and the sole record until then, so the book opens
        // on a dead pet and its extra labels are measured too.
        s.AddRecord(1, "BlackCat", "Bartholome", 3 * kDay + 26 * kHour, -3 * kDay);
        auto checkEveryLanguage = [&](const char* state) {
            for (const std::string& lang : ConstPlayerPrefsKeys::Languages) {
                // The language is announced without touching the stored preference, and the frame
                // and the drawing that follow let the labels take their new text before they are
                // measured.
                UIMenuView::OnLanguageChange.Invoke(lang);
                s.Frame();
                targets.push_back(
                    std::make_unique<engine::OffscreenRenderer>(screen.width, screen.height));
                engine::Graphics graphics = targets.back()->graphics();
                s.scene->Render(graphics);
                for (auto* label : s.scene->FindObjectsOfType<UILocalisedText>())
                    EXPECT_TRUE(Fits(*label->text, {float(screen.width), float(screen.height)}))
                        << state << " " << lang << " " << screen.width;
            }
        };
        s.Tap(s.BuyButtons().front());
        s.Tap(s.adoption().petInput);
        // Ten units long, the longest name the field accepts, and so a hard case for the width of
        // the label.
        s.Type("Bartholome");
        ASSERT_TRUE(Shown(&s.adoption()));
        checkEveryLanguage("shelter and adoption");
        // The adoption is closed before the book opens, so that the second round measures the book
        // without that view still in front.
        s.adoption().Close();
        s.book().Open();
        // Without this check a hidden section would drop its labels from the search, and the round
        // would pass without having measured them.
        ASSERT_TRUE(s.book().x_xSection->activeInHierarchy());
        checkEveryLanguage("pet book of a dead pet");
    }
}

}  // namespace
