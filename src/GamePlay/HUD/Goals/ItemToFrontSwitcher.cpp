/*
 * Lifts one field item into the top effects layer, where it grows and fades in over a fading glow,
 * and then hands it back to its former parent. Start records the item and its parent, advanceTime
 * plays the change and ends it with the callback, and mActive guards against a second start in
 * between.
 */
#include "GamePlay/HUD/Goals/ItemToFrontSwitcher.h"

#include <algorithm>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/Goals/GoalsShared.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "engine/display/Image.h"

namespace {

double EaseIn(double t)
{
    // Times past the end count as 1, so the shorter ramps hold their final value while the switch
    // goes on.
    t = std::min(t, 1.0);
    return t * t * t;
}

}  // namespace

ItemToFrontSwitcher::ItemToFrontSwitcher() : mGlow(GoalsShared::OptionalImage(GoalsShared::FXTexture("itemsToFrontGlow"))) {}

void ItemToFrontSwitcher::Start(int column, int row, double glowExtraScale, std::function<void()> onComplete)
{
    if (mActive) UtilFunctions::FatalError("ItemToFrontSwitcher::Start - called when is active");
    const auto field = GamePlay::LevelFieldInstance();
    mItem = field ? field->GetItem(column, row) : nullptr;
    mActive = true;
    mElapsed = 0;
    mGlowExtraScale = glowExtraScale;
    mOnComplete = std::move(onComplete);
    // With no item in the cell the switch still runs its full time and calls back, with nothing to
    // show.
    if (!mItem) return;
    // Read before the item moves to the effects layer, or the way back would be lost.
    mItemParent = mItem->GetParent();
    const auto& layer = field->GetTopEffectsNormalBlendingSprite();
    if (mGlow) {
        // Added ahead of the item, so that the item is drawn over its glow.
        layer->addChild(mGlow);
        mGlow->setAlpha(1);
        mGlow->setScale(1);
        mGlow->setX(static_cast<float>(mItem->X()));
        mGlow->setY(static_cast<float>(mItem->Y()));
    }
    mItem->AddToParent(layer);
    mItem->SetAlpha(0);
    mItem->SetUniformScale(0.7);
}

void ItemToFrontSwitcher::advanceTime(double seconds)
{
    if (!mActive) return;
    mElapsed += seconds;
    if (mElapsed <= SWITCH_TIME) {
        if (!mItem) return;
        if (mGlow) {
            mGlow->setX(static_cast<float>(mItem->X()));
            mGlow->setY(static_cast<float>(mItem->Y()));
            mGlow->setAlpha(static_cast<float>(1 - EaseIn(mElapsed / SWITCH_TIME)));
            // The glow reaches its full extra scale at 0.1 s. Its position is copied again in each
            // step, so it follows an item that moves.
            mGlow->setScale(static_cast<float>(1 + EaseIn(mElapsed / 0.1) * mGlowExtraScale));
        }
        mItem->SetUniformScale(0.7 + EaseIn(mElapsed / SWITCH_TIME) * 0.3);
        // The item stays unseen for 0.04 s, then jumps to 0.3 and rises to 1 at 0.2 s; at 0.12 s
        // the alpha is 0.3875.
        if (mElapsed > 0.04) mItem->SetAlpha(0.3 + EaseIn((mElapsed - 0.04) / 0.16) * 0.7);
        return;
    }
    if (mItem) {
        // The last step before the limit may fall short of the end values, so they are set
        // exactly.
        mItem->SetUniformScale(1);
        mItem->SetAlpha(1);
        if (mItemParent) mItem->AddToParent(mItemParent);
    }
    if (mGlow) mGlow->removeFromParent();
    mItem.reset();
    mItemParent.reset();
    // All state is cleared before the callback, which may therefore call Start again.
    mActive = false;
    auto done = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (done) done();
}

// A pending callback is dropped uncalled, and with mActive false later clock steps do nothing.
void ItemToFrontSwitcher::Delete()
{
    if (mGlow) mGlow->removeFromParent();
    mGlow.reset();
    mItem.reset();
    mItemParent.reset();
    mOnComplete = nullptr;
    mActive = false;
}
