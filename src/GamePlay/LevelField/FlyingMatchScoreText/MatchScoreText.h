/*
 * Declares a reusable score label whose berry type is fixed at construction, while its text and
 * position change with each Start. Between Start and the end of the animation it must be advanced
 * by its owner, and IsComplete tells when it may be reused.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/LayerSpriteChild.h"
#include "engine/anim/Animatable.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}
#include "Common/Utils/RasterDigitText.h"
class SingleAnimation;

// One match's score in its colour's digits, swelling and fading where it was started.
class MatchScoreText : public LayerSpriteChild, public IDeleteable, public engine::Animatable {
public:
    MatchScoreText(const std::vector<std::shared_ptr<engine::Texture>>& digits, int itemType);

    int Type() const { return mType; }
    void Start(const std::string& text, double x, double y);
    // Also true before the first Start.
    bool IsComplete() const { return !mIsActive; }
    void advanceTime(double seconds) override;
    void Delete() override;


    const std::shared_ptr<RasterDigitText>& Text() const { return mText; }

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mText; }

private:
    std::shared_ptr<RasterDigitText> mText;
    std::shared_ptr<SingleAnimation> mAnimation;
    int mType = 0;
    bool mIsActive = false;
};
