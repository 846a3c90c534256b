/*
 * Keeps one process-wide set of hooks, built on first use; an installed root clock hook wins over
 * the application, even when it returns null.
 */
#include "Common/Utils/ServiceHooks.h"

#include "engine/app/Application.h"

ServiceHooks::Hooks& ServiceHooks::Get()
{
    static Hooks hooks;
    return hooks;
}

void ServiceHooks::Reset()
{
    Get() = Hooks{};
}

std::shared_ptr<engine::Clock> ServiceHooks::RootClock()
{
    if (Get().rootClock) {
        return Get().rootClock();
    }
    if (auto* application = engine::Application::current()) {
        return application->rootClock();
    }
    return nullptr;
}
