/*
 * Declares the link between the board's events and the praise picture: events raise counts, counts
 * give a level, and a new level may start the picture.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"

#include <memory>

class RewardingConditionDataAndTester;
class RewardingMessageFX;

// Praises a move by the berries it destroyed since the player's last swap.
class RewardingMessageController : public IPlacementUpdater, public LayerSpriteChild, public IDeleteable {
public:
    // Has to agree with the top level of CurrentRewardingLevel() and with the number of pictures
    // in RewardingMessageFX.
    static constexpr int MESSAGES_LEVELS_COUNT = 5;

    RewardingMessageController();

    void Reset();
    void IncrementBerriesCount(int count);
    void IncrementCascadesCount();
    void IncrementMatchesCount();
    void IncrementScore(int score);
    // To be called when the board has come to rest; does nothing unless the top level was reached
    // and no picture is showing.
    void OnAllCascadesDone();

    int CurrentLevel() const { return mCurrentLevel; }
    bool ReachedLastLevel() const { return mReachedLastLevel; }
    int Cascades() const;
    const std::shared_ptr<RewardingMessageFX>& MessageFX() const { return mFX; }

    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mLayer; }

private:
    void TestNewLevel();
    void ShowMessage(int level);

    std::shared_ptr<engine::DisplayObjectContainer> mLayer;
    std::shared_ptr<RewardingMessageFX> mFX;
    std::shared_ptr<RewardingConditionDataAndTester> mCondition;
    // The highest level reached since Reset, 0 for none.
    int mCurrentLevel = 0;
    bool mReachedLastLevel = false;
};
