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
}

// One track group of a figure drawn as separate part images: track i drives one part,
// placed from key frames drawn on a canvas whose centre is the figure container's origin.
class PartFigureGroup : public IDeleteable {
public:
    struct Canvas {
        double scale = 1;
        double width = 0;
        double height = 0;
    };
    // Sees every track callback before the part is placed (a trigger on a named track).
    using TrackHook = std::function<void(SingleAnimation& track, const AnimationFrameData* frame)>;

    PartFigureGroup(const std::string& groupName, std::shared_ptr<engine::DisplayObjectContainer> container,
                    std::vector<std::shared_ptr<engine::Image>> drawingOrder, std::vector<std::shared_ptr<engine::Image>> trackParts,
                    Canvas canvas, std::function<void()> onEnded);

    void SetTrackHook(TrackHook hook) { mHook = std::move(hook); }
    // Empties the container, adds the parts hidden and plays from the start; tracks without
    // a delay are placed at once.
    void Restart();
    void Stop();
    void Advance(double seconds);
    bool IsPlaying() const { return mIsPlaying; }
    // Rest poses: the parts hidden, then the first frames of the earliest tracks or the last
    // frames of the latest ones.
    void ShowFirstFrames();
    void ShowLastFrames();
    int TrackCount() const;
    const std::vector<std::shared_ptr<engine::Image>>& TrackParts() const { return mTrackParts; }
    void Delete() override;

private:
    void AddPartsHidden();
    void OnTrack(SingleAnimation& track, const AnimationFrameData* frame);
    void Place(engine::Image& part, const AnimationFrameData& frame) const;

    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    std::vector<std::shared_ptr<engine::Image>> mDrawingOrder;
    std::vector<std::shared_ptr<engine::Image>> mTrackParts;
    Canvas mCanvas;
    std::function<void()> mOnEnded;
    TrackHook mHook;
    std::shared_ptr<MultipleAnimation> mPlayer;
    std::vector<SingleAnimation::Callback> mCallbacks;
    std::vector<SingleAnimation::Callback> mPoseCallbacks;
    int mEndedTracks = 0;
    bool mIsPlaying = false;
    bool mAllEnded = false;
};
