/*
 * Combines the burrow picture with helpers for the idle pose, stun, waking, counter, arrow and
 * removal, and decides which of them is shown. OnItemPlacedInLevel fills in the counter and
 * direction from the level data. DecrementCounter and WakeUp are steps: each stores the caller's
 * callback through BeginStep and finishes with CallOnComplete or, when it can't run, with
 * RefuseStep. advanceTime and the layout calls are passed on to the helpers until Delete drops
 * them.
 */
#include "GamePlay/Items/FoxItem/FoxItem.h"

#include <utility>

#include "Common/LevelData/AllCellProperties.h"
#include "Common/LevelData/CellProperties.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/FoxItem/AwakenFox/AwakenFox.h"
#include "GamePlay/Items/FoxItem/FoxCounter.h"
#include "GamePlay/Items/FoxItem/FoxDirectionArrow.h"
#include "GamePlay/Items/FoxItem/FoxSneeze.h"
#include "GamePlay/Items/FoxItem/StunnedFox.h"
#include "GamePlay/Items/FoxItem/VanishFX.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

FoxItem::FoxItem() : BurrowedAnimalItem(Item::FOX)
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    const auto textures = resources ? resources->GamePlayLevelField_ResourceGettersInstance() : nullptr;
    mBurrowImage = ImageRoutines::NewDefaultImage(textures ? textures->GetFoxBurrow_Texture() : nullptr);
    // Touches on the fox reach the field through its burrow only.
    mBurrowImage->setTouchable(true);
    mSprite->setTouchable(false);
    mSprite->addChild(mBurrowImage);

    mFoxSneeze = std::make_shared<FoxSneeze>();
    mStunnedFox = std::make_shared<StunnedFox>();
    mAwakenFox = std::make_shared<AwakenFox>();
    mFoxCounter = std::make_shared<FoxCounter>();
    mFoxDirectionArrow = std::make_shared<FoxDirectionArrow>();
    mVanishFX = std::make_shared<Fox::VanishFX>();

    mFoxSneeze->AddToParent(mSprite);
    mFoxCounter->AddToParent(mSprite);
    mFoxDirectionArrow->AddToParent(mSprite);
    mAwakenFox->AddToParent(mSprite);
    mVanishFX->AddToParent(mSprite);
    mStunnedFox->AddToParent(mSprite);

    mFoxSneeze->Enable();
    mFoxDirectionArrow->Show();
}

// shared_from_this needs a shared_ptr that already owns the fox, so this can't be used in the
// constructor. The static cast holds because the object is a FoxItem.
std::shared_ptr<FoxItem> FoxItem::Self()
{
    return std::static_pointer_cast<FoxItem>(shared_from_this());
}

// Must run before the first advanceTime, since the arrow has no direction until then and treats
// that as a fatal error.
void FoxItem::OnItemPlacedInLevel()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const auto properties = level->AllFoxesPropertiesInstance()->GetFoxPropertiesByLevelCoords(LevelX(), LevelY());
    mFoxCounter->CounterCount(properties->Counter());
    mAwakenFox->GetProperties(*properties);
    mFoxDirectionArrow->SetDirection(properties->RotateDirection());
}

bool FoxItem::CanBeAwaken() const
{
    return mFoxCounter->IsZero() && mAwakenFox->CanRotateSomething();
}

void FoxItem::Stun()
{
    mIsStuned = true;
    // StunnedFox ignores this while a stun is starting or looping, so a second hit doesn't restart
    // it.
    mStunnedFox->StartStunAnimation();
    mFoxSneeze->Disable();
}

void FoxItem::StopStun()
{
    // Cleared at once, so the counter can go down again while the ending animation still plays;
    // the idle pose returns only when that animation is over. The weak pointer keeps the stored
    // callback from extending the sneeze's life.
    mIsStuned = false;
    std::weak_ptr<FoxSneeze> sneeze = mFoxSneeze;
    mStunnedFox->StopStunAnimation([sneeze] {
        if (const auto idle = sneeze.lock())
            idle->Enable();
    });
}

bool FoxItem::DecrementCounter(Callback onComplete)
{
    BeginStep(std::move(onComplete), "FoxItem::VisuallyDecreaseCounter - called when is active");
    if (mIsStuned)
        return RefuseStep();
    // Reset comes before CallOnComplete, so the caller already sees the final count. For example,
    // going from 1 to 0 with a turnable neighbour leaves 0, and CanBeAwaken is then true.
    mFoxCounter->Decrement([this] {
        // A zero with nothing to turn is lost, not kept for a later move.
        if (mFoxCounter->IsZero() && !mAwakenFox->CanRotateSomething())
            mFoxCounter->Reset();
        CallOnComplete();
    });
    return true;
}

bool FoxItem::WakeUp(Callback onComplete)
{
    BeginStep(std::move(onComplete), "FoxItem::WakeUp - called when is active");
    // The check has to come before Reset, because it relies on the zero that Reset ends.
    if (!CanBeAwaken())
        return RefuseStep();
    mFoxSneeze->Disable();
    mFoxCounter->Reset();
    mFoxCounter->Hide();
    mFoxDirectionArrow->Hide();
    // ShowIdleState undoes the hiding above; the second callback ends the step.
    mAwakenFox->StartRotate([this] { ShowIdleState(); }, [this] { CallOnComplete(); });
    return true;
}

void FoxItem::ShowIdleState()
{
    mFoxSneeze->Enable();
    mFoxCounter->Show();
    mFoxDirectionArrow->Show();
}

void FoxItem::KillWithSpray(RemovedCallback onComplete)
{
    // The callbacks hold the fox weakly, so an effect that outlasts it finds nothing to do. The
    // helpers are only detached from the sprite here; Delete still disposes of them.
    std::weak_ptr<FoxItem> weak = Self();
    mVanishFX->Vanish(
        [](Fox::VanishFX::External external) {
            if (external)
                external();
        },
        [weak, onComplete = std::move(onComplete)] {
            if (const auto self = weak.lock(); self && onComplete)
                onComplete(self);
        },
        [weak] {
            const auto self = weak.lock();
            if (!self)
                return;
            self->mBurrowImage->setVisible(false);
            self->mFoxSneeze->RemoveFromParent();
            self->mFoxCounter->RemoveFromParent();
            self->mFoxDirectionArrow->RemoveFromParent();
        });
}

bool FoxItem::IsBurrowShown() const
{
    return mBurrowImage->visible();
}

void FoxItem::advanceTime(double seconds)
{
    VisibleItem::advanceTime(seconds);
    // Delete resets the helpers together, so one pointer stands for the whole set.
    if (!mFoxSneeze)
        return;
    mFoxSneeze->advanceTime(seconds);
    mFoxCounter->advanceTime(seconds);
    mFoxDirectionArrow->advanceTime(seconds);
    mAwakenFox->advanceTime(seconds);
    mStunnedFox->advanceTime(seconds);
}

void FoxItem::OnResize()
{
    VisibleItem::OnResize();
    if (!mFoxSneeze)
        return;
    mFoxSneeze->OnResize();
    mFoxCounter->OnResize();
    mFoxDirectionArrow->OnResize();
    mAwakenFox->OnResize();
    mStunnedFox->OnResize();
}

void FoxItem::OnNormalizeCoords()
{
    VisibleItem::OnNormalizeCoords();
    if (!mFoxSneeze)
        return;
    CoordinatesNormalization::NormalizeCoords(mBurrowImage);
    mFoxSneeze->OnNormalizeCoords();
    mFoxCounter->OnNormalizeCoords();
    mFoxDirectionArrow->OnNormalizeCoords();
    mAwakenFox->OnNormalizeCoords();
    mStunnedFox->OnNormalizeCoords();
}

void FoxItem::Delete()
{
    if (mBurrowImage) {
        mBurrowImage->removeFromParent();
        mBurrowImage->dispose();
    }
    if (mFoxSneeze) {
        mFoxSneeze->Delete();
        mStunnedFox->Delete();
        mAwakenFox->Delete();
        mFoxCounter->Delete();
        mFoxDirectionArrow->Delete();
        mVanishFX->Delete();
    }
    mFoxSneeze.reset();
    mStunnedFox.reset();
    mAwakenFox.reset();
    mFoxCounter.reset();
    mFoxDirectionArrow.reset();
    mVanishFX.reset();
    mOnComplete = nullptr;
    // The base is deleted last, once the helpers that hang on mSprite are gone.
    VisibleItem::Delete();
}
