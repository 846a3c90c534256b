/*
 * Joins the burrow picture, the idle figure, the counter, the grabbing mole, the stunned mole and
 * the vanish effect into one field item. Level data sets the counter and the grab properties when
 * the item is placed; from then on each step lowers the counter until CanBeAwaken() holds and
 * WakeUp() can run. Counting and waking are asynchronous: BeginStep() takes the callback and
 * CallOnComplete() reports the end. The idle figure gives way to the stunned or the grabbing mole
 * and is enabled again by their callbacks.
 */
#include "GamePlay/Items/MoleItem/MoleItem.h"

#include <utility>

#include "Common/LevelData/AllCellProperties.h"
#include "Common/LevelData/CellProperties.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/MoleItem/AwakenMole/AwakenMole.h"
#include "GamePlay/Items/MoleItem/MoleCounter.h"
#include "GamePlay/Items/MoleItem/MoleIdle.h"
#include "GamePlay/Items/MoleItem/StunnedMole.h"
#include "GamePlay/Items/MoleItem/VanishFX.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

MoleItem::MoleItem()
    : BurrowedAnimalItem(MOLE)
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    mBurrowImage = ImageRoutines::NewDefaultImage(resources ? resources->GamePlayLevelField_ResourceGettersInstance()->GetMoleBurrow_Texture() : nullptr);
    // Touches reach the field through the burrow only.
    mBurrowImage->setTouchable(true);
    // The order of adding is the drawing order: burrow at the bottom, then idle figure, counter,
    // grabbing mole, clouds and stunned mole.
    mSprite->addChild(mBurrowImage);
    mMoleIdle = std::make_shared<MoleIdle>();
    mMoleIdle->AddToParent(mSprite);
    mMoleCounter = std::make_shared<MoleCounter>();
    mMoleCounter->AddToParent(mSprite);
    mAwakenMole = std::make_shared<AwakenMole>();
    mAwakenMole->AddToParent(mSprite);
    mVanishFX = std::make_shared<Mole::VanishFX>();
    mVanishFX->AddToParent(mSprite);
    mStunnedMole = std::make_shared<StunnedMole>();
    mStunnedMole->AddToParent(mSprite);
    mMoleIdle->Enable();
}

void MoleItem::OnItemPlacedInLevel()
{
    // Counter and grab properties are found by the item's level coordinates, so these must be set
    // before this call. A level without mole data is a fatal error.
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const auto moles = level ? level->AllMolesPropertiesInstance() : nullptr;
    if (!moles)
        UtilFunctions::FatalError("AllMolesProperties::GetMolePropertiesByLevelCoords - Mole not exist on (" + std::to_string(LevelX())
                                  + "," + std::to_string(LevelY()) + ")");
    const auto properties = moles->GetMolePropertiesByLevelCoords(LevelX(), LevelY());
    mMoleCounter->CounterCount(properties->Counter());
    mAwakenMole->GetProperties(*properties);
}

bool MoleItem::CanBeAwaken() const
{
    return mMoleCounter->IsZero() && mAwakenMole->CanGrabSomething();
}

void MoleItem::Stun()
{
    // The stunned figure draws its own body, so the idle one is disabled to keep the mole from
    // showing twice.
    mIsStuned = true;
    mStunnedMole->StartStunAnimation();
    mMoleIdle->Disable();
}

void MoleItem::StopStun()
{
    // Cleared at once, so the counter can move again while the end part of the stun still plays.
    // The idle figure waits for that part to finish, and the weak pointer lets the callback do
    // nothing if the figure is gone by then.
    mIsStuned = false;
    const std::weak_ptr<MoleIdle> idle = mMoleIdle;
    mStunnedMole->StopStunAnimation([idle]() {
        if (const auto figure = idle.lock())
            figure->Enable();
    });
}

bool MoleItem::DecrementCounter(Callback onComplete)
{
    BeginStep(std::move(onComplete), "MoleItem::VisuallyDecreaseCounter - called when is active");
    // A stunned mole does not count: the step is refused before the counter is touched.
    if (mIsStuned)
        return RefuseStep();
    mMoleCounter->Decrement([this]() {
        // Nothing to take: start counting again at once rather than wait at zero.
        if (mMoleCounter->IsZero() && !mAwakenMole->CanGrabSomething())
            mMoleCounter->Reset();
        // Called after the possible reset, so the caller finds either a restarted counter or a
        // zero that means the mole can be woken.
        CallOnComplete();
    });
    return true;
}

bool MoleItem::WakeUp(Callback onComplete)
{
    BeginStep(std::move(onComplete), "MoleItem::WakeUp - called when is active");
    if (!CanBeAwaken())
        return RefuseStep();
    // The mole and the piece it pulls in are drawn over every other piece.
    if (const auto parent = GetParent())
        AddToParent(parent);
    mMoleIdle->Disable();
    // Reset while it is about to be hidden, so that OnNeedToShowIdleState() later shows the new
    // count and not the old zero.
    mMoleCounter->Reset();
    mMoleCounter->Hide();
    // The first callback brings back the idle figure and the counter, the second ends the step.
    mAwakenMole->StartGrab([this]() { OnNeedToShowIdleState(); }, [this]() { CallOnComplete(); });
    return true;
}

void MoleItem::OnNeedToShowIdleState()
{
    mMoleIdle->Enable();
    mMoleCounter->Show();
}

void MoleItem::KillWithSpray(ItemCallback onComplete)
{
    // Held weakly so that the pending effect does not keep the mole alive. The lock in the
    // completion callback keeps it alive for the length of the call; if the mole is already gone,
    // onComplete is not called.
    const std::weak_ptr<VisibleItem> self = shared_from_this();
    mVanishFX->Vanish([](std::function<void()> external) {
            if (external)
                external();
        },
        [self, onComplete = std::move(onComplete)]() {
            if (const auto mole = self.lock(); mole && onComplete)
                onComplete(mole);
        },
        [this]() {
            // Under the clouds the mole leaves its burrow; a running stun plays on above them.
            mBurrowImage->setVisible(false);
            mMoleIdle->RemoveFromParent();
            mMoleCounter->RemoveFromParent();
        });
}

void MoleItem::advanceTime(double seconds)
{
    VisibleItem::advanceTime(seconds);
    mMoleIdle->advanceTime(seconds);
    mMoleCounter->advanceTime(seconds);
    mAwakenMole->advanceTime(seconds);
    mStunnedMole->advanceTime(seconds);
}

void MoleItem::OnResize()
{
    VisibleItem::OnResize();
    mMoleIdle->OnResize();
    mMoleCounter->OnResize();
    mAwakenMole->OnResize();
    mStunnedMole->OnResize();
}

void MoleItem::OnNormalizeCoords()
{
    VisibleItem::OnNormalizeCoords();
    CoordinatesNormalization::NormalizeCoords(mBurrowImage);
    mMoleIdle->OnNormalizeCoords();
    mMoleCounter->OnNormalizeCoords();
    mAwakenMole->OnNormalizeCoords();
    mStunnedMole->OnNormalizeCoords();
}

void MoleItem::Delete()
{
    if (mBurrowImage)
        mBurrowImage->removeFromParent();
    // The parts share only the IDeleteable interface, hence the list of base pointers. The objects
    // themselves stay until the item is destroyed.
    for (IDeleteable* part : std::initializer_list<IDeleteable*>{mMoleIdle.get(), mMoleCounter.get(), mAwakenMole.get(),
                                                                 mVanishFX.get(), mStunnedMole.get()})
        if (part)
            part->Delete();
    // A step still under way is dropped without its callback being called.
    mOnComplete = nullptr;
    VisibleItem::Delete();
}
