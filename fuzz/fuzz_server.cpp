// Arbitrary requests through the server's whole request handling: the HTTP reader with its
// head and body caps, the routing, authorisation, validation and storage, on an in-memory
// SQLite store. An input is the method, the target and header lines, a blank line, then the
// body; requests without their own Authorization are signed as the registered guest "-1",
// so that the fuzzer reaches everything behind the digest check. A store receipt in a JSON
// body is signed with the harness's receipt key, and the social network answers from the
// token itself ("owner:ID" is ID's token, "down" finds it unreachable), so that package
// credits and social registrations are reached past their refusals too.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "ApiHttp.h"
#include "Digest.h"
#include "GameApi.h"
#include "GuardedServer.h"
#include "StoreReceipts.h"

namespace {

const std::string GUEST = "-1";

class MemoryStream final : public httplib::Stream {
public:
    explicit MemoryStream(std::string_view input) : mInput(input) {}
    bool is_readable() const override { return mAt < mInput.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override
    {
        const size_t n = std::min(size, mInput.size() - mAt);
        mInput.copy(ptr, n, mAt);
        mAt += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override
    {
        mOutput.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        ip = "127.0.0.1";
        port = 40000;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        ip = "127.0.0.1";
        port = 8443;
    }
    socket_t socket() const override { return INVALID_SOCKET; }
    const std::string& Output() const { return mOutput; }

private:
    std::string_view mInput;
    size_t mAt = 0;
    std::string mOutput;
};

struct Harness {
    std::unique_ptr<gameserver::Storage> storage = gameserver::Storage::Open("sqlite::memory:", 1);
    gameserver::ApiSettings settings;
    std::unique_ptr<gameserver::GameApi> api;
    std::unique_ptr<gameserver::GuardedServer> server;
    std::string secret, nonce;
    unsigned count = 0;

    Harness()
    {
        settings.corsOrigins.insert("https://page.example");
        settings.storeReceiptKey = "fuzz-receipt-key";
        settings.socialTokenOwner = [](const std::string& token, const std::string&) {
            if (token == "down")
                return gameserver::TokenOwner{gameserver::TokenOwner::Answer::UNAVAILABLE, {}};
            if (token.rfind("owner:", 0) == 0)
                return gameserver::TokenOwner{gameserver::TokenOwner::Answer::OWNER, token.substr(6)};
            return gameserver::TokenOwner{};
        };
        api = std::make_unique<gameserver::GameApi>(*storage, settings);
        server = std::make_unique<gameserver::GuardedServer>(gameserver::ConnectionLimits{});
        server->Route([this](const httplib::Request& req, httplib::Response& res) { gameserver::ServeApi(*api, settings, req, res); });
        const gameserver::ApiAnswer registered = api->Handle({"POST", "/v0.3/user/register", {}, "{\"userId\":\"-1\"}"});
        if (registered.status != 200)
            std::abort();
        secret = registered.body["properties"]["secret"];
        const gameserver::ApiAnswer challenge = api->Handle({"GET", "/v0.3/user/-1/", {}, {}});
        nonce = gameserver::DigestAuth::Parse(challenge.headers.at("WWW-Authenticate"))->at("nonce");
    }

    std::string Authorization(const std::string& method, const std::string& target)
    {
        char nc[16];
        std::snprintf(nc, sizeof nc, "%08x", ++count);
        const std::string ha1 = gameserver::Md5Hex(GUEST + ":zestrel:" + secret);
        const std::string response = gameserver::Md5Hex(ha1 + ":" + nonce + ":" + nc + ":c0ffee:auth:" +
            gameserver::Md5Hex(method + ":" + target));
        return "Digest username=\"" + GUEST + "\", realm=\"zestrel\", nonce=\"" + nonce + "\", uri=\"" + target +
            "\", qop=auth, nc=" + nc + ", cnonce=\"c0ffee\", response=\"" + response + "\"";
    }
};

std::string_view Line(std::string_view& text)
{
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Harness harness;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string method(Line(input));
    const std::string target(Line(input));
    if (method.empty() || target.empty())
        return 0;
    std::string head = method + " " + target + " HTTP/1.1\r\n";
    bool signed_ = false;
    for (std::string_view line = Line(input); !line.empty(); line = Line(input)) {
        head.append(line).append("\r\n");
        signed_ = signed_ || line.substr(0, 14) == "Authorization:";
    }
    if (!signed_)
        head += "Authorization: " + harness.Authorization(method, target) + "\r\n";
    std::string body(input);
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_object() && parsed.contains("receipt") && parsed["receipt"].is_object()) {
        parsed["receipt"]["signature"] = gameserver::ReceiptSignature(harness.settings.storeReceiptKey, parsed["receipt"]);
        body = parsed.dump();
    }
    head += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    head.append(body);
    MemoryStream stream(head);
    harness.server->ServeStream(stream);
    // Whatever a request held, it is answered with a status line or (a head past the caps)
    // its connection is closed.
    if (!stream.Output().empty() && stream.Output().rfind("HTTP/1.1 ", 0) != 0)
        std::abort();
    return 0;
}
