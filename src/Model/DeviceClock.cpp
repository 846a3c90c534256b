/*
 * Reads time from an installed source if there is one and from the standard clocks otherwise;
 * function-local statics hold the sources, so they exist on first use.
 */
#include "Model/DeviceClock.h"

#include <chrono>

namespace {

DeviceClock::Source& Steady()
{
    static DeviceClock::Source source;
    return source;
}

DeviceClock::Source& Unix()
{
    static DeviceClock::Source source;
    return source;
}

} // namespace

double DeviceClock::SteadySeconds()
{
    if (Steady())
        return Steady()();
    // Zero is the first call that gets here without a source.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double DeviceClock::UnixSeconds()
{
    if (Unix())
        return Unix()();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void DeviceClock::SetSteadySource(Source source) { Steady() = std::move(source); }

void DeviceClock::SetUnixSource(Source source) { Unix() = std::move(source); }
