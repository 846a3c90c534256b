/*
 * Chooses the implementation behind an extension id: the installed factory if there is one,
 * otherwise the desktop classes.
 */
#include "Server/extensions/ExtensionContext.h"

#include "Server/extensions/DesktopExtensions.h"

namespace {
ExtensionContext::Factory& FactorySlot()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    static ExtensionContext::Factory factory;
    return factory;
}
} // namespace

std::shared_ptr<ExtensionContext> ExtensionContext::Create(const std::string& extensionId)
{
    // The factory decides for every id; a null from it is final and does not fall back to the
    // desktop classes.
    if (FactorySlot())
        return FactorySlot()(extensionId);
    if (extensionId == ANALYTICS)
        return std::make_shared<DesktopAnalyticsExtension>();
    if (extensionId == IDENTITY)
        return std::make_shared<DesktopIdentityExtension>();
    if (extensionId == ATTRIBUTION)
        return std::make_shared<DesktopAttributionExtension>();
    if (extensionId == SESSION_ANALYTICS)
        return std::make_shared<DesktopSessionAnalyticsExtension>();
    return nullptr;
}

void ExtensionContext::SetFactory(Factory factory)
{
    // An empty factory tests false in Create. Contexts already made are not affected.
    FactorySlot() = std::move(factory);
}
