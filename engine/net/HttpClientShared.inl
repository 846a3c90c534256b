// The parts of HttpClient that both transports share: handles, registration, owners,
// cancelling, and handing out answers in completion order. Included by HttpClient.cpp
// (libcurl) and HttpClientWeb.cpp (the browser's fetch) once each has defined its Transfer.

namespace {
// Why a request cannot be sent at all, or empty.
std::string requestRefusal(const HttpRequest& r)
{
    if (r.method != "GET" && r.method != "POST" && r.method != "PUT" && r.method != "DELETE" && r.method != "HEAD")
        return "unsupported HTTP method \"" + r.method + "\" for " + r.url;
    if (r.url.rfind("http://", 0) != 0 && r.url.rfind("https://", 0) != 0)
        return "not an http or https address: \"" + r.url + "\"";
    for (const auto& [name, value] : r.headers)
        if (name.find_first_of(":\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
            return "invalid header \"" + name + "\" for " + r.url;
    return {};
}

// The connection key of an address: scheme, host and port, without case.
std::string hostKey(const std::string& url)
{
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos)
        return url;
    const std::string scheme = url.substr(0, schemeEnd);
    const auto start = schemeEnd + 3;
    const auto end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const auto at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    for (char& c : authority)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto bracket = authority.rfind(']');
    const auto colon = authority.rfind(':');
    if (colon == std::string::npos || (bracket != std::string::npos && colon < bracket))
        authority += scheme == "https" ? ":443" : ":80";
    return scheme + "://" + authority;
}
} // namespace

HttpRequestHandle HttpClient::send(HttpRequest request, Callback onDone, ProgressCallback onProgress)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->onDone = std::move(onDone);
    transfer->onProgress = std::move(onProgress);
    const std::uint64_t id = nextId_++;
    transfer->id = id;
    std::string why = requestRefusal(transfer->request);
    if (why.empty())
        why = admit(*transfer);
    if (why.empty()) {
        transfers_.emplace(id, std::move(transfer));
    } else {
        // Reported from the next poll like any other answer.
        transfer->response.error = why;
        finished_.push_back(std::move(transfer));
    }
    return HttpRequestHandle(weak_from_this(), id);
}

void HttpRequestHandle::cancel() const
{
    if (auto client = client_.lock())
        client->cancel(id_);
}

bool HttpRequestHandle::pending() const
{
    auto client = client_.lock();
    return client && client->pending(id_);
}

namespace {
std::vector<std::weak_ptr<HttpClient>>& LiveClients()
{
    static std::vector<std::weak_ptr<HttpClient>> clients;
    return clients;
}
} // namespace

std::shared_ptr<HttpClient> HttpClient::create()
{
    std::shared_ptr<HttpClient> client(new HttpClient());
    MainThreadPoll::add(client);
    auto& live = LiveClients();
    std::erase_if(live, [](const std::weak_ptr<HttpClient>& held) { return held.expired(); });
    live.push_back(client);
    return client;
}

std::size_t HttpClient::pendingEverywhere()
{
    std::size_t count = 0;
    for (const auto& held : LiveClients())
        if (const auto client = held.lock())
            count += client->pendingCount();
    return count;
}

std::shared_ptr<HttpClient> HttpClient::shared()
{
    static std::shared_ptr<HttpClient> client = create();
    MainThreadPoll::add(client); // again after a test cleared the registry; harmless otherwise
    return client;
}

HttpRequestHandle HttpClient::send(HttpRequest request, Callback onDone,
                                   std::weak_ptr<const void> owner, ProgressCallback onProgress)
{
    HttpRequestHandle handle = send(std::move(request), std::move(onDone), std::move(onProgress));
    auto it = transfers_.find(handle.id());
    Transfer* t = it != transfers_.end() ? it->second.get() : nullptr;
    if (!t)
        for (auto& f : finished_)
            if (f->id == handle.id())
                t = f.get();
    if (t) {
        t->owner = std::move(owner);
        t->hasOwner = true;
    }
    return handle;
}

void HttpClient::cancel(std::uint64_t id)
{
    if (auto it = transfers_.find(id); it != transfers_.end()) {
        release(*it->second);
        transfers_.erase(it);
        return;
    }
    for (auto& transfer : finished_)
        if (transfer->id == id)
            transfer->cancelled = true;
}

void HttpClient::cancelAll()
{
    for (auto& [id, transfer] : transfers_)
        release(*transfer);
    transfers_.clear();
    hosts_.clear();
    for (auto& transfer : finished_)
        transfer->cancelled = true;
}

bool HttpClient::pending(std::uint64_t id) const
{
    if (transfers_.count(id))
        return true;
    return std::any_of(finished_.begin(), finished_.end(),
                       [id](const auto& t) { return t->id == id && !t->cancelled; });
}

void HttpClient::dropOrphans()
{
    // Transfers whose owner is gone are dropped before they cost more.
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (it->second->ownerGone()) {
            release(*it->second);
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpClient::deliver()
{
    // Answers in completion order. A callback may send, cancel or delete its owner.
    for (std::size_t i = 0; i < finished_.size(); ++i) {
        Transfer& t = *finished_[i];
        if (t.cancelled || t.ownerGone())
            continue;
        if (t.onProgress && t.progress[2] != 0.0) {
            t.progress[2] = 0.0;
            ProgressCallback report = std::move(t.onProgress);
            report(t.progress[0], t.progress[1]);
            if (t.cancelled || t.ownerGone())
                continue;
        }
        t.cancelled = true; // delivered: no longer pending
        Callback onDone = std::move(t.onDone);
        if (onDone)
            onDone(t.response);
    }
    for (auto& t : finished_)
        release(*t);
    finished_.clear();
    startWaiting();
}

std::string HttpClient::admit(Transfer& transfer)
{
    HostQueue& host = hosts_[hostKey(transfer.request.url)];
    const auto ended = [this](std::uint64_t id) { return transfers_.count(id) == 0; };
    host.running.erase(std::remove_if(host.running.begin(), host.running.end(), ended), host.running.end());
    // Behind those already waiting, so that no request overtakes an earlier one.
    if (host.running.size() >= MAX_CONNECTIONS_PER_HOST || !host.waiting.empty()) {
        host.waiting.push_back(transfer.id);
        return {};
    }
    std::string why = start(transfer);
    if (why.empty())
        host.running.push_back(transfer.id);
    return why;
}

void HttpClient::startWaiting()
{
    // A redirect keeps the connection slot of the host it started on.
    const auto ended = [this](std::uint64_t id) { return transfers_.count(id) == 0; };
    for (auto it = hosts_.begin(); it != hosts_.end();) {
        HostQueue& host = it->second;
        host.running.erase(std::remove_if(host.running.begin(), host.running.end(), ended), host.running.end());
        while (host.running.size() < MAX_CONNECTIONS_PER_HOST && !host.waiting.empty()) {
            const std::uint64_t id = host.waiting.front();
            host.waiting.pop_front();
            auto waiting = transfers_.find(id);
            if (waiting == transfers_.end())
                continue; // cancelled while it waited
            const std::string why = start(*waiting->second);
            if (why.empty()) {
                host.running.push_back(id);
                continue;
            }
            // Answered from the next poll, like a request refused at once.
            release(*waiting->second);
            waiting->second->response.error = why;
            finished_.push_back(std::move(waiting->second));
            transfers_.erase(waiting);
        }
        if (host.running.empty() && host.waiting.empty())
            it = hosts_.erase(it);
        else
            ++it;
    }
}
