#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/PurchasingService.h"

namespace platform {

// In-app purchases on the desktop: a test store whose products, price texts and currency
// codes come from a small settings file (assets/store/TestStore.json):
//   { "failInitialisation": null or a reason ("PurchasingUnavailable", ...),
//     "products": [{"id": "gems10", "price": "0.99", "currency": "USD", "title": "..."}] }
// A purchase asks the player to confirm or cancel (TestStoreScreen draws it). A confirmed
// purchase is written to the pending file in the data directory before the game hears of
// it, and leaves that file only when the game answers Complete: a purchase the game never
// credited (it quit in between) is reported again after the next initialisation. Reports
// wait for the next Tick, as the phone's store answers in a later frame.
class TestStore final : public PurchasingService, public StoreController, public ExtensionProvider {
public:
    TestStore(std::string settingsFile, std::string pendingFile);

    void Initialize(StoreListener* listener, std::vector<ProductDefinition> products) override;
    void SetListener(StoreListener* listener) override;
    StoreListener* listener() const override { return m_listener; }

    const Product* WithID(const std::string& id) const override;
    std::vector<const Product*> all() const override;
    void InitiatePurchase(const Product& product) override;

    AppleExtensions* GetAppleExtensions() override { return nullptr; }

    // One frame: tells the listener what happened before it.
    void Tick();
    // The purchase the store asks the player about, if any.
    const Product* asking() const;
    // The player's answer on the store's screen.
    void Confirm();
    void Cancel();

    // Purchases paid for and not yet credited, by transaction.
    const std::map<std::string, std::string>& pending() const { return m_pending; }

private:
    bool ReadSettings(std::string& failure);
    void LoadPending();
    void StorePending() const;
    void ReportPending();
    void DeliverPurchase(const std::string& transaction, const std::string& productId);
    void Post(std::function<void()> call);

    std::string m_settingsFile, m_pendingFile;
    bool m_initialized = false;
    StoreListener* m_listener = nullptr;
    std::vector<Product> m_products;
    std::map<std::string, ProductMetadata> m_offered;  // from the settings, by id
    std::optional<std::string> m_failInitialisation;
    std::map<std::string, std::string> m_pending;  // transaction -> product id
    std::optional<std::string> m_asking;           // product id on the confirm screen
    int m_nextTransaction = 1;
    std::deque<std::function<void()>> m_waiting;
};

}  // namespace platform
