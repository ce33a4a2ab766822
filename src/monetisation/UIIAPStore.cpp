/*
 * Fills the store view's buttons from the state of the adverts and the purchases each time it
 * opens, and empties the product buttons when it closes. A click goes to the AdsManager or
 * IAPManager found through yieldora. The view also opens on the static OnNotEnoughMoney event,
 * which it follows from AwakeAction to OnDestroy.
 */
#include "monetisation/UIIAPStore.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "monetisation/AdsManager.h"
#include "monetisation/IAPManager.h"
#include "monetisation/Yieldora.h"
#include "platform/PurchasingService.h"
#include "ui/UIDefaultButton.h"

namespace {

// With the price "4.99" and the code "EUR", "{0} {1}" becomes "4.99 {1}" and then "4.99 EUR".
// PRICE must hold both marks, since replace throws when find fails.
std::string Price(const platform::ProductMetadata& metadata) {
    std::string label = UIIAPStore::PRICE;
    label.replace(label.find("{0}"), 3, metadata.localizedPriceString);
    label.replace(label.find("{1}"), 3, metadata.isoCurrencyCode);
    return label;
}

engine::ui::Text* LabelOf(engine::ui::Button* button) {
    return button->gameObject().GetComponentInChildren<engine::ui::Text>(true);
}

}  // namespace

void UIIAPStore::AwakeAction() {
    OnNotEnoughMoney.Add(this, &UIIAPStore::Open);
}

void UIIAPStore::OnDestroy() {
    // The event is static and outlives the view, so a subscription left behind would call a
    // destroyed object.
    OnNotEnoughMoney.Remove(this, &UIIAPStore::Open);
    UIAbstractView::OnDestroy();
}

void UIIAPStore::Open() {
    DefaultOpen(Behaviour::InsteadOfCurrent);
    InitButtons();
}

void UIIAPStore::Close() {
    for (engine::ui::Button* button :
         {button10Gem, button25Gem, button100Gem, button5kGold, button250Gem})
        ClearButton(button);
    DefaultClose();
}

void UIIAPStore::InitButtons() {
    YieldoraTool::AdsManager* ads = yieldora ? yieldora->Ads : nullptr;
    YieldoraTool::IAPManager* iap = yieldora ? yieldora->IAP : nullptr;
    if (buttonADS) {
        buttonADS->interactable = ads && ads->IsRewardedAdsAvailable();
        // Handlers add up, so without this a second opening would make one click ask for two
        // adverts.
        buttonADS->onClick.RemoveAllListeners();
        buttonADS->onClick.AddListener([ads] {
            if (ads) ads->ShowRewardedAds();
        });
        // Removing all listeners also took the default button's own, so it has to add them again.
        if (auto* sound = buttonADS->GetComponent<UIDefaultButton>())
            sound->AddDefaultListenersAgain();
    }
    using IAP = YieldoraTool::IAPManager;
    // This is static store state, so prices can show even when iap is null; a click then does
    // nothing.
    const bool ready = IAP::IsInitialized();
    InitButton(button10Gem, ready ? IAP::Get10GemsData() : nullptr, [iap] {
        if (iap) iap->Buy10Gems();
    });
    InitButton(button25Gem, ready ? IAP::Get25GemsData() : nullptr, [iap] {
        if (iap) iap->Buy25Gems();
    });
    InitButton(button100Gem, ready ? IAP::Get100GemsData() : nullptr, [iap] {
        if (iap) iap->Buy100Gems();
    });
    InitButton(button5kGold, ready ? IAP::Get5kGoldData() : nullptr, [iap] {
        if (iap) iap->Buy5kGold();
    });
    InitButton(button250Gem, ready ? IAP::Get250GemsData() : nullptr, [iap] {
        if (iap) iap->Buy250Gems();
    });
}

void UIIAPStore::InitButton(engine::ui::Button* button, const platform::ProductMetadata* metadata,
                            std::function<void()> action) {
    if (!button) return;
    engine::ui::Text* label = LabelOf(button);
    // The metadata is also null when the store is set up but lacks this product.
    if (!YieldoraTool::IAPManager::IsInitialized() || !metadata) {
        button->interactable = false;
        button->onClick.RemoveAllListeners();
        if (label) label->text = ERROR;
        return;
    }
    button->interactable = true;
    if (label) label->text = Price(*metadata);
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
    if (auto* sound = button->GetComponent<UIDefaultButton>()) sound->AddDefaultListenersAgain();
}

void UIIAPStore::ClearButton(engine::ui::Button* button) {
    if (button) button->onClick.RemoveAllListeners();
}
