/*
 * Runs the client's requests through the browser's fetch and brings the answers back on the main
 * loop. start() hands a transfer to the page under its id; the page keeps an entry in its live map
 * and, once the fetch has ended well or badly, puts the id on its done list. poll() takes ids off
 * that list, copies status, headers and body into the transfer, moves it to finished_ and ends by
 * calling deliver(). release() is the other way out: it aborts the fetch and drops the page's
 * entry.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/ScopedFlag.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>

// The browser's fetch does the transfers; the page keeps each answer until the main loop's
// poll takes it, so answers arrive on the game's frame as with the desktop client.
// clang-format off
EM_JS(void, zestrel_http_start, (double id, const char* method, const char* url, const char* headers,
                                 const void* body, int bodyLength, double timeoutMs), {
    const state = Module.zestrelHttp = Module.zestrelHttp || { live: new Map(), done: [] };
    const request = { controller: new AbortController(), loaded: 0, total: 0, progressChanged: false,
                      status: 0, headers: "", body: null, error: "", timedOut: false };
    state.live.set(id, request);
    const verb = UTF8ToString(method);
    const address = UTF8ToString(url);
    const init = { method: verb, headers: JSON.parse(UTF8ToString(headers)), signal: request.controller.signal,
                   redirect: "follow", credentials: "same-origin" };
    if (bodyLength > 0 || verb === "POST" || verb === "PUT")
        init.body = HEAPU8.slice(body, body + bodyLength);
    let timer = 0;
    if (timeoutMs > 0)
        timer = setTimeout(() => { request.timedOut = true; request.controller.abort(); }, timeoutMs);
    const finish = (error) => {
        clearTimeout(timer);
        if (!state.live.has(id))
            return;
        request.error = error;
        state.done.push(id);
    };
    fetch(address, init).then(async (response) => {
        request.status = response.status;
        const lines = [];
        response.headers.forEach((value, name) => lines.push([name, value]));
        request.headers = JSON.stringify(lines);
        request.total = Number(response.headers.get("content-length")) || 0;
        const chunks = [];
        // Read to its end even for a HEAD, whose body is empty: the browser cancels an answer
        // left unread and lists the request as failed.
        if (response.body) {
            const reader = response.body.getReader();
            for (;;) {
                const { done, value } = await reader.read();
                if (done)
                    break;
                chunks.push(value);
                // Counts the bytes as fetch hands them over, after any content decoding, so it can
                // pass the content-length kept in total. It is also the exact size of the joined
                // array below.
                request.loaded += value.length;
                request.progressChanged = true;
            }
        }
        const all = new Uint8Array(request.loaded);
        let at = 0;
        for (const chunk of chunks) {
            // Chunks of 3 and 5 bytes land at offsets 0 and 3 of an 8-byte array.
            all.set(chunk, at);
            at += chunk.length;
        }
        request.body = all;
        finish("");
    }).catch((error) => {
        finish(request.timedOut ? "timed out" : String(error && error.message || error));
    });
});

// Takes the oldest finished id off the queue, or gives 0 when none waits, so 0 can't serve as a
// request id. The live entry stays until its body is taken or the request is aborted.
EM_JS(double, zestrel_http_next_done, (), {
    const state = Module.zestrelHttp;
    return state && state.done.length ? state.done.shift() : 0;
});

// The answer's parts: status, error text and header list (JSON) as one JSON text (malloc'd),
// the body copied into memory the caller allocated for zestrel_http_body_length bytes.
EM_JS(char*, zestrel_http_answer, (double id), {
    const request = Module.zestrelHttp.live.get(id);
    const text = JSON.stringify({ status: request.status, error: request.error, timedOut: request.timedOut,
                                  headers: request.headers ? JSON.parse(request.headers) : [] });
    return zestrelNewString(text);
});

// A fetch that failed has a null body and counts as 0 bytes.
EM_JS(int, zestrel_http_body_length, (double id), {
    const request = Module.zestrelHttp.live.get(id);
    return request && request.body ? request.body.length : 0;
});

// Must be the last call for an id: it deletes the live entry, with or without a body, and the
// answer and length are read from that entry.
EM_JS(void, zestrel_http_take_body, (double id, void* into), {
    const request = Module.zestrelHttp.live.get(id);
    if (request && request.body)
        HEAPU8.set(request.body, into);
    Module.zestrelHttp.live.delete(id);
});

// Reading clears the changed flag, so bytes that have been reported once are not reported again
// until more arrive. HEAPF64 is indexed in 8-byte elements, hence the shift: address 4096 is
// element 512. When it returns 0, neither output is written.
EM_JS(int, zestrel_http_progress, (double id, double* loaded, double* total), {
    const request = Module.zestrelHttp && Module.zestrelHttp.live.get(id);
    if (!request || !request.progressChanged)
        return 0;
    request.progressChanged = false;
    HEAPF64[loaded >> 3] = request.loaded;
    HEAPF64[total >> 3] = request.total;
    return 1;
});

// The entry goes before the abort: the aborted fetch still ends in finish(), which finds no live
// entry and so queues nothing. An id already queued is taken out too, so poll() won't see it.
EM_JS(void, zestrel_http_abort, (double id), {
    const state = Module.zestrelHttp;
    const request = state && state.live.get(id);
    if (!request)
        return;
    state.live.delete(id);
    const at = state.done.indexOf(id);
    if (at >= 0)
        state.done.splice(at, 1);
    request.controller.abort();
});
// clang-format on

namespace engine {

struct HttpClient::Transfer {
    // Crosses to the page as a double, which holds whole numbers exactly up to 2^53.
    std::uint64_t id = 0;
    HttpRequest request;
    HttpResponse response;
    Callback onDone;
    ProgressCallback onProgress;
    std::weak_ptr<const void> owner;
    bool hasOwner = false;
    bool cancelled = false;
    // True from start() until the page's entry has been taken or aborted; release() relies on it.
    bool inBrowser = false;
    double progress[3] = {}; // loaded, total, changed-since-last-report flag

    // hasOwner is needed because a weak_ptr that was never set also reads as expired; without it,
    // a transfer with no owner would count as orphaned.
    bool ownerGone() const { return hasOwner && owner.expired(); }
};

namespace {

// Keeps a quote inside a name from ending the quoted header value early: a"b becomes a%22b. All
// other bytes pass unchanged.
std::string quoted(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '"' ? std::string("%22") : std::string(1, c);
    return out;
}

// The browser sends a form's parts only from a FormData; building the body here keeps the
// bytes of every part exactly as given.
std::string multipartBody(const std::vector<MultipartPart>& parts, std::string& contentType)
{
    static std::mt19937_64 random(std::random_device{}());
    const std::string boundary = "----zestrel" + std::to_string(random());
    std::string body;
    // With boundary B, a field a holding 1 becomes --B, the Content-Disposition line, an empty
    // line, 1, and then the closing --B--, each line ended by CRLF.
    for (const MultipartPart& part : parts) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + quoted(part.name) + "\"";
        if (!part.fileName.empty())
            body += "; filename=\"" + quoted(part.fileName) + "\"";
        body += "\r\n";
        // A file without a type is sent as application/octet-stream; a plain field without one
        // gets no Content-Type line.
        if (!part.contentType.empty())
            body += "Content-Type: " + part.contentType + "\r\n";
        else if (!part.fileName.empty())
            body += "Content-Type: application/octet-stream\r\n";
        if (!part.transferEncoding.empty())
            body += "Content-Transfer-Encoding: " + part.transferEncoding + "\r\n";
        // The empty line ends the part's headers. The CRLF after the data belongs to the next
        // delimiter, not to the data.
        body += "\r\n" + part.data + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    contentType = "multipart/form-data; boundary=" + boundary;
    return body;
}

} // namespace

#include "engine/net/HttpClientShared.inl"

// The browser's requests keep their own limits.

HttpClient::HttpClient() = default;

HttpClient::~HttpClient()
{
    for (auto& [id, transfer] : transfers_)
        release(*transfer);
}

std::string HttpClient::start(Transfer& transfer)
{
    HttpRequest& r = transfer.request;

    nlohmann::json headers = nlohmann::json::object();
    std::string contentType = r.contentType;
    std::string body = r.body;
    // Parts win over r.body, and multipartBody replaces the content type as well, since the
    // receiver needs the boundary named in it.
    if (!r.parts.empty())
        body = multipartBody(r.parts, contentType);
    if (!contentType.empty())
        headers["Content-Type"] = contentType;
    for (const auto& [name, value] : r.headers) {
        // Runs after the content type is set, so a request header spelled Content-Type replaces
        // it. Of several headers with the same spelling, the last one is sent.
        headers[name] = value;
    }
    // The page decodes the strings and copies the body before this call returns, so the local
    // buffers may go out of scope afterwards. A timeout of 30 seconds goes over as 30000 ms; 0 or
    // less starts no timer.
    zestrel_http_start(static_cast<double>(transfer.id), r.method.c_str(), r.url.c_str(), headers.dump().c_str(),
        body.data(), static_cast<int>(body.size()), r.timeoutSeconds > 0 ? r.timeoutSeconds * 1000.0 : 0.0);
    transfer.inBrowser = true;
    return {};
}

// Clearing inBrowser makes a second call do nothing.
void HttpClient::release(Transfer& transfer)
{
    if (transfer.inBrowser) {
        zestrel_http_abort(static_cast<double>(transfer.id));
        transfer.inBrowser = false;
    }
}

void HttpClient::poll()
{
    if (polling_)
        return;
    // A callback may drop the last outside reference to this client, so poll() holds its own. It
    // is declared before guard so that guard is destroyed first, while polling_ still exists.
    auto self = shared_from_this();
    const ScopedFlag guard(polling_);

    dropOrphans();

    while (const double doneId = zestrel_http_next_done()) {
        const auto id = static_cast<std::uint64_t>(doneId);
        auto it = transfers_.find(id);
        if (it == transfers_.end()) {
            // The id has left the done list but its live entry remains; the abort removes that
            // entry.
            zestrel_http_abort(doneId);
            continue;
        }
        Transfer& t = *it->second;
        char* answerText = zestrel_http_answer(doneId);
        // With exceptions off, bad JSON gives a discarded value, which is no object and so ends in
        // the else branch below.
        const nlohmann::json answer = nlohmann::json::parse(answerText, nullptr, false);
        std::free(answerText);
        HttpResponse& response = t.response;
        // The body must have its full size before the page copies into it.
        response.body.resize(static_cast<std::size_t>(zestrel_http_body_length(doneId)));
        zestrel_http_take_body(doneId, response.body.data());
        t.inBrowser = false;
        if (answer.is_object()) {
            response.status = answer.value("status", 0);
            response.timedOut = answer.value("timedOut", false);
            const std::string error = answer.value("error", std::string());
            // Only a fetch that failed has error text. A 404 leaves error empty, so it counts as
            // completed.
            if (!error.empty())
                response.error = t.request.method + " " + t.request.url + " failed: " + error;
            // A fetch does not say how far it got: it may have reached the peer.
            response.connected = response.sent = true;
            for (const auto& pair : answer.value("headers", nlohmann::json::array()))
                if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
                    response.headers.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
        } else {
            response.error = t.request.method + " " + t.request.url + " failed: unreadable answer";
        }
        if (t.onProgress && response.completed()) {
            t.progress[0] = static_cast<double>(response.body.size());
            // Keeps the total from falling below the loaded count: a 500-byte body without a
            // content-length ends as 500 of 500, not 500 of 0.
            t.progress[1] = std::max(t.progress[1], t.progress[0]);
            t.progress[2] = 1.0;
        }
        finished_.push_back(std::move(it->second));
        transfers_.erase(it);
    }

    if (!transfers_.empty()) {
        // Ids are collected first and looked up again one by one, because a report may start or
        // cancel requests and so change transfers_ during the loop.
        progressIds_.clear();
        for (auto& [id, transfer] : transfers_)
            if (transfer->onProgress &&
                zestrel_http_progress(static_cast<double>(id), &transfer->progress[0], &transfer->progress[1]))
                progressIds_.push_back(id);
        for (std::uint64_t id : progressIds_) {
            auto it = transfers_.find(id);
            if (it == transfers_.end() || it->second->ownerGone())
                continue;
            Transfer& t = *it->second;
            // The copy keeps the function alive while it runs, even if the report removes its own
            // transfer.
            ProgressCallback report = t.onProgress;
            report(t.progress[0], t.progress[1]);
        }
    }

    deliver();
}

} // namespace engine
