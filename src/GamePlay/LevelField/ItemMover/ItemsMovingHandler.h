/*
 * Gives the board's movers one owner, from which callers fetch them by shared pointer and shut
 * them down together.
 */
#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"

class FakeSwapMover;
class ItemsFallController;
class SwapMover;

// Owns the fall, the swap and the refused-swap animations.
class ItemsMovingHandler : public IDeleteable {
public:
    ItemsMovingHandler(int width, int height);
    const std::shared_ptr<ItemsFallController>& FallingMoverInstance() const { return mFallingMover; }
    const std::shared_ptr<SwapMover>& SwapMoverInstance() const { return mSwapMover; }
    const std::shared_ptr<FakeSwapMover>& FakeSwapMoverInstance() const { return mFakeSwapMover; }
    // Shuts each mover down but does not reset the pointers, so the getters stay non-null
    // afterwards.
    void Delete() override;

private:
    std::shared_ptr<ItemsFallController> mFallingMover;
    std::shared_ptr<SwapMover> mSwapMover;
    std::shared_ptr<FakeSwapMover> mFakeSwapMover;
};
