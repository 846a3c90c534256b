/*
 * Answers the page function that KontagentWeb calls by passing its message to the collector link
 * on channel "web". Without a desktop page bridge nothing is installed.
 */
#include "Server/kontagent/DesktopPageMetrics.h"

#include "Server/extensions/CollectorLink.h"
#include "Server/kontagent/KontagentWeb.h"
#include "engine/bridge/DesktopPageBridge.h"

void DesktopPageMetrics::Install()
{
    const auto page = std::dynamic_pointer_cast<engine::DesktopPageBridge>(engine::PageBridge::instance());
    if (!page)
        return;
    page->setHandler(KontagentWeb::PAGE_FUNCTION, [](const nlohmann::json& arguments) -> nlohmann::json {
        // The link is looked up for each message; without one, or without an object as first
        // argument, the message is dropped.
        const auto link = CollectorLink::Shared();
        if (link && arguments.is_array() && !arguments.empty() && arguments[0].is_object())
            link->Send({{"channel", "web"}, {"message", arguments[0]}});
        return nullptr;
    });
}
