/*
 * Plays a store on the desktop: the products on offer come from a settings file, and purchases
 * paid for but not yet credited are kept in a second file across runs. InitiatePurchase only
 * records which product is being asked about; Confirm or Cancel settles it. Every report to the
 * listener is queued by Post and made by Tick, in order, while there is a listener. A confirmed
 * purchase stays in m_pending, and on disk, until ProcessPurchase answers Complete.
 */
#include "platform/TestStore.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace platform {

namespace {

using nlohmann::json;

std::shared_ptr<PurchasingService>& Installed() {
    static std::shared_ptr<PurchasingService> service;
    return service;
}

// Used both ways: ToString writes these names, and Initialize matches the settings'
// "failInitialisation" against them, so changing a text here also changes what the settings file
// may say.
const std::pair<InitializationFailureReason, const char*> kInitReasons[] = {
    {InitializationFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {InitializationFailureReason::NoProductsAvailable, "NoProductsAvailable"},
    {InitializationFailureReason::AppNotKnown, "AppNotKnown"},
};
const std::pair<PurchaseFailureReason, const char*> kPurchaseReasons[] = {
    {PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    {PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    {PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    {PurchaseFailureReason::UserCancelled, "UserCancelled"},
    {PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    {PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    {PurchaseFailureReason::Unknown, "Unknown"},
};

// Nothing means the file could not be opened; an empty file gives an empty string, which then
// fails as JSON.
std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives nullptr when the member is missing or is not a string. The pointer leads into `object`, so
// it must not outlive it.
const std::string* StringMember(const json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

std::string ToString(InitializationFailureReason reason) {
    for (const auto& [value, name] : kInitReasons)
        if (value == reason) return name;
    return "Unknown";
}

std::string ToString(PurchaseFailureReason reason) {
    for (const auto& [value, name] : kPurchaseReasons)
        if (value == reason) return name;
    return "Unknown";
}

std::string PlatformName() {
    return SDL_GetPlatform();
}

bool IsApplePlatform() {
    const std::string name = PlatformName();
    return name == "iOS" || name == "Mac OS X";
}

PurchasingService& PurchasingService::Current() {
    // Created on first use, so a service installed with Set before then keeps the test store from
    // touching its files.
    if (!Installed())
        Installed() = std::make_shared<TestStore>(
            engine::Paths::AssetsPath() + "/store/TestStore.json",
            engine::Paths::PersistentDataPath() + "/.teststore-pending.json");
    return *Installed();
}

void PurchasingService::Set(std::shared_ptr<PurchasingService> service) {
    Installed() = std::move(service);
}

TestStore::TestStore(std::string settingsFile, std::string pendingFile)
    : m_settingsFile(std::move(settingsFile)), m_pendingFile(std::move(pendingFile)) {
    // Read here rather than in Initialize, so purchases left by an earlier run are known before
    // anything is reported or saved.
    LoadPending();
}

// ---- settings and the pending file ----

bool TestStore::ReadSettings(std::string& failure) {
    auto text = ReadText(m_settingsFile);
    if (!text) {
        failure = "cannot be read";
        return false;
    }
    // Parsing without exceptions gives a discarded value on bad syntax. That is not an object, so
    // the check below covers it too.
    json settings = json::parse(*text, nullptr, false);
    if (!settings.is_object() || !settings.contains("products") ||
        !settings["products"].is_array()) {
        failure = "is not an object with a \"products\" array";
        return false;
    }
    if (const std::string* reason = StringMember(settings, "failInitialisation"))
        m_failInitialisation = *reason;
    for (const json& entry : settings["products"]) {
        // Each lookup is made only if the one before succeeded, so a null `currency` stands for
        // any missing or wrongly typed field, or an entry that is no object.
        const std::string* id = entry.is_object() ? StringMember(entry, "id") : nullptr;
        const std::string* price = id ? StringMember(entry, "price") : nullptr;
        const std::string* currency = price ? StringMember(entry, "currency") : nullptr;
        if (!currency) {
            failure = "has a product without \"id\", \"price\" and \"currency\" texts";
            return false;
        }
        const std::string* title = StringMember(entry, "title");
        // Keyed by the game's id; a repeated id takes the later entry. Without a title the id is
        // shown.
        m_offered[*id] = {*price, *currency, title ? *title : *id};
    }
    return true;
}

void TestStore::LoadPending() {
    auto text = ReadText(m_pendingFile);
    // No file is the normal first run: nothing is pending and numbering starts from its default.
    if (!text) return;
    json file = json::parse(*text, nullptr, false);
    // is_object must come first, since value() throws on anything else. A missing "pending"
    // becomes null and counts as unreadable.
    if (!file.is_object() || !file.value("pending", json()).is_object()) {
        engine::Log::Error("Test store: the pending purchases in " + m_pendingFile +
                           " cannot be read; they are kept as " + m_pendingFile + ".broken");
        // Moved aside so that the next StorePending does not write over it. If the rename fails,
        // the game carries on regardless.
        std::error_code ignored;
        std::filesystem::rename(m_pendingFile, m_pendingFile + ".broken", ignored);
        return;
    }
    for (const auto& [transaction, product] : file["pending"].items())
        if (product.is_string()) m_pending[transaction] = product.get<std::string>();
    // Carrying the counter on keeps transaction ids from repeating across runs: a stored 7 makes
    // the next purchase "test-7". Values below 1 are raised to 1.
    if (file.value("next", json()).is_number_integer())
        m_nextTransaction = std::max(1, file["next"].get<int>());
}

void TestStore::StorePending() const {
    // After a third purchase that is still waiting, the file holds "next": 4 and "pending":
    // {"test-3": the product's id}.
    json file{{"next", m_nextTransaction}, {"pending", json::object()}};
    for (const auto& [transaction, product] : m_pending)
        file["pending"][transaction] = product;
    // Written beside and renamed over, so that a quit halfway keeps the previous whole file.
    const std::string temporary = m_pendingFile + ".tmp";
    {
        // The inner block closes the stream before the rename, which some systems refuse on an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << file.dump(2);
        // Flushing brings a write error out here, such as a full disk, and returning leaves the
        // previous file in place.
        if (!out.flush()) {
            engine::Log::Error("Test store: cannot write " + temporary);
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, m_pendingFile, error);
    if (error)
        engine::Log::Error("Test store: cannot write " + m_pendingFile + ": " + error.message());
}

// ---- initialisation ----

void TestStore::Initialize(StoreListener* listener, std::vector<ProductDefinition> products) {
    m_listener = listener;
    // Already running: the new listener gets its OnInitialized, but the products passed in are
    // ignored and the existing list stays.
    if (m_initialized) {
        Post([this] { m_listener->OnInitialized(*this, *this); });
        return;
    }
    std::string failure;
    if (!ReadSettings(failure)) {
        // One line, and the store is as unavailable as a phone without one.
        engine::Log::Error("Test store: the settings file " + m_settingsFile + " " + failure);
        Post([this] {
            m_listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        });
        return;
    }
    if (m_failInitialisation) {
        // A name that matches no known reason still fails the start, as PurchasingUnavailable.
        auto reason = InitializationFailureReason::PurchasingUnavailable;
        for (const auto& [value, name] : kInitReasons)
            if (*m_failInitialisation == name) reason = value;
        Post([this, reason] { m_listener->OnInitializeFailed(reason); });
        return;
    }
    // An attempt that ended with no products available leaves its list behind, so a retry starts
    // from an empty one.
    m_products.clear();
    for (ProductDefinition& definition : products) {
        if (definition.storeSpecificId.empty()) definition.storeSpecificId = definition.id;
        // Looked up by the game's id, not the store's, and before the definition is moved away
        // below. A product the settings do not offer is kept in the list, only marked as
        // unavailable.
        auto offered = m_offered.find(definition.id);
        Product product{std::move(definition), {}, offered != m_offered.end(), ""};
        if (product.availableToPurchase) product.metadata = offered->second;
        m_products.push_back(std::move(product));
    }
    // none_of is true for an empty list, so declaring no products fails in the same way.
    if (std::none_of(m_products.begin(), m_products.end(),
                     [](const Product& p) { return p.availableToPurchase; })) {
        Post([this] {
            m_listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        });
        return;
    }
    m_initialized = true;
    // Queued ahead of the pending purchases, so the listener has its controller before the first
    // ProcessPurchase.
    Post([this] { m_listener->OnInitialized(*this, *this); });
    ReportPending();
}

void TestStore::SetListener(StoreListener* listener) {
    m_listener = listener;
    // A new listener is told again of everything uncredited. The same transaction may then be
    // queued twice, which DeliverPurchase allows for.
    if (m_listener && m_initialized) ReportPending();
}

// ---- products and purchases ----

const Product* TestStore::WithID(const std::string& id) const {
    // The pointer leads into m_products. Once the store is initialised, Initialize returns before
    // it reaches the list, so the pointer stays good from then on.
    for (const Product& product : m_products)
        if (product.definition.id == id) return &product;
    return nullptr;
}

std::vector<const Product*> TestStore::all() const {
    std::vector<const Product*> products;
    for (const Product& product : m_products)
        products.push_back(&product);
    return products;
}

const Product* TestStore::asking() const {
    return m_asking ? WithID(*m_asking) : nullptr;
}

void TestStore::InitiatePurchase(const Product& product) {
    const Product* known = WithID(product.definition.id);
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    // The order decides which reason is given: an unready store comes before a purchase already
    // being asked about, and that before an unknown or unavailable product.
    if (!m_initialized)
        reason = PurchaseFailureReason::PurchasingUnavailable;
    else if (m_asking)
        reason = PurchaseFailureReason::ExistingPurchasePending;
    else if (!known || !known->availableToPurchase)
        reason = PurchaseFailureReason::ProductUnavailable;
    else {
        m_asking = known->definition.id;
        return;
    }
    // Copied, because the report is made in a later Tick, when the caller's reference may be gone.
    // The store's own record is preferred when it has one.
    Product failed = known ? *known : product;
    Post([this, failed, reason] { m_listener->OnPurchaseFailed(failed, reason); });
}

void TestStore::Confirm() {
    if (!m_asking) return;
    // Cleared first, so one question cannot be confirmed twice and another purchase can be
    // started.
    const std::string productId = *std::exchange(m_asking, std::nullopt);
    const std::string transaction = "test-" + std::to_string(m_nextTransaction++);
    // Paid for: kept until the game says it credited it.
    m_pending[transaction] = productId;
    // Saved before the report is even queued: if the game quits before crediting it, the next run
    // finds the purchase and reports it again.
    StorePending();
    DeliverPurchase(transaction, productId);
}

void TestStore::Cancel() {
    if (!m_asking) return;
    // m_asking is only set to the id of a listed product, so asking() finds one here. The copy
    // must come before the reset, which would make asking() return nullptr.
    Product product = *asking();
    m_asking.reset();
    Post([this, product] {
        m_listener->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
    });
}

void TestStore::ReportPending() {
    // Delivery only queues, so m_pending does not change during this loop.
    for (const auto& [transaction, productId] : m_pending)
        DeliverPurchase(transaction, productId);
}

void TestStore::DeliverPurchase(const std::string& transaction, const std::string& productId) {
    Post([this, transaction, productId] {
        // Reported twice (a new listener while it waited): credited only the first time.
        auto it = m_pending.find(transaction);
        if (it == m_pending.end()) return;
        Product purchased;
        // A purchase from an earlier run may be of a product no longer declared. It is still
        // reported, with just its id filled in, since it has been paid for.
        if (const Product* known = WithID(productId)) purchased = *known;
        purchased.definition.id = productId;
        if (purchased.definition.storeSpecificId.empty())
            purchased.definition.storeSpecificId = productId;
        purchased.transactionID = transaction;
        // Any other answer leaves the purchase in m_pending, to be reported to the next listener
        // set or after the next start.
        if (m_listener->ProcessPurchase(purchased) != PurchaseProcessingResult::Complete) return;
        // Erased by key rather than through `it`, as the listener's code has run since the lookup.
        m_pending.erase(transaction);
        StorePending();
    });
}

void TestStore::Post(std::function<void()> call) {
    // The queued calls read m_listener when they run, so a report goes to whoever is listening
    // then, not to the listener at the time of posting.
    m_waiting.push_back(std::move(call));
}

void TestStore::Tick() {
    // Without a listener the reports wait; those posted while reporting wait for the next Tick.
    // Moving a deque allocates: a frame with nothing to report leaves it alone.
    if (!m_listener || m_waiting.empty()) return;
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    // The listener is checked before every call because a call may remove it. With A, B and C
    // queued, if A clears the listener and posts D, the loop stops and m_waiting ends as B, C, D.
    while (!waiting.empty() && m_listener) {
        auto call = std::move(waiting.front());
        waiting.pop_front();
        call();
    }
    // A listener gone halfway: the rest waits, before whatever was posted meanwhile.
    m_waiting.insert(m_waiting.begin(), std::make_move_iterator(waiting.begin()),
                     std::make_move_iterator(waiting.end()));
}

}  // namespace platform
