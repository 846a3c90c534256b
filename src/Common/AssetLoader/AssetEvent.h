#pragma once

#include "engine/events/Event.h"

#include <memory>
#include <string>

class Asset;

// What happened to a remote asset; the asset is absent for the loader's final failure notice.
class AssetEvent : public engine::Event {
public:
    static constexpr const char* ASSET_LOADING_COMPLETE = "assetLoadingComplete";
    static constexpr const char* ASSET_LOADING_IO_ERROR = "assetLoadingIoError";
    static constexpr const char* ASSET_LOADING_PROGRESS = "assetLoadingProgress";
    static constexpr const char* ASSET_LOADING_SECURITY_ERROR = "assetLoadingSecurityError";
    static constexpr const char* ASSET_LOADING_INIT = "assetLoadingInit";

    AssetEvent(std::string type, std::shared_ptr<Asset> assetIn, std::string platformEvent = {})
        : engine::Event(std::move(type)), asset(std::move(assetIn)), event(std::move(platformEvent))
    {
    }

    std::shared_ptr<Asset> asset;
    // The platform's account of what caused it (an error text, for instance).
    std::string event;
};
