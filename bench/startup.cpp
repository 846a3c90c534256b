// Start-up and page switches, headless, each variant in a fresh process: the whole process's
// CPU (every thread) until the start page shows and until the map shows, the longest
// frame on the way (main-thread CPU), the longest frame entering level 1 from the map and
// returning to it, and the texture storage alive on the map and in the level.
//   bench_startup                 both variants, one child process each
//   bench_startup mobile|web      one variant in this process (for callgrind)
//   bench_startup web --textures  also lists the textures alive on the map and in the level
//   bench_startup web --frames    also lists every frame over 16 ms (main-thread CPU)
//   bench_startup mobile --start-page   stops once the start page shows (for profilers)
//   bench_startup mobile --shots DIR    seeded, and saves the start page, the map, level 1
//                                        and the map again as PNGs in DIR, a second after each
//                                        showed, so that two builds can be compared pixel by pixel
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Controllers/GameFlow.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "LoadingScreens/LoadingScreenBase.h"
#include "Loader.h"
#include "Menu/MapLoader.h"
#include "Menu/MapPage.h"
#include "Menu/MapPage/Map.h"
#include "Menu/Menu.h"
#include "Common/Utils/RandomSource.h"
#include "Model/GameDates.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"
#include "engine/render/Gpu.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "levelplay/GameRun.h"

#include <GLES2/gl2.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using zestrel::play::GameRun;

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

bool PageShown(int page)
{
    ZestrelGame* root = ZestrelGame::Instance();
    if (!root || root->CurrentPage() != page || !root->PageLoader() || root->Fade()->IsFading())
        return false;
    const auto screen = std::static_pointer_cast<LoadingScreenBase>(root->PageLoader()->LoadingScreen());
    return !screen || !screen->IsShown();
}

bool MapShown()
{
    const auto menu = ZestrelGame::MenuInstance();
    if (!PageShown(ZestrelGame::MENU_PAGE) || !menu || !menu->HasMapPage() || !menu->GetMapPage()->Attached())
        return false;
    const auto map = menu->GetMapPage()->mMapPageContent->MapInstance();
    return map && map->HasTiles() && !MapLoader::MapIsLoading();
}

bool LevelAtRest()
{
    const auto field = GamePlay::LevelFieldInstance();
    return PageShown(ZestrelGame::GAMEPLAY_PAGE) && field && ZestrelGame::Instance()->GameCanBeTouchable() &&
           field->LevelFlowInstance()->IsAtRest();
}

bool sListFrames = false;
double sDrawingMs = 0; // main-thread CPU that finishing the measured frames took

// Steps until the condition holds, keeping the longest frame's main-thread CPU: the frame's
// update and draw calls, and apart from that the same frame with Mesa's drawing of it.
// The offscreen surface's swap flushes nothing, so without a finish Mesa would draw dozens
// of frames at once whenever its queue fills, in whichever frame that happens to be; a GPU
// draws them off the main thread. Frames stepped outside are finished before the first.
struct Stepper {
    GameRun& run;
    double longestMs = 0;
    int longestAt = 0;
    double longestDrawnMs = 0;
    int longestDrawnAt = 0;
    int frames = 0;

    bool Until(const std::function<bool()>& condition, int maxFrames = 1800)
    {
        glFinish();
        for (int i = 0; i < maxFrames; ++i) {
            if (condition())
                return true;
            const double start = ThreadCpuMs();
            run.Step();
            const double stepped = ThreadCpuMs();
            glFinish();
            const double spent = stepped - start;
            const double drawn = ThreadCpuMs() - start;
            sDrawingMs += drawn - spent;
            ++frames;
            if (sListFrames && spent > 16) {
                const auto& last = engine::Gpu::instance().renderer().lastFrame();
                std::printf("         frame %4d: %6.1f ms, %6.1f ms drawn (wall: update %.1f ms, render %.1f ms; %d draws)\n",
                            frames, spent, drawn, last.updateSeconds * 1e3, last.renderSeconds * 1e3, last.drawCalls);
            }
            if (spent > longestMs) {
                longestMs = spent;
                longestAt = frames;
            }
            if (drawn > longestDrawnMs) {
                longestDrawnMs = drawn;
                longestDrawnAt = frames;
            }
        }
        return condition();
    }
    void Restart()
    {
        longestMs = longestDrawnMs = 0;
        longestAt = longestDrawnAt = frames = 0;
    }
    void Report(const char* variant, const char* what) const
    {
        std::printf("%-6s %s%d frames, longest frame %.1f ms (frame %d), %.1f ms drawn (frame %d)\n", variant, what, frames,
                    longestMs, longestAt, longestDrawnMs, longestDrawnAt);
    }
};

// The whole process's CPU so far, and the same without what finishing the frames cost: the
// part a GPU does elsewhere.
void ReportProcessCpu(const char* variant, const char* what)
{
    const double total = ProcessCpuSeconds();
    std::printf("%-6s %s%.3f s process CPU, %.3f s without Mesa's drawing\n", variant, what, total, total - sDrawingMs / 1e3);
}

double TextureMiB() { return double(engine::Gpu::instance().textureBytes()) / (1024.0 * 1024.0); }

bool sListTextures = false;
bool sStartPageOnly = false;
std::string sShotsFolder;

// Steps a second on and saves the frame; the steps change the figures that follow, so the
// run is for looking only.
void Shoot(GameRun& run, const std::string& variant, const std::string& what)
{
    if (sShotsFolder.empty())
        return;
    run.Step(60);
    std::filesystem::create_directories(sShotsFolder);
    std::filesystem::copy_file(run.Shot(variant + "-" + what), std::filesystem::path(sShotsFolder) / (variant + "-" + what + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
}

// Each texture alive, largest first: what a memory figure is made of.
void ListTextures(const std::string& variant)
{
    if (!sListTextures)
        return;
    auto textures = engine::Gpu::instance().liveTextures();
    std::sort(textures.begin(), textures.end(),
              [](const auto& a, const auto& b) { return a->storageBytes() > b->storageBytes(); });
    for (const auto& texture : textures)
        if (texture->storageBytes())
            std::printf("%-6s   %6.2f MiB %5.0fx%-5.0f%s %s\n", variant.c_str(),
                        double(texture->storageBytes()) / (1024.0 * 1024.0), texture->nativeWidth(),
                        texture->nativeHeight(), texture->hasMipLevels() ? " mips" : "     ",
                        texture->source().c_str());
}

void Fail(const char* variant, const char* what)
{
    std::printf("%s: %s\n", variant, what);
    std::fflush(stdout);
    std::_Exit(1);
}

int RunVariant(const std::string& variant)
{
    const bool web = variant == "web";
    GameRun::SetOutputFolder(std::filesystem::temp_directory_path() / ("zestrel-bench-startup-" + std::to_string(getpid())));
    GameRun::ForgetRecords();
    if (!sShotsFolder.empty())
        RandomSource::Seed(7);
    int result = 0;
    {
        GameRun run(web ? GameRun::Variant::Web : GameRun::Variant::Mobile, "android", web ? 760 : 640, web ? 650 : 1136);
        Stepper step{run};
        if (!step.Until([] { return PageShown(ZestrelGame::MENU_PAGE) && ZestrelGame::MenuInstance(); }))
            Fail(variant.c_str(), "the first page did not show");
        ReportProcessCpu(variant.c_str(), "start page: ");
        step.Report(variant.c_str(), "start page: ");
        if (sStartPageOnly) {
            std::fflush(stdout);
            std::_Exit(0);
        }
        Shoot(run, variant, "start");
        // A returning guest with level 2 open and no server: the map opens from the play button.
        const auto& model = GameDates::getInstance();
        if (!model->user) {
            model->user = std::make_shared<User>();
            model->user->user_id = "guest-1";
        }
        model->user->life = GameDates::FULL_LIVES;
        model->server = nullptr;
        model->user->level = 1;
        model->user->SetScores(std::vector<LevelConf>{LevelConf{1000, 3}, LevelConf{}});
        model->FirstTimeEnter = false;
        ZestrelGame::CommonParametersInstance()->UserEnteredAtLeastOnceInGamePlay(true);
        MenuParameters::guest_loaded = true;
        if (!web)
            ZestrelGame::MenuInstance()->OnMainPagePlayTriggered();
        if (!step.Until(MapShown))
            Fail(variant.c_str(), "the map did not show");
        ReportProcessCpu(variant.c_str(), "map:        ");
        step.Report(variant.c_str(), "map:        ");
        run.Step(120);
        if (const auto popups = ZestrelGame::PopupsManagerInstance(); popups && popups->HavePopupsInProgress())
            popups->HideAllPopups();
        run.Step(60);
        std::printf("%-6s textures on the map: %.1f MiB\n", variant.c_str(), TextureMiB());
        ListTextures(variant);
        Shoot(run, variant, "map");

        step.Restart();
        ZestrelGame::GameFlowInstance()->EnterLevel(1);
        if (!step.Until(LevelAtRest))
            Fail(variant.c_str(), "level 1 did not come to rest");
        step.Report(variant.c_str(), "entering level 1: ");
        run.Step(60);
        std::printf("%-6s textures in level 1: %.1f MiB\n", variant.c_str(), TextureMiB());
        ListTextures(variant);
        Shoot(run, variant, "level1");

        step.Restart();
        GamePlay::LevelExitHandlerInstance()->LeaveToMenu();
        if (!step.Until(MapShown))
            Fail(variant.c_str(), "the map did not come back");
        step.Report(variant.c_str(), "back to the map: ");
        Shoot(run, variant, "back");
    }
    std::filesystem::remove_all(GameRun::OutputFolder());
    std::fflush(stdout);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Mesa draws on the main thread, so a frame's CPU is all there.
    ::setenv("LP_NUM_THREADS", "0", 0);
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        sListTextures = sListTextures || argument == "--textures";
        sListFrames = sListFrames || argument == "--frames";
        sStartPageOnly = sStartPageOnly || argument == "--start-page";
        if (argument == "--shots" && i + 1 < argc)
            sShotsFolder = argv[++i];
    }
    if (argc > 1)
        return RunVariant(argv[1]);
    int failures = 0;
    for (const char* variant : {"mobile", "web"}) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0)
            std::_Exit(RunVariant(variant));
        int status = 0;
        waitpid(child, &status, 0);
        failures += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return failures == 0 ? 0 : 1;
}
