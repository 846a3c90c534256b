#include "GamePlay/Items/MoleItem/VanishFX.h"

#include <utility>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/MoleItem/AwakenMole/AppearingClouds.h"

namespace Mole {

VanishFX::VanishFX()
    : mClouds(std::make_shared<AppearingClouds>())
{
}

void VanishFX::Vanish(InternalComplete internalComplete, std::function<void()> externalComplete, std::function<void()> onHide)
{
    if (mIsActive)
        UtilFunctions::FatalError("(Mole)VanishFX::Vanish - called when is active");
    mIsActive = true;
    mInternalOnComplete = std::move(internalComplete);
    mExternalOnComplete = std::move(externalComplete);
    mClouds->Start(std::move(onHide), [this]() {
        mIsActive = false;
        auto internal = std::exchange(mInternalOnComplete, nullptr);
        auto external = std::exchange(mExternalOnComplete, nullptr);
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

}  // namespace Mole
