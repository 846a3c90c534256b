/*
 * Declares the layer of floating scores with the pool that feeds it and the step that drives it.
 * Callers need only ShowScore for a new score; time arrives through mStep, which the constructor
 * adds to the game-play juggler if there is one.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"

#include <memory>
#include <vector>

class FrameStep;
class MatchScoreText;
class MatchScoreTextsPool;

// Floats each matched shape's score over the shape in the shape's colour.
class MatchScoreTextsController : public LayerSpriteChild, public IPlacementUpdater, public IDeleteable {
public:
    MatchScoreTextsController();

    void ShowScore(int score, int itemType, double x, double y);
    void advanceTime(double seconds);

    void OnResize() override {}
    void OnNormalizeCoords() override;
    void Delete() override;


    const std::vector<std::shared_ptr<MatchScoreText>>& InFlyTexts() const { return mInFlyTextsVector; }
    const std::shared_ptr<MatchScoreTextsPool>& Pool() const { return mPool; }
    const std::shared_ptr<engine::DisplayObjectContainer>& Layer() const { return mLayer; }

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mLayer; }

private:
    // Room reserved, not a limit: a 33rd text still goes in and the storage grows.
    static constexpr int IN_FLIGHT_ROOM = 32;
    std::shared_ptr<engine::DisplayObjectContainer> mLayer;
    std::shared_ptr<MatchScoreTextsPool> mPool;
    // Unordered, since removal moves the last text into the gap.
    std::vector<std::shared_ptr<MatchScoreText>> mInFlyTextsVector;
    std::shared_ptr<FrameStep> mStep;
};
