#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Structs/FromToIntCoords.h"

namespace GamePlay::LevelField {
class LevelData;
}

// Finds a swap of two neighbouring pieces that makes a line of three on the board.
class HintTester : public IDeleteable {
public:
    explicit HintTester(std::shared_ptr<const GamePlay::LevelField::LevelData> board) : mBoard(std::move(board)) {}

    // The first possible swap in reading order; result, when given, is filled only on true.
    bool GetItemsThatMustBeSwapped(FromToIntCoords* result = nullptr) const;
    bool CanBeSwappedToFormMath(int x, int y, FromToIntCoords* result = nullptr) const;
    void Delete() override { mBoard.reset(); }

private:
    std::shared_ptr<const GamePlay::LevelField::LevelData> mBoard;
};
