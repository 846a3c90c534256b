/*
 * Declares the object that joins the piece movers and the text message into one animation with one
 * completion callback. The clock drives it through advanceTime, and it drives the movers in turn,
 * while the message runs on clock tweens of its own. It must be held by a shared_ptr, because it
 * registers itself with the clock through shared_from_this().
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "Common/Structs/FromToIntCoords.h"
#include "TouchableRequests.h"
#include "engine/anim/Animatable.h"

class ItemReshuffleVisualiser;
class ItemReshuffleVisualiserPool;
class ReshuffleTextMessage;

// The whole reshuffle on screen: every moved piece on one drawn path, the message and one
// sound; the level is busy until the later of the pieces and the message has finished.
class ReshuffleVisualiser : public engine::Animatable,
                            public ISpriteChild,
                            public IPlacementUpdater,
                            public IDeleteable,
                            public std::enable_shared_from_this<ReshuffleVisualiser> {
public:
    // Seconds from the start of the run, the same as the shortest delay before a piece moves.
    static constexpr double SOUND_TIME = 0.7;

    ReshuffleVisualiser();

    // Calling this while IsActive() is true is a fatal error. onComplete is dropped uncalled if
    // Delete comes first.
    void ReshuffleLevel(const std::vector<FromToIntCoords>& moves, int count, std::function<void()> onComplete);
    bool IsActive() const { return mActive; }
    const std::shared_ptr<ReshuffleTextMessage>& Message() const { return mMessage; }
    void advanceTime(double seconds) override;

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    void OnItemReshuffleVisualiserComplete();
    void OnMessageComplete();
    void TestForComplete();
    void PlaySound();

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<ReshuffleTextMessage> mMessage;
    std::shared_ptr<ItemReshuffleVisualiserPool> mPool;
    // The movers of the current run; empty once the last has landed.
    std::vector<std::shared_ptr<ItemReshuffleVisualiser>> mMovers;
    // Landings still awaited. Going below zero is a fatal error, as it means a mover reported
    // twice.
    int mMoversToComplete = 0;
    bool mMoversComplete = false;
    bool mMessageComplete = false;
    bool mSoundPlayed = false;
    double mElapsed = 0;
    bool mActive = false;
    std::function<void()> mOnComplete;
    // One id for the object's lifetime, so the idle report matches the active one.
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
