/*
 * Shows one score number with a scale and fade animation. Start places the text and launches the
 * track, advanceTime feeds it time, and the track's end takes the text off its parent and clears
 * mIsActive, which is how the owner learns that the object can be started again. The time comes
 * from the owner's calls, as this class joins no clock itself.
 */
#include "GamePlay/LevelField/FlyingMatchScoreText/MatchScoreText.h"

#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Items/Item.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/UtilFunctions.h"

namespace {
constexpr double SCALE = 0.8;
constexpr double KERNING = 4;
} // namespace

MatchScoreText::MatchScoreText(const std::vector<std::shared_ptr<engine::Texture>>& digits, int itemType)
    : mType(itemType)
{
    if (!Item::IsBerryWithoutIce(itemType))
        UtilFunctions::FatalError("MatchScoreText::Get - type is not a berry type");
    mText = std::make_shared<RasterDigitText>(digits);
    mText->kerning(KERNING);
    mText->setTouchable(false);
    mAnimation = std::make_shared<SingleAnimation>();
    mAnimation->InitFromGlobalPool("MatchScoreFloatingText");
}

void MatchScoreText::Start(const std::string& text, double x, double y)
{
    if (mIsActive)
        UtilFunctions::FatalError("MatchScoreText::Start - called when is active");
    mIsActive = true;
    mText->setText(text);
    mText->setX(static_cast<float>(x));
    mText->setY(static_cast<float>(y));
    mText->setPivotX(mText->width() / 2);
    mText->setPivotY(mText->height() / 2);
    // Scale and alpha start at zero so that nothing shows during the animation's delay, before the
    // first frame sets them.
    mText->setScale(0);
    mText->setAlpha(0);
    const auto& data = mAnimation->GetSingleAnimationData();
    mAnimation->Start(data->DefaultDelay(), data->DefaultDuration(), [this](SingleAnimation&, const AnimationFrameData* frame) {
        if (frame) {
            mText->setScaleX(static_cast<float>(frame->scaleX * SCALE));
            mText->setScaleY(static_cast<float>(frame->scaleY * SCALE));
            mText->setAlpha(static_cast<float>(frame->alpha));
            return;
        }
        // Reached only with a null frame, which marks the end of the track.
        mText->removeFromParent();
        mIsActive = false;
    });
}

void MatchScoreText::advanceTime(double seconds)
{
    if (mIsActive)
        mAnimation->advanceTime(seconds);
}

// Final: Start needs mAnimation, so the object cannot be shown again, and the cleared flag keeps
// advanceTime from touching the missing animation.
void MatchScoreText::Delete()
{
    mIsActive = false;
    if (mAnimation) {
        mAnimation->Delete();
        mAnimation.reset();
    }
    if (mText) {
        mText->removeFromParent();
        mText->dispose();
    }
}
