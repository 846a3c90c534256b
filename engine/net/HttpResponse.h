#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What came back. status is 0 when no HTTP answer arrived (see error).
struct HttpResponse {
    int status = 0;
    std::vector<std::pair<std::string, std::string>> headers; // in arrival order
    std::string body;  // raw bytes, also for binary downloads
    std::string error; // empty when the exchange completed
    bool timedOut = false;
    // How far a failed exchange got: the peer accepted the connection, and the request (its
    // head at least) went out to it. A peer that had the request may have acted on it, though
    // no answer came. Both hold for every completed exchange. The browser's transport cannot
    // tell: there a failed exchange reports both.
    bool connected = false;
    bool sent = false;

    // Completed at the transport level (any status).
    bool completed() const { return error.empty(); }
    // Completed with a 2xx status.
    bool ok() const { return completed() && status >= 200 && status < 300; }
    // The last header of that name, compared without case; empty when absent.
    std::string header(std::string_view name) const;
};

} // namespace engine
