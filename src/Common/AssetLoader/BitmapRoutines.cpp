/*
 * Scales a bitmap, cutting each scaled side down to whole pixels: 50 pixels at 0.33 become 16, not
 * 17.
 */
#include "Common/AssetLoader/BitmapRoutines.h"

#include <cmath>

engine::Bitmap BitmapRoutines::scaleBitmapData(const engine::Bitmap& bitmap, double factor)
{
    const double scale = std::fabs(factor);
    const int width = std::max(1, static_cast<int>(bitmap.width() * scale));
    const int height = std::max(1, static_cast<int>(bitmap.height() * scale));
    return bitmap.scaled(width, height, true);
}
