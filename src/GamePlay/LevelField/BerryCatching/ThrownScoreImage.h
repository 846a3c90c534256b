#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/LayerSpriteChild.h"

#include <functional>
#include <memory>

namespace engine {
class Image;
class Texture;
}
class FrameStep;

// A caught piece's score picture, thrown up out of the mixer and fading over 2 s.
class ThrownScoreImage : public LayerSpriteChild, public IDeleteable {
public:
    explicit ThrownScoreImage(const std::shared_ptr<engine::Texture>& texture);

    // Readies a finished picture for another catch: the new picture, whole, nowhere.
    void Reuse(const std::shared_ptr<engine::Texture>& texture);
    void Shot(double x, double y, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    const std::shared_ptr<engine::Image>& Image() const { return mImage; }
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override;

private:
    std::shared_ptr<engine::Image> mImage;
    std::shared_ptr<FrameStep> mStep;
    std::function<void()> mOnComplete;
    double mStartX = 0, mStartY = 0, mSpeedX = 0, mSpeedY = 0, mTime = 0;
    bool mIsActive = false;
};
