/*
 * Spends the moves left as bonuses, one after another, and reports when the last of them has
 * finished. Start fixes the number of moves and draws every colour, then a repeating call runs
 * StartNextBonus once per move. Each bonus comes from a pool that grows on demand, and calls back
 * into OnOneMoveBonusComplete. From Start to Complete the object is reported active under its own
 * requester id.
 */
#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/MovesLeftBonusItems.h"

#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Interfaces/HUD/IMovesLeftHUD.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/FrameStep.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/LevelField/BerryCatching/BerryCatching.h"
#include "GamePlay/LevelField/BerryCatching/BonusResources.h"
#include "GamePlay/LevelField/BerryCatching/ControlledMixer/ControlledMixer.h"
#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/OneMoveBonus/FlyingItem.h"
#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/OneMoveBonus/OneMoveBonus.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/DelayedCall.h"
#include "engine/display/DisplayObjectContainer.h"

#include <algorithm>

namespace {

// Does nothing without a mixer. It runs once per run: when the last bonus starts, or at once if
// there are no moves.
void StopMixerTrembling()
{
    if (const auto mixer = BerryCatching::CurrentMixer())
        mixer->StartMixerOffSound();
}

} // namespace

void MovesLeftBonusItems::FillPool(const std::shared_ptr<const BonusResources>& resources,
                                   const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer)
{
    mResources = resources;
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    // Takes the larger of the two move counts, never below zero, and caps it: 5 and 8 give 8
    // bonuses, 25 and 30 give 16.
    const int wanted = std::max({parameters ? parameters->MovesLeft() : 0, level ? level->Moves() : 0, 0});
    const auto moves = static_cast<std::size_t>(std::min(wanted, READY_BONUSES));
    // The constructor of the falling berry reads these first textures, so nothing is made ahead
    // without them. mResources is already kept by then.
    if (!resources || !resources->BigBerry(Item::FIRST_BIG_BERRY) || !resources->BigScore(Item::FIRST_BIG_BERRY))
        return;
    mAllMoveBonuses.reserve(moves);
    while (mPool.size() < moves)
        mPool.push_back(std::make_shared<OneMoveBonus>(resources));
    // Each bonus shows its berry and its score in the items layer, and its spark in the goal layer.
    if (itemsLayer)
        itemsLayer->reserveChildren(itemsLayer->numChildren() + 2 * static_cast<int>(moves));
    if (const auto sparkles = GamePlay::ToGoalItemsSprite())
        sparkles->reserveChildren(sparkles->numChildren() + static_cast<int>(moves));
}

void MovesLeftBonusItems::Start(const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("MovesLeftBonusItems::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mItemsLayer = itemsLayer;
    GamePlay::ReportActive(mRequesterId);
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    const int moves = parameters ? parameters->MovesLeft() : 0;
    mBonusesToComplete = moves;
    mNextBonusIdx = 0;
    // Covers a run for which FillPool gave no resources; bonuses made later need them.
    if (!mResources) {
        auto resources = std::make_shared<BonusResources>();
        resources->Fill();
        mResources = std::move(resources);
    }
    mAllMoveBonuses.clear();
    mColours.clear();
    // One colour per move, so the size of mColours is also the length of the run, by which
    // StartNextBonus knows the last bonus.
    for (int i = 0; i < moves; ++i)
        mColours.push_back(MoveBonus::FlyingItem::DrawColour());
    // The run ends inside Start here, so onComplete is called before Start returns.
    if (moves <= 0) {
        mBonusesToComplete = 0;
        StopMixerTrembling();
        Complete();
        return;
    }
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        mRepeat = clock->repeatCall([this]() { StartNextBonus(); }, 0.2, moves);
}

void MovesLeftBonusItems::StartNextBonus()
{
    const auto hud = GamePlay::HUDInstance();
    if (const auto counter = hud ? hud->MovesLeftHUDInstance() : nullptr) {
        counter->IncBonusMovesStarted();
        counter->UpdateHUD();
    }
    // The index rises by one per call and the pool does not shrink during a run, so one new bonus
    // is enough to catch up. With 16 pooled and 20 moves, indices 16 to 19 each make one.
    const auto index = static_cast<std::size_t>(mNextBonusIdx);
    if (index == mPool.size())
        mPool.push_back(std::make_shared<OneMoveBonus>(mResources));
    const std::shared_ptr<OneMoveBonus> bonus = mPool[index];
    bonus->Prepare(mColours[index]);
    mAllMoveBonuses.push_back(bonus);
    bonus->Start(mItemsLayer, GamePlay::ToGoalItemsSprite(), [this]() { OnOneMoveBonusComplete(); });
    ++mNextBonusIdx;
    if (mNextBonusIdx == static_cast<int>(mColours.size()))
        StopMixerTrembling();
}

void MovesLeftBonusItems::OnOneMoveBonusComplete()
{
    // Counts down from all the moves of the run and not just those started, so an early finish
    // cannot end it: after one of 3 moves, 2 are still owed.
    --mBonusesToComplete;
    if (mBonusesToComplete < 0)
        UtilFunctions::FatalError("MovesLeftBonusItems::OnOneMoveBonusComplete - counter is somehow under zero");
    if (mBonusesToComplete == 0)
        Complete();
}

void MovesLeftBonusItems::Complete()
{
    // The idle report and the flag come before the callback, which may start a new run.
    GamePlay::ReportIdle(mRequesterId);
    mIsActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

void MovesLeftBonusItems::Delete()
{
    // The repeat is cancelled before the lists are emptied, since StartNextBonus would index into
    // mColours.
    if (mRepeat) {
        mRepeat->cancel();
        mRepeat.reset();
    }
    for (const auto& bonus : mPool)
        bonus->Delete();
    mAllMoveBonuses.clear();
    mPool.clear();
    mColours.clear();
    mItemsLayer.reset();
    mOnComplete = nullptr;
}
