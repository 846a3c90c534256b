#pragma once

// Clients that connect from a chosen loopback address and then hold on: for the tests of
// how our programs treat players who never finish a request.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace servertest {

// A TCP connection to 127.0.0.1:port from the address `from`; a send buffer of the given
// bytes, when not 0, bounds what the kernel takes before the server reads.
inline int Connect(const std::string& from, int port, int sendBuffer = 0)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sendBuffer > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &address.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind to " + from);
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect");
    return fd;
}

// Whether the server ends the connection within the time: its end of stream or a reset,
// after whatever it still sent.
inline bool ClosedWithin(int fd, std::chrono::milliseconds time)
{
    const auto deadline = std::chrono::steady_clock::now() + time;
    char buffer[4096];
    // Looked at once at least, however short the time: what already happened counts.
    for (;;) {
        const auto left = std::max<long long>(0,
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready > 0 && ::recv(fd, buffer, sizeof buffer, 0) <= 0)
            return true;
        if (ready <= 0 && left == 0)
            return false;
    }
}

// A client that finished the TLS handshake and then sends what it likes, as slowly as it likes.
class TlsClient {
public:
    TlsClient(const std::string& from, int port) : mContext(SSL_CTX_new(TLS_client_method())), mFd(Connect(from, port))
    {
        mSsl = SSL_new(mContext);
        SSL_set_fd(mSsl, mFd);
        if (SSL_connect(mSsl) != 1) {
            ::close(mFd);
            mFd = -1;
        }
    }
    ~TlsClient()
    {
        SSL_free(mSsl);
        SSL_CTX_free(mContext);
        if (mFd >= 0)
            ::close(mFd);
    }
    TlsClient(const TlsClient&) = delete;
    TlsClient& operator=(const TlsClient&) = delete;
    bool Connected() const { return mFd >= 0; }
    bool Send(const std::string& text) { return SSL_write(mSsl, text.data(), static_cast<int>(text.size())) > 0; }
    // The status of the answer, 0 when the server closed without one, -1 when none came in time.
    int Status(std::chrono::milliseconds time)
    {
        pollfd p{mFd, POLLIN, 0};
        char buffer[4096];
        if (::poll(&p, 1, static_cast<int>(time.count())) <= 0)
            return -1;
        const int n = SSL_read(mSsl, buffer, sizeof buffer - 1);
        if (n < 12)
            return 0;
        buffer[n] = 0;
        return std::atoi(buffer + 9);
    }
    // What the server sends until it closes, or until nothing came for the quiet time.
    std::string ReadAll(std::chrono::milliseconds quiet)
    {
        std::string all;
        char buffer[16384];
        for (;;) {
            pollfd p{mFd, POLLIN, 0};
            if (SSL_pending(mSsl) == 0 && ::poll(&p, 1, static_cast<int>(quiet.count())) <= 0)
                return all;
            const int n = SSL_read(mSsl, buffer, sizeof buffer);
            if (n <= 0)
                return all;
            all.append(buffer, static_cast<std::size_t>(n));
        }
    }
    int Fd() const { return mFd; }

private:
    SSL_CTX* mContext;
    SSL* mSsl = nullptr;
    int mFd;
};

// A TLS client on a non-blocking socket. Each Step does only what needs no wait: the
// handshake, sending what is queued, reading what came. So a test waits on the state of
// several connections at once, or keeps sending while it watches for the answer.
class SteppedTlsClient {
public:
    SteppedTlsClient(const std::string& from, int port, int sendBuffer = 0)
        : mContext(SSL_CTX_new(TLS_client_method())), mFd(Connect(from, port, sendBuffer))
    {
        ::fcntl(mFd, F_SETFL, ::fcntl(mFd, F_GETFL) | O_NONBLOCK);
        mSsl = SSL_new(mContext);
        // What is queued may move while a write waits to be repeated.
        SSL_set_mode(mSsl, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER | SSL_MODE_ENABLE_PARTIAL_WRITE);
        SSL_set_fd(mSsl, mFd);
        SSL_set_connect_state(mSsl);
    }
    ~SteppedTlsClient()
    {
        SSL_free(mSsl);
        SSL_CTX_free(mContext);
        ::close(mFd);
    }
    SteppedTlsClient(const SteppedTlsClient&) = delete;
    SteppedTlsClient& operator=(const SteppedTlsClient&) = delete;

    void Queue(const std::string& text) { mOut += text; }
    void Step()
    {
        mWaits = 0;
        if (mEnded)
            return;
        ERR_clear_error();
        if (!mHandshaken) {
            const int done = SSL_do_handshake(mSsl);
            if (done != 1) {
                Blocked(done);
                return;
            }
            mHandshaken = true;
        }
        // Reading first: an answer is never missed behind a write that cannot go on.
        char buffer[16384];
        for (;;) {
            ERR_clear_error();
            const int n = SSL_read(mSsl, buffer, sizeof buffer);
            if (n <= 0) {
                Blocked(n);
                break;
            }
            mReceived.append(buffer, static_cast<std::size_t>(n));
        }
        while (!mEnded && mSent < mOut.size()) {
            ERR_clear_error();
            const int n = SSL_write(mSsl, mOut.data() + mSent, static_cast<int>(std::min<std::size_t>(mOut.size() - mSent, 16384)));
            if (n <= 0) {
                Blocked(n);
                break;
            }
            mSent += static_cast<std::size_t>(n);
        }
    }
    // What the socket must become ready for before a Step can go on.
    pollfd Waits() const { return {mEnded ? -1 : mFd, static_cast<short>(mWaits), 0}; }

    bool Handshaken() const { return mHandshaken; }
    // The server closed or reset the connection, or the handshake failed.
    bool Ended() const { return mEnded; }
    std::size_t Sent() const { return mSent; }
    std::size_t Unsent() const { return mOut.size() - mSent; }
    const std::string& Received() const { return mReceived; }
    // The status of the first answer, -1 before one came.
    int Status() const { return mReceived.size() >= 12 && mReceived.starts_with("HTTP/1.") ? std::atoi(mReceived.c_str() + 9) : -1; }

private:
    void Blocked(int result)
    {
        switch (SSL_get_error(mSsl, result)) {
        case SSL_ERROR_WANT_READ:
            mWaits |= POLLIN;
            break;
        case SSL_ERROR_WANT_WRITE:
            mWaits |= POLLOUT;
            break;
        default:
            mEnded = true;
        }
    }

    SSL_CTX* mContext;
    int mFd;
    SSL* mSsl = nullptr;
    bool mHandshaken = false, mEnded = false;
    int mWaits = 0;
    std::string mOut, mReceived;
    std::size_t mSent = 0;
};

// Steps the clients, waking when any of their sockets is ready, until done() holds. False
// when the time ran out first: it bounds only a hang.
inline bool StepUntil(const std::vector<SteppedTlsClient*>& clients, const std::function<bool()>& done,
    std::chrono::milliseconds hang = std::chrono::minutes(2))
{
    const auto deadline = std::chrono::steady_clock::now() + hang;
    std::vector<pollfd> sockets;
    for (;;) {
        for (SteppedTlsClient* client : clients)
            client->Step();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        sockets.clear();
        for (SteppedTlsClient* client : clients)
            sockets.push_back(client->Waits());
        // Short slices, so that done() also sees what happens on other connections.
        ::poll(sockets.data(), sockets.size(), 50);
    }
}

// A request head for path with the given number of filler headers.
inline std::string Head(int headers, const std::string& path = "/v0.3/config")
{
    std::string head = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (int i = 0; i < headers; ++i)
        head += "X-Filler-" + std::to_string(i) + ": x\r\n";
    return head + "\r\n";
}

} // namespace servertest
