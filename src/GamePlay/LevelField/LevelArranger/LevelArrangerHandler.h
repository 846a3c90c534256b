#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/LevelArranger/AllItemsFallingData.h"
#include "GamePlay/LevelField/LevelArranger/ItemFallingDataPool.h"
#include "engine/core/CallbackSlot.h"

namespace GamePlay::LevelField {
class LevelData;
}

// The turn step that lets the board fall and refill and hands the paths to the fall
// animation. The level field links the animation and the tutorials' hook.
class LevelArrangerHandler : public IDeleteable, public std::enable_shared_from_this<LevelArrangerHandler> {
public:
    // Plays the paths and calls its completion exactly once after the last piece has landed.
    using FallingMover = std::function<void(AllItemsFallingData&, std::function<void()>)>;

    LevelArrangerHandler(std::shared_ptr<GamePlay::LevelField::LevelData> board, int itemsCount);

    void SetFallingMover(FallingMover mover) { mFallingMover = std::move(mover); }
    void SetOnLevelArrangeDone(std::function<void()> hook) { mOnLevelArrangeDone = std::move(hook); }

    // False when nothing moves (onComplete is never called); true when the fall animation started.
    bool ArrangeLevel(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    std::shared_ptr<ItemFallingDataPool> ItemFallingDataPoolInstance() const { return mItemFallingDataPool; }
    AllItemsFallingData& AllItemsFallingDataInstance() { return *mAllItemsFallingData; }
    void Delete() override;

private:
    void OnFallingDone();

    std::shared_ptr<GamePlay::LevelField::LevelData> mBoard;
    std::shared_ptr<ItemFallingDataPool> mItemFallingDataPool;
    std::shared_ptr<AllItemsFallingData> mAllItemsFallingData;
    FallingMover mFallingMover;
    std::function<void()> mOnLevelArrangeDone;
    std::function<void()> mOnComplete;
    bool mIsActive = false;
    // The fall's completion holds only a guarded slot: no allocation per fall, and silence
    // after Delete.
    engine::CallbackGuard<LevelArrangerHandler> mCallbacks;
};
