#pragma once

#include "engine/events/EventDispatcher.h"
#include "engine/net/HttpClient.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {
class Bitmap;
}

// One remote file: a picture (decoded into a bitmap whose pixels may be read) or a text.
// Pictures are taken only as PNG or JPEG, within a size cap.
class Asset : public engine::EventDispatcher, public std::enable_shared_from_this<Asset> {
public:
    static constexpr const char* TYPE_MEDIA = "TYPE_MEDIA";
    static constexpr const char* TYPE_TEXT = "TYPE_TEXT";
    static constexpr std::size_t MAX_PICTURE_BYTES = 4 * 1024 * 1024;
    static constexpr int MAX_PICTURE_SIDE = 2048;

    Asset(std::string key, std::string src, std::string typeAssert, int priority = 0, bool critical = true);
    ~Asset() override;

    // Starts an attempt; nothing while loaded or loading.
    void load();
    std::string toString() const;
    bool isCritical() const { return mCritical; }

    // Why bytes are not a picture we take, or "" when they are a PNG or JPEG within the cap.
    static std::string PictureRefusal(const std::string& bytes);

    std::string key;
    std::string src;
    std::string typeAssert;
    int priority = 0;
    std::shared_ptr<engine::Bitmap> bitmap; // TYPE_MEDIA data
    std::string text;                       // TYPE_TEXT data
    bool isLoaded = false;
    bool isLoading = false;
    bool isError = false;
    std::string errorText;
    int FailCount = 0;
    double bytesLoaded = 0;
    double bytesTotal = 0;

private:
    void OnAnswer(const engine::HttpResponse& response);
    void Fail(const std::string& why, bool security);

    bool mCritical;
    engine::HttpRequestHandle mRequest;
};
