#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/AnimationUtils/PartFigure.h"

// A part figure drawn on a canvas whose centre is the figure container's origin, with one
// end handler for every run, reported once the step that ended it is done.
class PartFigureGroup : public PartFigure {
public:
    struct Canvas {
        double scale = 1;
        double width = 0;
        double height = 0;
    };

    PartFigureGroup(const std::string& groupName, std::shared_ptr<engine::DisplayObjectContainer> container,
                    std::vector<std::shared_ptr<engine::Image>> drawingOrder, std::vector<std::shared_ptr<engine::Image>> trackParts,
                    Canvas canvas, std::function<void()> onEnded);

    // Empties the container, adds the parts hidden and plays from the start; tracks without
    // a delay are placed at once.
    void Restart() { Run(true, mOnEnded); }
    void Advance(double seconds) { advanceTime(seconds); }
    bool IsPlaying() const { return IsRunning(); }
    void ShowFirstFrames() { ShowStartPose(); }
    void ShowLastFrames() { ShowEndPose(); }
    int TrackCount() const { return TracksCount(); }
    const std::vector<std::shared_ptr<engine::Image>>& TrackParts() const { return Pieces(); }
    void Delete() override;

private:
    std::function<void()> mOnEnded;
};
