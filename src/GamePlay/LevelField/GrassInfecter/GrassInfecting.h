#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/GrassInfecter/GrassItemInfecter.h"
#include "TouchableRequests.h"
#include "engine/anim/Animatable.h"

class GrassCells;
class CollectResourcesGoal;

// The grass step of a player's move: every plain berry on grass gains a multiplier step,
// each cell with its own effects, all side by side.
class GrassInfecting : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<GrassInfecting> {
public:
    GrassInfecting();

    // A plain berry on grass, of a type the resource goal collects when the level has one.
    static bool IsQualifying(const GrassCells* grass, const CollectResourcesGoal* goal, int x, int y, int type);

    // False when no cell qualifies: then it never calls back.
    bool Infect(std::function<void()> onComplete);
    void advanceTime(double seconds) override;
    bool IsActive() const { return mIsActive; }
    int InfectersToComplete() const { return mInfectersToComplete; }
    void Delete() override;

private:
    void OnItemMultiplied();
    void EndCall();
    GrassItemInfectersPool& Pool();

    int mInfectersToComplete = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    // Made at the first call: the field and its layers do not exist yet when this is made.
    std::unique_ptr<GrassItemInfectersPool> mGrassItemInfectersPool;
    std::vector<std::shared_ptr<GrassItemInfecter>> mGrassItemInfecters;
    TouchableRequests::RequesterId mRequester;
};
