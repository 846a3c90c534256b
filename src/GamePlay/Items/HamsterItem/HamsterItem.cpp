#include "GamePlay/Items/HamsterItem/HamsterItem.h"

#include <utility>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/HamsterItem/HamsterBreath.h"
#include "GamePlay/Items/HamsterItem/HamsterGoodBye.h"
#include "GamePlay/Items/HamsterItem/HamsterSwap.h"
#include "GamePlay/Items/HamsterItem/HamsterToGoal.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/VisibleItemsPool.h"
#include "engine/display/DisplayObjectContainer.h"

HamsterItem::HamsterItem(int type)
    : VisibleItem(type)
    , mHamsterBreath(std::make_shared<HamsterBreath>(type))
    , mHamsterSwap(std::make_shared<HamsterSwap>(type))
    , mHamsterToGoal(std::make_shared<HamsterToGoal>(type))
    , mHamsterGoodBye(std::make_shared<HamsterGoodBye>(type, *this))
{
    mHamsterBreath->AddToParent(mSprite);
    mHamsterSwap->AddToParent(mSprite);
    mHamsterToGoal->AddToParent(mSprite);
    mHamsterGoodBye->AddToParent(mSprite);
    mHamsterBreath->Enable();
}

bool HamsterItem::WakeUp(Callback onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("HamsterItem::WakeUp - called when is active");
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return false;
    const auto above = field->GetItem(LevelX(), LevelY() - 1);
    if (above->IsInvalidOrGap()) {
        mIsActive = true;
        mOnComplete = std::move(onComplete);
        LeaveBoard();
        return true;
    }
    // Foxes and moles never change cell, so they hold a hamster back like another hamster.
    if (above->IsHindranceForHamster() || above->IsFox() || above->IsMole())
        return false;
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mHamsterBreath->Disable();
    AddToParent(GetParent());
    const int x = LevelX();
    const int y = LevelY();
    SwappedInLastMove(true);
    above->SwappedInLastMove(true);
    mHamsterSwap->Swap(above, [this, x, y]() {
        const auto current = GamePlay::LevelFieldInstance();
        if (current) {
            SetPos(current->LevelCoordToSpriteCoord(x), current->LevelCoordToSpriteCoord(y - 1));
            current->SwapItems(x, y, x, y - 1);
        }
        mHamsterBreath->Enable();
        CallOnComplete();
    });
    return true;
}

void HamsterItem::LeaveBoard()
{
    mIsGone = true;
    if (const auto field = GamePlay::LevelFieldInstance())
        field->LevelFlowInstance()->StopFurtherFlow();
    mHamsterBreath->Disable();
    mHamsterGoodBye->StartAnimation([this]() {
        mSprite->setVisible(false);
        CallOnComplete();
    });
}

void HamsterItem::GoToGoal(const std::shared_ptr<IResourceGoalHUD>& goal, Callback onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("HamsterItem::GoToGoal - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mHamsterBreath->Disable();
    // Off the board it belongs to no cell: the pool holds it until it lands.
    if (const auto pool = GamePlay::VisibleItemsPoolInstance())
        pool->HoldInFlight(shared_from_this());
    mHamsterToGoal->GoToGoal(shared_from_this(), goal, [this]() { CallOnComplete(); });
}

void HamsterItem::Vanish(Callback onComplete)
{
    if (onComplete)
        onComplete(Self());
}

void HamsterItem::StartBreathing()
{
    mHamsterBreath->Enable();
}

void HamsterItem::CallOnComplete()
{
    mIsActive = false;
    if (auto done = std::exchange(mOnComplete, nullptr))
        done(Self());
}

void HamsterItem::advanceTime(double seconds)
{
    VisibleItem::advanceTime(seconds);
    mHamsterBreath->advanceTime(seconds);
    mHamsterSwap->advanceTime(seconds);
    mHamsterToGoal->advanceTime(seconds);
    mHamsterGoodBye->advanceTime(seconds);
}

void HamsterItem::Reset()
{
    mHamsterBreath->Disable();
    mSprite->setVisible(true);
    mIsGone = false;
    VisibleItem::Reset();
}

void HamsterItem::Delete()
{
    for (IDeleteable* part : std::initializer_list<IDeleteable*>{mHamsterBreath.get(), mHamsterSwap.get(), mHamsterToGoal.get(),
                                                                 mHamsterGoodBye.get()})
        if (part)
            part->Delete();
    mOnComplete = nullptr;
    VisibleItem::Delete();
}
