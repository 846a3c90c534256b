/*
 * Takes in game analytics events, session records and crash reports, stores them in SQL tables and
 * serves them back to holders of a read token. Handle routes a request to Ingest, Session,
 * UploadCrash or Read; the three writing paths check the body's size, then the sender's allowance,
 * then the body's content, and touch storage last. Each new row gets a row_order one above the
 * highest so far, which readers sort and page by. LevelFunnel sums the stored events by level and
 * sets bot figures from a file beside them; FunnelTable prints its result as text.
 */
#include "Collector.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <optional>
#include <set>
#include <sstream>

namespace gameserver {

namespace {

// A report's log as text: a byte that is not UTF-8 becomes U+FFFD, since PostgreSQL's text
// cannot hold it and every reader's answer is JSON.
std::string Utf8Text(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // The lead byte's top bits give the length: 0xE2 >> 4 is 0xE, so three bytes. A stray
        // continuation byte such as 0x80 matches no case and gets 0, which the next line treats as
        // invalid.
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && i + length <= bytes.size() && !(length == 2 && c < 0xC2);
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        if (valid && length == 3) {
            const auto d = static_cast<unsigned char>(bytes[i + 1]);
            // Rules out overlong forms (E0 with a second byte below A0) and the UTF-16 surrogates
            // U+D800 to U+DFFF (ED with A0 or above). The four-byte case below does the same for
            // F0 under 90 and for code points past U+10FFFF.
            valid = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0);
        } else if (valid && length == 4) {
            const auto d = static_cast<unsigned char>(bytes[i + 1]);
            valid = c <= 0xF4 && !(c == 0xF0 && d < 0x90) && !(c == 0xF4 && d >= 0x90);
        }
        // A zero byte is valid UTF-8, but PostgreSQL text cannot hold it, so it is replaced as
        // well.
        if (valid && !(length == 1 && c == 0)) {
            out.append(bytes, i, length);
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a good character right after a broken start survives:
            // E2 41 becomes U+FFFD and then A.
            ++i;
        }
    }
    return out;
}

constexpr std::size_t MAX_TEXT = 1024;
constexpr int MAX_DEPTH = 16;
// Order matters: Ingest collects the values in this order and binds texts[0] to texts[5] to the
// columns name, st1, st2, st3, l and v.
const char* const TEXT_FIELDS[] = {"n", "st1", "st2", "st3", "l", "v"};

CollectorAnswer Refuse(int status, const std::string& why)
{
    return {status, {{"error", why}}};
}

// Wall-clock time, which can be set back, so rows are ordered by row_order and not by their time.
long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Both bounds are inclusive. lowerOnly shuts out the dash as well as capitals, leaving a to z and
// 0 to 9.
bool IdText(const std::string& text, std::size_t least, std::size_t most, bool lowerOnly)
{
    if (text.size() < least || text.size() > most)
        return false;
    return std::all_of(text.begin(), text.end(), [lowerOnly](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (!lowerOnly && ((c >= 'A' && c <= 'Z') || c == '-'));
    });
}

// A JSON text no deeper than the limit, or nothing.
std::optional<nlohmann::json> ParseBounded(const std::string& text)
{
    int depth = 0;
    bool tooDeep = false;
    // The parser calls this at opening and closing brackets, among other events. Sixteen nested
    // levels pass and the seventeenth sets tooDeep, which stays set; returning false makes the
    // parser drop the values from there on.
    const auto limit = [&](int, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if (event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start)
            tooDeep = tooDeep || ++depth > MAX_DEPTH;
        else if (event == nlohmann::json::parse_event_t::object_end || event == nlohmann::json::parse_event_t::array_end)
            --depth;
        return !tooDeep;
    };
    nlohmann::json value = nlohmann::json::parse(text, limit, false);
    if (tooDeep || value.is_discarded())
        return std::nullopt;
    return value;
}

// Gathers six bits per character and emits a byte as soon as eight are there. For TWFu, T (19) and
// W (22) make 1238 in 12 bits; shifting out the 4 spare bits gives 77, the letter M. A character
// outside the alphabet, line breaks included, gives nothing; bits left over at the end are
// dropped.
std::optional<std::string> DecodeBase64(const std::string& text)
{
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != '='; ++i) {
        const char c = text[i];
        int value = -1;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '+')
            value = 62;
        else if (c == '/')
            value = 63;
        else
            return std::nullopt;
        buffer = (buffer << 6 | static_cast<unsigned>(value)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>(buffer >> bits & 0xFF);
        }
    }
    // After the first '=' only further '=' may follow; their number is not checked, so text
    // without padding decodes too.
    for (; i < text.size(); ++i)
        if (text[i] != '=')
            return std::nullopt;
    return out;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trimmed(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return "";
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// A parameter of a header value: name="value" or name=value.
std::string Parameter(const std::string& header, const std::string& name)
{
    // Goes from semicolon to semicolon, so the value before the first one is not taken for a
    // parameter. Pass name in lower case, since only the header's side is lowered. An absent
    // parameter gives an empty text, just as an empty one does.
    std::size_t at = 0;
    while ((at = header.find(';', at)) != std::string::npos) {
        ++at;
        const auto equals = header.find('=', at);
        if (equals == std::string::npos)
            return "";
        if (Lower(Trimmed(header.substr(at, equals - at))) != name)
            continue;
        // For the last parameter the find gives npos; the count computed from it is still huge,
        // and substr stops at the end of the header.
        std::string value = Trimmed(header.substr(equals + 1, header.find(';', equals) - equals - 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return "";
}

} // namespace

// The three limiters read mSettings, not the moved-from parameter, so mSettings has to be declared
// ahead of them in the class: members are initialised in declaration order. The tables exist once
// construction is done, before a request can reach Handle.
Collector::Collector(Storage& storage, CollectorSettings settings)
    : mStorage(storage)
    , mSettings(std::move(settings))
    , mRequests(mSettings.eventsPerSecond, mSettings.burst)
    , mBytes(mSettings.bytesPerSecond, mSettings.byteBurst)
    , mPlayers(mSettings.playerEventsPerSecond, mSettings.playerBurst)
{
    CreateSchema(mStorage);
}

StorageOwner Collector::Owner()
{
    return {"zestrel-collector", 0x5A434F4C, &Collector::CreateTables}; // "ZCOL"
}

void Collector::CreateSchema(Storage& storage)
{
    storage.Run(&Collector::CreateTables);
}

// Can run at every start, since each statement does nothing when its table or index exists. For
// the same reason a column added here does not reach a table already created; that takes a
// statement of its own. Flags are stored as 0 or 1 in BIGINT, and stopped_ms 0 means a session
// still open.
void Collector::CreateTables(SqlTransaction& tx)
{
    tx.Exec("CREATE TABLE IF NOT EXISTS analytics_events (event_id TEXT PRIMARY KEY, row_order BIGINT NOT NULL,"
            " channel TEXT NOT NULL, session TEXT NOT NULL, client_seq BIGINT NOT NULL, name TEXT NOT NULL,"
            " st1 TEXT NOT NULL, st2 TEXT NOT NULL, st3 TEXT NOT NULL, l TEXT NOT NULL, v TEXT NOT NULL,"
            " user_id TEXT NOT NULL, data TEXT NOT NULL, body TEXT NOT NULL, received_ms BIGINT NOT NULL)");
    tx.Exec("CREATE INDEX IF NOT EXISTS analytics_events_order ON analytics_events (row_order)");
    tx.Exec("CREATE TABLE IF NOT EXISTS analytics_sessions (session_id TEXT PRIMARY KEY, row_order BIGINT NOT NULL,"
            " api_key TEXT NOT NULL, platform TEXT NOT NULL, app_version TEXT NOT NULL, log_enabled BIGINT NOT NULL,"
            " crash_reporting BIGINT NOT NULL, started_ms BIGINT NOT NULL, stopped_ms BIGINT NOT NULL)");
    tx.Exec("CREATE TABLE IF NOT EXISTS crash_reports (report_id TEXT PRIMARY KEY, row_order BIGINT NOT NULL,"
            " app_id TEXT NOT NULL, log TEXT NOT NULL, received_ms BIGINT NOT NULL)");
}

bool Collector::Allow(const CollectorRequest& request)
{
    // Counted in requests and in bytes: a few large events cost as much as many small ones.
    return mBytes.Allow(request.remote, static_cast<double>(request.body.size())) && mRequests.Allow(request.remote);
}

// The writing routes come first, then the three that Read serves, then the upload path with the
// app id in its middle. A known path with a method not listed here ends in 404, except the upload
// path, which answers 405.
CollectorAnswer Collector::Handle(const CollectorRequest& request)
{
    if (request.path == "/v1/events" && request.method == "POST")
        return Ingest(request);
    if (request.path == "/v1/sessions" && request.method == "POST")
        return Session(request);
    if ((request.path == "/v1/events" || request.path == "/v1/crashes" || request.path == "/v1/sessions")
        && request.method == "GET")
        return Read(request);
    const std::string prefix = "/api/2/apps/", suffix = "/crashes/upload";
    // The strict size test asks for at least one character between prefix and suffix and keeps the
    // two from overlapping. For /api/2/apps/abc/crashes/upload the lengths are 12, 3 and 15, so
    // the substr below takes 3 characters from position 12. A slash in that middle part is refused
    // by UploadCrash's id check.
    if (request.path.rfind(prefix, 0) == 0 && request.path.size() > prefix.size() + suffix.size()
        && request.path.compare(request.path.size() - suffix.size(), suffix.size(), suffix) == 0) {
        if (request.method != "POST")
            return Refuse(405, "POST a crash report");
        return UploadCrash(request, request.path.substr(prefix.size(), request.path.size() - prefix.size() - suffix.size()));
    }
    return Refuse(404, "no such resource");
}

CollectorAnswer Collector::Ingest(const CollectorRequest& request)
{
    // Checked before Allow, so an oversized body uses none of the sender's allowance, while a
    // malformed one of permitted size does.
    if (request.body.size() > mSettings.maxEventBytes)
        return Refuse(413, "event too large");
    if (!Allow(request))
        return Refuse(429, "too many events");
    const auto parsed = ParseBounded(request.body);
    if (!parsed || !parsed->is_object())
        return Refuse(400, "the event is not a JSON object");
    const nlohmann::json& event = *parsed;
    // A field of another type than a text is refused with the rest of the event's faults.
    for (const char* name : {"id", "session", "channel"})
        if (event.contains(name) && !event[name].is_string())
            return Refuse(400, std::string(name) + ": a text");
    // value() throws when a present field cannot be converted to the default's type, so the type
    // loop above must stay ahead of these calls.
    const std::string id = event.value("id", "");
    const std::string session = event.value("session", "");
    if (!IdText(id, 16, 64, false))
        return Refuse(400, "id: 16 to 64 letters, digits or dashes");
    if (!session.empty() && !IdText(session, 1, 64, false))
        return Refuse(400, "session: up to 64 letters, digits or dashes");
    // A missing seq counts as 0. A number past the signed 64-bit range turns negative in the
    // conversion and is refused by the same test.
    const nlohmann::json seqValue = event.value("seq", nlohmann::json(0));
    if (!seqValue.is_number_integer() || seqValue.get<long long>() < 0)
        return Refuse(400, "seq: a whole number");
    const std::string channel = event.value("channel", "");
    // The web page hands over its message; the others the fields themselves.
    const nlohmann::json fields = channel == "web" ? event.value("message", nlohmann::json()) : event;
    if ((channel != "web" && channel != "mobile" && channel != "attribution") || !fields.is_object())
        return Refuse(400, "channel: mobile, web or attribution, with the event's fields");
    std::vector<std::string> texts;
    for (const char* key : TEXT_FIELDS) {
        const auto found = fields.find(key);
        if (found == fields.end() || !found->is_string() || found->get_ref<const std::string&>().size() > MAX_TEXT)
            return Refuse(400, std::string(key) + ": a text of at most 1024 bytes");
        texts.push_back(found->get<std::string>());
    }
    if (texts[0].empty() || texts[0].size() > 64)
        return Refuse(400, "n: the event name, 1 to 64 bytes");
    const auto dataField = fields.find("data");
    if (dataField == fields.end() || !dataField->is_string())
        return Refuse(400, "data: a text");
    // Becomes empty when the Base64 is bad, so a failed decode and bad JSON end in the same
    // refusal below. The text is parsed with a depth limit of its own, because to the outer parse
    // it was just a string.
    std::optional<std::string> dataText = dataField->get<std::string>();
    if (channel == "web")
        dataText = DecodeBase64(*dataText);
    const auto data = dataText ? ParseBounded(*dataText) : std::nullopt;
    if (!data || !data->is_object())
        return Refuse(400, channel == "web" ? "data: Base64 of a JSON object" : "data: the JSON text of an object");
    const nlohmann::json& userHolder = channel == "web" ? fields : *data;
    const char* userField = channel == "web" ? "s" : "fb_id";
    if (userHolder.contains(userField) && !userHolder[userField].is_string())
        return Refuse(400, std::string(userField) + ": a text");
    // Without an id the player allowance below goes by session; the prefixes user: and session:
    // keep equal texts apart. Events with neither share one allowance per address.
    std::string user = userHolder.value(userField, "");
    if (user.size() > MAX_TEXT)
        return Refuse(400, "user id too long");
    // A player's events are bounded at each address besides the address's own bound. Nothing
    // in an event proves whose it is, so an allowance named by the player id alone could be
    // spent by anyone who names it.
    if (!mPlayers.Allow((user.empty() ? "session:" + session : "user:" + user) + " from " + request.remote))
        return Refuse(429, "too many events from this player");
    bool stored = false;
    long long order = 0;
    mStorage.Run([&](SqlTransaction& tx) {
        // A resent event is found here and leaves stored false. The ON CONFLICT clause covers the
        // same id arriving between this query and the insert; no row is changed then, so both
        // cases give the duplicate answer.
        if (!tx.Exec("SELECT 1 FROM analytics_events WHERE event_id = $1", {id}).empty())
            return;
        // COALESCE turns the NULL of an empty table into 0, so the first order is 1 and a reader
        // starting after 0 gets that event too.
        order = tx.Exec("SELECT COALESCE(MAX(row_order), 0) + 1 FROM analytics_events").at(0).Int(0);
        tx.Exec("INSERT INTO analytics_events (event_id, row_order, channel, session, client_seq, name, st1, st2, st3,"
                " l, v, user_id, data, body, received_ms) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12,"
                " $13, $14, $15) ON CONFLICT (event_id) DO NOTHING",
            {id, order, channel, session, seqValue.get<long long>(), texts[0], texts[1], texts[2], texts[3], texts[4],
                texts[5], user, data->dump(), request.body, NowMs()});
        stored = tx.Changes() == 1;
    });
    if (!stored)
        return {200, {{"stored", false}, {"duplicate", true}}};
    return {201, {{"stored", true}, {"order", order}}};
}

// A session opens with {"action": "start", "session", "apiKey", "platform", "appVersion",
// "log", "crashReporting"} and closes with {"action": "stop", "session"}; a repeat of either
// changes nothing.
CollectorAnswer Collector::Session(const CollectorRequest& request)
{
    if (request.body.size() > mSettings.maxEventBytes)
        return Refuse(413, "session record too large");
    if (!Allow(request))
        return Refuse(429, "too many requests");
    const auto parsed = ParseBounded(request.body);
    if (!parsed || !parsed->is_object())
        return Refuse(400, "the session record is not a JSON object");
    const nlohmann::json& record = *parsed;
    // Gives nothing for a missing field and for one of another type, so each check below handles
    // both alike.
    const auto text = [&record](const char* key) {
        const auto found = record.find(key);
        return found != record.end() && found->is_string() ? std::optional<std::string>(found->get<std::string>())
                                                           : std::nullopt;
    };
    const auto session = text("session");
    if (!session || !IdText(*session, 16, 64, false))
        return Refuse(400, "session: 16 to 64 letters, digits or dashes");
    const std::string action = text("action").value_or("");
    if (action == "stop") {
        int status = 200;
        bool stopped = false;
        mStorage.Run([&](SqlTransaction& tx) {
            const auto rows = tx.Exec("SELECT stopped_ms FROM analytics_sessions WHERE session_id = $1", {*session});
            if (rows.empty()) {
                status = 404;
                return;
            }
            // A nonzero time means stopped already: the first stop time is kept and the answer is
            // 200 with stopped false.
            if (rows.at(0).Int(0) != 0)
                return;
            tx.Exec("UPDATE analytics_sessions SET stopped_ms = $1 WHERE session_id = $2", {NowMs(), *session});
            stopped = true;
        });
        if (status == 404)
            return Refuse(404, "no such session");
        return {200, {{"stopped", stopped}}};
    }
    if (action != "start")
        return Refuse(400, "action: start or stop");
    const auto apiKey = text("apiKey");
    // Keys are 20 capital letters and digits; a build without keys sends none.
    if (!apiKey || (!apiKey->empty() && (apiKey->size() != 20 || !std::all_of(apiKey->begin(), apiKey->end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        }))))
        return Refuse(400, "apiKey: 20 capital letters and digits, or empty");
    const auto platform = text("platform");
    if (!platform || (*platform != "android" && *platform != "ios" && *platform != "kindle"))
        return Refuse(400, "platform: android, ios or kindle");
    const auto version = text("appVersion");
    if (!version || version->size() > 32
        || !std::all_of(version->begin(), version->end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
        return Refuse(400, "appVersion: digits and dots");
    // Unlike the texts, a missing flag or one that is not a boolean counts as false instead of
    // refusing the record.
    const auto flag = [&record](const char* key) {
        const auto found = record.find(key);
        return found != record.end() && found->is_boolean() && found->get<bool>();
    };
    bool stored = false;
    mStorage.Run([&](SqlTransaction& tx) {
        const long long order = tx.Exec("SELECT COALESCE(MAX(row_order), 0) + 1 FROM analytics_sessions").at(0).Int(0);
        // stopped_ms starts at 0 for an open session. With a known id nothing is written, so a
        // repeated start neither moves the start time nor reopens a stopped session.
        tx.Exec("INSERT INTO analytics_sessions (session_id, row_order, api_key, platform, app_version, log_enabled,"
                " crash_reporting, started_ms, stopped_ms) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, 0)"
                " ON CONFLICT (session_id) DO NOTHING",
            {*session, order, *apiKey, *platform, *version, static_cast<long long>(flag("log")),
                static_cast<long long>(flag("crashReporting")), NowMs()});
        stored = tx.Changes() == 1;
    });
    if (!stored)
        return {200, {{"stored", false}, {"duplicate", true}}};
    return {201, {{"stored", true}}};
}

// Splits the body into parts, or gives nothing at the first departure from the expected form. The
// body has to open with the delimiter, as text before it is not skipped. Part bodies are cut out
// by position and not by a terminating zero, so binary content comes through unchanged.
std::optional<std::vector<Collector::Part>> Collector::ParseMultipart(const std::string& contentType, const std::string& body)
{
    if (Lower(Trimmed(contentType.substr(0, contentType.find(';')))) != "multipart/form-data")
        return std::nullopt;
    const std::string boundary = Parameter(contentType, "boundary");
    if (boundary.empty() || boundary.size() > 70)
        return std::nullopt;
    const std::string delimiter = "--" + boundary;
    if (body.rfind(delimiter, 0) != 0)
        return std::nullopt;
    std::vector<Part> parts;
    std::size_t at = delimiter.size();
    while (true) {
        // Here at stands right behind a delimiter: two dashes end the body, and what follows them
        // is ignored; a line break opens another part. A body cut off at this point matches
        // neither and is refused.
        if (body.compare(at, 2, "--") == 0)
            return parts;
        if (body.compare(at, 2, "\r\n") != 0)
            return std::nullopt;
        at += 2;
        const auto headersEnd = body.find("\r\n\r\n", at);
        if (headersEnd == std::string::npos)
            return std::nullopt;
        Part part;
        std::size_t line = at;
        while (line < headersEnd) {
            // For the last header both positions are the same, and line = end + 2 then passes
            // headersEnd and ends the loop.
            const auto end = std::min(body.find("\r\n", line), headersEnd);
            const std::string header = body.substr(line, end - line);
            const auto colon = header.find(':');
            if (colon == std::string::npos)
                return std::nullopt;
            // Names are stored in lower case, which UploadCrash relies on for its lookups; a
            // repeated header keeps its last value.
            part.headers[Lower(Trimmed(header.substr(0, colon)))] = Trimmed(header.substr(colon + 1));
            line = end + 2;
        }
        // The line break before a delimiter belongs to the delimiter, so the two are searched for
        // together and left out of the part's body.
        const auto next = body.find("\r\n" + delimiter, headersEnd + 4);
        if (next == std::string::npos)
            return std::nullopt;
        part.body = body.substr(headersEnd + 4, next - headersEnd - 4);
        // operator[] gives an empty text for a missing header, which the form-data test then
        // refuses.
        const std::string disposition = part.headers["content-disposition"];
        if (Lower(Trimmed(disposition.substr(0, disposition.find(';')))) != "form-data")
            return std::nullopt;
        part.name = Parameter(disposition, "name");
        part.fileName = Parameter(disposition, "filename");
        parts.push_back(std::move(part));
        if (parts.size() > 8)
            return std::nullopt;
        at = next + 2 + delimiter.size();
    }
}

CollectorAnswer Collector::UploadCrash(const CollectorRequest& request, const std::string& appId)
{
    if (!IdText(appId, 1, 64, true))
        return Refuse(404, "no such app");
    if (request.body.size() > mSettings.maxCrashBytes)
        return Refuse(413, "report too large");
    if (!Allow(request))
        return Refuse(429, "too many reports");
    const auto type = request.headers.find("content-type");
    // A missing content type is passed on as an empty text, which ParseMultipart turns down, so it
    // ends in the same 400.
    const auto parts = ParseMultipart(type == request.headers.end() ? "" : type->second, request.body);
    if (!parts)
        return Refuse(400, "a multipart/form-data body");
    // Exactly the one part the game's reporter sends.
    if (parts->size() != 1)
        return Refuse(400, "one part");
    const Part& part = parts->front();
    const auto header = [&part](const char* name) {
        const auto found = part.headers.find(name);
        return found == part.headers.end() ? std::string() : found->second;
    };
    if (part.name != "log" || part.fileName != "crash.log")
        return Refuse(400, "the part is named \"log\", its file \"crash.log\"");
    if (Lower(header("content-type")) != "application/octet-stream" || Lower(header("content-transfer-encoding")) != "binary")
        return Refuse(400, "the part is application/octet-stream in binary transfer encoding");
    if (part.body.empty())
        return Refuse(400, "an empty report");
    std::string reportId;
    mStorage.Run([&](SqlTransaction& tx) {
        const long long order = tx.Exec("SELECT COALESCE(MAX(row_order), 0) + 1 FROM crash_reports").at(0).Int(0);
        // Made inside the transaction because it contains the row's order: app abc at time 1000
        // with order 7 gives abc-1000-7. Reports of the same millisecond differ by the last
        // number, and as an app id holds no dash the three pieces can be told apart.
        reportId = appId + "-" + std::to_string(NowMs()) + "-" + std::to_string(order);
        tx.Exec("INSERT INTO crash_reports (report_id, row_order, app_id, log, received_ms) VALUES ($1, $2, $3, $4, $5)",
            {reportId, order, appId, Utf8Text(part.body), NowMs()});
    });
    return {201, {{"id", reportId}}};
}

CollectorAnswer Collector::Read(const CollectorRequest& request)
{
    const auto auth = request.headers.find("authorization");
    const std::string given = auth == request.headers.end() ? "" : auth->second;
    const std::string expected = "Bearer " + mSettings.readToken;
    // An empty configured token refuses every reader. The sizes are compared first because
    // CRYPTO_memcmp reads the same count of bytes from both; its time does not depend on where
    // they differ, so it does not tell how much of a guess was right.
    if (mSettings.readToken.empty() || given.size() != expected.size()
        || CRYPTO_memcmp(given.data(), expected.data(), given.size()) != 0)
        return Refuse(401, "reading needs the collector's read token");
    if (request.path == "/v1/events") {
        // Read in pages: after the last order a page ended with, up to a bounded count and size.
        const auto number = [&request](const char* name, long long fallback) {
            // A missing parameter takes the fallback and a malformed one gives -1, which the range
            // test below refuses for after and limit alike. Fifteen digits fit in a long long, so
            // stoll cannot overflow.
            const auto found = request.query.find(name);
            if (found == request.query.end())
                return fallback;
            const std::string& text = found->second;
            if (text.empty() || text.size() > 15 || !std::all_of(text.begin(), text.end(), ::isdigit))
                return -1LL;
            return std::stoll(text);
        };
        const long long after = number("after", 0), limit = number("limit", EVENTS_PAGE);
        if (after < 0 || limit < 1 || limit > EVENTS_PAGE)
            return Refuse(400, "after is an event order and limit 1 to " + std::to_string(EVENTS_PAGE));
        nlohmann::json events = ReadEvents(mStorage, after, limit);
        // Null tells the reader there is nothing more. A page filled to the limit names its last
        // order, even if that was the last event; the following page is then empty and ends the
        // reading.
        nlohmann::json next = nullptr;
        if (!events.empty() && static_cast<long long>(events.size()) == limit)
            next = events.back()["order"];
        // A page of large events is cut short by size; the rest come with the next page.
        std::size_t bytes = 0, kept = 0;
        // A size estimate, since the answer carries both the body and the data taken from it: a
        // body of 1000 bytes counts as 2512. kept > 0 lets a first event through whatever its
        // size, so a reader can get past it.
        for (; kept < events.size(); ++kept) {
            bytes += events[kept]["body"].get_ref<const std::string&>().size() * 2 + 512;
            if (bytes > EVENTS_PAGE_BYTES && kept > 0)
                break;
        }
        // Covers pages below the limit as well, where next was still null: it has to name the last
        // event kept, or the reader would stop before the ones cut off.
        if (kept < events.size()) {
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(kept), events.end());
            next = events.back()["order"];
        }
        return {200, {{"events", events}, {"next", next}}};
    }
    if (request.path == "/v1/sessions") {
        nlohmann::json sessions = nlohmann::json::array();
        mStorage.Run([&](SqlTransaction& tx) {
            for (const SqlRow& row : tx.Exec("SELECT session_id, api_key, platform, app_version, log_enabled,"
                                             " crash_reporting, started_ms, stopped_ms FROM analytics_sessions"
                                             " ORDER BY row_order"))
                sessions.push_back({{"session", row.Text(0)}, {"apiKey", row.Text(1)}, {"platform", row.Text(2)},
                    {"appVersion", row.Text(3)}, {"log", row.Int(4) != 0}, {"crashReporting", row.Int(5) != 0},
                    {"started", row.Int(6)}, {"stopped", row.Int(7) ? nlohmann::json(row.Int(7)) : nlohmann::json()}});
        });
        return {200, {{"sessions", sessions}}};
    }
    // Handle sends only three paths here, so what remains is /v1/crashes.
    nlohmann::json reports = nlohmann::json::array();
    mStorage.Run([&](SqlTransaction& tx) {
        for (const SqlRow& row : tx.Exec("SELECT report_id, app_id, log, received_ms FROM crash_reports ORDER BY row_order"))
            reports.push_back({{"id", row.Text(0)}, {"app", row.Text(1)}, {"log", row.Text(2)}, {"received", row.Int(3)}});
    });
    return {200, {{"reports", reports}}};
}

nlohmann::json Collector::ReadEvents(Storage& storage, long long after, long long limit)
{
    // after is exclusive: with after 40 and limit 10 the page starts at the first order above 40
    // and holds at most ten events.
    nlohmann::json events = nlohmann::json::array();
    storage.Run([&](SqlTransaction& tx) {
        for (const SqlRow& row : tx.Exec("SELECT row_order, channel, session, client_seq, name, st1, st2, st3, l, v,"
                                         " user_id, data, body FROM analytics_events WHERE row_order > $1"
                                         " ORDER BY row_order LIMIT $2",
                 {after, limit})) {
            nlohmann::json data = nlohmann::json::parse(row.Text(11), nullptr, false);
            events.push_back({{"order", row.Int(0)}, {"channel", row.Text(1)}, {"session", row.Text(2)},
                {"seq", row.Int(3)}, {"n", row.Text(4)}, {"st1", row.Text(5)}, {"st2", row.Text(6)}, {"st3", row.Text(7)},
                {"l", row.Text(8)}, {"v", row.Text(9)}, {"user", row.Text(10)}, {"data", data}, {"body", row.Text(12)}});
        }
    });
    return events;
}

namespace {

// The event's map: 0 for the main map. Empty when the field is of a type the game never sends.
std::optional<long long> MapOf(const nlohmann::json& data)
{
    if (!data.is_object() || !data.contains("map"))
        return 0;
    const nlohmann::json& map = data["map"];
    if (map.is_number_integer())
        return map.get<long long>();
    // Digits sent as text are read too: "3" gives 3, while "-1" or an empty text gives nothing.
    // Nine digits stay within range for stoll.
    if (map.is_string()) {
        const std::string& text = map.get_ref<const std::string&>();
        if (!text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), ::isdigit))
            return std::stoll(text);
    }
    return std::nullopt;
}

// A win's moves left, sent as a text; empty when it is neither a text nor a number.
std::optional<double> MovesLeftOf(const nlohmann::json& data)
{
    // A win without the field counts as 0 moves left and so still enters the mean.
    if (!data.is_object() || !data.contains("MovesLeft"))
        return 0.0;
    const nlohmann::json& moves = data["MovesLeft"];
    if (moves.is_string())
        return std::strtod(moves.get_ref<const std::string&>().c_str(), nullptr);
    if (moves.is_number())
        return moves.get<double>();
    return std::nullopt;
}

} // namespace

// Counts in one pass over the stored events, in a map keyed by level so that rows come out in
// rising level order, then joins the bot figures by level. If the file at figuresPath cannot be
// opened, reading yields no lines and the rows go without bot columns. skipped, when not null,
// receives the count of events whose map or moves could not be read.
nlohmann::json LevelFunnel(Storage& storage, const std::string& figuresPath, long long* skipped)
{
    long long unreadable = 0;
    struct Level {
        long long starts = 0, wins = 0, losses = 0, quits = 0, boosters = 0;
        double movesLeftSum = 0;
    };
    std::map<long long, Level> levels;
    // Gives 0 for a text that is not a plain number; such events, and level 0 itself, are passed
    // over without being counted as unreadable.
    const auto levelOf = [](const std::string& text) -> long long {
        if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), ::isdigit))
            return 0;
        return std::stoll(text);
    };
    // The bonus location numbers its levels apart: only the main map's events count.
    storage.Run([&](SqlTransaction& tx) {
        for (const SqlRow& row : tx.Exec("SELECT name, st1, st3, data FROM analytics_events WHERE channel <> 'attribution'"
                                         " AND name IN ('LevelStart', 'LevelEnd', 'BoosterUsed') ORDER BY row_order")) {
            const long long level = levelOf(row.Text(2));
            if (level <= 0)
                continue;
            const nlohmann::json data = nlohmann::json::parse(row.Text(3), nullptr, false);
            const std::optional<long long> map = MapOf(data);
            const std::string name = row.Text(0), result = row.Text(1);
            // st1 carries the result of a LevelEnd: -1 is a quit, 0 a loss, and any other text a
            // win.
            const bool win = name == "LevelEnd" && result != "-1" && result != "0";
            // Only a win's moves are looked at, so an odd MovesLeft in a loss does not make that
            // event unreadable.
            const std::optional<double> moves = win ? MovesLeftOf(data) : std::optional<double>(0.0);
            if (!map || !moves) {
                ++unreadable;
                continue;
            }
            if (*map != 0)
                continue;
            // The entry is created only now, so a level whose events were all passed over gets no
            // row.
            Level& entry = levels[level];
            if (name == "LevelStart")
                ++entry.starts;
            else if (name == "BoosterUsed")
                ++entry.boosters;
            else if (result == "-1")
                ++entry.quits;
            else if (result == "0")
                ++entry.losses;
            else {
                ++entry.wins;
                entry.movesLeftSum += *moves;
            }
        }
    });
    if (skipped)
        *skipped = unreadable;
    std::map<long long, nlohmann::json> figures;
    std::ifstream in(figuresPath);
    // One JSON object per line; lines of another form are ignored, and of two lines for a level
    // the later one holds.
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json figure = nlohmann::json::parse(line, nullptr, false);
        if (figure.is_object() && figure.contains("level") && figure["level"].is_number_integer())
            figures[figure["level"].get<long long>()] = figure;
    }
    nlohmann::json funnel = nlohmann::json::array();
    for (const auto& [level, entry] : levels) {
        // Rates go by finished attempts, not by starts: 6 wins, 3 losses and 1 quit give 0.6. With
        // nothing finished, or no wins for the mean, the value is null instead of a division by
        // zero.
        const long long ended = entry.wins + entry.losses + entry.quits;
        nlohmann::json row = {{"level", level}, {"starts", entry.starts}, {"wins", entry.wins}, {"losses", entry.losses},
            {"quits", entry.quits}, {"boosters_used", entry.boosters},
            {"win_rate", ended ? nlohmann::json(static_cast<double>(entry.wins) / static_cast<double>(ended)) : nlohmann::json()},
            {"mean_moves_left", entry.wins ? nlohmann::json(entry.movesLeftSum / static_cast<double>(entry.wins)) : nlohmann::json()}};
        if (const auto figure = figures.find(level); figure != figures.end()) {
            row["bot_win_rate"] = figure->second.value("win_rate", nlohmann::json());
            const nlohmann::json moves = figure->second.value("moves_left", nlohmann::json::object());
            row["bot_mean_moves_left"] = moves.is_object() ? moves.value("mean", nlohmann::json()) : nlohmann::json();
        }
        funnel.push_back(row);
    }
    return funnel;
}

std::string FunnelTable(const nlohmann::json& funnel)
{
    std::ostringstream out;
    // A null becomes a dash; 0.6 as a percentage with one decimal becomes 60.0%.
    const auto number = [](const nlohmann::json& value, int decimals, bool percent) {
        if (!value.is_number())
            return std::string("-");
        std::ostringstream text;
        text << std::fixed << std::setprecision(decimals) << value.get<double>() * (percent ? 100 : 1) << (percent ? "%" : "");
        return text.str();
    };
    // setw applies to the next output only, so each column repeats its width; the widths here and
    // in the rows below have to match.
    out << std::left << std::setw(7) << "level" << std::right << std::setw(8) << "starts" << std::setw(7) << "wins"
        << std::setw(8) << "losses" << std::setw(7) << "quits" << std::setw(10) << "win rate" << std::setw(12)
        << "moves left" << std::setw(10) << "boosters" << std::setw(10) << "bot win" << std::setw(11) << "bot moves"
        << "\n";
    // Levels without figures lack the bot columns, so those are read with a null default; the
    // other keys are present in each row LevelFunnel makes.
    for (const auto& row : funnel)
        out << std::left << std::setw(7) << row["level"].get<long long>() << std::right << std::setw(8)
            << row["starts"].get<long long>() << std::setw(7) << row["wins"].get<long long>() << std::setw(8)
            << row["losses"].get<long long>() << std::setw(7) << row["quits"].get<long long>() << std::setw(10)
            << number(row["win_rate"], 1, true) << std::setw(12) << number(row["mean_moves_left"], 2, false)
            << std::setw(10) << row["boosters_used"].get<long long>() << std::setw(10)
            << number(row.value("bot_win_rate", nlohmann::json()), 1, true) << std::setw(11)
            << number(row.value("bot_mean_moves_left", nlohmann::json()), 2, false) << "\n";
    return out.str();
}

} // namespace gameserver
