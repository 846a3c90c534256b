#pragma once

#include "Common/GameOptions/StartParams.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Application;
}
class ZestrelGame;

// The web variant's entry: the root with IsMobile false, on a stage of the web size, with
// the start parameters a hosting page hands over.
class WebStarter {
public:
    WebStarter(engine::Application& application, const StartParams::Params& params);
    ~WebStarter();
    WebStarter(const WebStarter&) = delete;
    WebStarter& operator=(const WebStarter&) = delete;

    const std::shared_ptr<ZestrelGame>& Root() const { return mRoot; }

    // Page parameters from a JSON object file (null values count as absent; other values
    // as their text) and "key=value" pairs, the pairs winning. Throws
    // std::invalid_argument naming the file or pair that is wrong.
    static StartParams::Params ReadParams(const std::string& jsonFile, const std::vector<std::string>& pairs);
    // The same from a JSON object the page handed over; anything else gives no parameters.
    static StartParams::Params ParamsFromJson(const nlohmann::json& object);

private:
    void SetStage();

    engine::Application& mApplication;
    std::shared_ptr<ZestrelGame> mRoot;
    std::uint64_t mResizeListener = 0;
};
