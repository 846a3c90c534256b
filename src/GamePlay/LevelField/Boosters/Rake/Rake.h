#pragma once

#include <array>
#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "engine/anim/Animatable.h"

namespace engine {
class Image;
}

// One sweeping rake: it runs from the board's left edge to the last column along one row,
// taking every berry of its colour when it first reaches that column.
class Rake : public engine::Animatable, public ISpriteChild, public IDeleteable, public std::enable_shared_from_this<Rake> {
public:
    static constexpr int MAX_COLUMNS = 8;
    static constexpr double START_ACCELERATION = 12;

    Rake();

    // toGoal: the colour's berries go to its resource goal; otherwise they vanish.
    void StartRake(int row, int colour, bool toGoal, std::function<void()> onComplete);
    void advanceTime(double seconds) override;
    bool IsRunning() const { return mRunning; }
    double PositionX() const;

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;
    void Delete() override;

private:
    void TestRakedItems(double x);
    void TakeBerry(int column);
    void OnBerryItemWithWeedsDestroy(int column);
    void OnBerryItemDestroy(int column);
    void TestForComplete();
    void PlayItemStartFlySound();

    std::shared_ptr<engine::DisplayObjectContainer> mLayer;
    std::shared_ptr<engine::Image> mImage;
    bool mRunning = false;
    bool mOnClock = false;
    double mVelocity = 0;
    double mAcceleration = 0;
    double mDestinationX = 0;
    int mRow = 0;
    int mColour = 0;
    bool mToGoal = false;
    std::function<void()> mOnComplete;
    int mIcedToFree = 0;
    int mToVanish = 0;
    int mToHandOver = 0;
    std::array<bool, MAX_COLUMNS> mPassed{};
    int mSoundToken = -1;
};
