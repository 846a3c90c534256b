/*
 * Shows an image whose size and pace are drawn at random once and whose alpha then follows a sine
 * of the elapsed time. Start puts it on a layer and lets advanceTime work; Delete ends both. Only
 * Delete clears the active flag and it also drops the image, so a sparkle is started once in its
 * life.
 */
#include "GamePlay/Tutorials/Sparkle.h"

#include <cmath>

#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Tutorials/LessonTextures.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

Sparkle::Sparkle()
{
    mImage = ImageRoutines::NewDefaultImage(LessonTextures::Particle());
    // Three in ten are large and twinkle more slowly.
    mLarge = RandomSource::Cosmetic() > 0.7;
    // With random values from 0 to 1, large ones get a scale of 0.6 to 0.8 and small ones 0.2 to
    // 0.4.
    const double scale = mLarge ? 0.6 + 0.2 * RandomSource::Cosmetic() : 0.2 + 0.2 * RandomSource::Cosmetic();
    mSpeed = mLarge ? 5 + 2 * RandomSource::Cosmetic() : 8 + 3 * RandomSource::Cosmetic();
    mImage->setScale(static_cast<float>(scale));
}

void Sparkle::Start(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y)
{
    if (mIsActive)
        UtilFunctions::FatalError("Sparkle::Start - called when is active");
    mIsActive = true;
    // Out of step with its neighbours.
    mElapsed = 10 * RandomSource::Cosmetic();
    // Without a layer the sparkle still counts as active and advances, but it is not added to any
    // parent.
    if (layer)
        layer->addChild(mImage);
    mImage->setX(static_cast<float>(x));
    mImage->setY(static_cast<float>(y));
    // A step of zero sets the alpha for the random starting phase at once, before the first frame
    // step arrives.
    advanceTime(0);
}

void Sparkle::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    mElapsed += seconds;
    // The absolute sine runs from 0 to 1, so alpha stays between 0.1 and 0.9 and the point never
    // quite vanishes. At speed 5 a pulse lasts pi / 3.5, about 0.9 seconds; at speed 10 about
    // 0.45.
    mImage->setAlpha(static_cast<float>(std::abs(std::sin(mElapsed * mSpeed * 0.7)) * 0.8 + 0.1));
}

void Sparkle::Delete()
{
    mIsActive = false;
    // A second Delete ends here.
    if (!mImage)
        return;
    mImage->removeFromParent();
    mImage->dispose();
    mImage.reset();
}
