#include "Common/AssetLoader/Asset.h"

#include "Common/AssetLoader/AssetEvent.h"
#include "engine/bitmap/Bitmap.h"

namespace {

std::uint32_t BigEndian(const std::string& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Width and height from a JPEG's frame header; false when none is found.
bool JpegSize(const std::string& bytes, std::uint32_t& width, std::uint32_t& height)
{
    std::size_t at = 2;
    while (at + 9 < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF)
            return false;
        const unsigned char marker = static_cast<unsigned char>(bytes[at + 1]);
        const std::uint32_t length = BigEndian(bytes, at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            height = BigEndian(bytes, at + 5, 2);
            width = BigEndian(bytes, at + 7, 2);
            return true;
        }
        at += 2 + length;
    }
    return false;
}

} // namespace

Asset::Asset(std::string keyIn, std::string srcIn, std::string type, int priorityIn, bool critical)
    : key(std::move(keyIn))
    , src(std::move(srcIn))
    , typeAssert(std::move(type))
    , priority(priorityIn)
    , mCritical(critical)
{
}

Asset::~Asset()
{
    mRequest.cancel();
}

std::string Asset::toString() const
{
    return "[ key:" + key + " priority:" + std::to_string(priority) + " critical:" + (mCritical ? "true" : "false") +
        " src:" + src + "]";
}

std::string Asset::PictureRefusal(const std::string& bytes)
{
    if (bytes.size() > MAX_PICTURE_BYTES)
        return "larger than " + std::to_string(MAX_PICTURE_BYTES) + " bytes";
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && bytes.compare(12, 4, "IHDR") == 0) {
        width = BigEndian(bytes, 16, 4);
        height = BigEndian(bytes, 20, 4);
    } else if (bytes.size() >= 4 && bytes.compare(0, 3, "\xff\xd8\xff") == 0) {
        if (!JpegSize(bytes, width, height))
            return "a JPEG without a frame header";
    } else {
        return "neither PNG nor JPEG";
    }
    if (width == 0 || height == 0 || width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE)
        return "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return {};
}

void Asset::load()
{
    if (isLoaded || isLoading)
        return;
    isLoading = true;
    isError = false;
    errorText.clear();
    std::weak_ptr<Asset> self = weak_from_this();
    engine::HttpRequest request;
    request.url = src;
    try {
        mRequest = engine::HttpClient::shared()->send(
            std::move(request),
            [self](const engine::HttpResponse& response) {
                if (const auto asset = self.lock())
                    asset->OnAnswer(response);
            },
            [self](double loaded, double total) {
                const auto asset = self.lock();
                if (!asset)
                    return;
                if (asset->bytesTotal == 0)
                    asset->bytesTotal = total;
                asset->bytesLoaded = loaded;
                AssetEvent event(AssetEvent::ASSET_LOADING_PROGRESS, asset);
                asset->dispatchEvent(event);
            });
    } catch (const std::exception&) {
        // Counts as loading all the same; no answer will come.
    }
}

void Asset::OnAnswer(const engine::HttpResponse& response)
{
    mRequest = {};
    if (!response.ok()) {
        Fail(response.completed() ? "status " + std::to_string(response.status) : response.error, false);
        return;
    }
    {
        AssetEvent init(AssetEvent::ASSET_LOADING_INIT, shared_from_this());
        dispatchEvent(init);
    }
    if (typeAssert == TYPE_MEDIA) {
        const std::string refusal = PictureRefusal(response.body);
        if (!refusal.empty()) {
            Fail("refused picture from " + src + ": " + refusal, false);
            return;
        }
        try {
            bitmap = std::make_shared<engine::Bitmap>(engine::Bitmap::decode(
                reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size(), src));
        } catch (const std::exception& error) {
            Fail(error.what(), false);
            return;
        }
    } else {
        text = response.body;
    }
    isLoaded = true;
    isLoading = false;
    AssetEvent complete(AssetEvent::ASSET_LOADING_COMPLETE, shared_from_this());
    dispatchEvent(complete);
}

void Asset::Fail(const std::string& why, bool security)
{
    errorText = why;
    isError = true;
    isLoading = false;
    ++FailCount;
    bytesLoaded = 0;
    bytesTotal = 0;
    AssetEvent failure(security ? AssetEvent::ASSET_LOADING_SECURITY_ERROR : AssetEvent::ASSET_LOADING_IO_ERROR,
        shared_from_this(), why);
    dispatchEvent(failure);
}
