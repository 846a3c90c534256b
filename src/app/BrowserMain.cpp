// The program in the browser: the web variant on the page's canvas, with the start
// parameters the page hands over. The frames run on the browser's animation frames after
// main returns, so what they use lives for the whole page.
#include "WebStarter.h"
#include "Common/Constants/CommonConstants.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioMixer.h"
#include "engine/bridge/WebPageBridge.h"
#include "engine/core/Log.h"
#include "engine/render/Gpu.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <string>

namespace {
std::unique_ptr<engine::Application> sApplication;
std::unique_ptr<WebStarter> sWeb;

// The page's query string and parameter block, merged by the page.
StartParams::Params PageParams(engine::PageBridge& page)
{
    try {
        return WebStarter::ParamsFromJson(page.call("ZGame.startParams"));
    } catch (const std::exception& error) {
        engine::Log::error(std::string("zestrel: no start parameters from the page: ") + error.what());
        return {};
    }
}
} // namespace

int main()
{
    try {
        // As the desktop program without --verbose: the informational lines cost the page's
        // console more than the start itself; developer builds keep them.
        if (!CommonConstants::DEVELOPER_BUILD && !engine::Log::debugRequested())
            engine::Log::setMinimumLevel(engine::Log::Level::Warning);
        const auto page = engine::WebPageBridge::create();
        engine::PageBridge::setInstance(page);
        engine::Application::Config config;
        config.width = 760;
        config.height = 650;
        // A hidden tab gets no animation frames anyway; the game keeps its state meanwhile.
        config.stopWhenDeactivated = false;
        sApplication = std::make_unique<engine::Application>(config);
        engine::AudioMixer::instance()->followLifecycle(sApplication->lifecycleHandle());
        sWeb = std::make_unique<WebStarter>(*sApplication, PageParams(*page));
        return sApplication->run();
    } catch (const std::exception& error) {
        engine::Log::error(std::string("zestrel: ") + error.what());
        // A browser without WebGL: the page says so in words, or it would stay dark.
        if (const auto page = engine::PageBridge::instance(); page && !engine::Gpu::instance().hasContext()) {
            try {
                page->call("ZGame.cannotDraw", nlohmann::json::array({error.what()}));
            } catch (const std::exception& unreachable) {
                engine::Log::error(std::string("zestrel: the page heard nothing of it: ") + unreachable.what());
            }
        }
        return 1;
    }
}
