#pragma once

#include <memory>
#include <string>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "Common/AnimationUtils/PartFigure.h"

// An animal at rest: it holds a pose and plays its idle run after a pause of 2 to 5 s,
// counted only while enabled and not playing.
class IdleFigure : public HUDSpriteChild<IPlacementUpdater, ISpriteChild, IDeleteable> {
public:
    static constexpr double IDLE_PERIOD = 2;
    static constexpr double THRESHOLD_TIME_MULTIPLIER = 3;

    void Enable();
    void Disable();
    void advanceTime(double seconds);
    bool IsEnabled() const { return mIsEnabled; }
    bool IsPlaying() const { return mIsPlaying; }
    double ThresholdTime() const { return mThresholdTime; }
    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override;

protected:
    // busyText: the fatal text of a run started while one plays.
    IdleFigure(std::string busyText, bool advanceAtOnce);
    void SetFigure(std::unique_ptr<PartFigure> figure);
    virtual void SetRestPose() = 0;
    virtual void OnRunEnded() = 0;
    PartFigure& Figure() { return *mFigure; }

private:
    void StartIdleRun();

    std::unique_ptr<PartFigure> mFigure;
    std::string mBusyText;
    bool mAdvanceAtOnce = false;
    bool mIsPlaying = false;
    double mThresholdTime = 0;
    double mTimeElapse = 0;
    bool mIsEnabled = false;
};
