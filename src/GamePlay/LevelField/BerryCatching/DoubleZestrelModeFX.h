/*
 * Declares an effect that builds its stars in Start and animates them from per-star clocks until
 * Delete; resizing needs no work here.
 */
#pragma once

#include "Common/Structs/FromToFloatCoords.h"
#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
}
class FrameStep;

// Stars twinkling along the board's outline for the rest of a won level.
class DoubleZestrelModeFX : public IPlacementUpdater, public IDeleteable, public LayerSpriteChild {
public:
    // The size a star settles at after its pop, and the middle of its later pulse.
    static constexpr double PARTICLES_SCALE = 0.6;
    static constexpr double PARTICLES_MAX_SCALE = 1;
    // Seconds for the whole pop, up and back; the later pulse takes twice this per cycle.
    static constexpr double PARTICLES_SHOW_TIME = 0.5;

    DoubleZestrelModeFX();

    void Start();
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    // Filled by Start and emptied by Delete.
    const std::vector<FromToFloatCoords>& Edges() const { return mEdges; }
    const std::vector<std::shared_ptr<engine::Image>>& Stars() const { return mStars; }

    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override;

    // A star's size at its own clock t.
    static double StarScale(double t);

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mLayer; }

private:
    void AddEdge(int x1, int y1, int x2, int y2);

    std::shared_ptr<engine::DisplayObjectContainer> mLayer;
    std::vector<FromToFloatCoords> mEdges;
    std::vector<std::shared_ptr<engine::Image>> mStars;
    // Runs parallel to mStars: the same index belongs to the same star, so both must grow and
    // clear together.
    std::vector<double> mStarClocks;
    std::shared_ptr<FrameStep> mStep;
    bool mIsActive = false;
};
