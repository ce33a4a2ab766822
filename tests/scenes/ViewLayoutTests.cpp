/*
 * Opens the views of the room one after another and reports the faults that LabelFaults finds
 * among their labels. The table from Openings pairs a name with a function that brings a
 * LayoutScene into the wanted state and returns the object to examine. The single test makes one
 * scene for each screen size and reuses it for all languages and openings, so each round has to
 * end with CloseAll. A new view is covered by adding one entry to the table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ConstPlayerPrefsKeys.h"
#include "core/PetsRepo.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "monetisation/UIIAPStore.h"
#include "persistence/PetData.h"
#include "persistence/Save.h"
#include "pets/PetController.h"
#include "playmachine/UIPlayMachine.h"
#include "room/ImprovableItem.h"
#include "scenes/UiTemplate.h"
#include "support/LabelFaults.h"
#include "support/SceneDriver.h"
#include "ui/UIAbstractView.h"
#include "ui/UIDialogWindow.h"
#include "ui/UIMenuView.h"
#include "views/UIDailyReward.h"
#include "views/UIDialogsManager.h"
#include "views/UIFridgeSidebar.h"
#include "views/UIHeaderStatusbar.h"
#include "views/UINewItemView.h"
#include "views/UIPetBookView.h"
#include "views/UISelectItemStyle.h"
#include "views/UISetPetData.h"
#include "views/UIShelter.h"
#include "views/UIShop.h"

namespace test {
namespace {

struct ScreenSize {
    int width, height;
};
// The tall and the usual phones, a larger phone, and two desktop windows.
constexpr ScreenSize kSizes[] = {{540, 1200}, {540, 960}, {720, 1280}, {1280, 720}, {1920, 1080}};

// A player with one cat in the room, so that the pet book and the need bars have something to
// show.
Records OneCat() {
    // The record gets a fixed ID and is handed to the scene at its construction, so the cat is
    // there from the start.
    Records records;
    auto cat = std::make_shared<PetData>("BlackCat", "Mia", true);
    cat->ID = 1;
    records.pets.push_back(cat);
    return records;
}

class LayoutScene : public MainScene {
public:
    explicit LayoutScene(ScreenSize size)
        : MainScene(OneCat(), {size.width, size.height, 5, kNoon}) {
        Frames(3);
        CloseAll();
    }

    // Closes just the views that are active themselves, so Close is not called on one that is
    // already hidden. The frame at the end lets the room settle before the next opening.
    void CloseAll() {
        for (UIAbstractView* view : scene->FindObjectsOfType<UIAbstractView>())
            if (view->gameObject().activeSelf()) view->Close();
        Frame();
    }

    // Stores the language first and then raises the event, so a listener that reads the saved
    // value finds the new one.
    void Speak(const std::string& lang) {
        Save::Prefs()->SetString(ConstPlayerPrefsKeys::LanguageValue, lang);
        UIMenuView::OnLanguageChange.Invoke(lang);
    }
};

// One thing a player opens, and what to look at once it is open.
struct Opening {
    const char* name;
    // Returns the object whose labels are examined; it must not be null and must be active in the
    // scene once the frames have run.
    std::function<engine::GameObject*(LayoutScene&)> open;
};

// Works for any type with Open and gameObject. The returned pointer refers to the view's own
// object, which the scene keeps.
template <class View>
engine::GameObject* OpenView(View* view) {
    view->Open();
    return &view->gameObject();
}

// The table is built at the first call and shared by all scenes. That works because its functions
// capture nothing and get their scene as a parameter.
const std::vector<Opening>& Openings() {
    static const std::vector<Opening> openings = {
        {"room with the need bars",
         [](LayoutScene& s) {
             // Needs a pet in the room, which the cat from OneCat provides.
             s.made.ui.statusbar->ShowPetStats(s.scene->FindObjectOfType<PetController>());
             return s.made.ui.hud;
         }},
        {"settings",
         [](LayoutScene& s) {
             // Opened by a tap and looked up afterwards, because the tap is what brings the
             // settings view into being.
             s.Tap(s.made.ui.menuButton);
             return &UiTemplate::FindMenu(*s.scene)->gameObject();
         }},
        {"shop", [](LayoutScene& s) { return OpenView(s.made.shop.shop); }},
        {"fridge", [](LayoutScene& s) { return OpenView(s.made.shop.fridge); }},
        {"shelter", [](LayoutScene& s) { return OpenView(s.made.petViews.shelter); }},
        {"adoption",
         [](LayoutScene& s) {
             // Starts the adoption with the first cat of the repository and types a name, so the
             // view is examined with its field filled in.
             s.made.petViews.adoption->StartBuy(PetsRepo::_->CatsList.front().get());
             s.Type("Mia");
             return &s.made.petViews.adoption->gameObject();
         }},
        {"pet book", [](LayoutScene& s) { return OpenView(s.made.petViews.petBook); }},
        {"play machine", [](LayoutScene& s) { return OpenView(s.made.playMachine.view); }},
        {"mini games",
         [](LayoutScene& s) {
             // Same view as the play machine entry, with its two screens swapped by hand to show
             // the choice of games.
             UIPlayMachine* view = s.made.playMachine.view;
             view->Open();
             view->playScreen->SetActive(false);
             view->chooseGameScreen->SetActive(true);
             return &view->gameObject();
         }},
        {"gem store", [](LayoutScene& s) { return OpenView(s.made.monetisation.store); }},
        {"styles",
         [](LayoutScene& s) {
             s.made.roomViews.selectItemStyle->OnEditItem(s.made.room.furniture.front());
             return &s.made.roomViews.selectItemStyle->gameObject();
         }},
        {"daily reward", [](LayoutScene& s) { return OpenView(s.made.roomViews.dailyReward); }},
        {"new furniture", [](LayoutScene& s) { return OpenView(s.made.roomViews.newItem); }},
        {"advert dialog",
         [](LayoutScene& s) { return OpenView(s.made.ui.dialogs->showAdsConfirmation); }},
        {"reward dialog",
         [](LayoutScene& s) { return OpenView(s.made.ui.dialogs->rewardAdsConfirmation); }},
        {"delete dialog",
         [](LayoutScene& s) { return OpenView(s.made.ui.dialogs->deletePetConfirmation); }},
        {"revive dialog",
         [](LayoutScene& s) { return OpenView(s.made.ui.dialogs->resurectPetConfirmation); }},
        {"batteries dialog",
         [](LayoutScene& s) { return OpenView(s.made.ui.dialogs->buyEnergyConfirmation); }},
    };
    return openings;
}

// Opens every view of the room in every language on every screen the game is played on.
TEST(ViewLayout, NoLabelOverlapsAnotherOrAPictureOrShrinksBelowReadableInAnyLanguageOrScreen) {
    // The 18 openings on 5 screens make 90 rounds for each language.
    for (ScreenSize size : kSizes) {
        LayoutScene s(size);
        for (const std::string& lang : ConstPlayerPrefsKeys::Languages) {
            s.Speak(lang);
            for (const Opening& opening : Openings()) {
                SCOPED_TRACE(std::string(opening.name) + " in " + lang + " at " +
                             std::to_string(size.width) + "x" + std::to_string(size.height));
                engine::GameObject* root = opening.open(s);
                // The view gets two frames to lay itself out before it is measured.
                s.Frames(2);
                ASSERT_NE(root, nullptr);
                ASSERT_TRUE(root->activeInHierarchy());
                // Faults are added without stopping, so one run lists them all, while the
                // assertions above end the test.
                for (const std::string& fault : LabelFaults(*root))
                    ADD_FAILURE() << fault;
                s.CloseAll();
            }
        }
    }
}

}  // namespace
}  // namespace test
