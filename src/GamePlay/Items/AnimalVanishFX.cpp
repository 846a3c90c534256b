/*
 * Runs the vanishing of an animal on top of BurrowClouds, which supplies the timing and the place
 * in the display tree. Vanish stores both completion callbacks and starts the clouds; when they
 * finish, the internal one receives the external one.
 */
#include "GamePlay/Items/AnimalVanishFX.h"

#include <utility>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/BurrowClouds.h"

AnimalVanishFX::AnimalVanishFX(std::shared_ptr<BurrowClouds> clouds, std::string startedTwiceFatal)
    : mClouds(std::move(clouds)), mStartedTwiceFatal(std::move(startedTwiceFatal))
{
}

void AnimalVanishFX::Vanish(InternalComplete internalComplete, External externalComplete, std::function<void()> onHide)
{
    if (mIsActive)
        UtilFunctions::FatalError(mStartedTwiceFatal);
    mIsActive = true;
    mInternalOnComplete = std::move(internalComplete);
    mExternalOnComplete = std::move(externalComplete);
    mClouds->Start(std::move(onHide), [this] {
        mIsActive = false;
        // Both callbacks leave the members and the active flag drops before the call, so the
        // internal one may start a new Vanish. It also decides when the external one runs, as
        // nothing here calls it.
        auto internal = std::exchange(mInternalOnComplete, nullptr);
        auto external = std::exchange(mExternalOnComplete, nullptr);
        if (internal)
            internal(std::move(external));
    });
}

void AnimalVanishFX::Delete()
{
    // Emptied first, so clouds that still report their end find nothing to call.
    mInternalOnComplete = nullptr;
    mExternalOnComplete = nullptr;
    if (mClouds)
        mClouds->Delete();
}

void AnimalVanishFX::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    mClouds->AddToParent(parent);
}

void AnimalVanishFX::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    mClouds->AddToParentAt(parent, index);
}

void AnimalVanishFX::RemoveFromParent()
{
    mClouds->RemoveFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> AnimalVanishFX::GetParent() const
{
    return mClouds->GetParent();
}
