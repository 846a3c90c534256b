#include "Server/adx/AdxAndroid.h"

#include "engine/core/Log.h"

void AdxAndroid::reportAppOpen(const std::string&, const std::string&, const std::string&)
{
    ++mAppOpens;
    engine::Log::debug("attribution: app open");
}

void AdxAndroid::reportAppEvent(const std::string& event, const std::string&, const std::string&, const std::string&)
{
    engine::Log::debug("attribution: " + event);
}
