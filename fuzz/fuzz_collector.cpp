// Arbitrary requests through the collector's request handling (events, sessions, crash
// uploads and the operator's reads, with its JSON, Base64 and multipart readers) on an
// in-memory SQLite store, and the level report over whatever was stored. An input is the
// method, the path, an optional "?query", header lines "name: value", a blank line, then
// the body. Reads carry the read token unless the input names its own Authorization.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "Collector.h"

namespace {

const std::string TOKEN = "fuzz-read-token-0123456789";

struct Harness {
    std::unique_ptr<gameserver::Storage> storage = gameserver::Storage::Open("sqlite::memory:", 1);
    std::unique_ptr<gameserver::Collector> collector;
    unsigned inputs = 0;

    Harness()
    {
        gameserver::CollectorSettings settings;
        settings.readToken = TOKEN;
        settings.eventsPerSecond = 1e9;
        settings.burst = 1e9;
        collector = std::make_unique<gameserver::Collector>(*storage, settings);
    }
};

std::string_view Line(std::string_view& text)
{
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Harness harness;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    gameserver::CollectorRequest request;
    request.method = std::string(Line(input));
    std::string target(Line(input));
    if (request.method.empty() || target.empty())
        return 0;
    const size_t mark = target.find('?');
    request.path = target.substr(0, mark);
    if (mark != std::string::npos) {
        std::string_view query = std::string_view(target).substr(mark + 1);
        while (!query.empty()) {
            const size_t amp = query.find('&');
            const std::string_view pair = query.substr(0, amp);
            const size_t equals = pair.find('=');
            request.query[std::string(pair.substr(0, equals))] =
                equals == std::string_view::npos ? std::string() : std::string(pair.substr(equals + 1));
            query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
        }
    }
    request.remote = "127.0.0.1";
    for (std::string_view line = Line(input); !line.empty(); line = Line(input)) {
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        request.headers[Lower(line.substr(0, colon))] = std::string(value);
    }
    request.headers.emplace("authorization", "Bearer " + TOKEN);
    request.body = std::string(input);
    const gameserver::CollectorAnswer answer = harness.collector->Handle(request);
    if (answer.status < 200 || answer.status > 599)
        std::abort();
    // Every answer goes out, whatever bytes were stored.
    (void)answer.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The operator's report reads whatever was stored; now and then, as it grows.
    if (++harness.inputs % 64 == 0)
        (void)gameserver::LevelFunnel(*harness.storage, "");
    return 0;
}
