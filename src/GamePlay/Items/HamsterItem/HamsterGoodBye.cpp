#include "GamePlay/Items/HamsterItem/HamsterGoodBye.h"

#include <utility>

#include "Common/AnimationUtils/SingleAnimationData.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/HamsterItem/HamsterFigure.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"

HamsterGoodBye::HamsterGoodBye(int type, VisibleItem& owner)
    : mVisibleItemRef(owner)
{
    using R = HamsterFigure::Row;
    mSprite->setTouchable(false);
    mHamsterGoodByeAnimation = HamsterFigure::Make(
        type, mSprite, "HamsterGoodBye",
        {R{HamsterFigure::BODY, false, 15}, R{"hamster2Head", false, 6}, R{"hamster2Body", false, 3}, R{"hamster3Body", false, 26},
         R{"hamster2Hand2", false, 27}, R{"hamster2Hand2", false, 25}, R{"hamster2Tongue", false, 24}, R{"hamster2Hand2", false, 14},
         R{"hamster2Hand", false, 2}, R{"hamsterEar", false, 23}, R{"hamster2Ear2", false, 1}, R{"hamsterEye", false, 8},
         R{"hamsterEyeShine", false, 10}, R{"hamsterIris", false, 9}, R{"hamsterLips", false, 19}, R{"hamsterMouth", false, 16},
         R{"hamsterEar", false, 22}, R{"hamster2Ear2", false, 7}, R{"hamsterEye", false, 11}, R{"hamsterEyeShine", false, 13},
         R{"hamsterIris", false, 12}, R{"hamsterTeeth", false, 18}, R{"hamsterTeeth2", false, 21}, R{"hamsterTeeth", false, 5},
         R{"hamstertongue", false, 17}, R{"hamster2Tongue", false, 4}, R{"hamsterTongueShow", false, 20}},
        false);
    mHamsterGoodByeAnimation->SetTrackHook([this](SingleAnimation& track, const AnimationFrameData*) { OnTrack(track); });
    mSprite->setVisible(false);
}

void HamsterGoodBye::StartAnimation(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("HamsterGoodBye::StartAnimation - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mSprite->setVisible(true);
    mSwitchedToBottom = false;
    mHamsterGoodByeAnimation->Run(true, [this]() {
        mSprite->setVisible(false);
        mIsActive = false;
        if (auto done = std::exchange(mOnComplete, nullptr))
            done();
    });
}

void HamsterGoodBye::StopAnimation()
{
    mHamsterGoodByeAnimation->Stop();
}

void HamsterGoodBye::OnTrack(SingleAnimation& track)
{
    if (mSwitchedToBottom || track.GetSingleAnimationData()->Name() != "finalBody")
        return;
    mSwitchedToBottom = true;
    // The back layer shares the field's coordinates, so the hamster stays where it is.
    if (const auto field = GamePlay::LevelFieldInstance())
        mVisibleItemRef.AddToParent(field->GetBackEffectsNormalBlendingSprite());
}

void HamsterGoodBye::advanceTime(double seconds)
{
    if (mIsActive)
        mHamsterGoodByeAnimation->advanceTime(seconds);
}

void HamsterGoodBye::Delete()
{
    if (mHamsterGoodByeAnimation)
        mHamsterGoodByeAnimation->Delete();
    mOnComplete = nullptr;
    DisposeSprite();
}
