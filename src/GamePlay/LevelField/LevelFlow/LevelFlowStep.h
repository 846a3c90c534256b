#pragma once

#include <functional>

// One step of the turn flow. It takes the flow's completion and answers whether it started:
// true means it calls the completion exactly once when done (possibly before it returns),
// false that it had nothing to do and never calls it.
using LevelFlowStep = std::function<bool(std::function<void()> onComplete)>;
