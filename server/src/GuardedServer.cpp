#include "GuardedServer.h"

#include "RequestFraming.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace gameserver {
namespace {

using Clock = std::chrono::steady_clock;

enum class Phase { HANDSHAKE, IDLE, READING, WORKING };

} // namespace

struct Connection {
    int fd = -1;
    std::string address;
    Phase phase = Phase::HANDSHAKE;
    Clock::time_point since = Clock::now();
};

namespace {

thread_local Connection* tConnection = nullptr;

// Whether a deadline has passed, to the millisecond that waits are counted in.
bool Passed(Clock::time_point deadline)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count() <= 0;
}

// Waits until fd is ready for events or the deadline passes; false on time-out, hang-up
// or a server stop.
bool Wait(int fd, short events, Clock::time_point deadline, const std::atomic<bool>& stopping)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || stopping)
            return false;
        pollfd p{fd, events, 0};
        // Short slices notice a stop without a wake-up channel per connection.
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 250)));
        if (ready > 0)
            return true; // a hang-up shows in the read or write that follows
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// One line on stderr for each connection the front refuses or drops and each request it
// refuses, so that a maintainer sees why a player's request failed. A burst of lines, then
// one a second: a flood cannot fill the disk, and the lines held back are counted in the next.
class FrontLog {
public:
    FrontLog() = default;
    FrontLog(const FrontLog&) = delete;
    FrontLog& operator=(const FrontLog&) = delete;
    // The lines held back after the last one shown are counted when the program ends.
    ~FrontLog()
    {
        if (mHeldBack > 0)
            std::fprintf(stderr, "%s: %lld more such lines held back before the end\n", program_invocation_short_name,
                mHeldBack);
    }

    void Note(const std::string& address, const std::string& what)
    {
        long long heldBack = 0;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            const auto now = Clock::now();
            mLines = std::min(BURST, mLines + std::chrono::duration<double>(now - mLast).count() * PER_SECOND);
            mLast = now;
            if (mLines < 1) {
                ++mHeldBack;
                return;
            }
            mLines -= 1;
            heldBack = std::exchange(mHeldBack, 0);
        }
        std::string line = std::string(program_invocation_short_name) + ": " + address + ": " + what;
        if (heldBack > 0)
            line += " (" + std::to_string(heldBack) + " such lines held back before this one)";
        line += "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }

private:
    static constexpr double BURST = 20, PER_SECOND = 1;
    std::mutex mMutex;
    double mLines = BURST;
    Clock::time_point mLast = Clock::now();
    long long mHeldBack = 0;
};

// Reads each request through its framing: what the framing refuses is answered here, at
// once, and the connection ends; the layer behind sees its reads fail and its own answer is
// dropped. Head reads arrive a byte at a time and body reads no further than the framing
// said, so nothing of a following request is taken here.
class FramedStream final : public httplib::Stream {
public:
    FramedStream(httplib::Stream& inner, const ConnectionLimits& limits, FrontLog& log, const std::string& address)
        : mInner(inner), mFraming({limits.maxHeaders, limits.maxHeadBytes, limits.maxBodyBytes}), mLog(log), mAddress(address)
    {
    }

    void BeginRequest() { mFraming.Begin(); }
    bool Refused() const { return mFraming.Refused(); }
    // The layer read the request just as its framing says: its head, and its body to the end.
    bool ReadAsFramed() const { return mFraming.Complete(); }

    bool is_readable() const override { return !Refused() && mInner.is_readable(); }
    bool is_writable() const override { return mInner.is_writable(); }
    ssize_t read(char* ptr, size_t size) override
    {
        if (Refused())
            return -1;
        const ssize_t n = mInner.read(ptr, size);
        if (n <= 0 || mFraming.Take(ptr, static_cast<std::size_t>(n)))
            return n;
        const std::string answer = mFraming.Answer();
        mInner.write(answer.data(), answer.size());
        mLog.Note(mAddress, "refused a request (" + std::to_string(mFraming.Status()) + "): " + mFraming.Reason());
        return -1;
    }
    // After a refusal the layer's own answer is not sent: the refusal's went out.
    ssize_t write(const char* ptr, size_t size) override
    {
        return Refused() ? static_cast<ssize_t>(size) : mInner.write(ptr, size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { mInner.get_remote_ip_and_port(ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { mInner.get_local_ip_and_port(ip, port); }
    socket_t socket() const override { return mInner.socket(); }

private:
    httplib::Stream& mInner;
    RequestFraming mFraming;
    FrontLog& mLog;
    const std::string& mAddress;
};

void Addresses(int fd, bool peer, std::string& ip, int& port)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ip.clear();
    port = 0;
    if ((peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
              : getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length)) != 0)
        return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

// TLS over a non-blocking socket, every wait bounded by the current deadline.
class TlsStream final : public httplib::Stream {
public:
    TlsStream(SSL* ssl, int fd, const ConnectionLimits& limits, const std::atomic<bool>& stopping)
        : mSsl(ssl), mFd(fd), mLimits(limits), mStopping(stopping)
    {
    }

    void BeginRequest()
    {
        mReadDeadline = Clock::now() + mLimits.request;
        mWriteDeadline.reset();
    }

    // Whether the request's deadline, or its answer's, has passed.
    bool ReadLate() const { return Passed(mReadDeadline); }
    bool WriteLate() const { return mWriteDeadline && Passed(*mWriteDeadline); }

    // Whether bytes are at hand without waiting.
    bool Buffered() const { return mBegin < mEnd || SSL_pending(mSsl) > 0; }

    bool is_readable() const override { return Buffered() || Wait(mFd, POLLIN, mReadDeadline, mStopping); }
    bool is_writable() const override { return Wait(mFd, POLLOUT, WriteDeadline(), mStopping); }
    // Heads are read a byte at a time: they come from a buffer, not a TLS call each.
    ssize_t read(char* ptr, size_t size) override
    {
        if (mBegin == mEnd) {
            const ssize_t n = Fill();
            if (n <= 0)
                return n;
        }
        const std::size_t n = std::min(size, mEnd - mBegin);
        std::copy(mBuffer.data() + mBegin, mBuffer.data() + mBegin + n, ptr);
        mBegin += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override
    {
        if (size == 0)
            return 0;
        for (;;) {
            const int n = SSL_write(mSsl, ptr, static_cast<int>(std::min<size_t>(size, 1 << 30)));
            if (n > 0)
                return n;
            const int error = SSL_get_error(mSsl, n);
            if (!(error == SSL_ERROR_WANT_WRITE && Wait(mFd, POLLOUT, WriteDeadline(), mStopping)) &&
                !(error == SSL_ERROR_WANT_READ && Wait(mFd, POLLIN, WriteDeadline(), mStopping)))
                return -1;
        }
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { Addresses(mFd, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Addresses(mFd, false, ip, port); }
    socket_t socket() const override { return mFd; }

private:
    ssize_t Fill()
    {
        mBegin = mEnd = 0;
        for (;;) {
            const int n = SSL_read(mSsl, mBuffer.data(), static_cast<int>(mBuffer.size()));
            if (n > 0) {
                mEnd = static_cast<std::size_t>(n);
                return n;
            }
            const int error = SSL_get_error(mSsl, n);
            if (error == SSL_ERROR_ZERO_RETURN)
                return 0;
            if (!(error == SSL_ERROR_WANT_READ && Wait(mFd, POLLIN, mReadDeadline, mStopping)) &&
                !(error == SSL_ERROR_WANT_WRITE && Wait(mFd, POLLOUT, mReadDeadline, mStopping)))
                return -1;
        }
    }

    Clock::time_point WriteDeadline() const
    {
        if (!mWriteDeadline)
            mWriteDeadline = Clock::now() + mLimits.write;
        return *mWriteDeadline;
    }

    SSL* mSsl;
    int mFd;
    const ConnectionLimits& mLimits;
    const std::atomic<bool>& mStopping;
    Clock::time_point mReadDeadline = Clock::now();
    mutable std::optional<Clock::time_point> mWriteDeadline;
    std::array<char, 16 * 1024> mBuffer;
    std::size_t mBegin = 0, mEnd = 0;
};

const char* PhaseName(Phase phase)
{
    switch (phase) {
    case Phase::HANDSHAKE:
        return "before its handshake ended";
    case Phase::IDLE:
        return "waiting for its next request";
    case Phase::READING:
        return "before its request was in";
    default:
        return "while answered";
    }
}

} // namespace

// Who is connected, for the per-address limit and for making room.
struct GuardedServer::Registry {
    std::mutex mutex;
    std::list<Connection*> connections;
    std::map<std::string, std::size_t> perAddress;
    std::atomic<bool> stopping{false};
    FrontLog log;

    bool Admit(Connection& connection, std::size_t limit)
    {
        std::unique_lock<std::mutex> lock(mutex);
        std::size_t& count = perAddress[connection.address];
        if (count >= limit && !ShedStalled(connection.address)) {
            if (count == 0)
                perAddress.erase(connection.address);
            lock.unlock();
            log.Note(connection.address, "refused a connection: the address holds its " + std::to_string(limit) +
                    " connections, none of them stalled");
            return false;
        }
        ++count;
        connections.push_back(&connection);
        return true;
    }

    // An address at its cap makes room by ending its own connection that has stalled longest
    // before finishing a handshake or a request; its connections that finished one and wait
    // for the next, or are being answered, keep their place. Players behind one address with
    // someone who holds connections open still get in.
    bool ShedStalled(const std::string& address)
    {
        const auto stalled = Clock::now() - std::chrono::milliseconds(500);
        Connection* oldest = nullptr;
        for (Connection* c : connections)
            if (c->address == address && c->fd >= 0 && (c->phase == Phase::HANDSHAKE || c->phase == Phase::READING) &&
                c->since < stalled && (!oldest || c->since < oldest->since))
                oldest = c;
        if (!oldest)
            return false;
        Shed(*oldest, "to make room at its address");
        return true;
    }

    void Leave(Connection& connection)
    {
        std::lock_guard<std::mutex> lock(mutex);
        connections.remove(&connection);
        if (--perAddress[connection.address] == 0)
            perAddress.erase(connection.address);
    }

    bool WasShed(const Connection& connection)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return connection.fd < 0;
    }

    void Enter(Connection& connection, Phase phase)
    {
        std::lock_guard<std::mutex> lock(mutex);
        connection.phase = phase;
        connection.since = Clock::now();
    }

    // Ends the connection that has waited longest for its client, idle ones first. Its
    // socket stays open until its own thread leaves, so the descriptor is still its own.
    void ShedOldest(std::size_t limit)
    {
        std::lock_guard<std::mutex> lock(mutex);
        Connection* oldest = nullptr;
        for (Connection* c : connections) {
            if (c->phase == Phase::WORKING || c->fd < 0)
                continue;
            if (!oldest || (c->phase == Phase::IDLE) > (oldest->phase == Phase::IDLE) ||
                ((c->phase == Phase::IDLE) == (oldest->phase == Phase::IDLE) && c->since < oldest->since))
                oldest = c;
        }
        if (oldest)
            Shed(*oldest, "to make room: " + std::to_string(limit) + " connections are served at once");
    }

private:
    // Under the lock.
    void Shed(Connection& connection, const std::string& why)
    {
        ::shutdown(connection.fd, SHUT_RDWR);
        connection.fd = -1; // shed once
        log.Note(connection.address, std::string("dropped a connection ") + PhaseName(connection.phase) + ", " + why);
    }
};

namespace {

// A thread for each connection up to the limit, kept for the next ones; a connection that
// finds every thread busy makes the registry drop the longest waiting one.
class ConnectionThreads final : public httplib::TaskQueue {
public:
    ConnectionThreads(std::size_t limit, GuardedServer::Registry& registry) : mLimit(limit), mRegistry(registry) {}

    void enqueue(std::function<void()> job) override
    {
        bool full = false;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mJobs.push_back(std::move(job));
            if (mIdle < mJobs.size()) {
                if (mThreads.size() < mLimit)
                    mThreads.emplace_back([this] { Work(); });
                else
                    full = true;
            }
        }
        mReady.notify_one();
        if (full)
            mRegistry.ShedOldest(mLimit);
    }

    void shutdown() override
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStopping = true;
        }
        mReady.notify_all();
        for (auto& thread : mThreads)
            thread.join();
    }

private:
    void Work()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mMutex);
                ++mIdle;
                mReady.wait(lock, [this] { return !mJobs.empty() || mStopping; });
                --mIdle;
                if (mJobs.empty())
                    return;
                job = std::move(mJobs.front());
                mJobs.pop_front();
            }
            job();
        }
    }

    std::size_t mLimit;
    GuardedServer::Registry& mRegistry;
    std::mutex mMutex;
    std::condition_variable mReady;
    std::list<std::function<void()>> mJobs;
    std::vector<std::thread> mThreads;
    std::size_t mIdle = 0;
    bool mStopping = false;
};

} // namespace

GuardedServer::GuardedServer(ConnectionLimits limits) : mLimits(limits), mRegistry(std::make_unique<Registry>())
{
    set_payload_max_length(mLimits.maxBodyBytes);
    set_keep_alive_max_count(mLimits.keepAliveRequests);
    // The wait between requests that answers promise is the one the front keeps: a client
    // that trusts a longer one sends onto a connection closed under it.
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(mLimits.idle).count());
    set_tcp_nodelay(true);
    new_task_queue = [this] { return new ConnectionThreads(mLimits.maxConnections, *mRegistry); };
}

GuardedServer::GuardedServer(const std::string& certificate, const std::string& key, ConnectionLimits limits)
    : GuardedServer(limits)
{
    mTls = SSL_CTX_new(TLS_server_method());
    if (!mTls)
        throw std::runtime_error("cannot make a TLS context");
    SSL_CTX_set_min_proto_version(mTls, TLS1_2_VERSION);
    SSL_CTX_set_options(mTls, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    SSL_CTX_set_mode(mTls, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    if (SSL_CTX_use_certificate_chain_file(mTls, certificate.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(mTls, key.c_str(), SSL_FILETYPE_PEM) != 1 || SSL_CTX_check_private_key(mTls) != 1) {
        // The delegated constructor has finished, so the destructor runs on this throw too.
        SSL_CTX_free(std::exchange(mTls, nullptr));
        throw std::runtime_error("cannot use the certificate " + certificate + " and key " + key);
    }
}

GuardedServer::~GuardedServer()
{
    if (mTls)
        SSL_CTX_free(mTls);
}

bool PassableText(std::string_view text, std::size_t most)
{
    if (text.size() > most)
        return false;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f)
                return false;
            ++i;
            continue;
        }
        // The length of the sequence and the least value it may encode (no overlong forms).
        std::size_t length = 0;
        char32_t value = 0, least = 0;
        if ((c & 0xe0) == 0xc0)
            length = 2, value = c & 0x1f, least = 0x80;
        else if ((c & 0xf0) == 0xe0)
            length = 3, value = c & 0x0f, least = 0x800;
        else if ((c & 0xf8) == 0xf0)
            length = 4, value = c & 0x07, least = 0x10000;
        else
            return false;
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3f);
        }
        if (value < least || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff) || (value >= 0x80 && value < 0xa0))
            return false;
        i += length;
    }
    return true;
}

namespace {

// Whether the rules refuse the request, which is then answered here and served no further.
bool Refused(const RequestRules& rules, const httplib::Request& request, httplib::Response& response)
{
    const auto origin = request.headers.find("Origin");
    if (origin != request.headers.end() && rules.origins.count(origin->second) == 0 &&
        (!rules.origins.empty() || (rules.pagesOnly && rules.pagesOnly(request)))) {
        response.status = 403;
        response.set_content("{\"error\":\"requests from pages of other origins are refused\"}", "application/json");
        return true;
    }
    for (const auto& [name, most] : rules.passedHeaders) {
        const auto [first, last] = request.headers.equal_range(name);
        for (auto header = first; header != last; ++header)
            if (!PassableText(header->second, most)) {
                response.status = 400;
                response.set_content("{\"error\":\"the header " + name + " is not text of at most " +
                        std::to_string(most) + " bytes\"}",
                    "application/json");
                return true;
            }
    }
    return false;
}

} // namespace

void GuardedServer::Route(Handler handler, RequestRules rules)
{
    Handler marked = [this, handler, rules = std::move(rules)](const httplib::Request& request, httplib::Response& response) {
        if (tConnection)
            mRegistry->Enter(*tConnection, Phase::WORKING);
        if (!Refused(rules, request, response))
            handler(request, response);
    };
    Get(".*", marked);
    Put(".*", marked);
    Post(".*", marked);
    Delete(".*", marked);
    Options(".*", marked);
}

int GuardedServer::Bind(const std::string& host, int port)
{
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    // Bursts of new connections must not overflow a short accept queue.
    if (bound > 0)
        ::listen(svr_sock_, 4096);
    return bound;
}

bool GuardedServer::Run()
{
    return listen_after_bind();
}

void GuardedServer::Stop()
{
    mRegistry->stopping = true;
    stop();
}

void GuardedServer::ServeStream(httplib::Stream& stream)
{
    const std::string address = "stream";
    FramedStream framed(stream, mLimits, mRegistry->log, address);
    for (std::size_t i = 0; i < mLimits.keepAliveRequests && framed.is_readable(); ++i) {
        framed.BeginRequest();
        bool closed = false;
        if (!process_request(framed, false, closed, nullptr) || closed || !framed.ReadAsFramed())
            break;
    }
}

namespace {

// A connection's place in the registry and as its thread's own, held while it is served and
// given up however serving ends.
class Admission {
public:
    Admission(GuardedServer::Registry& registry, Connection& connection, std::size_t limit)
        : mRegistry(registry), mConnection(connection), mAdmitted(registry.Admit(connection, limit))
    {
        if (mAdmitted)
            tConnection = &connection;
    }
    ~Admission()
    {
        if (!mAdmitted)
            return;
        tConnection = nullptr;
        mRegistry.Leave(mConnection);
    }
    Admission(const Admission&) = delete;
    Admission& operator=(const Admission&) = delete;
    explicit operator bool() const { return mAdmitted; }

private:
    GuardedServer::Registry& mRegistry;
    Connection& mConnection;
    bool mAdmitted;
};

// The socket is closed however its connection ends.
struct SocketCloser {
    int fd;
    ~SocketCloser()
    {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
};

} // namespace

bool GuardedServer::process_and_close_socket(socket_t sock)
{
    const SocketCloser closer{sock};
    Connection connection;
    connection.fd = sock; // before others may see it in the registry
    int port = 0;
    Addresses(sock, true, connection.address, port);
    if (!mTls)
        return true;
    if (const Admission admitted(*mRegistry, connection, mLimits.maxPerAddress); admitted)
        ServeTls(sock, connection);
    return true;
}

void GuardedServer::ServeTls(socket_t sock, Connection& connection)
{
    ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
    SSL* ssl = SSL_new(mTls);
    if (!ssl)
        return;
    std::unique_ptr<SSL, void (*)(SSL*)> guard(ssl, SSL_free);
    SSL_set_fd(ssl, sock);
    const std::atomic<bool>& stopping = mRegistry->stopping;
    FrontLog& log = mRegistry->log;
    // What the front did itself is noted where it did it; a shed connection by its shedder.
    const auto dropped = [&](const std::string& why) {
        if (!stopping && !mRegistry->WasShed(connection))
            log.Note(connection.address, "dropped a connection: " + why);
    };
    const auto handshakeDeadline = Clock::now() + mLimits.handshake;
    for (;;) {
        const int done = SSL_accept(ssl);
        if (done == 1)
            break;
        const int error = SSL_get_error(ssl, done);
        if (!(error == SSL_ERROR_WANT_READ && Wait(sock, POLLIN, handshakeDeadline, stopping)) &&
            !(error == SSL_ERROR_WANT_WRITE && Wait(sock, POLLOUT, handshakeDeadline, stopping))) {
            // A client that gives up on its handshake ends it itself: that is not noted.
            if (Passed(handshakeDeadline))
                dropped("no TLS handshake within " + std::to_string(mLimits.handshake.count()) + " ms");
            else if (const unsigned long reason = ERR_peek_error(); reason != 0 && ERR_reason_error_string(reason))
                dropped(std::string("its TLS handshake failed: ") + ERR_reason_error_string(reason));
            ERR_clear_error();
            return;
        }
    }
    TlsStream tls(ssl, sock, mLimits, stopping);
    FramedStream stream(tls, mLimits, log, connection.address);
    for (std::size_t left = mLimits.keepAliveRequests; left > 0; --left) {
        mRegistry->Enter(connection, Phase::IDLE);
        // The wait between requests ending a kept connection is its ordinary end: not noted;
        // a connection that brings no request at all is.
        if (!tls.Buffered() && !Wait(sock, POLLIN, Clock::now() + mLimits.idle, stopping)) {
            if (left == mLimits.keepAliveRequests)
                dropped("no request within " + std::to_string(mLimits.idle.count()) + " ms of its handshake");
            break;
        }
        mRegistry->Enter(connection, Phase::READING);
        tls.BeginRequest();
        stream.BeginRequest();
        bool closed = false;
        const bool served =
            process_request(stream, left == 1, closed, [ssl](httplib::Request& request) { request.ssl = ssl; });
        if (stream.Refused())
            break;
        if (tls.WriteLate()) {
            dropped("its answer was not taken within " + std::to_string(mLimits.write.count()) + " ms");
            break;
        }
        if (!stream.ReadAsFramed() && tls.ReadLate()) {
            dropped("its request was not in within " + std::to_string(mLimits.request.count()) + " ms");
            break;
        }
        if (served && !stream.ReadAsFramed()) {
            // The layer answered without reading what the head framed: what is left of it
            // must not be read as the next request.
            dropped("its request was answered before it was read to its end");
            break;
        }
        if (!served || closed || stopping)
            break;
    }
    SSL_shutdown(ssl);
    ERR_clear_error();
}

} // namespace gameserver
