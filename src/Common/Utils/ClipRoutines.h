#pragma once

#include <memory>
#include <vector>

namespace engine {
class FrameClip;
class Texture;
}

// Frame clips made with the game's defaults; the owner puts the clip on a clock.
class ClipRoutines {
public:
    ClipRoutines() = delete;

    static std::shared_ptr<engine::FrameClip> NewDefaultClip(const std::vector<std::shared_ptr<engine::Texture>>& frames,
                                                             double fps = 12, bool centrePivot = true);
};
