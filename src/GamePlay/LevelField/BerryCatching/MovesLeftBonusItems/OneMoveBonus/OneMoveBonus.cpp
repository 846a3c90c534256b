/*
 * Runs one bonus move as two linked animations. Start launches the sparkle, the sparkle's position
 * callback launches the flying item, and TestComplete ends the move once both have reported.
 * Prepare sets the berry's colour and, like Start, is a fatal error during a run.
 */
#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/OneMoveBonus/OneMoveBonus.h"

#include "Common/Utils/FrameStep.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/OneMoveBonus/FlyingItem.h"
#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/OneMoveBonus/ItemLarvaSparkle.h"

OneMoveBonus::OneMoveBonus(const std::shared_ptr<const BonusResources>& resources)
    : mSparkle(std::make_shared<ItemLarvaSparkle>(resources))
    , mFlyingItem(std::make_shared<MoveBonus::FlyingItem>(resources))
{
}

void OneMoveBonus::Prepare(int colour)
{
    if (mIsActive)
        UtilFunctions::FatalError("OneMoveBonus::Prepare - called when is active");
    mFlyingItem->UseColour(colour);
}

void OneMoveBonus::Start(const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer,
                         const std::shared_ptr<engine::DisplayObjectContainer>& sparkleLayer, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("OneMoveBonus::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mItemsLayer = itemsLayer;
    // Cleared before the sparkle starts, otherwise flags left from the previous move would end
    // this one early.
    mSparkleComplete = mItemComplete = false;
    GamePlay::ReportActive(mRequesterId);
    mSparkle->Start(
        sparkleLayer, itemsLayer,
        [this](double x, double y) {
            // The berry starts later than this call, hence the layer is read from the member.
            mFlyingItem->Start(mItemsLayer, x, y, [this]() {
                mItemComplete = true;
                TestComplete();
            });
        },
        [this]() {
            mSparkleComplete = true;
            TestComplete();
        });
}

void OneMoveBonus::TestComplete()
{
    // Either part may finish first; the first one to report stops here and the second goes on.
    if (!mSparkleComplete || !mItemComplete)
        return;
    GamePlay::ReportIdle(mRequesterId);
    // Cleared before the callback, which may then call Prepare or Start for the next move.
    mIsActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

void OneMoveBonus::Delete()
{
    mSparkle->Delete();
    mFlyingItem->Delete();
    mItemsLayer.reset();
    mOnComplete = nullptr;
}
