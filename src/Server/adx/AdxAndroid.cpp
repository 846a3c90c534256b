/*
 * Forwards attribution reports by function name to the extension context made at construction, and
 * does without when there is none.
 */
#include "Server/adx/AdxAndroid.h"

#include "Server/extensions/ExtensionContext.h"
#include "engine/core/Log.h"

AdxAndroid::AdxAndroid()
    : mClient(ExtensionContext::Create(ExtensionContext::ATTRIBUTION))
{
}

void AdxAndroid::reportAppOpen(const std::string& urlScheme, const std::string& clientId, const std::string& appleId)
{
    // Counted before the client check, so opens are counted even on a device without the
    // extension.
    ++mAppOpens;
    engine::Log::debug("attribution: app open");
    if (mClient)
        mClient->call("reportAppOpen", {urlScheme, clientId, appleId});
}

void AdxAndroid::reportAppEvent(const std::string& event, const std::string& data, const std::string& currency,
    const std::string& clientId)
{
    // Same path as the variant below, with its result dropped.
    reportAppEventHandedOver(event, data, currency, clientId);
}

bool AdxAndroid::reportAppEventHandedOver(const std::string& event, const std::string& data, const std::string& currency,
    const std::string& clientId)
{
    engine::Log::debug("attribution: " + event);
    if (!mClient)
        return false;
    const auto answer = mClient->call("reportAppEvent", {event, data, currency, clientId});
    // Only a boolean true counts as taken; a null answer or one of another type reads as not
    // handed over.
    return answer.is_boolean() && answer.get<bool>();
}
