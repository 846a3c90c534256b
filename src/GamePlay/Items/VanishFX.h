/*
 * Declares a one-shot shrink of a shared sprite that is started with a callback and then stepped
 * by its owner until it ends.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"

namespace engine {
class DisplayObjectContainer;
}

// A berry shrinking to nothing when it is matched away.
class VanishFX : public IDeleteable {
public:
    static constexpr double VANISH_TIME = 0.15;

    explicit VanishFX(std::shared_ptr<engine::DisplayObjectContainer> sprite);

    void Vanish(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    void advanceTime(double seconds);
    void Delete() override;

private:
    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::function<void()> mOnComplete;
    double mTime = 0;
    // -1 means no token was obtained; the vanish then runs without sound.
    int mSoundToken = -1;
    bool mIsActive = false;
};
