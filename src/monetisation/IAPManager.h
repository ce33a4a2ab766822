#pragma once
#include <string>

#include "engine/Component.h"
#include "platform/PurchasingService.h"

namespace YieldoraTool {

// The in-app purchases: sets the store up once per run with the game's five consumables,
// starts a purchase and credits what the store reports bought.
class IAPManager final : public engine::Component, public platform::StoreListener {
public:
    // Set when the store reports it is set up; kept for the whole run.
    static inline platform::StoreController* _storeController = nullptr;
    static inline platform::ExtensionProvider* _storeExtensionProvider = nullptr;

    static inline const std::string gems10 = "gems10";
    static inline const std::string gems25 = "gems25";
    static inline const std::string gems100 = "gems100";
    static inline const std::string gems250 = "gems250";
    static inline const std::string gold5k = "gold5k";

    void InitializePurchasing();
    static bool IsInitialized();

    void Buy10Gems() { BuyProductID(gems10); }
    void Buy25Gems() { BuyProductID(gems25); }
    void Buy100Gems() { BuyProductID(gems100); }
    void Buy250Gems() { BuyProductID(gems250); }
    void Buy5kGold() { BuyProductID(gold5k); }
    // A product's price text and currency as the store gives them; nullptr before set-up.
    static const platform::ProductMetadata* Get10GemsData() { return MetadataOf(gems10); }
    static const platform::ProductMetadata* Get25GemsData() { return MetadataOf(gems25); }
    static const platform::ProductMetadata* Get100GemsData() { return MetadataOf(gems100); }
    static const platform::ProductMetadata* Get250GemsData() { return MetadataOf(gems250); }
    static const platform::ProductMetadata* Get5kGoldData() { return MetadataOf(gold5k); }

    void BuyProductID(const std::string& productId);
    // For a restore button on Apple's platforms; nothing calls it.
    void RestorePurchases();

    void OnInitialized(platform::StoreController& controller,
                       platform::ExtensionProvider& extensions) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::Product& purchased) override;
    void OnPurchaseFailed(const platform::Product& product,
                          platform::PurchaseFailureReason reason) override;

    // Forgets the store, as a new run of the game would (tests).
    static void ForgetStore();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static const platform::ProductMetadata* MetadataOf(const std::string& productId);
};

}  // namespace YieldoraTool
