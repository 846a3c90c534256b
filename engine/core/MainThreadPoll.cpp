#include "engine/core/MainThreadPoll.h"

#include "engine/core/ScopedFlag.h"

#include <algorithm>

namespace engine {

namespace {
bool sPolling = false;

void pollEach(std::vector<std::weak_ptr<Pollable>>& list)
{
    // Services registered meanwhile wait for the next poll. By index, not iterator: the
    // list may grow while a service runs.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i)
        if (auto s = list[i].lock())
            s->poll();
}
} // namespace

std::vector<std::weak_ptr<Pollable>>& MainThreadPoll::entries()
{
    // Never destroyed: services held by statics leave it from their destructors at exit.
    static auto* list = new std::vector<std::weak_ptr<Pollable>>();
    return *list;
}

void MainThreadPoll::add(const std::shared_ptr<Pollable>& service)
{
    remove(service.get());
    entries().push_back(service);
}

void MainThreadPoll::remove(const Pollable* service)
{
    auto& list = entries();
    auto leaving = [service](const std::weak_ptr<Pollable>& w) {
        auto s = w.lock();
        return !s || s.get() == service;
    };
    if (sPolling) {
        // Emptied in place, so that the services after it keep their turn in this poll.
        for (auto& w : list)
            if (leaving(w))
                w.reset();
        return;
    }
    list.erase(std::remove_if(list.begin(), list.end(), leaving), list.end());
}

void MainThreadPoll::pollAll()
{
    auto& list = entries();
    if (sPolling) {
        pollEach(list);
        return;
    }
    {
        const ScopedFlag polling(sPolling);
        pollEach(list);
    }
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const std::weak_ptr<Pollable>& w) { return w.expired(); }),
               list.end());
}

} // namespace engine
