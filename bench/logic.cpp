// Rules of one level on a full 8 x 8 board: shape recognition and the random filling.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Common/Items/ItemsTypeConvertor.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Structs/IntPoint.h"
#include "Common/Utils/RandomSource.h"
#include "GamePlay/LevelField/Hints/HintTester/HintTester.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeDataPool.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"
#include "GamePlay/LevelField/Reshuffle/LevelFilling.h"

namespace {

// The rule objects of one level, built in dependency order: the item table, the model parsed from
// XML, the board made from the model, then the recognitor, the hint tester and the filling. The
// recognitor and the hint tester are given the same board pointer that RandomBerries writes
// through, so a benchmark can change the cells after construction.
struct Rules {
    std::shared_ptr<Common::LevelData::LevelData> model;
    std::shared_ptr<GamePlay::LevelField::LevelData> board;
    std::shared_ptr<ShapeRecognitor> recognitor;
    std::shared_ptr<HintTester> hintTester;
    std::shared_ptr<LevelFilling> filling;

    // An 8 x 8 level whose every cell is the given level-file id.
    explicit Rules(int id, const std::string& weights = "<redBerry_Probability>1</redBerry_Probability>")
    {
        // A function-local static runs its initialiser once per process, so later Rules objects
        // skip the file. A table that cannot be loaded ends the process, because no figure would
        // mean anything without it.
        static const bool tableRead = [] {
            pugi::xml_document table;
            if (!table.load_file(ZESTREL_SOURCE_DIR "/assets/data/ItemsType.xml")) std::abort();
            ItemsTypeConvertor::ReadXMLItemsType(table);
            return true;
        }();
        (void)tableRead;
        std::string grid;
        // One entry for each of the 8 x 8 cells; the count must follow the width and height
        // written below.
        for (int i = 0; i < 64; ++i) grid += std::to_string(id) + ",";
        const std::string xml = "<Level><width>8</width><height>8</height><Goal><CollectGingers/></Goal><startLevelData>" + grid +
                                "</startLevelData>" + weights + "</Level>";
        pugi::xml_document document;
        document.load_string(xml.c_str());
        model = std::make_shared<Common::LevelData::LevelData>();
        model->InitFromXML(document, 1);
        board = std::make_shared<GamePlay::LevelField::LevelData>(model);
        recognitor = std::make_shared<ShapeRecognitor>(*model, board);
        hintTester = std::make_shared<HintTester>(board);
        filling = std::make_shared<LevelFilling>(model->ItemsCount(), recognitor, hintTester);
    }

    // Overwrites every cell with an id counted from 1. With four colours a draw of 0.6 gives 1 +
    // int(2.4) = 3. The cells are visited in a fixed order, so the same seed yields the same
    // board.
    void RandomBerries(int colours)
    {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) board->SetItem(x, y, 1 + static_cast<int>(RandomSource::Next() * colours));
        }
    }
};

// Equal weights for six colours, passed to Rules in place of its default of red alone.
const std::string SIX_COLOURS =
    "<redBerry_Probability>1</redBerry_Probability><whiteBerry_Probability>1</whiteBerry_Probability>"
    "<greenBerry_Probability>1</greenBerry_Probability><blueBerry_Probability>1</blueBerry_Probability>"
    "<orangeBerry_Probability>1</orangeBerry_Probability><violetBerry_Probability>1</violetBerry_Probability>";

// The whole-board line count the swap test and the filling use.
void BM_ShapesCountInLevel(benchmark::State& state)
{
    // Seeding comes before both the construction and the filling, so every run measures the same
    // board.
    RandomSource::Seed(5);
    Rules rules(1);
    rules.RandomBerries(4);
    for (auto _ : state) benchmark::DoNotOptimize(rules.recognitor->ShapesCountInLevel());
}
BENCHMARK(BM_ShapesCountInLevel);

// Times the search for all shapes on a board that the caller has prepared. Each pass hands its
// shapes back to the pool, so the next one can draw on them again.
void RunAllShapes(benchmark::State& state, Rules& rules)
{
    ShapeDataPool pool(64);
    std::vector<std::shared_ptr<ShapeData>> shapes;
    // Reserved outside the timed loop; clear() keeps the capacity, so the vector does not grow
    // during a pass unless more than 64 shapes turn up.
    shapes.reserve(64);
    for (auto _ : state) {
        shapes.clear();
        rules.recognitor->GetAllShapesInLevel(shapes, pool);
        benchmark::DoNotOptimize(shapes.data());
        for (auto& shape : shapes) pool.ReleaseToPool(shape);
    }
    // The vector is emptied at the start of a pass, not at its end, so it still holds the last
    // pass's entries here. The counter is that pass's number, not an average.
    state.counters["shapes"] = static_cast<double>(shapes.size());
}

// Every shape of a full board of four colours: groups, best shape, cut and repeat.
void BM_AllShapesOfTheBoard(benchmark::State& state)
{
    RandomSource::Seed(5);
    Rules rules(1);
    rules.RandomBerries(4);
    RunAllShapes(state, rules);
}
BENCHMARK(BM_AllShapesOfTheBoard);

// The worst group: 64 red berries, cut into lines of five and three until nothing is left.
void BM_AllShapesOfOneColourBoard(benchmark::State& state)
{
    Rules rules(1);
    RunAllShapes(state, rules);
}
BENCHMARK(BM_AllShapesOfOneColourBoard);

// The level start of a board of 64 random berries in six colours.
void BM_LevelFillingSixColours(benchmark::State& state)
{
    RandomSource::Seed(9);
    Rules rules(40, SIX_COLOURS);
    std::vector<int> types;
    std::vector<IntPoint> cells;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Row 0 reads 1 2 3 4 5 6 1 2 and row 1 reads 4 5 6 1 2 3 4 5. Over the board, types
            // 1, 2, 4 and 5 occur 12 times each, and 3 and 6 eight times.
            types.push_back(1 + (x + 3 * y) % 6);
            cells.emplace_back(x, y);
        }
    }
    int placed = 0;
    // Every pass fills the same board, which is not reset in between.
    for (auto _ : state) placed += rules.filling->FillLevelWithBerries(types, cells, 64, *rules.board) ? 1 : 0;
    // Divided by the iterations, this is the share of fillings that reported success: 3 out of 4
    // would show as 0.75.
    state.counters["placed"] = benchmark::Counter(placed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelFillingSixColours)->Unit(benchmark::kMicrosecond);

// 63 red berries and one white always leave lines: all 500 tries run and the best is written.
void BM_LevelFillingAllTries(benchmark::State& state)
{
    RandomSource::Seed(9);
    Rules rules(40);
    std::vector<int> types(64, 1);
    types[0] = 2;
    std::vector<IntPoint> cells;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) cells.emplace_back(x, y);
    }
    for (auto _ : state) benchmark::DoNotOptimize(rules.filling->FillLevelWithBerries(types, cells, 64, *rules.board));
}
BENCHMARK(BM_LevelFillingAllTries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
