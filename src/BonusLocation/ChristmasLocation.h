#pragma once

#include "BonusLocation/LocationBase.h"

#include <memory>
#include <vector>

class CheckPoint;

// The winter location: its own picture and ten checkpoints that open the level-enter popup.
class ChristmasLocation : public LocationBase {
public:
    static constexpr int LEVELS = 10;
    static std::shared_ptr<ChristmasLocation> Create();
    ChristmasLocation();
    void Init();
    void updateCheckPoints();
    void Delete() override;
    const std::vector<std::shared_ptr<CheckPoint>>& CheckPoints() const { return mCheckPoints; }
    // Bonus levels played so far plus one: the number of the level to play.
    static int ScoresCount();
    static void SetScoresForTests(std::vector<int> stars);

private:
    std::vector<std::shared_ptr<CheckPoint>> mCheckPoints;
};
