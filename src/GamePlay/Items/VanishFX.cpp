/*
 * Shrinks a sprite from full size to nothing in a fixed short time, with a random sound at the
 * start and a callback at the end. Nothing here joins a clock, so the owner has to feed
 * advanceTime for the run to move and finish. One run at a time is allowed, and mIsActive guards
 * both the start and the stepping.
 */
#include "GamePlay/Items/VanishFX.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/SoundsCountConstants.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundRoutines.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/SoundDelayer/SoundDelayer.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"

VanishFX::VanishFX(std::shared_ptr<engine::DisplayObjectContainer> sprite)
    : mSprite(std::move(sprite))
{
    // Without a delayer at this moment the token stays -1, and Vanish then skips its sound for the
    // life of the object.
    if (const auto delayer = GamePlay::SoundDelayerInstance())
        mSoundToken = delayer->GetNewDelayedSoundToken(0.05, 0.05, "BerryVanishFX");
}

void VanishFX::Vanish(std::function<void()> onComplete)
{
    // A second start would overwrite the waiting callback, so it is fatal.
    if (mIsActive)
        UtilFunctions::FatalError("(Berry)VanishFX::Vanish - called when is active");
    mIsActive = true;
    mTime = 0;
    mOnComplete = std::move(onComplete);
    const auto delayer = GamePlay::SoundDelayerInstance();
    const auto resources = ZestrelGame::ResourcesInstance();
    const auto parameters = ZestrelGame::CommonParametersInstance();
    if (delayer && resources && parameters && mSoundToken >= 0) {
        const auto sounds = resources->SoundsResourcesInstance();
        const int count = parameters->SoundsCountConstantsInstance()->ItemVanishSoundsCount();
        // Sound numbers run from 1 to count, not from 0.
        if (sounds && count > 0)
            delayer->PlaySound(SoundRoutines::GetRandomSound(1, count, [&](int i) { return sounds->GetItemVanishSound(i); }),
                               mSoundToken);
    }
}

void VanishFX::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    mTime += seconds;
    if (mTime > VANISH_TIME) {
        // The flag falls before the callback runs, so a new Vanish from inside it does not hit the
        // fatal check.
        mIsActive = false;
        GamePlay::TakeAndCall(mOnComplete);
        return;
    }
    // Linear in time: 0.05 s into the 0.15 s run gives 1 - 0.333 = 0.667.
    const float scale = static_cast<float>(1 - mTime / VANISH_TIME);
    mSprite->setScaleX(scale);
    mSprite->setScaleY(scale);
}

void VanishFX::Delete()
{
    mIsActive = false;
    mOnComplete = nullptr;
    mSprite.reset();
}
