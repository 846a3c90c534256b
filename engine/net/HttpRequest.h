#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One part of a multipart/form-data body: a plain field, or a file with a file name.
struct MultipartPart {
    std::string name;
    std::string data;
    std::string fileName;    // empty for a plain field
    std::string contentType; // empty: the library's default for the part
    std::string transferEncoding; // sent as the part's Content-Transfer-Encoding when not empty
};

// What to send. The body is raw bytes; setForm() fills it URL-encoded.
struct HttpRequest {
    std::string method = "GET"; // GET, PUT, POST, DELETE (HEAD for probes)
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType;   // sent as Content-Type when not empty
    std::vector<MultipartPart> parts; // when not empty, the body is multipart/form-data
    double timeoutSeconds = 30.0;     // whole transfer; 0 means no limit
    // An answer body longer than this fails the request, no body kept (0: no limit).
    std::size_t maxBodyBytes = std::size_t{256} << 20;
    // Hosts a redirect may lead to besides the request's own. A redirect that leaves these,
    // or leaves https for plain http, fails the request.
    std::vector<std::string> redirectHosts;

    void addHeader(std::string name, std::string value);
    // Replaces the body with name=value pairs in application/x-www-form-urlencoded.
    void setForm(const std::vector<std::pair<std::string, std::string>>& fields);

    static std::string urlEncode(const std::string& text);
};

} // namespace engine
