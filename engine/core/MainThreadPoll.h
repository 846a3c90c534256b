#pragma once

#include <memory>
#include <vector>

namespace engine {

// Services whose answers must arrive on the game thread (HTTP, real-time timers,
// connectivity probes) register here; the main loop polls them once per frame.
class Pollable {
public:
    virtual ~Pollable() = default;
    virtual void poll() = 0;
};

class MainThreadPoll {
public:
    // Held weakly: a service that is destroyed simply stops being polled.
    static void add(const std::shared_ptr<Pollable>& service);
    static void remove(const Pollable* service);
    // Polls every live service once, in registration order. Services may register or
    // remove others while being polled; changes take effect from the next poll.
    static void pollAll();

private:
    static std::vector<std::weak_ptr<Pollable>>& entries();
};

} // namespace engine
