#include "billing/SandboxStore.h"

#include "Model/GameDates.h"
#include "engine/net/HttpClient.h"

#include <cstdlib>

using json = nlohmann::json;

namespace {

std::string& OverrideUrl()
{
    static std::string url;
    return url;
}

std::string Owner() { return GameDates::getInstance()->current_user_id; }

// One call of the sandbox's purchase protocol; the answer's JSON, or null when none came.
void Call(const std::string& path, json body, std::function<void(const json& answer, const std::string& error)> done)
{
    engine::HttpRequest request;
    request.method = "POST";
    request.url = SandboxStore::Url() + path;
    request.contentType = "application/json";
    request.body = body.dump();
    request.timeoutSeconds = 20;
    engine::HttpClient::shared()->send(std::move(request), [done = std::move(done)](const engine::HttpResponse& response) {
        const json answer = response.completed() ? json::parse(response.body, nullptr, false) : json();
        if (!response.ok() || answer.is_discarded() || !answer.is_object())
            done(nullptr, response.completed() ? "store answered " + std::to_string(response.status) : response.error);
        else
            done(answer, "");
    });
}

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


class SandboxAppStore : public AppStoreClient, public std::enable_shared_from_this<SandboxAppStore> {
public:
    bool isSupported() const override { return !SandboxStore::Url().empty(); }
    std::string version() const override { return "sandbox 1"; }
    bool canMakePayments() const override { return true; }
    void loadProductDetails(const std::vector<std::string>& productIds) override
    {
        const std::weak_ptr<SandboxAppStore> weak = shared_from_this();
        Call("v1/products", {{"store", "appstore"}, {"productIds", productIds}}, [weak](const json& answer, const std::string& error) {
            const auto self = weak.lock();
            if (!self)
                return;
            if (answer.is_null())
                self->dispatch(Failure(PRODUCT_DETAILS_FAILED, "", "network", error));
            else
                self->dispatch(Event(PRODUCT_DETAILS_LOADED, "", {{"validProducts", answer.value("valid", json::array())}}));
        });
    }
    void purchase(const std::string& productId) override
    {
        const std::weak_ptr<SandboxAppStore> weak = shared_from_this();
        Call("v1/purchase", {{"store", "appstore"}, {"productId", productId}, {"owner", Owner()}},
            [weak, productId](const json& answer, const std::string& error) {
                const auto self = weak.lock();
                if (!self)
                    return;
                const std::string outcome = answer.is_null() ? "failure" : answer.value("outcome", "failure");
                if (outcome == "success")
                    self->dispatch(Event(PURCHASE_SUCCEEDED, productId, {{"receipt", answer["receipt"]}}));
                else if (outcome == "cancel")
                    self->dispatch(Event(PURCHASE_CANCELLED, productId));
                else
                    self->dispatch(Failure(PURCHASE_FAILED, productId, "failed",
                        answer.is_null() ? error : answer.value("message", std::string())));
            });
    }
};

class SandboxAmazon : public AmazonStoreClient, public std::enable_shared_from_this<SandboxAmazon> {
public:
    bool isSupported() const override { return !SandboxStore::Url().empty(); }
    std::string currentUser() const override { return Owner(); }
    void loadItemData(const std::vector<std::string>& skus) override
    {
        const std::weak_ptr<SandboxAmazon> weak = shared_from_this();
        Call("v1/products", {{"store", "amazon"}, {"productIds", skus}}, [weak](const json& answer, const std::string& error) {
            const auto self = weak.lock();
            if (!self)
                return;
            if (answer.is_null())
                self->dispatch(Failure(ITEM_DATA_FAILED, "", "network", error));
            else
                self->dispatch(Event(ITEM_DATA_LOADED, "",
                    {{"itemData", answer.value("valid", json::array())},
                        {"unavailableSkus", answer.value("invalid", json::array())}, {"receipts", json::array()}}));
        });
    }
    void purchaseItem(const std::string& sku) override
    {
        const std::weak_ptr<SandboxAmazon> weak = shared_from_this();
        Call("v1/purchase", {{"store", "amazon"}, {"productId", sku}, {"owner", Owner()}},
            [weak, sku](const json& answer, const std::string& error) {
                const auto self = weak.lock();
                if (!self)
                    return;
                const std::string outcome = answer.is_null() ? "failure" : answer.value("outcome", "failure");
                if (outcome == "success")
                    self->dispatch(Event(PURCHASE_SUCCEEDED, sku, {{"receipt", answer["receipt"]}}));
                else if (outcome == "invalid")
                    self->dispatch(Failure(PRODUCT_ID_INVALID, sku, "invalid", answer.value("message", std::string())));
                else // this store reports a cancelled dialog as a failure
                    self->dispatch(Failure(PURCHASE_FAILED, sku, outcome,
                        answer.is_null() ? error : answer.value("message", std::string())));
            });
    }
};

class SandboxGooglePlay : public GooglePlayClient, public std::enable_shared_from_this<SandboxGooglePlay> {
public:
    bool isSupported() const override { return !SandboxStore::Url().empty(); }
    std::string version() const override { return "sandbox 1"; }
    bool isServiceRunning() const override { return mRunning; }
    void startService(const std::string&) override
    {
        mRunning = true;
        dispatch(Event(SERVICE_READY, ""));
    }
    void loadInventory() override
    {
        const std::weak_ptr<SandboxGooglePlay> weak = shared_from_this();
        Call("v1/inventory", {{"store", "googleplay"}, {"owner", Owner()}}, [weak](const json& answer, const std::string& error) {
            const auto self = weak.lock();
            if (!self)
                return;
            if (answer.is_null())
                self->dispatch(Failure(INVENTORY_FAILED, "", "network", error));
            else
                self->dispatch(Event(INVENTORY_LOADED, "", {{"purchases", answer.value("purchases", json::array())}}));
        });
    }
    void purchase(const std::string& productId) override
    {
        const std::weak_ptr<SandboxGooglePlay> weak = shared_from_this();
        Call("v1/purchase", {{"store", "googleplay"}, {"productId", productId}, {"owner", Owner()}},
            [weak, productId](const json& answer, const std::string& error) {
                const auto self = weak.lock();
                if (!self)
                    return;
                const std::string outcome = answer.is_null() ? "failure" : answer.value("outcome", "failure");
                if (outcome == "success")
                    self->dispatch(Event(PURCHASE_SUCCEEDED, productId));
                else
                    self->dispatch(Failure(PURCHASE_FAILED, productId, outcome == "cancel" ? USER_CANCELLED : "failed",
                        answer.is_null() ? error : answer.value("message", std::string())));
            });
    }
    void consume(const std::string& productId) override
    {
        const std::weak_ptr<SandboxGooglePlay> weak = shared_from_this();
        Call("v1/consume", {{"store", "googleplay"}, {"productId", productId}, {"owner", Owner()}},
            [weak, productId](const json& answer, const std::string& error) {
                const auto self = weak.lock();
                if (!self)
                    return;
                if (answer.is_null() || !answer.contains("receipt"))
                    self->dispatch(Failure(CONSUME_FAILED, productId, "failed", error));
                else
                    self->dispatch(Event(CONSUME_SUCCEEDED, productId, {{"receipt", answer["receipt"]}}));
            });
    }

private:
    bool mRunning = false;
};

} // namespace

std::string SandboxStore::Url()
{
    if (!OverrideUrl().empty())
        return OverrideUrl();
    const char* url = std::getenv("ZESTREL_STORE_URL");
    std::string text = url && std::string(url).rfind("https://", 0) == 0 ? url : "";
    if (!text.empty() && text.back() != '/')
        text += '/';
    return text;
}

void SandboxStore::SetUrl(std::string url)
{
    if (!url.empty() && url.back() != '/')
        url += '/';
    OverrideUrl() = std::move(url);
}

std::shared_ptr<AppStoreClient> SandboxStore::AppStore() { return std::make_shared<SandboxAppStore>(); }
std::shared_ptr<AmazonStoreClient> SandboxStore::Amazon() { return std::make_shared<SandboxAmazon>(); }
std::shared_ptr<GooglePlayClient> SandboxStore::GooglePlay() { return std::make_shared<SandboxGooglePlay>(); }
