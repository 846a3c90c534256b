/*
 * Serves canned HTTP answers on loopback sockets and records what clients asked. One thread
 * accepts connections and starts a worker for each; the worker reads one request, stores it, calls
 * the handler, and closes the socket after its single answer. The mutex guards the request list,
 * the worker list and the connection counts, while an atomic flag tells the loops to end. Both
 * kinds of thread wait in 50 ms slices, so stopping does not depend on a client doing anything.
 */
#include "support/TestHttpServer.h"

#include "support/LoopbackSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

const char* reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

bool sendAll(int socket, const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size()) {
        // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a hung-up
        // client into an error return instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::string TestHttpServer::Request::header(const std::string& lowerName) const
{
    auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
}

TestHttpServer::TestHttpServer(Handler handler) : handler_(std::move(handler))
{
    listenSocket_ = listenOnLoopback(port_, "TestHttpServer");
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() { stop(); }

std::string TestHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<TestHttpServer::Request> TestHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::size_t TestHttpServer::mostConnectionsAtOnce() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return mostConnections_;
}

void TestHttpServer::stop()
{
    // The exchange lets only the first call do the shutdown, so the destructor may follow an
    // explicit stop.
    if (stopping_.exchange(true))
        return;
    stopSignal_.notify_all();
    // The accept thread is joined before its socket is closed and before the workers are
    // collected, so no worker can be added after the swap below.
    if (acceptThread_.joinable())
        acceptThread_.join();
    ::close(listenSocket_);
    std::vector<std::thread> workers;
    {
        // Workers take this mutex themselves, so they are moved out under the lock and joined
        // without it; joining while holding it would deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& worker : workers)
        worker.join();
}

void TestHttpServer::acceptLoop()
{
    while (!stopping_) {
        const int client = acceptWithin(listenSocket_, 50);
        if (client < 0)
            continue;
        // Held until the worker is stored, so the connection is counted before its own thread can
        // uncount it.
        std::lock_guard<std::mutex> lock(mutex_);
        mostConnections_ = std::max(mostConnections_, ++openConnections_);
        workers_.emplace_back([this, client] { serve(client); });
    }
}

void TestHttpServer::serve(int socket)
{
    // Counted until the answer goes out: the client may open its next connection as soon
    // as it has the answer, before this thread gets to close the socket.
    bool counted = true;
    const auto uncount = [&] {
        if (!counted)
            return;
        counted = false;
        std::lock_guard<std::mutex> lock(mutex_);
        --openConnections_;
    };
    std::string data;
    char buffer[16384];
    // Appends the next chunk to data. Returns false when the client closes, the read fails or the
    // server is stopping.
    auto readMore = [&]() {
        pollfd waiting{socket, POLLIN, 0};
        while (!stopping_) {
            if (::poll(&waiting, 1, 50) > 0) {
                const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
                if (n <= 0)
                    return false;
                data.append(buffer, static_cast<size_t>(n));
                return true;
            }
        }
        return false;
    };
    size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
        if (!readMore()) {
            uncount();
            ::close(socket);
            return;
        }

    Request request;
    // The last read may have brought part of the body too, so data is kept whole and only the head
    // is copied out.
    const std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t space1 = requestLine.find(' ');
    const size_t space2 = requestLine.find(' ', space1 + 1);
    request.method = requestLine.substr(0, space1);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4.
    request.path = requestLine.substr(space1 + 1, space2 - space1 - 1);
    // lineEnd is the position of the line break before the header being read, hence the + 2. The
    // last header has no break after it, so next becomes npos and ends the loop. A repeated name
    // keeps its last value.
    while (lineEnd != std::string::npos && lineEnd < head.size()) {
        const size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        lineEnd = next;
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        size_t valueStart = line.find_first_not_of(' ', colon + 1);
        request.headers[name] = valueStart == std::string::npos ? std::string() : line.substr(valueStart);
    }
    const size_t length = request.headers.count("content-length")
                              ? std::stoul(request.headers["content-length"])
                              : 0;
    // A client that sent this header may hold its body back until it gets the interim answer.
    if (request.header("expect") == "100-continue")
        sendAll(socket, "HTTP/1.1 100 Continue\r\n\r\n");
    while (data.size() < headerEnd + 4 + length)
        if (!readMore())
            break;
    // If the client closed early the body is just what arrived, since substr clips the length.
    request.body = data.substr(headerEnd + 4, length);

    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stored before the handler runs, so a test can see the request while its answer is still
        // delayed. The handler is called without the lock, possibly from several workers at once.
        requests_.push_back(request);
    }
    const Response response = handler_(request);
    if (response.delayMs > 0) {
        std::unique_lock<std::mutex> lock(mutex_);
        stopSignal_.wait_for(lock, std::chrono::milliseconds(response.delayMs), [this] { return stopping_.load(); });
    }
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + reason(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    // An answer to HEAD still states the length of the body it leaves out.
    if (request.method != "HEAD")
        out += response.body;
    uncount();
    if (!stopping_)
        sendAll(socket, out);
    ::shutdown(socket, SHUT_WR);
    ::close(socket);
}

} // namespace testsupport
