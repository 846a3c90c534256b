#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/AnimationUtils/MultipleAnimation.h"
#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/GrassInfecter/GrassStage.h"

namespace engine {
class Image;
class Texture;
}
class VisibleItem;

// Up to twelve grass pieces playing in place of the cell's hidden grass tile.
class GrassMultiplierBk : public IDeleteable {
public:
    GrassMultiplierBk(const std::vector<std::shared_ptr<engine::Texture>>& pieces, const GrassStage& stage);

    void Start(int x, int y, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    const std::shared_ptr<engine::DisplayObjectContainer>& Sprite() const { return mSprite; }
    void Delete() override;

private:
    void OnFrame(SingleAnimation& track, const AnimationFrameData* frame);

    GrassStage mStage;
    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    MultipleAnimation mAnimation;
    std::vector<std::shared_ptr<engine::Image>> mPiecesImage;
    std::vector<MultipleAnimation::Callback> mAnimationCallbacks;
    int mPiecesToComplete = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};

// Dots flying up over the raised berry.
class GrassSparkles : public IDeleteable {
public:
    GrassSparkles(const std::vector<std::shared_ptr<engine::Texture>>& dots, const GrassStage& stage);

    void Start(int x, int y, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    void Delete() override;

private:
    void OnFrame(SingleAnimation& track, const AnimationFrameData* frame);

    GrassStage mStage;
    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    MultipleAnimation mAnimation;
    std::vector<std::shared_ptr<engine::Image>> mPiecesImage;
    std::vector<MultipleAnimation::Callback> mAnimationCallback;
    int mPiecesToComplete = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};

// The glow under the berry.
class GrassInfectingGlow : public IDeleteable {
public:
    static constexpr double SCALE = 1.3333333333333333;

    GrassInfectingGlow(const std::shared_ptr<engine::Texture>& glow, const GrassStage& stage);

    void Start(int x, int y, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    const std::shared_ptr<engine::Image>& Image() const { return mImage; }
    void Delete() override;

private:
    GrassStage mStage;
    SingleAnimation mAnimation;
    std::shared_ptr<engine::Image> mImage;
    double mStartX = 0;
    double mStartY = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};

// The berry itself hops and squashes, and stands where it stood at the end.
class GrassInfectingItemAnimation : public IDeleteable {
public:
    explicit GrassInfectingItemAnimation(const GrassStage& stage);

    void Start(const std::shared_ptr<VisibleItem>& item, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    void Delete() override;

private:
    GrassStage mStage;
    SingleAnimation mAnimation;
    std::shared_ptr<VisibleItem> mItemRef;
    double mStartX = 0;
    double mStartY = 0;
    double mFirstFrameY = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};
