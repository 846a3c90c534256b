#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/AnimationUtils/MultipleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"

namespace engine {
class DisplayObjectContainer;
class Image;
class Texture;
}
class AnimationFrameData;

// One track group of a figure drawn as separate part images: track i places pieces[i];
// layers give the drawing order. The owner decides what happens around a run.
class PartFigure : public IDeleteable {
public:
    // From the shared data's canvas to the figure's container.
    struct Placement {
        double scale = 1;
        double offsetX = 0;
        double offsetY = 0;
        bool applyAlpha = false;
    };
    using TrackHook = std::function<void(SingleAnimation& track, const AnimationFrameData* frame)>;

    PartFigure(std::shared_ptr<engine::DisplayObjectContainer> container, const std::string& group,
               std::vector<std::shared_ptr<engine::Image>> pieces, std::vector<std::shared_ptr<engine::Image>> layers,
               Placement placement);

    // Per-track scale factors (1 where not given).
    void SetFactors(std::vector<double> factors) { mFactors = std::move(factors); }
    // Whether a track's end hides its part (stun and snatch) or leaves its last pose (idle).
    void HideOnTrackEnd(bool hide) { mHideOnTrackEnd = hide; }
    // Runs before every report of a track is applied.
    void SetTrackHook(TrackHook hook) { mHook = std::move(hook); }
    // The end of a run is reported once the whole step is done, so that a run started again
    // from the end handler is not stepped twice in one frame.
    void ReportEndAfterStep(bool after) { mEndAfterStep = after; }

    // Empties the container and adds the layers, hidden.
    void Lay();
    void ApplyStartPose();
    void ApplyEndPose();
    // Rest poses: laid, then only placed from the first frames of the earliest tracks or the
    // last frames of the latest ones, without the track hook.
    void ShowStartPose();
    void ShowEndPose();
    // Stops, lays and starts with the tracks' defaults; advanced by 0 s when asked so that
    // tracks without delay show at once. onEnded runs when every track has ended.
    void Run(bool advanceAtOnce, std::function<void()> onEnded);
    void Stop();
    void advanceTime(double seconds);
    bool IsRunning() const { return mIsRunning; }
    int TracksCount() const { return mAnimation.CountTracks(); }
    const std::vector<std::shared_ptr<engine::Image>>& Pieces() const { return mPieces; }
    MultipleAnimation& Animation() { return mAnimation; }
    void Delete() override;

    // A hidden centred image of the texture, mirrored when asked.
    static std::shared_ptr<engine::Image> NewPart(const std::shared_ptr<engine::Texture>& texture, bool mirrored = false);

private:
    void OnTrack(SingleAnimation& track, const AnimationFrameData* frame);
    void ReportEnd();
    void Place(engine::Image& image, int track, const AnimationFrameData& frame) const;

    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    std::vector<std::shared_ptr<engine::Image>> mPieces;
    std::vector<std::shared_ptr<engine::Image>> mLayers;
    std::vector<MultipleAnimation::Callback> mCallbacks;
    std::vector<MultipleAnimation::Callback> mPoseCallbacks;
    std::vector<double> mFactors;
    MultipleAnimation mAnimation;
    Placement mPlacement;
    TrackHook mHook;
    std::function<void()> mOnEnded;
    int mTracksEnded = 0;
    bool mIsRunning = false;
    bool mHideOnTrackEnd = true;
    bool mEndAfterStep = false;
    bool mAllEnded = false;
};
