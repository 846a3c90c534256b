#include "GameRun.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/Utils/ServiceHooks.h"
#include "Controllers/PlatformUtility.h"
#include "LoadingScreens/MobileLoadingScreen.h"
#include "LoadingScreens/WebLoadingScreen.h"
#include "Menu/MapLoader.h"
#include "MobileStarter.h"
#include "Model/GameDates.h"
#include "WebStarter.h"
#include "ZestrelGame.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/storage/StorageDirectories.h"

#include "engine/app/AnswerPacing.h"
#include "engine/assets/AssetManager.h"
#include "engine/net/HttpClient.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <string>

namespace zestrel::play {

namespace {
std::filesystem::path& Output()
{
    static std::filesystem::path folder = ZESTREL_PLAY_OUTPUT_DIR;
    return folder;
}

std::filesystem::path StorageFolder()
{
    return Output() / "shell" / ("storage-" + std::to_string(::getpid()));
}

// Runs keep their records out of the user's own storage: one scratch folder per process,
// emptied when the process first starts a run, so records still carry over between the runs
// of one test (a restart) but never between tests.
void UseScratchStorage()
{
    static const bool emptied = [] {
        std::filesystem::remove_all(StorageFolder());
        return true;
    }();
    (void)emptied;
    engine::StorageDirectories::setApplicationStorageDirectory(StorageFolder());
}
} // namespace

void GameRun::SetOutputFolder(std::filesystem::path folder)
{
    Output() = std::move(folder);
}

const std::filesystem::path& GameRun::OutputFolder()
{
    return Output();
}

void GameRun::ForgetRecords()
{
    std::filesystem::remove_all(StorageFolder());
}

GameRun::GameRun(Variant variant, const std::string& device, int width, int height,
    const std::map<std::string, std::string>& webParams)
{
    // The designer switches are the host's, set before the run.
    const bool designer = ZestrelGame::IsLevelDesigner();
    const std::string designerLevel = ZestrelGame::GetLevelDesignerXML();
    auto designerReturn = ZestrelGame::LevelDesignerReturnFunc();
    ResetGameState();
    UseScratchStorage();
    ZestrelGame::SetIsLevelDesigner(designer);
    ZestrelGame::SetLevelDesignerXML(designerLevel);
    ZestrelGame::SetLevelDesignerReturnFunc(designerReturn);
    const auto profile = engine::DeviceProfile::named(device);
    engine::DeviceProfile::setCurrent(*profile);
    PlatformUtility::SetOSString(profile->osString());
    PlatformUtility::SetDeviceReader([p = *profile]() {
        return std::optional<PlatformUtility::DeviceProperties>(PlatformUtility::DeviceProperties{p.brand(), p.manufacturer()});
    });
    engine::Application::Config config;
    config.headless = true;
    config.width = width;
    config.height = height;
    mApplication = std::make_unique<engine::Application>(config);
    if (variant == Variant::Mobile)
        mMobile = std::make_unique<MobileStarter>(*mApplication);
    else
        mWeb = std::make_unique<WebStarter>(*mApplication, webParams);
}

GameRun::~GameRun()
{
    mMobile.reset();
    mWeb.reset();
    mApplication.reset();
    ResetGameState();
    engine::StorageDirectories::setApplicationStorageDirectory({});
}

void GameRun::ResetGameState()
{
    ZestrelGame::ResetForTests();
    ZestrelGame::SetIsLevelDesigner(false);
    ZestrelGame::SetLevelDesignerReturnFunc(nullptr);
    ZestrelGame::SetRootClock(nullptr);
    ZestrelGame::SetLifecycle(nullptr);
    MobileLoadingScreen::ForgetResources();
    WebLoadingScreen::ForgetResources();
    ServiceHooks::Reset();
    CommonParameters::CanUseBackButton(true);
    MenuParameters::force_update = false;
    MenuParameters::network_activity = false;
    MenuParameters::guest_loaded = false;
    MenuParameters::current_location_index = 0;
    MapLoader::SetMapIsLoading(false);
    GameDates::getInstance()->user.reset();
    GameDates::getInstance()->FirstTimeEnter = true;
}

void GameRun::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        const engine::AnswerPacing pacing;
        mApplication->frame(engine::Application::HEADLESS_STEP);
    }
}

bool GameRun::StepUntil(const std::function<bool()>& condition, int maxFrames)
{
    // Answers from the network and files decoded on the workers come in real time, which a
    // loaded machine stretches (a lost name lookup alone costs seconds): frames stepped while
    // a request or a load is out do not use up the budget, up to a minute of waiting.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int counted = 0; counted < maxFrames;) {
        if (condition())
            return true;
        const bool waiting = (engine::HttpClient::pendingEverywhere() > 0 || engine::AssetManager::loadingEverywhere() > 0) && std::chrono::steady_clock::now() < deadline;
        Step();
        if (waiting)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        else
            ++counted;
    }
    return condition();
}

std::string GameRun::Shot(const std::string& name) const
{
    const auto dir = Output() / "shell";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (name + ".png")).string();
    // A run that skips drawing its frames has no picture of this one yet: the stage is drawn
    // as it stands, which moves nothing in the game.
    if (!mApplication->drawing())
        mApplication->drawStill();
    mApplication->saveScreenshot(path);
    return path;
}

} // namespace zestrel::play
