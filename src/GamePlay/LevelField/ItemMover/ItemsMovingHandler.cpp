/*
 * Builds the three board animations, ties the two swap movers to the gameplay clock, and undoes
 * both in Delete.
 */
#include "GamePlay/LevelField/ItemMover/ItemsMovingHandler.h"

#include "GamePlay/LevelField/ItemMover/FakeSwapMover.h"
#include "GamePlay/LevelField/ItemMover/ItemsFallController.h"
#include "GamePlay/LevelField/ItemMover/SwapMover.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"

ItemsMovingHandler::ItemsMovingHandler(int width, int height)
    : mFallingMover(std::make_shared<ItemsFallController>(width, height))
    , mSwapMover(std::make_shared<SwapMover>())
    , mFakeSwapMover(std::make_shared<FakeSwapMover>())
{
    // The fall controller is not added here, since its constructor puts its own per-path
    // controllers on the clock.
    if (const auto clock = ZestrelGame::GamePlayJuggler()) {
        clock->add(mSwapMover);
        clock->add(mFakeSwapMover);
    }
}

void ItemsMovingHandler::Delete()
{
    const auto clock = ZestrelGame::GamePlayJuggler();
    if (mFallingMover)
        mFallingMover->Delete();
    if (mSwapMover) {
        // Taken off the clock first, so it gets no ticks once its animations are gone.
        if (clock)
            clock->remove(mSwapMover);
        mSwapMover->Delete();
    }
    if (mFakeSwapMover) {
        if (clock)
            clock->remove(mFakeSwapMover);
        mFakeSwapMover->Delete();
    }
}
