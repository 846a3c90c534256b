#pragma once

#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Structs/IntPoint.h"

namespace GamePlay::LevelField {
class LevelData;
}
class HintTester;
class ShapeRecognitor;

// Places given item types into given cells in a random order, looking for one with no
// ready shape and, for plain pieces, a possible swap.
class LevelFilling : public IDeleteable {
public:
    static constexpr int MAX_TRIES = 500;
    static constexpr int MAX_TRIES_IN_WEEDS = 100;

    // The recognitor and the move finder read the same board that the filling writes.
    LevelFilling(int itemsCount, std::shared_ptr<ShapeRecognitor> recognitor, std::shared_ptr<HintTester> hintTester);

    // True when an arrangement was placed; false when the given order was put back.
    virtual bool FillLevelWithBerries(const std::vector<int>& types, const std::vector<IntPoint>& cells, int count,
                                      GamePlay::LevelField::LevelData& board);
    // The random iced berries of the level start: no swap test; always true.
    virtual bool FillLevelWithBerriesInWeeds(const std::vector<int>& types, const std::vector<IntPoint>& cells, int count,
                                             GamePlay::LevelField::LevelData& board);
    void Delete() override;

private:
    void Start(const std::vector<int>& types, const std::vector<IntPoint>& cells, int count);
    void Write(const std::vector<int>& order, const std::vector<IntPoint>& cells, int count, GamePlay::LevelField::LevelData& board);
    void Remember(int readyShapes, int count);

    std::shared_ptr<ShapeRecognitor> mRecognitor;
    std::shared_ptr<HintTester> mHintTester;
    std::vector<int> mWorking;
    std::vector<int> mBest;
    bool mHasBest = false;
    int mBestReadyShapes = 0;
};
