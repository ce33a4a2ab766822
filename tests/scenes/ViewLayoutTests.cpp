#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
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

namespace ui = engine::ui;

// The smallest letters a player reads without effort on a phone held at arm's length.
constexpr int kReadablePixels = 12;

struct ScreenSize {
    int width, height;
};
// The tall and the usual phones, a larger phone, and two desktop windows.
constexpr ScreenSize kSizes[] = {{540, 1200}, {540, 960}, {720, 1280}, {1280, 720}, {1920, 1080}};

// A player with one cat in the room, so that the pet book and the need bars have something to
// show.
Records OneCat() {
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

    void CloseAll() {
        for (UIAbstractView* view : scene->FindObjectsOfType<UIAbstractView>())
            if (view->gameObject().activeSelf()) view->Close();
        Frame();
    }

    void Speak(const std::string& lang) {
        Save::Prefs()->SetString(ConstPlayerPrefsKeys::LanguageValue, lang);
        UIMenuView::OnLanguageChange.Invoke(lang);
    }
};

// One thing a player opens, and what to look at once it is open.
struct Opening {
    const char* name;
    std::function<engine::GameObject*(LayoutScene&)> open;
};

template <class View>
engine::GameObject* OpenView(View* view) {
    view->Open();
    return &view->gameObject();
}

const std::vector<Opening>& Openings() {
    static const std::vector<Opening> openings = {
        {"room with the need bars",
         [](LayoutScene& s) {
             s.made.ui.statusbar->ShowPetStats(s.scene->FindObjectOfType<PetController>());
             return s.made.ui.hud;
         }},
        {"settings",
         [](LayoutScene& s) {
             s.Tap(s.made.ui.menuButton);
             return &UiTemplate::FindMenu(*s.scene)->gameObject();
         }},
        {"shop", [](LayoutScene& s) { return OpenView(s.made.shop.shop); }},
        {"fridge", [](LayoutScene& s) { return OpenView(s.made.shop.fridge); }},
        {"shelter", [](LayoutScene& s) { return OpenView(s.made.petViews.shelter); }},
        {"adoption",
         [](LayoutScene& s) {
             s.made.petViews.adoption->StartBuy(PetsRepo::_->CatsList.front().get());
             s.Type("Mia");
             return &s.made.petViews.adoption->gameObject();
         }},
        {"pet book", [](LayoutScene& s) { return OpenView(s.made.petViews.petBook); }},
        {"play machine", [](LayoutScene& s) { return OpenView(s.made.playMachine.view); }},
        {"mini games",
         [](LayoutScene& s) {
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

// Where a shown label's letters are on the screen, in pixels.
SDL_FRect Ink(ui::Text& text) {
    const ui::TextLayout& layout = text.layout();
    const SDL_FRect r = text.rectTransform()->screenRect();
    const float w = float(layout.width()), h = float(layout.height());
    return {r.x + std::floor((r.w - w) * ui::AlignShare(text.horizontalAlign)),
            r.y + std::floor((r.h - h) * ui::AlignShare(text.verticalAlign)), w, h};
}

bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 1 && h > 1;  // a shared edge is no overlap
}

bool Shows(const ui::Graphic& graphic) {
    return graphic.isActiveAndEnabled() && graphic.color.a > 0;
}

std::vector<ui::Text*> ShownLabels(engine::GameObject& root) {
    std::vector<ui::Text*> labels;
    for (ui::Text* text : root.GetComponentsInChildren<ui::Text>())
        if (Shows(*text) && !text->text.empty()) labels.push_back(text);
    return labels;
}

// The pictures a label could be drawn over: shown sprites that do not hold the label.
std::vector<ui::Image*> ShownPictures(engine::GameObject& root) {
    std::vector<ui::Image*> pictures;
    for (ui::Image* image : root.GetComponentsInChildren<ui::Image>())
        if (Shows(*image) && image->sprite) pictures.push_back(image);
    return pictures;
}

bool Holds(const engine::GameObject& holder, const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (o == &holder) return true;
    return false;
}

std::string Describe(ui::Text& text) {
    std::ostringstream out;
    const SDL_FRect r = Ink(text);
    out << '"' << text.text << "\" (" << text.gameObject().name() << " at " << r.x << ", " << r.y
        << ", " << r.w << " x " << r.h << ", " << text.usedPixelSize() << " px)";
    return out.str();
}

// Every fault a player would see in the open view: letters too small, cut off, off the
// screen, or drawn over other letters or over a picture.
std::vector<std::string> Faults(engine::GameObject& root) {
    std::vector<std::string> faults;
    const engine::Vector2 screen = ui::Canvas::Of(root.scene()).screenSize();
    std::vector<ui::Text*> labels = ShownLabels(root);
    for (ui::Text* text : labels) {
        const SDL_FRect r = text->rectTransform()->screenRect();
        if (text->usedPixelSize() < kReadablePixels)
            faults.push_back(Describe(*text) + " is too small to read");
        if (!text->layout().FitsIn(r.w, r.h)) faults.push_back(Describe(*text) + " is cut off");
        const SDL_FRect ink = Ink(*text);
        if (ink.x < 0 || ink.y < 0 || ink.x + ink.w > screen.x || ink.y + ink.h > screen.y)
            faults.push_back(Describe(*text) + " runs off the screen");
    }
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (Overlap(Ink(*labels[i]), Ink(*labels[j])))
                faults.push_back(Describe(*labels[i]) + " overlaps " + Describe(*labels[j]));
    for (ui::Text* text : labels)
        for (ui::Image* picture : ShownPictures(root))
            if (!Holds(picture->gameObject(), text->gameObject()) &&
                Overlap(Ink(*text), picture->rectTransform()->screenRect()))
                faults.push_back(Describe(*text) + " lies over the picture " +
                                 picture->gameObject().name());
    return faults;
}

// Opens every view of the room in every language on every screen the game is played on.
TEST(ViewLayout, NoLabelOverlapsAnotherOrAPictureOrShrinksBelowReadableInAnyLanguageOrScreen) {
    for (ScreenSize size : kSizes) {
        LayoutScene s(size);
        for (const std::string& lang : ConstPlayerPrefsKeys::Languages) {
            s.Speak(lang);
            for (const Opening& opening : Openings()) {
                SCOPED_TRACE(std::string(opening.name) + " in " + lang + " at " +
                             std::to_string(size.width) + "x" + std::to_string(size.height));
                engine::GameObject* root = opening.open(s);
                s.Frames(2);
                ASSERT_NE(root, nullptr);
                ASSERT_TRUE(root->activeInHierarchy());
                for (const std::string& fault : Faults(*root))
                    ADD_FAILURE() << fault;
                s.CloseAll();
            }
        }
    }
}

}  // namespace
}  // namespace test
