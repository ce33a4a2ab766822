/*
 * Builds the purchase dialog once in Awake, then uses Update to move the store on and show what it
 * asks. The dialog keeps no purchase state of its own. The buttons pass the player's answer to the
 * store and change nothing on the screen, and the dialog closes in the first Update that finds the
 * store no longer asking.
 */
#include "platform/TestStoreScreen.h"

#include <string>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/StandInScreen.h"
#include "platform/TestStore.h"

namespace platform {

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using standin::Element;
using standin::Label;

// The two callers pass x = 95 and x = -95, so the centres are 190 apart and buttons 170 wide leave
// a gap of 20.
ui::Button* StoreButton(GameObject& panel, const char* name, const char* text, float x,
                        engine::Color32 color) {
    GameObject* object = Element(panel, name, {0.5f, 0}, {x, 28}, {170, 64});
    object->AddComponent<ui::Image>()->color = color;
    auto* button = object->AddComponent<ui::Button>();
    Label(Element(*object, "Label", {0.5f, 0.5f}, {}, {150, 48}), text, 28, {255, 255, 255, 255},
          true);
    return button;
}

// Null when the current purchasing service is not a test store, so callers check it. It is looked
// up on every use, so no pointer is kept to a service that may since have been replaced.
TestStore* Store() {
    return dynamic_cast<TestStore*>(&PurchasingService::Current());
}

}  // namespace

void TestStoreScreen::Awake() {
    Build();
}

void TestStoreScreen::Build() {
    gameObject().AddComponent<ui::RectTransform>()->Stretch();
    // Only this child is switched on and off. The component's own object is left active, so Update
    // can go on ticking the store while the dialog is hidden.
    m_screen = gameObject().scene().CreateGameObject("TestStore", &gameObject());
    m_screen->AddComponent<ui::RectTransform>()->Stretch();
    m_screen->AddComponent<ui::Image>()->color = {0, 0, 0, 170};  // takes every press
    GameObject* panel = Element(*m_screen, "Panel", {0.5f, 0.5f}, {}, {440, 300});
    panel->AddComponent<ui::Image>()->color = {245, 246, 250, 255};
    constexpr engine::Color32 ink{30, 34, 48, 255};
    Label(Element(*panel, "Title", {0.5f, 1}, {0, -20}, {400, 44}), "Test store", 32, ink, true);
    m_product = Label(Element(*panel, "Product", {0.5f, 1}, {0, -84}, {400, 44}), "", 28, ink);
    m_price = Label(Element(*panel, "Price", {0.5f, 1}, {0, -132}, {400, 44}), "", 30, ink, true);
    m_buy = StoreButton(*panel, "Buy", "Buy", 95, {52, 120, 246, 255});
    m_cancel = StoreButton(*panel, "Cancel", "Cancel", -95, {120, 124, 140, 255});
    m_buy->onClick.AddListener([] {
        if (TestStore* store = Store()) store->Confirm();
    });
    m_cancel->onClick.AddListener([] {
        if (TestStore* store = Store()) store->Cancel();
    });
    m_screen->SetActive(false);
}

bool TestStoreScreen::isShowing() const {
    return m_screen && m_screen->activeSelf();
}

void TestStoreScreen::Update() {
    TestStore* store = Store();
    if (store) store->Tick();
    // Read after Tick, so the dialog shows the state in which this frame's reports leave the
    // store.
    const Product* asking = store ? store->asking() : nullptr;
    if (!asking) {
        m_screen->SetActive(false);
        return;
    }
    // Reordering is needed only when the dialog goes from hidden to shown, not on each frame it
    // stays open.
    if (!isShowing()) {
        gameObject().SetAsLastSibling();  // over the whole interface
        m_screen->SetActive(true);
    }
    // Both texts are set again every frame, so a different product needs no extra signal. A price
    // of "0.99" in "USD" reads "0.99 USD".
    m_product->text = "Buy \"" + asking->metadata.localizedTitle + "\"?";
    m_price->text = asking->metadata.localizedPriceString + " " + asking->metadata.isoCurrencyCode;
}

}  // namespace platform
