#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

class Server;

// The offline queue: writes that could not be sent, kept per player on the device and
// replayed as batches of at most 30, oldest first.
class OfflineSync : public std::enable_shared_from_this<OfflineSync> {
public:
    static constexpr std::size_t CHUNK_SIZE = 30;
    static constexpr double RETRY_SECONDS = 10.0;

    static std::shared_ptr<OfflineSync> Create();
    ~OfflineSync();

    static void collectOfflineRequest(const std::string& userId, const std::string& uri, const std::string& method,
        const nlohmann::json& body);
    static std::string RecordName(const std::string& userId);

    void trySync();
    // The game server has just answered: a queue waiting for the connection replays now,
    // whether or not the reachability probe saw the connection go.
    static void ConnectionSeen();

    std::string current_user;
    bool Guest = false;
    std::function<void(bool)> DoneCallback;

    bool Syncing() const { return syncing; }
    const std::string& CurrentSyncingUser() const { return current_syncing_user; }

private:
    OfflineSync() = default;
    void OnBatchAnswer(bool accepted);
    void Done();
    bool HasQueued() const;

    std::string current_syncing_user;
    std::string sent_chunk_id;
    bool syncing = false;
    std::shared_ptr<Server> mServer;
    int mListener = 0;
};
