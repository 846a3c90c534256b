#pragma once

#include "BonusLocation/LocationBase.h"

#include <memory>
#include <vector>

class CheckPoint;

// The winter location: its own picture and ten checkpoints that open the level-enter popup.
class ChristmasLocation : public LocationBase {
public:
    static constexpr int LEVELS = 10;
    // The picture is a square whose middle square holds every checkpoint; that middle fills
    // the stage's short side and the picture still covers the long one.
    static constexpr float PICTURE_SIZE = 1200;
    static constexpr float SAFE_SIZE = 560;
    static std::shared_ptr<ChristmasLocation> Create();
    ChristmasLocation();
    void Init();
    void updateCheckPoints();
    // Scales and centres the picture, checkpoints and piles on the current stage.
    void Fit();
    void Delete() override;
    const std::vector<std::shared_ptr<CheckPoint>>& CheckPoints() const { return mCheckPoints; }
    // Bonus levels played so far plus one: the number of the level to play.
    static int ScoresCount();
    static void SetScoresForTests(std::vector<int> stars);

private:
    std::vector<std::shared_ptr<CheckPoint>> mCheckPoints;
};
