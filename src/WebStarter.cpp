/*
 * Sets up the game as a web page would and keeps its stage fitted to the window. The constructor
 * fills in the global settings, creates the root and places it; from then on each resize event
 * runs SetStage again before the root's own OnResize. The two parameter readers are separate from
 * this and produce the map that the constructor takes. The application is held by reference and
 * has to outlive the starter.
 */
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
    // Set before the root is created, because other code chooses its behaviour by this flag:
    // SessionList uses cookies, and TokenGetter asks for no push token.
    ZestrelGame::SetIsMobile(false);
    // The page's entry hands the root the texts too, as the mobile one does.
    ZestrelGame::sTranslations = MobileStarter::LocaleTable(ResourceManager::AssetRoot() + "/Locales");
    // On the desktop the hosting page is the engine's stand-in, with cookies in memory.
    if (!engine::PageBridge::instance())
        engine::PageBridge::setInstance(std::make_shared<engine::DesktopPageBridge>());
    StartParams::Init(params);
    // The first call sets the stage and visible sizes before Create runs. The root does not exist
    // yet, so the second call is what positions and clips it.
    SetStage();
    ZestrelGame::SetRootClock(mApplication.rootClock());
    ZestrelGame::SetLifecycle(mApplication.lifecycleHandle());
    mRoot = ZestrelGame::Create();
    SetStage();
    mResizeListener = mApplication.stage()->addEventListener("resize", [this](engine::Event&) {
        SetStage();
        if (mRoot)
            mRoot->OnResize();
    });
    mApplication.stage()->addChild(mRoot);
}

WebStarter::~WebStarter()
{
    // The listener captures a bare pointer to this object and must not outlive it.
    mApplication.stage()->removeEventListener("resize", mResizeListener);
}

void WebStarter::SetStage()
{
    // The page's game keeps its size and shape; a window of another shape shows all of it
    // in the middle, with black bars beside or above it, as the page letterboxes.
    const auto& stage = mApplication.stage();
    const float gameWidth = CommonConstants::WEB_STAGE_WIDTH, gameHeight = CommonConstants::WEB_STAGE_HEIGHT;
    const engine::Rectangle& view = stage->viewPort();
    float width = gameWidth, height = gameHeight;
    // A view without an area keeps the game's own size and avoids dividing by zero.
    if (view.width > 0 && view.height > 0) {
        // Only one side grows, so the whole game stays in view. For a game of 800 by 600 in a view
        // of 1600 by 900, the aspect 1.78 exceeds 1.33: the stage becomes about 1067 by 600 and
        // the root moves right by about 133.
        const float aspect = view.width / view.height;
        if (aspect > gameWidth / gameHeight)
            width = gameHeight * aspect;
        else
            height = gameWidth / aspect;
    }
    stage->setStageSize(width, height);
    // The game is told its own size, without the bars.
    VisibleStage::Width(gameWidth);
    VisibleStage::Height(gameHeight);
    if (mRoot) {
        mRoot->setX((width - gameWidth) / 2);
        mRoot->setY((height - gameHeight) / 2);
        // Nothing of the game shows in the bars.
        mRoot->setClipRect(width != gameWidth || height != gameHeight
                ? std::optional<engine::Rectangle>(engine::Rectangle(0, 0, gameWidth, gameHeight))
                : std::nullopt);
    }
    ZestrelGame::SetScreenSize(static_cast<int>(view.width), static_cast<int>(view.height));
}

StartParams::Params WebStarter::ReadParams(const std::string& jsonFile, const std::vector<std::string>& pairs)
{
    StartParams::Params params;
    if (!jsonFile.empty()) {
        std::ifstream file(jsonFile);
        if (!file)
            throw std::invalid_argument("cannot read start parameters file " + jsonFile);
        // Parsing does not throw; invalid JSON gives a value that is no object and meets the same
        // error as a file holding, say, an array.
        const nlohmann::json object = nlohmann::json::parse(file, nullptr, false);
        if (!object.is_object())
            throw std::invalid_argument("start parameters file " + jsonFile + " does not hold a JSON object");
        params = ParamsFromJson(object);
    }
    for (const std::string& pair : pairs) {
        const auto equals = pair.find('=');
        if (equals == std::string::npos || equals == 0)
            throw std::invalid_argument("start parameter \"" + pair + "\" is not key=value");
        // Only the first equals sign splits: "a=b=c" gives a the value "b=c", and "a=" gives it an
        // empty text. A later pair replaces an earlier one with the same key.
        params[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    return params;
}

StartParams::Params WebStarter::ParamsFromJson(const nlohmann::json& object)
{
    StartParams::Params params;
    if (!object.is_object())
        return params;
    for (const auto& [key, value] : object.items()) {
        if (value.is_null())
            continue;
        // Strings are taken as they are, since dump would add quotes; 5 becomes "5" and true
        // becomes "true".
        params[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return params;
}
