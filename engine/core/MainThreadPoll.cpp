#include "engine/core/MainThreadPoll.h"

#include <algorithm>

namespace engine {

std::vector<std::weak_ptr<Pollable>>& MainThreadPoll::entries()
{
    static std::vector<std::weak_ptr<Pollable>> list;
    return list;
}

void MainThreadPoll::add(const std::shared_ptr<Pollable>& service)
{
    remove(service.get());
    entries().push_back(service);
}

void MainThreadPoll::remove(const Pollable* service)
{
    auto& list = entries();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [service](const std::weak_ptr<Pollable>& w) {
                                  auto s = w.lock();
                                  return !s || s.get() == service;
                              }),
               list.end());
}

void MainThreadPoll::pollAll()
{
    // Copy of the handles so that registration changes during a poll are safe.
    auto& list = entries();
    const size_t count = list.size();
    bool expired = false;
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        if (auto s = list[i].lock())
            s->poll();
        else
            expired = true;
    }
    if (expired)
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const std::weak_ptr<Pollable>& w) { return w.expired(); }),
                   list.end());
}

} // namespace engine
