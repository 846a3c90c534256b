#include "GamePlay/Items/Ginger.h"

#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/ImageRoutines.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

Ginger::Ginger()
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    mImage = ImageRoutines::NewDefaultImage(
        resources ? resources->GamePlayLevelField_ResourceGettersInstance()->GetGinger_Texture() : nullptr);
}

void Ginger::X(double value) { mImage->setX(static_cast<float>(value)); }
void Ginger::Y(double value) { mImage->setY(static_cast<float>(value)); }
double Ginger::X() const { return mImage->x(); }
double Ginger::Y() const { return mImage->y(); }
void Ginger::ScaleX(double value) { mImage->setScaleX(static_cast<float>(value)); }
void Ginger::ScaleY(double value) { mImage->setScaleY(static_cast<float>(value)); }
double Ginger::ScaleX() const { return mImage->scaleX(); }
double Ginger::ScaleY() const { return mImage->scaleY(); }

void Ginger::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    if (parent)
        parent->addChild(mImage);
}

void Ginger::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    if (parent)
        parent->addChildAt(mImage, index);
}

void Ginger::RemoveFromParent()
{
    if (mImage)
        mImage->removeFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> Ginger::GetParent() const
{
    return mImage ? mImage->parent() : nullptr;
}

void Ginger::Reset()
{
    ScaleX(1);
    ScaleY(1);
    RemoveFromParent();
}

void Ginger::Delete()
{
    if (!mImage)
        return;
    mImage->removeFromParent();
    mImage->dispose();
    mImage.reset();
}
