/*
 * Builds the main scene's interface: a root with five full-size layers, the header and edit button
 * in the lowest, and the dialogs in a layer of their own. Build makes the layers first, then fills
 * them, and collects the pointers in a UiTemplate that the header builder also writes into. The
 * dialogs are made at once, but the settings menu waits for the first press of its button, when
 * the listener looks for one in the scene and builds it in the views layer if there is none. Views
 * get their component before their content, and the fields of that component are filled as the
 * parts are made.
 */
#include "scenes/UiTemplate.h"

#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiParts.h"
#include "ui/FontFix.h"
#include "ui/UIDefaultButton.h"
#include "ui/UIDialogWindow.h"
#include "ui/UILocalisedText.h"
#include "ui/UIMenuView.h"
#include "views/UIDialogsManager.h"
#include "views/UIHeaderMoney.h"
#include "views/UIHeaderStatusbar.h"

namespace {

using namespace uiparts;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;
namespace ui = engine::ui;

// ---- the header ----

ui::Text* MoneyPill(Scene& scene, GameObject* header, const std::string& name,
                    const std::string& icon, float x) {
    // `x` is the pill's left edge. At 14 the gold pill ends at 190, and the gems pill starts at
    // 200 and ends at 376. Inside, the icon ends at 50 and the amount runs from 58 to 166 of 176.
    GameObject* pill = Element(scene, name, header, {0, 1}, {x, -14}, {176, 56});
    AddPicture(pill, "ui/pill", false);
    AddIcon(scene, pill, icon, {0, 0.5f}, {6, 0}, 44);
    GameObject* amount = Element(scene, "Amount", pill, {0, 0.5f}, {58, 0}, {108, 44});
    return AddText(amount, "0",
                   {.size = 28, .align = ui::HorizontalAlign::Left, .color = kOnButton});
}

// One need: its icon, the bar's groove and the mask whose width shows the fill.
void NeedBar(Scene& scene, GameObject* panel, const std::string& icon, float x, ui::Image*& mask,
             ui::Image*& bar) {
    GameObject* need = Element(scene, "Need", panel, {0.5f, 0.5f}, {x, 0}, {164, 40});
    AddIcon(scene, need, icon, {0, 0.5f}, {0, 0}, 36);
    GameObject* groove = Element(scene, "Groove", need, {0, 0.5f}, {42, 0}, {118, 20});
    AddPicture(groove, "ui/bar_back", false);
    // The mask and the bar in it are both held at their left edge, so narrowing the mask cuts the
    // bar from the right without squashing it: a mask 59 wide shows the left half of the 118 unit
    // bar. The bar itself has to keep its full width.
    GameObject* maskObject = Element(scene, "Mask", groove, {0, 0.5f}, {}, {118, 20});
    maskObject->AddComponent<ui::Mask>();
    mask = maskObject->AddComponent<ui::Image>();
    // The mask's own image is fully transparent, so that only the bar shows and the groove stays
    // visible where the bar is cut off.
    mask->color = {0, 0, 0, 0};
    mask->raycastTarget = false;
    bar = AddPicture(Element(scene, "Bar", maskObject, {0, 0.5f}, {}, {118, 20}),
                     "ui/need_line_green", false);
    bar->raycastTarget = false;
}

UIHeaderStatusbar* NeedBars(Scene& scene, GameObject* header) {
    // Hangs below the header: with the pivot at its lower edge, -50 puts that edge 50 units under
    // the header's, and a height of 48 leaves a gap of 2 between them.
    GameObject* panel = Element(scene, "StatusBar", header, {0.5f, 0}, {0, -50}, {524, 48});
    AddPicture(panel, "ui/pill_wide", false);
    auto* bars = header->AddComponent<UIHeaderStatusbar>();
    bars->statusBar = panel;
    // Each need is 164 wide and centred on its `x`, so steps of 172 leave 8 units between them,
    // and the three take 508 of the panel's 524.
    NeedBar(scene, panel, "poultry-leg", -172, bars->foodMask, bars->foodStatusBar);
    NeedBar(scene, panel, "red-heart", 0, bars->happinesMask, bars->happinesStatusBar);
    NeedBar(scene, panel, "soap", 172, bars->hygieneMask, bars->hygieneStatusBar);
    bars->needLineGreen = engine::Resources::LoadSprite("ui/need_line_green");
    bars->needLineOrange = engine::Resources::LoadSprite("ui/need_line_orange");
    bars->needLineRed = engine::Resources::LoadSprite("ui/need_line_red");
    return bars;
}

GameObject* Header(Scene& scene, GameObject* root, UiTemplate& built) {
    GameObject* header = scene.CreateGameObject("Header", root);
    auto* rect = header->AddComponent<ui::RectTransform>();
    // The anchors span the parent's whole width, so the 0 in sizeDelta means exactly as wide as
    // the parent, while 84 is a real height because both anchors lie on the top edge.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, 84};
    header->AddComponent<ui::Image>()->color = {60, 44, 30, 90};
    built.money = header->AddComponent<UIHeaderMoney>();
    built.money->goldText = MoneyPill(scene, header, "Gold", "coin", 14);
    built.money->gemsText = MoneyPill(scene, header, "Gems", "gem-stone", 200);
    built.statusbar = NeedBars(scene, header);
    GameObject* menu = Element(scene, "MenuButton", header, {1, 1}, {-14, -10}, {68, 68});
    built.menuButton = AddButton(menu, "ui/round_button");
    AddIcon(scene, menu, "gear", {0.5f, 0.5f}, {0, 2}, 44);
    // Beside the menu button, clear of the gems at 540 wide.
    GameObject* shop = Element(scene, "ShopButton", header, {1, 1}, {-90, -10}, {68, 68});
    // The button's left edge is 90 + 68 = 158 units from the right, which is 382 on a screen 540
    // wide, 6 past the end of the gems pill.
    built.shopButton = AddButton(shop, "ui/round_button");
    AddIcon(scene, shop, "shopping-cart", {0.5f, 0.5f}, {0, 2}, 44);
    return header;
}

// ---- the settings view ----

// A switch of the settings view: its picture shows the state, its icon is the caption image
// that the state tints.
ui::Button* MenuSwitch(Scene& scene, GameObject* panel, const std::string& name, float y,
                       const std::string& sprite, const std::string& icon, ui::Image*& caption) {
    // `y` is the row's top edge, measured down from the panel's. The menu steps it by 96, which
    // leaves 16 units between rows 80 tall.
    GameObject* object = Element(scene, name, panel, {0.5f, 1}, {0, y}, {400, 80});
    ui::Button* button = AddButton(object, sprite);
    caption = AddIcon(scene, object, icon, {0, 0.5f}, {18, 2}, 48);
    return button;
}

// The on / off knob at the end of a switch, which the settings view turns.
void SwitchState(Scene& scene, ui::Button* button) {
    GameObject* state =
        Element(scene, "State", &button->gameObject(), {1, 0.5f}, {-16, 2}, {72, 40});
    AddPicture(state, "ui/knob_on")->raycastTarget = false;
}

void SwitchLabel(Scene& scene, ui::Button* button, const std::string& key) {
    // Fits between the icon, which ends at 66, and the knob, which starts at 400 - 16 - 72 = 312:
    // the label runs from 80 to 292.
    GameObject* label =
        Element(scene, "Label", &button->gameObject(), {0, 0.5f}, {80, 2}, {212, 56});
    AddLocalised(label, key, {.size = 28, .align = ui::HorizontalAlign::Left, .color = kOnButton});
}

void LanguageLabels(Scene& scene, ui::Button* button) {
    GameObject* object = &button->gameObject();
    GameObject* name = Element(scene, "Label", object, {0, 0.5f}, {80, 2}, {150, 56});
    AddLocalised(name, "menu.language",
                 {.size = 26, .align = ui::HorizontalAlign::Left, .color = kOnButton});
    GameObject* value = Element(scene, "Value", object, {1, 0.5f}, {-16, 2}, {156, 56});
    // The value is a translated label as well, so it follows the chosen language through its key
    // and needs no code to set it.
    AddLocalised(value, "menu.language.current",
                 {.size = 26, .align = ui::HorizontalAlign::Right, .color = kOnButton});
}

void SpareButtons(Scene& scene, GameObject* panel, UIMenuView& menu) {
    // Nothing is behind them yet, so the scene keeps them hidden.
    menu.LowButton1 = AddButton(
        Element(scene, "LowButton1", panel, {0.5f, 0}, {-96, 24}, {180, 60}), "ui/button");
    menu.LowButton2 =
        AddButton(Element(scene, "LowButton2", panel, {0.5f, 0}, {96, 24}, {180, 60}), "ui/button");
    menu.LowButton1->gameObject().SetActive(false);
    menu.LowButton2->gameObject().SetActive(false);
}

UIMenuView* BuildMenu(Scene& scene, GameObject* root) {
    // The menu is made from a button press, after the scene's own build is over, so it opens a
    // build scope of its own. The scope ends on return, before the caller opens the menu.
    engine::BuildScope build(scene);
    GameObject* view = ViewRoot(scene, "MenuView", root);
    auto* menu = view->AddComponentAfterBuild<UIMenuView>();
    GameObject* panel = ContentPanel(scene, view, {460, 500});
    PanelTitle(scene, panel, "menu.title", 38, -26, 56);
    menu->SoundButton = MenuSwitch(scene, panel, "SoundButton", -104, "ui/switch_on",
                                   "speaker-high-volume", menu->SoundLabel);
    menu->MusicButton = MenuSwitch(scene, panel, "MusicButton", -200, "ui/switch_on",
                                   "musical-notes", menu->MusicLabel);
    menu->NotificationButton = MenuSwitch(scene, panel, "NotificationButton", -296, "ui/switch_on",
                                          "bell", menu->NotificationLabel);
    menu->LanguageButton = MenuSwitch(scene, panel, "LanguageButton", -392, "ui/button",
                                      "globe-with-meridians", menu->LanguageLabel);
    // The language row is left out: it has no on and off state, and its right end holds the name
    // of the language instead of a knob.
    for (ui::Button* button : {menu->SoundButton, menu->MusicButton, menu->NotificationButton})
        SwitchState(scene, button);
    SwitchLabel(scene, menu->SoundButton, "menu.sound");
    SwitchLabel(scene, menu->MusicButton, "menu.music");
    SwitchLabel(scene, menu->NotificationButton, "menu.notifications");
    LanguageLabels(scene, menu->LanguageButton);
    SpareButtons(scene, panel, *menu);
    CloseCross(scene, panel, *menu);
    menu->stateOn = engine::Resources::LoadSprite("ui/knob_on");
    menu->stateOff = engine::Resources::LoadSprite("ui/knob_off");
    menu->buttonOn = engine::Resources::LoadSprite("ui/switch_on");
    menu->buttonOff = engine::Resources::LoadSprite("ui/switch_off");
    return menu;
}

// The first press makes the settings view, which shows itself once made; it then opens as every
// later press opens it, in place of the views shown (the fridge panel among them).
void WireMenuButton(Scene& scene, GameObject* views, ui::Button& button) {
    // `views` is copied and the scene is held by reference, so both must last as long as the
    // button.
    button.onClick.AddListener([&scene, views] {
        UIMenuView* menu = UiTemplate::FindMenu(scene);
        // A closed menu must be found here too, or each press would build another one on top of
        // it.
        if (!menu) menu = BuildMenu(scene, views);
        menu->Open();
    });
}

// ---- the room's edit button ----

ui::Button* EditButton(Scene& scene, GameObject* root) {
    GameObject* object = Element(scene, "EditButton", root, {1, 0}, {-18, 24}, {210, 72});
    ui::Button* button = AddButton(object, "ui/button");
    AddIcon(scene, object, "hammer-and-wrench", {0, 0.5f}, {12, 2}, 44);
    AddLocalised(Element(scene, "Label", object, {0, 0.5f}, {62, 2}, {136, 52}), "room.edit",
                 {.size = 26, .align = ui::HorizontalAlign::Left, .color = kOnButton});
    return button;
}

// ---- the dialogs ----

// A dialog's three texts, as keys of the translation table, and its picture.
struct DialogLook {
    const char* name;
    const char* title;
    const char* text;
    const char* ok;
    // Given without its folder: Dialog puts "art/" in front, so "television" loads
    // "art/television".
    const char* picture;  // shown until the request gives one (a pet's picture)
};

constexpr DialogLook kShowAds{"ShowAdsDialog", "dialog.showAds.title", "dialog.showAds.text",
                              "dialog.showAds.ok", "television"};
constexpr DialogLook kRewardAds{"RewardAdsDialog", "dialog.rewardAds.title",
                                "dialog.rewardAds.text", "dialog.rewardAds.ok", "gem-stone"};
constexpr DialogLook kDeletePet{"DeletePetDialog", "dialog.deletePet.title",
                                "dialog.deletePet.text", "dialog.deletePet.ok", "paw-prints"};
constexpr DialogLook kResurrectPet{"ResurrectPetDialog", "dialog.resurrectPet.title",
                                   "dialog.resurrectPet.text", "dialog.resurrectPet.ok",
                                   "paw-prints"};
constexpr DialogLook kBuyEnergy{"BuyEnergyDialog", "dialog.buyEnergy.title",
                                "dialog.buyEnergy.text", "dialog.buyEnergy.ok", "battery"};

UIDialogWindow* Dialog(Scene& scene, GameObject* layer, const DialogLook& look) {
    GameObject* view = ViewRoot(scene, look.name, layer);
    auto* window = view->AddComponentAfterBuild<UIDialogWindow>();
    // From the top of the 470 units: title 24 to 76, picture 88 to 208, text 216 to 336, button
    // 366 to 442. There is no cross, so the title can take 380 of the 440 width without
    // PanelTitle's margins.
    GameObject* panel = ContentPanel(scene, view, {440, 470});
    AddLocalised(Element(scene, "Title", panel, {0.5f, 1}, {0, -24}, {380, 52}), look.title,
                 {.size = 34});
    GameObject* picture = Element(scene, "Image", panel, {0.5f, 1}, {0, -88}, {120, 120});
    window->Image = AddPicture(picture, std::string("art/") + look.picture);
    GameObject* text = Element(scene, "Text", panel, {0.5f, 1}, {0, -216}, {380, 120});
    window->Text = AddLocalised(text, look.text, {.size = 26, .bold = false, .wrap = true});
    GameObject* ok = Element(scene, "OkButton", panel, {0.5f, 0}, {0, 28}, {260, 76});
    window->OkButton = AddButton(ok, "ui/button");
    AddLocalised(Element(scene, "Label", ok, {0.5f, 0.5f}, {0, 2}, {230, 56}), look.ok,
                 {.size = 30, .color = kOnButton});
    return window;
}

UIDialogsManager* Dialogs(Scene& scene, GameObject* root, GameObject* layer) {
    // The manager sits on the interface's root while its windows go into the dialog layer, which
    // is drawn above the views. Each question has its own window, so the texts are fixed when it
    // is built.
    auto* manager = root->AddComponent<UIDialogsManager>();
    manager->showAdsConfirmation = Dialog(scene, layer, kShowAds);
    manager->rewardAdsConfirmation = Dialog(scene, layer, kRewardAds);
    manager->deletePetConfirmation = Dialog(scene, layer, kDeletePet);
    manager->resurectPetConfirmation = Dialog(scene, layer, kResurrectPet);
    manager->buyEnergyConfirmation = Dialog(scene, layer, kBuyEnergy);
    return manager;
}

}  // namespace

UiTemplate UiTemplate::Build(Scene& scene) {
    engine::BuildScope build(scene);
    UiTemplate built;
    built.root = Filling(scene, "UI", nullptr);
    built.root->AddComponent<FontFix>();  // vector fonts only: nothing to fix
    // The layers, in the order they are drawn: whatever a builder adds to one stays above the
    // layers before it, whenever it is made.
    built.hud = Filling(scene, "Hud", built.root);
    built.views = Filling(scene, "Views", built.root);
    built.announcements = Filling(scene, "Announcements", built.root);
    built.dialogLayer = Filling(scene, "Dialogs", built.root);
    built.dragged = Filling(scene, "DraggedFood", built.root);
    Header(scene, built.hud, built);
    built.editButton = EditButton(scene, built.hud);
    built.dialogs = Dialogs(scene, built.root, built.dialogLayer);
    // The listener gets the layer's pointer and not `built`, which is a local that is returned by
    // value.
    WireMenuButton(scene, built.views, *built.menuButton);
    return built;
}

UIMenuView* UiTemplate::BuildMenu(Scene& scene, GameObject* root) {
    // The leading :: is needed: inside the class the plain name means this method, which would
    // then call itself without end.
    return ::BuildMenu(scene, root);
}

UIMenuView* UiTemplate::FindMenu(Scene& scene) {
    // Returns null until the menu button has been pressed for the first time or BuildMenu has been
    // called. The `true` includes inactive objects, such as a menu that is hidden.
    return scene.FindObjectOfType<UIMenuView>(true);
}
