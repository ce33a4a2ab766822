/*
 * Builds the objects through which a scene shows adverts and sells gems and gold. AddMonetisation
 * makes the service object and the two test screens; BuildMonetisation calls it and adds the
 * television, the store view and the button that opens the store. The order matters there: the
 * store keeps the Yieldora pointer, and the opening button keeps the store's pointer. The pack and
 * advert buttons get no listeners here, only a place in UIIAPStore's fields.
 */
#include "scenes/MonetisationTemplate.h"

#include <string>

#include "engine/BoxCollider2D.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "monetisation/AdsManager.h"
#include "monetisation/AdsTVController.h"
#include "monetisation/IAPManager.h"
#include "monetisation/UIIAPStore.h"
#include "monetisation/Yieldora.h"
#include "platform/TestAdvertScreen.h"
#include "platform/TestStoreScreen.h"
#include "room/RoomLayout.h"
#include "scenes/UiParts.h"

namespace {

using namespace uiparts;
using engine::GameObject;
using engine::Scene;
namespace ui = engine::ui;

// The room layout decides where the television hangs, how large it is and what it is drawn over,
// so it is moved there and not here. The spot's size becomes an even scale.
AdsTVController* BuildTv(Scene& scene, GameObject* room) {
    GameObject* object = scene.CreateGameObject("AdsTV", room);
    const RoomLayout::Spot& spot = RoomLayout::Shipped()->SpotOf("AdsTV");
    object->transform().localPosition = spot.position;
    object->transform().localScale = {spot.size, spot.size};
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = spot.sortingOrder;
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    // With a width of 1 the height is 220 / 300 = 0.733, so the area that takes presses keeps the
    // picture's proportions whatever the spot's size.
    collider->size = {1, 220.0f / 300.0f};  // the picture is 300 x 220
    auto* tv = object->AddComponent<AdsTVController>();
    tv->OnImage = engine::Resources::LoadSprite("monetisation/tv_on");
    tv->OffImage = engine::Resources::LoadSprite("monetisation/tv_off");
    tv->interactionSound = engine::Resources::LoadAudioClip("sounds/tv");
    // Off until the advertising service has a rewarded advert ready.
    renderer->sprite = tv->OffImage;
    // Goes with the dark picture: while the collider is off, a press does not land on the
    // television.
    collider->SetEnabled(false);
    return tv;
}

// ---- the gem store ----

struct Pack {
    // Also the start of the tile's name, which adds "Tile" to it.
    const char* button;  // the view's field, and the button's name
    const char* key;
    const char* icon;
    ui::Button* UIIAPStore::*field;
};
// The order is the order on the panel: the first three make the top row and the last two the
// bottom one. BuildStore counts to five and places the rows by index, so another pack needs
// changes there as well.
constexpr Pack kPacks[] = {
    {"button10Gem", "gemstore.gems10", "gem-stone", &UIIAPStore::button10Gem},
    {"button25Gem", "gemstore.gems25", "gem-stone", &UIIAPStore::button25Gem},
    {"button100Gem", "gemstore.gems100", "gem-stone", &UIIAPStore::button100Gem},
    {"button250Gem", "gemstore.gems250", "gem-stone", &UIIAPStore::button250Gem},
    {"button5kGold", "gemstore.gold5k", "money-bag", &UIIAPStore::button5kGold},
};

// One pack: its picture and amount, and below them the button with the price.
ui::Button* PackTile(Scene& scene, GameObject* panel, const Pack& pack, engine::Vector2 at) {
    GameObject* tile =
        Element(scene, std::string(pack.button) + "Tile", panel, {0.5f, 1}, at, {140, 176});
    AddPicture(tile, "")->color = {255, 250, 240, 200};
    AddIcon(scene, tile, pack.icon, {0.5f, 1}, {0, -6}, 54);
    // One size for all five; a long amount ("250 кристаллов") takes two lines.
    AddLocalised(Element(scene, "Amount", tile, {0.5f, 1}, {0, -62}, {142, 50}), pack.key,
                 {.size = 20, .wrap = true});
    GameObject* object = Element(scene, pack.button, tile, {0.5f, 0}, {0, 8}, {128, 52});
    ui::Button* button = AddButton(object, "ui/button");
    // The build knows no price, so the label starts as "N / A".
    AddText(Element(scene, "Price", object, {0.5f, 0.5f}, {0, 2}, {116, 40}), "N / A",
            {.size = 22, .color = kOnButton});
    return button;
}

// Only makes the button and returns it; BuildStore puts it in the store's buttonADS.
ui::Button* AdvertButton(Scene& scene, GameObject* panel) {
    GameObject* object = Element(scene, "buttonADS", panel, {0.5f, 1}, {0, -92}, {440, 84});
    ui::Button* button = AddButton(object, "ui/button");
    AddIcon(scene, object, "television", {0, 0.5f}, {18, 2}, 56);
    AddLocalised(Element(scene, "Label", object, {0, 0.5f}, {86, 2}, {336, 60}), "gemstore.watchAd",
                 {.size = 28, .align = ui::HorizontalAlign::Left, .color = kOnButton});
    return button;
}

UIIAPStore* BuildStore(Scene& scene, GameObject* views, YieldoraTool::Yieldora* yieldora) {
    GameObject* root = ViewRoot(scene, "IAPStoreView", views);
    auto* store = root->AddComponentAfterBuild<UIIAPStore>();
    store->yieldora = yieldora;
    GameObject* panel = ContentPanel(scene, root, {480, 620});
    PanelTitle(scene, panel, "gemstore.title", 36);
    store->buttonADS = AdvertButton(scene, panel);
    for (int i = 0; i < 5; ++i) {
        const bool top = i < 3;
        // The top row gets x = -152, 0 and 152; the bottom row, for i = 3 and 4, gets -76 and 76,
        // centred under it. Tiles 140 wide and 152 apart leave 12 between them, and rows 190 apart
        // leave 14 below a tile 176 high.
        float x = top ? -152.0f + 152.0f * float(i) : -76.0f + 152.0f * float(i - 3);
        // The member pointer picks the field, so i = 0 fills button10Gem and i = 4 fills
        // button5kGold without a branch for each pack.
        store->*kPacks[i].field = PackTile(scene, panel, kPacks[i], {x, top ? -196.0f : -386.0f});
    }
    CloseCross(scene, panel, *store);
    return store;
}

// Without an "Amount" child, or if that has no RectTransform, the narrowing is skipped and the
// button is added all the same.
GameObject* GemStoreButton(Scene& scene, GameObject* gemsPill, UIIAPStore* store) {
    // The amount keeps clear of the button: a long one shrinks instead.
    if (GameObject* amount = gemsPill->FindChild("Amount"))
        if (auto* rect = amount->GetComponent<ui::RectTransform>()) rect->sizeDelta.x = 62;
    GameObject* object = Element(scene, "GemStoreButton", gemsPill, {1, 0.5f}, {-4, 0}, {48, 48});
    ui::Button* button = AddButton(object, "ui/round_button");
    AddIcon(scene, object, "plus", {0.5f, 0.5f}, {0, 1}, 28);
    // The listener holds a plain pointer, so the store must live for as long as the button can be
    // pressed.
    button->onClick.AddListener([store] { store->Open(); });
    return object;
}

}  // namespace

// Makes a new set on each call and does not look for an existing one. A scene built through
// BuildMonetisation already has its set and must not call this again.
YieldoraTool::Yieldora* AddMonetisation(Scene& scene) {
    engine::BuildScope build(scene);
    GameObject* object = scene.CreateGameObject("Yieldora");
    auto* yieldora = object->AddComponent<YieldoraTool::Yieldora>();
    object->AddComponent<YieldoraTool::AdsManager>();
    object->AddComponent<YieldoraTool::IAPManager>();
    scene.CreateGameObject("TestAdvertScreen")->AddComponent<platform::TestAdvertScreen>();
    scene.CreateGameObject("TestStoreScreen")->AddComponent<platform::TestStoreScreen>();
    return yieldora;
}

MonetisationObjects BuildMonetisation(Scene& scene, GameObject* room, GameObject* views,
                                      GameObject* gemsPill) {
    engine::BuildScope build(scene);
    MonetisationObjects made;
    made.yieldora = AddMonetisation(scene);
    made.tv = BuildTv(scene, room);
    made.store = BuildStore(scene, views, made.yieldora);
    // A null gemsPill means no opening button: gemStoreButton stays null, while the store and the
    // television are still built.
    if (gemsPill) made.gemStoreButton = GemStoreButton(scene, gemsPill, made.store);
    return made;
}
