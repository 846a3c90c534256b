/*
 * Posts JSON records to the collector through one queue with a single request in flight. Send and
 * SendSession append an entry and start SendNext if the link is idle; each answer then starts the
 * next entry, whether the last one succeeded or not. Shared offers one link for the whole run, set
 * up from the environment on first use unless SetShared came first.
 */
#include "Server/extensions/CollectorLink.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

#include <cstdlib>
#include <random>

namespace {
std::shared_ptr<CollectorLink>& SharedSlot()
{
    static std::shared_ptr<CollectorLink> link;
    return link;
}
bool& SharedChecked()
{
    static bool checked = false;
    return checked;
}
} // namespace

CollectorLink::CollectorLink(std::string baseUrl, std::shared_ptr<engine::HttpClient> client)
    : mBaseUrl(std::move(baseUrl))
    , mClient(std::move(client))
{
    if (!mBaseUrl.empty() && mBaseUrl.back() != '/')
        mBaseUrl += '/';
}

std::shared_ptr<CollectorLink> CollectorLink::Create(std::string baseUrl, std::shared_ptr<engine::HttpClient> client)
{
    // The constructor is private, which make_shared cannot reach. The link must be owned by a
    // shared_ptr, or weak_from_this in SendNext would give an empty pointer and the queue would
    // stop after one request.
    return std::shared_ptr<CollectorLink>(new CollectorLink(std::move(baseUrl), std::move(client)));
}

std::shared_ptr<CollectorLink> CollectorLink::Shared()
{
    // The environment is read once; a missing or unsuitable address leaves the slot null for the
    // rest of the run, unless SetShared fills it.
    if (!SharedChecked()) {
        SharedChecked() = true;
        const char* url = std::getenv("ZESTREL_COLLECTOR_URL");
        // Only a collector over HTTPS: events carry the player's ids.
        if (url && std::string_view(url).rfind("https://", 0) == 0)
            SharedSlot() = Create(url, engine::HttpClient::shared());
    }
    return SharedSlot();
}

void CollectorLink::SetShared(std::shared_ptr<CollectorLink> link)
{
    // Marked as checked so that even a null link set here is kept and not replaced from the
    // environment.
    SharedChecked() = true;
    SharedSlot() = std::move(link);
}

std::string CollectorLink::NewEventId()
{
    static std::random_device device;
    static constexpr const char* HEX = "0123456789abcdef";
    std::string id;
    // Eight words give four digits each, 32 in all, lowest four bits first: a word ending in
    // 0xabcd adds "dcba".
    for (int i = 0; i < 8; ++i) {
        const unsigned word = device();
        for (int shift = 0; shift < 16; shift += 4)
            id += HEX[(word >> shift) & 15];
    }
    return id;
}

void CollectorLink::Send(nlohmann::json event, Done done)
{
    // One session id serves the whole process, across links, while the sequence counts per link
    // from 1. All three fields are stamped on queueing, so the numbers follow the queue's order,
    // and they replace members of the same name in the event.
    static const std::string session = NewEventId();
    event["id"] = NewEventId();
    event["session"] = session;
    event["seq"] = ++mSequence;
    mQueue.push_back({std::move(event), std::move(done), "v1/events"});
    if (!mBusy)
        SendNext();
}

void CollectorLink::SendSession(nlohmann::json record, Done done)
{
    // The record goes out as given, without the id, session and sequence that Send stamps.
    mQueue.push_back({std::move(record), std::move(done), "v1/sessions"});
    if (!mBusy)
        SendNext();
}

void CollectorLink::SendNext()
{
    // Without a client the entries stay in the queue and Pending goes on counting them.
    if (mQueue.empty() || !mClient) {
        mBusy = false;
        return;
    }
    mBusy = true;
    // The entry leaves the queue before its answer is known, so a failed one is reported through
    // done(false) and not sent again.
    Entry entry = std::move(mQueue.front());
    mQueue.pop_front();
    engine::HttpRequest request;
    request.method = "POST";
    request.url = mBaseUrl + entry.path;
    request.contentType = "application/json";
    request.body = entry.event.dump();
    request.timeoutSeconds = 10;
    // A weak pointer lets the link be destroyed while a request is under way; done is still called
    // then, but nothing further is sent.
    std::weak_ptr<CollectorLink> weak = weak_from_this();
    auto done = std::move(entry.done);
    mClient->send(std::move(request), [weak, done](const engine::HttpResponse& answer) {
        // A refusal is the collector's verdict on what the game sent, worth seeing; no answer
        // at all is only the network, and the next event tries again.
        if (!answer.ok())
            engine::Log::write(answer.completed() ? engine::Log::Level::Warning : engine::Log::Level::Debug,
                "collector: event not taken (" + std::to_string(answer.status) + " " + answer.error + ")");
        // The link is still busy during done, so an event sent from inside it joins the end of the
        // queue and starts no second request.
        if (done)
            done(answer.ok());
        if (const auto self = weak.lock())
            self->SendNext();
    });
}
