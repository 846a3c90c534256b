/*
 * Runs HTTP requests as libcurl easy handles on one multi handle, driven by poll(). start() turns
 * a request into a configured handle, and the curl callbacks record body, headers, connection
 * state and progress in its Transfer. When curl reports a transfer done, poll() either sends it on
 * through follow() or fills in the outcome and moves it from transfers_ to finished_. Progress
 * callbacks come after that and deliver() last, so a progress callback runs outside curl's own
 * calls.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/ScopedFlag.h"

#include <curl/curl.h>

#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
// What the body writer needs of its transfer.
struct BodySink {
    HttpResponse* response = nullptr;
    // 0 means no limit.
    std::size_t limit = 0;
    bool* tooLarge = nullptr;
};
} // namespace

// curl holds raw pointers into this object (response, sink, progress, errorBuffer, the request's
// body), so it must keep its address until release() has run. Holding it by unique_ptr ensures
// that, also when transfers_ rehashes or the transfer moves on to finished_.
struct HttpClient::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    HttpRequest request;
    HttpResponse response;
    Callback onDone;
    ProgressCallback onProgress;
    std::weak_ptr<const void> owner;
    // An expired weak_ptr looks like one that was never set, so this flag tells a request without
    // an owner from one whose owner is gone.
    bool hasOwner = false;
    bool cancelled = false;
    bool tooLarge = false;
    int redirects = 0;
    double progress[3] = {}; // loaded, total, changed-since-last-report flag
    char errorBuffer[CURL_ERROR_SIZE] = {};
    BodySink sink;

    bool ownerGone() const { return hasOwner && owner.expired(); }
};

namespace {

size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t n = size * count;
    // With a limit of 100 and 90 bytes held, 10 more still fit, while 11 make 101 and end the
    // transfer. The flag lets poll() tell this from other write errors.
    if (sink->limit > 0 && sink->response->body.size() + n > sink->limit) {
        *sink->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    sink->response->body.append(data, n);
    return n;
}

struct UrlParts {
    std::string scheme;
    std::string host;
};

// An address that curl cannot parse leaves both parts empty, and redirectRefusal() then refuses
// it, as an empty scheme is neither http nor https. The host is put in lower case because it is
// compared character by character.
UrlParts partsOf(const std::string& url)
{
    UrlParts parts;
    CURLU* handle = curl_url();
    if (handle && curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* value = nullptr;
        if (curl_url_get(handle, CURLUPART_SCHEME, &value, 0) == CURLUE_OK) {
            parts.scheme = value;
            curl_free(value);
        }
        if (curl_url_get(handle, CURLUPART_HOST, &value, 0) == CURLUE_OK) {
            parts.host = value;
            curl_free(value);
        }
    }
    curl_url_cleanup(handle);
    for (char& c : parts.host)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return parts;
}

// Why a redirect from one address to the next is refused, or empty.
std::string redirectRefusal(const HttpRequest& request, const std::string& next)
{
    // follow() overwrites request.url, so after several redirects this is the hop that just
    // answered, and each step is judged against the one before it.
    const UrlParts from = partsOf(request.url);
    const UrlParts to = partsOf(next);
    // From http a redirect may lead to http or https, from https only to https.
    if (to.scheme != "https" && (to.scheme != "http" || from.scheme == "https"))
        return "redirect from " + request.url + " to " + next + " leaves https";
    // The same host needs no entry in redirectHosts. Entries are matched exactly against a
    // lower-case host, so they must be in lower case themselves.
    if (to.host != from.host &&
        std::find(request.redirectHosts.begin(), request.redirectHosts.end(), to.host) == request.redirectHosts.end())
        return "redirect from " + request.url + " to " + next + " leaves the allowed hosts";
    return {};
}

constexpr int MAX_REDIRECTS = 5;

// curl passes each header line with its line ending, which has to come off the value: "
// text/html\r\n" becomes "text/html". Text of nothing but blanks gives an empty string.
std::string trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

size_t writeHeader(char* data, size_t size, size_t count, void* user)
{
    auto* response = static_cast<HttpResponse*>(user);
    const std::string_view line(data, size * count);
    // A new status line starts a new header block (after a redirect or a 100 Continue).
    if (line.rfind("HTTP/", 0) == 0) {
        response->headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        // Split at the first colon, so a value such as an address may contain more of them. A
        // header sent twice gives two entries, in the order received. The blank line that ends a
        // block has no colon and is passed over.
        response->headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return size * count;
}

// How far a transfer got, from what curl writes to the peer: a handshake's bytes mean the peer
// took the connection, the request's head that the request went out.
int onDebug(CURL*, curl_infotype type, char*, size_t, void* user)
{
    auto* response = static_cast<HttpResponse*>(user);
    if (type == CURLINFO_SSL_DATA_OUT || type == CURLINFO_HEADER_OUT || type == CURLINFO_DATA_OUT)
        response->connected = true;
    if (type == CURLINFO_HEADER_OUT)
        response->sent = true;
    return 0;
}

// Every connection attempt starts with a new socket: what an earlier attempt wrote (a kept
// connection found dead, then tried afresh) says nothing about this one.
curl_socket_t onOpenSocket(void* user, curlsocktype, curl_sockaddr* address)
{
    auto* response = static_cast<HttpResponse*>(user);
    response->connected = false;
    response->sent = false;
    // On failure this is -1, which curl takes as CURL_SOCKET_BAD, a failed connection attempt.
    return ::socket(address->family, address->socktype, address->protocol);
}

// curl also calls this when nothing has moved, so the flag goes up only when a number changed. The
// report itself waits for poll(), which lowers the flag again; several changes within one poll
// thus make one report. Returning 0 lets the transfer go on.
int onTransferInfo(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t)
{
    auto* progress = static_cast<double*>(user);
    if (progress[0] != static_cast<double>(dlNow) || progress[1] != static_cast<double>(dlTotal)) {
        progress[0] = static_cast<double>(dlNow);
        progress[1] = static_cast<double>(dlTotal);
        progress[2] = 1.0;
    }
    return 0;
}

} // namespace

#include "engine/net/HttpClientShared.inl"

double HttpClient::timeoutScaleFrom(const char* text)
{
    if (!text || !*text)
        return 1.0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // strtod stops at the first character it cannot use, so "2x" is turned down at the x and "abc"
    // at its start. The range test is negated so that "nan", which fails both comparisons, is
    // turned down too.
    if (*end != '\0' || !(value >= 1.0 && value <= 1000.0)) {
        Log::warning(std::string("ZESTREL_HTTP_TIMEOUT_SCALE must be a number from 1 to 1000, got \"") + text +
            "\"; requests keep their own time limits");
        return 1.0;
    }
    return value;
}

void HttpClient::setTimeoutScale(double scale)
{
    if (!(scale >= 1.0 && scale <= 1000.0))
        throw std::invalid_argument("HttpClient::setTimeoutScale - needs a number from 1 to 1000, got " + std::to_string(scale));
    timeoutScale_ = scale;
}

HttpClient::HttpClient()
{
    // A local static is initialised once for the process, however many clients are made.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        Log::error("HttpClient: libcurl failed to initialise");
    multi_ = curl_multi_init();
    // Read once for the process: the environment is the test run's, fixed before it starts.
    static const double processScale = timeoutScaleFrom(std::getenv("ZESTREL_HTTP_TIMEOUT_SCALE"));
    timeoutScale_ = processScale;
}

HttpClient::~HttpClient()
{
    // Easy handles must leave the multi handle before it is cleaned up. Requests still open here
    // end without their callback.
    for (auto& [id, transfer] : transfers_)
        release(*transfer);
    transfers_.clear();
    for (auto& transfer : finished_)
        release(*transfer);
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// On failure, what was made so far stays in the transfer, and release() frees it.
std::string HttpClient::start(Transfer& transfer)
{
    HttpRequest& r = transfer.request;

    CURL* easy = curl_easy_init();
    if (!easy)
        return "cannot create a transfer for " + r.url;
    transfer.easy = easy;
    // poll() finds its way from a finished easy handle back to the Transfer through this pointer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by poll(), which checks where each one leads.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A connection kept for a second is not used again: a server that closes idle ones (ours
    // after two) could close it just as a request goes out on it, and that request is lost.
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile_.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    transfer.sink = {&transfer.response, r.maxBodyBytes, &transfer.tooLarge};
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.sink);
    // This refuses an answer whose declared length is too long; writeBody() counts the bytes of
    // one that declares none.
    if (r.maxBodyBytes > 0)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, writeHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer.response);
    // The debug feed is read for how far a transfer got, nothing is logged.
    curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(easy, CURLOPT_DEBUGDATA, &transfer.response);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, onOpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &transfer.response);
    if (r.timeoutSeconds > 0) {
        // At least 1 ms, because curl reads 0 as no limit. Connecting gets at most 15 s times the
        // scale: a 60 s request at scale 2 has 120 s in all, 30 s of them to connect.
        const long ms = std::max(1L, static_cast<long>(r.timeoutSeconds * timeoutScale_ * 1000.0));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(ms, static_cast<long>(15000L * timeoutScale_)));
    }
    if (transfer.onProgress) {
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onTransferInfo);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.progress);
    }

    // POST and PUT count as having a body even when it is empty, so that they go out with a length
    // of 0.
    const bool hasBody = !r.body.empty() || !r.parts.empty() || r.method == "POST" || r.method == "PUT";
    if (!r.parts.empty()) {
        transfer.mime = curl_mime_init(easy);
        for (const MultipartPart& part : r.parts) {
            curl_mimepart* p = curl_mime_addpart(transfer.mime);
            curl_mime_name(p, part.name.c_str());
            curl_mime_data(p, part.data.data(), part.data.size());
            if (!part.fileName.empty())
                curl_mime_filename(p, part.fileName.c_str());
            if (!part.contentType.empty())
                curl_mime_type(p, part.contentType.c_str());
            if (!part.transferEncoding.empty())
                curl_mime_encoder(p, part.transferEncoding.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime);
    } else if (hasBody) {
        // The explicit size keeps a zero byte from ending the body early. curl reads the bytes in
        // place, so r.body must not change before release().
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
    }
    // Setting a body made the handle a POST, so the method is corrected afterwards. CUSTOMREQUEST
    // replaces just the method word, which is how PUT, or a GET with a body, uses the same upload.
    // NOBODY makes a HEAD and keeps curl from waiting for a body.
    if (r.method == "HEAD")
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    else if (r.method == "PUT" || r.method == "DELETE")
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    else if (r.method == "GET" && hasBody)
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "GET");

    // No "Expect: 100-continue" round trip: servers rarely need it and it costs a second.
    transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    // For a multipart body curl writes this header itself, with the boundary it chose.
    if (!r.contentType.empty() && r.parts.empty())
        transfer.headerList =
            curl_slist_append(transfer.headerList, ("Content-Type: " + r.contentType).c_str());
    for (const auto& [name, value] : r.headers) {
        // "Name;" is curl's way of sending a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
    }
    // curl keeps the pointer and makes no copy, so the list lives in the transfer until release().
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK)
        return "cannot start the transfer for " + r.url;
    return {};
}

std::string HttpClient::follow(Transfer& transfer, const std::string& next, int status)
{
    // The old handle goes first, since it points into the request and response that change below.
    release(transfer);
    HttpRequest& r = transfer.request;
    r.url = next;
    // As browsers do: a 303, and a 301 or 302 after a POST, go on as a GET without the body.
    if (status == 303 || ((status == 301 || status == 302) && r.method == "POST")) {
        // A POST answered with 302 goes on as a GET, one answered with 307 or 308 is sent again
        // with its body, and a PUT answered with 302 stays a PUT.
        r.method = "GET";
        r.body.clear();
        r.parts.clear();
    }
    transfer.response = HttpResponse{};
    // Otherwise a later failure without a message of its own would show the text of the previous
    // hop.
    transfer.errorBuffer[0] = '\0';
    ++transfer.redirects;
    return start(transfer);
}

// The easy handle goes before the form and header list it refers to, and it leaves the multi
// handle before it is freed. Cleared pointers make a second call harmless, which matters when
// follow() has released a transfer, failed to restart it, and poll() releases it again.
void HttpClient::release(Transfer& transfer)
{
    if (transfer.easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }
    if (transfer.mime) {
        curl_mime_free(transfer.mime);
        transfer.mime = nullptr;
    }
    if (transfer.headerList) {
        curl_slist_free_all(transfer.headerList);
        transfer.headerList = nullptr;
    }
}

void HttpClient::poll()
{
    // Re-entry (a callback driving the poll) would deliver answers out of order.
    if (polling_)
        return;
    // Held before the flag, so that a callback that drops the last other owner cannot
    // free the client before the flag is lowered.
    auto self = shared_from_this();
    const ScopedFlag guard(polling_);

    dropOrphans();

    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    // This does not wait for the network: transfers advance as far as they can now and go on at
    // the next poll.
    if (!transfers_.empty())
        curl_multi_perform(multi, &running);

    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        Transfer* done = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &done);
        if (!done)
            continue;
        // Taken out now, because msg is no longer valid once release() has removed the handle.
        const CURLcode result = msg->data.result;
        long status = 0;
        curl_easy_getinfo(done->easy, CURLINFO_RESPONSE_CODE, &status);
        HttpResponse& response = done->response;
        response.status = static_cast<int>(status);
        // A completed transfer proves that the request went out, whatever the debug feed showed,
        // and a request that went out implies a connection.
        response.sent = response.sent || result == CURLE_OK;
        response.connected = response.connected || response.sent;
        if (result == CURLE_OK && (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)) {
            char* location = nullptr;
            curl_easy_getinfo(done->easy, CURLINFO_REDIRECT_URL, &location);
            // A redirect status without a Location is no error: it reaches the caller as an
            // ordinary answer.
            if (location) {
                // A copy, because curl's string belongs to the easy handle that follow() frees.
                const std::string next = location;
                std::string why = redirectRefusal(done->request, next);
                // The count rises with each hop followed, so five redirects are followed and a
                // sixth is refused.
                if (why.empty() && done->redirects >= MAX_REDIRECTS)
                    why = "too many redirects from " + done->request.url;
                if (why.empty()) {
                    // On success the transfer stays in transfers_ under its id with a fresh
                    // handle, so the steps that finish it are skipped. A reason, from here or from
                    // the checks above, makes the redirect the final answer, as an error.
                    why = follow(*done, next, static_cast<int>(status));
                    if (why.empty())
                        continue;
                }
                response.body.clear();
                response.error = done->request.method + " " + done->request.url + " failed: " + why;
            }
        } else if (done->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response.body.clear();
            response.body.shrink_to_fit();
            response.error = done->request.method + " " + done->request.url + " failed: the answer is longer than " +
                std::to_string(done->request.maxBodyBytes) + " bytes";
        } else if (result != CURLE_OK) {
            response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
            // curl's own message for this transfer says more than the general text for the code,
            // but it may be empty.
            const char* detail = done->errorBuffer[0] ? done->errorBuffer : curl_easy_strerror(result);
            response.error = done->request.method + " " + done->request.url + " failed: " + detail;
        }
        auto it = transfers_.find(done->id);
        if (it != transfers_.end()) {
            // The callback is not called here; the transfer is only set aside, so that user code
            // cannot change transfers_ or the multi handle while messages are being read.
            release(*it->second);
            finished_.push_back(std::move(it->second));
            transfers_.erase(it);
        }
    }

    // Progress reports of transfers still running.
    if (!transfers_.empty()) {
        // Ids are gathered first because a report may send or cancel requests, which would upset a
        // walk over transfers_. Each id is then looked up again, as an earlier report may have
        // removed it.
        progressIds_.clear();
        for (auto& [id, transfer] : transfers_)
            if (transfer->onProgress && transfer->progress[2] != 0.0)
                progressIds_.push_back(id);
        for (std::uint64_t id : progressIds_) {
            auto it = transfers_.find(id);
            if (it == transfers_.end() || it->second->ownerGone())
                continue;
            Transfer& t = *it->second;
            // Lowered before the report, so that the next change counts as new. The total is 0 as
            // long as curl does not know the length.
            t.progress[2] = 0.0;
            ProgressCallback report = t.onProgress; // the transfer may be cancelled inside
            report(t.progress[0], t.progress[1]);
        }
    }

    deliver();
}

} // namespace engine
