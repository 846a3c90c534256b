/*
 * Formats store events for failure reports, routes each to the one listener registered for its
 * type, and holds the three factories that make store clients. The factories start out returning
 * the sandbox's clients and are handed out by reference, so assigning to one replaces it for every
 * later caller.
 */
#include "billing/StoreClients.h"

#include "billing/SandboxStore.h"

std::string StoreEvent::ToString() const
{
    std::string text = "[StoreEvent type=\"" + type + "\"";
    if (!productId.empty())
        text += " productId=\"" + productId + "\"";
    if (!errorId.empty())
        text += " errorId=\"" + errorId + "\"";
    if (!this->text.empty())
        text += " text=\"" + this->text + "\"";
    return text + "]";
}

void StoreEventSource::dispatch(const StoreEvent& event)
{
    const auto found = mListeners.find(event.type);
    if (found == mListeners.end())
        return;
    // The listener may remove itself.
    const Listener listener = found->second;
    // The copy is called because erasing the map entry mid-call would destroy the function still
    // running.
    listener(event);
}

std::function<std::shared_ptr<AppStoreClient>()>& StoreClients::AppStoreFactory()
{
    static std::function<std::shared_ptr<AppStoreClient>()> factory = [] { return SandboxStore::AppStore(); };
    return factory;
}

std::function<std::shared_ptr<AmazonStoreClient>()>& StoreClients::AmazonFactory()
{
    static std::function<std::shared_ptr<AmazonStoreClient>()> factory = [] { return SandboxStore::Amazon(); };
    return factory;
}

std::function<std::shared_ptr<GooglePlayClient>()>& StoreClients::GooglePlayFactory()
{
    static std::function<std::shared_ptr<GooglePlayClient>()> factory = [] { return SandboxStore::GooglePlay(); };
    return factory;
}
