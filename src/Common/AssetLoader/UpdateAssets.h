#pragma once

#include <string>

// Downloaded asset updates. A downloaded file replaces the packaged one at the same path.
class UpdateAssets {
public:
    // The downloaded override of a packaged path when one exists, else the path unchanged.
    // No update has been downloaded in this build, so every path stays as it is.
    static std::string getAssetUrl(const std::string& path) { return path; }
};
