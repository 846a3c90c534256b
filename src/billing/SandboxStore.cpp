/*
 * Lets three store clients run against one HTTP service. A client method builds a JSON body,
 * CallFor posts it through SandboxStore::Post, and the handler turns the answer into store events
 * for the client's listeners. A null answer means the call failed, and its error text then goes
 * into the failure event. The service's address, from SetUrl or the environment, is read anew for
 * each call and also decides whether a client counts as supported.
 */
#include "billing/SandboxStore.h"

#include "Model/GameDates.h"
#include "Server/HTTPDigestMobile.h"
#include "Server/UserSecrets.h"
#include "engine/net/HttpClient.h"

#include <cstdlib>

using json = nlohmann::json;

namespace {

// Set by SetUrl and read by Url; while it is empty, the environment decides.
std::string& OverrideUrl()
{
    static std::string url;
    return url;
}

std::string Owner() { return GameDates::getInstance()->current_user_id; }

// What binds the owner's pending purchases to this device, as a store account is bound: a
// digest of the device's own random registration nonce for the player, kept in its records.
std::string OwnerKey() { return HTTPDigestMobile::Md5Hex("store-owner:" + UserSecrets::RegistrationNonce(Owner())); }

// The same call on behalf of a client, whose answer is dropped once the client is gone.
template <typename Client, typename Handler>
void CallFor(Client& client, const std::string& path, json body, Handler handler)
{
    // shared_from_this needs a client already owned by a shared_ptr, which the factory functions
    // ensure. Only a weak reference waits with the request, so a handler gets the client as an
    // argument and must not capture this.
    SandboxStore::Post(path, body, [weak = std::weak_ptr<Client>(client.shared_from_this()), handler = std::move(handler)](
                                    const json& answer, const std::string& error) {
        if (const auto self = weak.lock())
            handler(*self, answer, error);
    });
}

// A purchase's outcome, "failure" when no answer came, and the text that goes with it.
std::string Outcome(const json& answer) { return answer.is_null() ? "failure" : answer.value("outcome", "failure"); }
// A null answer has only the call's error to show; an answered refusal brings its own message, or
// an empty text if it has none.
std::string Message(const json& answer, const std::string& error)
{
    return answer.is_null() ? error : answer.value("message", std::string());
}

// Data defaults to an empty object, since a listener's data.value lookup would throw on null.
StoreEvent Event(const char* type, const std::string& productId, json data = json::object())
{
    StoreEvent event;
    event.type = type;
    event.productId = productId;
    event.data = std::move(data);
    return event;
}

StoreEvent Failure(const char* type, const std::string& productId, const std::string& errorId, const std::string& text)
{
    StoreEvent event = Event(type, productId);
    event.errorId = errorId;
    event.text = text;
    return event;
}


// Reports a cancelled purchase as an event of its own, unlike the other two clients, which send it
// as a failure.
class SandboxAppStore : public AppStoreClient, public std::enable_shared_from_this<SandboxAppStore> {
public:
    // Looks only at the address and sends nothing, so this can be asked at any time without
    // waiting.
    bool isSupported() const override { return !SandboxStore::Url().empty(); }
    std::string version() const override { return "sandbox 1"; }
    bool canMakePayments() const override { return true; }
    void loadProductDetails(const std::vector<std::string>& productIds) override
    {
        CallFor(*this, "v1/products", {{"store", "appstore"}, {"productIds", productIds}},
            [](SandboxAppStore& self, const json& answer, const std::string& error) {
                // An answer without a "valid" list still counts as loaded, with no products.
                if (answer.is_null())
                    self.dispatch(Failure(PRODUCT_DETAILS_FAILED, "", "network", error));
                else
                    self.dispatch(Event(PRODUCT_DETAILS_LOADED, "", {{"validProducts", answer.value("valid", json::array())}}));
            });
    }
    void purchase(const std::string& productId) override
    {
        CallFor(*this, "v1/purchase", {{"store", "appstore"}, {"productId", productId}, {"owner", Owner()}},
            [productId](SandboxAppStore& self, const json& answer, const std::string& error) {
                // No answer reads as "failure" and so lands in the last branch, with the error as
                // its text.
                const std::string outcome = Outcome(answer);
                if (outcome == "success")
                    self.dispatch(Event(PURCHASE_SUCCEEDED, productId, {{"receipt", answer["receipt"]}}));
                else if (outcome == "cancel")
                    self.dispatch(Event(PURCHASE_CANCELLED, productId));
                else
                    self.dispatch(Failure(PURCHASE_FAILED, productId, "failed", Message(answer, error)));
            });
    }
};

class SandboxAmazon : public AmazonStoreClient, public std::enable_shared_from_this<SandboxAmazon> {
public:
    bool isSupported() const override { return !SandboxStore::Url().empty(); }
    std::string currentUser() const override { return Owner(); }
    void loadItemData(const std::vector<std::string>& skus) override
    {
        CallFor(*this, "v1/products", {{"store", "amazon"}, {"productIds", skus}},
            [](SandboxAmazon& self, const json& answer, const std::string& error) {
                // The service's "valid" and "invalid" lists become the itemData and
                // unavailableSkus that KindleFireInAppBilling copies; receipts is empty on every
                // load.
                if (answer.is_null())
                    self.dispatch(Failure(ITEM_DATA_FAILED, "", "network", error));
                else
                    self.dispatch(Event(ITEM_DATA_LOADED, "",
                        {{"itemData", answer.value("valid", json::array())},
                            {"unavailableSkus", answer.value("invalid", json::array())}, {"receipts", json::array()}}));
            });
    }
    void purchaseItem(const std::string& sku) override
    {
        CallFor(*this, "v1/purchase", {{"store", "amazon"}, {"productId", sku}, {"owner", Owner()}},
            [sku](SandboxAmazon& self, const json& answer, const std::string& error) {
                const std::string outcome = Outcome(answer);
                // An unknown product has its own event here. Other outcomes become the failure's
                // errorId, so a cancelled dialog gives PURCHASE_FAILED with "cancel".
                if (outcome == "success")
                    self.dispatch(Event(PURCHASE_SUCCEEDED, sku, {{"receipt", answer["receipt"]}}));
                else if (outcome == "invalid")
                    self.dispatch(Failure(PRODUCT_ID_INVALID, sku, "invalid", answer.value("message", std::string())));
                else // this store reports a cancelled dialog as a failure
                    self.dispatch(Failure(PURCHASE_FAILED, sku, outcome, Message(answer, error)));
            });
    }
};

// Sells in two steps: a successful purchase carries no receipt, and the receipt comes only with
// the consume of the same product.
class SandboxGooglePlay : public GooglePlayClient, public std::enable_shared_from_this<SandboxGooglePlay> {
public:
    bool isSupported() const override { return !SandboxStore::Url().empty(); }
    std::string version() const override { return "sandbox 1"; }
    bool isServiceRunning() const override { return mRunning; }
    void startService(const std::string&) override
    {
        // Set before the event, so a listener that asks isServiceRunning at once gets true.
        mRunning = true;
        dispatch(Event(SERVICE_READY, ""));
    }
    void loadInventory() override
    {
        CallFor(*this, "v1/inventory", {{"store", "googleplay"}, {"owner", Owner()}, {"ownerKey", OwnerKey()}},
            [](SandboxGooglePlay& self, const json& answer, const std::string& error) {
                if (answer.is_null())
                    self.dispatch(Failure(INVENTORY_FAILED, "", "network", error));
                else
                    self.dispatch(Event(INVENTORY_LOADED, "", {{"purchases", answer.value("purchases", json::array())}}));
            });
    }
    void purchase(const std::string& productId) override
    {
        CallFor(*this, "v1/purchase", {{"store", "googleplay"}, {"productId", productId}, {"owner", Owner()}, {"ownerKey", OwnerKey()}},
            [productId](SandboxGooglePlay& self, const json& answer, const std::string& error) {
                // A cancel is told apart only by the errorId: "cancel" becomes USER_CANCELLED,
                // while "invalid" or no answer becomes "failed".
                const std::string outcome = Outcome(answer);
                if (outcome == "success")
                    self.dispatch(Event(PURCHASE_SUCCEEDED, productId));
                else
                    self.dispatch(Failure(PURCHASE_FAILED, productId, outcome == "cancel" ? USER_CANCELLED : "failed",
                        Message(answer, error)));
            });
    }
    void consume(const std::string& productId) override
    {
        CallFor(*this, "v1/consume", {{"store", "googleplay"}, {"productId", productId}, {"owner", Owner()}, {"ownerKey", OwnerKey()}},
            [productId](SandboxGooglePlay& self, const json& answer, const std::string& error) {
                // An answer without a receipt fails as well, because the success event has to
                // carry one.
                if (answer.is_null() || !answer.contains("receipt"))
                    self.dispatch(Failure(CONSUME_FAILED, productId, "failed", error));
                else
                    self.dispatch(Event(CONSUME_SUCCEEDED, productId, {{"receipt", answer["receipt"]}}));
            });
    }

private:
    // Stays true once startService has run; a new client starts at false.
    bool mRunning = false;
};

} // namespace

std::string SandboxStore::Url()
{
    if (!OverrideUrl().empty())
        return OverrideUrl();
    const char* url = std::getenv("ZESTREL_STORE_URL");
    // rfind from position 0 matches only at the start, so this is a prefix test. A value with
    // another scheme, such as http, gives an empty address, and the clients then report themselves
    // unsupported.
    std::string text = url && std::string(url).rfind("https://", 0) == 0 ? url : "";
    // Post joins address and path without a separator: an address ending in "/shop" becomes
    // "/shop/", and a purchase goes to "/shop/v1/purchase".
    if (!text.empty() && text.back() != '/')
        text += '/';
    return text;
}

void SandboxStore::SetUrl(std::string url)
{
    // An empty address gets no slash: it clears the override, where a lone slash would count as an
    // address.
    if (!url.empty() && url.back() != '/')
        url += '/';
    OverrideUrl() = std::move(url);
}

// Gives done either an object and an empty error, or null and an error text. When the request may
// have reached the store but no complete response came, done is not called and no event follows;
// for a purchase, PurchaseManager's wait timer then ends the player's wait.
void SandboxStore::Post(const std::string& path, const json& body,
    std::function<void(const json& answer, const std::string& error)> done)
{
    engine::HttpRequest request;
    request.method = "POST";
    request.url = Url() + path;
    request.contentType = "application/json";
    request.body = body.dump();
    request.timeoutSeconds = CALL_TIMEOUT_SECONDS;
    engine::HttpClient::shared()->send(std::move(request), [done = std::move(done)](const engine::HttpResponse& response) {
        // A store that took the connection may have taken the money too: no word on it is no
        // failure. One that went silent before the request was out is silent all the same.
        if (!response.completed() && (response.sent || (response.connected && response.timedOut)))
            return;
        // Parsing without exceptions turns a malformed body into a discarded value. That, a
        // non-object such as [1] and a bad status all reach done as null: a 500 gives "store
        // answered 500", while a request that never connected gives the response's own error.
        const json answer = response.completed() ? json::parse(response.body, nullptr, false) : json();
        if (!response.ok() || answer.is_discarded() || !answer.is_object())
            done(nullptr, response.completed() ? "store answered " + std::to_string(response.status) : response.error);
        else
            done(answer, "");
    });
}

// Each call makes a new client with its own listeners, so an adapter has to keep the one it
// subscribed to.
std::shared_ptr<AppStoreClient> SandboxStore::AppStore() { return std::make_shared<SandboxAppStore>(); }
std::shared_ptr<AmazonStoreClient> SandboxStore::Amazon() { return std::make_shared<SandboxAmazon>(); }
std::shared_ptr<GooglePlayClient> SandboxStore::GooglePlay() { return std::make_shared<SandboxGooglePlay>(); }
