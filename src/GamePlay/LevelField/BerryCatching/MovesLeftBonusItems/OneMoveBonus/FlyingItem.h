#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"
#include "engine/geom/Rectangle.h"

#include <functional>
#include <memory>

namespace engine {
class DisplayObjectContainer;
class Image;
}
class BonusResources;
class FrameStep;

namespace MoveBonus {

class ScoreText;

// The big berry of one move's bonus: it grows where the sparkle ended and falls. Made
// before the mode plays and used again: UseColour readies it for its next fall.
class FlyingItem : public IDeleteable {
public:
    // Missed once its centre passes this line of the board's coordinates, whatever the
    // board's size: the mixer is drawn tall enough to reach above it.
    static constexpr double MISS_LINE_Y = 300;

    explicit FlyingItem(std::shared_ptr<const BonusResources> resources);

    // A berry colour (a berry code) drawn from the level's weights.
    static int DrawColour();
    // Shows the big berry of that colour whole, nowhere.
    void UseColour(int colour);

    void Start(const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer, double stageX, double stageY,
               std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsCaught() const { return mCaught; }
    bool IsActive() const { return mIsActive; }
    int Type() const { return mType; }
    const std::shared_ptr<engine::Image>& Image() const { return mImage; }
    const std::shared_ptr<ScoreText>& Score() const { return mScoreText; }
    void Delete() override;

private:
    void Complete();
    void Grow(double seconds);

    std::shared_ptr<const BonusResources> mResources;
    std::shared_ptr<engine::Image> mImage;
    std::shared_ptr<ScoreText> mScoreText;
    std::shared_ptr<FrameStep> mStep;
    int mType = 0;
    bool mCaught = false, mIsActive = false;
    double mStartX = 0, mStartY = 0, mTime = 0, mSpeedX = 1, mSpeedY = 0, mGrowTime = 0;
    int mSoundToken = -1;
    std::function<void()> mOnComplete;
    engine::Rectangle mBox;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};

} // namespace MoveBonus
