#include "GamePlay/Items/FoxItem/VanishFX.h"

#include <utility>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/FoxItem/AwakenFox/AppearingClouds.h"

namespace Fox {

VanishFX::VanishFX(std::shared_ptr<engine::DisplayObjectContainer> itemSprite)
    : mItemMainSpriteRef(std::move(itemSprite)), mClouds(std::make_shared<AppearingClouds>())
{
}

void VanishFX::Vanish(std::function<void(External)> internalComplete, External externalComplete, std::function<void()> onHide)
{
    if (mIsActive)
        UtilFunctions::FatalError("(Fox)VanishFX::Vanish - called when is active");
    mIsActive = true;
    mInternalOnComplete = std::move(internalComplete);
    mExternalOnComplete = std::move(externalComplete);
    mClouds->Start(std::move(onHide), [this] {
        mIsActive = false;
        auto internal = std::move(mInternalOnComplete);
        auto external = std::move(mExternalOnComplete);
        mInternalOnComplete = nullptr;
        mExternalOnComplete = nullptr;
        if (internal)
            internal(std::move(external));
    });
}

void VanishFX::Delete()
{
    mInternalOnComplete = nullptr;
    mExternalOnComplete = nullptr;
    if (mClouds)
        mClouds->Delete();
    mClouds.reset();
    mItemMainSpriteRef.reset();
}

void VanishFX::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    mClouds->AddToParent(parent);
}

void VanishFX::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    mClouds->AddToParentAt(parent, index);
}

void VanishFX::RemoveFromParent()
{
    mClouds->RemoveFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> VanishFX::GetParent() const
{
    return mClouds->GetParent();
}

}  // namespace Fox
