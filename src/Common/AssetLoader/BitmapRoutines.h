#pragma once

#include "engine/bitmap/Bitmap.h"

class BitmapRoutines {
public:
    BitmapRoutines() = delete;
    // A new bitmap scaled by |factor| with smoothing; each side at least 1 pixel.
    static engine::Bitmap scaleBitmapData(const engine::Bitmap& bitmap, double factor);
};
