#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/AnimationUtils/MultipleAnimation.h"
#include "GamePlay/Items/VisibleItem.h"

namespace engine {
class Image;
}

// The second link of the honey chain: a hive that drips honey, breathes now and then and
// pops up when honeycombs collapse into it.
class BeehiveItem : public VisibleItem {
public:
    static constexpr double ANIMATION_SCALE = 0.3306485799067401;
    using Callback = std::function<void(const std::shared_ptr<VisibleItem>&)>;

    BeehiveItem();

    void StartSpawnAnimation(Callback callback);
    bool IsInSpawnAnimation() const { return mIsActive; }
    bool IsInBreathingAnimation() const { return mIsInBreathingAnimation; }
    bool IsInHoneyDropAnimation() const { return mIsInHoneyDropAnimation; }
    double BreathingDelay() const { return mBreathingDelay; }

    void advanceTime(double seconds) override;
    void Reset() override;
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    // One animation of the hive: which image each track drives and in which order the
    // images go into the container.
    struct Figure {
        MultipleAnimation animation;
        std::vector<std::shared_ptr<engine::Image>> byTrack;
        std::vector<std::shared_ptr<engine::Image>> added;
        std::vector<MultipleAnimation::Callback> callbacks;
        int completed = 0;
        void (BeehiveItem::*onEnd)(int track) = nullptr;
    };

    void InitFigure(Figure& figure, const char* name, std::vector<std::shared_ptr<engine::Image>> byTrack,
                    std::vector<std::shared_ptr<engine::Image>> added, void (BeehiveItem::*onEnd)(int track));
    void EnterIdle();
    void StartBreathingAnimation();
    void StartHoneyDropAnimation();
    void OnSpawnTrackEnd(int track);
    void OnBreathingTrackEnd(int track);
    void OnHoneyDropTrackEnd(int track);
    void AddImages(Figure& figure, bool alone);
    void ShowLastFrames(Figure& figure);
    void DrawBreathingDelay();

    std::shared_ptr<engine::Image> mHiveBodyImage;
    std::shared_ptr<engine::Image> mHiveDoorImage;
    std::shared_ptr<engine::Image> mDrop1Image;
    std::shared_ptr<engine::Image> mDrop2Image;
    Figure mSpawn;
    Figure mBreathing;
    Figure mHoneyDrop;
    bool mIsInBreathingAnimation = false;
    bool mIsInHoneyDropAnimation = false;
    double mIdleTime = 0;
    bool mIsActive = false;
    Callback mOnComplete;
    double mBreathingDelay = 6;
};
