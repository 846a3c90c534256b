/*
 * Declares the owner of a lesson's sparkles, which joins the gameplay clock when constructed and
 * needs no outside calls to keep them twinkling.
 */
#pragma once

#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"

namespace engine {
struct Rectangle;
}
class FrameStep;
class Sparkle;

// Twinkling points strewn along a lesson's outlines, in the top tutorial layer.
class SparklesController : public IDeleteable {
public:
    SparklesController();
    ~SparklesController() override;
    // A copy would share the step, whose callback advances the original's list only.
    SparklesController(const SparklesController&) = delete;
    SparklesController& operator=(const SparklesController&) = delete;

    void AddSparkle(double x, double y);
    // Spread is the greatest distance outwards from the edge; jitter is the full width of the
    // shift along it, so 3 means 1.5 either way.
    void AddSparkleOnRectangle(const engine::Rectangle& rectangle, double spread = 7, double jitter = 3);
    void AddSparkleOnCircle(double x, double y, double radius);
    // Empties the list but stays on the clock, so new points can be added afterwards; Delete
    // leaves the clock too.
    void FreeAll();
    void advanceTime(double seconds);
    void Delete() override;

    const std::vector<std::shared_ptr<Sparkle>>& Sparkles() const { return mSparkles; }

private:
    std::vector<std::shared_ptr<Sparkle>> mSparkles;
    std::shared_ptr<FrameStep> mStep;
};
