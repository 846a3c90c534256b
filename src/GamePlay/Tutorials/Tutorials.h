#pragma once

#include <functional>
#include <string>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"

// The level's lesson, named by the level file. No lesson is drawn yet: it only keeps the
// id and passes the level's events on to nothing.
class Tutorials : public IPlacementUpdater, public IDeleteable {
public:
    Tutorials();

    const std::string& TutorialID() const { return mTutorialID; }
    void OnLevelStart() {}
    void OnStartSwap() {}
    void OnSwapDone() {}
    void OnLevelArrangeDone() {}
    // The catching lesson's start; until that lesson is drawn it only shows the mixer,
    // which slides in hidden on the lesson's level, and lets catching begin.
    void OnBerryCatchingModeEnter(std::function<void()> onComplete);
    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override {}

private:
    std::string mTutorialID;
};
