// The level screen on a full 8 x 8 board, headless, while a script plays moves and their
// cascades: CPU per frame (update and render submission), draw calls, and allocations per
// frame once the level runs, both at rest and while pieces match and fall.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Resources/Resources.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Items/ItemsTypeConvertor.h"
#include "Common/Structs/FromToIntCoords.h"
#include "Common/Units/Direction.h"
#include "Common/Utils/RandomSource.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/Hints/HintTester/HintTester.h"
#include "GamePlay/LevelField/ItemsSwapper/ItemsSwapper.h"
#include "GamePlay/LevelField/BerryCatching/BerryCatching.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/Items/VisibleItem.h"
#include "LevelDesignerHost.h"
#include "MobileStarter.h"
#include "ZestrelGame.h"
#include "engine/app/Application.h"

namespace {

// The main thread's own CPU time: unlike the wall clock, a loaded machine does not stretch it,
// so a spike in it is the game's.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5))];
}

// The per-frame main-thread CPU of one scene, as its median, its 99th percentile and its
// longest frame, where a one-off spike (a shader compiled mid-level) shows.
void ReportThreadCpu(benchmark::State& state, const std::string& scene, const std::vector<double>& frames)
{
    state.counters["thread_cpu_p50_ms_" + scene] = Percentile(frames, 0.5);
    state.counters["thread_cpu_p99_ms_" + scene] = Percentile(frames, 0.99);
    state.counters["thread_cpu_max_ms_" + scene] = Percentile(frames, 1.0);
}

// The GL driver's own allocations (shaders compiled mid-level), apart from the game's.
void ReportDriverAllocations(benchmark::State& state, std::size_t frames)
{
    state.counters["driver_allocs_per_frame"] = frames ? double(benchsupport::driverAllocations.load()) / double(frames) : 0;
}

bool AtRest()
{
    const auto field = GamePlay::LevelFieldInstance();
    return field && ZestrelGame::Instance()->GameCanBeTouchable() && field->LevelFlowInstance()->IsAtRest();
}

// The first possible swap, started as a drag would start it.
bool PlayAMove()
{
    const auto field = GamePlay::LevelFieldInstance();
    FromToIntCoords swap;
    if (!HintTester(field->LevelDataInstance()).GetItemsThatMustBeSwapped(&swap))
        return false;
    const int direction = swap.xTo > swap.xFrom   ? Direction::RIGHT
                          : swap.xTo < swap.xFrom ? Direction::LEFT
                          : swap.yTo > swap.yFrom ? Direction::DOWN
                                                  : Direction::UP;
    field->ItemsSwapperInstance()->OnSwap(-1, -1, direction, field->GetItem(swap.xFrom, swap.yFrom));
    return true;
}

// The level of the file on a headless 640 x 1136 screen, stepped until it rests.
struct HeadlessLevel {
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<MobileStarter> mobile;
};

// itemTable: a table read in place of the shipped one once the start-up has read that.
bool StartLevel(const std::string& path, HeadlessLevel& level, const std::string& itemTable = "")
{
    LevelDesignerHost::HandOver(path, [](const std::shared_ptr<ExitLevelParams>&) {});
    engine::Application::Config config;
    config.headless = true;
    config.width = 640;
    config.height = 1136;
    if (!itemTable.empty())
        ItemsTypeConvertor::ReadXMLItemsType(pugi::xml_document());
    level.app = std::make_unique<engine::Application>(config);
    level.mobile = std::make_unique<MobileStarter>(*level.app);
    if (!itemTable.empty()) {
        for (int i = 0; i < 1200 && !ItemsTypeConvertor::HasTable(); ++i)
            level.app->frame(engine::Application::HEADLESS_STEP);
        pugi::xml_document table;
        table.load_file(itemTable.c_str());
        ItemsTypeConvertor::ReadXMLItemsType(table);
    }
    // The sounds load one a frame after the start; their reading is the start's, not a
    // level frame's, so the measured frames come after it.
    const auto soundsLoading = [] {
        const auto resources = ZestrelGame::ResourcesInstance();
        const auto sounds = resources ? resources->SoundsResourcesInstance() : nullptr;
        return sounds && sounds->QueueLength() > 0;
    };
    for (int i = 0; i < 1200 && (!AtRest() || soundsLoading()); ++i)
        level.app->frame(engine::Application::HEADLESS_STEP);
    return AtRest();
}

void MeasureMovesAndRest(benchmark::State& state, const std::string& path, const std::string& itemTable = "");

void LevelScreenCascades(benchmark::State& state)
{
    RandomSource::Seed(7);
    // The packaged 8 x 8 level with a goal no script reaches and moves that do not run out.
    std::ifstream packaged(std::string(ZESTREL_SOURCE_DIR) + "/assets/levels/Level3.xml");
    std::string xml((std::istreambuf_iterator<char>(packaged)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"count=\"21\"", "count=\"99999\""},
                                   {"<moves>12</moves>", "<moves>9999</moves>"}})
        if (const auto at = xml.find(from); at != std::string::npos)
            xml.replace(at, from.size(), to);
    const std::string path = (std::filesystem::temp_directory_path() / "zestrel_bench_level.xml").string();
    std::ofstream(path) << xml;
    MeasureMovesAndRest(state, path);
}

// Every obstacle kind on one board: walls, flowers and fires breaking, thorns growing, the
// honey chain collapsing, and their idle animations at rest.
void LevelScreenObstacles(benchmark::State& state)
{
    RandomSource::Seed(7);
    const std::string fixtures = std::string(ZESTREL_SOURCE_DIR) + "/assets/levels/fixtures/";
    MeasureMovesAndRest(state, fixtures + "Level36.xml", fixtures + "ItemsType.xml");
}

void MeasureMovesAndRest(benchmark::State& state, const std::string& path, const std::string& itemTable)
{
    HeadlessLevel level;
    if (!StartLevel(path, level, itemTable)) {
        state.SkipWithError("the level did not come to rest");
        return;
    }
    engine::Application& app = *level.app;
    // One move first, so every pool holds what a move needs.
    PlayAMove();
    for (int i = 0; i < 600 && (i == 0 || !AtRest()); ++i)
        app.frame(engine::Application::HEADLESS_STEP);

    std::vector<double> busyCpu, restCpu, busyThread, restThread;
    long busyAllocations = 0, restAllocations = 0, busyAllocatingFrames = 0;
    int maxDrawCalls = 0;
    double updateMs = 0;
    int moves = 0;
    int restFrames = 0;
    benchsupport::driverAllocations = 0;
    for (auto _ : state) {
        // A move after every 30 frames at rest: the script alternates rest and cascades.
        restFrames = AtRest() ? restFrames + 1 : 0;
        if (restFrames > 30 && PlayAMove()) {
            ++moves;
            restFrames = 0;
        }
        const bool busy = !AtRest();
        benchsupport::allocations = 0;
        benchsupport::counting = true;
        const double threadStart = ThreadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        app.frame(engine::Application::HEADLESS_STEP);
        const double cpu = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double thread = ThreadCpuMs() - threadStart;
        benchsupport::counting = false;
        (busy ? busyThread : restThread).push_back(thread);
        const engine::FrameStats& frame = app.lastFrameStats();
        updateMs += frame.updateSeconds * 1000.0;
        (busy ? busyCpu : restCpu).push_back(cpu);
        (busy ? busyAllocations : restAllocations) += benchsupport::allocations.load();
        busyAllocatingFrames += busy && benchsupport::allocations.load() > 0;
        maxDrawCalls = std::max(maxDrawCalls, frame.drawCalls);
    }
    const auto median = [](std::vector<double> values) {
        if (values.empty())
            return 0.0;
        std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
        return values[values.size() / 2];
    };
    state.counters["moves"] = moves;
    state.counters["median_cpu_ms_moving"] = median(busyCpu);
    state.counters["median_cpu_ms_rest"] = median(restCpu);
    ReportThreadCpu(state, "moving", busyThread);
    ReportThreadCpu(state, "rest", restThread);
    state.counters["max_draw_calls"] = maxDrawCalls;
    state.counters["mean_update_ms"] = updateMs / double(busyCpu.size() + restCpu.size());
    state.counters["allocs_per_moving_frame"] = busyCpu.empty() ? 0 : double(busyAllocations) / double(busyCpu.size());
    state.counters["allocating_moving_frame_share"] = busyCpu.empty() ? 0 : double(busyAllocatingFrames) / double(busyCpu.size());
    state.counters["allocs_per_rest_frame"] = restCpu.empty() ? 0 : double(restAllocations) / double(restCpu.size());
    ReportDriverAllocations(state, busyCpu.size() + restCpu.size());
    level.mobile.reset();
    ZestrelGame::ResetForTests();
}

// The bonus mode of a won eight-row level: the logo's star burst, the thrown board berries,
// the big berries of the moves left and the border stars, measured frame by frame.
void LevelScreenBonusMode(benchmark::State& state)
{
    RandomSource::Seed(7);
    LevelDesignerHost::HandOver(std::string(ZESTREL_SOURCE_DIR) + "/tests/integration/GamePlay/BonusModeLevel.xml",
                                [](const std::shared_ptr<ExitLevelParams>&) {});
    engine::Application::Config config;
    config.headless = true;
    config.width = 640;
    config.height = 1136;
    engine::Application app(config);
    auto mobile = std::make_unique<MobileStarter>(app);
    for (int i = 0; i < 1200 && !AtRest(); ++i)
        app.frame(engine::Application::HEADLESS_STEP);
    if (!AtRest()) {
        state.SkipWithError("the level did not come to rest");
        return;
    }
    // The fixture's winning swap.
    const auto field = GamePlay::LevelFieldInstance();
    field->ItemsSwapperInstance()->OnSwap(-1, -1, Direction::DOWN, field->GetItem(3, 1));
    const auto mode = field->BerryCatchingInstance();
    for (int i = 0; i < 1200 && !mode->IsActive(); ++i)
        app.frame(engine::Application::HEADLESS_STEP);
    std::vector<double> cpu, thread;
    long allocations = 0, allocatingFrames = 0;
    int maxDrawCalls = 0;
    benchsupport::driverAllocations = 0;
    for (auto _ : state) {
        if (!mode->IsActive())
            continue;
        benchsupport::allocations = 0;
        benchsupport::counting = true;
        const double threadStart = ThreadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        app.frame(engine::Application::HEADLESS_STEP);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double threadMs = ThreadCpuMs() - threadStart;
        benchsupport::counting = false;
        cpu.push_back(ms);
        thread.push_back(threadMs);
        allocations += benchsupport::allocations.load();
        allocatingFrames += benchsupport::allocations.load() > 0;
        maxDrawCalls = std::max(maxDrawCalls, app.lastFrameStats().drawCalls);
    }
    std::sort(cpu.begin(), cpu.end());
    state.counters["bonus_frames"] = static_cast<double>(cpu.size());
    state.counters["median_cpu_ms_bonus"] = cpu.empty() ? 0 : cpu[cpu.size() / 2];
    state.counters["p95_cpu_ms_bonus"] = cpu.empty() ? 0 : cpu[cpu.size() * 95 / 100];
    ReportThreadCpu(state, "bonus", thread);
    state.counters["max_draw_calls"] = maxDrawCalls;
    state.counters["allocs_per_bonus_frame"] = cpu.empty() ? 0 : double(allocations) / double(cpu.size());
    ReportDriverAllocations(state, cpu.size());
    // Allocations come in bursts at events (the throw, the level-end caption): the share of
    // frames that allocate at all tells a burst from a steady leak.
    state.counters["allocating_frame_share"] = cpu.empty() ? 0 : double(allocatingFrames) / double(cpu.size());
    mobile.reset();
    ZestrelGame::ResetForTests();
}

}  // namespace

// A line of five on a full board: its big ring, the small rings on every other red, the jar
// and the cascades of the refill, frame by frame from the swap.
void LevelScreenLineOfFive(benchmark::State& state)
{
    RandomSource::Seed(7);
    HeadlessLevel level;
    if (!StartLevel(std::string(ZESTREL_SOURCE_DIR) + "/assets/levels/fixtures/Level10.xml", level)) {
        state.SkipWithError("the level did not come to rest");
        return;
    }
    engine::Application& app = *level.app;
    const auto field = GamePlay::LevelFieldInstance();
    field->ItemsSwapperInstance()->OnSwap(-1, -1, Direction::UP, field->GetItem(2, 6));
    std::vector<double> cpu, thread;
    long allocations = 0, allocatingFrames = 0;
    int maxDrawCalls = 0, maxTriangles = 0;
    benchsupport::driverAllocations = 0;
    for (auto _ : state) {
        if (AtRest())
            continue;
        benchsupport::allocations = 0;
        benchsupport::counting = true;
        const double threadStart = ThreadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        app.frame(engine::Application::HEADLESS_STEP);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double threadMs = ThreadCpuMs() - threadStart;
        benchsupport::counting = false;
        cpu.push_back(ms);
        thread.push_back(threadMs);
        allocations += benchsupport::allocations.load();
        allocatingFrames += benchsupport::allocations.load() > 0;
        maxDrawCalls = std::max(maxDrawCalls, app.lastFrameStats().drawCalls);
        maxTriangles = std::max(maxTriangles, app.lastFrameStats().triangles);
    }
    std::vector<double> sorted = cpu;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames_moving"] = static_cast<double>(cpu.size());
    state.counters["median_cpu_ms_moving"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    ReportThreadCpu(state, "moving", thread);
    state.counters["max_draw_calls"] = maxDrawCalls;
    state.counters["max_triangles"] = maxTriangles;
    state.counters["allocs_per_moving_frame"] = cpu.empty() ? 0 : double(allocations) / double(cpu.size());
    ReportDriverAllocations(state, cpu.size());
    state.counters["allocating_frame_share"] = cpu.empty() ? 0 : double(allocatingFrames) / double(cpu.size());
    level.mobile.reset();
    ZestrelGame::ResetForTests();
}

BENCHMARK(LevelScreenBonusMode)->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelScreenCascades)->Iterations(2400)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelScreenObstacles)->Iterations(2400)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelScreenLineOfFive)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
