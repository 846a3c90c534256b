#pragma once

#include <functional>

// A component of the level screen that shows itself in when a level starts.
class ILevelShowing {
public:
    virtual ~ILevelShowing() = default;
    // Puts the component where its show-in starts; called on every showing component first.
    virtual void PrepareForLevelShowing() = 0;
    // Plays the show-in and calls onComplete once at its end, at once when there is nothing to show.
    virtual void OnShowingLevel(std::function<void()> onComplete) = 0;
};
