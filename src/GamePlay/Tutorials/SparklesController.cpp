/*
 * Strews sparkles along rectangles and circles and advances them all from one step on the gameplay
 * clock. Each point is started in the top tutorial layer and kept in one list. An outline is not
 * moved: the lesson calls FreeAll and strews it again, as ResourceGoalsTutorial does on a resize.
 */
#include "GamePlay/Tutorials/SparklesController.h"

#include <cmath>
#include <numbers>

#include "Common/Utils/FrameStep.h"
#include "Common/Utils/RandomSource.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Tutorials/LessonClocks.h"
#include "GamePlay/Tutorials/Sparkle.h"
#include "engine/anim/Clock.h"
#include "engine/geom/Rectangle.h"

SparklesController::SparklesController()
    : mStep(std::make_shared<FrameStep>([this](double seconds) { advanceTime(seconds); }))
{
    if (const auto clock = LessonClocks::Gameplay())
        clock->add(mStep);
}

// The clock may still share the step, and the step's callback holds a plain pointer to this
// object.
SparklesController::~SparklesController() { mStep->Stop(); }

void SparklesController::AddSparkle(double x, double y)
{
    auto sparkle = std::make_shared<Sparkle>();
    sparkle->Start(GamePlay::TutorialsTopSprite(), x, y);
    mSparkles.push_back(std::move(sparkle));
}

void SparklesController::AddSparkleOnRectangle(const engine::Rectangle& rectangle, double spread, double jitter)
{
    const double left = rectangle.x, top = rectangle.y;
    const double right = rectangle.x + rectangle.width, bottom = rectangle.y + rectangle.height;
    const auto u = [] { return RandomSource::Cosmetic(); };
    // Points stand 5 apart from the truncated left edge: left 10.6 and width 20 give x 10, 15, 20,
    // 25 and 30, with one sparkle above and one below at each.
    for (double x = std::trunc(left); x <= right; x += 5) {
        // Jitter shifts a point along the edge by up to half its value either way, while spread
        // pushes it outwards only, so the inside of the rectangle stays clear.
        AddSparkle(x + (0.5 - u()) * jitter, top - u() * spread);
        AddSparkle(x + (0.5 - u()) * jitter, bottom + u() * spread);
    }
    // The side edges run the full height again, so the corners receive points from both loops.
    for (double y = std::trunc(top); y <= bottom; y += 5) {
        AddSparkle(left - u() * spread, y + (0.5 - u()) * jitter);
        AddSparkle(right + u() * spread, y + (0.5 - u()) * jitter);
    }
}

void SparklesController::AddSparkleOnCircle(double x, double y, double radius)
{
    // Whole steps of 4 degrees, so rounding cannot add a 91st point.
    for (int step = 0; step < 90; ++step) {
        const double a = step * 4 * std::numbers::pi / 180;
        const double r1 = radius + RandomSource::Cosmetic() * 7;
        // A second random radius for y takes the points slightly off their exact angle. With
        // radius 50 both lie between 50 and 57.
        const double r2 = radius + RandomSource::Cosmetic() * 7;
        AddSparkle(x + std::cos(a) * r1, y + std::sin(a) * r2);
    }
}

void SparklesController::FreeAll()
{
    // The layer holds the images as children, so clearing the list alone would leave them on the
    // screen.
    for (const auto& sparkle : mSparkles)
        sparkle->Delete();
    mSparkles.clear();
}

void SparklesController::advanceTime(double seconds)
{
    for (const auto& sparkle : mSparkles)
        sparkle->advanceTime(seconds);
}

void SparklesController::Delete()
{
    // Stopped first because the clock is looked up again and may be gone; the step must then be
    // quiet without having been removed.
    mStep->Stop();
    if (const auto clock = LessonClocks::Gameplay())
        clock->remove(mStep);
    FreeAll();
}
