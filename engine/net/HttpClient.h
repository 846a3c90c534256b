#pragma once

#include "engine/core/MainThreadPoll.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class HttpClient;

// Identifies one request; cancel() drops it and its callback. Copyable, never owning.
class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    HttpRequestHandle(std::weak_ptr<HttpClient> client, std::uint64_t id)
        : client_(std::move(client)), id_(id) {}
    void cancel() const;
    bool pending() const;
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

private:
    std::weak_ptr<HttpClient> client_;
    std::uint64_t id_ = 0;
};

// HTTP(S) over libcurl's multi interface. Transfers run only inside poll(), which the
// main loop calls once a frame; answers are handed out from there, in the order the
// transfers completed. Certificates are always checked. As in a browser, at most
// MAX_CONNECTIONS_PER_HOST transfers run at once to one host; the rest wait their turn in
// the order they were sent.
class HttpClient : public Pollable, public std::enable_shared_from_this<HttpClient> {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using ProgressCallback = std::function<void(double loaded, double total)>;
    static constexpr std::size_t MAX_CONNECTIONS_PER_HOST = 6;

    // A client registered with MainThreadPoll.
    static std::shared_ptr<HttpClient> create();
    // The process-wide client most callers share.
    static std::shared_ptr<HttpClient> shared();

    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestHandle send(HttpRequest request, Callback onDone,
                           ProgressCallback onProgress = {});
    // As send(), but the answer is dropped (and the transfer cancelled) once owner is gone.
    HttpRequestHandle send(HttpRequest request, Callback onDone, std::weak_ptr<const void> owner,
                           ProgressCallback onProgress = {});

    // Certificates are checked against the system's authorities, or against those in this
    // PEM file when one is set (a private server's own). Checking is never switched off.
    void setCertificateAuthorities(std::string pemFile) { caFile_ = std::move(pemFile); }

    // How many times its own limit a request of this client may take: a test machine loaded
    // far beyond its cores answers on loopback in seconds, and must not read that as "no
    // answer". Starts at the process's ZESTREL_HTTP_TIMEOUT_SCALE (see timeoutScaleFrom);
    // this client's alone, so a test that sets it leaves nothing behind. From 1 to 1000, else
    // std::invalid_argument. The browser's transport keeps every request's own limit.
    void setTimeoutScale(double scale);
    double timeoutScale() const { return timeoutScale_; }
    // The scale that a ZESTREL_HTTP_TIMEOUT_SCALE value asks for: a number from 1 to 1000;
    // 1 for none, and 1 with a warning for anything else.
    static double timeoutScaleFrom(const char* text);

    void cancel(std::uint64_t id);
    void cancelAll();
    bool pending(std::uint64_t id) const;
    // Sent and not yet answered, those waiting for a free connection included.
    std::size_t pendingCount() const { return transfers_.size(); }
    // The same over every live client of the process.
    static std::size_t pendingEverywhere();

    void poll() override;

private:
    HttpClient();
    struct Transfer;
    // Hands the transfer to the transport; why it cannot, or empty.
    std::string start(Transfer& transfer);
    // Sends the transfer on to where a redirect leads; why it cannot, or empty.
    std::string follow(Transfer& transfer, const std::string& next, int status);
    void release(Transfer& transfer);
    void dropOrphans();
    void deliver();
    // Starts the request now if its host has a free connection, or queues it; why it
    // cannot start, or empty.
    std::string admit(Transfer& transfer);
    // Frees the connections of transfers that ended and starts waiting ones in their place.
    void startWaiting();

    // One host's transfers on the wire and those waiting for a connection, oldest first.
    struct HostQueue {
        std::vector<std::uint64_t> running;
        std::deque<std::uint64_t> waiting;
    };

    [[maybe_unused]] void* multi_ = nullptr; // libcurl's transfers (the browser has its own)
    std::uint64_t nextId_ = 1;
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::unique_ptr<Transfer>> finished_; // reused between polls
    std::vector<std::uint64_t> progressIds_;
    std::unordered_map<std::string, HostQueue> hosts_; // by scheme, host and port
    bool polling_ = false;
    std::string caFile_;
    [[maybe_unused]] double timeoutScale_ = 1.0;
};

} // namespace engine
