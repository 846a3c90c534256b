/*
 * Pairs one reusable splash with a launcher for many. BorderJams takes an instance from its
 * RunningEffects collection, starts it at once, and passes time and deletion on to that same
 * collection. Each splash ends by itself, and no completion is reported to the caller.
 */
#pragma once

#include <memory>

#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/FXPools/EffectsPool.h"
#include "engine/anim/Animatable.h"

namespace engine {
class DisplayObjectContainer;
class Image;
class Texture;
}

// The jam splash on the border of a board-crossing line's last cell, facing the edge.
class BorderJam : public IDeleteable {
public:
    BorderJam(const std::shared_ptr<engine::Texture>& jam, std::weak_ptr<engine::DisplayObjectContainer> layer, double cellSize);

    void Start(int column, int row, double delay, int direction);
    // Not an override: a single jam is no Animatable and gets its time through BorderJams.
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    bool IsStarted() const { return mIsStarted; }
    // Nothing to undo here, because Start sets position, rotation, delay and flags, and the first
    // playing step sets the scale.
    void Reset() {}
    const std::shared_ptr<engine::Image>& Image() const { return mImage; }
    void Delete() override;

private:
    std::shared_ptr<engine::Image> mImage;
    SingleAnimation mAnimation;
    // Stays true after the splash ends, until the next Start; check IsActive as well to know
    // whether it is playing.
    bool mIsStarted = false;
    double mDelay = 0;
    bool mIsActive = false;
    std::weak_ptr<engine::DisplayObjectContainer> mLayer;
    double mCellSize;
};

using BorderJamsPool = EffectsPool<BorderJam>;

// The level's border jams: fire and forget.
class BorderJams : public engine::Animatable, public IDeleteable {
public:
    explicit BorderJams(BorderJamsPool::Maker maker) : mJams(std::move(maker)) {}

    // The direction must be one of the four Direction values; any other is a fatal error in Start.
    void AddJamOnBorder(int column, int row, double delay, int direction) { mJams.Launch().Start(column, row, delay, direction); }
    void advanceTime(double seconds) override { mJams.advanceTime(seconds); }
    int RunningCount() const { return mJams.RunningCount(); }
    void Reserve(int count) { mJams.Reserve(count); }
    const BorderJamsPool& Pool() const { return mJams.Pool(); }
    void Delete() override { mJams.Delete(); }

private:
    RunningEffects<BorderJam> mJams;
};
