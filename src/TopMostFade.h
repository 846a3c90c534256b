#pragma once

#include "Common/Interfaces/ISpriteChild.h"

#include <functional>
#include <memory>

namespace engine {
class Clock;
class Quad;
class Tween;
}

// The black cover of a page switch: fades over 0.5 s on the root clock and hides itself
// at the end of either fade.
class TopMostFade : public ISpriteChild {
public:
    static constexpr double FADE_TIME = 0.5;

    explicit TopMostFade(std::shared_ptr<engine::Clock> rootClock);

    void FadeIn(std::function<void()> onComplete = nullptr) { FadeTo(1, std::move(onComplete)); }
    void FadeOut(std::function<void()> onComplete = nullptr) { FadeTo(0, std::move(onComplete)); }
    bool IsFading() const;

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;

    const std::shared_ptr<engine::Quad>& Quad() const { return mQuad; }

private:
    void FadeTo(double target, std::function<void()> onComplete);

    std::shared_ptr<engine::Clock> mRootClock;
    std::shared_ptr<engine::Quad> mQuad;
    std::shared_ptr<engine::Tween> mTween;
};
