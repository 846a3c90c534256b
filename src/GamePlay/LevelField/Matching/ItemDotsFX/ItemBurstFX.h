#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/AnimationUtils/MultipleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"

namespace engine {
class DisplayObjectContainer;
class Image;
class Texture;
}

// Three images on one container, each driven by one track of a three-track group. The dot
// and the sable bursts differ only in their textures, their group and whether alpha follows.
class ItemBurstFX : public IDeleteable {
public:
    using Callback = std::function<void(ItemBurstFX&)>;
    static constexpr int IMAGES_COUNT = 3;

    void Start(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y, double delay, Callback onComplete,
               double timeMultiplier = 1);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    void Reset() {}
    const std::shared_ptr<engine::DisplayObjectContainer>& Sprite() const { return mSprite; }
    void Delete() override;

protected:
    ItemBurstFX(const std::vector<std::shared_ptr<engine::Texture>>& textures, const std::string& group, bool alphaFollows,
                std::string name);
    void StopBurst();

private:
    void OnFrame(SingleAnimation& track, const AnimationFrameData* frame);

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    double mDelay = 0;
    double mTimeMultiplier = 1;
    bool mIsActive = false;
    Callback mOnComplete;
    std::vector<std::shared_ptr<engine::Image>> mImages;
    std::vector<MultipleAnimation::Callback> mCallbacks;
    MultipleAnimation mAnimation;
    bool mAlphaFollows;
    std::string mName;
};
