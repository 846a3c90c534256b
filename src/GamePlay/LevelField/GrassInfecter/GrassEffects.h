#pragma once

#include <functional>
#include <memory>
#include <string>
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

// One image per track of a group on a container over the cell; the effect ends when the
// last track has.
class GrassPiecesFX : public IDeleteable {
public:
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    const std::shared_ptr<engine::DisplayObjectContainer>& Sprite() const { return mSprite; }
    void Delete() override;

protected:
    using TextureOf = std::function<std::shared_ptr<engine::Texture>(int track)>;

    GrassPiecesFX(const GrassStage& stage, const std::string& group, const TextureOf& textureOf);
    // Fatal when running; on the cell's centre, snapped, of the given layer.
    void Begin(const std::string& name, const std::weak_ptr<engine::DisplayObjectContainer>& layer, int x, int y,
               std::function<void()> onComplete);
    // A track's end: the effect completes with the last one.
    void OnTrackEnded();
    virtual void OnFrame(engine::Image& piece, const AnimationFrameData& frame) = 0;
    virtual void OnEnd(engine::Image&) {}

    GrassStage mStage;
    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    MultipleAnimation mAnimation;
    std::vector<std::shared_ptr<engine::Image>> mPiecesImage;
    std::vector<MultipleAnimation::Callback> mAnimationCallbacks;
    int mPiecesToComplete = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};

// Up to twelve grass pieces playing in place of the cell's hidden grass tile.
class GrassMultiplierBk : public GrassPiecesFX {
public:
    GrassMultiplierBk(const std::vector<std::shared_ptr<engine::Texture>>& pieces, const GrassStage& stage);

    void Start(int x, int y, std::function<void()> onComplete);

private:
    void OnFrame(engine::Image& piece, const AnimationFrameData& frame) override;
};

// Dots flying up over the raised berry.
class GrassSparkles : public GrassPiecesFX {
public:
    GrassSparkles(const std::vector<std::shared_ptr<engine::Texture>>& dots, const GrassStage& stage);

    void Start(int x, int y, std::function<void()> onComplete);

private:
    void OnFrame(engine::Image& image, const AnimationFrameData& frame) override;
    void OnEnd(engine::Image& image) override;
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
