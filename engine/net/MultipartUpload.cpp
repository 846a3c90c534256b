/*
 * Gathers a form's fields and files into one POST request through chained calls, then passes it to
 * the client, which builds the multipart body from the parts.
 */
#include "engine/net/MultipartUpload.h"

namespace engine {

MultipartUpload::MultipartUpload(std::string url, std::shared_ptr<HttpClient> client)
    : client_(std::move(client))
{
    request_.method = "POST";
    request_.url = std::move(url);
}

MultipartUpload& MultipartUpload::addField(std::string name, std::string value)
{
    request_.parts.push_back({std::move(name), std::move(value), {}, {}, {}});
    return *this;
}

MultipartUpload& MultipartUpload::addFile(std::string name, std::string fileName, std::string data,
                                          std::string contentType, std::string transferEncoding)
{
    request_.parts.push_back(
        {std::move(name), std::move(data), std::move(fileName), std::move(contentType), std::move(transferEncoding)});
    return *this;
}

MultipartUpload& MultipartUpload::addHeader(std::string name, std::string value)
{
    request_.addHeader(std::move(name), std::move(value));
    return *this;
}

MultipartUpload& MultipartUpload::setTimeout(double seconds)
{
    request_.timeoutSeconds = seconds;
    return *this;
}

HttpRequestHandle MultipartUpload::send(HttpClient::Callback onDone, std::weak_ptr<const void> owner)
{
    const std::weak_ptr<const void> none;
    // Tells an owner that was never given from one that has already died, which expired() can't
    // do. Only a weak_ptr that never had an object ranks equal to an empty one, so a dead owner is
    // still passed on as an owner.
    const bool noOwner = !owner.owner_before(none) && !none.owner_before(owner);
    if (noOwner)
        return client_->send(request_, std::move(onDone));
    return client_->send(request_, std::move(onDone), std::move(owner));
}

} // namespace engine
