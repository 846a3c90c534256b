#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class HttpClient;
}

// Delivery to our own event collector, which the desktop stand-ins of the analytics and
// attribution extensions and of the page's analytics function use. Events go one at a time
// in the order given, each with a fresh client event id, so the collector stores them in
// order and drops a repeat.
class CollectorLink : public std::enable_shared_from_this<CollectorLink> {
public:
    using Done = std::function<void(bool delivered)>;

    // The link to the collector at that base address ("https://host:port/").
    static std::shared_ptr<CollectorLink> Create(std::string baseUrl, std::shared_ptr<engine::HttpClient> client);
    // The run's link to the collector named by ZESTREL_COLLECTOR_URL; null when none is.
    static std::shared_ptr<CollectorLink> Shared();
    static void SetShared(std::shared_ptr<CollectorLink> link);

    // Queues one event object; done(true) once the collector answered 2xx.
    void Send(nlohmann::json event, Done done = nullptr);
    // Queues one record of the session analytics client, in the same line as the events.
    void SendSession(nlohmann::json record, Done done = nullptr);
    std::size_t Pending() const { return mQueue.size() + (mBusy ? 1 : 0); }
    const std::string& BaseUrl() const { return mBaseUrl; }

    // 32 lowercase hexadecimal characters from the system's random source.
    static std::string NewEventId();

private:
    CollectorLink(std::string baseUrl, std::shared_ptr<engine::HttpClient> client);
    void SendNext();

    struct Entry {
        nlohmann::json event;
        Done done;
        const char* path;
    };
    std::string mBaseUrl;
    std::shared_ptr<engine::HttpClient> mClient;
    std::deque<Entry> mQueue;
    bool mBusy = false;
    std::uint64_t mSequence = 0;
};
