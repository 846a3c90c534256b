#include "engine/net/HttpRequest.h"

namespace engine {

void HttpRequest::addHeader(std::string name, std::string value)
{
    headers.emplace_back(std::move(name), std::move(value));
}

void HttpRequest::setForm(const std::vector<std::pair<std::string, std::string>>& fields)
{
    body.clear();
    for (const auto& [name, value] : fields) {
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
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace engine
