#pragma once

#include "engine/text/TextFormat.h"

#include <string>
#include <vector>

namespace engine {

// A text broken into lines for a box, measured in pixels at a given scale (pixels per
// stage unit). With autoScale the font size is the largest whole pixel size at or below
// the requested one at which the whole text fits.
class TextLayout {
public:
    struct Line {
        std::string text;
        int width = 0; // pixels
    };

    // boxWidth/boxHeight in stage units; 0 means unbounded in that direction.
    static TextLayout make(const std::string& text, const TextFormat& format, const TextOptions& options,
                           float boxWidth, float boxHeight, float scale);

    const std::vector<Line>& lines() const { return lines_; }
    int pixelSize() const { return pixelSize_; }
    int lineSkip() const { return lineSkip_; }
    int fontHeight() const { return fontHeight_; }
    float scale() const { return scale_; }
    // The font size in stage units after shrinking.
    float fontSize() const { return static_cast<float>(pixelSize_) / scale_; }
    int textWidthPixels() const { return textWidth_; }
    int textHeightPixels() const { return textHeight_; }
    // Size of the laid-out text in stage units.
    float textWidth() const { return static_cast<float>(textWidth_) / scale_; }
    float textHeight() const { return static_cast<float>(textHeight_) / scale_; }
    bool fits() const { return fits_; }

private:
    bool build(const std::string& text, const TextFormat& format, const TextOptions& options, int pixelSize,
               float boxWidthPx, float boxHeightPx);

    std::vector<Line> lines_;
    int pixelSize_ = 0;
    int lineSkip_ = 0;
    int fontHeight_ = 0;
    int textWidth_ = 0;
    int textHeight_ = 0;
    float scale_ = 1.0f;
    bool fits_ = true;
};

} // namespace engine
