#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "engine/geom/Rectangle.h"

#include <functional>
#include <memory>

namespace engine {
class DisplayObjectContainer;
class Texture;
}
class BerryItem;

namespace ItemsCatching {

class ScoreText;

// One board berry thrown up towards the mixer. Made before the mode plays and used again
// for every throw: its score picture is made with it and only changes its texture.
class FlyingItem : public IDeleteable {
public:
    explicit FlyingItem(const std::shared_ptr<engine::Texture>& scorePicture);

    // Once the berry falls it goes into the target layer; scorePicture shows when it is caught.
    void Start(const std::shared_ptr<BerryItem>& berry, const std::shared_ptr<engine::DisplayObjectContainer>& targetLayer,
               const std::shared_ptr<engine::Texture>& scorePicture, double delay, double speed, double lossLineY,
               std::function<void()> onCaughtOrLost, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsCaught() const { return mCaught; }
    bool IsActive() const { return mIsActive; }
    const std::shared_ptr<ScoreText>& Score() const { return mScoreText; }
    double CatchTestTime() const { return mTestTime; }
    const engine::Rectangle& CatchBox() const { return mBox; }
    void Delete() override;

private:
    void TestForCollisionWithMixer();
    void Complete();
    void CentreBox(double x, double y);

    std::shared_ptr<engine::DisplayObjectContainer> mTargetLayer;
    std::shared_ptr<BerryItem> mBerry;
    std::shared_ptr<ScoreText> mScoreText;
    double mStartX = 0, mStartY = 0, mDelay = 0, mTime = 0, mTestTime = 0;
    double mSpeedX = 0, mSpeedY = 0, mSpin = 0, mLossLine = 0;
    bool mMoved = false, mInFlight = false, mCaught = false, mIsActive = false;
    int mSoundToken = -1;
    std::function<void()> mOnCaughtOrLost;
    std::function<void()> mOnComplete;
    engine::Rectangle mBox;
};

} // namespace ItemsCatching
