/*
 * Shuffles a set of types over fixed cells until the board meets the conditions, with a limit on
 * the tries. Start checks the input and copies the types; each try then shuffles mWorking, writes
 * it to the board and has the recognitor count the ready shapes there. Remember keeps the least
 * bad try in mBest for when the tries run out. The recognitor and the hint tester get no board as
 * argument, so Write has to come before they are asked.
 */
#include "GamePlay/LevelField/Reshuffle/LevelFilling.h"

#include <cstddef>
#include <algorithm>
#include <string>

#include "Common/Utils/UtilFunctions.h"
#include "Common/Utils/VectorUtils.h"
#include "GamePlay/LevelField/Hints/HintTester/HintTester.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"

LevelFilling::LevelFilling(int itemsCount, std::shared_ptr<ShapeRecognitor> recognitor, std::shared_ptr<HintTester> hintTester)
    : mRecognitor(std::move(recognitor)),
      mHintTester(std::move(hintTester)),
      mWorking(static_cast<size_t>(std::max(itemsCount, 0))),
      mBest(static_cast<size_t>(std::max(itemsCount, 0)))
{
}

void LevelFilling::Start(const std::vector<int>& types, const std::vector<IntPoint>& cells, int count)
{
    // The negative test comes first, because -1 cast to size_t would be a huge number.
    if (count < 0 || static_cast<size_t>(count) > types.size() || static_cast<size_t>(count) > cells.size()) {
        UtilFunctions::FatalError("LevelFilling - wrong count: " + std::to_string(count) + ", types: " + std::to_string(types.size()) +
                                  ", cells: " + std::to_string(cells.size()));
    }
    mHasBest = false;
    mBestReadyShapes = 0;
    // Sized for the board; only a caller with more entries than cells makes them grow.
    if (mWorking.size() < static_cast<size_t>(count)) {
        mWorking.resize(static_cast<size_t>(count));
        mBest.resize(static_cast<size_t>(count));
    }
    std::copy_n(types.begin(), count, mWorking.begin());
}

void LevelFilling::Write(const std::vector<int>& order, const std::vector<IntPoint>& cells, int count, GamePlay::LevelField::LevelData& board)
{
    for (int i = 0; i < count; ++i) board.SetItem(cells[static_cast<size_t>(i)].x, cells[static_cast<size_t>(i)].y, order[static_cast<size_t>(i)]);
}

void LevelFilling::Remember(int readyShapes, int count)
{
    // Only a strictly lower count replaces the best: after tries with 3, 5, 2 and 2 shapes, the
    // first of the two with 2 is kept.
    if (mHasBest && readyShapes >= mBestReadyShapes) return;
    mHasBest = true;
    mBestReadyShapes = readyShapes;
    std::copy_n(mWorking.begin(), count, mBest.begin());
}

bool LevelFilling::FillLevelWithBerries(const std::vector<int>& types, const std::vector<IntPoint>& cells, int count,
                                        GamePlay::LevelField::LevelData& board)
{
    Start(types, cells, count);
    for (int attempt = 0; attempt < MAX_TRIES; ++attempt) {
        VectorUtils::Shuffle(mWorking, count);
        Write(mWorking, cells, count, board);
        const int readyShapes = mRecognitor->ShapesCountInLevel();
        if (readyShapes > 0) {
            Remember(readyShapes, count);
            // A try with ready shapes is only a fallback, so the swap test is spared for it.
            continue;
        }
        // A board without shapes and without a swap is not remembered: it is a dead end.
        if (mHintTester->GetItemsThatMustBeSwapped()) return true;
    }
    if (mHasBest) {
        Write(mBest, cells, count, board);
        return true;
    }
    // Reached only when no try had a ready shape or a swap; the cells get their given types back,
    // since the tries have overwritten them.
    Write(types, cells, count, board);
    return false;
}

bool LevelFilling::FillLevelWithBerriesInWeeds(const std::vector<int>& types, const std::vector<IntPoint>& cells, int count,
                                               GamePlay::LevelField::LevelData& board)
{
    Start(types, cells, count);
    for (int attempt = 0; attempt < MAX_TRIES_IN_WEEDS; ++attempt) {
        VectorUtils::Shuffle(mWorking, count);
        Write(mWorking, cells, count, board);
        const int readyShapes = mRecognitor->ShapesCountInLevel();
        if (readyShapes == 0) return true;
        Remember(readyShapes, count);
    }
    // Needs no mHasBest check: a try that does not return is remembered, and at least one is made.
    Write(mBest, cells, count, board);
    return true;
}

void LevelFilling::Delete()
{
    mWorking.clear();
    mBest.clear();
    mRecognitor.reset();
    mHintTester.reset();
}
