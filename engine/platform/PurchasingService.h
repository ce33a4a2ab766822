#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

// A product the game sells, as the game declares it to the store.
struct ProductDefinition {
    std::string id;               // the game's identifier
    std::string storeSpecificId;  // the store's identifier; the game's when empty
    ProductType type = ProductType::Consumable;
};

// What the store says of a product, in the player's own currency.
struct ProductMetadata {
    std::string localizedPriceString;  // "0.99"
    std::string isoCurrencyCode;       // "USD"
    std::string localizedTitle;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    std::string transactionID;  // of the purchase being reported; empty otherwise
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
// The game's answer to a purchase: Complete consumes it; Pending keeps it with the store,
// which reports it again later.
enum class PurchaseProcessingResult { Complete, Pending };

std::string ToString(InitializationFailureReason reason);
std::string ToString(PurchaseFailureReason reason);

// The products of an initialised store, and the start of a purchase.
class StoreController {
public:
    virtual ~StoreController() = default;
    // The product with the game's identifier, or nullptr.
    virtual const Product* WithID(const std::string& id) const = 0;
    virtual std::vector<const Product*> all() const = 0;
    // The store's own screens take over; the outcome reaches the listener later.
    virtual void InitiatePurchase(const Product& product) = 0;
};

// Apple's platforms only: restoring the purchases of another device.
class AppleExtensions {
public:
    virtual ~AppleExtensions() = default;
    virtual void RestoreTransactions(std::function<void(bool)> callback) = 0;
};

class ExtensionProvider {
public:
    virtual ~ExtensionProvider() = default;
    // nullptr where the platform has none.
    virtual AppleExtensions* GetAppleExtensions() = 0;
};

// What the store tells the game, on the main thread, in a frame after the call that caused it.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& purchased) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// The phone's in-app purchasing service. A purchase the store has taken payment for stays
// pending with it until the game answers Complete; such a purchase is reported again after
// the next initialisation, even in a later run.
class PurchasingService {
public:
    virtual ~PurchasingService() = default;

    virtual void Initialize(StoreListener* listener, std::vector<ProductDefinition> products) = 0;
    // Gives the reports to another listener (nullptr: none; they wait for the next one).
    virtual void SetListener(StoreListener* listener) = 0;
    virtual StoreListener* listener() const = 0;

    // The service the game uses: the desktop's test store unless another was installed.
    static PurchasingService& Current();
    // Installs a service; nullptr goes back to a fresh desktop one on next use.
    static void Set(std::shared_ptr<PurchasingService> service);
};

// The name of the platform the game runs on ("Linux", "Android", "iOS", "Mac OS X", ...),
// and whether it is one of Apple's.
std::string PlatformName();
bool IsApplePlatform();

}  // namespace platform
