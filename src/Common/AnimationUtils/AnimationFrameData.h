#pragma once

#include "Common/Interfaces/IDeleteable.h"

// One key frame: its time as a fraction of the track's duration and the channels that
// owners read. Shared and read-only once loaded.
class AnimationFrameData : public IDeleteable {
public:
    double time = 0;
    double x = 0;
    double y = 0;
    double scaleX = 0;
    double scaleY = 0;
    double skewX = 0;
    double skewY = 0;
    double rotation = 0;  // degrees
    double alpha = 0;

    explicit AnimationFrameData(double time_ = 0, double x_ = 0, double y_ = 0, double scaleX_ = 0,
                                double scaleY_ = 0, double skewX_ = 0, double skewY_ = 0, double rotation_ = 0,
                                double alpha_ = 0)
        : time(time_), x(x_), y(y_), scaleX(scaleX_), scaleY(scaleY_), skewX(skewX_), skewY(skewY_),
          rotation(rotation_), alpha(alpha_)
    {
    }

    void Delete() override {}
};
