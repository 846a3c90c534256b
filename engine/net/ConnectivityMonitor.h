#pragma once

#include "engine/core/MainThreadPoll.h"
#include "engine/net/HttpClient.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Watches whether an address answers: a HEAD request every interval (real time), with a
// change event whenever the answer flips (and on the first answer).
class ConnectivityMonitor : public Pollable, public std::enable_shared_from_this<ConnectivityMonitor> {
public:
    using Listener = std::function<void(bool available)>;

    static std::shared_ptr<ConnectivityMonitor> create(std::string url,
                                                       std::shared_ptr<HttpClient> client = HttpClient::shared());

    void start(); // probes at once, then every interval
    void stop();
    bool running() const { return running_; }
    void checkNow();

    void setInterval(double seconds) { interval_ = seconds; }
    double interval() const { return interval_; }
    void setTimeout(double seconds) { timeout_ = seconds; }

    // Reachable at the last probe; false until the first answer.
    bool available() const { return available_; }
    bool known() const { return known_; }
    const std::string& url() const { return url_; }

    int addChangeListener(Listener listener);
    void removeChangeListener(int id);

    void poll() override;

private:
    ConnectivityMonitor(std::string url, std::shared_ptr<HttpClient> client);
    void onAnswer(const HttpResponse& response);

    std::string url_;
    std::shared_ptr<HttpClient> client_;
    HttpRequestHandle probe_;
    std::chrono::steady_clock::time_point nextProbe_{};
    double interval_ = 10.0;
    double timeout_ = 10.0;
    bool running_ = false;
    bool known_ = false;
    bool available_ = false;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, Listener>> listeners_;
};

} // namespace engine
