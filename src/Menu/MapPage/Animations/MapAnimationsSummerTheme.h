#pragma once

#include "engine/anim/Animatable.h"
#include "engine/display/DisplayObjectContainer.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class FrameClip;
class Image;
}
class CustomClip;
class DustParticles;

// The living decoration of the summer map: carrots, sheep, grass, fog, water, smoke, a
// squirrel, two birds and drifting dust, all on the menu clock and never culled.
class MapAnimationsSummerTheme : public engine::DisplayObjectContainer, public engine::Animatable {
public:
    static constexpr int PATH_POINTS = 84;
    struct PathPoint {
        double rotation, alpha, x, y;
    };
    static const std::array<PathPoint, PATH_POINTS>& FlightPath(int path);

    // Made through Create: building adds children, which needs the owning handle.
    static std::shared_ptr<MapAnimationsSummerTheme> Create();
    MapAnimationsSummerTheme() = default;
    void advanceTime(double seconds) override;
    void Delete();
    bool animate_birds = true;
    int PathIndex() const { return mPoint; }
    size_t ClipCount() const { return mClips.size(); }

private:
    void Build();
    void AddClip(const char* name, double x, double y, bool rest, bool random, double scaleX = 1);
    void AddStill(const char* name, double x, double y);
    void AddFrames(const char* prefix, double x, double y, double fps, int randomStart, double replayMin, double replaySpan);

    std::vector<std::shared_ptr<CustomClip>> mClips;
    std::vector<std::shared_ptr<engine::Image>> mStills;
    std::vector<std::shared_ptr<engine::FrameClip>> mFrameClips;
    // At most one pending restart per clip and one for the birds; a new one replaces the old.
    // Counted down here rather than as delayed calls, which would allocate on every loop.
    struct Restart {
        std::weak_ptr<engine::FrameClip> clip;
        double in = -1;
    };
    std::vector<Restart> mRestarts;
    double mBirdsReturnIn = -1;
    std::shared_ptr<DustParticles> mDust;
    std::shared_ptr<CustomClip> mBirds[2];
    double mAccumulated = 0;
    int mPoint = 0;
    bool mBuilt = false;
};
