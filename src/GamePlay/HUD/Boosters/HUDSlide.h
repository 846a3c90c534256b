#pragma once

#include <functional>
#include <memory>

namespace engine {
class DisplayObjectContainer;
}

// The phone's booster bar and control panel move between their resting places the same way:
// 0.2 s under ease-out, fading in when they come, hidden once they have gone.
void SlideHUDPart(const std::shared_ptr<engine::DisplayObjectContainer>& sprite, double fromX, double fromY, double toX,
                  double toY, bool comingIn, std::function<void()> onComplete);
