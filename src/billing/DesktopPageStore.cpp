#include "billing/DesktopPageStore.h"

#include "Model/GameDates.h"
#include "billing/PurchaseManager.h"
#include "billing/SandboxStore.h"
#include "engine/bridge/DesktopPageBridge.h"

#include <memory>
#include <string>

using json = nlohmann::json;

namespace {

void Answer(const std::weak_ptr<engine::DesktopPageBridge>& weakPage, const json& outcome)
{
    const auto page = weakPage.lock();
    if (page && page->hasCallback(PurchaseManager::PAGE_PURCHASE_CALLBACK))
        page->invokeCallback(PurchaseManager::PAGE_PURCHASE_CALLBACK, json::array({outcome}));
}

json Failure(const std::string& productId, const std::string& message)
{
    return {{"outcome", "failure"}, {"productId", productId}, {"message", message}};
}

} // namespace

void DesktopPageStore::Install()
{
    const auto page = std::dynamic_pointer_cast<engine::DesktopPageBridge>(engine::PageBridge::instance());
    if (!page)
        return;
    // The answers go to the purchase manager on this page, whichever page it started on.
    PurchaseManager::getInstance().ListenToPage();
    std::weak_ptr<engine::DesktopPageBridge> weakPage = page;
    page->setHandler(PAGE_FUNCTION, [weakPage](const json& arguments) -> json {
        const std::string productId = arguments.is_array() && !arguments.empty() && arguments[0].is_string()
            ? arguments[0].get<std::string>() : std::string();
        const std::string url = SandboxStore::Url();
        if (url.empty() || productId.empty()) {
            Answer(weakPage, Failure(productId, url.empty() ? "no store on this page" : "no product"));
            return nullptr;
        }
        // The receipt names who pays, so that only his game can be credited with it. A store
        // that may have the request and stays silent is waited out as the page does: the
        // purchase's wait says so, and a late answer is still applied.
        SandboxStore::Post("v1/purchase",
            {{"store", "web"}, {"productId", productId}, {"owner", GameDates::getInstance()->current_user_id}},
            [weakPage, productId](const json& reply, const std::string& error) {
                if (reply.is_null()) {
                    Answer(weakPage, Failure(productId, error));
                    return;
                }
                const std::string outcome = reply.value("outcome", std::string());
                json answer = {{"outcome", outcome == "success" || outcome == "cancel" ? outcome : "failure"},
                    {"productId", reply.value("productId", productId)}, {"message", reply.value("message", std::string())}};
                if (reply.contains("receipt"))
                    answer["receipt"] = reply["receipt"];
                Answer(weakPage, answer);
            });
        return nullptr;
    });
}
