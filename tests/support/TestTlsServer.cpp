/*
 * Answers HTTPS requests with one fixed response, using a key and certificate made in the
 * constructor. The certificate goes both into the TLS context and into a PEM file that a client
 * can load as its trust root. A single thread then accepts and serves clients one after another
 * until the destructor sets the stop flag.
 */
#include "support/TestTlsServer.h"

#include "support/LoopbackSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace testsupport {

namespace {

// A self-signed certificate naming the address 127.0.0.1, valid for a day.
X509* makeCertificate(EVP_PKEY* key)
{
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    // This name belongs to the certificate, so adding an entry changes it in place and it must not
    // be freed.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate needs.
    X509_set_issuer_name(cert, name);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    for (const char* extension : {"subjectAltName", "basicConstraints"}) {
        // Clients match an IP address against the alternative name entries, and CA:TRUE lets the
        // certificate act as its own root.
        const char* value = std::string(extension) == "subjectAltName" ? "IP:127.0.0.1" : "critical,CA:TRUE";
        X509_EXTENSION* ext = X509V3_EXT_conf(nullptr, &v3, extension, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // The signature covers all the fields above, so it has to come last.
    X509_sign(cert, key, EVP_sha256());
    return cert;
}

} // namespace

TestTlsServer::TestTlsServer(std::string body, std::string statusAndHeaders)
    : body_(std::move(body)), head_(std::move(statusAndHeaders))
{
    // OpenSSL writes with write(2): a client that hangs up mid-answer must not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = key ? makeCertificate(key) : nullptr;
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!cert || !ctx || SSL_CTX_use_certificate(ctx, cert) != 1 || SSL_CTX_use_PrivateKey(ctx, key) != 1)
        throw std::runtime_error("TestTlsServer: cannot make a certificate");
    context_ = ctx;

    const auto dir = std::filesystem::path(ZESTREL_TEST_OUTPUT_DIR) / "tls";
    std::filesystem::create_directories(dir);
    // The process id keeps test processes running in parallel from overwriting each other's file.
    certificatePath_ = (dir / ("server-" + std::to_string(::getpid()) + ".pem")).string();
    FILE* out = std::fopen(certificatePath_.c_str(), "w");
    const bool written = out && PEM_write_X509(out, cert) == 1;
    // Buffered data may reach the disk only on close, so its result counts as part of the write.
    const bool closed = out && std::fclose(out) == 0;
    if (!written || !closed)
        throw std::runtime_error("TestTlsServer: cannot write " + certificatePath_);
    // The context holds its own references to both, so the local ones can go.
    X509_free(cert);
    EVP_PKEY_free(key);

    listenSocket_ = listenOnLoopback(port_, "TestTlsServer");
    thread_ = std::thread([this] { acceptLoop(); });
}

TestTlsServer::~TestTlsServer()
{
    stopping_ = true;
    // The loop uses the socket and the context, so it must have ended before either is released.
    thread_.join();
    ::close(listenSocket_);
    SSL_CTX_free(static_cast<SSL_CTX*>(context_));
    std::filesystem::remove(certificatePath_);
}

std::string TestTlsServer::url(const std::string& host) const
{
    return "https://" + host + ":" + std::to_string(port_) + "/";
}

void TestTlsServer::acceptLoop()
{
    while (!stopping_) {
        const int client = acceptWithin(listenSocket_, 50);
        if (client < 0)
            continue;
        // Without a receive timeout a silent client would hold the only thread, and the
        // destructor's join with it.
        timeval timeout{2, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        SSL* ssl = SSL_new(static_cast<SSL_CTX*>(context_));
        SSL_set_fd(ssl, client);
        // A client that refuses the certificate fails here and gets no answer.
        if (SSL_accept(ssl) == 1) {
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const int n = SSL_read(ssl, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // Extra header lines in head_ must be separated by CRLF and have none at the end, as
            // one is added here.
            const std::string answer = "HTTP/1.1 " + head_ + "\r\nContent-Length: " + std::to_string(body_.size()) +
                                       "\r\nConnection: close\r\n\r\n" + body_;
            SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
            SSL_shutdown(ssl);
        }
        // Errors left by this client would otherwise stay in the thread's queue for the next one.
        ERR_clear_error();
        SSL_free(ssl);
        ::close(client);
    }
}

} // namespace testsupport
