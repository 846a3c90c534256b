#include "WebStarter.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Resources/ResourceManager.h"
#include "MobileStarter.h"
#include "ZestrelGame.h"
#include "engine/app/Application.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

WebStarter::WebStarter(engine::Application& application, const StartParams::Params& params)
    : mApplication(application)
{
    ZestrelGame::SetIsMobile(false);
    // The page's entry hands the root the texts too, as the mobile one does.
    ZestrelGame::sTranslations = MobileStarter::LocaleTable(ResourceManager::AssetRoot() + "/Locales");
    // On the desktop the hosting page is the engine's stand-in, with cookies in memory.
    if (!engine::PageBridge::instance())
        engine::PageBridge::setInstance(std::make_shared<engine::DesktopPageBridge>());
    StartParams::Init(params);
    SetStage();
    ZestrelGame::SetRootClock(mApplication.rootClock());
    ZestrelGame::SetLifecycle(mApplication.lifecycleHandle());
    mRoot = ZestrelGame::Create();
    mResizeListener = mApplication.stage()->addEventListener("resize", [this](engine::Event&) {
        SetStage();
        if (mRoot)
            mRoot->OnResize();
    });
    mApplication.stage()->addChild(mRoot);
}

WebStarter::~WebStarter()
{
    mApplication.stage()->removeEventListener("resize", mResizeListener);
}

void WebStarter::SetStage()
{
    // The page's stage keeps its size; the window shows all of it.
    const auto& stage = mApplication.stage();
    stage->setStageSize(CommonConstants::WEB_STAGE_WIDTH, CommonConstants::WEB_STAGE_HEIGHT);
    VisibleStage::Width(CommonConstants::WEB_STAGE_WIDTH);
    VisibleStage::Height(CommonConstants::WEB_STAGE_HEIGHT);
    ZestrelGame::SetScreenSize(static_cast<int>(stage->viewPort().width), static_cast<int>(stage->viewPort().height));
}

StartParams::Params WebStarter::ReadParams(const std::string& jsonFile, const std::vector<std::string>& pairs)
{
    StartParams::Params params;
    if (!jsonFile.empty()) {
        std::ifstream file(jsonFile);
        if (!file)
            throw std::invalid_argument("cannot read start parameters file " + jsonFile);
        const nlohmann::json object = nlohmann::json::parse(file, nullptr, false);
        if (!object.is_object())
            throw std::invalid_argument("start parameters file " + jsonFile + " does not hold a JSON object");
        for (const auto& [key, value] : object.items()) {
            if (value.is_null())
                continue;
            params[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    }
    for (const std::string& pair : pairs) {
        const auto equals = pair.find('=');
        if (equals == std::string::npos || equals == 0)
            throw std::invalid_argument("start parameter \"" + pair + "\" is not key=value");
        params[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    return params;
}
