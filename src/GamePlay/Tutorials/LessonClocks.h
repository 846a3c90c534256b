#pragma once

#include <functional>
#include <memory>

namespace engine {
class Clock;
class DisplayObject;
}

// The clocks a lesson runs on, and its fades.
namespace LessonClocks {

std::shared_ptr<engine::Clock> Gameplay();
// The level screen's tutorial clock; the gameplay clock while there is no level screen.
std::shared_ptr<engine::Clock> Tutorial();

// Tweens the object's alpha to the value over the time on the clock and then calls back;
// without a clock the end comes at once, so no completion is lost.
void Fade(const std::shared_ptr<engine::Clock>& clock, const std::shared_ptr<engine::DisplayObject>& object,
          double seconds, double alpha, const char* transition, std::function<void()> onComplete);
// Drops the object's fades on both clocks without calling their completions.
void StopFades(const std::shared_ptr<engine::DisplayObject>& object);

}  // namespace LessonClocks
