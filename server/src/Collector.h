#pragma once

#include "RateLimiter.h"
#include "Storage.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace gameserver {

// Our own event collector: analytics events as the game's senders deliver them, the
// sessions of the session analytics client (opened and closed), and crash reports as the
// crash-report service's one-part multipart upload carries them.
struct CollectorRequest {
    std::string method;
    std::string path;
    std::string remote;                          // the client's address, for flood limits
    std::map<std::string, std::string> headers; // names lower-cased
    std::map<std::string, std::string> query;
    std::string body;
};

struct CollectorAnswer {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();
};

struct CollectorSettings {
    std::string readToken;          // required to read events or reports; empty: no reading at all
    double eventsPerSecond = 200;   // per client address
    double burst = 400;
    double bytesPerSecond = 256 * 1024; // per client address, of bodies
    double byteBurst = 2 * 1024 * 1024;
    double playerEventsPerSecond = 20;   // per player (or session) at one address
    double playerBurst = 400;
    std::size_t maxEventBytes = 64 * 1024;
    std::size_t maxCrashBytes = 1024 * 1024;
};

class Collector {
public:
    // One read of the events answers at most this many, and stops early past this size.
    static constexpr long long EVENTS_PAGE = 1000;
    static constexpr std::size_t EVENTS_PAGE_BYTES = 8u << 20;
    Collector(Storage& storage, CollectorSettings settings);
    CollectorAnswer Handle(const CollectorRequest& request);

    static void CreateSchema(Storage& storage);
    static void CreateTables(SqlTransaction& tx);
    // Its databases: marked as the collector's, so that no other program's file is taken.
    static StorageOwner Owner();
    // The parts of a multipart/form-data body; nothing when it is malformed.
    struct Part {
        std::map<std::string, std::string> headers; // names lower-cased
        std::string name, fileName, body;
    };
    static std::optional<std::vector<Part>> ParseMultipart(const std::string& contentType, const std::string& body);
    // The stored events, in the order they were stored.
    static nlohmann::json ReadEvents(Storage& storage, long long after, long long limit);

private:
    CollectorAnswer Ingest(const CollectorRequest& request);
    CollectorAnswer UploadCrash(const CollectorRequest& request, const std::string& appId);
    CollectorAnswer Read(const CollectorRequest& request);
    CollectorAnswer Session(const CollectorRequest& request);
    bool Allow(const CollectorRequest& request);

    Storage& mStorage;
    CollectorSettings mSettings;
    RateLimiter mRequests;
    RateLimiter mBytes;
    RateLimiter mPlayers;
};

// The level funnel of the stored events beside the level bot's figures (one JSON object a
// line, keyed by "level"): one object a level.
// Events it cannot read (a field of another type than the game sends) are skipped and
// counted in skipped.
nlohmann::json LevelFunnel(Storage& storage, const std::string& figuresPath, long long* skipped = nullptr);
std::string FunnelTable(const nlohmann::json& funnel);

} // namespace gameserver
