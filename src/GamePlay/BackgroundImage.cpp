/*
 * Wraps one image that covers the whole visible stage. The constructor creates it, OnResize scales
 * and places it, and OnNormalizeCoords then adjusts the result. Delete detaches, disposes and
 * drops the image, after which the other calls do nothing.
 */
#include "GamePlay/BackgroundImage.h"

#include <algorithm>

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/render/BlendMode.h"

BackgroundImage::BackgroundImage()
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    mImage = ImageRoutines::NewDefaultImage(resources ? resources->GetBackGround_Texture() : nullptr, false);
    mImage->setBlendMode(engine::BlendMode::NONE);
}

void BackgroundImage::OnResize()
{
    if (!mImage)
        return;
    // The scale goes back to 1 first, so that the ratios below start from the unscaled size.
    mImage->setScale(1);
    const double W = VisibleStage::Width();
    const double H = VisibleStage::Height();
    // The larger ratio covers both sides: a 200x200 image on a 400x800 stage gets max(2, 4) = 4,
    // becomes 800x800 and sits at x = -200, y = 0.
    const double scale = std::max(W / mImage->width(), H / mImage->height());
    mImage->setScale(static_cast<float>(scale));
    mImage->setX(static_cast<float>((W - mImage->width()) / 2));
    mImage->setY(static_cast<float>((H - mImage->height()) / 2));
    // In landscape the left edge stays at 0, so any surplus width falls off the right side only.
    if (VisibleStage::IsLandscape())
        mImage->setX(0);
}

void BackgroundImage::OnNormalizeCoords()
{
    if (mImage)
        CoordinatesNormalization::NormalizeCoords(mImage);
}

void BackgroundImage::Delete()
{
    if (!mImage)
        return;
    mImage->removeFromParent();
    mImage->dispose();
    mImage.reset();
}

void BackgroundImage::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    if (parent && mImage)
        parent->addChild(mImage);
}

void BackgroundImage::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    if (parent && mImage)
        parent->addChildAt(mImage, index);
}

void BackgroundImage::RemoveFromParent()
{
    if (mImage)
        mImage->removeFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> BackgroundImage::GetParent() const
{
    return mImage ? mImage->parent() : nullptr;
}
