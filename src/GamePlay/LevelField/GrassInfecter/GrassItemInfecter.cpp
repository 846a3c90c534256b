/*
 * Raises the multiplier of one berry and plays the cell's four effects together. Start checks the
 * cell, changes the berry at once, hides the grass tile and starts the effects; advanceTime feeds
 * all four. Each effect reports through OnEffectDone, which calls back when the last flag is set,
 * in whatever order they end.
 */
#include "GamePlay/LevelField/GrassInfecter/GrassItemInfecter.h"

#include <string>

#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/LevelData/GrassCells.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/LevelField/Matching/FXPools/DelayedTrack.h"

GrassItemInfecter::GrassItemInfecter(const Textures& textures, const GrassStage& stage)
    : mGrassMultiplierBk(textures.pieces, stage),
      mGrassInfectingGlow(textures.glow, stage),
      mGrassInfectingItemAnimation(stage),
      mGrassSparkles(textures.dots, stage)
{
}

// Clears the run's own state but neither stops the effects nor drops mShowGrass.
void GrassItemInfecter::Reset()
{
    mIsActive = false;
    mOnComplete = nullptr;
    mGrassMultiplierBkCompleted = mGrassInfectingGlowComplete = mGrassInfectingItemAnimationComplete = mGrassSparklesComplete = false;
}

void GrassItemInfecter::Start(int x, int y, const Field& field, std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("GrassItemInfecter::Start - called when is active");
    Reset();
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    const std::string cell = std::to_string(x) + ", " + std::to_string(y);
    if (!field.grass) UtilFunctions::FatalError("GrassItemInfecter::Start - infecting when no grass cells: " + cell);
    if (!field.grass->IsGrassCell(x, y)) UtilFunctions::FatalError("GrassItemInfecter::Start - infecting where is no grass: " + cell);
    const auto piece = field.pieceAt(x, y);
    const std::string typed = cell + ", " + std::to_string(piece->Type());
    if (!piece->IsBerryWithoutIce())
        UtilFunctions::FatalError("GrassItemInfecting::Start - infecting item is not IsBerryWithoutIce: " + typed);
    if (field.goal && !field.goal->GetItemCollectGoalRefByType(piece->Type()))
        UtilFunctions::FatalError("GrassItemInfecter::Start - infecting item is not in goal: " + typed);
    // The unchecked downcast relies on the berry test above. The multiplier changes here, before
    // any effect has played.
    static_cast<BerryItem&>(*piece).IncMultiplierTextureAndData();
    mItemX = x;
    mItemY = y;
    mShowGrass = field.showGrass;
    mShowGrass(x, y, false);
    field.addPlusOne(piece->X(), piece->Y());
    mGrassMultiplierBk.Start(x, y, [this] {
        // The tile comes back with the pieces' end, whatever the other effects still show.
        mShowGrass(mItemX, mItemY, true);
        OnEffectDone(mGrassMultiplierBkCompleted);
    });
    mGrassInfectingGlow.Start(x, y, [this] { OnEffectDone(mGrassInfectingGlowComplete); });
    mGrassInfectingItemAnimation.Start(piece, [this] { OnEffectDone(mGrassInfectingItemAnimationComplete); });
    mGrassSparkles.Start(x, y, [this] { OnEffectDone(mGrassSparklesComplete); });
}

// The flag is the caller's own completion member, passed by reference, so one method serves all
// four effects. With three flags set it still returns early; the fourth ends the run.
void GrassItemInfecter::OnEffectDone(bool& flag)
{
    flag = true;
    if (!mGrassMultiplierBkCompleted || !mGrassInfectingGlowComplete || !mGrassInfectingItemAnimationComplete || !mGrassSparklesComplete)
        return;
    // Cleared first, so that the infecter counts as free when the callback runs.
    mIsActive = false;
    DelayedTrack::Finish(mOnComplete);
}

void GrassItemInfecter::advanceTime(double seconds)
{
    if (!mIsActive) return;
    mGrassMultiplierBk.advanceTime(seconds);
    mGrassInfectingGlow.advanceTime(seconds);
    mGrassInfectingItemAnimation.advanceTime(seconds);
    mGrassSparkles.advanceTime(seconds);
}

// Reset drops the callback before the effects are deleted, and mShowGrass goes last because the
// end callback given to mGrassMultiplierBk uses it.
void GrassItemInfecter::Delete()
{
    Reset();
    mGrassMultiplierBk.Delete();
    mGrassInfectingGlow.Delete();
    mGrassInfectingItemAnimation.Delete();
    mGrassSparkles.Delete();
    mShowGrass = nullptr;
}
