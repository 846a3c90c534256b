// Flings the world map across a whole world, headless, with its scenery and friends' piles
// (whose pictures come from a local picture host), and reports the median CPU time of a
// frame, the draw calls of a frame and the allocations of the frames in which the map
// coasts without input.
#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Menu/MainPage.h"
#include "Menu/MapLoader.h"
#include "Menu/MapPage.h"
#include "Menu/MapPage/Map.h"
#include "Menu/MapPage/MapElements/MovingSprite.h"
#include "Menu/Menu.h"
#include "MobileStarter.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"
#include "engine/app/Application.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/input/TouchProcessor.h"
#include "engine/render/Gpu.h"
#include "engine/render/Renderer.h"
#include "engine/storage/StorageDirectories.h"
#include "support/TestHttpServer.h"

#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <vector>

namespace {

// Null until the menu exists and has a map page, so it can be polled every frame; GetMapPage is
// reached only after HasMapPage has said yes.
std::shared_ptr<Map> TheMap()
{
    const auto menu = ZestrelGame::MenuInstance();
    return menu && menu->HasMapPage() ? menu->GetMapPage()->mMapPageContent->MapInstance() : nullptr;
}

// One small picture for every friend, as the social network's picture host would answer.
std::string PictureBytes()
{
    const auto file = std::filesystem::temp_directory_path() / "zestrel-bench-map" / "friend.png";
    std::filesystem::create_directories(file.parent_path());
    engine::Bitmap(50, 50, 0xFF3A7BE8u).savePng(file.string());
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Brings the game from launch to an open map with untimed frames, then times one frame per
// benchmark iteration while scripted touches keep the map moving.
void WorldMapFling(benchmark::State& state)
{
    // Declared before the server because the handler captures it by reference: locals are
    // destroyed in reverse order, so the bytes outlive the server that answers with them.
    const std::string picture = PictureBytes();
    testsupport::TestHttpServer pictures([&picture](const testsupport::TestHttpServer::Request&) {
        return testsupport::TestHttpServer::Response{200, {{"Content-Type", "image/png"}}, picture, 0};
    });
    GroupAvatarLoader::SetPictureHost(pictures.url(""));
    engine::StorageDirectories::setApplicationStorageDirectory(std::filesystem::temp_directory_path() / "zestrel-bench-map");
    engine::Application::Config config;
    config.headless = true;
    config.width = 640;
    config.height = 1136;
    engine::Application app(config);
    MobileStarter starter(app);
    // The step is the same for each frame, so the game time that passes does not depend on how
    // fast the machine runs; only the measured duration does.
    auto frame = [&app] { app.frame(engine::Application::HEADLESS_STEP); };
    for (int i = 0; i < 600 && !ZestrelGame::MenuInstance(); ++i)
        frame();
    const auto& model = GameDates::getInstance();
    if (!model->user) {
        model->user = std::make_shared<User>();
        model->user->user_id = "guest-1";
        model->user->life = GameDates::FULL_LIVES;
    }
    model->user->level = 40;
    // 41 equal entries cover the indices 0 to 40, so the user's level of 40 is a valid index too.
    model->user->SetScores(std::vector<LevelConf>(41, LevelConf{1000, 3}));
    model->FirstTimeEnter = false;
    // Friends at many levels, so that piles stand along the road; numeric ids ask for pictures.
    for (int i = 0; i < 60; ++i)
        model->friends.push_back(Friend{std::to_string(2000 + i), "", 0, static_cast<double>(i % 40)});
    ZestrelGame::CommonParametersInstance()->UserEnteredAtLeastOnceInGamePlay(true);
    ZestrelGame::MenuInstance()->OnMainPagePlayTriggered();
    // TheMap() is asked anew each time because the map may appear during any of these frames. The
    // wait ends early once tiles are there and the loader is idle, and after 600 frames at the
    // latest.
    for (int i = 0; i < 600 && !(TheMap() && TheMap()->HasTiles() && !MapLoader::MapIsLoading()); ++i)
        frame();
    // Work that follows the opening of the page gets 120 frames to run outside the measurement.
    for (int i = 0; i < 120; ++i)
        frame();
    const auto map = TheMap();
    const auto layer = map->Scrolling();
    engine::TouchProcessor& touches = app.touchProcessor();
    engine::Renderer& renderer = engine::Gpu::instance().renderer();

    // One entry per iteration, in milliseconds of elapsed steady-clock time. Its size doubles as
    // the number of frames run so far, which the warm-up test reads.
    std::vector<double> cpu;
    double drawCalls = 0, maxDrawCalls = 0;
    long coastAllocations = 0, coastFrames = 0;
    float direction = -1;
    int frameInCycle = 0;
    for (auto _ : state) {
        // A quick flick every 40 frames, turning at the world's ends; the frames between coast.
        // Warm-up: the first loops of every clip and trail grow their lists once.
        const bool settled = frameInCycle >= 20 && cpu.size() > 1500;
        if (frameInCycle == 0) {
            // The direction changes only within 5 units of an end and otherwise carries over from
            // the last flick. With a visible height of 500 and a layer of 3000, it turns to 1 at a
            // Y of -2495 or less.
            if (layer->Y() <= VisibleStage::Height() - layer->Height() + 5)
                direction = 1;
            else if (layer->Y() >= -5)
                direction = -1;
            touches.enqueue(0, engine::TouchPhase::Began, 160, 284);
        } else if (frameInCycle < 5) {
            // Frames 1 to 4 move the finger 40 units each: with direction -1, y goes 244, 204,
            // 164, 124. The release at frame 5 repeats the last position.
            touches.enqueue(0, engine::TouchPhase::Moved, 160, 284 + direction * 40.0f * frameInCycle);
        } else if (frameInCycle == 5) {
            touches.enqueue(0, engine::TouchPhase::Ended, 160, 284 + direction * 160.0f);
        }
        frameInCycle = (frameInCycle + 1) % 40;
        const long before = benchsupport::allocations;
        // Counting is on only around frame(), so the benchmark's own bookkeeping, such as the
        // growth of cpu, stays out of the figure.
        benchsupport::counting = settled;
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        benchsupport::counting = false;
        // With 3000 iterations this holds for 759 frames: 19 in the cycle where the warm-up ends,
        // then 20 in each of the 37 cycles left.
        if (settled) {
            coastAllocations += benchsupport::allocations - before;
            ++coastFrames;
        }
        cpu.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        drawCalls += renderer.lastFrame().drawCalls;
        maxDrawCalls = std::max<double>(maxDrawCalls, renderer.lastFrame().drawCalls);
    }
    std::sort(cpu.begin(), cpu.end());
    // The upper middle value, at index 1500 of 3000. Touch and warm-up frames are part of it,
    // unlike in the allocation figure.
    state.counters["median_cpu_ms_per_frame"] = cpu.empty() ? 0 : cpu[cpu.size() / 2];
    state.counters["draw_calls_per_frame"] = drawCalls / static_cast<double>(state.iterations());
    state.counters["max_draw_calls"] = maxDrawCalls;
    // Reports 0 when the run was too short for a settled frame, instead of dividing by zero.
    state.counters["allocations_per_coasting_frame"] =
        coastFrames ? static_cast<double>(coastAllocations) / static_cast<double>(coastFrames) : 0;
    state.counters["pins"] = static_cast<double>(map->Pins().size());
    state.counters["pictures_asked"] = static_cast<double>(pictures.requests().size());
}

} // namespace

// The count is fixed because the warm-up eats the first 1501 frames: a shorter run would have no
// coasting frames to report. 3000 iterations make 75 whole flick cycles.
BENCHMARK(WorldMapFling)->Iterations(3000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
