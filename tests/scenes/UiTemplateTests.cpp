/*
 * Runs the whole main scene and checks its interface from the outside: label texts and their fit
 * in each language, the header, the dialogs, the settings view and the edit button. A test makes a
 * UiScene, taps real buttons or raises the game's static events, lets a frame pass and then reads
 * the views, the inventory or the saved preferences. State is shared through GameController::_ and
 * Save::Prefs(), so a test that changes the inventory does so after its scene is made. The
 * settings view does not exist until it is first opened, so tests tap the menu button before they
 * look for it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controllers/GameController.h"
#include "core/ConstPlayerPrefsKeys.h"
#include "core/GameConfigRepo.h"
#include "core/TimeUtils.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/OffscreenRenderer.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "inventory/InventoryController.h"
#include "persistence/PetData.h"
#include "persistence/Save.h"
#include "pets/PetController.h"
#include "room/ItemsController.h"
#include "scenes/BaseScene.h"
#include "scenes/UiTemplate.h"
#include "support/SceneDriver.h"
#include "support/SdlEvents.h"
#include "ui/L10n.h"
#include "ui/UIDialogWindow.h"
#include "ui/UILocalisedText.h"
#include "ui/UIMenuView.h"
#include "views/UIDailyReward.h"
#include "views/UIDialogsManager.h"
#include "views/UIFridgeSidebar.h"
#include "views/UIHeaderMoney.h"
#include "views/UIHeaderStatusbar.h"
#include "views/UIShelter.h"

namespace {

namespace ui = engine::ui;
using L10n = UILocalisedText::L10n;

// Frames drawn for a scene's labels keep textures made for their target: the targets outlive
// the scene, so they are held by a base made before it.
struct DrawTargets {
    // Held by pointer, so a renderer keeps its address when the vector grows.
    std::vector<std::unique_ptr<engine::OffscreenRenderer>> targets;
};

// The main scene with its interface, on a screen of a given size, driven frame by frame with
// the player's taps; frames can be drawn and, when QUILLO_UI_SHOTS names a folder, kept as PNGs.
class UiScene : private DrawTargets, public testscene::MainScene {
public:
    // The reference to made.ui can be bound here because the base that owns it is built before the
    // members of this class.
    UiScene(int width, int height)
        : MainScene({}, {width, height, 3, testclock::kMidnight}), built(made.ui) {
        Frame();
        // A new player first sees the shelter and the day's reward; these tests look at the
        // room behind them.
        if (UIShelter* shelter = scene->FindObjectOfType<UIShelter>()) shelter->Close();
        if (UIDailyReward* reward = scene->FindObjectOfType<UIDailyReward>()) reward->Close();
    }

    using SceneDriver::Tap;
    // An overload declared here hides those of the base class, so the using line is needed to keep
    // the taps on objects callable.
    void Tap(float x, float y) { Tap(engine::Vector2{x, y}); }
    void BackKey() { Back(); }

    // Draws the frame; kept as <name>.png when shots are asked for.
    void Shot(const std::string& name) {
        // The frame is rendered on every call, even when no folder is named, so the drawing code
        // runs in each test that takes a shot; only the PNG depends on the variable.
        targets.push_back(std::make_unique<engine::OffscreenRenderer>(screen.width, screen.height));
        engine::OffscreenRenderer& target = *targets.back();
        target.Clear(engine::Color::Black());
        engine::Graphics graphics = target.graphics();
        scene->Render(graphics);
        if (const char* dir = std::getenv("QUILLO_UI_SHOTS")) {
            // Makes missing parent folders too, and does nothing when the folder is already there.
            std::filesystem::create_directories(dir);
            target.SavePng(std::string(dir) + "/" + name + ".png");
        }
    }

    // Collects the labels under all roots at the moment of the call. Labels of a view made later
    // are not in the list, so open the view first or ask again. Hidden labels can be among them,
    // which is why a caller that measures them asks activeInHierarchy.
    std::vector<UILocalisedText*> Labels() const {
        std::vector<UILocalisedText*> labels;
        for (const auto& root : scene->roots())
            for (UILocalisedText* label : root->GetComponentsInChildren<UILocalisedText>(true))
                labels.push_back(label);
        return labels;
    }

    UiTemplate& built;
};

// Whether a label shows all of its text inside its rectangle, no word cut in two, and the
// rectangle on the screen.
::testing::AssertionResult FitsItsRectangle(ui::Text& text) {
    SDL_FRect r = text.rectTransform()->screenRect();
    engine::Vector2 screen = ui::Canvas::Of(text.scene()).screenSize();
    // The right and bottom edges get half a pixel for rounding; the left and top edges get none.
    if (r.x < 0 || r.y < 0 || r.x + r.w > screen.x + 0.5f || r.y + r.h > screen.y + 0.5f)
        return ::testing::AssertionFailure()
               << "\"" << text.text << "\" lies partly off the screen";
    const ui::TextLayout& layout = text.layout();
    // An empty text may have no lines, but a text with characters and no lines could not be laid
    // out at all.
    if (layout.lines().empty() && !text.text.empty())
        return ::testing::AssertionFailure() << "no font";
    if (!layout.FitsIn(r.w, r.h))
        return ::testing::AssertionFailure()
               << "\"" << text.text << "\" overflows " << r.w << " x " << r.h;
    // Joins the laid-out lines with single spaces and does the same with the words of the source
    // text. A line break between words gives the same string on both sides, while "Settings" cut
    // into "Sett" and "ings" gives "Sett ings" and is caught.
    std::string joined, words;
    for (const auto& line : layout.lines())
        joined += (joined.empty() ? "" : " ") + line.text;
    // Reading word by word drops line breaks and repeated spaces of the source text.
    std::istringstream in(text.text);
    for (std::string w; in >> w;)
        words += (words.empty() ? "" : " ") + w;
    if (joined != words)
        return ::testing::AssertionFailure() << "\"" << text.text << "\" breaks inside a word";
    return ::testing::AssertionSuccess();
}

// Reads the language from the saved preferences and not from a label, so a test can tell what a
// press has stored.
std::string Current() {
    return Save::Prefs()->GetString(ConstPlayerPrefsKeys::LanguageValue);
}

// Empty on purpose of naming the suite: each test makes its own UiScene with the screen it needs.
class UiTemplateTest : public ::testing::Test {};

TEST_F(UiTemplateTest, EveryLabelOfTheRoomHasATextInAllSixLanguages) {
    UiScene s(540, 960);
    s.Tap(s.built.menuButton->gameObject());  // the settings view is made at its first opening
    ASSERT_NE(UiTemplate::FindMenu(*s.scene), nullptr);
    std::vector<UILocalisedText*> labels = s.Labels();
    ASSERT_FALSE(labels.empty());
    for (UILocalisedText* label : labels) {
        EXPECT_FALSE(label->localisationKey.empty()) << label->gameObject().name();
        // The texts are looked up directly for each language, without switching the interface, so
        // a missing text is reported with its key and language.
        for (const std::string& lang : ConstPlayerPrefsKeys::Languages) {
            std::optional<std::string> text = L10n::Get(label->localisationKey, lang);
            EXPECT_TRUE(text && !text->empty())
                << label->localisationKey << " has no " << lang << " text";
        }
    }
}

TEST_F(UiTemplateTest, TheLanguageButtonTranslatesEveryLabelAndNothingOverflows) {
    UiScene s(540, 960);
    s.Shot("room");
    s.Tap(s.built.menuButton->gameObject());
    UIMenuView* menu = UiTemplate::FindMenu(*s.scene);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->gameObject().activeSelf());
    // Round 0 checks the language the game starts in, and each of the five presses must then move
    // on by one entry of Languages, in the order of that list.
    for (int press = 0; press <= 5; ++press) {
        if (press > 0) s.Tap(menu->LanguageButton->gameObject());
        s.Frame();
        const std::string lang = Current();
        EXPECT_EQ(lang, ConstPlayerPrefsKeys::Languages[press]);
        s.Shot("settings_" + lang);
        // Hidden labels must be translated as well, since they may be shown later; only the
        // visible ones are measured.
        for (UILocalisedText* label : s.Labels()) {
            std::optional<std::string> expected = L10n::Get(label->localisationKey, lang);
            ASSERT_TRUE(expected) << label->localisationKey << " " << lang;
            EXPECT_EQ(label->text->text, *expected) << label->localisationKey << " " << lang;
            if (label->gameObject().activeInHierarchy()) {
                EXPECT_TRUE(FitsItsRectangle(*label->text)) << lang;
            }
        }
    }
}

TEST_F(UiTemplateTest, EveryDialogReadsWellInEveryLanguage) {
    UiScene s(540, 960);
    std::vector<UIDialogWindow*> dialogs = s.scene->FindObjectsOfType<UIDialogWindow>(true);
    // A fixed count makes the test fail when a dialog is added or is no longer found, instead of
    // passing over fewer dialogs.
    ASSERT_EQ(dialogs.size(), 5u);
    for (const std::string& lang : ConstPlayerPrefsKeys::Languages) {
        // The event is raised directly, so the settings view need not be open over the dialogs.
        UIMenuView::OnLanguageChange.Invoke(lang);
        for (UIDialogWindow* dialog : dialogs) {
            // The dialog is opened and given a frame before its labels are measured, and closed
            // again so that the next one is drawn without it.
            dialog->Open();
            s.Frame();
            for (UILocalisedText* label :
                 dialog->gameObject().GetComponentsInChildren<UILocalisedText>())
                EXPECT_TRUE(FitsItsRectangle(*label->text))
                    << dialog->gameObject().name() << " " << lang;
            // Five dialogs in two languages make ten pictures at most.
            if (lang == "DE" || lang == "UA") s.Shot(dialog->gameObject().name() + "_" + lang);
            dialog->Close();
        }
    }
}

TEST_F(UiTemplateTest, TheHeaderAndTheEditButtonStayOnAWideDesktopWindow) {
    UiScene s(1280, 720);
    s.Tap(s.built.menuButton->gameObject());
    s.Frame();
    s.Shot("desktop_settings");
    for (const engine::GameObject* element :
         {&s.built.menuButton->gameObject(), &s.built.editButton->gameObject(),
          &s.built.money->goldText->gameObject()}) {
        SDL_FRect r = element->GetComponent<ui::RectTransform>()->screenRect();
        EXPECT_GE(r.x, 0) << element->name();
        EXPECT_GE(r.y, 0) << element->name();
        EXPECT_LE(r.x + r.w, 1280) << element->name();
        EXPECT_LE(r.y + r.h, 720) << element->name();
    }
    SDL_FRect menuButton =
        s.built.menuButton->gameObject().GetComponent<ui::RectTransform>()->screenRect();
    // On this window the button has to start above y = 108 and, in the next check, to the right of
    // x = 1088.
    EXPECT_LT(menuButton.y, 720 * 0.15f) << "the menu button keeps to the top";
    EXPECT_GT(menuButton.x, 1280 * 0.85f) << "and to the right";
}

TEST_F(UiTemplateTest, TheNeedBarsShowUnderTheMoneyOnceAPetIsTouched) {
    UiScene s(540, 960);
    UIHeaderStatusbar& bars = *s.built.statusbar;
    auto record = std::make_shared<PetData>("ShibaDog", "Rex", false);
    // The map is keyed by the pet's own ID, so the key and the record must agree.
    GameController::_->Inventory()->petsInventory.emplace(record->ID, record);
    s.Frame();  // the pets manager brings the new pet into the room
    PetController* pet = s.scene->FindObjectOfType<PetController>();
    ASSERT_NE(pet, nullptr);
    // A pet in the room is not enough to show the bars; this must be checked before the event
    // below is raised.
    EXPECT_FALSE(bars.statusBar->activeSelf());
    PetController::OnInteractionInProgress.Invoke(pet);  // as every frame of a press on it
    s.Frame();
    s.Shot("need_bars");
    EXPECT_TRUE(bars.statusBar->activeSelf());
    EXPECT_EQ(bars.focusedPet, pet);
    EXPECT_GT(bars.happinesStatusBarDefautSize, 0);
    SDL_FRect header = s.built.money->gameObject().GetComponent<ui::RectTransform>()->screenRect();
    SDL_FRect row = bars.statusBar->GetComponent<ui::RectTransform>()->screenRect();
    // One pixel of overlap is allowed for rounding: with a header that ends at 80, the row may
    // start at 79.
    EXPECT_GE(row.y, header.y + header.h - 1) << "below the money row";
    EXPECT_GE(row.x, 0);
    EXPECT_LE(row.x + row.w, 540);
}

TEST_F(UiTemplateTest, ConfirmingTheReviveDialogBringsTheDeadPetBackForFiftyGems) {
    UiScene s(540, 960);
    InventoryController& inventory = *GameController::_->Inventory();
    auto dead = std::make_shared<PetData>("ShibaDog", "Rex", false);
    dead->IsX_X = true;
    // The pet's time ran out an hour ago, 3600 seconds before now, in line with the flag set
    // above.
    dead->AliveTillTimestamp = TimeUtils::Now() - 3600;
    inventory.petsInventory.emplace(dead->ID, dead);
    // The player owns exactly the price, so a balance of 0 at the end shows that it was taken once
    // and in full.
    inventory.Gems = GameConfigRepo::petResurectPrice;
    s.Frame();

    s.built.dialogs->ResurectPet(dead, nullptr);
    s.Frame();
    s.Tap(s.built.dialogs->resurectPetConfirmation->OkButton->gameObject());
    // The inventory holds the same shared record, so the change can be read through this pointer.
    EXPECT_FALSE(dead->IsX_X);
    EXPECT_EQ(inventory.Gems, 0);
    EXPECT_FALSE(s.built.dialogs->resurectPetConfirmation->gameObject().activeSelf());
}

TEST_F(UiTemplateTest, TheEditButtonSwitchesTheRoomsEditModeOncePerTap) {
    UiScene s(540, 960);
    ASSERT_NE(ItemsController::_, nullptr);
    std::vector<bool> switched;
    // The handler writes to a local vector through a reference while the event is static, so it
    // has to be removed before the test returns.
    auto token = ItemsController::OnEditModeSwitch.Add([&](bool on) { switched.push_back(on); });
    s.Tap(s.built.editButton->gameObject());
    s.Tap(s.built.editButton->gameObject());
    ItemsController::OnEditModeSwitch.Remove(token);
    // The whole sequence is compared, so a tap that switched twice would show up as extra entries.
    EXPECT_EQ(switched, (std::vector<bool>{true, false}));
}

TEST_F(UiTemplateTest, TheHeaderShowsTheMoney) {
    UiScene s(540, 960);
    // The amounts are written straight into the inventory; one frame later the header has to show
    // them as plain digits.
    GameController::_->Inventory()->Gold = 4321;
    GameController::_->Inventory()->Gems = 17;
    s.Frame();
    EXPECT_EQ(s.built.money->goldText->text, "4321");
    EXPECT_EQ(s.built.money->gemsText->text, "17");
}

TEST_F(UiTemplateTest, TheSettingsViewClosesByItsBackgroundByTheBackKeyAndOpensAgain) {
    UiScene s(540, 960);
    s.Tap(s.built.menuButton->gameObject());
    UIMenuView* menu = UiTemplate::FindMenu(*s.scene);
    s.Tap(10, 500);  // beside the panel
    EXPECT_FALSE(menu->gameObject().activeSelf());
    s.Tap(s.built.menuButton->gameObject());
    EXPECT_TRUE(menu->gameObject().activeSelf());
    // The same pointer means that the second opening showed the existing view and did not build
    // another.
    EXPECT_EQ(UiTemplate::FindMenu(*s.scene), menu) << "made once";
    s.Tap(menu->SoundButton->gameObject());
    EXPECT_TRUE(menu->gameObject().activeSelf()) << "a tap on the content keeps it open";
    // Sound is on for a new player, so this also proves that the tap reached the button and was
    // not lost.
    EXPECT_FALSE(Save::Prefs()->GetBool(ConstPlayerPrefsKeys::SoundOn));
    s.BackKey();
    EXPECT_FALSE(menu->gameObject().activeSelf());
}

TEST_F(UiTemplateTest, EveryOpeningOfTheSettingsViewClosesTheFridgePanelTheFirstIncluded) {
    UiScene s(540, 960);
    auto* fridge = s.scene->FindObjectOfType<UIFridgeSidebar>(true);
    ASSERT_NE(fridge, nullptr);
    // The first round makes the settings view and the second shows one that already exists; both
    // ways of opening must close the fridge.
    for (int opening = 1; opening <= 2; ++opening) {
        fridge->Open();
        s.Frame();
        ASSERT_TRUE(fridge->gameObject().activeSelf());
        s.Tap(s.built.menuButton->gameObject());
        UIMenuView* menu = UiTemplate::FindMenu(*s.scene);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->gameObject().activeSelf()) << "opening " << opening;
        EXPECT_FALSE(fridge->gameObject().activeSelf()) << "opening " << opening;
        // Closes the settings again, so that the next round starts with them hidden.
        s.BackKey();
        EXPECT_FALSE(menu->gameObject().activeSelf()) << "opening " << opening;
    }
}

TEST_F(UiTemplateTest, ATapBesideADialogClosesItWithoutItsAction) {
    UiScene s(540, 960);
    InventoryController& inventory = *GameController::_->Inventory();
    auto pet = std::make_shared<PetData>();
    // A known ID lets the test ask the inventory for this very pet afterwards.
    pet->ID = 42;
    inventory.petsInventory.emplace(pet->ID, pet);
    UIDialogWindow* dialog = s.built.dialogs->deletePetConfirmation;

    s.built.dialogs->DeletePet(pet, nullptr);
    s.Frame();
    s.Tap(20, 20);
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_EQ(inventory.petsInventory.count(42), 1u);

    // The same dialog is now confirmed. Without this half, a dialog that never deleted anything
    // would pass the check above.
    s.built.dialogs->DeletePet(pet, nullptr);
    s.Frame();
    s.Tap(dialog->OkButton->gameObject());
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_EQ(inventory.petsInventory.count(42), 0u);
}

}  // namespace
