/*
 * Builds the parts of a request that need more than an assignment: appended headers and a
 * URL-encoded form body.
 */
#include "engine/net/HttpRequest.h"

#include "engine/storage/PercentEncoding.h"

namespace engine {

void HttpRequest::addHeader(std::string name, std::string value)
{
    headers.emplace_back(std::move(name), std::move(value));
}

void HttpRequest::setForm(const std::vector<std::pair<std::string, std::string>>& fields)
{
    body.clear();
    for (const auto& [name, value] : fields) {
        // An empty body marks the first pair. Even a pair with empty name and value adds "=", so
        // later pairs still get their "&".
        if (!body.empty())
            body += '&';
        body += urlEncode(name);
        body += '=';
        body += urlEncode(value);
    }
    contentType = "application/x-www-form-urlencoded";
}

std::string HttpRequest::urlEncode(const std::string& text)
{
    // RFC 3986 unreserved characters stay as they are.
    return percentEncode(text, ".~");
}

} // namespace engine
