/*
 * Declares the per-cell unit that GrassInfecting takes from a pool: textures and stage come once
 * at construction, while each Start brings a cell, a Field and a callback. The four effect members
 * each have a completion flag, and the unit stays active until all four are set.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/GrassInfecter/GrassEffects.h"
#include "GamePlay/LevelField/Matching/FXPools/EffectsPool.h"

class GrassCells;
class CollectResourcesGoal;
class LevelFieldBackGroundController;

// The grass of one cell raising its berry's multiplier, with the cell's four effects.
class GrassItemInfecter : public IDeleteable {
public:
    struct Textures {
        std::vector<std::shared_ptr<engine::Texture>> pieces;
        std::vector<std::shared_ptr<engine::Texture>> dots;
        std::shared_ptr<engine::Texture> glow;
    };
    // What the cell needs of the level around it.
    struct Field {
        std::shared_ptr<GrassCells> grass;
        // Null means there is no collecting goal and the goal check is skipped, whereas a null
        // grass is fatal in Start.
        std::shared_ptr<CollectResourcesGoal> goal;
        std::function<std::shared_ptr<VisibleItem>(int x, int y)> pieceAt;
        std::function<void(int x, int y, bool visible)> showGrass;
        // Takes the piece's position, not cell indices as the two functions above do.
        std::function<void(double x, double y)> addPlusOne;
    };

    GrassItemInfecter(const Textures& textures, const GrassStage& stage);

    void Start(int x, int y, const Field& field, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    void Reset();
    GrassMultiplierBk& Bk() { return mGrassMultiplierBk; }
    void Delete() override;

private:
    void OnEffectDone(bool& flag);

    GrassMultiplierBk mGrassMultiplierBk;
    bool mGrassMultiplierBkCompleted = false;
    GrassInfectingGlow mGrassInfectingGlow;
    bool mGrassInfectingGlowComplete = false;
    GrassInfectingItemAnimation mGrassInfectingItemAnimation;
    bool mGrassInfectingItemAnimationComplete = false;
    GrassSparkles mGrassSparkles;
    bool mGrassSparklesComplete = false;
    // The cell is kept for the later moment when the tile is shown again.
    int mItemX = 0;
    int mItemY = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    std::function<void(int x, int y, bool visible)> mShowGrass;
};

using GrassItemInfectersPool = EffectsPool<GrassItemInfecter>;
