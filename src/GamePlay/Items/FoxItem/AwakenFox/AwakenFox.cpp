/*
 * Joins the fox's own animation with the rotation of the pieces around it and reports one end for
 * both. GetProperties must first supply the cell and the direction. StartRotate then starts
 * RotatingFox, whose first callback starts ItemsRotator; each of the two sets its flag when it
 * ends, and TryComplete calls onComplete once both are set.
 */
#include "GamePlay/Items/FoxItem/AwakenFox/AwakenFox.h"

#include <utility>

#include "Common/LevelData/CellProperties.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/FoxItem/AwakenFox/ItemsRotator/ItemsRotator.h"
#include "GamePlay/Items/FoxItem/AwakenFox/RotatingFox.h"
#include "engine/display/DisplayObjectContainer.h"

AwakenFox::AwakenFox()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
    , mItemsRotator(std::make_shared<ItemsRotator>())
    , mRotatingFox(std::make_shared<RotatingFox>())
{
    mSprite->setTouchable(false);
    // The snatching fox is drawn over the pieces it moves.
    mItemsRotator->AddToParent(mSprite);
    mRotatingFox->AddToParent(mSprite);
}

std::shared_ptr<engine::DisplayObject> AwakenFox::SpriteChildObject() const
{
    return mSprite;
}

void AwakenFox::GetProperties(const FoxProperties& properties)
{
    mLevelX = properties.LevelX();
    mLevelY = properties.LevelY();
    mRotationDirection = properties.RotateDirection();
}

bool AwakenFox::CanRotateSomething() const
{
    return mItemsRotator->CanRotateSomething(mLevelX, mLevelY);
}

void AwakenFox::StartRotate(std::function<void()> onNeedToShowIdleState, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("AwakenFox::StartRotate - called when is active");
    mIsActive = true;
    mOnNeedToShowIdleState = std::move(onNeedToShowIdleState);
    mOnComplete = std::move(onComplete);
    // Both flags are still true from the previous rotation and would let TryComplete pass at the
    // first end.
    mFoxComplete = false;
    mItemsRotateComplete = false;
    mRotatingFox->Start(
        mRotationDirection,
        [this] {
            // The pieces start from the fox's callback and not beside it, so RotatingFox decides
            // the moment; until it makes that call the rotation cannot finish.
            mItemsRotator->Start(mLevelX, mLevelY, mRotationDirection, [this] {
                mItemsRotateComplete = true;
                TryComplete();
            });
        },
        [this] {
            mFoxComplete = true;
            TryComplete();
        },
        [this] {
            auto showIdle = std::move(mOnNeedToShowIdleState);
            mOnNeedToShowIdleState = nullptr;
            if (showIdle)
                showIdle();
        });
}

void AwakenFox::TryComplete()
{
    // Both ends call this, in either order: the first call returns here and the second goes on.
    if (!mFoxComplete || !mItemsRotateComplete || !mIsActive)
        return;
    // Cleared before the callback, so that it may start the next rotation.
    mIsActive = false;
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (onComplete)
        onComplete();
}

void AwakenFox::advanceTime(double seconds)
{
    mItemsRotator->advanceTime(seconds);
    mRotatingFox->advanceTime(seconds);
}

void AwakenFox::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
}

void AwakenFox::Delete()
{
    // The parts go before the sprite they were added to. A rotation cut short calls neither
    // callback.
    if (mItemsRotator)
        mItemsRotator->Delete();
    if (mRotatingFox)
        mRotatingFox->Delete();
    mOnComplete = nullptr;
    mOnNeedToShowIdleState = nullptr;
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->dispose();
    }
}
