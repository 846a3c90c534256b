#include "GamePlay/Items/HamsterItem/HamsterSwap.h"

#include <utility>

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/HamsterItem/HamsterFigure.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "ZestrelGame.h"

HamsterSwap::HamsterSwap(int type)
{
    using R = HamsterFigure::Row;
    mSprite->setTouchable(false);
    mJumpAnimation = HamsterFigure::Make(type, mSprite, "HamsterJump",
                                         {R{HamsterFigure::BODY, false, 11}, R{"hamsterEar", true, 16}, R{"hamsterEye", false, 1},
                                          R{"hamsterEyeCoverBottom", false, 4}, R{"hamsterEyeCoverTop", false, 5},
                                          R{"hamsterIris", false, 2}, R{"hamsterEyeShine", false, 3}, R{"hamsterMouth", false, 12},
                                          R{"hamsterEar", false, 15}, R{"hamsterEye", false, 6}, R{"hamsterEyeCoverBottom", false, 9},
                                          R{"hamsterEyeCoverTop", false, 10}, R{"hamsterEyeShine", false, 8}, R{"hamsterIris", false, 7},
                                          R{"hamsterTeeth", false, 14}, R{"hamstertongue", false, 13}},
                                         false);
    mItemSwapAnimation.InitFromGlobalPool("SwapSecondItem");
    // Holds no image until the first climb.
    mSprite->removeChildren();
}

void HamsterSwap::Swap(const std::shared_ptr<VisibleItem>& piece, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("HamsterSwap::Swap - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mInSwapItemRef = piece;
    mSprite->setVisible(true);
    mJumpAnimation->Run(true, [this]() { TestComplete(); });
    mItemSwapAnimation.Stop();
    mIsInItemSwapAnimation = true;
    const auto& track = *mItemSwapAnimation.GetSingleAnimationData();
    mItemSwapAnimation.Start(track.DefaultDelay(), track.DefaultDuration(),
                             [this](SingleAnimation&, const AnimationFrameData* frame) { OnSlideFrame(frame); });
}

void HamsterSwap::OnSlideFrame(const AnimationFrameData* frame)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field || !mInSwapItemRef)
        return;
    const double x = field->LevelCoordToSpriteCoord(mInSwapItemRef->LevelX());
    if (frame) {
        const auto parameters = ZestrelGame::CommonParametersInstance();
        const double cell = parameters ? parameters->LevelCellSize() : 40.0;
        mInSwapItemRef->SetPos(x, field->LevelCoordToSpriteCoord(mInSwapItemRef->LevelY()) + cell * (1 - frame->y / 100));
        return;
    }
    // Exactly on the hamster's cell, whatever the last key frame held.
    mInSwapItemRef->SetPos(x, field->LevelCoordToSpriteCoord(mInSwapItemRef->LevelY() + 1));
    mIsInItemSwapAnimation = false;
    TestComplete();
}

void HamsterSwap::TestComplete()
{
    if (!mIsActive || mJumpAnimation->IsRunning() || mIsInItemSwapAnimation)
        return;
    mInSwapItemRef.reset();
    mSprite->setVisible(false);
    mIsActive = false;
    if (auto done = std::exchange(mOnComplete, nullptr))
        done();
}

void HamsterSwap::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    if (mJumpAnimation->IsRunning())
        mJumpAnimation->advanceTime(seconds);
    if (mIsInItemSwapAnimation)
        mItemSwapAnimation.advanceTime(seconds);
}

void HamsterSwap::Delete()
{
    if (mJumpAnimation)
        mJumpAnimation->Delete();
    mItemSwapAnimation.Stop();
    mItemSwapAnimation.Delete();
    mInSwapItemRef.reset();
    mOnComplete = nullptr;
    DisposeSprite();
}
