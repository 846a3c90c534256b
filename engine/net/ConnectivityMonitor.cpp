/*
 * Probes one address repeatedly and tells listeners when the outcome changes. poll() sends a probe
 * once the interval has passed, and the answer comes back to onAnswer(), which compares it with
 * the last one. At most one probe is out at a time, held in probe_.
 */
#include "engine/net/ConnectivityMonitor.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

ConnectivityMonitor::ConnectivityMonitor(std::string url, std::shared_ptr<HttpClient> client)
    : url_(std::move(url)), client_(std::move(client))
{
}

std::shared_ptr<ConnectivityMonitor> ConnectivityMonitor::create(std::string url,
                                                                 std::shared_ptr<HttpClient> client)
{
    // The private constructor is out of make_shared's reach. A shared_ptr must own the object
    // before weak_from_this() in checkNow() can yield anything.
    std::shared_ptr<ConnectivityMonitor> monitor(new ConnectivityMonitor(std::move(url), std::move(client)));
    MainThreadPoll::add(monitor);
    return monitor;
}

void ConnectivityMonitor::start()
{
    running_ = true;
    checkNow();
}

void ConnectivityMonitor::stop()
{
    running_ = false;
    probe_.cancel();
    probe_ = {};
}

void ConnectivityMonitor::checkNow()
{
    if (probe_.pending())
        return;
    HttpRequest request;
    request.method = "HEAD";
    request.url = url_;
    request.timeoutSeconds = timeout_;
    // Counted from the sending: with a 10 s interval and an answer after 3 s, the next probe is
    // due 7 s later.
    nextProbe_ = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(interval_));
    std::weak_ptr<ConnectivityMonitor> weak = weak_from_this();
    probe_ = client_->send(
        std::move(request),
        [weak](const HttpResponse& response) {
            if (auto self = weak.lock())
                self->onAnswer(response);
        },
        std::weak_ptr<const void>(weak));
}

void ConnectivityMonitor::onAnswer(const HttpResponse& response)
{
    // Cleared before the listeners run, so that one of them may call checkNow() and have it send.
    probe_ = {};
    // 204 and 304 count as reachable, 404 and 503 do not, although a server answered.
    const bool reachable = response.completed() && response.status >= 200 && response.status < 400;
    // known_ lets a first answer of false through, which equals the value available_ starts with.
    if (known_ && reachable == available_)
        return;
    known_ = true;
    available_ = reachable;
    Log::debug(std::string("ConnectivityMonitor: ") + url_ + (reachable ? " reachable" : " unreachable"));
    // A copy: listeners may add or remove listeners.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        listener(reachable);
}

int ConnectivityMonitor::addChangeListener(Listener listener)
{
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void ConnectivityMonitor::removeChangeListener(int id)
{
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const auto& entry) { return entry.first == id; }),
                     listeners_.end());
}

void ConnectivityMonitor::poll()
{
    if (running_ && !probe_.pending() && std::chrono::steady_clock::now() >= nextProbe_)
        checkNow();
}

} // namespace engine
