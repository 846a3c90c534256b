/*
 * Stores failed writes as chunks in one device record per user and replays them one chunk at a
 * time. collectOfflineRequest appends to the last open chunk; trySync marks the first chunk as
 * sent, saves that and posts it; OnBatchAnswer removes an accepted chunk and calls trySync again
 * until nothing remains or a batch fails, and Done then reports. A pass can start from a caller,
 * from the connectivity listener or from ConnectionSeen, and the syncing flag keeps one queue
 * object from having two batches out. current_user has to be set first, as trySync does nothing
 * without it.
 */
#include "Server/OfflineSync.h"

#include "Common/GameOptions/DeviceData.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/Constants/CommonConstants.h"
#include "Server/NetStatusMonitor.h"
#include "Server/Server.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/storage/PercentEncoding.h"

#include <algorithm>
#include <random>

namespace {

using json = nlohmann::json;

// The web variant's popup whose button reloads the page.
constexpr int REFRESH_POPUP = 26;

bool HasChunks(const json& record)
{
    return record.is_object() && record.contains("chunks") && record["chunks"].is_array() && !record["chunks"].empty();
}

// The shape test ReadQueue hands to DeviceData::Read. An empty chunk list passes here but not in
// HasChunks. The types of "sent" and "id" matter because json::value throws when a present key has
// another type than its default.
bool IsQueue(const json& record)
{
    if (!record.is_object() || !record.contains("chunks") || !record["chunks"].is_array())
        return false;
    for (const json& chunk : record["chunks"])
        if (!chunk.is_object() || !chunk.contains("properties") || !chunk["properties"].is_array()
            || (chunk.contains("sent") && !chunk["sent"].is_boolean()) || (chunk.contains("id") && !chunk["id"].is_string()))
            return false;
    return true;
}

DeviceData::Reading ReadQueue(const std::string& userId)
{
    return DeviceData::Read(OfflineSync::RecordName(userId), IsQueue);
}

// Only a queue read whole and found empty may go: anything else may still hold writes.
void RemoveIfEmpty(const DeviceData::Reading& reading, const std::string& userId)
{
    if (reading.state == DeviceData::Reading::State::Present && reading.value && !HasChunks(*reading.value))
        DeviceData::deleteObject(OfflineSync::RecordName(userId));
}

// Gives 24 hex digits, 96 random bits. The generator is seeded once per run, and 16 divides its
// range evenly, so no digit is favoured.
std::string NewChunkId()
{
    static std::mt19937_64 generator{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 24; ++i)
        id += digits[generator() % 16];
    return id;
}

json NewChunk()
{
    // The id lets the server recognise a chunk whose answer was lost and that comes again.
    return {{"class", json::array({"request", "collection"})}, {"properties", json::array()}, {"id", NewChunkId()}};
}

std::vector<std::weak_ptr<OfflineSync>>& LiveQueues()
{
    static std::vector<std::weak_ptr<OfflineSync>> queues;
    return queues;
}

} // namespace

// The way to obtain a queue: trySync relies on weak_from_this, which needs a shared_ptr owner.
std::shared_ptr<OfflineSync> OfflineSync::Create()
{
    std::shared_ptr<OfflineSync> sync(new OfflineSync());
    auto& live = LiveQueues();
    std::erase_if(live, [](const std::weak_ptr<OfflineSync>& queue) { return queue.expired(); });
    live.push_back(sync);
    if (const auto monitor = ZestrelGame::NetStatusMonitorInstance()) {
        // The monitor keeps this listener, so a strong pointer here would keep the queue alive and
        // its destructor, which removes the listener, would not run.
        std::weak_ptr<OfflineSync> weak = sync;
        sync->mListener = monitor->AddStatusChangedListener([weak](bool status) {
            const auto self = weak.lock();
            if (self && status && !self->syncing)
                self->trySync();
        });
    }
    return sync;
}

OfflineSync::~OfflineSync()
{
    // A zero mListener means none was registered, as when there was no monitor at creation.
    if (const auto monitor = ZestrelGame::NetStatusMonitorInstance(); monitor && mListener)
        monitor->RemoveStatusChangedListener(mListener);
}

std::string OfflineSync::RecordName(const std::string& userId)
{
    return std::string(DeviceData::OFFLINE_DATA_SHARED_OBJECT) + userId;
}

void OfflineSync::collectOfflineRequest(const std::string& userId, const std::string& uri, const std::string& method,
    const json& body)
{
    if (!ZestrelGame::IsMobile()) {
        if (const auto popups = ZestrelGame::PopupsManagerInstance())
            popups->ShowPopup(REFRESH_POPUP);
        return;
    }
    // A null body is stored as an empty object, so every queued write has a "data" object.
    const json write = {{"class", json::array({"request"})},
        {"properties", {{"uri", uri}, {"method", method}, {"data", body.is_null() ? json::object() : body}}}};
    // Without a value or without chunks, a new record with one empty chunk is begun, so back()
    // below has an element to return.
    json record = ReadQueue(userId).value.value_or(nullptr);
    if (!HasChunks(record))
        record = {{"chunks", json::array({NewChunk()})}};
    // With 30 writes in the last chunk, the 31st opens a second one. A chunk already marked as
    // sent gets no more even if it holds just one.
    json& last = record["chunks"].back();
    // A chunk once sent is never added to: its answer removes exactly what was sent.
    if (last["properties"].size() >= CHUNK_SIZE || last.value("sent", false))
        record["chunks"].push_back(NewChunk());
    // back() is asked again because the push_back above may have moved the chunks and left last
    // dangling.
    record["chunks"].back()["properties"].push_back(write);
    DeviceData::setObject(RecordName(userId), record);
}

void OfflineSync::ConnectionSeen()
{
    // Loops over a copy: trySync can end in DoneCallback, and a call to Create from there would
    // change the shared list in mid-loop.
    const auto live = LiveQueues();
    for (const auto& weak : live)
        if (const auto queue = weak.lock(); queue && !queue->syncing && queue->HasQueued())
            queue->trySync();
}

bool OfflineSync::HasQueued() const
{
    if (current_user.empty())
        return false;
    const DeviceData::Reading reading = ReadQueue(current_user);
    return reading.state != DeviceData::Reading::State::Unreadable && HasChunks(reading.value.value_or(nullptr));
}

void OfflineSync::trySync()
{
    if (current_user.empty())
        return;
    // While a batch is out, the call is put off by RETRY_SECONDS and then tested again; without a
    // clock it is simply dropped.
    if (syncing) {
        std::weak_ptr<OfflineSync> weak = weak_from_this();
        if (const auto clock = ZestrelGame::RootClock())
            clock->delayCall([weak] {
                if (const auto self = weak.lock())
                    self->trySync();
            }, RETRY_SECONDS);
        return;
    }
    const DeviceData::Reading reading = ReadQueue(current_user);
    // A queue that cannot be read cannot be marked or emptied either: it waits, whole,
    // for a run that can read it, rather than sending its older copy again and again.
    if (reading.state == DeviceData::Reading::State::Unreadable) {
        Done();
        return;
    }
    json record = reading.value.value_or(nullptr);
    if (!HasChunks(record)) {
        RemoveIfEmpty(reading, current_user);
        Done();
        return;
    }
    // The mark is saved before posting, so a write collected while the batch is on its way goes
    // into another chunk and is not erased with this one.
    record["chunks"][0]["sent"] = true;
    DeviceData::setObject(RecordName(current_user), record);
    json chunk = record["chunks"][0];
    // "sent" is bookkeeping for the device and is left out of the posted copy.
    chunk.erase("sent");
    sent_chunk_id = chunk.value("id", std::string());
    syncing = true;
    // current_user is public and may change before the answer comes; the removal must go to the
    // record the chunk came from.
    current_syncing_user = current_user;
    mServer = std::make_shared<Server>(current_user, std::string(CommonConstants::PLACEHOLDER_TOKEN));
    std::weak_ptr<OfflineSync> weak = weak_from_this();
    // The final false keeps a failed batch from being queued as a write of its own; its chunk is
    // still in the record.
    mServer->post(Server::POST_OFFLINE_SYNC,
        [weak](const json&) {
            if (const auto self = weak.lock())
                self->OnBatchAnswer(true);
        },
        [weak] {
            if (const auto self = weak.lock())
                self->OnBatchAnswer(false);
        },
        Server::RESULT_FORMAT_JSON, Server::CONTENT_TYPE_JSON, chunk, false);
}

void OfflineSync::OnBatchAnswer(bool accepted)
{
    // Cleared before anything else, or the trySync below would take the waiting branch and lose
    // ten seconds between chunks.
    syncing = false;
    // The refused chunk stays first in the record with its mark and id, so a later pass posts the
    // same content again.
    if (!accepted) {
        Done();
        return;
    }
    const DeviceData::Reading reading = ReadQueue(current_syncing_user);
    json record = reading.value.value_or(nullptr);
    bool remaining = false;
    if (HasChunks(record)) {
        // The answer removes the chunk that was sent; a queue that came back from an older
        // copy meanwhile keeps what it holds besides.
        json& chunks = record["chunks"];
        // With chunks a and b and a sent, a is erased and b remains. If a is no longer there,
        // nothing is erased. A chunk without an id leaves sent_chunk_id empty, and then the first
        // one is taken.
        const auto sent = std::find_if(chunks.begin(), chunks.end(), [this](const json& chunk) {
            return sent_chunk_id.empty() || chunk.value("id", std::string()) == sent_chunk_id;
        });
        if (sent != chunks.end())
            chunks.erase(sent);
        remaining = !chunks.empty();
        // An emptied list is still written back; a later trySync for this user finds no chunks and
        // can delete the record.
        DeviceData::setObject(RecordName(current_syncing_user), record);
    } else
        RemoveIfEmpty(reading, current_syncing_user);
    if (remaining)
        trySync();
    else
        Done();
}

void OfflineSync::Done()
{
    if (DoneCallback) {
        // Calling the copy also lets the callback assign a new DoneCallback without destroying the
        // function that is running.
        auto callback = DoneCallback; // kept: later passes end here too
        callback(Guest);
    }
}
