#pragma once

#include "Controllers/PlatformConfig.h"

#include <memory>

// Chooses the platform's memory policy once, at construction.
class PlatformConfigController {
public:
    PlatformConfigController();
    const std::shared_ptr<PlatformConfig>& GetCurrentConfig() const { return mConfig; }

private:
    std::shared_ptr<PlatformConfig> mConfig;
};
