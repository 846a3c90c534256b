#pragma once

#include <functional>

// The two clocks the player side reads of the device: a steady one for the lives clock
// (seconds since the program started) and the wall clock (Unix seconds) for due times of
// device notifications and stored marks. Tests step either by hand.
class DeviceClock {
public:
    DeviceClock() = delete;

    using Source = std::function<double()>;

    static double SteadySeconds();
    static double UnixSeconds();

    // An empty function restores the device's own clock.
    static void SetSteadySource(Source source);
    static void SetUnixSource(Source source);
};
