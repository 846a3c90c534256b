#pragma once

#include "engine/net/HttpClient.h"

#include <memory>
#include <string>

namespace engine {

// A multipart/form-data POST (crash reports and the like): fields and files, then send().
class MultipartUpload {
public:
    explicit MultipartUpload(std::string url, std::shared_ptr<HttpClient> client = HttpClient::shared());

    MultipartUpload& addField(std::string name, std::string value);
    MultipartUpload& addFile(std::string name, std::string fileName, std::string data,
                             std::string contentType = "application/octet-stream", std::string transferEncoding = "");
    MultipartUpload& addHeader(std::string name, std::string value);
    MultipartUpload& setTimeout(double seconds);

    // Sends what was added; the upload object itself may be dropped right after.
    HttpRequestHandle send(HttpClient::Callback onDone, std::weak_ptr<const void> owner = {});

    const HttpRequest& request() const { return request_; }

private:
    std::shared_ptr<HttpClient> client_;
    HttpRequest request_;
};

} // namespace engine
