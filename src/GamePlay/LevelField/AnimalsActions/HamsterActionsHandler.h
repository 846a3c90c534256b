#pragma once

#include <array>
#include <functional>
#include <memory>

#include "Common/DataStructures/IntCoordsVector.h"
#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/AnimalsActions/AnimalsSweep.h"
#include "TouchableRequests.h"

// The hamsters' part of a move: every hamster climbs or leaves; and now and then a
// hamster of a missing colour comes back in a cave column.
class HamsterActionsHandler : public IDeleteable, public std::enable_shared_from_this<HamsterActionsHandler> {
public:
    HamsterActionsHandler();
    bool WakeUp(std::function<void()> onComplete);
    bool ReSpawn(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive || mSweep.IsActive(); }
    int SpawnsSkipped() const { return mSpawnsSkipped; }
    void Delete() override;

private:
    void FinishReSpawn(bool callBack);
    int FindSpawnCell(int cavesCount, int& row) const;

    AnimalsSweep mSweep;
    std::unique_ptr<IntCoordsVector> mHamstersPos;
    int mSpawnsSkipped = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    std::array<int, 8> mHamsterCaves{};
    std::array<int, 6> mHamsterThatCanBeSpawned{};
    TouchableRequests::RequesterId mRequester;
};
