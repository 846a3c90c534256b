#include "Server/kontagent/FlurryAnalytics.h"

#include "engine/anim/Clock.h"

namespace {
int sStarted = 0;
int sStopped = 0;
} // namespace

FlurryAnalytics::FlurryAnalytics(const std::shared_ptr<engine::Clock>& rootClock)
{
    ++sStarted;
    if (rootClock)
        rootClock->delayCall([] { ++sStopped; }, 5);
}

int FlurryAnalytics::SessionsStarted()
{
    return sStarted;
}

int FlurryAnalytics::SessionsStopped()
{
    return sStopped;
}
