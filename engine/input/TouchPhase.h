#pragma once

namespace engine {

// Hover: a mouse over the stage with no button down. Stationary: a touch that is down and
// did not move this frame while some other touch changed.
enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

const char* touchPhaseName(TouchPhase phase);
// Parses "hover", "began", "moved", "stationary", "ended"; false for anything else.
bool parseTouchPhase(const char* name, TouchPhase& out);

} // namespace engine
