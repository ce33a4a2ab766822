/*
 * Registers the products of one table with the platform store, starts purchases and credits what
 * the store reports back. Set-up is asynchronous: Start asks for it, and OnInitialized later fills
 * the two static pointers that the other calls test first. A purchase runs from BuyProductID to
 * the store and comes back through ProcessPurchase or OnPurchaseFailed. The pointers outlive each
 * manager, so a later scene's manager only has to make itself the listener.
 */
#include "monetisation/IAPManager.h"

#include <utility>
#include <vector>

#include "core/IGameController.h"
#include "engine/Log.h"
#include "inventory/InventoryController.h"

namespace YieldoraTool {

namespace {

// Null while no game controller exists; callers take that as nowhere to credit a purchase.
InventoryController* Inventory() {
    return IGameController::_ ? IGameController::_->Inventory() : nullptr;
}

// What each product grants: gems or gold.
struct Grant {
    const std::string* id;
    int gems;
    int gold;
};
// Both the list registered with the store and the lookup for crediting, so a product added here is
// covered by both. The pointers stay valid because the ids are static members.
const Grant kGrants[] = {
    {&IAPManager::gems10, 10, 0},   {&IAPManager::gems25, 25, 0},   {&IAPManager::gems100, 100, 0},
    {&IAPManager::gems250, 250, 0}, {&IAPManager::gold5k, 0, 5000},
};

}  // namespace

// A failed set-up leaves the pointer null, so the next manager to start tries again.
void IAPManager::Start() {
    if (!_storeController)
        InitializePurchasing();
    else
        // Set up in an earlier scene: the reports of this scene come here now.
        platform::PurchasingService::Current().SetListener(this);
}

void IAPManager::OnDestroy() {
    // The store must not report to a manager that is gone; what it has waits for the next.
    platform::PurchasingService& service = platform::PurchasingService::Current();
    // The next scene's manager may have registered already; clearing without this test would cut
    // it off.
    if (service.listener() == this) service.SetListener(nullptr);
}

void IAPManager::ForgetStore() {
    _storeController = nullptr;
    _storeExtensionProvider = nullptr;
}

bool IAPManager::IsInitialized() {
    return _storeController && _storeExtensionProvider;
}

void IAPManager::InitializePurchasing() {
    if (IsInitialized()) return;
    std::vector<platform::ProductDefinition> products;
    for (const Grant& grant : kGrants)
        products.push_back({*grant.id, "", platform::ProductType::Consumable});
    platform::PurchasingService::Current().Initialize(this, std::move(products));
}

// Only the addresses are kept, so both objects must stay alive until ForgetStore or the end of the
// run.
void IAPManager::OnInitialized(platform::StoreController& controller,
                               platform::ExtensionProvider& extensions) {
    engine::Log::Info("OnInitialized: PASS");
    _storeController = &controller;
    _storeExtensionProvider = &extensions;
}

void IAPManager::OnInitializeFailed(platform::InitializationFailureReason reason) {
    engine::Log::Info("OnInitializeFailed InitializationFailureReason:" +
                      platform::ToString(reason));
}

// The result points into the store's own product, not a copy, and is also null for an id the store
// does not know.
const platform::ProductMetadata* IAPManager::MetadataOf(const std::string& productId) {
    if (!IsInitialized()) return nullptr;
    const platform::Product* product = _storeController->WithID(productId);
    return product ? &product->metadata : nullptr;
}

void IAPManager::BuyProductID(const std::string& productId) {
    // The inventory is tested before any money is spent: outside the room there would be nowhere
    // to credit the purchase.
    if (!IsInitialized() || !Inventory()) {
        engine::Log::Info("BuyProductID FAIL. Not initialized.");
        return;
    }
    const platform::Product* product = _storeController->WithID(productId);
    if (!product || !product->availableToPurchase) {
        engine::Log::Info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
            "for purchase");
        return;
    }
    engine::Log::Info("Purchasing product asychronously: '" + product->definition.id + "'");
    _storeController->InitiatePurchase(*product);
}

// The answer decides whether the store reports this purchase again, so Complete may follow a grant
// only once the inventory has been credited. For gold5k the table gives 0 gems and 5000 gold, so
// only AddGold runs.
platform::PurchaseProcessingResult IAPManager::ProcessPurchase(const platform::Product& purchased) {
    const std::string& id = purchased.definition.id;
    const Grant* grant = nullptr;
    for (const Grant& known : kGrants)
        if (*known.id == id) grant = &known;
    // No later report could find a grant for this id either, so it is closed rather than left
    // pending.
    if (!grant) {
        engine::Log::Info("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
        return platform::PurchaseProcessingResult::Complete;
    }
    InventoryController* inventory = Inventory();
    if (!inventory) {
        // Paid for and nowhere to credit it (not in the room): the store keeps it and reports
        // it again to the room's manager.
        engine::Log::Warning("ProcessPurchase: '" + id + "' waits for the room to credit it");
        return platform::PurchaseProcessingResult::Pending;
    }
    if (grant->gems) inventory->AddGems(grant->gems);
    if (grant->gold) inventory->AddGold(grant->gold);
    engine::Log::Info("ProcessPurchase: PASS. Product: '" + id + "'");
    return platform::PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const platform::Product& product,
                                  platform::PurchaseFailureReason reason) {
    engine::Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
                      "', PurchaseFailureReason: " + platform::ToString(reason));
}

void IAPManager::RestorePurchases() {
    if (!IsInitialized()) {
        engine::Log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    // The extensions are asked for only on an Apple platform; elsewhere the pointer stays null and
    // the call ends in the log below.
    platform::AppleExtensions* apple =
        platform::IsApplePlatform() ? _storeExtensionProvider->GetAppleExtensions() : nullptr;
    if (!apple) {
        engine::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = " +
                          platform::PlatformName());
        return;
    }
    engine::Log::Info("RestorePurchases started ...");
    // The callback captures nothing, so it may run after this manager is gone.
    apple->RestoreTransactions([](bool result) {
        engine::Log::Info(std::string("RestorePurchases continuing: ") +
                          (result ? "True" : "False") +
                          ". If no further messages, no purchases available to restore.");
    });
}

}  // namespace YieldoraTool
