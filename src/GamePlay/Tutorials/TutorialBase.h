#pragma once

#include "GamePlay/Tutorials/ITutorial.h"
#include "engine/anim/Animatable.h"

// The lesson that does nothing; lessons override the moments they listen to.
class TutorialBase : public ITutorial, public engine::Animatable {
public:
    void OnLevelStart(Callback = nullptr) override {}
    void OnBerryCatchingModeEnter(Callback = nullptr) override {}
    void OnSwapDone(Callback = nullptr) override {}
    void OnStartSwap(Callback = nullptr) override {}
    void OnLevelArrangeDone(Callback = nullptr) override {}
    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override {}
    void advanceTime(double) override {}
};
