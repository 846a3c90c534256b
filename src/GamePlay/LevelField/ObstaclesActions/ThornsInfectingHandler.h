#pragma once

#include <array>
#include <functional>
#include <memory>

#include "Common/DataStructures/IntCoordsVector.h"
#include "Common/Interfaces/IDeleteable.h"
#include "engine/core/CallbackSlot.h"
#include "TouchableRequests.h"

class VisibleItem;

// The thorn step: at most once between two accepted swaps, and only when no thorn was
// destroyed and no destructive booster used since, one thorn overgrows a neighbouring berry.
class ThornsInfectingHandler : public IDeleteable, public std::enable_shared_from_this<ThornsInfectingHandler> {
public:
    explicit ThornsInfectingHandler(int cellsCount = 64);

    // True when a berry is being overgrown; the callback then comes once, when the new thorn
    // has grown.
    bool Infect(std::function<void()> onComplete);
    void IncDestroyedThornsFromLastMatch() { ++mDestroyedThornsFromLastMath; }
    void ResetDestroyedThorns()
    {
        mDestroyedThornsFromLastMath = 0;
        mInfectedInThisMove = false;
    }
    int DestroyedThorns() const { return mDestroyedThornsFromLastMath; }
    bool InfectedInThisMove() const { return mInfectedInThisMove; }
    bool IsActive() const { return mIsActive; }
    void Delete() override;

private:
    bool TryToGrow();
    void OnBerryVanished(int x, int y);
    void Finish();

    IntCoordsVector mAllInLevelThornsPos;
    int mDestroyedThornsFromLastMath = 0;
    bool mInfectedInThisMove = false;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    std::array<std::shared_ptr<VisibleItem>, 4> mAdjacentItems;
    TouchableRequests::RequesterId mRequester;
    engine::CallbackGuard<ThornsInfectingHandler> mCallbacks;
};
